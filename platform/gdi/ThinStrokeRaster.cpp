#include "platform/gdi/ThinStrokeRaster.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Gdiplus {

namespace thinstroke {

constexpr double kSamePoint = 1e-9;
// Beyond this many pixels from the origin the general stroker takes the stroke.
constexpr double kLargestCoordinate = double(1 << 22);
// Directions whose dot product is below this turn back on themselves.
constexpr double kLeastDot = -0.9999;
// Round joins and caps stay within this many pixels of the true arc.
constexpr double kArcTolerance = 0.1;
// A path of more segments than this is left to the general stroker.
constexpr std::size_t kMostSegments = 1 << 14;
constexpr double kPi = 3.14159265358979323846;

GpPoint Plus(GpPoint a, GpPoint b) { return {a.x + b.x, a.y + b.y}; }
GpPoint Minus(GpPoint a, GpPoint b) { return {a.x - b.x, a.y - b.y}; }
GpPoint Times(GpPoint a, double k) { return {a.x * k, a.y * k}; }
double Dot(GpPoint a, GpPoint b) { return a.x * b.x + a.y * b.y; }
double Cross(GpPoint a, GpPoint b) { return a.x * b.y - a.y * b.x; }
// The normal to the left of a unit direction as the pixels lie (y down).
GpPoint Normal(GpPoint u) { return {-u.y, u.x}; }

double PointToSegment(GpPoint p, GpPoint a, GpPoint b)
{
    const GpPoint ab = Minus(b, a);
    const double len2 = Dot(ab, ab);
    const double t = len2 > 0 ? std::clamp(Dot(Minus(p, a), ab) / len2, 0.0, 1.0) : 0.0;
    const GpPoint d = Minus(p, Plus(a, Times(ab, t)));
    return std::sqrt(Dot(d, d));
}

bool SegmentsCross(GpPoint a, GpPoint b, GpPoint c, GpPoint d)
{
    const double d1 = Cross(Minus(b, a), Minus(c, a)), d2 = Cross(Minus(b, a), Minus(d, a));
    const double d3 = Cross(Minus(d, c), Minus(a, c)), d4 = Cross(Minus(d, c), Minus(b, c));
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

double SegmentDistance(GpPoint a, GpPoint b, GpPoint c, GpPoint d)
{
    if (SegmentsCross(a, b, c, d))
        return 0;
    return std::min(std::min(PointToSegment(a, c, d), PointToSegment(b, c, d)),
                    std::min(PointToSegment(c, a, b), PointToSegment(d, a, b)));
}

bool IsSamePoint(GpPoint a, GpPoint b)
{
    const GpPoint d = Minus(a, b);
    return Dot(d, d) <= kSamePoint * kSamePoint;
}

double SignedArea(const std::vector<GpPoint>& contour)
{
    double area = 0;
    for (std::size_t i = 0, n = contour.size(); i < n; ++i)
        area += Cross(contour[i], contour[(i + 1) % n]);
    return area / 2;
}

}  // namespace thinstroke

using namespace thinstroke;

bool CThinStrokeRaster::Build(const GpFigure* pFigures, std::size_t nFigures, const ThinStrokeStyle& style)
{
    m_style = style;
    m_arrEdges.clear();
    m_arrSegments.clear();
    m_arrFigureSegments.clear();
    m_arrFigureClosed.clear();
    m_arrFigureTurning.clear();
    m_dLeft = m_dTop = 1e300;
    m_dRight = m_dBottom = -1e300;
    if (!(style.dHalfWidth > 0))
        return false;
    int nFigure = 0;
    for (std::size_t iFigure = 0; iFigure < nFigures; ++iFigure) {
        const GpFigure& source = pFigures[iFigure];
        if (m_work.arrFigures.size() <= std::size_t(nFigure))
            m_work.arrFigures.emplace_back();
        Figure& fig = m_work.arrFigures[std::size_t(nFigure)];
        fig.pts.clear();
        fig.bClosed = source.bClosed;
        fig.startJoin = style.join;
        for (const GpPoint& p : source.pts) {
            if (!(std::fabs(p.x) < kLargestCoordinate && std::fabs(p.y) < kLargestCoordinate))
                return false;
            if (fig.pts.empty() || !IsSamePoint(p, fig.pts.back()))
                fig.pts.push_back(p);
        }
        if (fig.bClosed && fig.pts.size() > 1 && IsSamePoint(fig.pts[0], fig.pts.back()))
            fig.pts.pop_back();
        // An open figure that ends where it began is a closed one whose ends meet there as its
        // caps have them: flat ends leave the corner's notch, round ones round it off.
        if (!fig.bClosed && fig.pts.size() > 3 && IsSamePoint(fig.pts[0], fig.pts.back())) {
            if (style.cap == ThinCap::Square)
                return false;
            fig.pts.pop_back();
            fig.bClosed = true;
            fig.startJoin = style.cap == ThinCap::Round ? ThinJoin::Round : ThinJoin::Butt;
        }
        // A single point draws nothing with flat caps; its drawn caps are the general stroker's.
        if (fig.pts.size() < 2) {
            if (style.cap == ThinCap::Flat)
                continue;
            return false;
        }
        // A closed figure of two points runs there and back.
        if (fig.bClosed && fig.pts.size() == 2)
            return false;
        if (!AddSegments(fig, nFigure++))
            return false;
    }
    if (m_arrSegments.size() > kMostSegments || PiecesOverlap(nFigure))
        return false;
    // The outline is built only for a stroke known to be drawn here.
    for (int i = 0; i < nFigure; ++i)
        if (!AddOutline(m_work.arrFigures[std::size_t(i)]))
            return false;
    return true;
}

bool CThinStrokeRaster::AddSegments(const Figure& fig, int nFigure)
{
    const std::vector<GpPoint>& p = fig.pts;
    const std::size_t n = p.size();
    const std::size_t nSegments = fig.bClosed ? n : n - 1;
    const double h = m_style.dHalfWidth;
    std::vector<GpPoint>& u = m_work.arrDirections;
    std::vector<double>& len = m_work.arrLengths;
    u.resize(nSegments);
    len.resize(nSegments);
    for (std::size_t i = 0; i < nSegments; ++i) {
        const GpPoint d = Minus(p[(i + 1) % n], p[i]);
        len[i] = std::sqrt(Dot(d, d));
        u[i] = Times(d, 1 / len[i]);
    }
    // Per vertex: how far the inner side's corner lies back along each segment, and how far the
    // outer side's corner reaches, in half widths.
    std::vector<double>& setback = m_work.arrSetbacks;
    std::vector<double>& reach = m_work.arrReaches;
    std::vector<double>& turning = m_work.arrTurns;
    setback.assign(n, 0.0);
    reach.assign(n, 1.0);
    turning.assign(n, 0.0);
    const double capReach = m_style.cap == ThinCap::Square ? std::sqrt(2.0) : 1.0;
    if (!fig.bClosed)
        reach[0] = reach[n - 1] = capReach;
    const std::size_t kFirst = fig.bClosed ? 0 : 1, kEnd = fig.bClosed ? n : n - 1;
    for (std::size_t k = kFirst; k < kEnd; ++k) {
        const GpPoint u1 = u[(k + nSegments - 1) % nSegments], u2 = u[k];
        const double dot = Dot(u1, u2);
        if (dot < kLeastDot)
            return false;
        // tan(a / 2): the setback in half widths; twice it is never less than the angle a.
        const double halfTangent = std::fabs(Cross(u1, u2)) / (1 + dot);
        setback[k] = h * halfTangent;
        turning[k] = 2 * halfTangent;
        const double ml = m_style.dMiterLimit;
        if ((k == 0 ? fig.startJoin : m_style.join) == ThinJoin::Miter && 2 <= ml * ml * (1 + dot))
            reach[k] = std::sqrt(2 / (1 + dot));
    }
    // How far the figure has turned from its first segment to the start of each segment, at
    // least (each turn counted as twice the tangent of its half).
    double dTurned = 0;
    for (std::size_t i = 0; i < nSegments; ++i) {
        const std::size_t end = (i + 1) % n;
        if (setback[i] + setback[end] > len[i])
            return false;
        if (i > 0 || fig.bClosed)
            dTurned += turning[i];
        m_arrSegments.push_back({p[i], p[end], h * std::max(reach[i], reach[end]), dTurned, nFigure, int(i)});
    }
    m_arrFigureSegments.push_back(int(nSegments));
    m_arrFigureClosed.push_back(fig.bClosed);
    m_arrFigureTurning.push_back(dTurned);
    return true;
}

bool CThinStrokeRaster::AddOutline(const Figure& fig)
{
    const std::vector<GpPoint>& p = fig.pts;
    const std::size_t n = p.size();
    const std::size_t nSegments = fig.bClosed ? n : n - 1;
    std::vector<GpPoint>& u = m_work.arrDirections;
    u.resize(nSegments);
    for (std::size_t i = 0; i < nSegments; ++i) {
        const GpPoint d = Minus(p[(i + 1) % n], p[i]);
        u[i] = Times(d, 1 / std::sqrt(Dot(d, d)));
    }
    const std::size_t kFirst = fig.bClosed ? 0 : 1, kEnd = fig.bClosed ? n : n - 1;

    std::vector<GpPoint>& forward = m_work.arrForward;
    std::vector<GpPoint>& backward = m_work.arrBackward;
    forward.clear();
    backward.clear();
    for (std::size_t k = kFirst; k < kEnd; ++k)
        JoinPoints(p[k], u[(k + nSegments - 1) % nSegments], u[k], k == 0 ? fig.startJoin : m_style.join, forward, backward);
    // The right side's corners were added in the figure's direction; it runs back.
    std::reverse(backward.begin(), backward.end());
    if (fig.bClosed) {
        const double forwardArea = SignedArea(forward), backwardArea = SignedArea(backward);
        if ((forwardArea > 0) == (backwardArea > 0))
            return false;
        const double outer = std::fabs(forwardArea) > std::fabs(backwardArea) ? forwardArea : backwardArea;
        const float fDir = outer > 0 ? 1.0f : -1.0f;
        AddContour(forward, fDir);
        AddContour(backward, fDir);
        return true;
    }
    // One loop: out along the left side, round the end, back along the right, round the start.
    std::vector<GpPoint>& loop = forward;
    CapPoints(p[n - 1], u[nSegments - 1], loop);
    loop.insert(loop.end(), backward.begin(), backward.end());
    CapPoints(p[0], Times(u[0], -1), loop);
    AddContour(loop, SignedArea(loop) > 0 ? 1.0f : -1.0f);
    return true;
}

// The outline's corners where direction u1 turns into u2 at v, on the left side and the right.
void CThinStrokeRaster::JoinPoints(GpPoint v, GpPoint u1, GpPoint u2, ThinJoin join, std::vector<GpPoint>& left,
                                   std::vector<GpPoint>& right) const
{
    const double h = m_style.dHalfWidth;
    const double cross = Cross(u1, u2), dot = Dot(u1, u2);
    const GpPoint n1 = Normal(u1);
    if (std::fabs(cross) < 1e-12 && dot > 0) {
        const GpPoint offset = Times(n1, h);
        left.push_back(Plus(v, offset));
        right.push_back(Minus(v, offset));
        return;
    }
    const GpPoint n2 = Normal(u2);
    // Where the two sides' lines meet: the inner corner, or the outer miter's point.
    const GpPoint meet = Times(Plus(n1, n2), h / (1 + dot));
    // Turning to the left (as the pixels lie) puts the left side inside.
    if (cross > 0) {
        left.push_back(Plus(v, meet));
        OuterCorner(v, n1, n2, -1, cross, dot, join, Minus(v, meet), right);
    } else {
        OuterCorner(v, n1, n2, 1, cross, dot, join, Plus(v, meet), left);
        right.push_back(Minus(v, meet));
    }
}

// The corner on the outer side of a turn: the miter's point, or the two sides' ends bevelled,
// rounded or meeting at the point itself.
void CThinStrokeRaster::OuterCorner(GpPoint v, GpPoint n1, GpPoint n2, double side, double cross, double dot,
                                    ThinJoin join, GpPoint miter, std::vector<GpPoint>& out) const
{
    const double ml = m_style.dMiterLimit;
    if (join == ThinJoin::Miter && 2 <= ml * ml * (1 + dot)) {
        out.push_back(miter);
        return;
    }
    const double h = m_style.dHalfWidth;
    out.push_back(Plus(v, Times(n1, side * h)));
    if (join == ThinJoin::Butt)
        out.push_back(v);
    if (join == ThinJoin::Round) {
        const double a0 = std::atan2(side * n1.y, side * n1.x);
        AddArc(v, a0, a0 + std::atan2(cross, dot), out);
    }
    out.push_back(Plus(v, Times(n2, side * h)));
}

// The cap at the end of a side running in direction u: from the left side round to the right.
void CThinStrokeRaster::CapPoints(GpPoint end, GpPoint u, std::vector<GpPoint>& out) const
{
    const double h = m_style.dHalfWidth;
    const GpPoint n = Times(Normal(u), h);
    const GpPoint ahead = m_style.cap == ThinCap::Square ? Times(u, h) : GpPoint{0, 0};
    out.push_back(Plus(Plus(end, n), ahead));
    if (m_style.cap == ThinCap::Round) {
        const double a0 = std::atan2(n.y, n.x);
        AddArc(end, a0, a0 - kPi, out);
    }
    out.push_back(Plus(Minus(end, n), ahead));
}

// The points strictly between angles a0 and a1 of the arc of half the width about centre.
void CThinStrokeRaster::AddArc(GpPoint centre, double a0, double a1, std::vector<GpPoint>& out) const
{
    const double h = m_style.dHalfWidth;
    const double step = h > kArcTolerance ? 2 * std::acos(1 - kArcTolerance / h) : kPi / 2;
    const int nSteps = std::max(1, int(std::ceil(std::fabs(a1 - a0) / step)));
    for (int i = 1; i < nSteps; ++i) {
        const double a = a0 + (a1 - a0) * i / nSteps;
        out.push_back({centre.x + h * std::cos(a), centre.y + h * std::sin(a)});
    }
}

void CThinStrokeRaster::AddContour(const std::vector<GpPoint>& contour, float fDir)
{
    for (std::size_t i = 0, n = contour.size(); i < n; ++i) {
        const GpPoint& p = contour[i];
        const GpPoint& q = contour[(i + 1) % n];
        m_dLeft = std::min(m_dLeft, p.x);
        m_dRight = std::max(m_dRight, p.x);
        m_dTop = std::min(m_dTop, p.y);
        m_dBottom = std::max(m_dBottom, p.y);
        if (p.y == q.y)
            continue;
        if (p.y < q.y)
            m_arrEdges.push_back({p.x, p.y, q.x, q.y, fDir});
        else
            m_arrEdges.push_back({q.x, q.y, p.x, p.y, -fDir});
    }
}

// Two segments of one figure between which it turns by less than a right angle: the outline
// runs past both as one piece, however near they lie (the short steps of a flattened curve).
bool CThinStrokeRaster::IsJoinedByTheOutline(const Segment& s, const Segment& t) const
{
    if (s.nFigure != t.nFigure)
        return false;
    const std::size_t nFigure = std::size_t(s.nFigure);
    const int nGap = std::abs(s.nIndex - t.nIndex);
    const bool bClosed = m_arrFigureClosed[nFigure];
    if (nGap == 1 || (bClosed && nGap == m_arrFigureSegments[nFigure] - 1))
        return true;
    double dBetween = std::fabs(t.dTurned - s.dTurned);
    if (bClosed)
        dBetween = std::min(dBetween, m_arrFigureTurning[nFigure] - dBetween);
    return dBetween < kPi / 2;
}

// Whether two pieces of outline that are not joined to one another could cover one spot.
bool CThinStrokeRaster::PiecesOverlap(int nFigures)
{
    // One open figure of two segments, or a closed one of three, has no two that are not joined;
    // nor has one open figure that turns by less than a right angle from end to end.
    const std::size_t nSegments = m_arrSegments.size();
    if (nFigures <= 1 && (nSegments <= 2 || (nSegments == 3 && m_arrFigureClosed[0])))
        return false;
    if (nFigures == 1 && !m_arrFigureClosed[0] && m_arrFigureTurning[0] < kPi / 2)
        return false;
    std::vector<SegmentBox>& boxes = m_work.arrBoxes;
    boxes.clear();
    for (std::size_t i = 0; i < m_arrSegments.size(); ++i) {
        const Segment& s = m_arrSegments[i];
        boxes.push_back({std::min(s.a.x, s.b.x) - s.dReach, std::max(s.a.x, s.b.x) + s.dReach,
                         std::min(s.a.y, s.b.y) - s.dReach, std::max(s.a.y, s.b.y) + s.dReach, i});
    }
    std::sort(boxes.begin(), boxes.end(), [](const SegmentBox& a, const SegmentBox& b) { return a.x0 < b.x0; });
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size() && boxes[j].x0 <= boxes[i].x1; ++j) {
            if (boxes[j].y0 > boxes[i].y1 || boxes[i].y0 > boxes[j].y1)
                continue;
            const Segment& s = m_arrSegments[boxes[i].nSegment];
            const Segment& t = m_arrSegments[boxes[j].nSegment];
            if (!IsJoinedByTheOutline(s, t) && SegmentDistance(s.a, s.b, t.a, t.b) < s.dReach + t.dReach)
                return true;
        }
    }
    return false;
}

// The edges' areas left in the cells of the rows, which hand out the coverage.
bool CThinStrokeRaster::AccumulateCells(const RECT& rcClip) const
{
    if (m_arrEdges.empty())
        return false;
    const int nLeft = std::max(int(rcClip.left), int(std::floor(m_dLeft)));
    const int nRight = std::min(int(rcClip.right), int(std::ceil(m_dRight)) + 1);
    const int nTop = std::max(int(rcClip.top), int(std::floor(m_dTop)));
    const int nBottom = std::min(int(rcClip.bottom), int(std::ceil(m_dBottom)) + 1);
    if (nLeft >= nRight || nTop >= nBottom)
        return false;
    m_cells.Reset(nLeft, nTop, nRight, nBottom);
    for (const Edge& e : m_arrEdges)
        m_cells.AddEdge(e.xTop, e.yTop, e.xBottom, e.yBottom, e.fDir);
    return true;
}

}  // namespace Gdiplus
