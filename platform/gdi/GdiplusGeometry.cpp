/*
 * Turns paths, arcs and pen strokes into point lists in double precision and answers hit and
 * distance questions on them. FlattenFigures maps path points through a matrix and replaces curves
 * by short chords; the resulting figures can go to the hit tests, to OffsetFigure or to
 * StrokeOutline. StrokeOutline builds a stroke from overlapping pieces, one rectangle per segment
 * plus joins and caps, which AddOriented turns the same way so that a winding fill merges them. No
 * state is kept between calls.
 */
#include "platform/gdi/GdiplusGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/CubicHalving.h"

namespace Gdiplus {

namespace gdipgeom {

constexpr double kPi = 3.14159265358979323846;
constexpr int kMaxCubicDepth = 16;

void FlattenCubicRec(GpPoint p0, GpPoint p1, GpPoint p2, GpPoint p3, double tol2, int depth, std::vector<GpPoint>& out)
{
    // Flat enough when both control points lie within tol of the chord.
    auto isFlat = [tol2](GpPoint q0, GpPoint q1, GpPoint q2, GpPoint q3) {
        const double dx = q3.x - q0.x, dy = q3.y - q0.y;
        // Each cross product is a control point's distance from the chord line times the chord
        // length, and comparing squares avoids the root. With a chord of 10 and both points 0.1
        // away, dd is 2, and 4 <= tol2 * 100 holds from a tolerance of 0.2 up, so the sum of the
        // distances is what counts.
        const double d1 = std::fabs((q1.x - q3.x) * dy - (q1.y - q3.y) * dx);
        const double d2 = std::fabs((q2.x - q3.x) * dy - (q2.y - q3.y) * dx);
        const double len2 = dx * dx + dy * dy;
        const double dd = d1 + d2;
        // When the ends nearly coincide, as in a loop, the cross products shrink to nothing and
        // would pass a wide loop as flat, so distances from q0 are tested instead.
        if (len2 < 1e-12) {
            const double e1 = (q1.x - q0.x) * (q1.x - q0.x) + (q1.y - q0.y) * (q1.y - q0.y);
            const double e2 = (q2.x - q0.x) * (q2.x - q0.x) + (q2.y - q0.y) * (q2.y - q0.y);
            return std::max(e1, e2) <= tol2;
        }
        return dd * dd <= tol2 * len2;
    };
    cubichalving::FlattenByHalving<GpPoint, kMaxCubicDepth>(p0, p1, p2, p3, depth, isFlat, out);
}

GpPoint Apply(const double* m, const PointF& pt)
{
    if (!m)
        return GpPoint{pt.X, pt.Y};
    return GpPoint{m[0] * pt.X + m[2] * pt.Y + m[4], m[1] * pt.X + m[3] * pt.Y + m[5]};
}

double SegmentDistance(GpPoint a, GpPoint b, double x, double y)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // A segment of zero length gets t = 0, which gives the distance to a instead of a division by
    // zero. Clamping keeps the nearest point between the ends.
    double t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double px = a.x + t * dx - x, py = a.y + t * dy - y;
    return std::sqrt(px * px + py * py);
}

// Shoelace sum, the modulo supplying the closing edge. The square (0,0), (1,0), (1,1), (0,1) gives
// +1, so positive means clockwise on a y-down surface.
double SignedArea(const std::vector<GpPoint>& pts)
{
    double a = 0;
    for (std::size_t i = 0, n = pts.size(); i < n; ++i) {
        const GpPoint& p = pts[i];
        const GpPoint& q = pts[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

// Adds a polygon to out, turned to positive orientation.
void AddOriented(std::vector<GpPoint> pts, std::vector<GpFigure>& out)
{
    if (pts.size() < 3)
        return;
    // Overlapping pieces of opposite orientation would cancel to a winding number of 0 and leave
    // holes in the stroke.
    if (SignedArea(pts) < 0)
        std::reverse(pts.begin(), pts.end());
    GpFigure fig;
    fig.pts = std::move(pts);
    fig.bClosed = true;
    out.push_back(std::move(fig));
}

void AddDisc(GpPoint c, double r, std::vector<GpFigure>& out)
{
    // Keeps the edges about two units long or shorter: r = 10 gives ceil(31.4) = 32 corners, while
    // r = 2 would give 7 and is raised to 8.
    const int n = std::max(8, int(std::ceil(2 * kPi * r / 2.0)));
    std::vector<GpPoint> pts;
    pts.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        pts.push_back(GpPoint{c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    AddOriented(std::move(pts), out);
}

// Removes repeated points so that every segment has a direction.
std::vector<GpPoint> Deduplicate(const GpFigure& figure)
{
    std::vector<GpPoint> pts;
    for (const GpPoint& p : figure.pts)
        if (pts.empty() || std::fabs(pts.back().x - p.x) > 1e-9 || std::fabs(pts.back().y - p.y) > 1e-9)
            pts.push_back(p);
    // A closed figure that repeats its first point at the end would get a closing segment of zero
    // length, and the callers divide by that length.
    if (figure.bClosed && pts.size() > 1 && std::fabs(pts.front().x - pts.back().x) < 1e-9 &&
        std::fabs(pts.front().y - pts.back().y) < 1e-9)
        pts.pop_back();
    return pts;
}

// Adds the cap as a polygon of its own at the end of the line. For end (10,0), dir (1,0) and h = 2
// the square cap has the corners (10,2), (12,2), (12,-2), (10,-2). Styles without a case add
// nothing.
void AddCap(GpPoint end, GpPoint dir, double h, LineCap cap, std::vector<GpFigure>& out)
{
    // dir is the unit direction pointing out of the line at this end.
    const GpPoint n{-dir.y, dir.x};
    switch (cap) {
    case LineCapSquare:
    case LineCapSquareAnchor:
        AddOriented({{end.x + n.x * h, end.y + n.y * h},
                     {end.x + n.x * h + dir.x * h, end.y + n.y * h + dir.y * h},
                     {end.x - n.x * h + dir.x * h, end.y - n.y * h + dir.y * h},
                     {end.x - n.x * h, end.y - n.y * h}},
                    out);
        break;
    case LineCapRound:
    case LineCapRoundAnchor: AddDisc(end, h, out); break;
    case LineCapTriangle:
        AddOriented({{end.x + n.x * h, end.y + n.y * h}, {end.x + dir.x * h, end.y + dir.y * h}, {end.x - n.x * h, end.y - n.y * h}},
                    out);
        break;
    default: break;
    }
}

void AddJoin(GpPoint p, GpPoint d0, GpPoint d1, double h, LineJoin join, double miterLimit, std::vector<GpFigure>& out)
{
    // The sine of the turn, as d0 and d1 are unit vectors. A line going straight on leaves no gap
    // to fill, but a reversal has a zero sine too, hence the test of the dot product.
    const double cross = d0.x * d1.y - d0.y * d1.x;
    if (std::fabs(cross) < 1e-12 && d0.x * d1.x + d0.y * d1.y > 0)
        return;
    if (join == LineJoinRound) {
        AddDisc(p, h, out);
        return;
    }
    // The outer side is opposite to the turn.
    const double s = cross > 0 ? -1.0 : 1.0;
    // a and b are the outer corners of the two segment rectangles at p. For d0 = (1,0) and d1 =
    // (0,1), s is -1, which puts a at p + (0,-h) and b at p + (h,0).
    const GpPoint a{p.x - d0.y * h * s, p.y + d0.x * h * s};
    const GpPoint b{p.x - d1.y * h * s, p.y + d1.x * h * s};
    if (join == LineJoinBevel) {
        AddOriented({p, a, b}, out);
        return;
    }
    // Half-angle formula: the miter tip lies h / cosHalf from p, so a right-angle turn gives 0.707
    // and a ratio of 1.414. The max keeps rounding from putting a negative value under the root.
    const double cosHalf = std::sqrt(std::max(0.0, (1 + d0.x * d1.x + d0.y * d1.y) / 2));
    const double miter = cosHalf > 1e-9 ? 1 / cosHalf : 1e9;
    const GpPoint bis{(a.x + b.x) / 2 - p.x, (a.y + b.y) / 2 - p.y};
    const double bisLen = std::hypot(bis.x, bis.y);
    // On a reversal a and b lie opposite each other with p in the middle, so there is no bisector
    // to extend.
    if (bisLen < 1e-12) {
        AddOriented({p, a, b}, out);
        return;
    }
    if (miter <= miterLimit) {
        const double k = h * miter / bisLen;
        AddOriented({p, a, {p.x + bis.x * k, p.y + bis.y * k}, b}, out);
        return;
    }
    if (join == LineJoinMiterClipped) {
        // Cut the miter at the limit distance.
        const double limit = h * miterLimit;
        const double k = limit / bisLen;
        const GpPoint tip{p.x + bis.x * k, p.y + bis.y * k};
        const GpPoint u{bis.x / bisLen, bis.y / bisLen};
        const GpPoint perp{-u.y, u.x};
        const double w = std::fabs((a.x - p.x) * perp.x + (a.y - p.y) * perp.y);
        const double t = std::min(1.0, (limit - bisLen) / std::max(1e-9, h * miter - bisLen));
        const double half = w * (1 - t);
        AddOriented({p, a, {tip.x + perp.x * half, tip.y + perp.y * half}, {tip.x - perp.x * half, tip.y - perp.y * half}, b},
                    out);
        return;
    }
    AddOriented({p, a, b}, out);
}

}  // namespace gdipgeom

void FlattenCubic(GpPoint p0, GpPoint p1, GpPoint p2, GpPoint p3, double tol, std::vector<GpPoint>& out)
{
    const double t = tol > 0.01 ? tol : 0.01;
    gdipgeom::FlattenCubicRec(p0, p1, p2, p3, t * t, 0, out);
}

void FlattenFigures(const std::vector<PointF>& arrPoints, const std::vector<BYTE>& arrTypes, const double* m, double tol,
                    std::vector<GpFigure>& out)
{
    const std::size_t n = std::min(arrPoints.size(), arrTypes.size());
    // Points into out, so it is taken afresh after each emplace_back, which may move the figures.
    // Null means that no figure is open.
    GpFigure* pFig = nullptr;
    for (std::size_t i = 0; i < n; ++i) {
        const BYTE type = arrTypes[i] & PathPointTypePathTypeMask;
        const GpPoint p = gdipgeom::Apply(m, arrPoints[i]);
        if (type == PathPointTypeStart || !pFig) {
            out.emplace_back();
            pFig = &out.back();
            pFig->pts.push_back(p);
        } else if (type == PathPointTypeBezier && i + 2 < n) {
            const GpPoint p2 = gdipgeom::Apply(m, arrPoints[i + 1]);
            const GpPoint p3 = gdipgeom::Apply(m, arrPoints[i + 2]);
            FlattenCubic(pFig->pts.back(), p, p2, p3, tol, pFig->pts);
            // Skips to the curve's end point, whose type byte carries the close flag tested below.
            // A Bezier point with fewer than two points after it is taken as a line end.
            i += 2;
        } else {
            pFig->pts.push_back(p);
        }
        if (arrTypes[i] & PathPointTypeCloseSubpath) {
            pFig->bClosed = true;
            pFig = nullptr;
        }
    }
}

bool PointInFigures(const std::vector<GpFigure>& figures, double x, double y, FillMode fillMode)
{
    // Both count the edges that a ray towards +x meets. Inside the inner of two nested squares
    // drawn the same way there are 2 crossings and a winding of 2 or -2, so only the winding mode
    // fills there.
    int nWinding = 0, nCrossings = 0;
    for (const GpFigure& fig : figures) {
        const std::size_t n = fig.pts.size();
        for (std::size_t i = 0; i < n; ++i) {
            const GpPoint& a = fig.pts[i];
            const GpPoint& b = fig.pts[(i + 1) % n];
            // Half-open in y so shared vertices count once.
            if ((a.y <= y) == (b.y <= y))
                continue;
            const double t = (y - a.y) / (b.y - a.y);
            const double xi = a.x + t * (b.x - a.x);
            if (xi > x) {
                ++nCrossings;
                nWinding += b.y > a.y ? 1 : -1;
            }
        }
    }
    return fillMode == FillModeWinding ? nWinding != 0 : (nCrossings & 1) != 0;
}

double DistanceToFigures(const std::vector<GpFigure>& figures, double x, double y)
{
    double best = 1e300;
    for (const GpFigure& fig : figures) {
        const std::size_t n = fig.pts.size();
        if (n == 1)
            best = std::min(best, std::hypot(fig.pts[0].x - x, fig.pts[0].y - y));
        for (std::size_t i = 0; i + 1 < n; ++i)
            best = std::min(best, gdipgeom::SegmentDistance(fig.pts[i], fig.pts[i + 1], x, y));
        if (fig.bClosed && n > 2)
            best = std::min(best, gdipgeom::SegmentDistance(fig.pts[n - 1], fig.pts[0], x, y));
    }
    return best;
}

GpFigure OffsetFigure(const GpFigure& figure, double offset)
{
    constexpr double kOffsetMiterLimit = 4.0;
    const std::vector<GpPoint> pts = gdipgeom::Deduplicate(figure);
    GpFigure result;
    result.bClosed = figure.bClosed;
    const std::size_t n = pts.size();
    if (n < 2) {
        result.pts = pts;
        return result;
    }
    // Unit normal of the segment starting at point i; travel along +x gives (0,-1). Deduplicate
    // has removed segments of zero length.
    auto normalOf = [&](std::size_t i) {
        const GpPoint& a = pts[i];
        const GpPoint& b = pts[(i + 1) % n];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        return GpPoint{(b.y - a.y) / len, -(b.x - a.x) / len};
    };
    const std::size_t nSegments = figure.bClosed ? n : n - 1;
    for (std::size_t i = 0; i < n; ++i) {
        const bool bHasPrev = figure.bClosed || i > 0;
        const bool bHasNext = figure.bClosed || i + 1 < n;
        // The previous segment is i - 1, wrapping to the last one at point 0 of a closed figure.
        // At the ends of an open line one normal serves for both sides.
        GpPoint nPrev = bHasPrev ? normalOf((i + nSegments - 1) % nSegments) : normalOf(0);
        GpPoint nNext = bHasNext ? normalOf(i % nSegments) : nPrev;
        if (!bHasPrev)
            nPrev = nNext;
        GpPoint bis{nPrev.x + nNext.x, nPrev.y + nNext.y};
        const double bisLen2 = bis.x * bis.x + bis.y * bis.y;
        double k = 1.0;
        if (bisLen2 > 1e-12) {
            // dot is the cosine of half the turn, and moving by offset / dot along the bisector
            // keeps both neighbouring segments at the full offset. A right-angle turn gives k =
            // 1.414; sharp turns stop at 4.
            const double dot = (bis.x * nNext.x + bis.y * nNext.y) / std::sqrt(bisLen2);
            k = std::min(kOffsetMiterLimit, dot > 1e-9 ? 1 / dot : kOffsetMiterLimit);
            const double len = std::sqrt(bisLen2);
            bis = GpPoint{bis.x / len, bis.y / len};
        } else {
            // Opposite normals cancel out on a reversal, leaving no bisector to follow.
            bis = nNext;
        }
        result.pts.push_back(GpPoint{pts[i].x + bis.x * offset * k, pts[i].y + bis.y * offset * k});
    }
    return result;
}

void StrokeOutline(const GpFigure& figure, double h, LineJoin join, double miterLimit, LineCap startCap, LineCap endCap,
                   std::vector<GpFigure>& out)
{
    const std::vector<GpPoint> pts = gdipgeom::Deduplicate(figure);
    const std::size_t n = pts.size();
    if (n == 0 || h <= 0)
        return;
    if (n == 1) {
        if (startCap == LineCapRound || endCap == LineCapRound)
            gdipgeom::AddDisc(pts[0], h, out);
        return;
    }
    const std::size_t nSegments = figure.bClosed ? n : n - 1;
    // Kept for the joins and caps, which need the directions of neighbouring segments after the
    // rectangles are done.
    std::vector<GpPoint> dirs(nSegments);
    for (std::size_t i = 0; i < nSegments; ++i) {
        const GpPoint& a = pts[i];
        const GpPoint& b = pts[(i + 1) % n];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        dirs[i] = GpPoint{(b.x - a.x) / len, (b.y - a.y) / len};
        const GpPoint nrm{-dirs[i].y * h, dirs[i].x * h};
        gdipgeom::AddOriented({{a.x + nrm.x, a.y + nrm.y}, {b.x + nrm.x, b.y + nrm.y}, {b.x - nrm.x, b.y - nrm.y}, {a.x - nrm.x, a.y - nrm.y}},
                              out);
    }
    for (std::size_t i = 1; i < nSegments; ++i)
        gdipgeom::AddJoin(pts[i], dirs[i - 1], dirs[i], h, join, miterLimit, out);
    if (figure.bClosed) {
        gdipgeom::AddJoin(pts[0], dirs[nSegments - 1], dirs[0], h, join, miterLimit, out);
        return;
    }
    // The first direction is reversed because AddCap expects one that points out of the line.
    gdipgeom::AddCap(pts[0], GpPoint{-dirs[0].x, -dirs[0].y}, h, startCap, out);
    gdipgeom::AddCap(pts[n - 1], dirs[nSegments - 1], h, endCap, out);
}

double EllipseParamAngle(double w, double h, double angleDegrees)
{
    // The parameter t with (a cos t, b sin t) on the ray at the given angle.
    const double rad = angleDegrees * gdipgeom::kPi / 180.0;
    if (w <= 0 || h <= 0)
        return rad;
    // On the ray tan t = (w / h) * tan(angle), and the full sizes have the same ratio as the half
    // axes. With w = 200 and h = 100, 45 degrees becomes atan2(2, 1), about 63.4 degrees.
    const double t = std::atan2(w * std::sin(rad), h * std::cos(rad));
    // Keep the same number of whole turns as the angle.
    const double turns = std::floor(rad / (2 * gdipgeom::kPi));
    double result = t + turns * 2 * gdipgeom::kPi;
    // atan2 answers within half a turn of zero, so 270 degrees on a circle comes back as -90 and
    // is raised here to 270.
    while (result < rad - gdipgeom::kPi)
        result += 2 * gdipgeom::kPi;
    while (result > rad + gdipgeom::kPi)
        result -= 2 * gdipgeom::kPi;
    return result;
}

void ArcToBeziers(const RectF& rect, double startAngle, double sweepAngle, std::vector<PointF>& out)
{
    const double a = rect.Width / 2.0, b = rect.Height / 2.0;
    const double cx = rect.X + a, cy = rect.Y + b;
    if (sweepAngle > 360)
        sweepAngle = 360;
    if (sweepAngle < -360)
        sweepAngle = -360;
    const double t0 = EllipseParamAngle(rect.Width, rect.Height, startAngle);
    const double t1 = std::fabs(sweepAngle) >= 360 ? t0 + (sweepAngle > 0 ? 2 : -2) * gdipgeom::kPi
                                                   : EllipseParamAngle(rect.Width, rect.Height, startAngle + sweepAngle);
    double total = t1 - t0;
    // The parameter sweep keeps the sign and size class of the requested sweep.
    if (sweepAngle > 0 && total < 0)
        total += 2 * gdipgeom::kPi;
    if (sweepAngle < 0 && total > 0)
        total -= 2 * gdipgeom::kPi;
    // At most a quarter turn per Bezier. The 1e-9 stops a rounding excess from adding a fifth
    // piece to a full ellipse, and a zero sweep still yields one piece, so 1 + 3 * nParts points
    // are appended.
    const int nParts = std::max(1, int(std::ceil(std::fabs(total) / (gdipgeom::kPi / 2) - 1e-9)));
    const double step = total / nParts;
    // Control arm length on a unit circle, about 0.5523 for a quarter turn and negative for a
    // backward sweep.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    double t = t0;
    out.push_back(PointF(REAL(cx + a * std::cos(t)), REAL(cy + b * std::sin(t))));
    for (int i = 0; i < nParts; ++i) {
        const double u = t + step;
        const double c0 = std::cos(t), s0 = std::sin(t), c1 = std::cos(u), s1 = std::sin(u);
        out.push_back(PointF(REAL(cx + a * (c0 - k * s0)), REAL(cy + b * (s0 + k * c0))));
        out.push_back(PointF(REAL(cx + a * (c1 + k * s1)), REAL(cy + b * (s1 - k * c1))));
        out.push_back(PointF(REAL(cx + a * c1), REAL(cy + b * s1)));
        t = u;
    }
}

}  // namespace Gdiplus
