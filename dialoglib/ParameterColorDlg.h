#pragma once
// The colour-by-parameter settings of a colour-controlled element: colour or grey ramp, the
// parameter range and how values beyond it repeat, with the ramps drawn beside their choices.

#include "dialoglib/ParamColor.h"
#include "platform/ui/Dialog.h"

class CParameterColorDlg : public CDialog {
public:
    static constexpr UINT IDD = 224;
    explicit CParameterColorDlg(CWnd* pParent = nullptr);

    PARAMCOLOR m_record{0, 0, 0.0, 1.0, 0, 0};

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnRampClicked(UINT nID);
    void OnRepeatClicked(UINT nID);
    void OnFromLeft();
    void OnToLeft();
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void CheckRamp();
    void CheckRepeat();
    void ShowRange();
    // The edit's number: 0 for text that is no number and for a negative one.
    double ReadEnd(UINT nID) const;
    void TakeEnd(double PARAMCOLOR::*pEnd, UINT nID);
};
