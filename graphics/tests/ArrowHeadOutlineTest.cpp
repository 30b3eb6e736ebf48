/*
 * Checks arrow-head geometry and drawing against worked numbers. The outline tests build a head,
 * pass it to CalcArrowHeadOutline and compare the points written into the caller's array. The two
 * drawing tests render a head on a small surface under a view at 96 dpi and probe single pixels
 * for ink, once with the tip in logical units and once with the tip already in pixels. The last
 * test feeds extreme record values and expects bounded points.
 */
#include "graphics/ArrowHeadOutline.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>

#include "graphics/QLArrow.h"
#include "mathkit/LineEnds.h"
#include "mathkit/tests/StyledTestSurface.h"

namespace arrow_head_outline_test {

// Angle and rotation are in hundredths of a degree, so 2000 is 20 degrees, and the ratio is a
// percentage. The fixed tip (1000, 1000) is the origin of the expected points below.
QLArrow Head(BYTE byKind, LONG nLength = 300, LONG nAngle = 2000, LONG nRatio = 75, LONG nRotation = 0)
{
    QLArrow head;
    head.byKind = byKind;
    head.ptTip = {1000, 1000};
    head.nLength = nLength;
    head.nAngle = nAngle;
    head.nRatio = nRatio;
    head.nRotation = nRotation;
    return head;
}

struct OutlineCase {
    const char* pszName;
    QLArrow head;
    POINT expected[4];
};

} // namespace arrow_head_outline_test

TEST(ArrowHeadOutline, EachKindGivesItsFourPoints)
{
    using arrow_head_outline_test::Head;
    // With length 300 at 20 degrees a barb lies 300 * cos 20 = 281.9 back and 300 * sin 20 = 102.6
    // aside. The triangle's 718.1 and 897.4 are cut to 718 and 897, while the diamond's 719 and
    // 898 fit offsets cut to 281 and 102 first. Kinds with three points repeat the last one to
    // fill the array.
    const arrow_head_outline_test::OutlineCase kCases[] = {
        {"none", Head(0), {{1000, 1000}, {1000, 1000}, {1000, 1000}, {1000, 1000}}},
        {"triangle", Head(1), {{1000, 1000}, {718, 897}, {718, 1102}, {718, 1102}}},
        {"triangle ahead", Head(2), {{1300, 1000}, {1018, 897}, {1018, 1102}, {1018, 1102}}},
        {"open", Head(3), {{718, 897}, {1000, 1000}, {718, 1102}, {718, 1102}}},
        {"open back", Head(4), {{1281, 1102}, {1000, 1000}, {1281, 897}, {1281, 897}}},
        {"notched", Head(5), {{718, 897}, {789, 1000}, {718, 1102}, {1000, 1000}}},
        {"notched ahead", Head(6), {{929, 897}, {1000, 1000}, {929, 1102}, {1211, 1000}}},
        {"diamond", Head(7), {{1000, 898}, {719, 1000}, {1000, 1102}, {1281, 1000}}},
        {"circle ignores its angle and rotation", Head(8, 5, 4500, 10, 9000),
         {{998, 998}, {1002, 998}, {1002, 1002}, {998, 1002}}},
        {"a flat triangle is a segment behind the tip", Head(1, 300, 0),
         {{1000, 1000}, {700, 1000}, {700, 1000}, {700, 1000}}},
        {"a notch of ratio 0 lies on the tip", Head(6, 300, 2000, 0),
         {{718, 897}, {1000, 1000}, {718, 1102}, {1000, 1000}}},
        // Truncation toward zero of 897.99999...: the turned coordinates are not rounded.
        {"a quarter turn points the head down", Head(1, 300, 2000, 75, 9000),
         {{1000, 1000}, {1103, 718}, {897, 718}, {897, 718}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszName);
        POINT out[4] = {};
        CalcArrowHeadOutline(c.head, out);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(out[i].x, c.expected[i].x);
            EXPECT_EQ(out[i].y, c.expected[i].y);
        }
    }
}

TEST(ArrowHeadOutline, AnUnknownKindLeavesTheCallersPoints)
{
    // Distinct values make a stray write visible; kind 9 is one past the circle, the last kind in
    // the table above.
    POINT out[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    CalcArrowHeadOutline(arrow_head_outline_test::Head(9), out);
    EXPECT_EQ(out[0].x, 1);
    EXPECT_EQ(out[3].y, 8);
}

TEST(ArrowHeadOutline, AMappedHeadIsDrawnAtItsTipInViewPixelsAndTheRecordStays)
{
    const CActiveViewAt96 view;
    CStyledSurface surface(120, 60);
    QLArrow head;
    head.ptTip = {1024, 256};  // one inch right, a quarter down: (96, 24) at 96 dpi
    head.nLength = 1000;       // 10 mm: 37 pixels
    const QLArrow before = head;
    POINT ptEnd = {};
    ASSERT_TRUE(DrawArrowHeadMapped(surface.DC(), head, &ptEnd, -1, FALSE));
    EXPECT_EQ(std::memcmp(&before, &head, sizeof(head)), 0);
    // The head reaches from x = 96 back to about 58, so 90 and 65 are inked, while 100 lies ahead
    // of the tip and 50 behind the tail.
    EXPECT_TRUE(surface.IsInked(90, 24));
    EXPECT_TRUE(surface.IsInked(65, 24));
    EXPECT_FALSE(surface.IsInked(100, 24));
    EXPECT_FALSE(surface.IsInked(50, 24));
    EXPECT_LT(ptEnd.x, 96);
}

TEST(ArrowHeadOutline, AScaledHeadKeepsItsTipAndConvertsOnlyItsLength)
{
    const CActiveViewAt96 view;
    CStyledSurface surface(120, 60);
    QLArrow head;
    // Already in pixels: converted like the mapped head's tip, 96 would land at 9 and the probes
    // at 65 and 90 would find no ink.
    head.ptTip = {96, 24};
    head.nLength = 1000;
    POINT ptEnd = {};
    ASSERT_TRUE(DrawArrowHeadScaled(surface.DC(), head, &ptEnd, FALSE));
    EXPECT_TRUE(surface.IsInked(90, 24));
    EXPECT_TRUE(surface.IsInked(65, 24));
    EXPECT_FALSE(surface.IsInked(50, 24));
    EXPECT_EQ(head.nLength, 1000);
}

TEST(ArrowHeadOutline, ADamagedHeadFarBeyondThePageGivesAnOutlineOfBoundedPoints)
{
    for (int nKind : {kArrowHeadNotched, kArrowHeadNotchedAhead, kArrowHeadDiamond, kArrowHeadTriangleAhead}) {
        SCOPED_TRACE(nKind);
        QLArrow head;
        head.byKind = static_cast<BYTE>(nKind);
        // With the tip at both ends of the LONG range, adding an offset in LONG arithmetic could
        // overflow.
        head.ptTip = {std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::min()};
        head.nLength = std::numeric_limits<LONG>::min();
        head.nRatio = std::numeric_limits<LONG>::max();
        POINT out[kArrowOutlinePoints] = {};
        CalcArrowHeadOutline(head, out);
        for (const POINT& pt : out) {
            EXPECT_LT(std::llabs(pt.x), 1LL << 30);
            EXPECT_LT(std::llabs(pt.y), 1LL << 30);
        }
    }
}
