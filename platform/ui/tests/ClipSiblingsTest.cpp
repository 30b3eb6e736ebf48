/*
 * Checks which pixels a window may paint where sibling windows overlap, and what has to be
 * repainted when their order changes. Each test builds a small tree in which the child made first
 * lies on top, renders it once, then paints through window DCs or raises a child and looks at the
 * result.
 */
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

class ClipSiblingsTest : public UiTest {
protected:
    // Paints straight through GetDC, outside any paint message, so the DC's own clipping decides
    // what shows. The 60 x 60 rectangle covers the whole of each window painted in these tests.
    static void Fill(HWND hWnd, COLORREF cr)
    {
        HDC hDC = ::GetDC(hWnd);
        ASSERT_NE(hDC, nullptr);
        HBRUSH hBrush = ::CreateSolidBrush(cr);
        const RECT rc{0, 0, 60, 60};
        ::FillRect(hDC, &rc, hBrush);
        ::ReleaseDC(hWnd, hDC);
        ::DeleteObject(hBrush);
    }
};

TEST_F(ClipSiblingsTest, AWindowThatClipsItsSiblingsLeavesOutThoseAboveIt)
{
    HWND hTop = MakeTestWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100);
    // The first child is above the second; the two overlap from (30, 30) to (50, 50).
    HWND hAbove = MakeTestWindow(WS_CHILD | WS_VISIBLE, hTop, 30, 30, 40, 40);
    HWND hClipping = MakeTestWindow(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, hTop, 10, 10, 40, 40);
    HWND hPlain = MakeTestWindow(WS_CHILD | WS_VISIBLE, hTop, 50, 50, 40, 40);
    LumoraRenderWindow(hTop);
    Fill(hAbove, RGB(0, 0, 255));
    Fill(hClipping, RGB(255, 0, 0));
    // (40, 40) lies in both windows. Red was painted after blue, so blue survives there just
    // because the lower window clips; (20, 20) is outside the upper one and turns red.
    EXPECT_EQ(LumoraGetWindowPixel(hTop, 40, 40), RGB(0, 0, 255));
    EXPECT_EQ(LumoraGetWindowPixel(hTop, 20, 20), RGB(255, 0, 0));
    // Without the style a window paints over its siblings.
    Fill(hPlain, RGB(0, 255, 0));
    // (60, 60) is inside hAbove, which spans 30 to 70, yet the lower window's green shows because
    // it lacks WS_CLIPSIBLINGS.
    EXPECT_EQ(LumoraGetWindowPixel(hTop, 60, 60), RGB(0, 255, 0));
}

TEST_F(ClipSiblingsTest, TheChildrenOfAWindowThatClipsItsSiblingsPaintUnderTheSiblingsAbove)
{
    HWND hTop = MakeTestWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100);
    // Two frames over one another, as document windows lie; the lower one's inner window
    // fills it.
    HWND hAbove = MakeTestWindow(WS_CHILD | WS_VISIBLE, hTop, 0, 0, 60, 60);
    HWND hBelow = MakeTestWindow(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, hTop, 20, 20, 60, 60);
    // The inner window has no clipping style of its own, so the clipping has to come from its
    // parent.
    HWND hInner = MakeTestWindow(WS_CHILD | WS_VISIBLE, hBelow, 0, 0, 60, 60);
    LumoraRenderWindow(hTop);
    Fill(hAbove, RGB(0, 0, 255));
    Fill(hInner, RGB(255, 0, 0));
    EXPECT_EQ(LumoraGetWindowPixel(hTop, 40, 40), RGB(0, 0, 255)) << "under the frame above";
    // The upper frame ends at 60 and the lower one spans 20 to 80, so this point is free of the
    // sibling.
    EXPECT_EQ(LumoraGetWindowPixel(hTop, 70, 70), RGB(255, 0, 0)) << "beside it";
}

TEST_F(ClipSiblingsTest, AChildRaisedOverItsSiblingsPaintsAgainWithItsChildren)
{
    HWND hTop = MakeTestWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100);
    HWND hAbove = MakeTestWindow(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, hTop, 0, 0, 60, 60);
    HWND hBelow = MakeTestWindow(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, hTop, 20, 20, 60, 60);
    HWND hInner = MakeTestWindow(WS_CHILD | WS_VISIBLE, hBelow, 0, 0, 60, 60);
    LumoraRenderWindow(hTop);
    // The rendering must leave nothing to paint, or the later checks could not be put down to the
    // change of order.
    ASSERT_FALSE(::GetUpdateRect(hInner, nullptr, FALSE));
    ::SetWindowPos(hAbove, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_FALSE(::GetUpdateRect(hInner, nullptr, FALSE)) << "the order stays as it was";
    ::SetWindowPos(hBelow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Raising hBelow uncovers its area from 20 to 60, which must be repainted in the frame and in
    // its child.
    EXPECT_TRUE(::GetUpdateRect(hBelow, nullptr, FALSE));
    EXPECT_TRUE(::GetUpdateRect(hInner, nullptr, FALSE)) << "what the sibling covered shows again";
}

} // namespace
