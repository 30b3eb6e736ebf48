#pragma once
// The parameter colour dialog: colour spectrum or grey scale over a parameter range, and
// what happens beyond the range, with the three colour courses drawn beside their choices.

#include "legacydialogs/VarnetRecords.h"
#include "platform/ui/Dialog.h"

constexpr UINT kParameterColorTemplate = 224;

class CParameterColorDlg : public CDialog {
public:
    explicit CParameterColorDlg(CWnd* pParent = nullptr);

    // False, with nothing copied, for a null record.
    bool CopyIn(const PARAMCOLOR* pRecord);
    bool CopyOut(PARAMCOLOR* pRecord) const;
    const PARAMCOLOR& GetRecord() const { return m_record; }

    BOOL OnInitDialog() override;

protected:
    void OnModeClicked(UINT nID);
    void OnCycleClicked(UINT nID);
    void OnFromLeft();
    void OnToLeft();
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void CheckRadios();
    void ShowRange();
    // The edit's number, 0 for a negative one or none.
    double ReadEdit(UINT nID);
    // Takes an end of the range unless it would equal the other; keeps from below to.
    void TakeEnd(double dValue, double PARAMCOLOR::*pEnd);

    PARAMCOLOR m_record{0, 0, 0.0, 1.0, 0, 0};
};
