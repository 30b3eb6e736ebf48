/*
 * Turns polygons, ellipses, rounded rectangles and discs into rows of half-open spans [x0, x1) in
 * a CSpanSet, and turns curves into lists of points. The scan functions read
 * CScanWindow::Current() to limit the rows they visit, so the window has to be set before they are
 * called. The curve functions ignore the window and append points in doubles, which a caller can
 * hand on to ScanPolygons as figures. Results are added to what the output already holds; ScanDisc
 * leaves normalising to its caller.
 */
#include "platform/gdi/Geometry.h"

#include "platform/gdi/GdiTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/gdi/CubicHalving.h"

namespace geometry {

// Slack against rounding noise: a coordinate computed as 5.00000001 must still count as 5, and
// ceil(5.00000001 - 1e-7) gives 5 where a bare ceil would give 6.
constexpr double kEpsilon = 1e-7;

// A value within [nLow, nHigh], as an int: coordinates of a recorded picture may lie far past
// any int, or be no number at all, and only what lands in the window is drawn.
int ClampedInt(double v, int nLow, int nHigh)
{
    // Written as a negated test so that NaN, which fails every comparison, also returns nLow. The
    // cast below then sees only values strictly between two ints, where it is well defined.
    if (!(v > nLow))
        return nLow;
    return v < nHigh ? int(v) : nHigh;
}

// One non-horizontal side of a polygon, stored top end first whatever way it was drawn; nWinding
// remembers the drawn direction. Since y0 < y1, dxdy is never a division by zero.
struct Edge {
    double y0, y1;  // y0 < y1
    double x0;      // x at y0
    double dxdy;
    int nWinding;   // +1 downward, -1 upward
};

struct Crossing {
    double x;
    int nWinding;
};

// Extent of row y of the ellipse inscribed in the box, sampled at pixel centres.
bool EllipseRow(double left, double top, double right, double bottom, int y, int& x0, int& x1)
{
    // For a 4 by 4 box at the origin, row 0 has py = -0.75 and hw = 1.32, so x0 = ceil(0.18) = 1
    // and x1 = floor(2.82) + 1 = 3: pixels 1 and 2 are covered. Row 1 gives 0 to 4.
    const double a = (right - left) / 2, b = (bottom - top) / 2;
    if (a <= 0 || b <= 0)
        return false;
    const double cx = left + a, cy = top + b;
    const double py = (y + 0.5 - cy) / b;
    if (py < -1 - kEpsilon || py > 1 + kEpsilon)
        return false;
    // The tolerance above lets py pass 1 by a hair, so the max keeps the square root from a
    // negative argument.
    const double hw = a * std::sqrt(std::max(0.0, 1 - py * py));
    const RECT& rcWindow = CScanWindow::Current();
    x0 = ClampedInt(std::ceil(cx - hw - 0.5 - kEpsilon), rcWindow.left, rcWindow.right);
    x1 = ClampedInt(std::floor(cx + hw - 0.5 + kEpsilon) + 1, rcWindow.left, rcWindow.right);
    return x0 < x1;
}

}  // namespace geometry

// Sweeps the rows from top to bottom with a list of active edges, sorts where they cross each row,
// and fills between neighbouring crossings that the fill mode counts as inside. All figures share
// one sweep, so they can cut holes in one another.
void ScanPolygons(const DPoint* pPoints, const int* pCounts, int nPolygons, int nFillMode, CSpanSet& out)
{
    std::vector<geometry::Edge> arrEdges;
    double yMin = 1e300, yMax = -1e300;
    const DPoint* pFigure = pPoints;
    for (int n = 0; n < nPolygons; ++n) {
        const int nCount = pCounts[n];
        for (int i = 0; i < nCount; ++i) {
            const DPoint a = pFigure[i];
            // The modulo joins the last point to the first, so figures need not repeat their
            // starting point.
            const DPoint b = pFigure[(i + 1) % nCount];
            // A horizontal side would divide by zero below and adds no crossing; the sides at its
            // two ends already bound the row.
            if (a.y == b.y)
                continue;
            geometry::Edge e;
            if (a.y < b.y)
                e = {a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y), 1};
            else
                e = {b.y, a.y, b.x, (a.x - b.x) / (a.y - b.y), -1};
            yMin = std::min(yMin, e.y0);
            yMax = std::max(yMax, e.y1);
            arrEdges.push_back(e);
        }
        pFigure += nCount;
    }
    if (arrEdges.empty())
        return;
    // Sorting by top end lets nNext move forward only. The active list points into this vector, so
    // it must not be changed from here on.
    std::sort(arrEdges.begin(), arrEdges.end(), [](const geometry::Edge& a, const geometry::Edge& b) { return a.y0 < b.y0; });
    const RECT& rcWindow = CScanWindow::Current();
    // Rows run from the top inclusive to the bottom exclusive: a figure from y = 0 to y = 4 covers
    // rows 0 to 3.
    const int nFirstRow = geometry::ClampedInt(std::ceil(yMin - geometry::kEpsilon), rcWindow.top, rcWindow.bottom);
    const int nEndRow = geometry::ClampedInt(std::ceil(yMax - geometry::kEpsilon), rcWindow.top, rcWindow.bottom);
    std::vector<const geometry::Edge*> arrActive;
    std::vector<geometry::Crossing> arrCrossings;
    std::size_t nNext = 0;
    for (int y = nFirstRow; y < nEndRow; ++y) {
        while (nNext < arrEdges.size() && arrEdges[nNext].y0 <= y + geometry::kEpsilon)
            arrActive.push_back(&arrEdges[nNext++]);
        // An edge ending on this row is dropped before crossings are taken, so a vertex where one
        // edge ends and the next begins counts once and not twice.
        arrActive.erase(std::remove_if(arrActive.begin(), arrActive.end(),
                                       [y](const geometry::Edge* e) { return e->y1 <= y + geometry::kEpsilon; }),
                        arrActive.end());
        arrCrossings.clear();
        for (const geometry::Edge* e : arrActive)
            if (y >= e->y0 - geometry::kEpsilon)
                arrCrossings.push_back({e->x0 + (y - e->y0) * e->dxdy, e->nWinding});
        std::sort(arrCrossings.begin(), arrCrossings.end(),
                  [](const geometry::Crossing& a, const geometry::Crossing& b) { return a.x < b.x; });
        int nWinding = 0;
        // With two nested squares drawn the same way, the crossings carry +1, +1, -1, -1. WINDING
        // sums to 1, 2, 1 and fills all three gaps; otherwise the count runs 1, 2, 3 and the even
        // middle gap stays a hole.
        for (std::size_t i = 0; i + 1 < arrCrossings.size(); ++i) {
            nWinding += nFillMode == WINDING ? arrCrossings[i].nWinding : 1;
            const bool bInside = nFillMode == WINDING ? nWinding != 0 : (nWinding & 1) != 0;
            if (!bInside)
                continue;
            // Rounding both ends up makes the left edge inclusive and the right exclusive:
            // crossings at 1.5 and 4 give pixels 2 and 3. Shapes sharing an edge therefore do not
            // overlap.
            const double x0 = std::ceil(arrCrossings[i].x - geometry::kEpsilon);
            const double x1 = std::ceil(arrCrossings[i + 1].x - geometry::kEpsilon);
            out.Add(y, geometry::ClampedInt(x0, rcWindow.left, rcWindow.right),
                    geometry::ClampedInt(x1, rcWindow.left, rcWindow.right));
        }
    }
    out.Normalize();
}

// Visits only rows inside both box and window; an empty box adds nothing, as EllipseRow refuses
// it.
void ScanEllipse(int left, int top, int right, int bottom, CSpanSet& out)
{
    const RECT& rcWindow = CScanWindow::Current();
    for (int y = std::max<int>(top, rcWindow.top); y < std::min<int>(bottom, rcWindow.bottom); ++y) {
        int x0, x1;
        if (geometry::EllipseRow(left, top, right, bottom, y, x0, x1))
            out.Add(y, x0, x1);
    }
    out.Normalize();
}

void ScanRoundRect(int left, int top, int right, int bottom, int nWidth, int nHeight, CSpanSet& out)
{
    if (right <= left || bottom <= top)
        return;
    // In 64 bits: the box and the corner may span more than an int.
    nWidth = int(std::clamp<std::int64_t>(std::llabs(nWidth), 0, std::int64_t(right) - left));
    // The sign of a corner size is dropped and the size is limited to the box, so -6 on a box 4
    // high becomes 4.
    nHeight = int(std::clamp<std::int64_t>(std::llabs(nHeight), 0, std::int64_t(bottom) - top));
    // Without a corner extent in both directions there is no ellipse to sample, and the shape is
    // the plain rectangle.
    if (nWidth == 0 || nHeight == 0) {
        out.AddRect(RECT{left, top, right, bottom});
        out.Normalize();
        return;
    }
    // Height of each corner band. With top 0, bottom 10 and nHeight 5 it is 2.5, so rows 0, 1, 8
    // and 9 are curved and rows 2 to 7 keep the full width.
    const double dHalf = nHeight / 2.0;
    const RECT& rcWindow = CScanWindow::Current();
    for (int y = std::max<int>(top, rcWindow.top); y < std::min<int>(bottom, rcWindow.bottom); ++y) {
        int x0 = left, x1 = right;
        int a0, a1, b0, b1;
        if (y + 0.5 < top + dHalf) {
            if (!geometry::EllipseRow(left, top, left + nWidth, top + nHeight, y, a0, a1) ||
                !geometry::EllipseRow(right - nWidth, top, right, top + nHeight, y, b0, b1))
                continue;
            x0 = a0;
            x1 = b1;
        } else if (y + 0.5 > bottom - dHalf) {
            if (!geometry::EllipseRow(left, bottom - nHeight, left + nWidth, bottom, y, a0, a1) ||
                !geometry::EllipseRow(right - nWidth, bottom - nHeight, right, bottom, y, b0, b1))
                continue;
            x0 = a0;
            x1 = b1;
        }
        out.Add(y, x0, x1);
    }
    out.Normalize();
}

// Finds the interior first and subtracts it. A pixel is interior when its left and right
// neighbours survive the shrinking and the copies shifted down and up by one row also hold it. A 3
// by 3 square has only its centre as interior, leaving 8 pixels.
CSpanSet BoundaryOf(const CSpanSet& shape)
{
    CSpanSet shrunk;
    // Needs normalised spans: if [0, 3) and [3, 6) were stored apart, pixels 2 and 3 at the seam
    // would wrongly drop out of the interior.
    for (const Span& s : shape.Spans())
        shrunk.Add(s.y, s.x0 + 1, s.x1 - 1);
    CSpanSet above = shape;
    above.Offset(0, 1);
    CSpanSet below = shape;
    below.Offset(0, -1);
    const CSpanSet interior = shrunk.Intersect(above).Intersect(below);
    return shape.Minus(interior);
}

void ScanDisc(double cx, double cy, double r, CSpanSet& out)
{
    if (r <= 0)
        return;
    const RECT& rcWindow = CScanWindow::Current();
    const int y0 = geometry::ClampedInt(std::ceil(cy - r - geometry::kEpsilon), rcWindow.top, rcWindow.bottom);
    // This bound is inclusive, hence the window limits less one; a disc wholly above or below the
    // window gives y1 < y0 and no rows.
    const int y1 = geometry::ClampedInt(std::floor(cy + r + geometry::kEpsilon), rcWindow.top - 1, rcWindow.bottom - 1);
    for (int y = y0; y <= y1; ++y) {
        const double dy = y - cy;
        // Radius 1 around (5, 5) gives pixel 5 on rows 4 and 6, and pixels 4 to 6 on row 5.
        const double hw = std::sqrt(std::max(0.0, r * r - dy * dy));
        const double x0 = std::ceil(cx - hw - geometry::kEpsilon);
        const double x1 = std::floor(cx + hw + geometry::kEpsilon) + 1;
        out.Add(y, geometry::ClampedInt(x0, rcWindow.left, rcWindow.right),
                geometry::ClampedInt(x1, rcWindow.left, rcWindow.right));
    }
}

namespace geometry {

void FlattenRecursive(DPoint p0, DPoint p1, DPoint p2, DPoint p3, int nDepth, std::vector<DPoint>& out)
{
    // Flat enough when the control points lie within a quarter pixel of the chord.
    auto isFlat = [](DPoint q0, DPoint q1, DPoint q2, DPoint q3) {
        // Each cross product is a control point's distance from the chord times the chord's
        // length, so comparing squares avoids a square root. On a chord of length 10 with both
        // points 0.1 off, the sum is 2 and 4 <= 6.25 is flat; at 0.2 off, 16 is not.
        const double dx = q3.x - q0.x, dy = q3.y - q0.y;
        const double d1 = std::fabs((q1.x - q3.x) * dy - (q1.y - q3.y) * dx);
        const double d2 = std::fabs((q2.x - q3.x) * dy - (q2.y - q3.y) * dx);
        const double dLength2 = dx * dx + dy * dy;
        const bool bFlat = (d1 + d2) * (d1 + d2) <= 0.0625 * (dLength2 > 0 ? dLength2 : 1);
        // When both ends coincide the cross products are zero whatever the curve's shape, so the
        // distance test counts only for a chord with length.
        return (bFlat && dLength2 > 0) ||
               (dLength2 == 0 && d1 + d2 == 0 && std::fabs(q1.x - q0.x) + std::fabs(q1.y - q0.y) < 0.25);
    };
    constexpr int kDeepest = 12;
    cubichalving::FlattenByHalving<DPoint, kDeepest>(p0, p1, p2, p3, nDepth, isFlat, out);
}

}  // namespace geometry

void FlattenBezier(DPoint p0, DPoint p1, DPoint p2, DPoint p3, std::vector<DPoint>& out)
{
    geometry::FlattenRecursive(p0, p1, p2, p3, 0, out);
}

DPoint EllipsePointToward(double left, double top, double right, double bottom, double x, double y)
{
    const double a = (right - left) / 2, b = (bottom - top) / 2;
    const double cx = left + a, cy = top + b;
    const double dx = x - cx, dy = y - cy;
    // With no direction to follow, or a flat box, the answer falls back to the middle of the
    // right-hand side.
    if ((dx == 0 && dy == 0) || a <= 0 || b <= 0)
        return DPoint{cx + a, cy};
    // Scales the ray so that the ellipse equation equals 1. In a box 4 wide and 2 high, aiming
    // from (2, 1) at (10, 1) gives t = 1 / sqrt(64 / 4) = 0.25 and the point (4, 1).
    const double t = 1.0 / std::sqrt((dx * dx) / (a * a) + (dy * dy) / (b * b));
    return DPoint{cx + dx * t, cy + dy * t};
}

// Steps are chosen to be about two units long on the larger radius: a full turn at radius 100
// takes ceil(314.16) = 315 steps and adds 316 points.
void ArcPoints(double left, double top, double right, double bottom, double a0, double dSweep, std::vector<DPoint>& out)
{
    const double a = (right - left) / 2, b = (bottom - top) / 2;
    const double cx = left + a, cy = top + b;
    // Held in doubles first: a far box would give more steps than an int can count.
    const int nSteps = geometry::ClampedInt(std::ceil(std::fabs(dSweep) * std::max(a, b) / 2), 2, 4096);
    for (int i = 0; i <= nSteps; ++i) {
        // Computed afresh from i, so rounding does not build up along the arc.
        const double t = a0 + dSweep * i / nSteps;
        // The sine is subtracted because y grows downwards; positive angles thus go up from the
        // right-hand point.
        out.push_back(DPoint{cx + a * std::cos(t), cy - b * std::sin(t)});
    }
}

void EllipseBeziers(double left, double top, double right, double bottom, std::vector<DPoint>& out)
{
    // The usual control length for a quarter circle, 4 * (sqrt(2) - 1) / 3, which puts the middle
    // of each cubic on the ellipse.
    constexpr double kKappa = 0.5522847498307936;
    const double a = (right - left) / 2, b = (bottom - top) / 2;
    const double cx = left + a, cy = top + b;
    const double ka = a * kKappa, kb = b * kKappa;
    // Starts at the right-hand point and runs counter-clockwise, as recorded paths do.
    out.push_back({cx + a, cy});
    // Each group of three is two control points and an end point, which also starts the next
    // quarter. The last point equals the first, closing the outline.
    out.push_back({cx + a, cy - kb}); out.push_back({cx + ka, cy - b}); out.push_back({cx, cy - b});
    out.push_back({cx - ka, cy - b}); out.push_back({cx - a, cy - kb}); out.push_back({cx - a, cy});
    out.push_back({cx - a, cy + kb}); out.push_back({cx - ka, cy + b}); out.push_back({cx, cy + b});
    out.push_back({cx + ka, cy + b}); out.push_back({cx + a, cy + kb}); out.push_back({cx + a, cy});
}
