/*
 * Exercises the nine handles of an upright rectangle: where they sit, how a hit on one becomes a
 * code, and how that code or a bare index then moves or resizes the rectangle. Handles are
 * numbered row by row from the top left, so 0 is the top left, 4 the centre and 8 the bottom
 * right. The last test compares a region fill pixel by pixel with the drawing function it should
 * match.
 */
#include "mathkit/RectHandles.h"

#include <gtest/gtest.h>

#include "graphics/FillStyle.h"
#include "mathkit/StyledDC.h"
#include "mathkit/tests/StyledTestSurface.h"
#include "platform/gdi/GdiObject.h"

TEST(RectHandles, HandlePointsOfANormalisedRectangle)
{
    POINT points[9];
    // Left and right, and top and bottom, are given swapped; the points still come out from the
    // smaller coordinates to the larger.
    GetRectHandlePoints(RECT{10, 10, 0, 0}, points, 0);
    static const POINT kExpected[9] = {{0, 0}, {5, 0}, {10, 0}, {0, 5}, {5, 5}, {10, 5}, {0, 10}, {5, 10}, {10, 10}};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(points[i].x, kExpected[i].x);
        EXPECT_EQ(points[i].y, kExpected[i].y);
    }
    // The last argument pushes the handles outwards: the left goes from 0 to -3 and the bottom
    // from 10 to 13.
    GetRectHandlePoints(RECT{0, 0, 10, 10}, points, 3);
    EXPECT_EQ(points[0].x, -3);
    EXPECT_EQ(points[8].y, 13);
}

TEST(RectHandles, HandleSquaresAndCorners)
{
    RECT rects[9];
    GetRectHandleRects(RECT{0, 0, 1000, 500}, rects, 0, 0);
    // A size of 0 selects the default reach of 64 to each side of the handle point.
    EXPECT_TRUE(CRect(rects[0]) == CRect(-64, -64, 64, 64));
    EXPECT_TRUE(CRect(rects[4]) == CRect(436, 186, 564, 314));
    RECT corners[4];
    GetRectCornerRects(RECT{0, 0, 1000, 500}, corners, 10, 0);
    EXPECT_TRUE(CRect(corners[1]) == CRect(990, -10, 1010, 10));
    // Corners are numbered in reading order, so index 2 is the bottom left and not the next corner
    // round the rectangle.
    EXPECT_TRUE(CRect(corners[2]) == CRect(-10, 490, 10, 510));
}

TEST(RectHandles, EdgeBandsOutsideAndInside)
{
    RECT bands[4];
    // Bands come in the order left, top, right, bottom. A width of 0 selects 128, laid outside the
    // rectangle.
    GetRectEdgeBands(RECT{0, 0, 100, 50}, bands, 0, 0);
    EXPECT_TRUE(CRect(bands[0]) == CRect(-128, 0, 0, 50));
    EXPECT_TRUE(CRect(bands[3]) == CRect(0, 50, 100, 178));
    // A negative width lays the bands inside, where they overlap at the corners.
    GetRectEdgeBands(RECT{0, 0, 100, 50}, bands, -10, 0);
    EXPECT_TRUE(CRect(bands[0]) == CRect(0, 0, 10, 50));
    EXPECT_TRUE(CRect(bands[1]) == CRect(0, 0, 100, 10));
    EXPECT_TRUE(CRect(bands[2]) == CRect(90, 0, 100, 50));
    EXPECT_TRUE(CRect(bands[3]) == CRect(0, 40, 100, 50));
}

TEST(RectHandles, HitTestReportsCodesByMask)
{
    RECT rects[9];
    GetRectHandleRects(RECT{0, 0, 1000, 1000}, rects, 0, 0);
    static const struct {
        POINT p;
        BOOL alternative;
        // Bit i of the mask admits handle i, and the code is (i + 1) * 0x100000. In the
        // alternative case handle 1 needs bit 10, which is 1 + 9, and the unit is 0x1000000. A
        // square that is hit but not admitted gives 0x20000000, while a miss gives 0.
        int mask, expected;
    } kCases[] = {
        {{1000, 1000}, FALSE, 0x1FF, 9 * 0x100000},
        {{1000, 1000}, FALSE, 0x0FF, 0x20000000},
        {{500, 0}, TRUE, 1 << 10, 2 * 0x1000000},
        {{500, 0}, TRUE, 1 << 1, 0x20000000},
        {{300, 300}, FALSE, 0x1FF, 0},
        {{64, 0}, FALSE, 0x1FF, 0},  // the square's right edge is outside
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(HitTestHandleRects(rects, c.p, c.alternative, c.mask), c.expected);
    }
}

TEST(RectHandles, MovingByHandleOrCode)
{
    RECT rc{0, 0, 100, 100};
    // 0x900000 is the hit code of handle 8, so both forms are accepted. The later calls use bare
    // indices and carry on from the rectangle this one leaves.
    MoveRectByHandle(&rc, 0x900000, 5, 7);
    EXPECT_TRUE(CRect(rc) == CRect(0, 0, 105, 107));
    MoveRectByHandle(&rc, 3, 5, 7);
    EXPECT_TRUE(CRect(rc) == CRect(5, 0, 105, 107));
    MoveRectByHandle(&rc, 1, 5, 7);
    EXPECT_TRUE(CRect(rc) == CRect(5, 7, 105, 107));
    MoveRectByHandle(&rc, 4, 5, 7);
    EXPECT_TRUE(CRect(rc) == CRect(5, 7, 105, 107));
}

TEST(RectHandles, ResizingKeepsTheRatio)
{
    static const struct {
        int handle, dx, dy;
        // Width divided by height. For a corner the larger side is cut back: 150 x 120 at ratio 1
        // becomes 120 x 120, with the opposite corner fixed. Handle 5 sets the width and derives
        // the height, 150 / 2 = 75. A ratio of 0 gives a width of 0.
        double ratio;
        RECT expected;
    } kCases[] = {
        {8, 50, 20, 1.0, {0, 0, 120, 120}},
        {8, 10, 50, 1.0, {0, 0, 110, 110}},
        {0x900000, 50, 20, 1.0, {0, 0, 120, 120}},
        {5, 50, 20, 2.0, {0, 0, 150, 75}},
        {7, 50, 40, 1.0, {0, 0, 100, 100}},  // the width stays, so the height is pulled back
        {0, -20, -10, 1.0, {-10, -10, 100, 100}},
        {2, 30, -10, 1.0, {0, -10, 110, 100}},
        {6, -30, 10, 1.0, {-10, 0, 100, 110}},
        {4, 30, 30, 1.0, {0, 0, 100, 100}},
        {0, 150, 150, 1.0, {0, 0, 100, 100}},  // past the right edge: the old rectangle stays
        {8, 50, 20, 0.0, {0, 0, 0, 120}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.handle << " " << c.dx << "," << c.dy);
        RECT rc{0, 0, 100, 100};
        ResizeRectByHandleWithRatio(&rc, c.handle, c.dx, c.dy, c.ratio);
        EXPECT_TRUE(CRect(rc) == CRect(c.expected)) << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
    }
}

TEST(RectHandles, FillRegionWithStyleFillsAndFramesLikeTheDrawingKit)
{
    CActiveViewAt96 view;
    SFillStyle fill(kFillSolid, RGB(255, 0, 255), 0, -1);
    SFillBorder border;
    border.nType = kFillSolid;
    border.crColor = RGB(255, 255, 0);
    border.nThicknessX = border.nThicknessY = 100;
    CStyledSurface viaWrapper(40, 40), viaKit(40, 40);
    CRgn region;
    ASSERT_TRUE(region.CreateRectRgn(8, 8, 32, 30));
    FillRegionWithStyle(viaWrapper.DC(), &region, &fill, &border);
    FillRegionStyled(viaKit.DC(), &region, &fill, &border);
    EXPECT_EQ(viaWrapper.At(20, 20), 0xFF00FFu);
    EXPECT_EQ(viaWrapper.At(2, 2), kStyledWhite);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(viaWrapper.At(x, y), viaKit.At(x, y)) << x << "," << y;
    // Without a border only the fill is drawn.
    CStyledSurface fillOnly(40, 40);
    FillRegionWithStyle(fillOnly.DC(), &region, &fill, nullptr);
    EXPECT_EQ(fillOnly.At(8, 20), 0xFF00FFu);
}
