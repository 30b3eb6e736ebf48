/*
 * Exercises integer and double geometry functions with small figures that can be checked by hand.
 * Coordinates are screen coordinates with y growing downward, so directions are measured
 * clockwise; angles appear in radians, in hundredths of a degree and, for the fixed-point
 * functions, in tenths. Many functions fill an output passed by pointer and return a pointer to
 * the result, which lets a call be dereferenced straight into ExpectPoint or ExpectNear.
 * Degenerate input such as coinciding points, vertical lines and empty sets has fixed expected
 * answers.
 */
#include "mathkit/GeoMath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mathkit/tests/GeoTestSupport.h"

using geotest::ExpectNear;
using geotest::ExpectPoint;
using geotest::kPi;

TEST(GeoMath, RoundToIntHalvesAwayFromZeroAndSaturates)
{
    // Saturation starts about ten short of the int limits: 2147483637.0 is kept, yet 2147483637.6
    // already gives 2147483647.
    static const struct {
        double value;
        int expected;
    } kCases[] = {
        {2.5, 3}, {-2.5, -3}, {2.4999, 2}, {-0.4, 0}, {3e9, 2147483647}, {-3e9, -2147483647 - 1},
        {2147483637.6, 2147483647}, {-2147483638.5, -2147483647 - 1}, {2147483637.0, 2147483637},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundToInt(c.value), c.expected);
    }
    EXPECT_EQ(RoundToInt(std::nan("")), -2147483647 - 1);
}

TEST(GeoMath, AngleNormalisationAndWrapping)
{
    EXPECT_EQ(NormalizeAngle100(-1), 35999);
    EXPECT_EQ(NormalizeAngle100(36000), 0);
    EXPECT_EQ(NormalizeAngle100(-72001), 35999);
    // Unlike NormalizeAngle100, this wrap keeps a full turn: 36000 stays and 72000 comes down to
    // 36000, while -36000 comes up to 0. A caller can thus still tell a whole turn from none.
    static const struct {
        int in, out;
    } kWraps[] = {{36000, 36000}, {36001, 1}, {72000, 36000}, {-1, 35999}, {-36000, 0}, {-72001, 35999}, {500, 500}};
    for (const auto& c : kWraps) {
        SCOPED_TRACE(c.in);
        int a = c.in;
        WrapAngle100(&a);
        EXPECT_EQ(a, c.out);
    }
}

TEST(GeoMath, DirectionsAreQuantisedAndClockwiseOnScreen)
{
    EXPECT_DOUBLE_EQ(DirectionAngle({0, 0}, {0, 1}), 9000 * kPi / 18000);
    EXPECT_DOUBLE_EQ(DirectionAngle({0, 0}, {-1, 0}), 18000 * kPi / 18000);
    EXPECT_EQ(DirectionAngle({3, 3}, {3, 3}), 0.0);
    EXPECT_DOUBLE_EQ(DirectionAngle({0, 0}, {1, -1}), 31500 * kPi / 18000);
    EXPECT_EQ(LineAngle({5, 5}, {5, 5}), 0.0);
    EXPECT_EQ(LineAngle100({0, 0}, {0, -7}), 27000);
    // A direction between two hundredths is truncated to the lower one.
    const double a = DirectionAngle({0, 0}, {1000, 1});
    // atan(1/1000) is about 5.73 hundredths of a degree, which leaves 5.
    EXPECT_DOUBLE_EQ(a, 5 * kPi / 18000);
    EXPECT_NEAR(AngleBetween({0, 0}, {1, 0}, {0, 1}), kPi / 2, 1e-12);
    EXPECT_NEAR(AngleBetweenInt({0, 0}, {0, 1}, {1, 0}), -kPi / 2, 1e-12);
}

TEST(GeoMath, SweepTestWorksInWholeDegrees)
{
    // 9050 lies in degree 90, the same as the end 9099, and counts as inside; 9100 is the first
    // value of degree 91.
    EXPECT_TRUE(IsAngleInSweep(9050, 0, 9099));
    EXPECT_FALSE(IsAngleInSweep(9100, 0, 9099));
    EXPECT_TRUE(IsAngleInSweep(100, 35000, 1000));  // the sweep crosses 0
    EXPECT_FALSE(IsAngleInSweep(2000, 35000, 1000));
}

TEST(GeoMath, GuardedAtanOfZeroDenominators)
{
    EXPECT_EQ(GuardedAtan(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(GuardedAtan(-3, 1e-120), -kPi / 2);
    EXPECT_DOUBLE_EQ(GuardedAtan(1, 1), kPi / 4);
}

TEST(GeoMath, FixedPointTrigonometry)
{
    // Angles are in tenths of a degree: 300 is 30 degrees, and 1000 * sin 30 = 500.
    EXPECT_EQ(SinMul(1000, 300), 500);
    EXPECT_EQ(SinMul(1000, -300), -500);
    EXPECT_EQ(SinMul(1000, 900), 1000);
    EXPECT_EQ(SinMul(1000, 2700), -1000);
    EXPECT_EQ(SinMul(1000, 1500), 500);
    EXPECT_EQ(SinMul(1000, 3600 + 300), 500);
    EXPECT_EQ(SinMul(1000, 65536 + 300), 500);  // the angle is a 16-bit value
    // At 90 degrees the tangent has no finite value; the -1 is a fixed answer and not a scaled
    // product.
    EXPECT_EQ(TanMulDiv(1000, 900), -1);
    EXPECT_EQ(TanMulDiv(1000, 450), 1000);
    EXPECT_EQ(TanMulDiv(1000, 1350), -1000);
    EXPECT_EQ(TanMulDiv(1000, -450), -1000);
    EXPECT_EQ(HundredthsMmToDocUnits(2540), 1024);
}

TEST(GeoMath, DoublePointsRoundHalvesUpward)
{
    // Halves go toward plus infinity, so -2.5 gives -2 and -0.5 gives 0, where RoundToInt turns
    // -2.5 into -3.
    static const struct {
        DPOINT in;
        POINT out;
    } kCases[] = {{{2.5, 2.4}, {3, 2}}, {{-20.0, -0.5}, {-20, 0}}, {{-2.5, -2.6}, {-2, -3}}, {{-19.6, 7.0}, {-20, 7}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y);
        POINT p;
        ExpectPoint(*RoundDoublePoint(c.in, &p), c.out.x, c.out.y);
    }
}

TEST(GeoMath, MidpointsAndCentroids)
{
    POINT p;
    ExpectPoint(*MidpointRounded(&p, {0, 0}, {-3, -3}), -1, -1);
    ExpectPoint(*MidpointRounded(&p, {0, 0}, {3, 3}), 2, 2);
    const POINT triangle[] = {{0, 0}, {1, 0}, {1, 1}};
    ExpectPoint(*CentroidOfPoints(&p, triangle, 3), 1, 0);
    ExpectPoint(*CentroidOfPoints(&p, triangle, 0), 0, 0);
    DPOINT d;
    const DPOINT dpoints[] = {{0, 0}, {1, 0}, {1, 1}};
    ExpectNear(*CentroidD(&d, dpoints, 3), 2.0 / 3, 1.0 / 3);
    ExpectNear(*CentroidD(&d, dpoints, 0), 0, 0);
    // The x sum is 4000000000, beyond a 32-bit int, so the mean cannot come from a plain int
    // total.
    const POINT far[] = {{2000000000, 0}, {2000000000, 0}};
    ExpectPoint(*CentroidOfPoints(&p, far, 2), 2000000000, 0);
}

TEST(GeoMath, BoundsAndRectangles)
{
    const POINT points[] = {{5, -2}, {-1, 7}, {3, 3}};
    RECT rc;
    BoundingRectOfPoints(points, 3, &rc);
    EXPECT_TRUE(CRect(rc) == CRect(-1, -2, 5, 7));
    const DPOINT dpoints[] = {{1.9, -2.7}, {-0.5, 3.2}};
    BoundingRectOfDPoints(dpoints, 2, &rc);
    // Each double is truncated toward zero: 1.9 gives 1, -0.5 gives 0 and -2.7 gives -2, so the
    // result can be smaller than the points' true extent.
    EXPECT_TRUE(CRect(rc) == CRect(0, -2, 1, 3));

    RECT acc{0, 0, 10, 10};
    // A rectangle without height is empty. It leaves acc unchanged and its own address comes back,
    // while a real merge returns the accumulator's address.
    RECT flat{-50, -50, 100, -50};
    EXPECT_EQ(UnionRectSkipEmpty(&acc, &flat), &flat);
    EXPECT_TRUE(CRect(acc) == CRect(0, 0, 10, 10));
    RECT added{-5, 2, 4, 20};
    EXPECT_EQ(UnionRectSkipEmpty(&acc, &added), &acc);
    EXPECT_TRUE(CRect(acc) == CRect(-5, 0, 10, 20));

    const RECT outer{0, 0, 10, 10}, inner{0, 0, 10, 10}, beyond{1, 1, 11, 5};
    EXPECT_TRUE(RectContainsRect(&outer, &inner));
    EXPECT_FALSE(RectContainsRect(&outer, &beyond));

    POINT corners[4];
    // The swapped sides are put in order and the margin of 1 goes outward: (0, 0, 10, 20) becomes
    // (-1, -1, 11, 21). Corners run clockwise from the top left.
    RectToCornersNormalized(RECT{10, 20, 0, 0}, corners, 1);
    ExpectPoint(corners[0], -1, -1);
    ExpectPoint(corners[1], 11, -1);
    ExpectPoint(corners[2], 11, 21);
    ExpectPoint(corners[3], -1, 21);

    POINT order[] = {{1, 1}, {2, 2}, {3, 3}};
    ReversePoints(order, 3);
    ExpectPoint(order[0], 3, 3);
    SwapPoints(order, 0, 2);
    ExpectPoint(order[0], 1, 1);
}

TEST(GeoMath, DistancesNeverVanish)
{
    // Coinciding points give 1e-300 in place of 0, so a division by the distance is not a division
    // by zero; DistanceOrAxis below does return 0.
    EXPECT_EQ(PointDistance(DPOINT{4, 4}, DPOINT{4, 4}), 1e-300);
    EXPECT_DOUBLE_EQ(PointDistance(DPOINT{0, 0}, DPOINT{3, 4}), 5.0);
    EXPECT_EQ(DistanceOrAxis({0, 0}, {0, -7}), 7.0);
    EXPECT_EQ(DistanceOrAxis({0, 0}, {0, 0}), 0.0);
}

TEST(GeoMath, SlopesOfVerticalLines)
{
    // On vertical lines the two functions have opposite signs: from y = 0 to y = 5 SlopeOfPoints
    // gives -1e300 and SlopeOfLine 1e300, so one cannot replace the other.
    EXPECT_EQ(SlopeOfPoints({1, 0}, {1, 5}), -1e300);
    EXPECT_EQ(SlopeOfPoints({1, 5}, {1, 0}), 1e300);
    EXPECT_EQ(SlopeOfPoints({1, 5}, {1, 5}), 0.0);
    EXPECT_DOUBLE_EQ(SlopeOfPoints({0, 0}, {2, 1}), 0.5);
    EXPECT_EQ(SlopeOfLine({1, 0}, {1, 5}), 1e300);
    EXPECT_EQ(SlopeOfLine({1, 5}, {1, 0}), -1e300);
    EXPECT_EQ(SlopeOfLine({1, 5}, {1, 5}), 0.0);
}

TEST(GeoMath, LineIntersections)
{
    DPOINT out;
    // Parallel and both vertical lines give the first line's first point.
    ExpectNear(*IntersectLinesByPoints(&out, {1, 1}, {5, 5}, {0, 3}, {4, 7}), 1, 1);
    ExpectNear(*IntersectLinesByPoints(&out, {2, 0}, {2, 9}, {7, 1}, {7, 8}), 2, 0);
    ExpectNear(*IntersectLinesByPoints(&out, {0, 0}, {10, 10}, {0, 10}, {10, 0}), 5, 5);
    // A vertical line meets a slanted one at its x.
    ExpectNear(*IntersectLinesByPoints(&out, {3, 0}, {3, 9}, {0, 0}, {10, 5}), 3, 1.5);
    ExpectNear(*IntersectLinesByPoints(&out, {0, 0}, {10, 5}, {3, 0}, {3, 9}), 3, 1.5);
}

TEST(GeoMath, PerpendicularFeet)
{
    DPOINT out;
    ExpectNear(*PerpendicularFoot(&out, {5, 7}, {2, 0}, {2, 9}), 2, 7);
    EXPECT_FALSE(std::isnan(out.x) || std::isnan(out.y));
    ExpectNear(*PerpendicularFoot(&out, {5, 7}, {0, 3}, {9, 3}), 5, 3);
    ExpectNear(*PerpendicularFoot(&out, {0, 10}, {0, 0}, {10, 10}), 5, 5);
}

TEST(GeoMath, PointsAlongLines)
{
    DPOINT out;
    // The axis with the larger extent decides. The line to (10, 5) is flat, so x = 4 is used and
    // 99 ignored; the steep one to (2, 10) uses y = 5.
    ExpectNear(*PointOnLineAtCoordinate(&out, {0, 0}, {10, 5}, {4, 99}), 4, 2);
    ExpectNear(*PointOnLineAtCoordinate(&out, {0, 0}, {2, 10}, {99, 5}), 1, 5);
    EXPECT_DOUBLE_EQ(RatioOfOffsets({10, 0}, {0, 0}, {5, 0}), 0.5);
    EXPECT_EQ(RatioOfOffsets({0, 0}, {0, 0}, {5, 0}), 1.0);
    double ratios[2];
    AxisRatios(DPOINT{0, 0}, DPOINT{0, 4}, DPOINT{-3, 2}, ratios);
    // The x extent is 0, so the offset -3 yields only its sign times 1e250; with no offset either,
    // the ratio below is 0.
    EXPECT_EQ(ratios[0], -1e250);
    EXPECT_DOUBLE_EQ(ratios[1], 0.5);
    AxisRatios(POINT{0, 0}, POINT{0, 4}, POINT{0, 7}, ratios);
    EXPECT_EQ(ratios[0], 0.0);
    EXPECT_EQ(ratios[1], 1.0);  // 7 / 4 divides the integers first
    POINT p;
    // Both offsets are 5.5 in size and lose their fraction toward zero, giving 5 and -5.
    ExpectPoint(*InterpolatePointXY(&p, POINT{0, 0}, POINT{10, -10}, 0.55, 0.55), 5, -5);
}

TEST(GeoMath, BisectorsOfAnAngle)
{
    DPOINT out;
    // A right angle at the origin: the bisector meets the hypotenuse in its middle when the legs
    // are equal and divides it by the legs' ratio otherwise.
    ExpectNear(*AngleBisectorFoot(&out, {0, 0}, {10, 0}, {0, 10}), 5, 5, 1e-9);
    // Legs of 30 and 10 split the hypotenuse 3 : 1 starting at (30, 0): x is 30 - 22.5 = 7.5 and y
    // is 3/4 of 10.
    ExpectNear(*AngleBisectorFoot(&out, {0, 0}, {30, 0}, {0, 10}), 7.5, 7.5, 1e-9);
    ExpectNear(*BisectorPointAtDistance(&out, {0, 0}, {10, 0}, {0, 10}, std::sqrt(2.0)), 1, 1, 1e-12);
}

TEST(GeoMath, RotationsAndTheirThresholds)
{
    POINT p{10, 0};
    EXPECT_FALSE(RotatePointAbout(1e-11, 0, 0, &p));
    ExpectPoint(p, 10, 0);
    EXPECT_TRUE(RotatePointAbout(kPi / 2, 0, 0, &p));
    ExpectPoint(p, 0, 10);
    POINT pts[] = {{10, 0}, {0, 10}};
    const POINT centre{0, 0};
    EXPECT_FALSE(RotatePointsAbout(1e-12, &centre, pts, 2));
    ExpectPoint(pts[0], 10, 0);
    // Doubles turn unrounded: a third of a turn about (1, 1) leaves no whole coordinates.
    double x = 2.5, y = 1;
    EXPECT_FALSE(RotateDoublePointAbout(1e-11, 1, 1, &x, &y));
    EXPECT_EQ(x, 2.5);
    EXPECT_TRUE(RotateDoublePointAbout(2 * kPi / 3, 1, 1, &x, &y));
    EXPECT_NEAR(x, 1 - 0.75, 1e-12);
    EXPECT_NEAR(y, 1 + 1.5 * std::sqrt(3.0) / 2, 1e-12);

    RotatePointInt(&p, {0, 0}, {10, 0}, kPi / 2);
    ExpectPoint(p, 0, 10);
    // A point far out turns to the edge of the int range, not past it.
    const POINT far[2] = {{827, 2147483647}, {-2147483647 - 1, 5}};
    POINT turned[2];
    RotatePointsInt({827, 0}, far, 0, turned, 2);
    ExpectPoint(turned[0], 827, 2147483647);
    ExpectPoint(turned[1], -2147483647 - 1, 5);
    // The arm of -4000000000 flips to +4000000000, so the exact x is 6000000000 and is held at
    // 2147483647.
    RotatePointInt(&p, {2000000000, 0}, {-2000000000, 0}, kPi);
    ExpectPoint(p, 2147483647, 0);
    DPOINT d;
    ExpectNear(*RotatePoint(&d, {1, 1}, {2, 1}, kPi), 0, 1, 1e-12);
    ExpectPoint(*OffsetPointPolar(&p, {100, 100}, 10, kPi / 2), 100, 110);
    // The vector from (5, 5) to (5, 15) is (0, 10); it is turned back by the angle to (10, 0). The
    // result is a vector, without the base point added.
    ExpectNear(*RotateVectorByAngleDiff(&d, DPOINT{5, 5}, kPi / 2, DPOINT{5, 15}), 10, 0, 1e-9);
    ExpectPoint(*RotateVectorByAngleDiff(&p, POINT{5, 5}, kPi / 2, POINT{5, 15}), 10, 0);

    // Turning by the angle from a - o to b - o: a quarter turn clockwise on the screen.
    ExpectPoint(*RotatePointByVectors(&p, {0, 0}, {10, 0}, {0, 10}, {20, 0}), 0, 20);
    ExpectPoint(*RotatePointByVectors(&p, {0, 0}, {10, 0}, {30, 0}, {7, 3}), 7, 3);  // same direction
    ExpectPoint(*RotatePointByVectors(&p, {0, 0}, {0, 0}, {30, 0}, {7, 3}), 7, 3);

    RECT rc;
    RotatedRectBounds(&rc, RECT{0, 0, 100, 50}, kPi / 2);
    // The centre (50, 25) stays put and the half sizes 50 and 25 change places: x runs from 50 -
    // 25 to 50 + 25, y from 25 - 50 to 25 + 50.
    EXPECT_TRUE(CRect(rc) == CRect(25, -25, 75, 75));
}

TEST(GeoMath, ShearingAndItsFactor)
{
    POINT p;
    ExpectPoint(*ShearPointInt(&p, {0, 0}, {10, 10}, 0.55, TRUE), 15, 10);
    // The offset is truncated before it is added: -5.5 becomes -5 and 10 - 5 = 5, whereas
    // truncating the sum 4.5 would give 4.
    ExpectPoint(*ShearPointInt(&p, {0, 0}, {10, 10}, -0.55, FALSE), 10, 5);
    EXPECT_DOUBLE_EQ(ShearFactor(POINT{0, 0}, POINT{0, 10}, POINT{5, 10}, TRUE), 0.5);
    // A zero base takes the sign of the displacement: 1e250 for +5, -1e250 for -10, and 0 when
    // there is none.
    EXPECT_EQ(ShearFactor(POINT{0, 0}, POINT{0, 0}, POINT{5, 10}, TRUE), 1e250);
    EXPECT_EQ(ShearFactor(POINT{0, 0}, POINT{0, 0}, POINT{0, -10}, FALSE), -1e250);
    EXPECT_EQ(ShearFactor(DPOINT{0, 0}, DPOINT{0, 0}, DPOINT{0, 0}, TRUE), 0.0);
}

TEST(GeoMath, DiagonalStartsAndPerpendicularOffsets)
{
    POINT p;
    ExpectPoint(*GetDiagonalStartPoint(&p, 1, 2, 3, 4, 14), 1, 4);
    ExpectPoint(*GetDiagonalStartPoint(&p, 1, 2, 3, 4, 12), 3, 2);
    ExpectPoint(*GetDiagonalStartPoint(&p, 1, 2, 3, 4, 11), 0, 0);
    // Both offsets lie on the side (dy, -dx) of the direction start->end.
    static const struct {
        POINT s, e;
        POINT atStart, atEnd;
    } kCases[] = {
        {{0, 0}, {0, 10}, {5, 0}, {5, 10}},
        {{0, 0}, {0, -10}, {-5, 0}, {-5, -10}},
        {{0, 0}, {10, 0}, {0, -5}, {10, -5}},
        {{0, 0}, {-10, 0}, {0, 5}, {-10, 5}},
        {{0, 0}, {30, 40}, {4, -3}, {34, 37}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.e.x << "," << c.e.y);
        ExpectPoint(*PerpendicularOffsetAtStart(c.s, c.e, 5, &p), c.atStart.x, c.atStart.y);
        ExpectPoint(*PerpendicularOffsetAtEnd(c.s, c.e, 5, &p), c.atEnd.x, c.atEnd.y);
    }
}

TEST(GeoMath, SnappingTowardAnAnchor)
{
    static const struct {
        // The snaps share this signature and move the point in place relative to the anchor, (0,
        // 0) here. On a diagonal the outer variants lengthen the shorter offset and the inner ones
        // shorten the longer; each offset keeps its sign. tan 22.5 is about 0.414, so 41 against
        // 100 is still horizontal and 42 is diagonal.
        void (*snap)(POINT*, int, int);
        POINT in, out;
    } kCases[] = {
        {SnapToAxis, {10, 3}, {10, 0}},
        {SnapToAxis, {3, 10}, {0, 10}},
        {SnapToDiagonalOuter, {10, -3}, {10, -10}},
        {SnapToDiagonalOuter, {-3, 10}, {-10, 10}},
        {SnapToDiagonalOuter, {5, 5}, {5, 5}},
        {SnapToDiagonalInner, {10, -3}, {3, -3}},
        {SnapToDiagonalInner, {-3, 10}, {-3, 3}},
        {SnapTo45Outer, {100, 41}, {100, 0}},     // under 22.5 degrees: horizontal
        {SnapTo45Outer, {100, 42}, {100, 100}},   // diagonal, the shorter offset grows
        {SnapTo45Outer, {-42, -100}, {-100, -100}},
        {SnapTo45Outer, {41, 100}, {0, 100}},     // beyond 67.5 degrees: vertical
        {SnapTo45Outer, {0, 37}, {0, 37}},
        {SnapTo45Inner, {100, 60}, {60, 60}},     // diagonal, the longer offset shrinks
        {SnapTo45Inner, {60, -100}, {60, -60}},
        {SnapTo45Inner, {100, 41}, {100, 0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y);
        POINT p = c.in;
        c.snap(&p, 0, 0);
        ExpectPoint(p, c.out.x, c.out.y);
    }
}

TEST(GeoMath, CircleIntersections)
{
    DPOINT out;
    // With centres 8 apart, the crossing points lie at x = 4 and sqrt(25 - 16) = 3 off the axis;
    // the flag picks the side.
    ExpectNear(*IntersectCircles(&out, {0, 0}, 5, {8, 0}, 5, FALSE), 4, 3, 1e-9);
    ExpectNear(*IntersectCircles(&out, {0, 0}, 5, {8, 0}, 5, TRUE), 4, -3, 1e-9);
    // Circles out of reach give a centre, the first for FALSE and the second for TRUE, so the
    // point alone does not show that there was no crossing.
    ExpectNear(*IntersectCircles(&out, {0, 0}, 1, {8, 0}, 1, FALSE), 0, 0);
    ExpectNear(*IntersectCircles(&out, {0, 0}, 1, {8, 0}, 1, TRUE), 8, 0);
    // Circles that just touch give the touching point, not a NaN.
    ExpectNear(*IntersectCircles(&out, {0, 0}, 0.1, {0.3, 0}, 0.2, FALSE), 0.1, 0, 1e-6);

    ExpectNear(*IntersectLineCircle(&out, {0, 20}, {10, 20}, {0, 0}, 5, FALSE), 0, 0);
    // Along a->b the first answer is the point farther along.
    ExpectNear(*IntersectLineCircle(&out, {-10, 3}, {10, 3}, {0, 0}, 5, FALSE), 4, 3, 1e-9);
    ExpectNear(*IntersectLineCircle(&out, {-10, 3}, {10, 3}, {0, 0}, 5, TRUE), -4, 3, 1e-9);
    ExpectNear(*IntersectLineCircle(&out, {10, 3}, {-10, 3}, {0, 0}, 5, FALSE), -4, 3, 1e-9);
    // Through the centre: toward the farther end, or opposite it.
    ExpectNear(*IntersectLineCircle(&out, {-2, 0}, {10, 0}, {0, 0}, 5, FALSE), 5, 0, 1e-9);
    ExpectNear(*IntersectLineCircle(&out, {-2, 0}, {10, 0}, {0, 0}, 5, TRUE), -5, 0, 1e-9);
}

TEST(GeoMath, CirclesOfATriangle)
{
    // A 30-40-50 triangle: the inner radius is (30 + 40 - 50) / 2 = 10, the outer one half the
    // hypotenuse, 25, about its middle (15, 20).
    const POINT right[] = {{0, 0}, {30, 0}, {0, 40}};
    RECT rc;
    InscribedCircleRect(&rc, right);  // radius 10 about (10, 10)
    EXPECT_TRUE(CRect(rc) == CRect(0, 0, 20, 20));
    CircumscribedCircleRect(&rc, right);  // radius 25 about (15, 20)
    EXPECT_TRUE(CRect(rc) == CRect(-10, -5, 40, 45));
    const POINT flatTop[] = {{0, 0}, {10, 0}, {5, 5}};
    CircumscribedCircleRect(&rc, flatTop);  // radius 5 about (5, 0)
    EXPECT_TRUE(CRect(rc) == CRect(0, -5, 10, 5));
    const POINT line[] = {{0, 0}, {10, 0}, {20, 0}};
    InscribedCircleRect(&rc, line);
    EXPECT_EQ(rc.right - rc.left, 0);
}

TEST(GeoMath, TangentsOfCircles)
{
    DPOINT out0, out1;
    CommonTangentPoints({{0, 0}, 10, {100, 0}, 10, 0, 0, &out0, &out1});
    ExpectNear(out0, 0, 10, 1e-9);
    ExpectNear(out1, 100, 10, 1e-9);
    // The smaller circle first: each touching point still goes to its own circle's output.
    CommonTangentPoints({{100, 0}, 10, {0, 0}, 20, 1, 1, &out0, &out1});
    EXPECT_NEAR(PointDistance(out0, DPOINT{100, 0}), 10, 1e-9);
    EXPECT_NEAR(PointDistance(out1, DPOINT{0, 0}), 20, 1e-9);
    POINT p0, p1;
    CommonTangentPointsInt(0, 0, 10, 100, 0, 10, 0, 0, &p0, &p1);
    ExpectPoint(p0, 0, 10);
    ExpectPoint(p1, 100, 10);
    CommonTangentPointsInt(0, 0, 10, 100, 0, 10, 0, 1, &p0, &p1);  // the negative side stays exact
    ExpectPoint(p0, 0, -10);
    ExpectPoint(p1, 100, -10);

    DPOINT t;
    ExpectNear(*TangentPointFromPoint(&t, {0, 0}, 10, {3, 0}, 0), 3, 0);
    TangentPointFromPoint(&t, {0, 0}, 10, {20, 0}, 0);
    // The cosine at the centre is 10 / 20, so x = 5 and y = sqrt(100 - 25). The sign of y is left
    // open.
    EXPECT_NEAR(t.x, 5, 1e-9);
    EXPECT_NEAR(std::fabs(t.y), std::sqrt(75.0), 1e-9);
}

TEST(GeoMath, SmallIntegerTests)
{
    EXPECT_TRUE(IsPointWithinRadius({0, 0}, {3, 4}, 5));
    EXPECT_FALSE(IsPointWithinRadius({0, 0}, {4, 4}, 5));
    EXPECT_TRUE(IsPointWithinRadius({0, 0}, {60000, 0}, 60000));  // squares beyond 32 bits
    EXPECT_FALSE(IsPointWithinRadius({0, 0}, {50000, 50000}, 60000));
    // The cross product of the two edges from the first corner decides: here 0 * 0 - 10 * 10 =
    // -100, in the next call +100.
    EXPECT_TRUE(IsTriangleTurnNonPositive(0, 0, 0, 10, 10, 0));
    EXPECT_FALSE(IsTriangleTurnNonPositive(0, 0, 10, 0, 0, 10));
    const POINT clockwise[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const POINT counter[] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    EXPECT_FALSE(IsPolygonTurnNonPositive(clockwise, 4));
    EXPECT_TRUE(IsPolygonTurnNonPositive(counter, 4));
    EXPECT_TRUE(IsPolygonTurnNonPositive(clockwise, 2));
    EXPECT_TRUE(AreVectorsPerpendicular(0, 0, 10, 0, 5, 5, 5, 20));
    EXPECT_FALSE(AreVectorsPerpendicular(0, 0, 10, 1, 5, 5, 5, 20));
    EXPECT_TRUE(AreVectorsParallel(0, 0, 2, 4, 0, 0, 1, 2));
    // Differences across the whole int32 range keep their exact products.
    const int lo = -2147483647 - 1, hi = 2147483647;
    EXPECT_TRUE(AreVectorsPerpendicular(lo, 0, hi, 0, 0, lo, 0, hi));
    // Each difference D is 4294967295, except a last one of D - 1. The cross product is D * (D -
    // 1) - D * D = -D, while the single products exceed a signed 64-bit integer.
    EXPECT_FALSE(AreVectorsParallel(lo, lo, hi, hi, lo, lo, hi, hi - 1));
    EXPECT_TRUE(IsTriangleTurnNonPositive(lo, lo, lo, hi, hi, lo));
}

TEST(GeoMath, AffineProductAppliesTheFirstMatrixFirst)
{
    const double scale[6] = {2, 0, 0, 2, 0, 0};
    const double move[6] = {1, 0, 0, 1, 5, 7};
    double out[6];
    MultiplyAffine(move, scale, out);  // move, then scale
    // The last two entries hold the shift: 5 and 7 are applied first and then doubled. In the
    // other order below, the shift comes after the scaling and stays 5.
    EXPECT_EQ(out[4], 10);
    EXPECT_EQ(out[5], 14);
    MultiplyAffine(scale, move, out);
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[4], 5);
}
