// The grids of the layout, design and scheme pages: where their items go, how they scroll and
// what they paint.

#include "slides/tests/TaskpanGridFixture.h"

#include <string>
#include <sys/stat.h>

#include "platform/base/tests/ScratchFolder.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/MenuImages.h"
#include "platform/ui/WindowRender.h"
#include "slides/TaskpanMorvathCtrl.h"
#include "slides/TaskpanSlideDesignCtrl.h"
#include "slides/TaskpanSlideSchemesCtrl.h"

namespace taskpan_grid_test {

// Checks the thumbnail grids against exact pixel figures, first for the layout and then for
// scrolling, hovering and painting. A test fills the shared pane data, places a grid, which lays
// out its items, and reads back rectangles, scroll positions, requests or pixels. The figures come
// from a 2-pixel inset around the client, fixed item sizes and a gap that shares out the spare
// width. Item rectangles are in client coordinates and move as the grid scrolls. A change to the
// data alone leaves them as they are until the next layout.
struct ColumnCase {
    int nWidth;
    int nLarge;
    int nColumns;
    int nGap;
};

TEST_F(TaskpanGridTest, TheColumnsAndTheGapFollowTheWidthAndThePreviewSize)
{
    // The inset leaves the width less 4, and as many whole items as fit make the columns: 296 / 76
    // gives 3. The spare width is split over both sides of each column and rounded down, so 68 / 6
    // gives 11.
    static const ColumnCase kCases[] = {
        {100, 0, 1, 10},   // (96 - 76) / 2
        {300, 0, 3, 11},   // (296 - 228) / 6
        {300, 1, 2, 1},    // 296 = 2 x 148: no room left, the gap stays 1
        {160, 1, 1, 4},    // one large column: (156 - 148) / 2
    };
    for (const ColumnCase& c : kCases) {
        SCOPED_TRACE(c.nWidth * 10 + c.nLarge);
        GetSlidePanData()->SetLargePreview(c.nLarge);
        // Four items are enough for three columns plus the first item of the second row, which is
        // read below.
        for (int i = 0; i < 4; ++i)
            GetSlidePanData()->AddTemplate(u"设计", u"/templates/a.lmt");
        CTaskpanSlideDesignCtrl grid;
        Place(grid, c.nWidth, 400);
        EXPECT_EQ(grid.GetItemGap(), c.nGap);
        const int nItemWidth = c.nLarge ? kThumbnailLargeWidth : kThumbnailSmallWidth;
        const int nPitch = c.nLarge ? kThumbnailLargePitch : kThumbnailSmallPitch;
        const CRect& rcFirst = grid.GetItemRects()[0];
        // The row starts at the inset, and the item keeps 2 pixels free above and below. With the
        // small pitch of 62 it runs from 4 to 62 and is 58 high.
        EXPECT_EQ(rcFirst, CRect(2 + c.nGap, 4, 2 + c.nGap + nItemWidth, 2 + nPitch - 2));
        // The item after the last column starts the second row.
        const CRect& rcNext = grid.GetItemRects()[c.nColumns];
        EXPECT_EQ(rcNext.TopLeft(), CPoint(rcFirst.left, rcFirst.top + nPitch));
        if (c.nColumns > 1) {
            // Neighbours are two gaps apart, the right one of the first item and the left one of
            // the second: 89 + 22 = 111.
            EXPECT_EQ(grid.GetItemRects()[1].left, rcFirst.right + 2 * c.nGap);
        }
        grid.DestroyWindow();
        // The templates live in the shared pane data; without this the next case would start with
        // those of the last one.
        ClearPanData();
    }
}

TEST_F(TaskpanGridTest, GroupHeadingsSpanTheRowAndStartTheirOwnRows)
{
    AddLayoutHeader(u"文字版式");
    AddLayouts(4, 1);
    AddLayoutHeader(u"内容版式");
    AddLayouts(1, 11);
    // The large-preview flag is not the layout page's.
    GetSlidePanData()->SetLargePreview(1);
    CTaskpanMorvathCtrl grid;
    Place(grid, 300, 400);
    // A heading is 20 high, and the row below it starts 2 pixels further down, with its items
    // inset by another 2: 22, 24, 26. The second row starts at 24 + 62 = 86, and the next heading
    // at 86 + 62 = 148.
    const CRect kExpected[] = {
        {2, 2, 298, 22},                                       // first heading: no row before it
        {13, 26, 89, 84}, {111, 26, 187, 84}, {209, 26, 285, 84},
        {13, 88, 89, 146},                                     // the fourth item wraps
        {2, 148, 298, 168},                                    // 62 below the last row
        {13, 172, 89, 230},
    };
    // Stops the test on a wrong count, so the loop below cannot index past the rectangles.
    ASSERT_EQ(grid.GetItemRects().GetSize(), static_cast<INT_PTR>(std::size(kExpected)));
    for (int i = 0; i < static_cast<int>(std::size(kExpected)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grid.GetItemRects()[i], kExpected[i]);
    }
}

TEST_F(TaskpanGridTest, HoverAreasAndDropDownStripsFrameEachItem)
{
    AddLayouts(3, 1);
    CTaskpanMorvathCtrl grid;
    Place(grid, 300, 200);
    // Item (13, 4, 89, 62) with a gap of 11.
    EXPECT_EQ(grid.GetHoverArea(0), CRect(2, 2, 100, 64));
    // The strip is 12 wide and as high as the item, and begins 3 pixels inside the item's right
    // edge.
    EXPECT_EQ(grid.GetButtonRect(0), CRect(86, 4, 98, 62));
    struct HoverCase {
        CPoint pt;
        int nItem;
        BOOL bButton;
    };
    // Right and bottom edges are exclusive: x = 97 is on the strip and 98 is not, y = 63 is on the
    // item and 64 hits nothing, which gives -1.
    static const HoverCase kCases[] = {
        {{40, 30}, 0, FALSE}, {{90, 30}, 0, TRUE}, {{97, 5}, 0, TRUE}, {{98, 30}, 0, FALSE},
        {{101, 30}, 1, FALSE}, {{40, 63}, 0, FALSE}, {{40, 64}, -1, FALSE}, {{40, 3}, 0, FALSE},
    };
    for (const HoverCase& c : kCases) {
        SCOPED_TRACE(c.pt.x * 1000 + c.pt.y);
        // HitTestItem returns whether the strip was hit and stores the result in the grid, so the
        // two getters must be read after it.
        EXPECT_EQ(grid.HitTestItem(c.pt), c.bButton);
        EXPECT_EQ(grid.GetHoverItem(), c.nItem);
        EXPECT_EQ(grid.IsHoverButton(), c.bButton);
    }
}

TEST_F(TaskpanGridTest, TheScrollBarCoversTheContentAndScrollingMovesTheItems)
{
    AddLayouts(12, 1);   // 4 rows of 3: the last bottom is 2 + 3 x 62 + 60 = 248
    CTaskpanMorvathCtrl grid;
    Place(grid, 300, 100);
    SCROLLINFO si{sizeof(si)};
    ASSERT_TRUE(grid.GetScrollInfo(SB_VERT, &si, SIF_ALL));
    EXPECT_EQ(si.nMax, 248);
    // The client height of 100 less the inset at top and bottom.
    EXPECT_EQ(si.nPage, 96u);
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(grid.GetScrollPos(SB_VERT), 20);
    EXPECT_EQ(grid.GetItemRects()[0].top, 4 - 20);
    grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    // The furthest position is the content less one page, 152.
    EXPECT_EQ(grid.GetScrollPos(SB_VERT), 248 - 96);
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(grid.GetScrollPos(SB_VERT), 248 - 96) << "no further than the last page";
    grid.SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    // A page up moves by 96, from 152 to 56. The next one would reach -40 and stops at 0.
    EXPECT_EQ(grid.GetScrollPos(SB_VERT), 248 - 96 - 96);
    grid.SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(grid.GetScrollPos(SB_VERT), 0);
    grid.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(grid.GetScrollPos(SB_VERT), 0);
    EXPECT_EQ(grid.GetItemRects()[0].top, 4);

    // Content that fits keeps a bar with nothing to scroll, and its items at the top.
    grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    grid.SetWindowPos(nullptr, 0, 0, 300 + ::GetSystemMetrics(SM_CXVSCROLL), 400, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_TRUE(grid.GetScrollInfo(SB_VERT, &si, SIF_ALL));
    EXPECT_EQ(si.nMax, 1);
    EXPECT_EQ(si.nPage, 1u);
    EXPECT_EQ(si.nPos, 0);
    EXPECT_EQ(grid.GetItemRects()[0].top, 4);
}

TEST_F(TaskpanGridTest, EnlargingAScrolledDesignGridPullsItsContentDown)
{
    for (int i = 0; i < 12; ++i)
        GetSlidePanData()->AddTemplate(u"设计", u"/templates/a.lmt");
    CTaskpanSlideDesignCtrl grid;
    Place(grid, 300, 100);
    grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    // The last row ends on the inset client bottom.
    EXPECT_EQ(grid.GetScrollPos(SB_VERT), 248 - 98);
    EXPECT_EQ(grid.GetItemRects()[11].bottom, 98);
    // At the old position of 150 the content would end at 98 in a client 200 high. The position
    // has to fall to 50.
    grid.SetWindowPos(nullptr, 0, 0, 300 + ::GetSystemMetrics(SM_CXVSCROLL), 200, SWP_NOMOVE | SWP_NOZORDER);
    // No empty band below the last row: it ends on the inset client bottom.
    EXPECT_EQ(grid.GetItemRects()[11].bottom, 198);
    EXPECT_EQ(grid.GetScrollPos(SB_VERT), 248 - 198);
    // A client too small to hold anything keeps the last layout.
    grid.SetWindowPos(nullptr, 0, 0, 6 + ::GetSystemMetrics(SM_CXVSCROLL), 200, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(grid.GetItemRects()[11].bottom, 198);
}

TEST_F(TaskpanGridTest, TheSchemeGridsBarShowsDisabledWhenItsContentFits)
{
    CTaskpanSlideSchemesCtrl grid;
    Place(grid, 300, 200);
    EXPECT_EQ(grid.GetItemRects().GetSize(), 0);
    AddScheme(RGB(10, 20, 30));
    AddScheme(RGB(40, 50, 60));
    // Adding schemes does not lay out the grid, so the rectangles are asked for explicitly.
    grid.RecalcItemLayout();
    ASSERT_EQ(grid.GetItemRects().GetSize(), 2);
    SCROLLINFO si{sizeof(si)};
    ASSERT_TRUE(grid.GetScrollInfo(SB_VERT, &si, SIF_ALL));
    // The layout grid reports 1 and 1 when its content fits, but this one reports 0 and 0.
    EXPECT_EQ(si.nMax, 0);
    EXPECT_EQ(si.nPage, 0u);
    // The shared flag grows the scheme grid at its next layout.
    GetSlidePanData()->SetLargePreview(1);
    grid.RecalcItemLayout();
    EXPECT_EQ(grid.GetItemRects()[0].Width(), kThumbnailLargeWidth);
}

TEST_F(TaskpanGridTest, ThePaintShowsHeadingsFramedThumbnailsAndTheHoveredItemsStrip)
{
    AddLayoutHeader(u"文字版式");
    AddLayouts(3, 7);
    CTaskpanMorvathCtrl grid;
    Place(grid, 300, 200);
    // Flushes the pending paint before the requests are cleared, so that the list below holds
    // those of one painting.
    LumoraUpdateAllWindows();
    Thumbnails().clear();
    // Item 0 is the heading, so index 2 is the second layout.
    Mouse(grid, WM_MOUSEMOVE, OnButton(grid, 2));
    CScratchFolder scratch;
    const std::string strPng = scratch.Native("layouts.png");
    ASSERT_TRUE(LumoraSaveWindowPng(grid.m_hWnd, strPng.c_str()));
    struct stat info{};
    ASSERT_EQ(::stat(strPng.c_str(), &info), 0);
    EXPECT_GT(info.st_size, 0);

    // One thumbnail request per item, with the layout id and the item's inner rectangle.
    ASSERT_EQ(Thumbnails().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CRect rcInner = grid.GetItemRects()[i + 1];
        // The thumbnail lies 2 pixels inside the item, which leaves room for the frame.
        rcInner.DeflateRect(2, 2);
        EXPECT_EQ(Thumbnails()[i].nCode, taskpan_action::kDrawLayout);
        EXPECT_EQ(Thumbnails()[i].lData, 7 + i);
        EXPECT_EQ(Thumbnails()[i].rc, rcInner);
    }
    CMFCVisualManager* pTheme = CMFCVisualManager::GetInstance();
    const HWND hGrid = grid.m_hWnd;
    const CRect& rcHeading = grid.GetItemRects()[0];
    // Taken near the right end and the top, away from the heading's text.
    EXPECT_EQ(LumoraGetWindowPixel(hGrid, rcHeading.right - 3, rcHeading.top + 1), pTheme->m_clrBarFace);
    EXPECT_EQ(LumoraGetWindowPixel(hGrid, 1, 150), pTheme->m_clrTaskGroupBack);
    const CRect& rcFirst = grid.GetItemRects()[1];
    EXPECT_EQ(LumoraGetWindowPixel(hGrid, rcFirst.left + 2, rcFirst.top + 10), RGB(0, 0, 0)) << "the item's frame";
    EXPECT_EQ(LumoraGetWindowPixel(hGrid, rcFirst.left + 4, rcFirst.top + 10), ThumbnailColor(taskpan_action::kDrawLayout));
    // The hovered item: its frame, its strip with a black arrow in the middle.
    const CRect rcHover = grid.GetHoverArea(2);
    EXPECT_EQ(LumoraGetWindowPixel(hGrid, rcHover.left, rcHover.top + 20), pTheme->m_clrMenuHighlight);
    const CRect rcButton = grid.GetButtonRect(2);
    EXPECT_EQ(LumoraGetWindowPixel(hGrid, rcButton.left, rcButton.top + 20), pTheme->m_clrMenuHighlight)
        << "the strip under the mouse is framed";
    // The arrow image is 9 x 9 and centred: in a strip 12 wide it starts 1 pixel in, and 4 more
    // reach its middle column.
    const CPoint ptArrow(rcButton.left + (rcButton.Width() - 9) / 2 + 4, rcButton.top + (rcButton.Height() - 9) / 2 + 2);
    EXPECT_EQ(LumoraGetWindowPixel(hGrid, ptArrow.x, ptArrow.y), CMenuImages::ColorOf(CMenuImages::ImageBlack));
    // The other items show no strip.
    const CRect rcOther = grid.GetButtonRect(1);
    // The same offset within item 1's strip shows plain background, since that item is not
    // hovered.
    EXPECT_EQ(LumoraGetWindowPixel(hGrid, ptArrow.x - rcButton.left + rcOther.left, ptArrow.y), pTheme->m_clrTaskGroupBack);
}

TEST_F(TaskpanGridTest, AListThatShrankBeforeTheNextLayoutPaintsWhatIsLeft)
{
    AddLayouts(3, 1);
    CTaskpanMorvathCtrl grid;
    Place(grid, 300, 200);
    Mouse(grid, WM_MOUSEMOVE, Centre(grid, 2));
    // Removes two of the three layouts without a layout pass. The grid still holds three
    // rectangles and hovers an item that has no data any more.
    GetSlidePanData()->LAYOUT.RemoveAt(1, 2);
    grid.Invalidate();
    EXPECT_NO_THROW(LumoraUpdateAllWindows());
    // The last thumbnail asked for is that of the remaining layout, so painting ended with the
    // data and not with the rectangles.
    EXPECT_EQ(Thumbnails().back().lData, 1);
    // A press on the vanished item sends value 0, which applies nothing.
    Click(grid, Centre(grid, 2));
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].lParam, 0);
    grid.RecalcItemLayout();
    EXPECT_EQ(grid.GetItemRects().GetSize(), 1);
}

TEST_F(TaskpanGridTest, WithoutAMainWindowTheNamesStillShowInTheirFrames)
{
    // Must happen before the grid is painted: with no main window, no thumbnail request is made.
    m_app.m_pMainWnd = nullptr;
    AddLayouts(1, 1);
    CTaskpanMorvathCtrl grid;
    Place(grid, 120, 100);
    grid.Invalidate();
    LumoraUpdateAllWindows();
    const CRect& rc = grid.GetItemRects()[0];
    const COLORREF clrBack = CMFCVisualManager::GetInstance()->m_clrTaskGroupBack;
    int nInked = 0;
    // Starts 4 pixels inside the item, so its frame is not counted as text.
    for (int y = rc.top + 4; y < rc.bottom - 4; ++y)
        for (int x = rc.left + 4; x < rc.right - 4; ++x)
            nInked += LumoraGetWindowPixel(grid.m_hWnd, x, y) != clrBack ? 1 : 0;
    EXPECT_GT(nInked, 10) << "the name is drawn where no thumbnail covers it";
    EXPECT_TRUE(Thumbnails().empty());
}

} // namespace taskpan_grid_test
