// The thumbnail grid of browse mode: its layout, position codes, the mouse (selection, rubber
// band, page drags), the keys, the wheel and its drawing, driven through the page view's own
// window messages.

#include "view/tests/PageViewFixture.h"

#include <vector>

#include "framework/IntArray.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WindowRender.h"

namespace page_browse_test {

// A COLORREF holds blue in the high byte and red in the low one: this is red 0x0A, green 0x24,
// blue 0x6A.
constexpr COLORREF kFocusBlue = 0x6A240A;
constexpr COLORREF kGrey = 0x808080;
constexpr int kSmallThumbZoom = 250;

// Keeps the state an update handler gives the command.
class CRecordingCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override { m_bEnabled = bOn; }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    BOOL m_bEnabled = FALSE;
    // Neither 0 nor 1, so a handler that never sets the check can be told from one that clears it.
    int m_nCheck = -1;
};

class PageBrowseTest : public PageViewTest {
protected:
    // nSlides slides in a view of the given outer size, browsed at the thumbnail zoom.
    void Browse(int nSlides, int cx, int cy, int nThumbZoom = kSmallThumbZoom)
    {
        // The view must exist before Grid() can be used. The focus is set last and the queue is
        // pumped, so the tests start with a focused grid and no messages waiting.
        MakeView(nSlides, cx, cy);
        SetFirstPageBrowse(FALSE);
        m_pView->SetBrowseMode(TRUE);
        Grid().SetThumbZoom(nThumbZoom);
        m_pView->SetFocus();
        CHeadlessHost::Get().PumpMessages();
    }
    CPageBrowse& Grid() { return m_pView->GetPageBrowse(); }
    // The middle of an item, in client pixels.
    POINT ItemCentre(int nItem)
    {
        // Item rectangles are in grid coordinates; the call below turns them into client pixels in
        // place, here for an array of one.
        RECT rc = Grid().GetItemRect(nItem);
        Grid().GridToClientRects(&rc, 1);
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    // A point in the gap left of an item, half-way down.
    POINT GapBefore(int nItem)
    {
        RECT rc = Grid().GetItemRect(nItem);
        Grid().GridToClientRects(&rc, 1);
        // Three pixels outside the thumbnail's left edge is already the gap: HitTest answers 2 *
        // nItem there, not the item's own code.
        return POINT{rc.left - 3, (rc.top + rc.bottom) / 2};
    }
    // SendMessage returns only after the view has handled the message, so a test can check the
    // state on the next line.
    void Mouse(UINT nMsg, POINT pt, UINT nFlags = 0) { m_pView->SendMessage(nMsg, nFlags, MAKELPARAM(pt.x, pt.y)); }
    void Key(UINT vk)
    {
        m_pView->SendMessage(WM_KEYDOWN, vk, 0);
        m_pView->SendMessage(WM_KEYUP, vk, 0);
    }
    std::vector<int> Selection()
    {
        // The result is a copy, so a later change of the grid's selection does not alter what a
        // test has kept.
        const CIntArray& arr = Grid().GetSelection();
        return std::vector<int>(arr.GetData(), arr.GetData() + arr.GetSize());
    }
    std::vector<LONG> PageIds()
    {
        // Ids stay with their pages when the order changes, which indexes do not; the drag tests
        // compare them before and after.
        std::vector<LONG> arr;
        for (int i = 0; i < Slides()->GetPageCount(); ++i)
            arr.push_back(Slides()->GetPage(i)->GetPageId());
        return arr;
    }
    COLORREF ViewPixel(int x, int y) const
    {
        // Goes from client to screen to frame coordinates, because the pixel is read from the
        // frame's picture. That picture must be up to date, so the tests invalidate and render
        // before they call this.
        CPoint pt(x, y);
        m_pView->ClientToScreen(&pt);
        CRect rcFrame;
        m_pFrame->GetWindowRect(&rcFrame);
        return LumoraGetWindowPixel(m_hFrame, pt.x - rcFrame.left, pt.y - rcFrame.top);
    }
};

TEST_F(PageBrowseTest, ANarrowClientGetsOneColumnWithoutGapAndAWideOneEvenGaps)
{
    Browse(5, 60, 400);
    EXPECT_EQ(Grid().GetColumns(), 1) << "narrower than one thumbnail plus 16";
    EXPECT_EQ(Grid().GetColumnGap(), 0);
    EXPECT_EQ(Grid().GetRows(), 5);
    // Takes the first window down before the second Browse makes another.
    m_pFrame->DestroyWindow();

    Browse(5, 700, 400);
    const int nWidth = Client().Width();
    const int cx = Grid().GetThumbSize().cx;
    // The division rounds down: with a client 690 wide and thumbnails of 100, for example, 690 /
    // 116 gives 5 columns. In the narrow case above it would give 0, yet the grid keeps one
    // column.
    EXPECT_EQ(Grid().GetColumns(), nWidth / (cx + 16));
    EXPECT_EQ(Grid().GetColumnGap() % 2, 0);
    EXPECT_GT(Grid().GetColumnGap(), 0);
    // The columns are spread over the client: the last one ends inside it.
    const RECT rcLast = Grid().GetItemRect(Grid().GetColumns() - 1);
    EXPECT_LE(rcLast.right, nWidth);
    EXPECT_GE(Grid().GetItemRect(0).left, 0);
}

TEST_F(PageBrowseTest, PositionCodesNameItemsAndTheGapsBetweenThem)
{
    Browse(4, 700, 400);
    // Items 0 to 2 have to share a row, or the point left of item 2 would not lie beside item 1.
    ASSERT_GE(Grid().GetColumns(), 3);
    // Item i has the code 2 * i + 1 and the gap before it 2 * i. Item 1 is therefore 3, the gap
    // before item 2 is 4, and the end of four items is 8.
    EXPECT_EQ(Grid().HitTest(ItemCentre(1)), 3);
    EXPECT_EQ(Grid().HitTest(GapBefore(2)), 4) << "between items 1 and 2: the gap after item 1";
    // HitTestItem knows items only and answers -1 for a gap.
    EXPECT_EQ(Grid().HitTestItem(GapBefore(2)), -1);
    EXPECT_EQ(Grid().HitTest(POINT{1, ItemCentre(0).y}), 0) << "left of the margin: the gap before item 0";
    EXPECT_EQ(Grid().HitTest(POINT{1, Client().bottom - 1}), 8) << "past the last item";

    // From a gap Left and Right land on the neighbouring items; from an item they step one.
    struct KeyCase {
        POINT pt;
        UINT vk;
        int nCode;
    };
    // Traced in codes: from gap 4 Left gives 3 and Right gives 5; from item 1, code 3, Right gives
    // 5 and Left gives 1, skipping the gaps at 4 and 2. The points are computed once, before the
    // first click.
    const KeyCase kCases[] = {
        {GapBefore(2), VK_LEFT, 3}, {GapBefore(2), VK_RIGHT, 5}, {ItemCentre(1), VK_RIGHT, 5}, {ItemCentre(1), VK_LEFT, 1},
    };
    for (const KeyCase& c : kCases) {
        SCOPED_TRACE(c.vk);
        // The click puts the caret at the point's code, so each case starts from its own place and
        // not from where the last one ended.
        Mouse(WM_LBUTTONDOWN, c.pt, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, c.pt);
        Key(c.vk);
        EXPECT_EQ(Grid().GetCaretCode(), c.nCode);
        // Turns an item's code back into its index: 5 gives 2, 3 gives 1 and 1 gives 0.
        EXPECT_EQ(Selection(), std::vector<int>{(c.nCode - 1) / 2});
    }
}

TEST_F(PageBrowseTest, ARubberBandSelectsTheRunOfPagesWhateverItsShape)
{
    Browse(6, 360, 400);
    // With three columns, item 4 lies right below item 1, so the pointer's path downwards does not
    // touch items 2 and 3.
    ASSERT_EQ(Grid().GetColumns(), 3) << "pages 2 and 5 stand above one another";
    // From the gap before page 2 straight down to page 5: the run 2, 3, 4, 5.
    Mouse(WM_LBUTTONDOWN, GapBefore(1), MK_LBUTTON);
    // A press in a gap only arms the band; it takes a move to start it.
    EXPECT_EQ(Grid().GetDragState(), kBrowseDragBandArmed);
    Mouse(WM_MOUSEMOVE, ItemCentre(4), MK_LBUTTON);
    EXPECT_EQ(Grid().GetDragState(), kBrowseDragBand);
    Mouse(WM_LBUTTONUP, ItemCentre(4));
    // Indexes count from 0. The band runs from code 2 to code 9, and the items with the codes 3,
    // 5, 7 and 9 between them are taken, even those off the pointer's path.
    EXPECT_EQ(Selection(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Grid().GetDragState(), kBrowseDragIdle);
}

TEST_F(PageBrowseTest, AReleaseOnThePressedItemMakesItTheOnlySelectionOrWithCtrlDropsIt)
{
    Browse(4, 700, 400);
    Mouse(WM_LBUTTONDOWN, ItemCentre(0), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, ItemCentre(0));
    Mouse(WM_LBUTTONDOWN, ItemCentre(2), MK_LBUTTON | MK_CONTROL);
    Mouse(WM_LBUTTONUP, ItemCentre(2), MK_CONTROL);
    // The steps below toggle item 2 from this state, so the test stops here if it is not reached.
    ASSERT_EQ(Selection(), (std::vector<int>{0, 2}));

    Mouse(WM_LBUTTONDOWN, ItemCentre(2), MK_LBUTTON | MK_CONTROL);
    Mouse(WM_LBUTTONUP, ItemCentre(2), MK_CONTROL);
    EXPECT_EQ(Selection(), std::vector<int>{0});
    // Selects item 2 again, so that the plain click on item 0 has a second item to drop.
    Mouse(WM_LBUTTONDOWN, ItemCentre(2), MK_LBUTTON | MK_CONTROL);
    Mouse(WM_LBUTTONUP, ItemCentre(2), MK_CONTROL);
    Mouse(WM_LBUTTONDOWN, ItemCentre(0), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, ItemCentre(0));
    EXPECT_EQ(Selection(), std::vector<int>{0}) << "a plain click on a selected item keeps it alone";
}

TEST_F(PageBrowseTest, ThreePixelsStartNoDragAndFourDo)
{
    Browse(3, 700, 400);
    const POINT pt = ItemCentre(0);
    Mouse(WM_LBUTTONDOWN, pt, MK_LBUTTON);
    // The distance is the sum of both directions: 2 + 1 = 3 is still a press, while 2 + 2 = 4 in
    // the next move starts the drag.
    Mouse(WM_MOUSEMOVE, POINT{pt.x + 2, pt.y + 1}, MK_LBUTTON);
    EXPECT_EQ(Grid().GetDragState(), kBrowseDragPressed);
    Mouse(WM_MOUSEMOVE, POINT{pt.x + 2, pt.y + 2}, MK_LBUTTON);
    EXPECT_EQ(Grid().GetDragState(), kBrowseDragPages);
    // Dropped on itself: the container refuses, the grid is as it was.
    const std::vector<LONG> arrBefore = PageIds();
    // The release is still over item 0, the dragged page itself, so neither order nor selection
    // may change, and the drag must end all the same.
    Mouse(WM_LBUTTONUP, POINT{pt.x + 2, pt.y + 2});
    EXPECT_EQ(PageIds(), arrBefore);
    EXPECT_EQ(Selection(), std::vector<int>{0});
    EXPECT_EQ(Grid().GetDragState(), kBrowseDragIdle);
}

TEST_F(PageBrowseTest, ADragMovesThePagesAndCtrlAtTheReleaseCopies)
{
    Browse(3, 700, 400);
    // The ids in their first order; both halves of the test are measured against this list.
    const std::vector<LONG> arrIds = PageIds();
    // Page 3 before page 1.
    Mouse(WM_LBUTTONDOWN, ItemCentre(2), MK_LBUTTON);
    // The first move leaves the pressed item and starts the drag; the second brings it to its
    // target.
    Mouse(WM_MOUSEMOVE, ItemCentre(1), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, ItemCentre(0), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, ItemCentre(0));
    // Dropped on item 0, the page lands before it: the order 0, 1, 2 becomes 2, 0, 1.
    EXPECT_EQ(PageIds(), (std::vector<LONG>{arrIds[2], arrIds[0], arrIds[1]}));
    EXPECT_EQ(Selection(), std::vector<int>{0});
    // The selection and the caret go with the moved page to index 0, whose code is 2 * 0 + 1 = 1.
    EXPECT_EQ(Grid().GetCaretCode(), 1);

    // The same drag, with Ctrl held only when the button comes up, copies.
    Mouse(WM_LBUTTONDOWN, ItemCentre(1), MK_LBUTTON);
    // The moves carry no Ctrl flag, so only the flags of the release can make this drag a copy.
    Mouse(WM_MOUSEMOVE, ItemCentre(0), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, GapBefore(0), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, GapBefore(0), MK_CONTROL);
    // Must hold before the list is indexed up to 3 below.
    ASSERT_EQ(Slides()->GetPageCount(), 4);
    // The copy of page 1 (the first page of before) stands at the front.
    EXPECT_EQ(PageIds()[1], arrIds[2]);
    // The three earlier pages keep their ids and their order, each one place further back; entry 0
    // is the copy.
    EXPECT_EQ(PageIds()[2], arrIds[0]);
    EXPECT_EQ(PageIds()[3], arrIds[1]);
    EXPECT_EQ(Selection(), std::vector<int>{0}) << "the copy stands at the target and is selected";
}

TEST_F(PageBrowseTest, HomeEndAndUpFromTheFirstRow)
{
    Browse(5, 700, 400);
    Key(VK_END);
    EXPECT_EQ(Selection(), std::vector<int>{4});
    // The last of five items has index 4, so its code is 2 * 4 + 1 = 9.
    EXPECT_EQ(Grid().GetCaretCode(), 9);
    Key(VK_HOME);
    EXPECT_EQ(Selection(), std::vector<int>{0});
    Key(VK_UP);
    EXPECT_TRUE(Selection().empty()) << "Up from the first row clears the selection";
    // The caret is parked in the gap before item 0. The current index remains 0 although nothing
    // is selected.
    EXPECT_EQ(Grid().GetCaretCode(), 0);
    EXPECT_EQ(Grid().GetCurrentIndex(), 0);
    // Shift extends from the caret.
    Key(VK_HOME);
    // WM_KEYDOWN carries no Shift flag, so the key is set in the input state, and it has to be
    // released again or later keys would extend too.
    LumoraSetKeyState(VK_SHIFT, TRUE, FALSE);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    LumoraSetKeyState(VK_SHIFT, FALSE, FALSE);
    EXPECT_EQ(Selection(), (std::vector<int>{0, 1, 2}));
}

TEST_F(PageBrowseTest, CtrlAndTheWheelZoomTheThumbnailsWithinTheirLimits)
{
    // Starts at 400 and not at the default of 250, so the turn downwards has something to shrink.
    Browse(3, 700, 400, 400);
    // The high word holds the turn as a signed 16-bit number: three notches down are -360, which
    // the cast keeps as 65176.
    const WPARAM wDown = MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-3 * WHEEL_DELTA));
    m_pView->SendMessage(WM_MOUSEWHEEL, wDown, 0);
    EXPECT_EQ(Grid().GetThumbZoom(), 250);
    // Ten notches up, 1200 in the high word, starting from the 250 the first turn left.
    const WPARAM wUp = MAKEWPARAM(MK_CONTROL, static_cast<WORD>(10 * WHEEL_DELTA));
    m_pView->SendMessage(WM_MOUSEWHEEL, wUp, 0);
    EXPECT_EQ(Grid().GetThumbZoom(), 1000);
}

TEST_F(PageBrowseTest, SelectionFramesShowTheFocus)
{
    Browse(3, 700, 400);
    Mouse(WM_LBUTTONDOWN, ItemCentre(1), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, ItemCentre(1));
    // The frame is drawn outside the thumbnail, so the pixels tested below lie left of this
    // rectangle.
    RECT rc = Grid().GetItemRect(1);
    Grid().GridToClientRects(&rc, 1);
    m_pView->Invalidate();
    LumoraRenderWindow(m_hFrame);
    // The 3-pixel frame lies 5 pixels out from the thumbnail.
    EXPECT_EQ(ViewPixel(rc.left - 4, (rc.top + rc.bottom) / 2), kFocusBlue);
    // The frame covers the pixels 5 to 3 left of the thumbnail; 6 out is already the white ground.
    EXPECT_EQ(ViewPixel(rc.left - 6, (rc.top + rc.bottom) / 2), RGB(255, 255, 255));
    ::SetFocus(nullptr);
    m_pView->Invalidate();
    LumoraRenderWindow(m_hFrame);
    // The same pixel as before: item 1 is still selected, but without the focus its frame turns
    // grey.
    EXPECT_EQ(ViewPixel(rc.left - 4, (rc.top + rc.bottom) / 2), kGrey);
}

TEST_F(PageBrowseTest, HiddenSlidesHaveTheirNumberStruckAndAnimatedOnesTheirMark)
{
    Browse(3, 700, 400);
    // The pages are changed directly, so the test asks for the repaint itself.
    Slides()->GetPage(1)->SetHidden(TRUE);
    Slides()->GetPage(2)->GetTransition().wEffect = 5;
    m_pView->Invalidate();
    LumoraRenderWindow(m_hFrame);
    struct MarkCase {
        int nItem;
        bool bStruck;
        bool bMarked;
    };
    // Item 0 is the plain slide for comparison; each of the others has one property, so a sign
    // drawn for the wrong one shows up.
    const MarkCase kCases[] = {{0, false, false}, {1, true, false}, {2, false, true}};
    for (const MarkCase& c : kCases) {
        SCOPED_TRACE(c.nItem);
        RECT rc = Grid().GetItemRect(c.nItem);
        Grid().GridToClientRects(&rc, 1);
        // The grey frame and diagonal of a hidden slide's number, below the right corner.
        int nGrey = 0;
        // Searches 32 rows of 30 pixels and only asks whether any is grey, so the exact place and
        // shape of the number do not matter.
        for (int y = rc.bottom + 4; y < rc.bottom + 36; ++y)
            for (int x = rc.right - 30; x < rc.right; ++x)
                nGrey += ViewPixel(x, y) == kGrey ? 1 : 0;
        EXPECT_EQ(nGrey > 0, c.bStruck);
        // The mark stands below the left corner on white.
        EXPECT_EQ(ViewPixel(rc.left, rc.bottom + 6) != RGB(255, 255, 255), c.bMarked);
    }
}

TEST_F(PageBrowseTest, CommandStatesFollowTheSelection)
{
    Browse(3, 700, 400);
    CRecordingCmdUI ui;
    Key(VK_HOME);
    // The return value tells whether the grid handles the command at all; the state it gives is
    // read from the recorder.
    ASSERT_TRUE(Grid().OnUpdateCmdUI(35652, &ui));
    EXPECT_TRUE(ui.m_bEnabled) << "rename with one item";
    // Home selected page 0 alone, so hiding this one page makes the whole selection hidden.
    Slides()->GetPage(0)->SetHidden(TRUE);
    ASSERT_TRUE(Grid().OnUpdateCmdUI(35645, &ui));
    EXPECT_EQ(ui.m_nCheck, 1) << "every selected slide is hidden";
    EXPECT_FALSE(Grid().OnUpdateCmdUI(33000, &ui)) << "other commands are left to the view";
}

} // namespace page_browse_test
