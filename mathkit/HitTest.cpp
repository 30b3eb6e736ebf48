// Geometric hit tests on points, segments, rectangles, arcs, ellipses and Bezier curves.
#include "mathkit/HitTest.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "mathkit/ArcBezier.h"
#include "mathkit/GeoMath.h"
#include "mathkit/RectHandles.h"

namespace {

// Decides whether a point hits a drawn shape, either its outline within a tolerance or its inside.
// Arcs and ellipses first check the direction from the centre against a sweep and then a distance.
// Bezier curves have two routes: one halves the curve on a local stack until the pieces are flat
// enough for the segment test, the other passes callbacks and a probe record to BezierWalk and
// reads the answer from that record. Outline limits combine the tolerance with half the line
// width, and the comparisons against them are strict.
constexpr double kHitBezierFlatness = 0.4;
// Limits the pieces waiting to be tested; a piece whose halves would no longer fit is tested as it
// stands.
constexpr int kHitBezierStack = 32;

// Left and top belong to the rectangle, right and bottom do not, so neighbouring rectangles never
// both claim a point and one of zero size holds none.
bool HitTestContains(const RECT& rc, POINT p)
{
    return p.x >= rc.left && p.x < rc.right && p.y >= rc.top && p.y < rc.bottom;
}

// The sweep from start to end, both in hundredths; start = end is the whole turn.
bool HitTestInSweep(int nAngle, int nStart, int nEnd)
{
    if (nStart == nEnd)
        return true;
    // Both angles are measured from the start, so a sweep passing through zero needs no case of
    // its own. The two ends count as inside.
    return NormalizeAngle100(nEnd - nStart) >= NormalizeAngle100(nAngle - nStart);
}

} // namespace

BOOL IsPointNearPoint(POINT c, POINT p, int nExtra, int nTolerance)
{
    // A tolerance below kHitPointTolerance is raised to it. The sum is 64-bit so that the bounds
    // below cannot overflow. The square is half open: with h = 5 it takes offsets from -5 to 4.
    const long long h = static_cast<long long>(nExtra) + std::max(nTolerance, kHitPointTolerance);
    return p.x >= c.x - h && p.x < c.x + h && p.y >= c.y - h && p.y < c.y + h;
}

BOOL IsPointNearSegment(POINT s, POINT e, POINT p, int nWidth, int nTolerance)
{
    const int tolerance = nTolerance == 0 ? kHitSegmentTolerance : nTolerance;
    // The ends come first because the test along the line accepts nothing beyond them.
    if (IsPointNearPoint(s, p, 0, tolerance) || IsPointNearPoint(e, p, 0, tolerance))
        return TRUE;
    const double dx = static_cast<double>(e.x) - s.x;
    const double dy = static_cast<double>(e.y) - s.y;
    const double band = 2.0 * tolerance;
    if (std::fabs(dx) < band && std::fabs(dy) < band)
        return FALSE;  // a short segment is hit only at its ends
    const long long limit = static_cast<long long>(tolerance) + nWidth / 2;
    // Stepping along the longer axis keeps the divisor as large as possible and away from zero on
    // steep lines.
    if (std::fabs(dy) < std::fabs(dx)) {
        const double t = (p.x - static_cast<double>(s.x)) / dx;
        // Written as a negated range so that a NaN is rejected as well.
        if (!(t >= 0 && t <= 1))
            return FALSE;
        // The gap is measured along y, not at right angles to the line. From (0, 0) to (100, 50),
        // a point at (40, 23) has t = 0.4, meets the line at 20 and is 3 away. Slanted lines thus
        // have a slightly narrower band than level ones.
        return std::llabs(static_cast<long long>(RoundToInt(dy * t)) + s.y - p.y) < limit;
    }
    const double t = (p.y - static_cast<double>(s.y)) / dy;
    if (!(t >= 0 && t <= 1))
        return FALSE;
    return std::llabs(static_cast<long long>(RoundToInt(t * dx)) + s.x - p.x) < limit;
}

BOOL HitTestRect(RECT rc, POINT p, BOOL bEdgesOnly, int nTolerance)
{
    // The inside test ignores the tolerance.
    if (!bEdgesOnly)
        return HitTestContains(rc, p);
    const int tolerance = nTolerance == 0 ? kHitSegmentTolerance : nTolerance;
    RECT bands[4];
    GetRectEdgeBands(rc, bands, 2 * tolerance, -tolerance);
    return std::any_of(bands, bands + 4, [p](const RECT& band) { return HitTestContains(band, p); });
}

// Tolerance 0 is replaced by the default only here; IsPointNearArcCurve called directly takes 0
// literally. The sector test uses neither width nor tolerance.
BOOL HitTestArc(POINT centre, POINT p, int nRadius, BOOL bOnCurve, int nStart, int nEnd, int nWidth, int nTolerance)
{
    if (bOnCurve)
        return IsPointNearArcCurve(centre, p, nRadius, nStart, nEnd, nWidth,
                                   nTolerance == 0 ? kHitCurveTolerance : nTolerance);
    return IsPointInArcSector(centre, p, nRadius, nStart, nEnd);
}

BOOL IsPointInArcSector(POINT centre, POINT p, int nRadius, int nStart, int nEnd)
{
    if (!HitTestInSweep(LineAngle100(centre, p), nStart, nEnd))
        return FALSE;
    return TruncToInt(PointDistance(centre, p)) < nRadius;
}

BOOL IsPointNearArcCurve(POINT centre, POINT p, int nRadius, int nStart, int nEnd, int nWidth, int nTolerance)
{
    if (!HitTestInSweep(LineAngle100(centre, p), nStart, nEnd))
        return FALSE;
    // With radius 50, width 2 and tolerance 3, a distance of 53.7 is off by 3 after truncation,
    // which is below the limit of 4 and hits.
    return TruncToInt(std::fabs(PointDistance(centre, p) - nRadius)) < static_cast<long long>(nTolerance) + nWidth / 2;
}

BOOL HitTestEllipse(RECT rc, POINT p, BOOL bOnCurve, int nStart, int nEnd, int nWidth, int nTolerance)
{
    if (bOnCurve)
        return IsPointNearEllipseCurve(rc, p, nStart, nEnd, nWidth, nTolerance == 0 ? kHitCurveTolerance : nTolerance);
    return IsPointInEllipseSector(rc, p, nStart, nEnd);
}

BOOL IsPointInEllipseSector(RECT rc, POINT p, int nStart, int nEnd)
{
    const double a = (static_cast<double>(rc.right) - rc.left) / 2;
    const double b = (static_cast<double>(rc.bottom) - rc.top) / 2;
    const POINT centre{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    if (!HitTestInSweep(LineAngle100(centre, p), nStart, nEnd))
        return FALSE;
    // An ellipse has no single radius, so the curve point in p's direction is found first and its
    // distance from the centre becomes the limit. A point exactly at that distance is outside.
    const int v = EllipseAngleOfPoint(TruncToInt(a), TruncToInt(b), 0, centre.x, centre.y, p.x, p.y);
    POINT onEllipse;
    EllipsePointAtAngle(&onEllipse, TruncToInt(a), TruncToInt(b), 0, v, centre.x, centre.y);
    return PointDistance(centre, onEllipse) > PointDistance(centre, p);
}

BOOL IsPointNearEllipseCurve(RECT rc, POINT p, int nStart, int nEnd, int nWidth, int nTolerance)
{
    const double a = (static_cast<double>(rc.right) - rc.left) / 2;
    const double b = (static_cast<double>(rc.bottom) - rc.top) / 2;
    const POINT centre{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    if (!HitTestInSweep(LineAngle100(centre, p), nStart, nEnd))
        return FALSE;
    // Points outside the rectangle miss whatever the tolerance, so the band does not reach past
    // its sides.
    if (p.x > rc.right || p.x < rc.left || p.y > rc.bottom || p.y < rc.top)
        return FALSE;
    const double dx = static_cast<double>(p.x) - centre.x;
    const double dy = static_cast<double>(p.y) - centre.y;
    // The integer centre of an odd width can put dx a half unit beyond the radius, and an
    // ellipse without width has no ratio: both are pulled into acos's range.
    const double ratio = std::fabs(a) < kGeoZero ? 0.0 : std::clamp(dx / a, -1.0, 1.0);
    // This is the curve's height above the centre at dx: with a = 50, b = 30 and dx = 30 the ratio
    // is 0.6, the sine 0.8 and the height 24.
    const double height = b * std::sin(std::acos(ratio));
    // The curve passes above and below the centre at this x, and the nearer pass counts. The gap
    // is purely vertical.
    const double nearest = std::min(std::fabs(height - dy), std::fabs(-height - dy));
    return TruncToInt(nearest) < static_cast<long long>(nTolerance) + nWidth / 2;
}

namespace {

struct HitTestBezierPiece {
    DPOINT p[4];
};

void HitTestHalve(const DPOINT p[4], DPOINT left[4], DPOINT right[4])
{
    BezierSplit(p, 0.5, left, right);
}

// No flattened piece of the curve can be hit from farther than this outside its control box.
bool HitTestBoxMisses(const DPOINT p[4], double x, double y, double margin)
{
    // A Bezier curve stays inside the hull of its control points, so their box is enough to rule a
    // piece out.
    double left = p[0].x, right = p[0].x, top = p[0].y, bottom = p[0].y;
    for (int i = 1; i < 4; ++i) {
        left = std::min(left, p[i].x);
        right = std::max(right, p[i].x);
        top = std::min(top, p[i].y);
        bottom = std::max(bottom, p[i].y);
    }
    return x < left - margin || x > right + margin || y < top - margin || y > bottom + margin;
}

} // namespace

BOOL IsPointNearBezier(const POINT c[4], int nWidth, int px, int py, int nTolerance)
{
    const POINT p{px, py};
    // Must be no smaller than the reach of IsPointNearSegment, or real hits would be thrown away
    // by the box test. Widen it together with that test.
    const double margin = std::max(std::abs(static_cast<double>(nTolerance)), static_cast<double>(kHitPointTolerance)) +
                          std::abs(nWidth / 2) + 2;
    HitTestBezierPiece stack[kHitBezierStack];
    for (int i = 0; i < 4; ++i)
        stack[0].p[i] = DPOINT{static_cast<double>(c[i].x), static_cast<double>(c[i].y)};
    int top = 1;
    while (top > 0) {
        // Copied, not referenced: the split below writes one half into the slot this piece came
        // from.
        const HitTestBezierPiece piece = stack[--top];
        if (HitTestBoxMisses(piece.p, px, py, margin))
            continue;
        const double legs = DistanceOrAxis(piece.p[0], piece.p[1]) + DistanceOrAxis(piece.p[1], piece.p[2]) +
                            DistanceOrAxis(piece.p[2], piece.p[3]);
        const double chord = DistanceOrAxis(piece.p[0], piece.p[3]);
        // The three control legs are as long as the chord only when the piece is straight, so a
        // small difference means flat. The second condition keeps the split within the stack.
        if (std::fabs(legs - chord) <= kHitBezierFlatness || top + 2 > kHitBezierStack) {
            const POINT s{RoundToInt(piece.p[0].x), RoundToInt(piece.p[0].y)};
            const POINT e{RoundToInt(piece.p[3].x), RoundToInt(piece.p[3].y)};
            if (IsPointNearSegment(s, e, p, nWidth, nTolerance))
                return TRUE;
            continue;
        }
        // The first half goes on top and is taken next, so the curve is searched from start to
        // end.
        HitTestHalve(piece.p, stack[top + 1].p, stack[top].p);
        top += 2;
    }
    return FALSE;
}

namespace {

// Carries input and result through the callback's untyped pointer. target and rc have no default,
// so a caller must set the one its callback reads.
struct HitTestWalkProbe {
    POINT target;
    RECT rc;
    bool found = false;
    bool any = false;
    bool outside = false;
    // Starts inside out, so the first point visited sets all four sides.
    RECT bounds{2147483647, 2147483647, -2147483647 - 1, -2147483647 - 1};
};

BOOL HitTestWalkNear(int x, int y, void* pUser)
{
    auto* probe = static_cast<HitTestWalkProbe*>(pUser);
    const long long dx = static_cast<long long>(x) - probe->target.x;
    const long long dy = static_cast<long long>(y) - probe->target.y;
    // found is overwritten at each call, so the FALSE returned on a hit must end the walk for the
    // hit to last.
    probe->found = dx * dx + dy * dy < static_cast<long long>(kHitWalkDistance) * kHitWalkDistance;
    return !probe->found;
}

BOOL HitTestWalkAllInside(int x, int y, void* pUser)
{
    auto* probe = static_cast<HitTestWalkProbe*>(pUser);
    // Lets the caller tell a walk that visited nothing from one whose points were all inside.
    probe->any = true;
    probe->outside = !HitTestContains(probe->rc, POINT{x, y});
    return !probe->outside;
}

BOOL HitTestWalkAnyInside(int x, int y, void* pUser)
{
    auto* probe = static_cast<HitTestWalkProbe*>(pUser);
    probe->found = HitTestContains(probe->rc, POINT{x, y});
    return !probe->found;
}

BOOL HitTestWalkGrow(int x, int y, void* pUser)
{
    RECT& rc = static_cast<HitTestWalkProbe*>(pUser)->bounds;
    rc.left = std::min<LONG>(rc.left, x);
    rc.top = std::min<LONG>(rc.top, y);
    rc.right = std::max<LONG>(rc.right, x);
    rc.bottom = std::max<LONG>(rc.bottom, y);
    return TRUE;
}

BOOL HitTestWalk(const POINT c[4], BEZIERWALKPROC pfn, HitTestWalkProbe* pProbe)
{
    return BezierWalk(c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y, pfn, pProbe);
}

} // namespace

BOOL IsPointNearBezierWalk(const POINT c[4], int px, int py)
{
    HitTestWalkProbe probe;
    probe.target = POINT{px, py};
    // Only the visited points are measured, not the stretches between them.
    HitTestWalk(c, HitTestWalkNear, &probe);
    return probe.found;
}

BOOL AreAllBezierPointsInRect(const POINT c[4], RECT rc)
{
    HitTestWalkProbe probe;
    probe.rc = rc;
    HitTestWalk(c, HitTestWalkAllInside, &probe);
    return probe.any && !probe.outside;
}

BOOL IsAnyBezierPointInRect(const POINT c[4], RECT rc)
{
    HitTestWalkProbe probe;
    probe.rc = rc;
    HitTestWalk(c, HitTestWalkAnyInside, &probe);
    return probe.found;
}

// The callback always continues, so the bounds cover each point visited. If none is, pOut receives
// the inside-out start value.
BOOL BezierWalkBounds(const POINT c[4], RECT* pOut)
{
    HitTestWalkProbe probe;
    const BOOL result = HitTestWalk(c, HitTestWalkGrow, &probe);
    *pOut = probe.bounds;
    return result;
}
