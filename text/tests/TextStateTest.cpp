/*
 * Checks the selection state behind a text: the row rectangles of the highlight, the anchor and
 * moving end that give the selected range, and the conversion of both rectangles and caret between
 * page pixels and document units. CTextState holds a CTextSel and picks its unit mapper from the
 * attached view, or else from the global converter 0. The caret record and that converter are
 * shared by the whole process, so tests that change them put them back.
 */
#include "text/TextState.h"

#include <gtest/gtest.h>

#include "framework/UnitMapper.h"

namespace text_state_test {

TEST(TextSel, RowArrayGrowsByAnEighthAndSurvivesSmallSelections)
{
    CTextSel sel;
    sel.SetRowCount(64);
    EXPECT_EQ(sel.GetCapacity(), 64);
    // An eighth of 64 is 8, so the array grows to 72, which is enough for 70 rows.
    sel.SetRowCount(70);
    EXPECT_EQ(sel.GetCapacity(), 72);
    sel.SetRowCount(0);
    EXPECT_EQ(sel.GetCapacity(), 0) << "more than 64 rows are given back";

    CTextSel small;
    small.SetRowCount(50);
    const RECT rc = {1, 2, 3, 4};
    small.SetRowRects(0, &rc, 1);
    small.SetRowCount(0);
    // A capacity of 50 is not above 64, so emptying the selection keeps the array for reuse.
    EXPECT_EQ(small.GetCapacity(), 50);
    small.SetRowCount(10);
    EXPECT_EQ(small.GetCapacity(), 10) << "far below the capacity the array shrinks";
}

TEST(TextSel, RowRectanglesKeepTheirBoundsAndAnswerHits)
{
    CTextSel sel;
    sel.SetFirstRow(3);
    sel.SetRowCount(2);
    const RECT rects[2] = {{10, 0, 20, 10}, {30, 0, 50, 12}};
    // Row numbers here are those of the text. With 3 as the first row, row 4 is entry 1 for
    // GetRowAt.
    sel.SetRowRects(4, rects, 2);
    int nCount = 0;
    ASSERT_TRUE(sel.GetRowRectCount(4, &nCount));
    EXPECT_EQ(nCount, 2);
    EXPECT_EQ(sel.GetRowAt(1)->rcBounds.left, 10);
    EXPECT_EQ(sel.GetRowAt(1)->rcBounds.right, 50);
    EXPECT_TRUE(sel.HitTest(POINT{35, 5}));
    // x = 25 lies within the row's bounds of 10 to 50 but in the gap between its two rectangles;
    // hits are decided by the rectangles.
    EXPECT_FALSE(sel.HitTest(POINT{25, 5}));
    POINT pt = {};
    ASSERT_TRUE(sel.GetMovingEndPoint(&pt));
    EXPECT_EQ(pt.x, 50);
}

TEST(TextState, SelectionEndsMoveAsDocumented)
{
    CTextState state;
    state.SetCaretIndex(5);
    EXPECT_EQ(state.ExtendTo(5), 0) << "the caret itself starts nothing";
    EXPECT_FALSE(state.HasSelection());
    state.ExtendTo(2);
    int nStart = 0;
    int nLength = 0;
    ASSERT_TRUE(state.GetSelection(&nStart, &nLength));
    EXPECT_EQ(nStart, 2);
    EXPECT_EQ(nLength, 3) << "a backwards selection is reported from its lower end";
    // The result is the signed length from the anchor to the moving end: 2 - 5 = -3.
    EXPECT_EQ(state.ExtendTo(2), -3) << "the moving end changes nothing";
    EXPECT_TRUE(state.IsCaretAt(5));
    EXPECT_EQ(state.SetCaretIndex(9), 2) << "the former moving end, not the caret";
    EXPECT_FALSE(state.HasSelection());
    state.ExtendTo(12);
    state.ExtendTo(9);
    EXPECT_FALSE(state.HasSelection()) << "back to the anchor clears it";
}

TEST(Caret, SameShapeWithoutForceSetsNoFlag)
{
    CCaret::Shared() = CCaret::SHARED{};
    CCaret::SetShape(20, 0, 0, FALSE);
    EXPECT_EQ(CCaret::Shared().nChanged, kCaretShapeChanged);
    CCaret::Shared().nChanged = 0;
    CCaret::SetShape(20, 0, kCaretKeepStyle, FALSE);
    EXPECT_EQ(CCaret::Shared().nChanged, 0);
    CCaret::SetShape(20, 0, kCaretKeepStyle, TRUE);
    EXPECT_EQ(CCaret::Shared().nChanged, kCaretShapeChanged);
    CCaret::SetPosition(7, 9, 1);
    EXPECT_EQ(CCaret::Shared().ptRemembered.x, 7);
    // With 1 as the last argument only x is remembered; the y of 9 is not taken over.
    EXPECT_EQ(CCaret::Shared().ptRemembered.y, 0);
    CCaret::Shared() = CCaret::SHARED{};
}

} // namespace text_state_test

namespace text_state_test {

TEST(TextState, AZoomChangeKeepsTheHighlightOnItsText)
{
    // The default converter is global, so it is saved here and put back at the end for the tests
    // that follow.
    const CUnitMapper saved = *GetUnitConverter(0);
    CUnitMapper mapper;
    mapper.SetResolution(96, 96);
    SetUnitConverter(mapper, 0);
    CTextState state;
    state.SetCaretIndex(0);
    state.ExtendTo(4);
    state.m_sel.SetRowCount(1);
    const RECT rc = {96, 48, 192, 72};   // page pixels at 100 %
    state.m_sel.SetRowRects(0, &rc, 1);
    state.ToLogical();
    RECT* pRects = nullptr;
    ASSERT_TRUE(state.m_sel.GetRowRects(0, &pRects));
    // At 96 pixels to the inch, 96 pixels become 1024 units, so an inch is 1024 units.
    EXPECT_EQ(pRects[0].left, 1024);
    EXPECT_EQ(pRects[0].right, 2048);
    // The view doubles its zoom; the rectangles come back twice as large.
    CUnitMapper zoomed = mapper;
    // Zoom counts in thousandths: 2000 is 200 %, and the left edge of 96 pixels comes back as 192.
    // The rectangles are converted in place, so pRects stays usable.
    zoomed.SetZoom(2000);
    SetUnitConverter(zoomed, 0);
    state.ToDevice();
    EXPECT_EQ(pRects[0].left, 192);
    EXPECT_EQ(pRects[0].bottom, 144);
    EXPECT_NE(CCaret::Shared().nChanged & kCaretPositionChanged, 0);
    SetUnitConverter(saved, 0);
    CCaret::Shared() = CCaret::SHARED{};
}

// The view shows the text at its own zoom: the highlight and the caret are placed with the
// view's mapper, not the screen's, or a selected word shows its highlight beside it.
TEST(TextState, AShownTextPlacesItsSelectionWithTheViewsZoom)
{
    struct CZoomedView : CTextViewSite {
        CUnitMapper mapper;
        CUnitMapper* GetUnitMapper() override { return &mapper; }
    } view;
    view.mapper.SetResolution(96, 96);
    view.mapper.SetZoom(500);
    CTextState state;
    EXPECT_EQ(state.GetUnitMapper(), GetUnitConverter(0));
    state.SetView(&view);
    EXPECT_EQ(state.GetUnitMapper(), &view.mapper);
    state.SetCaretIndex(0);
    state.ExtendTo(4);
    state.m_sel.SetRowCount(1);
    const RECT rc = {1024, 512, 2048, 768};  // document units
    state.m_sel.SetRowRects(0, &rc, 1);
    state.ToDevice();
    RECT* pRects = nullptr;
    ASSERT_TRUE(state.m_sel.GetRowRects(0, &pRects));
    // 1024 units are 96 pixels at full size and 48 at the view's zoom of 500, which is one half.
    EXPECT_EQ(pRects[0].left, 48);
    EXPECT_EQ(pRects[0].right, 96);
    state.SetView(nullptr);
    CCaret::Shared() = CCaret::SHARED{};
}

} // namespace text_state_test
