/*
 * Checks a progress bar's default range, clamping, wrap-around and painted share by moving a live
 * control and reading its pixels back.
 */
#include <gtest/gtest.h>

#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/tests/ControlTestParent.h"

namespace {

class ProgressCtrlTest : public UiTest {};

TEST_F(ProgressCtrlTest, PositionsClampStepsWrapAndTheBarFillsItsShare)
{
    HWND hParent = MakeControlParent();
    CWnd parent;
    parent.Attach(hParent);
    CProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, CRect(10, 10, 114, 30), &parent, 1));
    int nLow = -1;
    int nHigh = -1;
    bar.GetRange(nLow, nHigh);
    EXPECT_EQ(nLow, 0);
    EXPECT_EQ(nHigh, 100);
    EXPECT_EQ(bar.GetStep(), 10);
    // SetPos returns the position it replaces, here the initial 0, while 150 is cut to 100.
    EXPECT_EQ(bar.SetPos(150), 0);
    EXPECT_EQ(bar.GetPos(), 100);
    bar.SetPos(95);
    // The step of 10 leads to 105, which is 5 past the end.
    EXPECT_EQ(bar.StepIt(), 95);
    EXPECT_EQ(bar.GetPos(), 5);  // past the end it starts again
    bar.SetRange32(0, 200);
    bar.SetPos(100);
    // Inside the border (2) the bar covers half of the 100 pixels.
    EXPECT_EQ(ClientPixel(bar, 2 + 49, 10), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(ClientPixel(bar, 2 + 51, 10), GetSysColor(COLOR_BTNFACE));
    bar.SetBarColor(RGB(0, 200, 0));
    EXPECT_EQ(ClientPixel(bar, 10, 10), RGB(0, 200, 0));
    EXPECT_EQ(bar.OffsetPos(-150), 100);
    EXPECT_EQ(bar.GetPos(), 0);
    bar.DestroyWindow();
    // Detaching keeps the wrapper's destructor from destroying a window it only borrowed.
    parent.Detach();
}

} // namespace
