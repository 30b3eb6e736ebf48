// Hit tests with the active view's tolerance, in integer arithmetic.
#include "mathkit/ViewHitTest.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SpanSet.h"

namespace {

constexpr long long kViewHitMaxSamples = 1 << 20;  // chords per curve, whatever its size
constexpr double kViewHitFullTurn = 1e-6;

bool ViewHitNear(POINT p, POINT q, long long t)
{
    return std::llabs(static_cast<long long>(p.x) - q.x) <= t && std::llabs(static_cast<long long>(p.y) - q.y) <= t;
}

bool ViewHitSegment(POINT p, POINT a, POINT b, int nTolerance)
{
    const long long t = std::llabs(nTolerance);
    if (ViewHitNear(p, a, t) || ViewHitNear(p, b, t))
        return true;
    if (ViewHitNear(a, b, t))
        return false;  // a segment of about one point is hit only at its ends
    // Squares in 128 bits: the coordinates' differences overflow 32-bit and even 64-bit squares.
    const long long dx = static_cast<long long>(b.x) - a.x, dy = static_cast<long long>(b.y) - a.y;
    const long long bpx = static_cast<long long>(b.x) - p.x, bpy = static_cast<long long>(b.y) - p.y;
    const long long apx = static_cast<long long>(a.x) - p.x, apy = static_cast<long long>(a.y) - p.y;
    using Wide = __int128;
    const Wide length2 = Wide{dx} * dx + Wide{dy} * dy;
    if (Wide{bpx} * bpx + Wide{bpy} * bpy > length2 || Wide{apx} * apx + Wide{apy} * apy > length2)
        return false;
    long long e;
    if (std::llabs(dx) > std::llabs(dy)) {
        const long long k = static_cast<long long>(static_cast<double>(-apx) * dy / dx);
        e = -apy - k;
    } else {
        const long long k = static_cast<long long>(static_cast<double>(-apy) * dx / dy);
        e = -apx - k;
    }
    return std::llabs(e) < nTolerance;
}

double ViewHitAngle(POINT from, POINT to)
{
    return std::atan2(static_cast<double>(to.y) - from.y, static_cast<double>(to.x) - from.x);
}

double ViewHitRaised(double a) { return a < 0 ? a + 2 * kGeoPi : a; }

POINT ViewHitBezierAt(const POINT* c, double t)
{
    const double s = 1 - t;
    const double b0 = s * s * s, b1 = 3 * t * s * s, b2 = 3 * t * t * s, b3 = t * t * t;
    return POINT{TruncToInt(b0 * c[0].x + b1 * c[1].x + b2 * c[2].x + b3 * c[3].x),
                 TruncToInt(b0 * c[0].y + b1 * c[1].y + b2 * c[2].y + b3 * c[3].y)};
}

bool ViewHitBezier(POINT p, const POINT* c, int nTolerance)
{
    POINT lo, hi;
    GetPointsMin(&lo, c, 4);
    GetPointsMax(&hi, c, 4);
    const double w = static_cast<double>(hi.x) - lo.x;
    const double h = static_cast<double>(hi.y) - lo.y;
    const long long n = std::min(static_cast<long long>(std::sqrt(w * w + h * h)), kViewHitMaxSamples);
    if (n == 0)
        return ViewHitNear(p, c[0], std::llabs(nTolerance));  // a curve of one point
    // Every chord lies within the control box (samples truncate by less than 1).
    const long long margin = std::llabs(nTolerance) + 1;
    if (p.x < lo.x - margin || p.x > hi.x + margin || p.y < lo.y - margin || p.y > hi.y + margin)
        return false;
    const double step = 1.0 / static_cast<double>(n);
    POINT previous = c[0];
    double t = 0;
    for (long long i = 0; i < n; ++i) {
        t += step;
        const POINT next = ViewHitBezierAt(c, t);
        if (ViewHitSegment(p, previous, next, nTolerance))
            return true;
        previous = next;
    }
    return false;
}

} // namespace

int GetHitTolerance()
{
    const CUnitMapper* pMapper = GetUnitConverter(0);
    return pMapper->DeviceToLogicalLength(kHandleSize, kAxisX) / 2;
}

BOOL IsNearPoint(POINT p, POINT q)
{
    return ViewHitNear(p, q, GetHitTolerance());
}

BOOL HitTestSegment(POINT p, POINT a, POINT b)
{
    return ViewHitSegment(p, a, b, GetHitTolerance());
}

BOOL HitTestPolyline(POINT p, const POINT* pPoints, int nCount, BOOL bClosed)
{
    if (nCount <= 0)
        return FALSE;
    const int t = GetHitTolerance();
    for (int i = 0; i + 1 < nCount; ++i) {
        if (ViewHitSegment(p, pPoints[i], pPoints[i + 1], t))
            return TRUE;
    }
    return bClosed && ViewHitSegment(p, pPoints[nCount - 1], pPoints[0], t);
}

BOOL HitTestBezierChain(POINT p, const POINT* pPoints, int nCount)
{
    const int t = GetHitTolerance();
    for (int k = 0; 3 * k + 3 < nCount; ++k) {
        if (ViewHitBezier(p, pPoints + 3 * k, t))
            return TRUE;
    }
    return FALSE;
}

BOOL HitTestArcCurve(POINT p, POINT c, POINT s, POINT e, int r)
{
    const long long d = TruncToInt(PointDistance(c, p));
    if (std::llabs(d - r) > GetHitTolerance())
        return FALSE;
    const double aS = ViewHitAngle(c, s);
    const double u = ViewHitRaised(ViewHitAngle(c, p) - aS);
    const double w = ViewHitRaised(ViewHitAngle(c, e) - aS);
    return u <= w;
}

BOOL HitTestPieSector(POINT p, POINT c, POINT s, POINT e, int r)
{
    if (TruncToInt(PointDistance(c, p)) > r)
        return FALSE;
    const double aS = ViewHitAngle(c, s);
    const double aE = ViewHitAngle(c, e);
    if (std::fabs(aS - aE) < kViewHitFullTurn)
        return TRUE;  // start and end in one direction: the whole disc
    const double w = ViewHitRaised(aE - aS);
    const double u = ViewHitRaised(ViewHitAngle(c, p) - aS);
    return u <= w;
}

BOOL PtInPolygon(POINT p, const POINT* pPoints, int nCount)
{
    if (nCount < 3)
        return FALSE;
    // The polygon's region lies within the box of its corners: a point outside that box needs
    // no region (most points a hit test asks about are far from most polygons).
    LONG left = pPoints[0].x, right = pPoints[0].x, top = pPoints[0].y, bottom = pPoints[0].y;
    for (int i = 1; i < nCount; ++i) {
        left = std::min(left, pPoints[i].x);
        right = std::max(right, pPoints[i].x);
        top = std::min(top, pPoints[i].y);
        bottom = std::max(bottom, pPoints[i].y);
    }
    if (p.x < left || p.x > right || p.y < top || p.y > bottom)
        return FALSE;
    // Only the region's rows about the point are scanned: a polygon of a million rows then costs
    // no more than a small one. Rows beyond the scan's own window are never in a region.
    const RECT& rcWindow = CScanWindow::Current();
    if (p.x < rcWindow.left || p.x >= rcWindow.right || p.y < rcWindow.top || p.y >= rcWindow.bottom)
        return FALSE;
    const CScanWindow aboutThePoint(RECT{p.x, p.y, p.x + 1, p.y + 1});
    const HRGN hRegion = ::CreatePolygonRgn(pPoints, nCount, ALTERNATE);
    if (!hRegion)
        return FALSE;
    const BOOL bInside = ::PtInRegion(hRegion, p.x, p.y);
    ::DeleteObject(hRegion);
    return bInside;
}

BOOL SegmentMayCrossBox(int x0, int y0, int x1, int y1, POINT p, POINT q)
{
    const int left = std::min(x0, x1), right = std::max(x0, x1);
    const int top = std::min(y0, y1), bottom = std::max(y0, y1);
    if ((p.x >= right && q.x >= right) || (p.x <= left && q.x <= left) || (p.y >= bottom && q.y >= bottom) ||
        (p.y <= top && q.y <= top))
        return FALSE;
    return TRUE;
}
