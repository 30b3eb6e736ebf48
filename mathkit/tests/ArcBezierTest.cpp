/*
 * Checks ellipse geometry and the turning of arcs into cubic Bezier chains against values that can
 * be worked out by hand. Angles are hundredths of a degree, counted counter-clockwise on a screen
 * whose y grows downwards, so 9000 is the top of an ellipse and has a negative y. The first tests
 * cover angles, extremes, bounds and tangent points; the later ones check how many points a chain
 * has, where it starts and which way it runs. A chain of n cubics has 3n + 1 points, so indices 0,
 * 3, 6 and so on lie on the curve and the rest are handles.
 */
#include "mathkit/ArcBezier.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mathkit/GeoMath.h"
#include "mathkit/tests/GeoTestSupport.h"

using geotest::EvaluateCubic;
using geotest::ExpectNear;

TEST(EllipseGeometry, AnglesOfPointsCountCounterClockwise)
{
    static const struct {
        // The centre itself has no direction and must give 0.
        int px, py, expected;
    } kCases[] = {{0, -10, 9000}, {0, 10, 27000}, {-10, 0, 18000}, {10, 0, 0}, {0, 0, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
        EXPECT_EQ(EllipseAngleOfPoint(100, 50, 0, 0, 0, c.px, c.py), c.expected);
    }
    // An ellipse point found from its angle gives the angle back, rotated or not.
    for (int rotation : {0, 3000, 9000, 20000}) {
        // The tolerance of 2 is for the integer coordinates of p: one unit on a half axis of 10000
        // turns the angle by about 0.57 hundredths of a degree.
        for (int angle : {1000, 12000, 25000}) {
            SCOPED_TRACE(testing::Message() << rotation << " " << angle);
            POINT p;
            EllipsePointAtAngle(&p, 20000, 10000, rotation, angle, 500, 500);
            EXPECT_NEAR(EllipseAngleOfPoint(20000, 10000, rotation, 500, 500, p.x, p.y), angle, 2);
        }
    }
}

TEST(EllipseGeometry, OffsetsAtAngles)
{
    POINT p = EllipseOffsetAtAngle(100, 50, 0, 9000);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, -50);
    // Negative angles are accepted: -9000 is the same place as 27000, the bottom.
    p = EllipseOffsetAtAngle(100, 50, 0, -9000);
    EXPECT_EQ(p.y, 50);
    // A quarter turn counter-clockwise brings the right end to the top.
    p = EllipseOffsetAtAngle(100, 50, 9000, 0);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, -100);
}

TEST(EllipseGeometry, ExtremesAndBounds)
{
    int a[4], v[4];
    // The pairs come as largest x, smallest x, largest y, smallest y. The angles are in the
    // ellipse's own frame, before rotation: turned by 9000, the own bottom at 27000 becomes the
    // right end, 50 from the centre.
    EllipseExtremes(100, 50, 9000, &a[0], &v[0], &a[1], &v[1], &a[2], &v[2], &a[3], &v[3]);
    EXPECT_EQ(a[0], 27000);
    EXPECT_EQ(v[0], 50);
    EXPECT_EQ(v[2], 100);
    EllipseExtremes(100, 50, 4500, &a[0], &v[0], &a[1], &v[1], &a[2], &v[2], &a[3], &v[3]);
    // Here 10000 / 2 + 2500 / 2 = 6250, whose root is 79.06.
    EXPECT_EQ(v[0], 79);  // sqrt(100^2 cos^2 + 50^2 sin^2)
    EXPECT_EQ(v[1], -79);
    EXPECT_EQ(v[2], 79);
    // Opposite extremes are half a turn apart.
    EXPECT_EQ(a[1], (a[0] + 18000) % 36000);
    // Feeding the angles back must reach the same extremes, which ties the two functions to one
    // meaning of angle.
    EXPECT_NEAR(EllipseOffsetAtAngle(100, 50, 4500, a[0]).x, 79, 1);
    EXPECT_NEAR(EllipseOffsetAtAngle(100, 50, 4500, a[2]).y, 79, 1);

    RECT rc;
    EllipseBoundsRect(100, 50, 0, &rc);
    EXPECT_TRUE(CRect(rc) == CRect(-100, -50, 100, 50));
    EllipseBoundsRect(100, 50, 9000, &rc);
    EXPECT_TRUE(CRect(rc) == CRect(-50, -100, 50, 100));
    // A degenerate ellipse gives finite bounds.
    EllipseBoundsRect(0, 0, 3000, &rc);
    EXPECT_TRUE(CRect(rc) == CRect(0, 0, 0, 0));
}

TEST(EllipseGeometry, ArcBoundsTakeInTheExtremesOfTheSweep)
{
    static const struct {
        int start, end;
        BOOL pie;
        // An angle is the ellipse's parameter, not the direction seen from the centre: 4500 gives
        // 100 cos 45 = 70.7 and 50 sin 45 = 35.4, cut to 70 and 35. The arc 4500..13500 passes the
        // top, hence -50. As a pie it also takes in the centre, which moves the bottom from -35 to
        // 0. Equal start and end mean the whole ellipse.
        RECT expected;
    } kCases[] = {
        {0, 9000, FALSE, {0, -50, 100, 0}},
        {4500, 13500, FALSE, {-70, -50, 70, -35}},
        {4500, 13500, TRUE, {-70, -50, 70, 0}},
        {31500, 4500, FALSE, {70, -35, 100, 35}},  // across 0
        {1000, 1000, FALSE, {-100, -50, 100, 50}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
        RECT rc;
        ArcBoundsRect(100, 50, 0, c.start, c.end, c.pie, &rc);
        EXPECT_TRUE(CRect(rc) == CRect(c.expected));
    }
}

TEST(EllipseGeometry, TangentPointsFromOutside)
{
    DPOINT t;
    // A point inside the ellipse has no tangent and comes back unchanged.
    ExpectNear(*EllipseTangentPoint(&t, RECT{-100, -100, 100, 100}, 0, DPOINT{30, 20}, 0), 30, 20, 0);
    // With radius 100 and p at distance 200, the touching point lies where the cosine is 100 /
    // 200, at 60 degrees: (50, 86.6) or its mirror. Side 1 takes the upper one here, side 0 the
    // lower.
    ExpectNear(*EllipseTangentPoint(&t, RECT{-100, -100, 100, 100}, 0, DPOINT{200, 0}, 1), 50, -86.6025, 1e-3);
    ExpectNear(*EllipseTangentPoint(&t, RECT{-100, -100, 100, 100}, 0, DPOINT{200, 0}, 0), 50, 86.6025, 1e-3);
    // On a rotated ellipse the touching point lies on the ellipse and the line from p touches it.
    for (int rotation : {3000, 9000}) {
        for (int side : {0, 1}) {
            SCOPED_TRACE(testing::Message() << rotation << " " << side);
            const DPOINT p{40, 400};
            EllipseTangentPoint(&t, RECT{-200, -100, 200, 100}, rotation, p, side);
            DPOINT local;
            // Turning back by the rotation puts the point in the ellipse's axis frame, where x^2 /
            // 200^2 + y^2 / 100^2 must be 1.
            RotatePoint(&local, DPOINT{0, 0}, t, -rotation * kGeoPi / 18000);
            EXPECT_NEAR(local.x * local.x / 40000 + local.y * local.y / 10000, 1.0, 1e-9);
            DPOINT dir;
            RotatePoint(&dir, DPOINT{0, 0}, DPOINT{p.x - t.x, p.y - t.y}, -rotation * kGeoPi / 18000);
            // (x / a^2, y / b^2) is the normal at the touching point; a zero product with the
            // direction to p means that the line touches and does not cut.
            EXPECT_NEAR(local.x * dir.x / 40000 + local.y * dir.y / 10000, 0.0, 1e-9);
        }
    }
}

TEST(ArcBezier, PointCountsFollowTheSweep)
{
    static const struct {
        // One cubic spans at most 12000, so 12001 already needs two and 24001 three. Equal angles
        // give a full turn of four cubics, 13 points. 30000 to 6000 runs across zero and sweeps
        // just 12000.
        int start, end, count;
    } kCases[] = {{500, 500, 13}, {0, 12000, 4}, {0, 12001, 7}, {0, 24000, 7}, {0, 24001, 10}, {30000, 6000, 4}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
        // A null output asks for the count alone, which must agree with the call that fills the
        // buffer.
        EXPECT_EQ(ArcToBezier(0, 0, 100, 100, 0, c.start, c.end, FALSE, nullptr), c.count);
        DPOINT out[kEllipseBezierPoints];
        EXPECT_EQ(ArcToBezier(0, 0, 100, 100, 0, c.start, c.end, FALSE, out), c.count);
    }
    // A sweep of 0 is an empty arc with no points, whereas equal start and end angles in
    // ArcToBezier are a full turn.
    EXPECT_EQ(ArcToBezierBySweep(0, 0, 100, 100, 0, 4500, 0, nullptr), 0);
    // Without a buffer the result is 12, while the same function returns 13 when it fills one;
    // size buffers by kEllipseBezierPoints, not by this result.
    EXPECT_EQ(EllipseBezierPoints(0, 0, 10, 10, nullptr), 12);
}

TEST(ArcBezier, QuarterArcPoints)
{
    DPOINT out[kArcBezierMaxPoints];
    ASSERT_EQ(ArcToBezier(10, 20, 100, 100, 0, 0, 9000, FALSE, out), 4);
    // The usual handle length for a quarter circle, about 55.23 at radius 100.
    const double k = 4 * (std::sqrt(2.0) - 1) / 3 * 100;
    ExpectNear(out[0], 110, 20, 1e-9);
    ExpectNear(out[1], 110, 20 - k, 1e-9);
    ExpectNear(out[2], 10 + k, -80, 1e-9);
    ExpectNear(out[3], 10, -80, 1e-9);
}

TEST(ArcBezier, ArcsAcrossZeroRunCounterClockwise)
{
    DPOINT out[kArcBezierMaxPoints];
    // The arc starts at the lower right, passes the right end and stops at the upper right; going
    // the other way would sweep 24000 and need 7 points.
    ASSERT_EQ(ArcToBezier(0, 0, 100, 100, 0, 30000, 6000, FALSE, out), 4);
    ExpectNear(out[0], 50, 86.6025, 1e-3);
    ExpectNear(EvaluateCubic(out, 0.5), 100, 0, 0.1);
    ExpectNear(out[3], 50, -86.6025, 1e-3);
}

TEST(ArcBezier, NegativeSweepIsListedBackwards)
{
    DPOINT out[kArcBezierMaxPoints];
    // A negative sweep turns clockwise: from the right end through the lower right to the bottom.
    ASSERT_EQ(ArcToBezierBySweep(0, 0, 100, 100, 0, 0, -9000, out), 4);
    ExpectNear(out[0], 100, 0, 1e-9);
    ExpectNear(EvaluateCubic(out, 0.5), 70.71, 70.71, 0.05);
    ExpectNear(out[3], 0, 100, 1e-9);
}

TEST(ArcBezier, FullEllipsesAndRotation)
{
    DPOINT out[kEllipseBezierPoints];
    // The four numbers are two opposite corners of the box. The chain starts at the right end,
    // passes top, left and bottom, and repeats its first point as the last.
    ASSERT_EQ(EllipseBezierPoints(200, 100, 0, 0, out), 13);
    ExpectNear(out[0], 200, 50, 0);
    ExpectNear(out[3], 100, 0, 0);
    ExpectNear(out[9], 100, 100, 0);
    ExpectNear(out[12], 200, 50, 0);

    ASSERT_EQ(ArcToBezier(0, 0, 100, 50, 9000, 0, 0, FALSE, out), 13);
    ExpectNear(out[0], 0, -100, 1e-9);  // the right end turned to the top
    ExpectNear(out[3], -50, 0, 1e-9);

    POINT rounded[kEllipseBezierPoints];
    // An odd width puts the centre at 100.5, so the top point shows how the integer variant
    // rounds.
    ASSERT_EQ(ArcToBezierInRect(RECT{0, 0, 201, 100}, 0, 0, 0, FALSE, rounded), 13);
    EXPECT_EQ(rounded[0].x, 201);
    EXPECT_EQ(rounded[0].y, 50);
    EXPECT_EQ(rounded[3].x, 101);  // 100.5 halves away from zero
    ASSERT_EQ(ArcToBezierInt(0, 0, 100, 100, 0, 0, 9000, FALSE, rounded), 4);
    EXPECT_EQ(rounded[1].y, -55);
    EXPECT_EQ(ArcToBezierBySweepInt(0, 0, 100, 100, 0, 0, 0, rounded), 0);
}

TEST(ArcBezier, CircleThroughThreePointsRunsFromTheThirdThroughTheSecondToTheFirst)
{
    DPOINT out[kArcBezierMaxPoints];
    // Asymmetric: right, bottom, then top, three quarters clockwise on the screen from the first.
    ASSERT_EQ(CircleThroughThreePoints(100, 0, 0, 100, 0, -100, 0, out), 10);
    ExpectNear(out[0], 0, -100, 0.05);
    ExpectNear(out[3], -100, 0, 0.05);
    ExpectNear(out[6], 0, 100, 0.05);
    ExpectNear(out[9], 100, 0, 0.05);
    // Symmetric about the vertical through the centre.
    ASSERT_EQ(CircleThroughThreePoints(-60, -80, 0, -100, 60, -80, 0, out), 4);
    // The points are 73.7 degrees apart as seen from the centre, so one cubic is enough, and its
    // middle must be the second point.
    ExpectNear(out[0], 60, -80, 0.05);
    ExpectNear(EvaluateCubic(out, 0.5), 0, -100, 0.1);
    ExpectNear(out[3], -60, -80, 0.05);
    // An outline round the bottom: from the upper right down and around to the upper left.
    ASSERT_EQ(CircleThroughThreePoints(-70, -70, 0, 100, 70, -70, 0, out), 10);
    // The direction follows from the second point: this arc has to run clockwise to pass the
    // bottom, unlike the two above. Positive y at the first joint proves that it did not take the
    // short way over the top.
    ExpectNear(out[0], 70, -70, 0.5);
    ExpectNear(out[9], -70, -70, 0.5);
    EXPECT_GT(out[3].y, 0);
    // Collinear points centre on the midpoint of the first two.
    const int count = CircleThroughThreePoints(0, 0, 10, 0, 20, 0, 0, out);
    // The step of 3 visits the points on the curve and skips the handles, which lie off the
    // circle.
    for (int i = 0; i < count; i += 3)
        EXPECT_NEAR(PointDistance(out[i], DPOINT{5, 0}), 5, 1e-6);
}

TEST(ArcBezier, ArcByCentreAndEndDirections)
{
    DPOINT out[kArcBezierMaxPoints];
    // The end points give directions, not positions: they are 100 away, yet the arc stays at
    // radius 50. FALSE runs counter-clockwise over a quarter, TRUE the other way over three
    // quarters, with its first joint at the bottom.
    ASSERT_EQ(ArcByCentreAndEnds(0, 0, 50, 100, 0, 0, -100, 0, FALSE, out), 4);
    ExpectNear(out[0], 50, 0, 1e-9);
    ExpectNear(out[3], 0, -50, 1e-9);
    ASSERT_EQ(ArcByCentreAndEnds(0, 0, 50, 100, 0, 0, -100, 0, TRUE, out), 10);
    ExpectNear(out[0], 50, 0, 1e-9);
    ExpectNear(out[3], 0, 50, 1e-9);
}
