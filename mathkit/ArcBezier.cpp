// Ellipses and elliptic arcs as cubic Bezier points.
#include "mathkit/ArcBezier.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "mathkit/GeoMath.h"

namespace {

// Angles in this code are whole hundredths of a degree, so 18000 is half a turn and 9000 becomes
// pi/2 radians.
constexpr double kArcFrom100 = kGeoPi / 18000.0;
constexpr double kArcTo100 = 18000.0 / kGeoPi;
// The handle length of a quarter circle of radius 1.
constexpr double kArcCircleHandle = 4.0 * (1.4142135623730951 - 1.0) / 3.0;
// The largest sweeps drawn with one and with two cubic curves. No curve therefore covers more than
// 120 degrees, which keeps the approximation close.
constexpr int kArcOneSegmentSweep = 12000;
constexpr int kArcTwoSegmentSweep = 24000;

// Returns 1 + 3 points for each curve: 4, 7 or 10. Equal angles mean the whole ellipse, and then
// *pSweep is not written, so the caller must initialise it.
int ArcPointCount(int nStart, int nEnd, int* pSweep)
{
    if (nStart == nEnd)
        return kEllipseBezierPoints;
    int sweep = nEnd - nStart;
    // An arc may cross angle 0: from 30000 to 3000 the difference is -27000, which becomes 9000.
    // Only one turn is added, so both angles have to lie within the same turn.
    if (nEnd < nStart)
        sweep += kFullTurn100;
    *pSweep = sweep;
    if (sweep <= kArcOneSegmentSweep)
        return 4;
    return sweep > kArcTwoSegmentSweep ? 10 : 7;
}

// Four quarter curves around the origin, starting at the right and going over the top, which is
// counter-clockwise on a y-down screen. Neighbours share their joints and the last point repeats
// the first, so 1 + 4 * 3 = 13 points.
void ArcFullEllipse(double rx, double ry, DPOINT* pOut)
{
    const double kx = kArcCircleHandle * rx;
    const double ky = kArcCircleHandle * ry;
    const DPOINT points[kEllipseBezierPoints] = {
        {rx, 0}, {rx, -ky}, {kx, -ry}, {0, -ry}, {-kx, -ry}, {-rx, -ky}, {-rx, 0},
        {-rx, ky}, {-kx, ry}, {0, ry}, {kx, ry}, {rx, ky}, {rx, 0},
    };
    std::copy(points, points + kEllipseBezierPoints, pOut);
}

// One cubic segment of the axis-parallel ellipse from parameter alpha to beta; writes the two
// control points and the end point (the start point is the previous segment's end).
void ArcSegment(double rx, double ry, double alpha, double beta, DPOINT* pOut)
{
    // Dividing by q puts each control point on the tangent at its end of the arc. For a quarter
    // from 0 to pi/2 the first one comes to (rx, 0.5523 * ry), the same handle as
    // kArcCircleHandle. With at most 120 degrees a segment, q stays above 0.86 and the division is
    // harmless.
    const double q = std::cos((alpha - beta) / 4);
    const double c1 = (3 * alpha + beta) / 4;
    const double c2 = (alpha + 3 * beta) / 4;
    pOut[0] = DPOINT{(4 * std::cos(c1) / q - std::cos(alpha)) * rx / 3, (4 * std::sin(c1) / q - std::sin(alpha)) * ry / 3};
    pOut[1] = DPOINT{(4 * std::cos(c2) / q - std::cos(beta)) * rx / 3, (4 * std::sin(c2) / q - std::sin(beta)) * ry / 3};
    pOut[2] = DPOINT{rx * std::cos(beta), ry * std::sin(beta)};
}

void ArcSegments(double rx, double ry, int nStart, int nSweep, int nCount, DPOINT* pOut)
{
    // The parameter runs clockwise in y-down terms, i.e. counter-clockwise on the screen, by
    // the whole sweep even when the end angle is numerically below the start.
    const double a = -nStart * kArcFrom100;
    const double b = a - nSweep * kArcFrom100;
    // Undoes the count from ArcPointCount: 4, 7 and 10 points give 1, 2 and 3 segments.
    const int segments = (nCount - 1) / 3;
    // The only start point written; every segment after it adds three points, at indexes 1, 4 and
    // 7.
    pOut[0] = DPOINT{rx * std::cos(a), ry * std::sin(a)};
    double from = a;
    for (int i = 1; i <= segments; ++i) {
        // The last segment takes b itself, so rounding in the division cannot move the arc's end.
        const double to = i == segments ? b : a + (b - a) * i / segments;
        ArcSegment(rx, ry, from, to, pOut + 1 + 3 * (i - 1));
        from = to;
    }
}

// Turns before it moves, because the rotation is about the origin and the points are still centred
// there. A rotation of 9000 takes (10, 0) to (0, -10), counter-clockwise on the screen.
void ArcTurnAndMove(DPOINT* pPoints, int nCount, int nRotation, double cx, double cy)
{
    if (nRotation != 0) {
        const double q = -nRotation * kArcFrom100;
        const double cs = std::cos(q);
        const double sn = std::sin(q);
        for (int i = 0; i < nCount; ++i) {
            // A copy, since both new coordinates need the old x and y.
            const DPOINT p = pPoints[i];
            pPoints[i] = DPOINT{p.x * cs - p.y * sn, p.x * sn + p.y * cs};
        }
    }
    for (int i = 0; i < nCount; ++i) {
        pPoints[i].x += cx;
        pPoints[i].y += cy;
    }
}

// Passes the count through even without a buffer. In that case pIn was never filled and must not
// be read.
int ArcRoundInto(int nCount, const DPOINT* pIn, POINT* pOut)
{
    if (pOut && nCount > 0)
        RoundPoints(pIn, pOut, nCount);
    return nCount;
}

// Counter-clockwise screen angle of (x, y) seen from the centre, whole hundredths.
int ArcAngleOf(double cx, double cy, double x, double y)
{
    // cy - y turns the y-down axis over, so points above the centre get positive angles. atan2
    // gives negative angles for the lower half, hence the normalising.
    return NormalizeAngle100(TruncToInt(std::atan2(cy - y, x - cx) * kArcTo100));
}

} // namespace

int EllipseBezierPoints(double x1, double y1, double x2, double y2, DPOINT* pOut)
{
    if (!pOut)
        return kEllipseBezierPoints - 1;
    // The corners may come in either order; afterwards y1 is the upper edge, which the point order
    // below relies on.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const double cx = (x1 + x2) / 2;
    const double cy = (y1 + y2) / 2;
    const double hx = kArcCircleHandle * (x2 - x1) / 2;
    const double hy = kArcCircleHandle * (y2 - y1) / 2;
    const DPOINT points[kEllipseBezierPoints] = {
        {x2, cy}, {x2, cy - hy}, {cx + hx, y1}, {cx, y1}, {cx - hx, y1}, {x1, cy - hy}, {x1, cy},
        {x1, cy + hy}, {cx - hx, y2}, {cx, y2}, {cx + hx, y2}, {x2, cy + hy}, {x2, cy},
    };
    std::copy(points, points + kEllipseBezierPoints, pOut);
    return kEllipseBezierPoints;
}

// The other arc functions here end up in this one. Without pOut it only returns the number of
// points, so a caller can size its buffer; kEllipseBezierPoints is always enough.
int ArcToBezier(double cx, double cy, double rx, double ry, int nRotation, int nStart, int nEnd, BOOL bReverse,
                DPOINT* pOut)
{
    // A clockwise arc is built as the counter-clockwise one between swapped ends and then listed
    // backwards. From 9000 to 0 reversed, it is computed from 0 to 9000 and still starts at 9000.
    if (bReverse)
        std::swap(nStart, nEnd);
    int sweep = 0;
    const int count = ArcPointCount(nStart, nEnd, &sweep);
    if (!pOut)
        return count;
    // Arcs have at most 10 points, so this count marks the full ellipse, which starts at angle 0
    // whatever nStart was.
    if (count == kEllipseBezierPoints)
        ArcFullEllipse(rx, ry, pOut);
    else
        ArcSegments(rx, ry, nStart, sweep, count, pOut);
    ArcTurnAndMove(pOut, count, nRotation, cx, cy);
    if (bReverse)
        std::reverse(pOut, pOut + count);
    return count;
}

int ArcToBezierBySweep(double cx, double cy, double rx, double ry, int nRotation, int nStart, int nSweep,
                       DPOINT* pOut)
{
    // No sweep draws nothing, whereas equal angles passed to ArcToBezier would draw the whole
    // ellipse.
    if (nSweep == 0)
        return 0;
    // The sign of the sweep becomes the direction. From 30000 a sweep of 9000 ends at 39000,
    // wrapped to 3000, and a full turn comes back to the start and so gives the whole ellipse.
    int end = nStart + nSweep;
    WrapAngle100(&end);
    return ArcToBezier(cx, cy, rx, ry, nRotation, nStart, end, nSweep < 0, pOut);
}

int ArcToBezierAt(const DPOINT* pCentre, double rx, double ry, int nRotation, int nStart, int nEnd, BOOL bReverse,
                  DPOINT* pOut)
{
    return ArcToBezier(pCentre->x, pCentre->y, rx, ry, nRotation, nStart, nEnd, bReverse, pOut);
}

int ArcToBezierBySweepAt(const DPOINT* pCentre, double rx, double ry, int nRotation, int nStart, int nSweep,
                         DPOINT* pOut)
{
    return ArcToBezierBySweep(pCentre->x, pCentre->y, rx, ry, nRotation, nStart, nSweep, pOut);
}

int ArcToBezierInt(int cx, int cy, int rx, int ry, int nRotation, int nStart, int nEnd, BOOL bReverse, POINT* pOut)
{
    // Points are computed in doubles and rounded once at the end; the array holds the largest
    // count there is.
    DPOINT points[kEllipseBezierPoints];
    const int count = ArcToBezier(cx, cy, rx, ry, nRotation, nStart, nEnd, bReverse, pOut ? points : nullptr);
    return ArcRoundInto(count, points, pOut);
}

int EllipseArcToBeziers(const POINT* pCentre, int rx, int ry, int nRotation, int nStart, int nEnd, BOOL bReverse,
                        POINT* pOut)
{
    return ArcToBezierInt(pCentre->x, pCentre->y, rx, ry, nRotation, nStart, nEnd, bReverse, pOut);
}

int ArcToBezierBySweepInt(int cx, int cy, int rx, int ry, int nRotation, int nStart, int nSweep, POINT* pOut)
{
    DPOINT points[kEllipseBezierPoints];
    const int count = ArcToBezierBySweep(cx, cy, rx, ry, nRotation, nStart, nSweep, pOut ? points : nullptr);
    return ArcRoundInto(count, points, pOut);
}

int ArcToBezierBySweepIntAt(const POINT* pCentre, int rx, int ry, int nRotation, int nStart, int nSweep,
                            POINT* pOut)
{
    return ArcToBezierBySweepInt(pCentre->x, pCentre->y, rx, ry, nRotation, nStart, nSweep, pOut);
}

int ArcToBezierInRect(RECT rc, int nRotation, int nStart, int nEnd, BOOL bReverse, POINT* pOut)
{
    // Widening before the sum avoids integer overflow and keeps the half: sides 0 and 5 give 2.5.
    // fabs below lets the sides come in either order.
    const double cx = (static_cast<double>(rc.left) + rc.right) / 2;
    const double cy = (static_cast<double>(rc.top) + rc.bottom) / 2;
    DPOINT points[kEllipseBezierPoints];
    const int count = ArcToBezier(cx, cy, std::fabs(cx - rc.left), std::fabs(cy - rc.top), nRotation, nStart, nEnd,
                                  bReverse, pOut ? points : nullptr);
    return ArcRoundInto(count, points, pOut);
}

int ArcToBezierBySweepInRect(RECT rc, int nRotation, int nStart, int nSweep, POINT* pOut)
{
    const double cx = (static_cast<double>(rc.left) + rc.right) / 2;
    const double cy = (static_cast<double>(rc.top) + rc.bottom) / 2;
    DPOINT points[kEllipseBezierPoints];
    const int count = ArcToBezierBySweep(cx, cy, std::fabs(cx - rc.left), std::fabs(cy - rc.top), nRotation, nStart,
                                         nSweep, pOut ? points : nullptr);
    return ArcRoundInto(count, points, pOut);
}

int CircleThroughThreePoints(double x1, double y1, double x2, double y2, double x3, double y3, int nRotation,
                             DPOINT* pOut)
{
    // Slopes of the perpendicular bisectors of P1-P2 and P2-P3; a nearly level side gets the
    // guard slope of a vertical bisector.
    const double s1 = std::fabs(y1 - y2) < 1 ? (x2 - x1) * (y1 < y2 ? -1 : 1) * kGeoVerticalSlope
                                             : -(x2 - x1) / (y2 - y1);
    // Both differences are taken the other way round than for P1-P2, which leaves the quotient's
    // value unchanged.
    const double s2 = std::fabs(y3 - y2) < 1 ? (x2 - x3) * (y2 > y3 ? -1 : 1) * kGeoVerticalSlope
                                             : -(x2 - x3) / (y2 - y3);
    const DPOINT mid12{(x1 + x2) / 2, (y1 + y2) / 2};
    const DPOINT mid23{(x2 + x3) / 2, (y2 + y3) / 2};
    // Stays the centre when the bisectors are parallel, as with three points in a line, where they
    // have no single meeting point.
    DPOINT centre = mid12;
    if (std::fabs(s1 - s2) >= kGeoSlopeEqual &&
        !(std::fabs(s1) > kGeoSlopeVertical && std::fabs(s2) > kGeoSlopeVertical))
        IntersectLinesBySlopes(&centre, mid12, s1, mid23, s2);
    const double radius = DistanceOrAxis(DPOINT{x1, y1}, centre);

    const int a1 = ArcAngleOf(centre.x, centre.y, x1, y1);
    int a2 = ArcAngleOf(centre.x, centre.y, x2, y2);
    int a3 = ArcAngleOf(centre.x, centre.y, x3, y3);
    // Lifts the angles to a1 or above so that they can be compared. With 30000, 3000 and 9000 they
    // become 39000 and 45000, which is counter-clockwise order.
    if (a2 < a1)
        a2 += kFullTurn100;
    if (a3 < a1)
        a3 += kFullTurn100;
    // Counter-clockwise from P1 the arc must meet P2 before P3; otherwise it runs the other way.
    // The points are listed from P3 back to P1, the order the apparatus outlines draw in.
    const BOOL bClockwiseFromFirst = !(a1 < a2 && a2 < a3);
    // The list starts at P3, so an arc that runs counter-clockwise from P1 is asked for reversed.
    // A nonzero nRotation turns the result about the centre, away from the three points.
    return ArcToBezier(centre.x, centre.y, radius, radius, nRotation, a3 % kFullTurn100, a1 % kFullTurn100,
                       !bClockwiseFromFirst, pOut);
}

// The two points only give directions from the centre; the radius is r even if they lie off the
// circle. Two points in the same direction give the full circle.
int ArcByCentreAndEnds(double cx, double cy, double r, double x1, double y1, double x2, double y2, int nRotation,
                       BOOL bReverse, DPOINT* pOut)
{
    return ArcToBezier(cx, cy, r, r, nRotation, ArcAngleOf(cx, cy, x1, y1), ArcAngleOf(cx, cy, x2, y2), bReverse,
                       pOut);
}
