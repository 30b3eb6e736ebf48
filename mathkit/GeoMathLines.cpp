// Distances, slopes, lines and their intersections. Products of slopes run in long double, so
// that the guard slope of a vertical line (1e300) can be squared without overflow.
#include "mathkit/GeoMath.h"

#include <cmath>

#include "mathkit/GeoMathDetail.h"

double PointDistance(DPOINT a, DPOINT b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // The added 1e-300 vanishes in rounding at ordinary distances but keeps the result above zero,
    // so that callers may divide by it.
    return std::sqrt(dx * dx + dy * dy) + kGeoZero;
}

double PointDistance(POINT a, POINT b)
{
    return PointDistance(geomath_detail::ToD(a), geomath_detail::ToD(b));
}

double DistanceOrAxis(DPOINT a, DPOINT b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // Along an axis the length is exact, without a square root. Equal points give a true 0 here,
    // unlike PointDistance, so do not divide by this unchecked.
    if (dx != 0 && dy != 0)
        return std::sqrt(dx * dx + dy * dy) + kGeoZero;
    return dx != 0 ? std::fabs(dx) : std::fabs(dy);
}

double SlopeOfPoints(DPOINT a, DPOINT b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    // For a vertical line only the sign of the guard slope depends on the order of the points:
    // (0,5) to (0,2) gives plus 1e300, where SlopeOfLine gives minus 1e300. Equal points give
    // slope 0.
    if (std::fabs(dx) < kGeoZero) {
        // A zero difference in x counts as a positive one, as the added guard does.
        const double s = a.x < b.x ? -dy : dy;
        if (s > 0)
            return kGeoVerticalSlope;
        return s < 0 ? -kGeoVerticalSlope : 0.0;
    }
    return dy / (dx + kGeoZero);
}

double SlopeOfLine(POINT a, POINT b)
{
    if (a.x == b.x) {
        if (b.y > a.y)
            return kGeoVerticalSlope;
        return b.y < a.y ? -kGeoVerticalSlope : 0.0;
    }
    return (static_cast<double>(a.y) - b.y) / (static_cast<double>(a.x) - b.x);
}

DPOINT* IntersectLinesBySlopes(DPOINT* pOut, DPOINT p1, double s1, DPOINT p2, double s2)
{
    // Vertical lines may carry guard slopes of opposite sign, whose difference is huge, so they
    // are recognised by magnitude. Parallel lines answer with p1. Points arrive by value, so pOut
    // may refer to one of the caller's inputs.
    if (std::fabs(s1 - s2) < kGeoSlopeEqual ||
        (std::fabs(s1) > kGeoSlopeVertical && std::fabs(s2) > kGeoSlopeVertical)) {
        *pOut = p1;
        return pOut;
    }
    const long double ls1 = s1;
    const long double ls2 = s2;
    // The intercepts stay in long double: at a guard slope a double would overflow for far points.
    const long double b1 = p1.y - ls1 * p1.x;
    const long double b2 = p2.y - ls2 * p2.x;
    // Solves s1 * x + b1 = s2 * x + b2. Slope 1 through (0,0) and slope -1 through (4,0) have
    // intercepts 0 and 4 and meet at (2,2).
    pOut->x = static_cast<double>((b2 - b1) / (ls1 - ls2));
    pOut->y = static_cast<double>((ls2 * b1 - ls1 * b2) / (ls2 - ls1));
    return pOut;
}

DPOINT* IntersectLinesByPoints(DPOINT* pOut, DPOINT a1, DPOINT a2, DPOINT b1, DPOINT b2)
{
    return IntersectLinesBySlopes(pOut, a1, SlopeOfPoints(a1, a2), b1, SlopeOfPoints(b1, b2));
}

DPOINT* PerpendicularFoot(DPOINT* pOut, DPOINT p, DPOINT a, DPOINT b)
{
    const double m = SlopeOfPoints(a, b);
    // Vertical and horizontal lines get their exact foot without the general formula. When a
    // equals b the slope is 0, so the pair is treated as a horizontal line.
    if (std::fabs(m) >= kGeoVerticalSlope) {
        *pOut = DPOINT{a.x, p.y};
        return pOut;
    }
    if (m == 0) {
        *pOut = DPOINT{p.x, a.y};
        return pOut;
    }
    const long double lm = m;
    const long double m2 = lm * lm;
    // For a line of slope 1 through (0,0) and p = (4,0), both coordinates come to 4 / 2 = 2.
    pOut->x = static_cast<double>((m2 * a.x + p.x + lm * (p.y - a.y)) / (m2 + 1));
    pOut->y = static_cast<double>((a.y + m2 * p.y + lm * (p.x - a.x)) / (m2 + 1));
    return pOut;
}

DPOINT* PointOnLineAtCoordinate(DPOINT* pOut, DPOINT a, DPOINT b, DPOINT p)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    // Keeps p's coordinate on the axis where the line moves more and computes the other, which
    // avoids dividing by the smaller difference. For (0,0) to (10,5) and p.x = 4, t is 0.4 and y
    // is 2.
    if (std::fabs(dy) < std::fabs(dx)) {
        const double t = std::fabs(dx) < kGeoZero ? 1.0 : (a.x - p.x) / dx;
        *pOut = DPOINT{p.x, a.y + (b.y - a.y) * t};
    } else {
        const double t = std::fabs(dy) < kGeoZero ? 1.0 : (a.y - p.y) / dy;
        *pOut = DPOINT{a.x + (b.x - a.x) * t, p.y};
    }
    return pOut;
}

double RatioOfOffsets(DPOINT p, DPOINT a, DPOINT b)
{
    // Measures on the axis where p is farther from a. The ratio is negative when p lies between a
    // and b on that axis, and 1 when p coincides with a.
    const bool onX = std::fabs(p.y - a.y) < std::fabs(p.x - a.x);
    const double pa = onX ? p.x - a.x : p.y - a.y;
    const double pb = onX ? p.x - b.x : p.y - b.y;
    return std::fabs(pa) < kGeoZero ? 1.0 : pb / pa;
}

namespace {

double GeoLinesAxisRatio(double ap, double bp)
{
    if (std::fabs(ap) < kGeoZero) {
        // A zero denominator gives 0 for a zero numerator, otherwise a large finite value with the
        // numerator's sign, so no infinity or NaN arises from the division.
        if (bp == 0)
            return 0.0;
        return bp < 0 ? -kGeoInfiniteRatio : kGeoInfiniteRatio;
    }
    return bp / ap;
}

double GeoLinesAxisRatioInt(long long ap, long long bp)
{
    if (ap == 0) {
        if (bp == 0)
            return 0.0;
        return bp < 0 ? -kGeoInfiniteRatio : kGeoInfiniteRatio;
    }
    return static_cast<double>(bp / ap);
}

} // namespace

void AxisRatios(DPOINT p, DPOINT a, DPOINT b, double pOut[2])
{
    pOut[0] = GeoLinesAxisRatio(a.x - p.x, b.x - p.x);
    pOut[1] = GeoLinesAxisRatio(a.y - p.y, b.y - p.y);
}

void AxisRatios(POINT p, POINT a, POINT b, double pOut[2])
{
    // The differences are taken in 64 bits because two int coordinates can lie farther apart than
    // an int holds.
    pOut[0] = GeoLinesAxisRatioInt(static_cast<long long>(a.x) - p.x, static_cast<long long>(b.x) - p.x);
    pOut[1] = GeoLinesAxisRatioInt(static_cast<long long>(a.y) - p.y, static_cast<long long>(b.y) - p.y);
}

DPOINT* InterpolatePoint(DPOINT* pOut, DPOINT a, DPOINT b, double t)
{
    *pOut = DPOINT{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    return pOut;
}

DPOINT* InterpolatePointXY(DPOINT* pOut, DPOINT a, DPOINT b, double tx, double ty)
{
    *pOut = DPOINT{a.x + (b.x - a.x) * tx, a.y + (b.y - a.y) * ty};
    return pOut;
}

POINT* InterpolatePointXY(POINT* pOut, POINT a, POINT b, double tx, double ty)
{
    // Widening to double before subtracting avoids int overflow; the result is then cut toward
    // zero, not rounded.
    const double x = a.x + (static_cast<double>(b.x) - a.x) * tx;
    const double y = a.y + (static_cast<double>(b.y) - a.y) * ty;
    *pOut = POINT{TruncToInt(x), TruncToInt(y)};
    return pOut;
}

DPOINT* AngleBisectorFoot(DPOINT* pOut, DPOINT v, DPOINT p1, DPOINT p2)
{
    const double d1 = PointDistance(v, p1);
    const double d2 = PointDistance(v, p2);
    const bool farIsP2 = d2 > d1;
    const DPOINT farPoint = farIsP2 ? p2 : p1;
    const DPOINT nearPoint = farIsP2 ? p1 : p2;
    // The ratio is near over far, hence at most 1. For v = (0,0), p1 = (3,0) and p2 = (0,6) it is
    // 0.5, f is (0,3), the midpoint (1.5,1.5) and the foot (2,2).
    const double r = farIsP2 ? d1 / d2 : d2 / d1;
    // f lies on the far ray at the near point's distance; the bisector runs through the
    // midpoint of f and the near point.
    const DPOINT f{(1 - r) * v.x + r * farPoint.x, (1 - r) * v.y + r * farPoint.y};
    DPOINT m;
    MidpointD(&m, nearPoint, f);
    return IntersectLinesByPoints(pOut, v, m, p1, p2);
}

DPOINT* BisectorPointAtDistance(DPOINT* pOut, DPOINT v, DPOINT p1, DPOINT p2, double dDistance)
{
    // Steps out along the mean of the two atan2 angles, unrounded, unlike DirectionAngle with its
    // whole hundredths of a degree: directions of 0 and 90 degrees give 45. A negative distance
    // goes the opposite way.
    const double m = (std::atan2(p1.y - v.y, p1.x - v.x) + std::atan2(p2.y - v.y, p2.x - v.x)) / 2;
    *pOut = DPOINT{v.x + dDistance * std::cos(m), v.y + dDistance * std::sin(m)};
    return pOut;
}
