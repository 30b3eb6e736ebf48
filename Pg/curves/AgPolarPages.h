#pragma once
// The pages of a polar curve typed as r = f(t) (CAgPolarRDlg, whose range may count in
// multiples of pi) or t = f(r) (CAgPolarTDlg).

#include "Pg/curves/AgExpressionPage.h"
#include "Pg/curves/PgAgPolarIF.h"

constexpr UINT IDD_AG_POLAR_R = 229;
constexpr UINT IDD_AG_POLAR_T = 230;

class CAgPolarPage : public CAgExpressionPage {
    DECLARE_DYNAMIC(CAgPolarPage)
public:
    // 0 r = f(t), 1 t = f(r).
    LONG GetPolarKind() const { return m_nPolarKind; }
    BOOL IsAngleInPi() const { return m_bAngleInPi; }
    void TestFormula() override;
    void RestoreSavedState();
    // The page's range, formula and (r = f(t)) angle unit written into the curve.
    void ApplyTo(CPgAgPolarIF* pCurve) const;
    // The check box of the r = f(t) page: the range is converted to the new unit.
    void OnAngleInPi();

protected:
    CAgPolarPage(LONG nPolarKind, CPgCollect* pBoard);
    CAgPolarPage(LONG nPolarKind, CPgAgPolarIF* pCurve);
    explicit CAgPolarPage(LONG nPolarKind);

    void ExchangeFields(CDataExchange* pDX) override;
    int GetPreviewTypeId() const override { return CPgAgPolarIF::kTypeId; }
    void WriteValuesInto(CPgInterface* pTarget) override;

    LONG m_nPolarKind;
    int m_bAngleInPi = FALSE;
    PgAgRangeRecord m_savedRange;
    CString m_strSavedFormula;
    LONG m_nSavedAngleInPi = 0;

    DECLARE_MESSAGE_MAP()
};

class CAgPolarRDlg : public CAgPolarPage {
    DECLARE_DYNCREATE(CAgPolarRDlg)
public:
    CAgPolarRDlg();
    explicit CAgPolarRDlg(CPgCollect* pBoard);
    explicit CAgPolarRDlg(CPgAgPolarIF* pCurve);
};

class CAgPolarTDlg : public CAgPolarPage {
    DECLARE_DYNCREATE(CAgPolarTDlg)
public:
    CAgPolarTDlg();
    explicit CAgPolarTDlg(CPgCollect* pBoard);
    explicit CAgPolarTDlg(CPgAgPolarIF* pCurve);
};
