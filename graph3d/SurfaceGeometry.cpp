/*
 * Decides where points and segments meet cell outlines, using 64-bit integer products for exact
 * comparisons and doubles where a division is needed. ClipSegmentToCell ties the pieces together:
 * it crosses a segment with each cell edge through IntersectSegments, which tries the tolerant end
 * tests before it solves the line equations, and it asks IsInPolygonRegion when the segment starts
 * on the outline. No state is kept between calls, and an output point is written only when the
 * result is TRUE.
 */
#include "graph3d/SurfaceGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace surface_geometry {

namespace {

using Int = std::int64_t;

// The region sampler's tolerance for edges that meet a sampled point.
constexpr double kEpsilon = 1e-7;

bool IsBeyond(LONG v, LONG a, LONG b)
{
    return v < std::min(a, b) || v > std::max(a, b);
}

bool IsBeyond(double v, LONG a, LONG b)
{
    return v < std::min(a, b) || v > std::max(a, b);
}

Int SquaredDistance(POINT a, POINT b)
{
    const Int dx = Int(a.x) - b.x, dy = Int(a.y) - b.y;
    return dx * dx + dy * dy;
}

bool SamePoint(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}

LONG RoundHalfAway(double v)
{
    return static_cast<LONG>(v < 0 ? v - 0.5 : v + 0.5);
}

} // namespace

BOOL IsOnSegmentStrict(POINT p, POINT a, POINT b)
{
    if (IsBeyond(p.x, a.x, b.x) || IsBeyond(p.y, a.y, b.y))
        return FALSE;
    // Cross-multiplying the slopes needs no division, so the answer is exact: (2,1) on (0,0)-(4,2)
    // gives 1*4 == 2*2.
    return (Int(p.y) - a.y) * (Int(b.x) - a.x) == (Int(b.y) - a.y) * (Int(p.x) - a.x);
}

BOOL IsOnSegmentTolerant(POINT p, POINT a, POINT b)
{
    if (SamePoint(p, a) || SamePoint(p, b))
        return TRUE;
    if (SamePoint(a, b))
        return FALSE;
    const Int nLength = SquaredDistance(a, b);
    if (SquaredDistance(p, a) > nLength || SquaredDistance(p, b) > nLength)
        return FALSE;
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    double dOffset = 0;
    // Dividing by the longer extent keeps the divisor nonzero, since a and b differ here. On
    // (0,0)-(4,1) the point (3,1) is 1 - 0.75 = 0.25 off and passes; (2,1) is exactly 0.5 off and
    // fails.
    if (std::fabs(dx) > std::fabs(dy))
        dOffset = p.y - (a.y + (p.x - double(a.x)) * dy / dx);
    else
        dOffset = p.x - (a.x + (p.y - double(a.y)) * dx / dy);
    return dOffset > -0.5 && dOffset < 0.5;
}

BOOL IsOnPolygonEdges(POINT p, const POINT* pPoints, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        if (IsOnSegmentStrict(p, pPoints[i], pPoints[(i + 1) % nCount]))
            return TRUE;
    return FALSE;
}

BOOL IntersectSegments(POINT a, POINT b, POINT p, POINT q, POINT* pCrossing)
{
    if (std::max(a.x, b.x) < std::min(p.x, q.x) || std::min(a.x, b.x) > std::max(p.x, q.x) ||
        std::max(a.y, b.y) < std::min(p.y, q.y) || std::min(a.y, b.y) > std::max(p.y, q.y))
        return FALSE;
    for (const POINT& candidate : {a, b})
        if (IsOnSegmentTolerant(candidate, p, q))
            return *pCrossing = candidate, TRUE;
    for (const POINT& candidate : {p, q})
        if (IsOnSegmentTolerant(candidate, a, b))
            return *pCrossing = candidate, TRUE;
    const Int abx = Int(b.x) - a.x, aby = Int(b.y) - a.y, pqx = Int(q.x) - p.x, pqy = Int(q.y) - p.y;
    // Segments on one line that overlap have an end of one on the other and were answered above,
    // so parallel ones left here do not meet.
    if (abx * pqy == pqx * aby)
        return FALSE;
    const double dabx = double(abx), daby = double(aby), dpqx = double(pqx), dpqy = double(pqy);
    // For (0,0)-(10,10) with (0,10)-(10,0) this is 1000 / 200 = 5.
    const double x = ((double(p.y) - a.y) * dpqx * dabx + dpqx * daby * a.x - double(p.x) * dabx * dpqy) /
                     (dpqx * daby - dabx * dpqy);
    if (IsBeyond(x, a.x, b.x) || IsBeyond(x, p.x, q.x))
        return FALSE;
    // A vertical a-b has no x extent to divide by; p-q then has one, because the two are not
    // parallel.
    const double y = a.x == b.x ? (x - p.x) * dpqy / dpqx + p.y : (x - a.x) * daby / dabx + a.y;
    if (IsBeyond(y, a.y, b.y) || IsBeyond(y, p.y, q.y))
        return FALSE;
    *pCrossing = {RoundHalfAway(x), RoundHalfAway(y)};
    return TRUE;
}

BOOL ClipSegmentToCell(POINT ptFrom, POINT ptTo, const POINT pCell[4], POINT* pCrossing)
{
    bool bFound = false;
    Int nBest = 0;
    POINT ptBest{};
    int nToInside = -1;   // worked out when a crossing at ptFrom asks for it
    for (int i = 0; i < 4; ++i) {
        POINT pt{};
        if (!IntersectSegments(pCell[i], pCell[(i + 1) % 4], ptFrom, ptTo, &pt))
            continue;
        // With the cell (0,0)-(10,10) and a start at (0,5), going to (5,5) keeps the start as the
        // crossing; going to (20,5) skips it and finds (10,5).
        if (SamePoint(pt, ptFrom)) {
            if (nToInside < 0) {
                bool bInside = IsInPolygonRegion(ptTo, pCell, 4);
                for (int k = 0; k < 4 && !bInside; ++k)
                    bInside = IsOnSegmentTolerant(ptTo, pCell[k], pCell[(k + 1) % 4]);
                nToInside = bInside ? 1 : 0;
            }
            if (nToInside == 0)
                continue;
        }
        const Int nDistance = SquaredDistance(pt, ptFrom);
        if (!bFound || nDistance < nBest) {
            bFound = true;
            nBest = nDistance;
            ptBest = pt;
        }
    }
    if (bFound)
        *pCrossing = ptBest;
    return bFound ? TRUE : FALSE;
}

BOOL IsInPolygonRegion(POINT p, const POINT* pPoints, int nCount)
{
    // The crossings of the row through p left of p decide, as the region's scan would.
    const double y = p.y;
    int nLeft = 0;
    for (int i = 0; i < nCount; ++i) {
        const POINT a = pPoints[i], b = pPoints[(i + 1) % nCount];
        if (a.y == b.y)
            continue;
        const POINT lo = a.y < b.y ? a : b, hi = a.y < b.y ? b : a;
        // The upper end counts and the lower end does not, so a corner shared by two edges on one
        // side is counted once.
        if (!(lo.y <= y + kEpsilon) || hi.y <= y + kEpsilon)
            continue;
        const double x = lo.x + (y - lo.y) * (double(hi.x) - lo.x) / (double(hi.y) - lo.y);
        // A span runs from ceil(x) of one crossing to ceil(x) of the next, the end left out.
        const double dStart = std::ceil(x - kEpsilon);
        // In a square from 0 to 10, p.x = 0 has one crossing counted and is in; p.x = 10 has two
        // and is out.
        if (dStart <= p.x)
            ++nLeft;
    }
    return (nLeft & 1) ? TRUE : FALSE;
}

} // namespace surface_geometry
