#pragma once
// "绘图网格": the page view's grid spacing, which grid lines show and how many cells apart,
// and the two snapping flags, edited on a copy of the host's record. Its default button hands
// the copy to the engine as the new default.

#include "dialoglib/PageViewCell.h"
#include "platform/ui/Dialog.h"

class CPageViewCellDlg : public CDialog {
public:
    static constexpr UINT IDD = 358;
    // The least spacing, 1/100 mm.
    static constexpr int kLeastSpacing = 50;
    // Line counts are kept within these, not cut to their low byte.
    static constexpr int kLeastLineEvery = 1;
    static constexpr int kMostLineEvery = 255;

    CPageViewCellDlg();

    SPageViewCell m_cell{0, 0, 0, 1, 1, {0, 0}};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void Refresh();
    void TakeSpacing(int nID, int& nTarget);
    void TakeLineCount(int nID, BYTE& byTarget);
    void OnCheck(UINT nID);
    void OnWidthLeft();
    void OnHeightLeft();
    void OnVerticalCountLeft();
    void OnHorizontalCountLeft();
    void OnMakeDefault();

    DECLARE_MESSAGE_MAP()
};
