#pragma once
// The page of a new independent variable: its value, range, change per period, whether it
// changes continuously and its precision.

#include "dialoglib/VariableDialogs.h"
#include "platform/ui/PropertySheet.h"

class CDlgDefConstVar : public CPropertyPage {
public:
    static constexpr UINT IDD = 518;
    CDlgDefConstVar() : CPropertyPage(IDD) {}

    // The caller's value and settings go in; the page's fields come back on OK.
    void SetFromRecord(double dValue, const CONSTVARPARAM& settings);
    void GetRecord(double& dValue, CONSTVARPARAM& settings) const;

    double m_dValue = 0.0;
    double m_dPeriod = 1.0;
    double m_dChange = 1.0;
    double m_dMinimum = -100.0;
    double m_dMaximum = 100.0;
    int m_nContinuous = 1;
    int m_nPrecisionIndex = 2;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
