#pragma once
// The sample count of a new track: a whole number from 3 to 100000000.

#include "platform/ui/Dialog.h"

class CDlgTrack : public CDialog {
public:
    static constexpr UINT IDD = 523;
    CDlgTrack() : CDialog(IDD) {}

    int m_nSampleNum = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
