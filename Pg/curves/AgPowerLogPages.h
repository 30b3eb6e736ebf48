#pragma once
// The exponential page y = A a^(kx + b) + c and the logarithm page y = A log_a(kx + b) + c:
// the five coefficients and the x interval of a working copy of the curve's block.

#include <memory>

#include "Pg/curves/AgCurvePage.h"
#include "Pg/curves/PgAgPowerLogIF.h"

class CAgPowerLogPage : public CAgCurvePage {
    DECLARE_DYNAMIC(CAgPowerLogPage)
public:
    LONG GetFunctionKind() const { return m_nKind; }
    const AGPL_PARAM& GetValues() const { return m_values; }
    // The block the curve had when the page was built for editing.
    const AGPL_PARAM& GetSavedValues() const { return m_saved; }
    // The page's form, coefficients and interval written into a block, its flag word 0.
    void CopyFieldsInto(AGPL_PARAM* pBlock) const;

protected:
    CAgPowerLogPage(LONG nKind, CPgCollect* pBoard);
    CAgPowerLogPage(LONG nKind, CPgAgPowerLogIF* pCurve);
    explicit CAgPowerLogPage(LONG nKind);

    int GetPreviewTypeId() const override { return CPgAgPowerLogIF::kTypeId; }
    void WriteValuesInto(CPgInterface* pTarget) override;

    LONG m_nKind;
    AGPL_PARAM m_values;
    AGPL_PARAM m_saved;
};

class CAgPowerDlg : public CAgPowerLogPage {
    DECLARE_DYNCREATE(CAgPowerDlg)
public:
    CAgPowerDlg();
    explicit CAgPowerDlg(CPgCollect* pBoard);
    explicit CAgPowerDlg(CPgAgPowerLogIF* pCurve);
};

class CAgLogDlg : public CAgPowerLogPage {
    DECLARE_DYNCREATE(CAgLogDlg)
public:
    CAgLogDlg();
    explicit CAgLogDlg(CPgCollect* pBoard);
    explicit CAgLogDlg(CPgAgPowerLogIF* pCurve);
};

constexpr UINT IDD_AG_POWER = 227;
constexpr UINT IDD_AG_LOG = 228;
