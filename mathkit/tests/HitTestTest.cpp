#include "mathkit/HitTest.h"

#include <gtest/gtest.h>

namespace {

struct HitPointCase {
    POINT p;
    BOOL expected;
};

} // namespace

TEST(HitTest, NearPointUsesAtLeast51AndExcludesTheFarEdges)
{
    static const HitPointCase kCases[] = {
        {{50, 0}, TRUE}, {{51, 0}, FALSE}, {{-51, 0}, TRUE}, {{-52, 0}, FALSE}, {{0, 50}, TRUE}, {{0, 51}, FALSE},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(IsPointNearPoint({0, 0}, c.p, 0, 10), c.expected);
        EXPECT_EQ(IsPointNearPoint({0, 0}, c.p, 0, 0), c.expected);
    }
    EXPECT_TRUE(IsPointNearPoint({0, 0}, {60, 0}, 10, 51));
    EXPECT_TRUE(IsPointNearPoint({0, 0}, {99, 0}, 0, 100));
}

TEST(HitTest, SegmentBodiesEndsAndShortSegments)
{
    static const struct {
        POINT s, e, p;
        int width, tolerance;
        BOOL expected;
    } kCases[] = {
        {{0, 0}, {1000, 0}, {500, 33}, 0, 34, TRUE},
        {{0, 0}, {1000, 0}, {500, 34}, 0, 34, FALSE},
        {{0, 0}, {1000, 0}, {500, 38}, 10, 34, TRUE},   // half the width widens the band
        {{0, 0}, {1000, 0}, {500, -33}, 0, 0, TRUE},     // tolerance 0 counts as 34
        {{0, 0}, {1000, 0}, {1050, 0}, 0, 34, TRUE},     // the end uses at least 51
        {{0, 0}, {1000, 0}, {1060, 0}, 0, 34, FALSE},
        {{0, 0}, {0, 1000}, {33, 500}, 0, 34, TRUE},
        {{0, 0}, {0, 1000}, {-34, 500}, 0, 34, FALSE},
        {{0, 0}, {60, 0}, {30, 5}, 0, 34, TRUE},         // near the ends of a short segment
        {{0, 0}, {0, 0}, {500, 500}, 0, -5, FALSE},      // one point, no tolerance
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(IsPointNearSegment(c.s, c.e, c.p, c.width, c.tolerance), c.expected);
    }
}

TEST(HitTest, RectanglesWholeOrByTheirEdges)
{
    const RECT rc{0, 0, 1000, 1000};
    EXPECT_TRUE(HitTestRect(rc, {500, 500}, FALSE, 0));
    EXPECT_FALSE(HitTestRect(rc, {1000, 500}, FALSE, 0));
    EXPECT_FALSE(HitTestRect(rc, {500, 500}, TRUE, 0));
    EXPECT_TRUE(HitTestRect(rc, {-34, 500}, TRUE, 0));   // bands 68 wide centred on the edges
    EXPECT_FALSE(HitTestRect(rc, {-35, 500}, TRUE, 0));
    EXPECT_TRUE(HitTestRect(rc, {33, 500}, TRUE, 0));
    EXPECT_FALSE(HitTestRect(rc, {34, 500}, TRUE, 0));
    EXPECT_TRUE(HitTestRect(rc, {500, 1020}, TRUE, 0));
}

TEST(HitTest, CircularArcsAndSectors)
{
    const POINT c{0, 0};
    // The whole turn, then a sweep across 0 (directions clockwise on the screen).
    EXPECT_TRUE(HitTestArc(c, {0, -1000}, 1000, TRUE, 0, 0, 0, 0));
    EXPECT_TRUE(HitTestArc(c, {1000, -100}, 1000, TRUE, 35000, 1000, 0, 0));
    EXPECT_FALSE(HitTestArc(c, {0, 1000}, 1000, TRUE, 35000, 1000, 0, 0));
    EXPECT_TRUE(HitTestArc(c, {1042, 0}, 1000, TRUE, 0, 0, 0, 0));
    EXPECT_FALSE(HitTestArc(c, {1043, 0}, 1000, TRUE, 0, 0, 0, 0));
    EXPECT_TRUE(HitTestArc(c, {1047, 0}, 1000, TRUE, 0, 0, 10, 0));
    EXPECT_TRUE(HitTestArc(c, {500, 50}, 1000, FALSE, 35000, 1000, 0, 0));
    EXPECT_FALSE(HitTestArc(c, {1000, 0}, 1000, FALSE, 0, 0, 0, 0));
    EXPECT_FALSE(HitTestArc(c, {-500, 0}, 1000, FALSE, 35000, 1000, 0, 0));
}

TEST(HitTest, EllipseSectorsAndOutlines)
{
    const RECT rc{-1000, -500, 1000, 500};
    EXPECT_TRUE(IsPointInEllipseSector(rc, {900, 0}, 0, 0));
    EXPECT_FALSE(IsPointInEllipseSector(rc, {0, 600}, 0, 0));
    EXPECT_TRUE(IsPointInEllipseSector(rc, {0, 400}, 0, 0));
    EXPECT_FALSE(IsPointInEllipseSector(rc, {0, 400}, 18000, 27000));  // below is 9000 on the screen
    EXPECT_TRUE(HitTestEllipse(rc, {0, 470}, TRUE, 0, 0, 0, 0));
    EXPECT_FALSE(HitTestEllipse(rc, {0, 400}, TRUE, 0, 0, 0, 0));
    EXPECT_FALSE(HitTestEllipse(rc, {0, 520}, TRUE, 0, 0, 0, 0));  // outside the rectangle
    EXPECT_TRUE(HitTestEllipse(rc, {1000, 10}, TRUE, 0, 0, 0, 0));
    // An odd width leaves the integer centre half a unit off; the far edge still tests.
    EXPECT_TRUE(IsPointNearEllipseCurve(RECT{0, 0, 11, 100}, {11, 50}, 0, 0, 0, 43));
    // An ellipse without width measures to the ends of its axis, with no NaN on the way.
    EXPECT_TRUE(IsPointNearEllipseCurve(RECT{0, 0, 0, 100}, {0, 90}, 0, 0, 0, 43));
    EXPECT_FALSE(IsPointNearEllipseCurve(RECT{0, 0, 0, 100}, {0, 50}, 0, 0, 0, 43));
}

TEST(HitTest, BezierCurvesFlattenedAndWalked)
{
    const POINT curve[4] = {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}};  // peaks at y = 750
    EXPECT_TRUE(IsPointNearBezier(curve, 0, 500, 760, 34));
    // The flattened pieces' ends are tested with at least 51.
    EXPECT_TRUE(IsPointNearBezier(curve, 0, 500, 800, 34));
    EXPECT_FALSE(IsPointNearBezier(curve, 0, 500, 802, 34));
    EXPECT_TRUE(IsPointNearBezier(curve, 0, 0, 300, 34));
    EXPECT_FALSE(IsPointNearBezier(curve, 0, 500, 500, 34));
    EXPECT_TRUE(IsPointNearBezierWalk(curve, 500, 790));
    EXPECT_FALSE(IsPointNearBezierWalk(curve, 500, 810));
    // The walk never reaches the last point itself.
    const POINT line[4] = {{0, 0}, {30, 0}, {70, 0}, {100, 0}};
    EXPECT_FALSE(IsPointNearBezierWalk(line, 150, 0));
    EXPECT_TRUE(IsPointNearBezierWalk(line, 149, 0));

    EXPECT_TRUE(AreAllBezierPointsInRect(curve, RECT{0, 0, 1001, 751}));
    EXPECT_FALSE(AreAllBezierPointsInRect(curve, RECT{0, 0, 1001, 700}));
    EXPECT_TRUE(IsAnyBezierPointInRect(curve, RECT{400, 700, 600, 800}));
    EXPECT_FALSE(IsAnyBezierPointInRect(curve, RECT{400, 100, 600, 600}));
    const POINT dot[4] = {{7, 7}, {7, 7}, {7, 7}, {7, 7}};
    EXPECT_FALSE(AreAllBezierPointsInRect(dot, RECT{0, 0, 100, 100}));

    RECT bounds;
    EXPECT_TRUE(BezierWalkBounds(curve, &bounds));
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.bottom, 750);
    EXPECT_GE(bounds.right, 998);
    EXPECT_FALSE(BezierWalkBounds(dot, &bounds));
    EXPECT_EQ(bounds.left, 2147483647);
}
