/*
 * Pins down integer point geometry with small hand-worked figures. Results come back through a
 * caller-supplied POINT or array, and the midpoint and foot functions also return that pointer, so
 * they can be checked in the same expression. The cases dwell on rounding, on lines without a
 * slope, and on what the output holds when a call returns FALSE.
 */
#include "mathkit/PointGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mathkit/tests/GeoTestSupport.h"

using geotest::ExpectPoint;

TEST(PointGeometry, MidpointsDistancesAndBounds)
{
    POINT p;
    // Half of -3 is -1.5 and comes out as -1, so halves go towards zero, not down.
    ExpectPoint(*Midpoint(&p, {0, 0}, {-3, -3}), -1, -1);
    // The two x values add up to 4000000000, which a 32-bit int cannot hold, so a plain int sum
    // would break this case.
    ExpectPoint(*Midpoint(&p, {2000000000, 0}, {2000000000, 0}), 2000000000, 0);
    EXPECT_DOUBLE_EQ(PointDistanceInt({0, 0}, {3, 4}), 5.0);
    EXPECT_EQ(PointDistanceInt({1, 1}, {1, 1}), 0.0);
    const POINT points[] = {{5, -2}, {-1, 7}, {3, 3}};
    POINT bounds[2];
    GetPointsBounds(bounds, points, 3);
    ExpectPoint(bounds[0], -1, -2);
    ExpectPoint(bounds[1], 5, 7);
    GetPointsBounds(bounds, points, 1);
    ExpectPoint(bounds[0], 5, -2);
    ExpectPoint(bounds[1], 5, -2);
}

TEST(PointGeometry, PerpendicularFeet)
{
    POINT p;
    ExpectPoint(*PerpendicularFootInt(&p, {5, 7}, {2, 0}, {2, 9}), 2, 7);
    ExpectPoint(*PerpendicularFootInt(&p, {5, 7}, {0, 3}, {9, 3}), 5, 3);
    ExpectPoint(*PerpendicularFootInt(&p, {0, 10}, {0, 0}, {10, 10}), 5, 5);
    ExpectPoint(*PerpendicularFootInt(&p, {0, 11}, {0, 0}, {10, 10}), 5, 5);  // 5.5 truncated
}

TEST(PointGeometry, LineIntersections)
{
    POINT p;
    EXPECT_TRUE(IntersectLines({0, 0}, {10, 10}, {0, 10}, {10, 0}, &p));
    ExpectPoint(p, 5, 5);
    EXPECT_FALSE(IntersectLines({0, 0}, {10, 10}, {30, 0}, {40, -10}, &p));  // beyond both segments
    // The point is written even though the result is FALSE: y = x and x + y = 30 meet at 15,15.
    ExpectPoint(p, 15, 15);
    EXPECT_FALSE(IntersectLines({0, 0}, {10, 10}, {0, 5}, {10, 15}, &p));    // parallel
    // Parallel lines overwrite the point too: it held 15,15 before the call. 5,5 is the middle of
    // the first segment.
    ExpectPoint(p, 5, 5);
    EXPECT_FALSE(IntersectLines({2, 0}, {2, 10}, {7, 0}, {7, 10}, &p));      // both vertical
    EXPECT_TRUE(IntersectLines({2, 0}, {2, 10}, {0, 4}, {10, 4}, &p));
    ExpectPoint(p, 2, 4);
}

TEST(PointGeometry, SegmentAgainstRectangleSides)
{
    const RECT rc{0, 0, 10, 10};
    POINT out[4];
    ASSERT_EQ(IntersectSegmentWithRect({-10, 5}, {20, 5}, rc, out), 2);
    ExpectPoint(out[0], 0, 5);
    ExpectPoint(out[1], 10, 5);
    ASSERT_EQ(IntersectSegmentWithRect({5, -10}, {5, 20}, rc, out), 2);
    ExpectPoint(out[0], 5, 0);
    ExpectPoint(out[1], 5, 10);
    // The diagonal runs through two corners, and each corner lies on two sides, so both are
    // reported twice. This is why the output needs room for four points.
    ASSERT_EQ(IntersectSegmentWithRect({-10, -10}, {20, 20}, rc, out), 4);
    ExpectPoint(out[0], 0, 0);
    ExpectPoint(out[1], 10, 10);
    ExpectPoint(out[2], 0, 0);
    ExpectPoint(out[3], 10, 10);
    ASSERT_EQ(IntersectSegmentWithRect({-10, 5}, {5, 5}, rc, out), 1);
    EXPECT_EQ(IntersectSegmentWithRect({20, 20}, {30, 25}, rc, out), 0);
}

TEST(PointGeometry, Directions)
{
    static const struct {
        POINT b;
        int hundredths;
    } kCases[] = {
        {{10, 10}, 4500}, {{-10, 10}, 13500}, {{0, -5}, 27000}, {{10, -10}, 31500}, {{-10, -10}, 22500},
        {{3, 0}, 0}, {{-3, 0}, 18000}, {{0, 4}, 9000}, {{0, 0}, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.b.x << "," << c.b.y);
        // The angle grows from +x towards +y and stays below 36000, so 0,-5 gives 27000 and not
        // -9000. Coincident points give 0.
        EXPECT_EQ(DirectionAngleHundredths({0, 0}, c.b), c.hundredths);
        EXPECT_NEAR(DirectionAngleRadians({0, 0}, c.b), c.hundredths * geotest::kPi / 18000, 1e-12);
    }
}

TEST(PointGeometry, RotationsSkipNegligibleAngles)
{
    POINT points[] = {{10, 0}, {0, 10}};
    EXPECT_FALSE(RotatePointArray(1e-12, {0, 0}, points, 2));
    ExpectPoint(points[0], 10, 0);
    ExpectPoint(points[1], 0, 10);
    EXPECT_TRUE(RotatePointArray(geotest::kPi, {0, 0}, points, 2));
    ExpectPoint(points[0], -10, 0);
    POINT p{10, 0};
    EXPECT_FALSE(RotatePointChecked(0, 0, 0, &p));
    ExpectPoint(p, 10, 0);
    POINT along[] = {{10, 0}};
    // The segment already points along +x, so there is nothing to turn; the next one points along
    // +y and carries 10,0 to 0,10.
    EXPECT_FALSE(RotatePointsAlongSegment({0, 0}, {10, 0}, along, 1));
    EXPECT_TRUE(RotatePointsAlongSegment({0, 0}, {0, 10}, along, 1));
    ExpectPoint(along[0], 0, 10);
}

TEST(PointGeometry, IntegerPowers)
{
    EXPECT_EQ(IntPower(2, 10), 1024.0);
    EXPECT_EQ(IntPower(2, -2), 0.25);
    EXPECT_EQ(IntPower(3, 0), 1.0);
    EXPECT_EQ(IntPower(-2, 3), -8.0);
    // The smallest int has no positive counterpart, so a negative exponent cannot simply be
    // negated in int.
    EXPECT_EQ(IntPower(1, -2147483647 - 1), 1.0);
}
