// Points at angles, rotation, shearing and perpendicular offsets.
#include "mathkit/GeoMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "mathkit/GeoMathDetail.h"

// Places, turns, shears and offsets points in the plane, in a double form and an integer form.
// Angles are in radians, and a positive turn carries the x axis towards the y axis. The integer
// rotations share one helper that takes a ready sine and cosine, so an array pays for them once,
// and the bounds of a turned rectangle reuse that array path on its four corners. The in-place
// rotations are a separate group that reports FALSE for a negligible angle. No state is shared
// between calls.
DPOINT* PointAtAngle(DPOINT* pOut, DPOINT origin, double dDistance, double dAngle)
{
    *pOut = DPOINT{origin.x + dDistance * std::cos(dAngle), origin.y + dDistance * std::sin(dAngle)};
    return pOut;
}

DPOINT* PointTowards(DPOINT* pOut, DPOINT origin, double dDistance, DPOINT target)
{
    // A negative distance lands on the far side of the origin, away from the target.
    return PointAtAngle(pOut, origin, dDistance, DirectionAngle(origin, target));
}

POINT* OffsetPointPolar(POINT* pOut, POINT origin, double dDistance, double dAngle)
{
    *pOut = POINT{origin.x + RoundToInt(std::cos(dAngle) * dDistance),
                  origin.y + RoundToInt(dDistance * std::sin(dAngle))};
    return pOut;
}

// p and c are copies, so pOut may point at the caller's own p. A quarter turn about (0, 0) takes
// (1, 0) to (0, 1).
DPOINT* RotatePoint(DPOINT* pOut, DPOINT c, DPOINT p, double dAngle)
{
    const double cs = std::cos(dAngle);
    const double sn = std::sin(dAngle);
    const double dx = p.x - c.x;
    const double dy = p.y - c.y;
    *pOut = DPOINT{c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs};
    return pOut;
}

namespace {

// The centre's coordinate plus the turned offset, held within the int range where a far point
// turns beyond it.
LONG GeoOffsetCoordinate(LONG nCentre, double dOffset)
{
    // NaN has to be caught first: the clamp below would let it through, and converting it to an
    // integer is undefined.
    if (std::isnan(dOffset))
        return std::numeric_limits<int>::min();
    // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    const double dRounded = dOffset >= 0 ? std::trunc(dOffset + 0.5) : std::trunc(dOffset - 0.5);
    // The sum is formed and clamped as a double, since converting a value outside the integer's
    // range is undefined too. Both int limits are exact in a double.
    const double dSum = std::clamp(static_cast<double>(nCentre) + dRounded, static_cast<double>(std::numeric_limits<int>::min()),
                                   static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<LONG>(dSum);
}

POINT GeoRotateTurnInt(POINT c, POINT p, double cs, double sn)
{
    // Widened before subtracting, so that points at opposite ends of the range do not overflow.
    const double dx = static_cast<double>(p.x) - c.x;
    const double dy = static_cast<double>(p.y) - c.y;
    return POINT{GeoOffsetCoordinate(c.x, dx * cs - dy * sn), GeoOffsetCoordinate(c.y, dx * sn + dy * cs)};
}

} // namespace

POINT* RotatePointInt(POINT* pOut, POINT c, POINT p, double dAngle)
{
    *pOut = GeoRotateTurnInt(c, p, std::cos(dAngle), std::sin(dAngle));
    return pOut;
}

// pIn and pOut may be the same array, because the helper takes its point by value before the slot
// is written; RotatedRectBounds depends on this. The return value is nCount as passed.
int RotatePointsInt(POINT c, const POINT* pIn, double dAngle, POINT* pOut, int nCount)
{
    const double cs = std::cos(dAngle);
    const double sn = std::sin(dAngle);
    for (int i = 0; i < nCount; ++i)
        pOut[i] = GeoRotateTurnInt(c, pIn[i], cs, sn);
    return nCount;
}

void RotatePoints(DPOINT c, const DPOINT* pIn, double dAngle, DPOINT* pOut, int nCount)
{
    const double cs = std::cos(dAngle);
    const double sn = std::sin(dAngle);
    for (int i = 0; i < nCount; ++i) {
        const double dx = pIn[i].x - c.x;
        const double dy = pIn[i].y - c.y;
        pOut[i] = DPOINT{c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs};
    }
}

// The result goes through TruncToInt, while RotatePointInt rounds to nearest, so the two are not
// interchangeable. On FALSE the point is untouched.
BOOL RotatePointAbout(double dAngle, int cx, int cy, POINT* p)
{
    double x = p->x;
    double y = p->y;
    if (!RotatePointAboutD(dAngle, cx, cy, &x, &y))
        return FALSE;
    *p = POINT{TruncToInt(x), TruncToInt(y)};
    return TRUE;
}

BOOL RotatePointsAbout(double dAngle, const POINT* pCentre, POINT* pPoints, int nCount)
{
    // The refusal depends on the angle alone, so it comes at the first point and the array is
    // never left half turned. An empty array gives TRUE for any angle.
    for (int i = 0; i < nCount; ++i) {
        if (!RotatePointAbout(dAngle, pCentre->x, pCentre->y, &pPoints[i]))
            return FALSE;
    }
    return TRUE;
}

BOOL RotatePointAboutD(double dAngle, double cx, double cy, double* x, double* y)
{
    // FALSE means there was nothing to turn and the coordinates are unchanged. A full turn is not
    // caught here and is computed like any other angle.
    if (std::fabs(dAngle) < kGeoZeroRotation)
        return FALSE;
    const double c = std::cos(dAngle);
    const double s = std::sin(dAngle);
    // Both inputs are saved because *x is overwritten before *y is computed. The formula is the
    // turn about the centre multiplied out: a quarter turn of (2, 1) about (1, 1) gives (1, 2).
    const double x0 = *x;
    const double y0 = *y;
    *x = x0 * c - y0 * s + (1 - c) * cx + s * cy;
    *y = x0 * s + y0 * c + (1 - c) * cy - s * cx;
    return TRUE;
}

BOOL RotateDoublePointAbout(double dAngle, double cx, double cy, double* x, double* y)
{
    return RotatePointAboutD(dAngle, cx, cy, x, y);
}

// The result is a vector from (0, 0), not a point near origin: it has the length from origin to
// target and that direction less dAngle.
DPOINT* RotateVectorByAngleDiff(DPOINT* pOut, DPOINT origin, double dAngle, DPOINT target)
{
    return PointAtAngle(pOut, DPOINT{0, 0}, PointDistance(origin, target), DirectionAngle(origin, target) - dAngle);
}

POINT* RotateVectorByAngleDiff(POINT* pOut, POINT origin, double dAngle, POINT target)
{
    const double dx = static_cast<double>(target.x) - origin.x;
    const double dy = static_cast<double>(target.y) - origin.y;
    // The length is cut to an integer before it is projected, so its fraction is lost ahead of the
    // rounding in OffsetPointPolar.
    const int distance = TruncToInt(std::sqrt(dx * dx + dy * dy));
    return OffsetPointPolar(pOut, POINT{0, 0}, distance, LineAngle(origin, target) - dAngle);
}

// Turns p about o by the angle from o-a to o-b without computing that angle: the dot product over
// both lengths is the cosine, the cross product the sine. With arms (2, 0) and (0, 3) these are 0
// and 1, so p at (5, 0) from o moves to (0, 5).
POINT* RotatePointByVectors(POINT* pOut, POINT o, POINT a, POINT b, POINT p)
{
    using geomath_detail::SignOf;
    const long long ux = static_cast<long long>(a.x) - o.x, uy = static_cast<long long>(a.y) - o.y;
    const long long vx = static_cast<long long>(b.x) - o.x, vy = static_cast<long long>(b.y) - o.y;
    *pOut = p;
    // An arm of zero length has no direction and would divide by zero; equal arms, or p on the
    // centre, need no turn. p comes back as it was.
    if ((ux == 0 && uy == 0) || (vx == 0 && vy == 0) || (ux == vx && uy == vy) || (p.x == o.x && p.y == o.y))
        return pOut;
    using Wide = __int128;  // products of coordinate differences can pass 64 bits
    const Wide cross = Wide{ux} * vy - Wide{uy} * vx;
    // A zero cross product means the arms lie on one line. Equal signs mean the same direction and
    // no turn; opposite arms go on and give a half turn.
    if (cross == 0 && SignOf(ux) == SignOf(vx) && SignOf(uy) == SignOf(vy))
        return pOut;
    const double d = std::sqrt(static_cast<double>(Wide{ux} * ux + Wide{uy} * uy)) *
                     std::sqrt(static_cast<double>(Wide{vx} * vx + Wide{vy} * vy));
    const double cs = static_cast<double>(Wide{ux} * vx + Wide{uy} * vy) / d;
    const double sn = static_cast<double>(cross) / d;
    const double dx = static_cast<double>(p.x) - o.x;
    const double dy = static_cast<double>(p.y) - o.y;
    *pOut = POINT{o.x + TruncToInt(dx * cs - dy * sn), o.y + TruncToInt(dx * sn + dy * cs)};
    return pOut;
}

int RotatePointsByAngleBetween(POINT c, POINT p, POINT q, const POINT* pIn, POINT* pOut, int nCount)
{
    return RotatePointsInt(c, pIn, AngleBetweenInt(c, p, q), pOut, nCount);
}

RECT* RotatedRectBounds(RECT* pOut, RECT rc, double dAngle)
{
    POINT corners[4];
    RectToCorners(corners, rc);
    // Integer division can put the centre half a unit off: sides 0 and 5 turn about 2.
    const POINT centre{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    RotatePointsInt(centre, corners, dAngle, corners, 4);
    return BoundingRectOfPoints(corners, 4, pOut);
}

// Points level with the origin on the fixed axis stay put. With factor 0.5, a horizontal shear
// moves a point 10 below the origin by 5 in x.
DPOINT* ShearPoint(DPOINT* pOut, DPOINT origin, DPOINT p, double dFactor, BOOL bHorizontal)
{
    if (bHorizontal)
        *pOut = DPOINT{p.x + dFactor * (p.y - origin.y), p.y};
    else
        *pOut = DPOINT{p.x, p.y + dFactor * (p.x - origin.x)};
    return pOut;
}

POINT* ShearPointInt(POINT* pOut, POINT origin, POINT p, double dFactor, BOOL bHorizontal)
{
    if (bHorizontal)
        *pOut = POINT{p.x + TruncToInt(dFactor * (static_cast<double>(p.y) - origin.y)), p.y};
    else
        *pOut = POINT{p.x, p.y + TruncToInt(dFactor * (static_cast<double>(p.x) - origin.x))};
    return pOut;
}

namespace {

double GeoRotateInfiniteRatio(double numerator)
{
    // Zero over zero means no shear rather than an infinite one. Otherwise the sign comes from the
    // numerator alone.
    if (numerator == 0)
        return 0.0;
    return numerator < 0 ? -kGeoInfiniteRatio : kGeoInfiniteRatio;
}

} // namespace

// The inverse of ShearPoint: the factor that, with a as origin, carries b to c along the chosen
// axis. For (0, 0), (0, 10) and (5, 10), horizontally, it is 5 / 10 = 0.5.
double ShearFactor(DPOINT a, DPOINT b, DPOINT c, BOOL bHorizontal)
{
    const double numerator = bHorizontal ? c.x - b.x : c.y - b.y;
    const double denominator = bHorizontal ? b.y - a.y : b.x - a.x;
    if (std::fabs(denominator) < kGeoZero)
        return GeoRotateInfiniteRatio(numerator);
    return numerator / denominator;
}

double ShearFactor(POINT a, POINT b, POINT c, BOOL bHorizontal)
{
    const double numerator = bHorizontal ? static_cast<double>(c.x) - b.x : static_cast<double>(c.y) - b.y;
    const double denominator = bHorizontal ? static_cast<double>(b.y) - a.y : static_cast<double>(b.x) - a.x;
    // Integer differences are exact in a double, so this form needs no tolerance.
    if (denominator == 0)
        return GeoRotateInfiniteRatio(numerator);
    return numerator / denominator;
}

POINT* GetDiagonalStartPoint(POINT* pOut, int left, int top, int right, int bottom, int nKind)
{
    switch (nKind) {
    case 10:
    case 14:
        *pOut = POINT{left, bottom};
        break;
    case 12:
    case 16:
        *pOut = POINT{right, top};
        break;
    // Other kinds give (0, 0), which a caller cannot tell from a real corner at the origin.
    default:
        *pOut = POINT{0, 0};
        break;
    }
    return pOut;
}

// The offset runs along (dy, -dx): from (0, 0) towards (30, 40) with distance 10 it is (8, -6). A
// negative distance takes the other side.
POINT* PerpendicularOffsetAtStart(POINT start, POINT end, int nDistance, POINT* pOut)
{
    const double dx = static_cast<double>(end.x) - start.x;
    const double dy = static_cast<double>(end.y) - start.y;
    // Axis-parallel lines move by exactly nDistance without a division. Coinciding points also
    // come here and move in positive x.
    if (dx == 0) {
        *pOut = dy >= 0 ? POINT{start.x + nDistance, start.y} : POINT{start.x - nDistance, start.y};
    } else if (dy == 0) {
        *pOut = dx >= 0 ? POINT{start.x, start.y - nDistance} : POINT{start.x, start.y + nDistance};
    } else {
        const double len = std::sqrt(dx * dx + dy * dy) + kGeoZero;
        *pOut = POINT{start.x + RoundToInt(dy * nDistance / len), start.y - RoundToInt(dx * nDistance / len)};
    }
    return pOut;
}

POINT* PerpendicularOffsetAtEnd(POINT start, POINT end, int nDistance, POINT* pOut)
{
    // The direction is taken backwards here and the signs below are flipped to match, so the
    // offset falls on the same side as at the start. Changing one without the other would make the
    // two offsets cross the line.
    const double dx = static_cast<double>(start.x) - end.x;
    const double dy = static_cast<double>(start.y) - end.y;
    if (dx == 0) {
        *pOut = dy >= 0 ? POINT{end.x - nDistance, end.y} : POINT{end.x + nDistance, end.y};
    } else if (dy == 0) {
        *pOut = dx >= 0 ? POINT{end.x, end.y + nDistance} : POINT{end.x, end.y - nDistance};
    } else {
        const double len = std::sqrt(dx * dx + dy * dy) + kGeoZero;
        *pOut = POINT{end.x - RoundToInt(dy * nDistance / len), end.y + RoundToInt(dx * nDistance / len)};
    }
    return pOut;
}
