#include "graphics/CubicSplineCurve.h"

#include <gtest/gtest.h>

#include <vector>

namespace spline_curve_test {

std::vector<POINT> Output(const CubicSplineCurve& curve, int nCount)
{
    return std::vector<POINT>(curve.GetPoints(), curve.GetPoints() + nCount);
}

} // namespace spline_curve_test

TEST(CubicSplineCurve, ASinglePointBecomesAShortSegment)
{
    CubicSplineCurve curve;
    const POINT pt = {10, 20};
    curve.Compute(&pt, 1, FALSE);
    ASSERT_EQ(curve.GetPointCount(), 2);
    EXPECT_EQ(curve.GetPoints()[0].x, 10);
    EXPECT_EQ(curve.GetPoints()[0].y, 20);
    EXPECT_EQ(curve.GetPoints()[1].x, 12);
    EXPECT_EQ(curve.GetPoints()[1].y, 22);
}

TEST(CubicSplineCurve, DuplicatesAreDroppedAndSegmentsSampleEveryFourUnits)
{
    CubicSplineCurve curve;
    const POINT points[] = {{0, 0}, {0, 0}, {40, 0}, {40, 0}, {80, 0}};
    curve.Compute(points, 5, FALSE);
    // Two segments of 40 units: 10 steps and 11 points each.
    ASSERT_EQ(curve.GetPointCount(), 22);
    for (const POINT& pt : spline_curve_test::Output(curve, 22))
        EXPECT_EQ(pt.y, 0);  // collinear, evenly spaced input stays on its line
    EXPECT_EQ(curve.GetPoints()[10].x, 40);
    EXPECT_EQ(curve.GetPoints()[11].x, 40);
    EXPECT_EQ(curve.GetPoints()[21].x, 80);
}

TEST(CubicSplineCurve, AShortSegmentGivesItsTwoEnds)
{
    CubicSplineCurve curve;
    const POINT points[] = {{5, 5}, {8, 7}};
    curve.Compute(points, 2, /*bClosed=*/TRUE);  // two points are an open curve
    ASSERT_EQ(curve.GetPointCount(), 2);
    EXPECT_EQ(curve.GetPoints()[1].x, 8);
    EXPECT_EQ(curve.GetPoints()[1].y, 7);
}

TEST(CubicSplineCurve, AClosedCurveReturnsToItsStart)
{
    CubicSplineCurve curve;
    const POINT points[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    curve.Compute(points, 4, TRUE);
    const int nCount = curve.GetPointCount();
    // Eight prepared points, seven segments of 25 steps; the first three are the lead-in.
    ASSERT_EQ(nCount, 7 * 26 - 3 * 26);
    const std::vector<POINT> out = spline_curve_test::Output(curve, nCount);
    EXPECT_EQ(out.front().x, out.back().x);
    EXPECT_EQ(out.front().y, out.back().y);
    // The polygon passes through every input point.
    for (const POINT& corner : points) {
        bool bFound = false;
        for (const POINT& pt : out)
            bFound = bFound || (pt.x == corner.x && pt.y == corner.y);
        EXPECT_TRUE(bFound) << corner.x << "," << corner.y;
    }
}

TEST(CubicSplineCurve, InputWithoutACurveGivesNoOutput)
{
    CubicSplineCurve curve;
    const POINT points[] = {{3, 3}, {3, 3}, {3, 3}};
    curve.Compute(points, 3, TRUE);
    EXPECT_EQ(curve.GetPointCount(), 0);
    curve.Compute(points, 0, FALSE);
    EXPECT_EQ(curve.GetPointCount(), 0);
    curve.Compute(nullptr, 3, FALSE);
    EXPECT_EQ(curve.GetPointCount(), 0);
}

TEST(CubicSplineCurve, WorkingArraysAreKeptForSmallerInputs)
{
    CubicSplineCurve curve;
    const POINT big[] = {{0, 0}, {400, 0}, {400, 400}, {0, 400}, {0, 800}};
    curve.Compute(big, 5, FALSE);
    const POINT* pBefore = curve.GetPoints();
    const POINT small[] = {{0, 0}, {8, 0}};
    curve.Compute(small, 2, FALSE);
    EXPECT_EQ(curve.GetPoints(), pBefore);
    EXPECT_EQ(curve.GetPointCount(), 3);
}

// Points about two billion units apart: each segment's steps are capped, so the count stays
// small and every sample lands in the buffer; far more such segments than memory holds give
// no curve at all.
TEST(CubicSplineCurve, PointsBillionsApartGiveABoundedSampleCount)
{
    const auto alternating = [](int nCount) {
        std::vector<POINT> points;
        for (int i = 0; i < nCount; ++i)
            points.push_back({i % 2 == 0 ? 0 : 2100000000, i % 2 == 0 ? 0 : -2100000000});
        return points;
    };
    CubicSplineCurve curve;
    const std::vector<POINT> few = alternating(6);
    curve.Compute(few.data(), static_cast<int>(few.size()), FALSE);
    EXPECT_GT(curve.GetPointCount(), 5);
    EXPECT_LE(curve.GetPointCount(), 5 * 8193);
    EXPECT_EQ(curve.GetPoints()[0].x, 0);

    const std::vector<POINT> many = alternating(2000);
    for (BOOL bClosed : {FALSE, TRUE}) {
        curve.Compute(many.data(), static_cast<int>(many.size()), bClosed);
        EXPECT_EQ(curve.GetPointCount(), 0);
    }
}
