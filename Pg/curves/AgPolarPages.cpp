/*
 * Edits a polar curve in either of two forms, chosen by the kind given to the constructor: 0 for r
 * = f(t), otherwise t = f(r). One base class does the work for both; the kind selects the
 * template, the variable name for the formula test and whether the pi check box takes part. An
 * editing page also keeps the curve's original range, formula and angle unit, which
 * RestoreSavedState writes back.
 */
#include "Pg/curves/AgPolarPages.h"

#include "Pg/curves/AgTrigonometricPages.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageMap.h"

namespace ag_polar_pages {

constexpr double kPi = 3.141592653589793;

const CDialogTemplate& TemplateOf(LONG nKind)
{
    static const CDialogTemplate kR =
        MakeAgExpressionTemplate({u"极坐标 r = f(t)", u"r = ", nullptr, u"ts = ", u"te = ", TRUE});
    static const CDialogTemplate kT = MakeAgExpressionTemplate({u"极坐标 t = f(r)", u"t = ", nullptr, u"rs = ", u"re = "});
    return nKind == 0 ? kR : kT;
}

const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_AG_POLAR_R, &TemplateOf(0));
    LumoraRegisterDialogTemplate(IDD_AG_POLAR_T, &TemplateOf(1));
    return true;
}();

} // namespace ag_polar_pages

IMPLEMENT_DYNAMIC(CAgPolarPage, CAgExpressionPage)

BEGIN_MESSAGE_MAP(CAgPolarPage, CAgExpressionPage)
    ON_BN_CLICKED(IDC_AG_ANGLE_IN_PI, OnAngleInPi)
END_MESSAGE_MAP()

CAgPolarPage::CAgPolarPage(LONG nPolarKind)
    : CAgExpressionPage(&ag_polar_pages::TemplateOf(nPolarKind), nPolarKind == 0 ? IDD_AG_POLAR_R : IDD_AG_POLAR_T),
      m_nPolarKind(nPolarKind)
{
    (void)ag_polar_pages::g_bRegistered;
    // With the box set, -2 to 2 means -2 pi to 2 pi. The other form keeps the range the base page
    // starts with, since its variable is a radius.
    if (nPolarKind == 0) {
        m_dStart = -2.0;
        m_dEnd = 2.0;
        m_bAngleInPi = TRUE;
    }
}

CAgPolarPage::CAgPolarPage(LONG nPolarKind, CPgCollect* pBoard) : CAgPolarPage(nPolarKind)
{
    InitCreation(pBoard);
}

CAgPolarPage::CAgPolarPage(LONG nPolarKind, CPgAgPolarIF* pCurve) : CAgPolarPage(nPolarKind)
{
    InitEditing(pCurve);
    if (pCurve == nullptr)
        return;
    m_strFormula = pCurve->GetFormula();
    m_dStart = pCurve->Range().dStart;
    m_dEnd = pCurve->Range().dEnd;
    // Kind 1 has no angle unit on its page, so the flag stays FALSE there whatever the curve
    // holds.
    m_bAngleInPi = nPolarKind == 0 && pCurve->GetAngleInPi() != 0 ? TRUE : FALSE;
    m_savedRange = pCurve->Range();
    m_strSavedFormula = pCurve->GetFormula();
    m_nSavedAngleInPi = pCurve->GetAngleInPi();
    m_bFormulaAccepted = TRUE;
}

void CAgPolarPage::ExchangeFields(CDataExchange* pDX)
{
    ExchangeExpression(pDX, FALSE);
    if (m_nPolarKind == 0)
        DDX_Check(pDX, IDC_AG_ANGLE_IN_PI, m_bAngleInPi);
}

void CAgPolarPage::TestFormula()
{
    m_bFormulaAccepted = FALSE;
    m_bFormulaAccepted = TestOne(m_check, m_strFormula, m_nPolarKind == 0 ? "t" : "r", AgFunctionFormulaTextsWithBlank());
}

void CAgPolarPage::OnAngleInPi()
{
    (void)UpdateData(TRUE);
    // UpdateData has already loaded the new state of the box, so a set box means the ends are
    // still in radians: 6.283185307179586 becomes 2. Clearing it turns 2 back into
    // 6.283185307179586.
    if (m_bAngleInPi) {
        m_dStart /= ag_polar_pages::kPi;
        m_dEnd /= ag_polar_pages::kPi;
    } else {
        m_dStart *= ag_polar_pages::kPi;
        m_dEnd *= ag_polar_pages::kPi;
    }
    UpdateData(FALSE);
    InvalidateCurvePreview();
}

void CAgPolarPage::WriteValuesInto(CPgInterface* pTarget)
{
    auto* pCurve = dynamic_cast<CPgAgPolarIF*>(pTarget);
    if (pCurve == nullptr)
        return;
    // Kind and flag word are set here because ApplyTo leaves both alone.
    pCurve->SetPolarKind(m_nPolarKind);
    pCurve->Range().nFlag = 0;
    ApplyTo(pCurve);
}

void CAgPolarPage::ApplyTo(CPgAgPolarIF* pCurve) const
{
    pCurve->Range().dStart = m_dStart;
    pCurve->Range().dEnd = m_dEnd;
    pCurve->SetFormula(m_strFormula);
    if (m_nPolarKind == 0)
        pCurve->SetAngleInPi(m_bAngleInPi ? 1 : 0);
}

void CAgPolarPage::RestoreSavedState()
{
    auto* pCurve = dynamic_cast<CPgAgPolarIF*>(GetEditedElement());
    if (pCurve == nullptr)
        return;
    pCurve->Range() = m_savedRange;
    pCurve->SetFormula(m_strSavedFormula);
    if (m_nPolarKind == 0)
        pCurve->SetAngleInPi(m_nSavedAngleInPi);
}

// Run-time creation needs a default constructor, so each form has a small class that fixes the
// kind for the shared base.
IMPLEMENT_DYNCREATE(CAgPolarRDlg, CAgPolarPage)
CAgPolarRDlg::CAgPolarRDlg() : CAgPolarPage(0) {}
CAgPolarRDlg::CAgPolarRDlg(CPgCollect* pBoard) : CAgPolarPage(0, pBoard) {}
CAgPolarRDlg::CAgPolarRDlg(CPgAgPolarIF* pCurve) : CAgPolarPage(0, pCurve) {}

IMPLEMENT_DYNCREATE(CAgPolarTDlg, CAgPolarPage)
CAgPolarTDlg::CAgPolarTDlg() : CAgPolarPage(1) {}
CAgPolarTDlg::CAgPolarTDlg(CPgCollect* pBoard) : CAgPolarPage(1, pBoard) {}
CAgPolarTDlg::CAgPolarTDlg(CPgAgPolarIF* pCurve) : CAgPolarPage(1, pCurve) {}
