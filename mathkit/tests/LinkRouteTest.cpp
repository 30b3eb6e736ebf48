/*
 * Checks the polyline that RouteLinkLine writes between two framed objects, given the end points,
 * the sides they leave from and the room in the caller's array. A TRUE result means a full route;
 * on FALSE the array still holds a usable simpler line, so the tests look at the points and the
 * count in both cases. Output arrays are filled with a marker beforehand, which makes cleared,
 * written and untouched entries distinguishable.
 */
#include "mathkit/LinkRoute.h"

#include <gtest/gtest.h>

namespace {

constexpr int kLinkTestRoom = 12;
const RECT kLinkLeftFrame = {0, 0, 100, 100};
const RECT kLinkRightFrame = {200, 0, 300, 100};

// No expected route has a coordinate of -7, and -1 is no possible count, so whatever the router
// leaves alone can be recognised afterwards.
struct LinkTestOut {
    POINT points[kLinkTestRoom];
    int nCount = -1;
    LinkTestOut()
    {
        for (POINT& p : points)
            p = {-7, -7};
    }
};

} // namespace

TEST(LinkRoute, UnattachedOrCoincidentEndsGiveTheStraightLine)
{
    struct StraightCase {
        POINT e;
        int nStartSides;
        int nEndSides;
    };
    // Either end without a side is enough to give up routing. In the last case both sides are set,
    // but start and end are the same point.
    static const StraightCase kCases[] = {
        {{200, 70}, kLinkSideNone, kLinkSideLeft},
        {{200, 70}, kLinkSideRight, kLinkSideNone},
        {{100, 30}, kLinkSideRight, kLinkSideLeft},
    };
    for (const StraightCase& c : kCases) {
        LinkTestOut out;
        EXPECT_FALSE(RouteLinkLine(&kLinkLeftFrame, &kLinkRightFrame, {100, 30}, c.e, c.nStartSides, c.nEndSides, 10,
                                   out.points, &out.nCount, kLinkTestRoom));
        ASSERT_EQ(out.nCount, 2);
        EXPECT_EQ(out.points[0].y, 30);
        EXPECT_EQ(out.points[1].x, c.e.x);
        // The constructor left -7 here, so a 0 proves that the router itself cleared the entry.
        EXPECT_EQ(out.points[2].x, 0);  // the rest is cleared
    }
}

TEST(LinkRoute, RoutesFromARightSideIntoALeftSideThroughTheGap)
{
    LinkTestOut out;
    ASSERT_TRUE(RouteLinkLine(&kLinkLeftFrame, &kLinkRightFrame, {100, 30}, {200, 70}, kLinkSideRight, kLinkSideLeft,
                              10, out.points, &out.nCount, kLinkTestRoom));
    // The turn is halfway across the gap, (100 + 200) / 2 = 150. The start appears twice and
    // counts as two points, so code that walks the route must accept a segment of zero length.
    static const POINT kRoute[] = {{100, 30}, {100, 30}, {150, 30}, {150, 70}, {200, 70}};
    ASSERT_EQ(out.nCount, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(out.points[i].x, kRoute[i].x) << i;
        EXPECT_EQ(out.points[i].y, kRoute[i].y) << i;
    }
}

TEST(LinkRoute, NeverWritesPastTheCallersRoom)
{
    struct RoomCase {
        int nRoom;
        BOOL bRouted;
        int nCount;
    };
    // Five points are needed: with less room the four-point step, then the straight line.
    static const RoomCase kCases[] = {{5, TRUE, 5}, {4, FALSE, 4}, {3, FALSE, 2}, {2, FALSE, 2}, {1, FALSE, 1}};
    // With room for four, the result is the same step without the doubled start, yet the return
    // value is FALSE. With room for one, even the straight line is cut to a single point.
    for (const RoomCase& c : kCases) {
        SCOPED_TRACE(c.nRoom);
        LinkTestOut out;
        EXPECT_EQ(RouteLinkLine(&kLinkLeftFrame, &kLinkRightFrame, {100, 30}, {200, 70}, kLinkSideRight,
                                kLinkSideLeft, 10, out.points, &out.nCount, c.nRoom),
                  c.bRouted);
        EXPECT_EQ(out.nCount, c.nCount);
        // The real array holds twelve points whatever room is passed, so an overrun lands in
        // marked entries instead of foreign memory.
        for (int i = c.nRoom; i < kLinkTestRoom; ++i)
            EXPECT_EQ(out.points[i].x, -7) << i;
        if (c.nCount == 4) {
            EXPECT_EQ(out.points[1].x, 150);
            EXPECT_EQ(out.points[1].y, 30);
            EXPECT_EQ(out.points[2].x, 150);
            EXPECT_EQ(out.points[2].y, 70);
        }
    }
}

TEST(LinkRoute, EveryRouteIsOrthogonalAndJoinsItsEnds)
{
    struct RouteCase {
        RECT f2;
        POINT e;
        int nStartSides;
        int nEndSides;
    };
    static const RouteCase kCases[] = {
        {{200, 0, 300, 100}, {250, 0}, kLinkSideRight, kLinkSideTop},
        {{200, 200, 300, 300}, {250, 200}, kLinkSideBottom, kLinkSideTop},
        {{200, 200, 300, 300}, {200, 250}, kLinkSideTop, kLinkSideLeft},
        {{0, 200, 100, 300}, {50, 300}, kLinkSideBottom, kLinkSideBottom},
    };
    for (const RouteCase& c : kCases) {
        // The start is the middle of the chosen side of the left frame, which spans 0 to 100 both
        // ways: right gives (100, 50), bottom (50, 100) and top (50, 0).
        const POINT s = c.nStartSides == kLinkSideRight ? POINT{100, 50}
                        : c.nStartSides == kLinkSideBottom ? POINT{50, 100}
                                                           : POINT{50, 0};
        LinkTestOut out;
        RouteLinkLine(&kLinkLeftFrame, &c.f2, s, c.e, c.nStartSides, c.nEndSides, 10, out.points, &out.nCount,
                      kLinkTestRoom);
        ASSERT_GE(out.nCount, 2);
        ASSERT_LE(out.nCount, kLinkTestRoom);
        EXPECT_EQ(out.points[0].x, s.x);
        EXPECT_EQ(out.points[out.nCount - 1].x, c.e.x);
        EXPECT_EQ(out.points[out.nCount - 1].y, c.e.y);
        // Two points mean the straight fallback, which may be diagonal. In a longer route,
        // neighbours must share an x or a y; the doubled start passes because it shares both.
        if (out.nCount > 2) {
            for (int i = 1; i < out.nCount; ++i)
                EXPECT_TRUE(out.points[i].x == out.points[i - 1].x || out.points[i].y == out.points[i - 1].y) << i;
        }
    }
}
