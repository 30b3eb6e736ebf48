// The table size picker: what hovering and dragging pick, how the grid grows and what closes it.
#include <gtest/gtest.h>

#include "app/TableCreaterMenu.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/WinUser.h"

namespace {

// Drives the table size picker with mouse messages sent straight to its window and reads back the
// pick, the shown grid, the label and the painted pixels. Hovering picks only within the shown
// grid, while dragging with the button down can enlarge it. Squares are 28 pixels apart and the
// grid starts at (4, 4), from which the coordinates in the tests follow. A picker can close itself
// during a test, so the fixture keeps its window handle beside the bar pointer.
class TableCreaterMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* pMenu = new CTableCreaterMenu;
        ASSERT_TRUE(pMenu->Create(nullptr, 100, 100, nullptr));
        m_pBar = pMenu->GetCreaterBar();
        m_hBar = m_pBar->GetSafeHwnd();
    }
    void TearDown() override
    {
        // After a close the bar pointer may no longer be usable, so the handle is asked first.
        if (::IsWindow(m_hBar))
            m_pBar->ClosePopup();
    }
    // Takes client coordinates and returns once the message is handled. MAKELPARAM keeps 16 bits
    // of each, so a negative position such as -20 survives as a signed word.
    void Send(UINT nMessage, int x, int y, WPARAM wFlags = 0) { ::SendMessage(m_hBar, nMessage, wFlags, MAKELPARAM(x, y)); }
    int WindowWidth() const
    {
        CRect rc;
        m_pBar->GetWindowRect(&rc);
        return rc.Width();
    }

    CTableCreaterBar* m_pBar = nullptr;
    HWND m_hBar = nullptr;
};

TEST_F(TableCreaterMenuTest, HoveringPicksTheSquaresUpToThePointerAndOutsideTheGridNothing)
{
    EXPECT_EQ(m_pBar->GetShownColumns(), 5);
    EXPECT_EQ(m_pBar->GetShownRows(), 4);
    EXPECT_EQ(WindowWidth(), 5 * 28 + 6);
    EXPECT_EQ(m_pBar->GetLabelText(), CString(u"取消"));
    struct HoverCase {
        CPoint pt;
        int nRows, nColumns;
    };
    // Column = (x - 4) / 28 + 1, and likewise for rows: (60, 33) gives column 3 and row 2, and the
    // step from 31 to 32 enters column 2. At x = 143 the division would still say column 5, but
    // the point is past the grid's edge and picks nothing.
    static const HoverCase kCases[] = {
        {{4, 4}, 1, 1}, {{31, 31}, 1, 1}, {{32, 4}, 1, 2}, {{60, 33}, 2, 3}, {{143, 4}, 0, 0}, {{2, 2}, 0, 0},
    };
    for (const HoverCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        Send(WM_MOUSEMOVE, c.pt.x, c.pt.y);
        EXPECT_EQ(m_pBar->GetPickedRows(), c.nRows);
        EXPECT_EQ(m_pBar->GetPickedColumns(), c.nColumns);
    }
    Send(WM_MOUSEMOVE, 4, 4);
    EXPECT_EQ(m_pBar->GetLabelText(), CString(u"1 × 1 表格"));
    Send(WM_MOUSEMOVE, 400, 400);
    EXPECT_EQ(m_pBar->GetLabelText(), CString(u"取消"));
}

TEST_F(TableCreaterMenuTest, DraggingPastTheGridWidensItAndItNeverShrinksBackWhileOpen)
{
    Send(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
    // x = 206 gives (206 - 4) / 28 = 7, so column 8. With the button down the grid grows to reach
    // it, where a plain hover would pick nothing.
    Send(WM_MOUSEMOVE, 7 * 28 + 10, 10, MK_LBUTTON);
    EXPECT_EQ(m_pBar->GetPickedColumns(), 8);
    EXPECT_EQ(m_pBar->GetShownColumns(), 8);
    EXPECT_EQ(WindowWidth(), 8 * 28 + 6);
    // y = 150 gives row 6 and adds rows. The pick falls back to one column, but the shown width
    // stays at eight.
    Send(WM_MOUSEMOVE, 10, 5 * 28 + 10, MK_LBUTTON);
    EXPECT_EQ(m_pBar->GetPickedColumns(), 1);
    EXPECT_EQ(m_pBar->GetPickedRows(), 6);
    EXPECT_EQ(m_pBar->GetShownColumns(), 8) << "the grid keeps its width";
    EXPECT_EQ(m_pBar->GetShownRows(), 6);
    EXPECT_EQ(m_pBar->GetLabelText(), CString(u"6 × 1 表格"));
}

TEST_F(TableCreaterMenuTest, APressOutsideTheGridOrAReleaseWithNothingPickedClosesThePicker)
{
    Send(WM_LBUTTONDOWN, -20, -20, MK_LBUTTON);
    EXPECT_FALSE(::IsWindow(m_hBar));
    EXPECT_EQ(CTableCreaterMenu::GetOpenPicker(), nullptr);

    // The first picker is gone, so a second is opened by hand. It also replaces m_hBar, which
    // makes TearDown look at the new window.
    SetUp();
    // Moving far outside empties the pick, so the release that follows has no table size to
    // choose.
    Send(WM_MOUSEMOVE, 400, 400);
    Send(WM_LBUTTONUP, 400, 400);
    EXPECT_FALSE(::IsWindow(m_hBar));
}

TEST_F(TableCreaterMenuTest, ThePickerPaintsThePickedSquaresInTheHighlight)
{
    // (40, 10) falls in row 1, column 2, so two squares are highlighted; the third in that row and
    // the first of row 2 keep the window colour.
    Send(WM_MOUSEMOVE, 40, 10);
    const CRect rcGrid = m_pBar->GetGridRect();
    EXPECT_EQ(rcGrid.TopLeft(), CPoint(4, 4));
    const CPixelBuffer* pPixels = LumoraRenderWindow(m_hBar);
    ASSERT_NE(pPixels, nullptr);
    const COLORREF crHighlight = CMFCVisualManager::GetInstance()->GetHighlightColor();
    const COLORREF crWindow = ::GetSysColor(COLOR_WINDOW);
    // The centres of the first squares of row 1, and of row 2.
    EXPECT_EQ(CPixelBuffer::ToColorRef(pPixels->GetPixel(4 + 13, 4 + 13)), crHighlight);
    EXPECT_EQ(CPixelBuffer::ToColorRef(pPixels->GetPixel(4 + 28 + 13, 4 + 13)), crHighlight);
    EXPECT_EQ(CPixelBuffer::ToColorRef(pPixels->GetPixel(4 + 56 + 13, 4 + 13)), crWindow);
    EXPECT_EQ(CPixelBuffer::ToColorRef(pPixels->GetPixel(4 + 13, 4 + 28 + 13)), crWindow);
    EXPECT_EQ(m_pBar->GetLabelRect().left, 4);
    // The window is 5 * 28 + 6 = 146 wide, and the label keeps 4 pixels free on both sides.
    EXPECT_EQ(m_pBar->GetLabelRect().right, 146 - 4);
}

} // namespace
