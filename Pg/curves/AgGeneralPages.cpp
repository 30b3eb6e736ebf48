/*
 * Implements one page for both directions of a typed curve; the orientation number given at
 * construction picks the template, the dialog id, the variable of the test and its texts. An
 * editing page loads the curve's values into its fields and keeps a second copy, from which
 * RestoreSavedState can undo what was written into the curve. A creation page starts with the base
 * class's range and a formula not yet accepted.
 */
#include "Pg/curves/AgGeneralPages.h"

namespace ag_general_pages {

// The templates are built on the first call, so the registration below can take their addresses
// during static initialization.
const CDialogTemplate& TemplateOf(LONG nOrientation)
{
    static const CDialogTemplate kFx = MakeAgExpressionTemplate({u"一般函数 y = f(x)", u"y  = ", nullptr, u"xs = ", u"xe = "});
    static const CDialogTemplate kFy = MakeAgExpressionTemplate({u"一般函数 x = f(y)", u"x  = ", nullptr, u"ys = ", u"ye = "});
    return nOrientation == 0 ? kFx : kFy;
}

const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_AG_FX, &TemplateOf(0));
    LumoraRegisterDialogTemplate(IDD_AG_FY, &TemplateOf(1));
    return true;
}();

} // namespace ag_general_pages

IMPLEMENT_DYNAMIC(CAgGeneralPage, CAgExpressionPage)

CAgGeneralPage::CAgGeneralPage(LONG nOrientation)
    : CAgExpressionPage(&ag_general_pages::TemplateOf(nOrientation), nOrientation == 0 ? IDD_AG_FX : IDD_AG_FY),
      m_nOrientation(nOrientation)
{
    (void)ag_general_pages::g_bRegistered;
}

CAgGeneralPage::CAgGeneralPage(LONG nOrientation, CPgCollect* pBoard) : CAgGeneralPage(nOrientation)
{
    InitCreation(pBoard);
}

CAgGeneralPage::CAgGeneralPage(LONG nOrientation, CPgAgGeneralIF* pCurve) : CAgGeneralPage(nOrientation)
{
    InitEditing(pCurve);
    if (pCurve == nullptr)
        return;
    m_strFormula = pCurve->GetFormula();
    m_dStart = pCurve->Range().dStart;
    m_dEnd = pCurve->Range().dEnd;
    m_nSavedOrientation = pCurve->GetOrientation();
    m_savedRange = pCurve->Range();
    m_strSavedFormula = pCurve->GetFormula();
    m_bFormulaAccepted = TRUE;
}

void CAgGeneralPage::TestFormula()
{
    // Cleared first, so that an earlier success does not let CanDrawPreview answer yes while the
    // new text is still being tested.
    m_bFormulaAccepted = FALSE;
    const AgFormulaTexts& texts = m_nOrientation == 0 ? AgFunctionFormulaTexts() : AgFunctionFormulaTextsWithBlank();
    m_bFormulaAccepted = TestOne(m_check, m_strFormula, m_nOrientation == 0 ? "x" : "y", texts);
}

void CAgGeneralPage::WriteValuesInto(CPgInterface* pTarget)
{
    auto* pCurve = dynamic_cast<CPgAgGeneralIF*>(pTarget);
    if (pCurve == nullptr)
        return;
    // The orientation is held twice, in the curve and in its range's flag. ApplyTo writes neither,
    // so a caller using ApplyTo alone leaves the curve's direction as it was.
    pCurve->SetOrientation(m_nOrientation);
    pCurve->Range().nFlag = m_nOrientation;
    ApplyTo(pCurve);
}

void CAgGeneralPage::ApplyTo(CPgAgGeneralIF* pCurve) const
{
    pCurve->Range().dStart = m_dStart;
    pCurve->Range().dEnd = m_dEnd;
    pCurve->SetFormula(m_strFormula);
}

void CAgGeneralPage::RestoreSavedState()
{
    auto* pCurve = dynamic_cast<CPgAgGeneralIF*>(GetEditedElement());
    if (pCurve == nullptr)
        return;
    pCurve->SetOrientation(m_nSavedOrientation);
    // The whole record goes back, nFlag included.
    pCurve->Range() = m_savedRange;
    pCurve->SetFormula(m_strSavedFormula);
}

IMPLEMENT_DYNCREATE(CAgFxDlg, CAgGeneralPage)
CAgFxDlg::CAgFxDlg() : CAgGeneralPage(0) {}
CAgFxDlg::CAgFxDlg(CPgCollect* pBoard) : CAgGeneralPage(0, pBoard) {}
CAgFxDlg::CAgFxDlg(CPgAgGeneralIF* pCurve) : CAgGeneralPage(0, pCurve) {}

IMPLEMENT_DYNCREATE(CAgFyDlg, CAgGeneralPage)
CAgFyDlg::CAgFyDlg() : CAgGeneralPage(1) {}
CAgFyDlg::CAgFyDlg(CPgCollect* pBoard) : CAgGeneralPage(1, pBoard) {}
CAgFyDlg::CAgFyDlg(CPgAgGeneralIF* pCurve) : CAgGeneralPage(1, pCurve) {}
