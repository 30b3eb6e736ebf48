/*
 * Gives geometry tests exact and tolerance-based point checks and a direct evaluation of a cubic
 * Bezier curve.
 */
#pragma once
// Small assertions shared by the geometry tests.

#include <gtest/gtest.h>

#include "mathkit/DPoint.h"
#include "platform/base/Rect.h"

namespace geotest {

constexpr double kPi = 3.14159265358979323846;

inline void ExpectPoint(POINT actual, int x, int y)
{
    EXPECT_EQ(actual.x, x);
    EXPECT_EQ(actual.y, y);
}

inline void ExpectNear(DPOINT actual, double x, double y, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}

// Weights the control points p[0] to p[3] by the Bernstein polynomials; t = 0.5 gives 1/8, 3/8,
// 3/8 and 1/8.
inline DPOINT EvaluateCubic(const DPOINT* p, double t)
{
    const double s = 1 - t;
    return DPOINT{s * s * s * p[0].x + 3 * t * s * s * p[1].x + 3 * t * t * s * p[2].x + t * t * t * p[3].x,
                  s * s * s * p[0].y + 3 * t * s * s * p[1].y + 3 * t * t * s * p[2].y + t * t * t * p[3].y};
}

} // namespace geotest
