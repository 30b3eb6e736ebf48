/*
 * Edits a parametric curve through two formulas and one range of t. An editing page copies the
 * formulas and range out of the curve and keeps a second copy for RestoreSavedState. Values pass
 * between the controls and the members in ExchangeFields, are checked by TestFormulas and reach a
 * curve through WriteValuesInto and ApplyTo.
 */
#include "Pg/curves/AgParamEquationDlg.h"

#include "platform/ui/DataExchange.h"

namespace ag_param_equation_dlg {

const AgFormulaTexts kTextsX = {
    u"呵呵，呵呵，臭虫，臭虫。 ",
    u"Error during calculation of x : %s.\r\nResult may be wrong: %0.15g\r\nWrong variable:  %0.15g",
    u"x(t) is Ok!",
    u"x(t) Error!\r\ny = %s\r\n",
    u"Error!\r\ny = %s\r\n",
};

const AgFormulaTexts kTextsY = {
    u"呵呵，呵呵，臭虫，臭虫。 ",
    u"Error during calculation of y : %s.\r\nResult may be wrong: %0.15g\r\nWrong variable:  %0.15g",
    u"x(t) is Ok!\r\ny(t) is Ok!",
    u"y(t) Error!\r\ny = %s\r\n",
    u"Error!\r\ny = %s\r\n",
};

const CDialogTemplate& Template()
{
    // Built on the first call, so the registration below gets a finished template and the
    // constructor later uses the same one.
    static const CDialogTemplate t = MakeAgExpressionTemplate({u"参数方程", u"x(t) = ", u"y(t) = ", u"ts = ", u"te = "});
    return t;
}

const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_AG_PARAM_EQUATION, &Template());
    return true;
}();

} // namespace ag_param_equation_dlg

IMPLEMENT_DYNCREATE(CAgParamEquationDlg, CAgExpressionPage)

CAgParamEquationDlg::CAgParamEquationDlg() : CAgExpressionPage(&ag_param_equation_dlg::Template(), IDD_AG_PARAM_EQUATION)
{
    (void)ag_param_equation_dlg::g_bRegistered;
}

CAgParamEquationDlg::CAgParamEquationDlg(CPgCollect* pBoard) : CAgParamEquationDlg()
{
    InitCreation(pBoard);
}

CAgParamEquationDlg::CAgParamEquationDlg(CPgAgParamEquationIF* pCurve) : CAgParamEquationDlg()
{
    InitEditing(pCurve);
    if (pCurve == nullptr)
        return;
    m_strFormula = pCurve->GetFormulaX();
    m_strFormulaY = pCurve->GetFormulaY();
    m_dStart = pCurve->Range().dStart;
    m_dEnd = pCurve->Range().dEnd;
    m_savedRange = pCurve->Range();
    m_strSavedX = m_strFormula;
    m_strSavedY = m_strFormulaY;
    // Formulas taken from an existing curve count as accepted until a test says otherwise.
    m_bFormulaAccepted = TRUE;
}

void CAgParamEquationDlg::ExchangeFields(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_AG_FUNCTION_LIST, m_listFunctions);
    DDX_Text(pDX, IDC_AG_RANGE_END, m_dEnd);
    DDX_Text(pDX, IDC_AG_RANGE_START, m_dStart);
    DDX_Text(pDX, IDC_AG_FORMULA, m_strFormula);
    DDX_Text(pDX, IDC_AG_FORMULA_Y, m_strFormulaY);
    DDX_Text(pDX, IDC_AG_MESSAGE, m_strMessage);
}

void CAgParamEquationDlg::TestFormulas()
{
    using namespace ag_param_equation_dlg;
    // Cleared first, so a failing x(t) leaves the page unaccepted when the early return skips
    // y(t). Only two passing halves set it again.
    m_bFormulaAccepted = FALSE;
    if (!TestOne(m_check, m_strFormula, "t", kTextsX))
        return;
    m_bFormulaAccepted = TestOne(m_checkY, m_strFormulaY, "t", kTextsY);
}

void CAgParamEquationDlg::WriteValuesInto(CPgInterface* pTarget)
{
    if (auto* pCurve = dynamic_cast<CPgAgParamEquationIF*>(pTarget))
        ApplyTo(pCurve);
}

void CAgParamEquationDlg::ApplyTo(CPgAgParamEquationIF* pCurve) const
{
    pCurve->Range().dStart = m_dStart;
    pCurve->Range().dEnd = m_dEnd;
    pCurve->SetFormulas(m_strFormula, m_strFormulaY);
}

void CAgParamEquationDlg::RestoreSavedState()
{
    auto* pCurve = dynamic_cast<CPgAgParamEquationIF*>(GetEditedElement());
    if (pCurve == nullptr)
        return;
    // Puts the whole range record back, flag word included, while ApplyTo writes just the two
    // ends.
    pCurve->Range() = m_savedRange;
    pCurve->SetFormulas(m_strSavedX, m_strSavedY);
}
