#pragma once
// The pages of a curve typed as y = f(x) (CAgFxDlg) or x = f(y) (CAgFyDlg).

#include "Pg/curves/AgExpressionPage.h"
#include "Pg/curves/PgAgGeneralIF.h"

constexpr UINT IDD_AG_FX = 225;
constexpr UINT IDD_AG_FY = 226;

class CAgGeneralPage : public CAgExpressionPage {
    DECLARE_DYNAMIC(CAgGeneralPage)
public:
    // 0 y = f(x), 1 x = f(y).
    LONG GetOrientation() const { return m_nOrientation; }
    void TestFormula() override;
    // Puts the edited curve's orientation, range and formula back as the page found them.
    void RestoreSavedState();
    // The page's range and formula written into the curve.
    void ApplyTo(CPgAgGeneralIF* pCurve) const;

protected:
    CAgGeneralPage(LONG nOrientation, CPgCollect* pBoard);
    CAgGeneralPage(LONG nOrientation, CPgAgGeneralIF* pCurve);
    explicit CAgGeneralPage(LONG nOrientation);

    void ExchangeFields(CDataExchange* pDX) override { ExchangeExpression(pDX, m_nOrientation == 1); }
    int GetPreviewTypeId() const override { return CPgAgGeneralIF::kTypeId; }
    void WriteValuesInto(CPgInterface* pTarget) override;

    LONG m_nOrientation;
    LONG m_nSavedOrientation = 0;
    PgAgRangeRecord m_savedRange;
    CString m_strSavedFormula;
};

class CAgFxDlg : public CAgGeneralPage {
    DECLARE_DYNCREATE(CAgFxDlg)
public:
    CAgFxDlg();
    explicit CAgFxDlg(CPgCollect* pBoard);
    explicit CAgFxDlg(CPgAgGeneralIF* pCurve);
};

class CAgFyDlg : public CAgGeneralPage {
    DECLARE_DYNCREATE(CAgFyDlg)
public:
    CAgFyDlg();
    explicit CAgFyDlg(CPgCollect* pBoard);
    explicit CAgFyDlg(CPgAgGeneralIF* pCurve);
};
