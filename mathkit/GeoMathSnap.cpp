// Snapping of dragged points, small integer tests and affine products.
#include "mathkit/GeoMath.h"

#include <cmath>
#include <cstdlib>

#include "mathkit/GeoMathDetail.h"

namespace {

// Pulls a dragged point onto an axis or diagonal through an anchor, tests distance, turning sense
// and direction of integer vectors, and multiplies affine transforms. The snapping functions first
// turn the point into signed and absolute offsets from the anchor, then change at most one
// coordinate in place. The 45-degree pair also sorts the offset into one of three regions. Offsets
// are 64 bits wide and cross products 128, so the integer tests are exact over the whole int
// range.
struct GeoSnapOffset {
    long long dx, dy, adx, ady;
};

GeoSnapOffset GeoSnapOffsetOf(const POINT* p, int ax, int ay)
{
    const long long dx = static_cast<long long>(p->x) - ax;
    const long long dy = static_cast<long long>(p->y) - ay;
    return GeoSnapOffset{dx, dy, std::llabs(dx), std::llabs(dy)};
}

// -1 when negative, else 1.
long long GeoSnapSide(long long v) { return v < 0 ? -1 : 1; }

enum class GeoSnapRegion { Horizontal, Diagonal, Vertical };

// The 45-degree regions: up to 22.5 degrees horizontal, beyond 67.5 degrees vertical.
GeoSnapRegion GeoSnapRegionOf(const GeoSnapOffset& o)
{
    // dx times the root of 2, less dx, is dx times tan 22.5; plus dx, it is dx times tan 67.5. For
    // dx = 100, f is 141, so heights up to 41 are horizontal, up to 240 diagonal, and vertical
    // from 241.
    const long long f = RoundToInt(static_cast<double>(o.dx) * std::sqrt(2.0));
    if (std::llabs(f - o.dx) >= o.ady)
        return GeoSnapRegion::Horizontal;
    if (o.ady < std::llabs(o.dx + f))
        return GeoSnapRegion::Diagonal;
    return GeoSnapRegion::Vertical;
}

} // namespace

void SnapToAxis(POINT* p, int ax, int ay)
{
    const GeoSnapOffset o = GeoSnapOffsetOf(p, ax, ay);
    // The larger offset survives. On a tie x moves, so an exact diagonal snaps to the vertical
    // through the anchor.
    if (o.ady < o.adx)
        p->y = ay;
    else
        p->x = ax;
}

// Grows the shorter offset to the longer: (10, 3) from (0, 0) becomes (10, 10). A zero offset
// counts as positive, so (10, 0) also becomes (10, 10). The clamp is needed because the grown
// offset can pass the int range.
void SnapToDiagonalOuter(POINT* p, int ax, int ay)
{
    const GeoSnapOffset o = GeoSnapOffsetOf(p, ax, ay);
    if (o.ady < o.adx)
        p->y = geomath_detail::ClampToInt(ay + o.adx * GeoSnapSide(o.dy));
    else if (o.adx < o.ady)
        p->x = geomath_detail::ClampToInt(ax + o.ady * GeoSnapSide(o.dx));
}

// Shrinks the longer offset to the shorter: (10, 3) becomes (3, 3). A point level with the anchor,
// such as (10, 0), therefore lands on the anchor itself.
void SnapToDiagonalInner(POINT* p, int ax, int ay)
{
    const GeoSnapOffset o = GeoSnapOffsetOf(p, ax, ay);
    if (o.ady < o.adx)
        p->x = geomath_detail::ClampToInt(ax + o.ady * geomath_detail::SignOf(o.dx));
    else if (o.adx < o.ady)
        p->y = geomath_detail::ClampToInt(ay + o.adx * geomath_detail::SignOf(o.dy));
}

void SnapTo45Outer(POINT* p, int ax, int ay)
{
    const GeoSnapOffset o = GeoSnapOffsetOf(p, ax, ay);
    // The point is already on an axis. Leaving here also means that neither sign below can be
    // zero.
    if (o.dx == 0 || o.dy == 0)
        return;
    switch (GeoSnapRegionOf(o)) {
    case GeoSnapRegion::Horizontal:
        p->y = ay;
        break;
    case GeoSnapRegion::Diagonal:
        if (o.ady < o.adx)
            p->y = geomath_detail::ClampToInt(ay + o.adx * geomath_detail::SignOf(o.dy));
        else
            p->x = geomath_detail::ClampToInt(ax + o.ady * geomath_detail::SignOf(o.dx));
        break;
    case GeoSnapRegion::Vertical:
        p->x = ax;
        break;
    }
}

// Uses the same regions as SnapTo45Outer, but a diagonal shrinks the longer offset: (10, 6)
// becomes (6, 6) here and (10, 10) there, while (10, 3) becomes (10, 0) in both.
void SnapTo45Inner(POINT* p, int ax, int ay)
{
    const GeoSnapOffset o = GeoSnapOffsetOf(p, ax, ay);
    if (o.dx == 0 || o.dy == 0)
        return;
    switch (GeoSnapRegionOf(o)) {
    case GeoSnapRegion::Horizontal:
        p->y = ay;
        break;
    case GeoSnapRegion::Diagonal:
        if (o.ady < o.adx)
            p->x = geomath_detail::ClampToInt(ax + o.ady * geomath_detail::SignOf(o.dx));
        else
            p->y = geomath_detail::ClampToInt(ay + o.adx * geomath_detail::SignOf(o.dy));
        break;
    case GeoSnapRegion::Vertical:
        p->x = ax;
        break;
    }
}

BOOL IsPointWithinRadius(POINT p, POINT q, int r)
{
    // 64-bit, so that large radii do not overflow the squares.
    const long long dx = static_cast<long long>(p.x) - q.x;
    const long long dy = static_cast<long long>(p.y) - q.y;
    const long long rr = r;
    // The box tests must come before the squares, since they bound both differences by r. They
    // also reject a negative r. A point exactly on the circle counts: (3, 4) with r = 5 compares
    // 25 with 25.
    return std::llabs(dx) <= rr && std::llabs(dy) <= rr && rr * rr >= dx * dx + dy * dy;
}

namespace {

// Products of coordinate differences need more than 64 bits at the ends of the int32 range.
using GeoSnapWide = __int128;

int GeoSnapCrossSign(long long ux, long long uy, long long vx, long long vy)
{
    const GeoSnapWide cross = GeoSnapWide{ux} * vy - GeoSnapWide{uy} * vx;
    return (cross > 0) - (cross < 0);
}

} // namespace

BOOL IsTriangleTurnNonPositive(int x1, int y1, int x2, int y2, int x3, int y3)
{
    const long long ax = x2 - static_cast<long long>(x1), ay = y2 - static_cast<long long>(y1);
    const long long bx = x3 - static_cast<long long>(x2), by = y3 - static_cast<long long>(y2);
    const long long cx = x1 - static_cast<long long>(x3), cy = y1 - static_cast<long long>(y3);
    // The three edges close the triangle, so their cross products are equal and the sum is -3, 0
    // or 3. Points on one line give 0 and so TRUE.
    const int sum = GeoSnapCrossSign(ax, ay, bx, by) + GeoSnapCrossSign(bx, by, cx, cy) + GeoSnapCrossSign(cx, cy, ax, ay);
    return sum <= 0;
}

BOOL IsPolygonTurnNonPositive(const POINT* pPoints, int nCount)
{
    if (nCount < 3)
        return TRUE;
    int sum = 0;
    for (int i = 0; i < nCount; ++i) {
        const POINT& p0 = pPoints[i];
        const POINT& p1 = pPoints[(i + 1) % nCount];
        const POINT& p2 = pPoints[(i + 2) % nCount];
        // Only the sign of each corner's turn counts, not its size, and straight corners add 0. An
        // L shape with five corners one way and one the other sums to 4 or -4.
        sum += GeoSnapCrossSign(static_cast<long long>(p1.x) - p0.x, static_cast<long long>(p1.y) - p0.y,
                                static_cast<long long>(p2.x) - p1.x, static_cast<long long>(p2.y) - p1.y);
    }
    return sum <= 0;
}

BOOL AreVectorsPerpendicular(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const long long ux = x2 - static_cast<long long>(x1), uy = y2 - static_cast<long long>(y1);
    const long long vx = x4 - static_cast<long long>(x3), vy = y4 - static_cast<long long>(y3);
    const long long wx = vx - ux, wy = vy - uy;
    // By Pythagoras the squared lengths add up to that of the difference only when the dot product
    // is 0. A vector of zero length therefore counts as perpendicular.
    return GeoSnapWide{ux} * ux + GeoSnapWide{uy} * uy + GeoSnapWide{vx} * vx + GeoSnapWide{vy} * vy ==
           GeoSnapWide{wx} * wx + GeoSnapWide{wy} * wy;
}

// Compares the directions (a - c, b - d) and (e - g, f - h) by cross-multiplying, so no slope is
// divided. Opposite directions and zero lengths count as parallel.
BOOL AreVectorsParallel(int a, int b, int c, int d, int e, int f, int g, int h)
{
    return GeoSnapWide{static_cast<long long>(a) - c} * (static_cast<long long>(f) - h) ==
           GeoSnapWide{static_cast<long long>(e) - g} * (static_cast<long long>(b) - d);
}

void MultiplyAffine(const double a[6], const double b[6], double pOut[6])
{
    // The product applies a first and then b: a shift of 5 followed by a scale of 2 gives dx = 10.
    // Everything is computed before the first store, so pOut may be a or b.
    const double m11 = a[0] * b[0] + a[1] * b[2];
    const double m12 = a[0] * b[1] + a[1] * b[3];
    const double m21 = a[2] * b[0] + a[3] * b[2];
    const double m22 = a[2] * b[1] + a[3] * b[3];
    const double dx = a[4] * b[0] + a[5] * b[2] + b[4];
    const double dy = a[4] * b[1] + a[5] * b[3] + b[5];
    pOut[0] = m11;
    pOut[1] = m12;
    pOut[2] = m21;
    pOut[3] = m22;
    pOut[4] = dx;
    pOut[5] = dy;
}
