// The effect list: rows and scrolling, the chosen and hot rows as painted, and the one request
// a click sends.

#include "slides/TaskpanSlideTransitionCtrl.h"

#include "platform/ui/WindowRender.h"
#include "platform/ui/WinUser.h"
#include "slides/TaskpanStaticText.h"
#include "slides/tests/TaskpanSlideTransitionFixture.h"
#include "slides/TaskPaneLook.h"

using namespace transition_page_test;

class TransitionListTest : public CTransitionPageFixture {
protected:
    // The list is destroyed before the base destroys m_pane, its parent; the handle is null when a
    // test never created it.
    void TearDown() override
    {
        if (m_list.m_hWnd != nullptr)
            m_list.DestroyWindow();
        CTransitionPageFixture::TearDown();
    }
    void MakeList(int nHeight)
    {
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 200, nHeight), &m_pane, 100));
    }
    // Replaces the fixture's five effects; row i gets value i * 10, so row 3 is effect 30.
    void AddEffects(int nCount)
    {
        GetSlidePanData()->TRANSITION.RemoveAll();
        for (int i = 0; i < nCount; ++i)
            GetSlidePanData()->AddTransition(TaskPaneItem{0, CString(u"效果"), i * 10});
    }
    static LPARAM At(int x, int y) { return MAKELPARAM(x, y); }
    void Press(int y) { ::SendMessageW(m_list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, At(20, y)); }
    void Hover(int y) { ::SendMessageW(m_list.m_hWnd, WM_MOUSEMOVE, 0, At(20, y)); }
    SCROLLINFO Scroll()
    {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_ALL;
        ::GetScrollInfo(m_list.m_hWnd, SB_VERT, &si);
        return si;
    }
    // Renders afresh for each sample, so the colour shows the list's present state.
    COLORREF Pixel(int x, int y)
    {
        m_list.Invalidate();
        LumoraRenderWindow(m_list.m_hWnd);
        return LumoraGetWindowPixel(m_list.m_hWnd, x, y);
    }

    CTaskpanSlideTransitionCtrl m_list;
};

TEST_F(TransitionListTest, RowsAreTwentyPixelsInsideTheInsetAndScrollByRows)
{
    AddEffects(12);
    MakeList(104);   // 100 pixels inside the inset: five rows
    ASSERT_EQ(m_list.GetRowRects().GetSize(), 12);
    EXPECT_EQ(m_list.GetRowRects()[0].top, 2);
    EXPECT_EQ(m_list.GetRowRects()[0].left, 2);
    EXPECT_EQ(m_list.GetRowRects()[3].top, 62);
    EXPECT_EQ(m_list.GetRowRects()[3].Height(), 20);
    SCROLLINFO si = Scroll();
    EXPECT_EQ(si.nMax, 12);
    EXPECT_EQ(si.nPage, 5u);

    struct Step {
        UINT nCode;
        int nPos;
    };
    // Each step starts where the last one ended: 0 + 1 = 1, a page of five rows gives 6, the
    // bottom is nMax - nPage + 1 = 12 - 5 + 1 = 8, then 7 and 0.
    const Step kSteps[] = {{SB_LINEDOWN, 1}, {SB_PAGEDOWN, 6}, {SB_BOTTOM, 8}, {SB_LINEUP, 7}, {SB_TOP, 0}};
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.nCode);
        ::SendMessageW(m_list.m_hWnd, WM_VSCROLL, MAKEWPARAM(step.nCode, 0), 0);
        EXPECT_EQ(Scroll().nPos, step.nPos);
        EXPECT_EQ(m_list.GetRowRects()[0].top, 2 - 20 * step.nPos);
    }
    ::SendMessageW(m_list.m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 3), 0);
    // Tracking the thumb to 3 moves row 3 up by 60 pixels, from 62 to the inset at 2.
    EXPECT_EQ(m_list.GetRowRects()[3].top, 2);
}

TEST_F(TransitionListTest, AListThatFitsHasAnEmptyScrollRange)
{
    // The fixture's five rows take 100 of the 196 pixels inside the inset.
    MakeList(200);
    SCROLLINFO si = Scroll();
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 0);
    EXPECT_EQ(si.nPos, 0);
}

TEST_F(TransitionListTest, AClickOnAnotherEffectChoosesItAndAsksForIt)
{
    MakeList(200);
    // y = 67 lies in row 3, which covers 62 to 81; its value 30 travels as lParam.
    Press(2 + 20 * 3 + 5);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].nCode, 21u);
    EXPECT_EQ(Sent()[0].lParam, 30);
    EXPECT_EQ(m_list.GetSelectedRow(), 3);
    EXPECT_EQ(m_list.GetSelectedEffect(), 30);

    // The chosen row again, below the last row, and a heading send nothing.
    Press(2 + 20 * 3 + 5);
    // y = 142 is past the last row, which ends at 101.
    Press(2 + 20 * 7);
    // The heading flag is set on the shared pane data while the list is open; the fixture's
    // TearDown puts the saved effects back.
    GetSlidePanData()->TRANSITION[4].isGroupHeader = 1;
    Press(2 + 20 * 4 + 1);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(m_list.GetSelectedRow(), 3);
}

TEST_F(TransitionListTest, TheCurrentEffectIsChosenWhenTheListHoldsIt)
{
    MakeList(200);
    SlideTransitionRecord transition;
    transition.wEffect = 40;
    GetSlidePanData()->SetTransition(transition);
    m_list.SelectCurrentEffect();
    EXPECT_EQ(m_list.GetSelectedRow(), 4);
    // No effect has value 55, so the earlier choice of row 4 stays.
    transition.wEffect = 55;
    GetSlidePanData()->SetTransition(transition);
    m_list.SelectCurrentEffect();
    EXPECT_EQ(m_list.GetSelectedRow(), 4);
    // Unlike a click, following the pane data sends no request.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(TransitionListTest, TheChosenRowIsHighlightedAndTheHotRowFramed)
{
    MakeList(200);
    const COLORREF clrHighlight = GetTaskPaneHighlightFill();
    const COLORREF clrHighlightText = GetTaskPaneHighlightText();
    // Row 1 is chosen and hot at the start: framed in the highlighted-text colour.
    EXPECT_EQ(Pixel(150, 30), clrHighlight);
    // Row 1 covers y 22 to 41, so 23 samples its frame and 30 its fill; 10 falls in row 0.
    EXPECT_EQ(Pixel(150, 23), clrHighlightText);
    EXPECT_EQ(Pixel(150, 10), GetTaskPaneBackColour());

    Hover(2 + 20 * 3 + 5);
    EXPECT_EQ(m_list.GetHotRow(), 3);
    // The frame has left row 1, which keeps its fill; row 3 is framed at 63 but stays unfilled at
    // 70.
    EXPECT_EQ(Pixel(150, 23), clrHighlight);
    EXPECT_EQ(Pixel(150, 63), clrHighlight);
    EXPECT_EQ(Pixel(150, 70), GetTaskPaneBackColour());
    EXPECT_TRUE(Sent().empty());
}
