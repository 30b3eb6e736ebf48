#pragma once
// The page of a parametric curve x = x(t), y = y(t): two formulas over one range of t, tested
// x(t) first.

#include "Pg/curves/AgExpressionPage.h"
#include "Pg/curves/PgAgParamEquationIF.h"

constexpr UINT IDD_AG_PARAM_EQUATION = 231;

class CAgParamEquationDlg : public CAgExpressionPage {
    DECLARE_DYNCREATE(CAgParamEquationDlg)
public:
    CAgParamEquationDlg();
    explicit CAgParamEquationDlg(CPgCollect* pBoard);
    explicit CAgParamEquationDlg(CPgAgParamEquationIF* pCurve);

    const CString& GetFormulaY() const { return m_strFormulaY; }
    // Both formulas; the message holds the outcome of the last half that ran.
    void TestFormulas();
    void TestFormula() override { TestFormulas(); }
    void RestoreSavedState();
    void ApplyTo(CPgAgParamEquationIF* pCurve) const;

protected:
    void ExchangeFields(CDataExchange* pDX) override;
    int GetPreviewTypeId() const override { return CPgAgParamEquationIF::kTypeId; }
    void WriteValuesInto(CPgInterface* pTarget) override;

    CString m_strFormulaY;
    CAgFormulaCheck m_checkY;
    PgAgRangeRecord m_savedRange;
    CString m_strSavedX;
    CString m_strSavedY;
};
