/*
 * Draws the scroll-down button with DrawFrameControl into a small bitmap and reads single pixels
 * back to tell its normal, pushed and inactive looks apart. Every table row is drawn on a fresh
 * bitmap.
 */
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/tests/ControlTestParent.h"

namespace {

struct FrameCase {
    UINT nState;
    POINT ptCorner;       // (0, 0)
    COLORREF crCorner;
    COLORREF crTip;       // (8, 9): the tip of a plain arrow in a 17 x 17 button
    COLORREF crBelowTip;  // (9, 10): the tip once moved down and right
};

TEST(FrameControl, TheScrollDownArrowShowsItsNormalPushedAndInactiveLooks)
{
    const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
    // When pushed, the arrow moves one pixel right and down, so (9, 10) turns from face to text
    // colour. When inactive, the same pixel shows the highlight behind a shadow-coloured arrow.
    const FrameCase kCases[] = {
        {DFCS_SCROLLDOWN, {0, 0}, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNTEXT), crFace},
        {DFCS_SCROLLDOWN | DFCS_PUSHED, {0, 0}, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNTEXT),
         GetSysColor(COLOR_BTNTEXT)},
        {DFCS_SCROLLDOWN | DFCS_INACTIVE, {0, 0}, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW),
         GetSysColor(COLOR_BTNHIGHLIGHT)},
    };
    for (const FrameCase& c : kCases) {
        SCOPED_TRACE(c.nState);
        // The odd fill colour exposes any checked pixel that the drawing left alone.
        HBITMAP hbm = MakeBitmap(17, 17, [](int, int) { return RGB(1, 2, 3); });
        HDC hDC = CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = SelectObject(hDC, hbm);
        RECT rc{0, 0, 17, 17};
        EXPECT_TRUE(DrawFrameControl(hDC, &rc, DFC_SCROLL, c.nState));
        EXPECT_EQ(GetPixel(hDC, c.ptCorner.x, c.ptCorner.y), c.crCorner);
        EXPECT_EQ(GetPixel(hDC, 8, 9), c.crTip);
        EXPECT_EQ(GetPixel(hDC, 9, 10), c.crBelowTip);
        EXPECT_EQ(GetPixel(hDC, 3, 14), crFace);
        // A bitmap cannot be deleted while it is selected into a device context.
        SelectObject(hDC, hOld);
        DeleteDC(hDC);
        DeleteObject(hbm);
    }
    RECT rc{0, 0, 17, 17};
    EXPECT_FALSE(DrawFrameControl(nullptr, &rc, DFC_SCROLL, DFCS_SCROLLDOWN));
}

} // namespace
