/*
 * Edits an exponential or logarithm curve through a working copy of its parameter block. The
 * number fields are bound to members of m_values, so the controls work on that copy and the curve
 * changes only when WriteValuesInto runs. The kind picks the template, the caption and the default
 * interval; the five coefficients and their control numbers are the same for both forms.
 */
#include "Pg/curves/AgPowerLogPages.h"

#include "Pg/curves/AgPageTemplate.h"

namespace ag_power_log_pages {

constexpr LONG kExponential = 0;
constexpr LONG kLogarithm = 1;
// Five decimals, not the full value of e.
constexpr double kDefaultBase = 2.71828;

constexpr UINT kIdA = 1073;
constexpr UINT kIdBase = 1072;
constexpr UINT kIdK = 1082;
constexpr UINT kIdB = 1074;
constexpr UINT kIdC = 1075;
constexpr UINT kIdXStart = 1088;
constexpr UINT kIdXEnd = 1087;

CDialogTemplate BuildTemplate(LPCWSTR pszCaption, LPCWSTR pszEquation)
{
    CDialogTemplate t = MakeAgPageTemplate(pszCaption, pszEquation);
    // Moves down with each group: 22, then 120 after five coefficient rows, then 170 after two
    // interval rows, within the page height of 200.
    int y = kAgFirstGroupTop;
    const AgFieldRow coefficients[] = {{kIdA, u"A ="}, {kIdBase, u"a ="}, {kIdK, u"k ="}, {kIdB, u"b ="}, {kIdC, u"c ="}};
    AddAgFieldGroup(&t, u"方程参数", coefficients, 5, &y);
    const AgFieldRow range[] = {{kIdXStart, u"xs ="}, {kIdXEnd, u"xe ="}};
    AddAgFieldGroup(&t, u"限定X范围", range, 2, &y);
    AddAgPreviewFrame(&t);
    return t;
}

const CDialogTemplate& TemplateOf(LONG nKind)
{
    static const CDialogTemplate kPower = BuildTemplate(u"指数函数", u"方程  y = A pow(a, kx + b) + c");
    static const CDialogTemplate kLog = BuildTemplate(u"对数函数", u"方程  y = A log(a, kx + b) + c");
    return nKind == kExponential ? kPower : kLog;
}

const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_AG_POWER, &TemplateOf(kExponential));
    LumoraRegisterDialogTemplate(IDD_AG_LOG, &TemplateOf(kLogarithm));
    return true;
}();

// With k = 1 and b = 0 the inner term is x itself. A logarithm needs a positive argument, so its
// interval starts at 0.05 instead of -2.
AGPL_PARAM DefaultsOf(LONG nKind)
{
    AGPL_PARAM block;
    block.nFunctionKind = nKind;
    block.dCoefficientA = 1.0;
    block.dBase = kDefaultBase;
    block.dInnerFactor = 1.0;
    block.dInnerShift = 0.0;
    block.dOuterShift = 0.0;
    block.xRange.dStart = nKind == kExponential ? -2.0 : 0.05;
    block.xRange.dEnd = nKind == kExponential ? 2.0 : 6.0;
    return block;
}

} // namespace ag_power_log_pages

IMPLEMENT_DYNAMIC(CAgPowerLogPage, CAgCurvePage)

CAgPowerLogPage::CAgPowerLogPage(LONG nKind)
    : CAgCurvePage(&ag_power_log_pages::TemplateOf(nKind), nKind == 0 ? IDD_AG_POWER : IDD_AG_LOG), m_nKind(nKind)
{
    using namespace ag_power_log_pages;
    (void)g_bRegistered;
    // Filled before the fields are bound, so each edit has a defined value to show. A creation
    // page keeps these defaults in m_saved too.
    m_values = DefaultsOf(nKind);
    m_saved = m_values;
    AddNumberField(kIdA, &m_values.dCoefficientA);
    AddNumberField(kIdBase, &m_values.dBase);
    AddNumberField(kIdK, &m_values.dInnerFactor);
    AddNumberField(kIdB, &m_values.dInnerShift);
    AddNumberField(kIdC, &m_values.dOuterShift);
    AddNumberField(kIdXStart, &m_values.xRange.dStart);
    AddNumberField(kIdXEnd, &m_values.xRange.dEnd);
}

CAgPowerLogPage::CAgPowerLogPage(LONG nKind, CPgCollect* pBoard) : CAgPowerLogPage(nKind)
{
    InitCreation(pBoard);
}

CAgPowerLogPage::CAgPowerLogPage(LONG nKind, CPgAgPowerLogIF* pCurve) : CAgPowerLogPage(nKind)
{
    InitEditing(pCurve);
    if (pCurve == nullptr)
        return;
    // Assigning the whole block keeps the addresses of its members, so the fields bound by the
    // delegated constructor now show the curve's values.
    m_values = pCurve->Block();
    m_saved = m_values;
}

// Writes the page's own kind as well. A caller that must keep the block's kind has to save it
// first, as WriteValuesInto does.
void CAgPowerLogPage::CopyFieldsInto(AGPL_PARAM* pBlock) const
{
    pBlock->nFunctionKind = m_nKind;
    pBlock->dCoefficientA = m_values.dCoefficientA;
    pBlock->dBase = m_values.dBase;
    pBlock->dInnerShift = m_values.dInnerShift;
    pBlock->dOuterShift = m_values.dOuterShift;
    pBlock->dInnerFactor = m_values.dInnerFactor;
    pBlock->xRange.nFlag = 0;
    pBlock->xRange.dStart = m_values.xRange.dStart;
    pBlock->xRange.dEnd = m_values.xRange.dEnd;
}

void CAgPowerLogPage::WriteValuesInto(CPgInterface* pTarget)
{
    auto* pCurve = dynamic_cast<CPgAgPowerLogIF*>(pTarget);
    if (pCurve == nullptr)
        return;
    // An edited curve keeps its own form: any nonzero kind counts as the logarithm.
    const LONG nKind = IsEditing() ? pCurve->Block().nFunctionKind : m_nKind;
    // This call overwrites the kind, which is why it is read before and written back after. An
    // edited curve whose kind is 2 keeps 2 and does not become 1.
    CopyFieldsInto(&pCurve->Block());
    pCurve->Block().nFunctionKind = nKind;
}

// The concrete classes only fix the kind, which gives run-time creation the default constructor it
// needs.
IMPLEMENT_DYNCREATE(CAgPowerDlg, CAgPowerLogPage)
CAgPowerDlg::CAgPowerDlg() : CAgPowerLogPage(ag_power_log_pages::kExponential) {}
CAgPowerDlg::CAgPowerDlg(CPgCollect* pBoard) : CAgPowerLogPage(ag_power_log_pages::kExponential, pBoard) {}
CAgPowerDlg::CAgPowerDlg(CPgAgPowerLogIF* pCurve) : CAgPowerLogPage(ag_power_log_pages::kExponential, pCurve) {}

IMPLEMENT_DYNCREATE(CAgLogDlg, CAgPowerLogPage)
CAgLogDlg::CAgLogDlg() : CAgPowerLogPage(ag_power_log_pages::kLogarithm) {}
CAgLogDlg::CAgLogDlg(CPgCollect* pBoard) : CAgPowerLogPage(ag_power_log_pages::kLogarithm, pBoard) {}
CAgLogDlg::CAgLogDlg(CPgAgPowerLogIF* pCurve) : CAgPowerLogPage(ag_power_log_pages::kLogarithm, pCurve) {}
