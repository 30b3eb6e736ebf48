/*
 * Checks a frame given as four corner points, in order round the shape, so that it may stand at an
 * angle. A hit on a handle yields a code, and a drag takes that code, the corners from before the
 * drag and the pointer position to produce new corners. Handles are numbered row by row as i, with
 * the code (i + 1) * 256. The last test instead derives an upright rectangle and numbers its
 * handles differently.
 */
#include "mathkit/RotatedFrame.h"

#include <gtest/gtest.h>

#include "mathkit/tests/GeoTestSupport.h"

using geotest::ExpectPoint;

namespace {

const POINT kFrame[4] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};

// Compares as many corners as the list holds, so the frame must have at least that many.
void ExpectFrame(const POINT* frame, std::initializer_list<POINT> expected)
{
    int i = 0;
    for (const POINT& p : expected) {
        SCOPED_TRACE(i);
        ExpectPoint(frame[i++], p.x, p.y);
    }
}

} // namespace

TEST(RotatedFrame, HitTestPrefersTheLaterHandleAndNeverTheCentre)
{
    const POINT square[4] = {{0, 0}, {120, 0}, {120, 120}, {0, 120}};
    static const struct {
        POINT p;
        // 30,0 is 30 away from both the corner and the top middle, and the later handle wins: 2 *
        // 256 = 512. A handle reaches 51 to the low side but stops short of 51 on the high side,
        // so -51,0 hits the corner and 171,120 misses it.
        int code;
    } kCases[] = {{{30, 0}, 512}, {{0, 0}, 256}, {{60, 60}, 0}, {{120, 120}, 2304}, {{0, 60}, 1024},
                  {{171, 120}, 0}, {{-51, 0}, 256}, {{51, 0}, 512}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(HitTestFrameHandles(square, c.p), c.code);
    }
}

TEST(RotatedFrame, DraggingCornersKeepsTheOppositeCorner)
{
    POINT frame[4] = {kFrame[0], kFrame[1], kFrame[2], kFrame[3]};
    // The start corners are passed separately from the output, so a drag is worked out from where
    // it began and not from the previous step.
    ResizeFrameByHandle(frame, kFrame, 2304, {130, 70});
    ExpectFrame(frame, {{0, 0}, {130, 0}, {130, 70}, {0, 70}});

    POINT topLeft[4] = {kFrame[0], kFrame[1], kFrame[2], kFrame[3]};
    ResizeFrameByHandle(topLeft, kFrame, 256, {-20, -10});
    ExpectFrame(topLeft, {{-20, -10}, {100, -10}, {100, 50}, {-20, 50}});

    POINT topRight[4] = {kFrame[0], kFrame[1], kFrame[2], kFrame[3]};
    ResizeFrameByHandle(topRight, kFrame, 768, {120, -10});
    ExpectFrame(topRight, {{0, -10}, {120, -10}, {120, 50}, {0, 50}});

    POINT bottomLeft[4] = {kFrame[0], kFrame[1], kFrame[2], kFrame[3]};
    ResizeFrameByHandle(bottomLeft, kFrame, 1792, {-10, 60});
    ExpectFrame(bottomLeft, {{-10, 0}, {100, 0}, {100, 60}, {-10, 60}});

    POINT unchanged[4] = {kFrame[0], kFrame[1], kFrame[2], kFrame[3]};
    // 1280 is 5 * 256, the centre, which does not resize.
    ResizeFrameByHandle(unchanged, kFrame, 1280, {500, 500});
    ExpectFrame(unchanged, {kFrame[0], kFrame[1], kFrame[2], kFrame[3]});
}

TEST(RotatedFrame, DraggingSidesMovesOneSideAlongTheOthers)
{
    static const struct {
        int code;
        // Only the part of the pointer's move across the dragged side counts: for the top side the
        // x of 40 is ignored and y becomes -30.
        POINT to;
        POINT expected[4];
    } kCases[] = {
        {512, {40, -30}, {{0, -30}, {100, -30}, {100, 50}, {0, 50}}},
        {1024, {-30, 20}, {{-30, 0}, {100, 0}, {100, 50}, {-30, 50}}},
        {1536, {130, 20}, {{0, 0}, {130, 0}, {130, 50}, {0, 50}}},
        {2048, {40, 90}, {{0, 0}, {100, 0}, {100, 90}, {0, 90}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.code);
        POINT frame[4] = {kFrame[0], kFrame[1], kFrame[2], kFrame[3]};
        ResizeFrameByHandle(frame, kFrame, c.code, c.to);
        ExpectFrame(frame, {c.expected[0], c.expected[1], c.expected[2], c.expected[3]});
    }
    // Turned a quarter clockwise, the right side runs along y.
    const POINT turned[4] = {{0, 0}, {0, 100}, {-50, 100}, {-50, 0}};
    POINT frame[4] = {turned[0], turned[1], turned[2], turned[3]};
    // The frame's width now runs along +y, so 130 lengthens it from 100 to 130, while the x of -25
    // lies along the dragged side and has no effect.
    ResizeFrameByHandle(frame, turned, 1536, {-25, 130});
    ExpectFrame(frame, {{0, 0}, {0, 130}, {-50, 130}, {-50, 0}});
}

TEST(RotatedFrame, ResizedRectangles)
{
    RECT rc;
    // Here 0 and 2 are corners in frame order and 6 is the bottom side, unlike the row-by-row
    // handles above.
    ResizeFrameToRect(&rc, {130, 70}, kFrame, 2, FALSE);
    EXPECT_TRUE(CRect(rc) == CRect(0, 0, 130, 70));
    ResizeFrameToRect(&rc, {150, 10}, kFrame, 0, FALSE);  // past the right side
    // The rectangle is not normalised: 100 - 150 leaves a width of -50, so a caller can tell that
    // the drag crossed over.
    EXPECT_EQ(rc.right - rc.left, -50);
    EXPECT_EQ(rc.bottom - rc.top, 40);
    ResizeFrameToRect(&rc, {200, 100}, kFrame, 6, TRUE);  // the bottom side acts as corner 2
    EXPECT_TRUE(CRect(rc) == CRect(0, 0, 200, 100));
    ResizeFrameToRect(&rc, {40, 80}, kFrame, 6, FALSE);
    // With the flag off, index 6 takes only y, and the width stays at 100.
    EXPECT_TRUE(CRect(rc) == CRect(0, 0, 100, 80));
    ResizeFrameToRect(&rc, {40, 80}, kFrame, 8, FALSE);
    // An index beyond the handles clears the rectangle instead of leaving the earlier result in
    // it.
    EXPECT_TRUE(CRect(rc) == CRect(0, 0, 0, 0));
}
