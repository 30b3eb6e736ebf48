#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

class PaintTest : public UiTest {};

TEST_F(PaintTest, InvalidationsMergeIntoOnePaintOfTheirUnion)
{
    HWND h = MakeTestWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100);
    LumoraUpdateAllWindows();
    TestLog().arr.clear();
    const RECT rcA{10, 10, 20, 20};
    const RECT rcB{50, 40, 60, 70};
    ::InvalidateRect(h, &rcA, FALSE);
    ::InvalidateRect(h, &rcB, FALSE);
    RECT rcUpdate;
    ASSERT_TRUE(::GetUpdateRect(h, &rcUpdate, FALSE));
    EXPECT_EQ(CRect(rcUpdate), CRect(10, 10, 60, 70));
    Pump();
    EXPECT_EQ(TestLog().Messages(h, {WM_PAINT}).size(), 1u);
    EXPECT_FALSE(::GetUpdateRect(h, &rcUpdate, FALSE));
    // Without erase no background was asked for.
    EXPECT_TRUE(TestLog().Messages(h, {WM_ERASEBKGND}).empty());
}

// What a host shows after paints: the painted windows' parts, each apart when they lie apart (a
// ruler, a status bar and the page between them), and as one where one holds the other.
TEST_F(PaintTest, ChangedPartsFarApartAreShownApartAndNestedOnesAsOne)
{
    HWND hTop = MakeTestWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 400, 300);
    HWND hTopStrip = MakeTestWindow(WS_CHILD | WS_VISIBLE, hTop, 0, 0, 400, 20);
    HWND hSideStrip = MakeTestWindow(WS_CHILD | WS_VISIBLE, hTop, 0, 20, 20, 280);
    HWND hBottomStrip = MakeTestWindow(WS_CHILD | WS_VISIBLE, hTop, 20, 280, 380, 20);
    LumoraRenderWindow(hTop);
    std::vector<CRect> arrChanged;
    ASSERT_TRUE(LumoraTakeChangedAreas(hTop, arrChanged));
    EXPECT_FALSE(LumoraTakeChangedAreas(hTop, arrChanged)) << "taking the parts empties them";

    for (HWND h : {hTopStrip, hSideStrip, hBottomStrip})
        ::InvalidateRect(h, nullptr, FALSE);
    LumoraRenderWindow(hTop);
    ASSERT_TRUE(LumoraTakeChangedAreas(hTop, arrChanged));
    std::sort(arrChanged.begin(), arrChanged.end(),
              [](const CRect& a, const CRect& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
    const std::vector<CRect> arrExpected{CRect(0, 0, 400, 20), CRect(0, 20, 20, 300), CRect(20, 280, 400, 300)};
    EXPECT_EQ(arrChanged, arrExpected) << "the strips meet at corners but stay apart";

    // A part inside another joins it; the union of all is what the one-rectangle form gives.
    const RECT rcInner{100, 5, 150, 15};
    ::InvalidateRect(hTopStrip, nullptr, FALSE);
    LumoraRenderWindow(hTop);
    ::InvalidateRect(hTopStrip, &rcInner, FALSE);
    LumoraRenderWindow(hTop);
    ASSERT_TRUE(LumoraTakeChangedAreas(hTop, arrChanged));
    EXPECT_EQ(arrChanged, std::vector<CRect>{CRect(0, 0, 400, 20)});
    for (HWND h : {hTopStrip, hBottomStrip})
        ::InvalidateRect(h, nullptr, FALSE);
    LumoraRenderWindow(hTop);
    RECT rcUnion;
    ASSERT_TRUE(LumoraTakeChangedArea(hTop, &rcUnion));
    EXPECT_EQ(CRect(rcUnion), CRect(0, 0, 400, 300));
}

// However many windows paint, the parts stay few: the host shows at most that many rectangles.
TEST_F(PaintTest, ManyChangedPartsAreJoinedIntoAFewThatCoverThemAll)
{
    HWND hTop = MakeTestWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 500, 100);
    std::vector<HWND> arrCells;
    for (int i = 0; i < 20; ++i)
        arrCells.push_back(MakeTestWindow(WS_CHILD | WS_VISIBLE, hTop, i * 25, (i % 2) * 50, 10, 10));
    LumoraRenderWindow(hTop);
    std::vector<CRect> arrChanged;
    (void)LumoraTakeChangedAreas(hTop, arrChanged);
    for (HWND h : arrCells)
        ::InvalidateRect(h, nullptr, FALSE);
    LumoraRenderWindow(hTop);
    ASSERT_TRUE(LumoraTakeChangedAreas(hTop, arrChanged));
    EXPECT_LE(arrChanged.size(), static_cast<size_t>(lumora::ui::kMaxChangedAreas));
    for (int i = 0; i < 20; ++i) {
        const CRect rcCell(i * 25, (i % 2) * 50, i * 25 + 10, (i % 2) * 50 + 10);
        const bool bCovered = std::any_of(arrChanged.begin(), arrChanged.end(), [&](const CRect& rc) {
            CRect rcBoth;
            return rcBoth.IntersectRect(rc, rcCell) && rcBoth == rcCell;
        });
        EXPECT_TRUE(bCovered) << "cell " << i;
    }
}

TEST_F(PaintTest, ChildrenPaintIntoTheTopLevelBufferClippedToTheirParent)
{
    HWND hTop = MakeTestWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100);
    // A child that reaches past its parent's right edge.
    HWND hChild = MakeTestWindow(WS_CHILD | WS_VISIBLE, hTop, 80, 10, 50, 20);
    LumoraRenderWindow(hTop);
    HDC hDC = ::GetDC(hChild);
    ASSERT_NE(hDC, nullptr);
    HBRUSH hRed = ::CreateSolidBrush(RGB(255, 0, 0));
    const RECT rcAll{0, 0, 50, 20};
    ::FillRect(hDC, &rcAll, hRed);
    ::ReleaseDC(hChild, hDC);
    ::DeleteObject(hRed);
    EXPECT_EQ(LumoraGetWindowPixel(hTop, 85, 15), RGB(255, 0, 0));
    EXPECT_EQ(LumoraGetWindowPixel(hTop, 79, 15), RGB(255, 255, 255));
    EXPECT_EQ(LumoraGetWindowPixel(hTop, 85, 35), RGB(255, 255, 255));
    // Nothing is drawn outside the top-level window.
    EXPECT_EQ(LumoraGetWindowPixel(hTop, 100, 15), CLR_INVALID);
}

TEST_F(PaintTest, HidingAChildHasItsParentRepaintWhereItWas)
{
    HWND hTop = MakeTestWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100);
    HWND hChild = MakeTestWindow(WS_CHILD | WS_VISIBLE, hTop, 10, 10, 30, 30);
    LumoraUpdateAllWindows();
    ::ShowWindow(hChild, SW_HIDE);
    RECT rc;
    ASSERT_TRUE(::GetUpdateRect(hTop, &rc, FALSE));
    EXPECT_EQ(CRect(rc), CRect(10, 10, 40, 40));
}

} // namespace

namespace {

// A DC kept across a resize of its window (the editing view keeps its tracking DC) draws into
// the pixels it was made on; a DC made afterwards reaches the new back buffer.
TEST_F(PaintTest, AWindowDCKeptAcrossAResizeStaysUsable)
{
    HWND hTop = MakeTestWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100);
    LumoraRenderWindow(hTop);
    HDC hKept = ::GetDC(hTop);
    ASSERT_NE(hKept, nullptr);
    ::SetWindowPos(hTop, nullptr, 0, 0, 300, 240, SWP_NOZORDER | SWP_NOMOVE);
    LumoraRenderWindow(hTop);
    HBRUSH hRed = ::CreateSolidBrush(RGB(255, 0, 0));
    const RECT rcAll{0, 0, 100, 100};
    ::FillRect(hKept, &rcAll, hRed);
    ::ReleaseDC(hTop, hKept);
    HDC hNew = ::GetDC(hTop);
    const RECT rcCorner{250, 200, 260, 210};
    ::FillRect(hNew, &rcCorner, hRed);
    ::ReleaseDC(hTop, hNew);
    ::DeleteObject(hRed);
    EXPECT_EQ(LumoraGetWindowPixel(hTop, 255, 205), RGB(255, 0, 0));
}

} // namespace
