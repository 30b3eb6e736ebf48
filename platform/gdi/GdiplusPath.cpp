/*
 * Builds and edits a path held as two parallel arrays, points and type bytes, whose lengths must
 * stay equal. Arcs, ellipses, pies and splines are first turned into cubic Beziers and go through
 * AddBeziers, and the builders share m_bNewFigure, which decides whether the next point opens a
 * figure or extends the last one. Bounds, hit tests, flattening and widening do not work on the
 * curves but on the straight-sided figures that FlattenFigures makes from the arrays. A failure
 * stays in m_lastStatus until GetLastStatus reads it.
 */
#include "platform/gdi/GdiplusPath.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/GdiplusGeometry.h"
#include "platform/gdi/GdiplusGraphics.h"
#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusPen.h"

namespace Gdiplus {

namespace gdippath {

// Null points or a count of zero or less give an empty vector. The integer overloads rely on this:
// they pass the vector's size on, and the float overload then rejects the count of 0.
std::vector<PointF> ToFloat(const Point* points, INT count)
{
    std::vector<PointF> arr;
    if (points && count > 0) {
        arr.reserve(std::size_t(count));
        for (INT i = 0; i < count; ++i)
            arr.emplace_back(REAL(points[i].X), REAL(points[i].Y));
    }
    return arr;
}

// Looks only at the type bits, so flags such as the close mark may be set on a point. It reads
// types without a null check, so callers must test the pointer first.
bool ValidTypes(const BYTE* types, INT count)
{
    for (INT i = 0; i < count; ++i) {
        const BYTE t = types[i] & PathPointTypePathTypeMask;
        if (t != PathPointTypeStart && t != PathPointTypeLine && t != PathPointTypeBezier)
            return false;
    }
    return true;
}

}  // namespace gdippath

GraphicsPath::GraphicsPath(FillMode fillMode) : m_fillMode(fillMode) {}

GraphicsPath::GraphicsPath(const PointF* points, const BYTE* types, INT count, FillMode fillMode) : m_fillMode(fillMode)
{
    // The null and count tests must come before ValidTypes, which reads the array. On failure the
    // path stays empty and the error waits in m_lastStatus, since a constructor cannot return it.
    if (!points || !types || count < 0 || !gdippath::ValidTypes(types, count)) {
        m_lastStatus = InvalidParameter;
        return;
    }
    m_arrPoints.assign(points, points + count);
    m_arrTypes.assign(types, types + count);
    // The first point is forced to be a start while its flag bits are kept, so types Line, Line
    // become Start, Line. Code that looks for figure boundaries by their start points depends on
    // this.
    if (count > 0)
        m_arrTypes[0] = BYTE((m_arrTypes[0] & ~PathPointTypePathTypeMask) | PathPointTypeStart);
    // If the data ends with a closed figure, the next point added must open another one; otherwise
    // it continues the last figure.
    m_bNewFigure = count == 0 || (m_arrTypes.back() & PathPointTypeCloseSubpath);
}

// Keeps the same rules as the float constructor; only the coordinates are converted.
GraphicsPath::GraphicsPath(const Point* points, const BYTE* types, INT count, FillMode fillMode) : m_fillMode(fillMode)
{
    if (!points || !types || count < 0 || !gdippath::ValidTypes(types, count)) {
        m_lastStatus = InvalidParameter;
        return;
    }
    m_arrPoints = gdippath::ToFloat(points, count);
    m_arrTypes.assign(types, types + count);
    if (count > 0)
        m_arrTypes[0] = BYTE((m_arrTypes[0] & ~PathPointTypePathTypeMask) | PathPointTypeStart);
    m_bNewFigure = count == 0 || (m_arrTypes.back() & PathPointTypeCloseSubpath);
}

GraphicsPath::~GraphicsPath() = default;

// Ok never clears an earlier failure, so an error survives later successful calls. The method is
// const because the getters report errors too, which is why m_lastStatus is mutable.
Status GraphicsPath::SetStatus(Status status) const
{
    if (status != Ok)
        m_lastStatus = status;
    return status;
}

// Reading clears the status, so a second call returns Ok unless something failed in between.
Status GraphicsPath::GetLastStatus() const
{
    const Status status = m_lastStatus;
    m_lastStatus = Ok;
    return status;
}

// The caller owns the returned path and must delete it. The pending error is not copied; the copy
// starts with Ok.
GraphicsPath* GraphicsPath::Clone() const
{
    GraphicsPath* pCopy = new GraphicsPath(m_fillMode);
    pCopy->m_arrPoints = m_arrPoints;
    pCopy->m_arrTypes = m_arrTypes;
    pCopy->m_bNewFigure = m_bNewFigure;
    return pCopy;
}

// Also puts the fill mode back to alternate, whatever the constructor was given. A pending error
// is left in place.
Status GraphicsPath::Reset()
{
    m_arrPoints.clear();
    m_arrTypes.clear();
    m_bNewFigure = true;
    m_fillMode = FillModeAlternate;
    return Ok;
}

Status GraphicsPath::SetFillMode(FillMode fillMode)
{
    if (fillMode != FillModeAlternate && fillMode != FillModeWinding)
        return SetStatus(InvalidParameter);
    m_fillMode = fillMode;
    return Ok;
}

// Only sets the flag, so calling it twice, or with nothing added afterwards, leaves no empty
// figure behind.
Status GraphicsPath::StartFigure()
{
    m_bNewFigure = true;
    return Ok;
}

// Closing adds no point: the flag on the last point stands for the edge back to the figure's
// start. On an empty path there is no point to mark and nothing changes.
Status GraphicsPath::CloseFigure()
{
    if (!m_arrTypes.empty()) {
        m_arrTypes.back() |= PathPointTypeCloseSubpath;
        m_bNewFigure = true;
    }
    return Ok;
}

// A figure ends at the last point of the path or just before a start point. With types Start,
// Line, Line, Start, Line the flag goes on indices 2 and 4.
Status GraphicsPath::CloseAllFigures()
{
    for (std::size_t i = 0; i < m_arrTypes.size(); ++i)
        if (i + 1 == m_arrTypes.size() || (m_arrTypes[i + 1] & PathPointTypePathTypeMask) == PathPointTypeStart)
            m_arrTypes[i] |= PathPointTypeCloseSubpath;
    m_bNewFigure = true;
    return Ok;
}

void GraphicsPath::BeginFigureAt(const PointF& pt)
{
    m_arrPoints.push_back(pt);
    m_arrTypes.push_back(PathPointTypeStart);
    m_bNewFigure = false;
}

// When a figure has to be started, the type passed in is dropped and the point becomes a start.
// Callers can therefore pass the line type for every corner: AddRectangle ends up with Start,
// Line, Line, Line.
void GraphicsPath::AppendPoint(const PointF& pt, BYTE type)
{
    if (m_bNewFigure || m_arrPoints.empty()) {
        BeginFigureAt(pt);
        return;
    }
    m_arrPoints.push_back(pt);
    m_arrTypes.push_back(type);
}

Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2)
{
    const PointF pts[2] = {PointF(x1, y1), PointF(x2, y2)};
    return AddLines(pts, 2);
}

// With the open figure ending at (5,5), adding (5,5), (9,5) stores only (9,5). Only the first new
// point is compared with the path; repeats inside the array are kept.
Status GraphicsPath::AddLines(const PointF* points, INT count)
{
    if (!points || count <= 0)
        return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i) {
        // A line continuing from the last point does not repeat it.
        if (i == 0 && !m_bNewFigure && !m_arrPoints.empty() && m_arrPoints.back().Equals(points[0]))
            continue;
        AppendPoint(points[i], PathPointTypeLine);
    }
    return Ok;
}

Status GraphicsPath::AddLines(const Point* points, INT count)
{
    const std::vector<PointF> arr = gdippath::ToFloat(points, count);
    return AddLines(arr.data(), INT(arr.size()));
}

Status GraphicsPath::AddBezier(const PointF& pt1, const PointF& pt2, const PointF& pt3, const PointF& pt4)
{
    const PointF pts[4] = {pt1, pt2, pt3, pt4};
    return AddBeziers(pts, 4);
}

Status GraphicsPath::AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4)
{
    return AddBezier(PointF(x1, y1), PointF(x2, y2), PointF(x3, y3), PointF(x4, y4));
}

Status GraphicsPath::AddBezier(const Point& pt1, const Point& pt2, const Point& pt3, const Point& pt4)
{
    const Point pts[4] = {pt1, pt2, pt3, pt4};
    return AddBeziers(pts, 4);
}

// A chain of Beziers shares end points, so n curves need 3n + 1 points: 4, 7 and 10 are accepted,
// while 6 is rejected because 5 % 3 is 2.
Status GraphicsPath::AddBeziers(const PointF* points, INT count)
{
    if (!points || count < 4 || (count - 1) % 3 != 0)
        return SetStatus(InvalidParameter);
    // The first point either starts a figure, is joined to the open one by a straight line, or is
    // skipped when the path already ends there. In each case a figure is open afterwards, so the
    // loop's points keep their Bezier type.
    if (m_bNewFigure || m_arrPoints.empty())
        BeginFigureAt(points[0]);
    else if (!m_arrPoints.back().Equals(points[0]))
        AppendPoint(points[0], PathPointTypeLine);
    for (INT i = 1; i < count; ++i)
        AppendPoint(points[i], PathPointTypeBezier);
    return Ok;
}

Status GraphicsPath::AddBeziers(const Point* points, INT count)
{
    const std::vector<PointF> arr = gdippath::ToFloat(points, count);
    return AddBeziers(arr.data(), INT(arr.size()));
}

// With bStartFigure false the arc extends the open figure, and AddBeziers draws the line from the
// last point to the start of the arc.
void GraphicsPath::AddArcBeziers(const RectF& rect, double startAngle, double sweepAngle, bool bStartFigure)
{
    std::vector<PointF> arr;
    ArcToBeziers(rect, startAngle, sweepAngle, arr);
    if (bStartFigure)
        m_bNewFigure = true;
    AddBeziers(arr.data(), INT(arr.size()));
}

// A zero width or height is refused here and in AddPie, whereas AddEllipse and AddRectangle refuse
// only negative sizes.
Status GraphicsPath::AddArc(const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    if (rect.Width <= 0 || rect.Height <= 0)
        return SetStatus(InvalidParameter);
    AddArcBeziers(rect, startAngle, sweepAngle, false);
    return Ok;
}

Status GraphicsPath::AddEllipse(const RectF& rect)
{
    if (rect.Width < 0 || rect.Height < 0)
        return SetStatus(InvalidParameter);
    AddArcBeziers(rect, 0, 360, true);
    return CloseFigure();
}

// The corners run from the top left to the right, then down and back left. Setting m_bNewFigure
// first keeps them from being attached to a figure the caller left open.
Status GraphicsPath::AddRectangle(const RectF& rect)
{
    if (rect.Width < 0 || rect.Height < 0)
        return SetStatus(InvalidParameter);
    m_bNewFigure = true;
    AppendPoint(PointF(rect.X, rect.Y), PathPointTypeLine);
    AppendPoint(PointF(rect.GetRight(), rect.Y), PathPointTypeLine);
    AppendPoint(PointF(rect.GetRight(), rect.GetBottom()), PathPointTypeLine);
    AppendPoint(PointF(rect.X, rect.GetBottom()), PathPointTypeLine);
    return CloseFigure();
}

Status GraphicsPath::AddRectangles(const RectF* rects, INT count)
{
    if (!rects || count <= 0)
        return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i)
        AddRectangle(rects[i]);
    return Ok;
}

Status GraphicsPath::AddRectangles(const Rect* rects, INT count)
{
    if (!rects || count <= 0)
        return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i)
        AddRectangle(RectF(rects[i]));
    return Ok;
}

// The edge from the last point to the first comes from the close flag, so callers need not repeat
// the first point.
Status GraphicsPath::AddPolygon(const PointF* points, INT count)
{
    if (!points || count < 3)
        return SetStatus(InvalidParameter);
    m_bNewFigure = true;
    for (INT i = 0; i < count; ++i)
        AppendPoint(points[i], PathPointTypeLine);
    return CloseFigure();
}

Status GraphicsPath::AddPolygon(const Point* points, INT count)
{
    const std::vector<PointF> arr = gdippath::ToFloat(points, count);
    return AddPolygon(arr.data(), INT(arr.size()));
}

// The centre is the figure's start. AddBeziers then finds an open figure and adds the line from
// the centre to the arc, and closing the figure supplies the line back.
Status GraphicsPath::AddPie(const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    if (rect.Width <= 0 || rect.Height <= 0)
        return SetStatus(InvalidParameter);
    m_bNewFigure = true;
    AppendPoint(PointF(rect.X + rect.Width / 2, rect.Y + rect.Height / 2), PathPointTypeLine);
    std::vector<PointF> arr;
    ArcToBeziers(rect, startAngle, sweepAngle, arr);
    AddBeziers(arr.data(), INT(arr.size()));
    return CloseFigure();
}

// Turns a cardinal spline into one cubic per segment. The tangent at a point is parallel to the
// line between its two neighbours, so adjoining segments meet without a corner. Points 0, 6, 12,
// 18 on a line with tension 0.5 give k = 1/6, and the segment from 6 to 12 gets control points 8
// and 10.
void GraphicsPath::AddCurveBeziers(const std::vector<PointF>& pts, double tension, bool bClosed, INT offset, INT segments)
{
    const INT n = INT(pts.size());
    // A closed curve wraps its indices, so with four points -1 means 3 and 5 means 1; adding n
    // before the second remainder is needed because % can be negative in C++. An open curve
    // repeats its end point where a neighbour is missing.
    auto at = [&](INT i) -> const PointF& {
        if (bClosed)
            return pts[std::size_t(((i % n) + n) % n)];
        return pts[std::size_t(std::clamp(i, 0, n - 1))];
    };
    const double k = tension / 3.0;
    std::vector<PointF> arr;
    // One start point plus three per segment gives the 3n + 1 points that AddBeziers demands.
    arr.push_back(at(offset));
    for (INT s = 0; s < segments; ++s) {
        const INT i = offset + s;
        const PointF& p0 = at(i - 1);
        const PointF& p1 = at(i);
        const PointF& p2 = at(i + 1);
        const PointF& p3 = at(i + 2);
        arr.emplace_back(REAL(p1.X + k * (p2.X - p0.X)), REAL(p1.Y + k * (p2.Y - p0.Y)));
        arr.emplace_back(REAL(p2.X - k * (p3.X - p1.X)), REAL(p2.Y - k * (p3.Y - p1.Y)));
        arr.push_back(p2);
    }
    AddBeziers(arr.data(), INT(arr.size()));
}

Status GraphicsPath::AddCurve(const PointF* points, INT count, REAL tension)
{
    if (!points || count < 2)
        return SetStatus(InvalidParameter);
    return AddCurve(points, count, 0, count - 1, tension);
}

// Draws only part of the spline, but the points outside that part still shape its ends. Of five
// points, offset 1 with two segments runs from point 1 to point 3, with points 0 and 4 setting the
// tangents there.
Status GraphicsPath::AddCurve(const PointF* points, INT count, INT offset, INT numberOfSegments, REAL tension)
{
    if (!points || count < 2 || offset < 0 || numberOfSegments < 1 || offset + numberOfSegments > count - 1 || tension < 0)
        return SetStatus(InvalidParameter);
    AddCurveBeziers(std::vector<PointF>(points, points + count), tension, false, offset, numberOfSegments);
    return Ok;
}

Status GraphicsPath::AddCurve(const Point* points, INT count, REAL tension)
{
    const std::vector<PointF> arr = gdippath::ToFloat(points, count);
    return AddCurve(arr.data(), INT(arr.size()), tension);
}

Status GraphicsPath::AddClosedCurve(const PointF* points, INT count, REAL tension)
{
    if (!points || count < 3 || tension < 0)
        return SetStatus(InvalidParameter);
    // There are as many segments as points, because the last one curves back to the first point.
    // That curve ends on the start, and the close flag then joins the two ends.
    m_bNewFigure = true;
    AddCurveBeziers(std::vector<PointF>(points, points + count), tension, true, 0, count);
    return CloseFigure();
}

Status GraphicsPath::AddClosedCurve(const Point* points, INT count, REAL tension)
{
    const std::vector<PointF> arr = gdippath::ToFloat(points, count);
    return AddClosedCurve(arr.data(), INT(arr.size()), tension);
}

Status GraphicsPath::AddPath(const GraphicsPath* addingPath, BOOL bConnect)
{
    if (!addingPath)
        return SetStatus(InvalidParameter);
    // Copies are taken so that a path can be added to itself; inserting a vector's own range into
    // it would use iterators that the insertion invalidates.
    const std::vector<PointF> pts = addingPath->m_arrPoints;
    const std::vector<BYTE> types = addingPath->m_arrTypes;
    if (pts.empty())
        return Ok;
    // Joining needs an open figure to join to. Without one, bConnect has no effect and the added
    // path keeps its own start point.
    const bool bJoin = bConnect && !m_bNewFigure && !m_arrPoints.empty();
    const std::size_t nFirst = m_arrPoints.size();
    m_arrPoints.insert(m_arrPoints.end(), pts.begin(), pts.end());
    m_arrTypes.insert(m_arrTypes.end(), types.begin(), types.end());
    // Turning the first added start into a line point makes the two figures one. If this path held
    // 3 points, that is index 3; later figures of the added path stay separate.
    if (bJoin)
        m_arrTypes[nFirst] = BYTE((m_arrTypes[nFirst] & ~PathPointTypePathTypeMask) | PathPointTypeLine);
    // The end of the added path is now the end of this one, so whether its last figure is still
    // open carries over.
    m_bNewFigure = addingPath->m_bNewFigure;
    return Ok;
}

// A null matrix leaves the points unchanged and counts as success. Types need no change, since an
// affine map turns a Bezier into the Bezier of its mapped control points.
Status GraphicsPath::Transform(const Matrix* matrix)
{
    if (!matrix)
        return Ok;
    for (PointF& pt : m_arrPoints) {
        double x = pt.X, y = pt.Y;
        matrix->TransformD(x, y);
        pt = PointF(REAL(x), REAL(y));
    }
    return Ok;
}

Status GraphicsPath::Flatten(const Matrix* matrix, REAL flatness)
{
    std::vector<GpFigure> figures;
    FlattenFigures(m_arrPoints, m_arrTypes, matrix ? matrix->Elements() : nullptr, flatness, figures);
    // The arrays can be cleared only now, because FlattenFigures has just read them.
    m_arrPoints.clear();
    m_arrTypes.clear();
    for (const GpFigure& fig : figures) {
        for (std::size_t i = 0; i < fig.pts.size(); ++i) {
            m_arrPoints.emplace_back(REAL(fig.pts[i].x), REAL(fig.pts[i].y));
            m_arrTypes.push_back(i == 0 ? PathPointTypeStart : PathPointTypeLine);
        }
        if (fig.bClosed && !m_arrTypes.empty())
            m_arrTypes.back() |= PathPointTypeCloseSubpath;
    }
    return Ok;
}

Status GraphicsPath::Widen(const Pen* pen, const Matrix* matrix, REAL flatness)
{
    if (!pen)
        return SetStatus(InvalidParameter);
    std::vector<GpFigure> figures;
    FlattenFigures(m_arrPoints, m_arrTypes, matrix ? matrix->Elements() : nullptr, flatness, figures);
    // Half the pen width, with the width raised to at least 1, so a pen of width 0 still gives an
    // outline: width 0 gives 0.5 and width 4 gives 2. IsOutlineVisible uses the same rule.
    const double h = std::max(double(pen->GetWidth()), 1.0) / 2;
    std::vector<GpFigure> outline;
    for (const GpFigure& fig : figures)
        StrokeOutline(fig, h, pen->GetLineJoin(), pen->GetMiterLimit(), pen->GetStartCap(), pen->GetEndCap(), outline);
    m_arrPoints.clear();
    m_arrTypes.clear();
    for (const GpFigure& fig : outline) {
        for (std::size_t i = 0; i < fig.pts.size(); ++i) {
            m_arrPoints.emplace_back(REAL(fig.pts[i].x), REAL(fig.pts[i].y));
            m_arrTypes.push_back(i == 0 ? PathPointTypeStart : PathPointTypeLine);
        }
        // Each piece is an area to fill, so it is closed even when the figure it came from was
        // open.
        m_arrTypes.back() |= PathPointTypeCloseSubpath;
    }
    // The pieces overlap; only the winding rule fills their union.
    m_fillMode = FillModeWinding;
    m_bNewFigure = true;
    return Ok;
}

Status GraphicsPath::Reverse()
{
    // Reverse each figure's order, keeping each figure's start and close marks on its ends.
    std::vector<PointF> pts;
    std::vector<BYTE> types;
    // Works from the last figure to the first, so the order of the figures is reversed as well as
    // the points in each.
    std::size_t nEnd = m_arrPoints.size();
    while (nEnd > 0) {
        std::size_t nStart = nEnd - 1;
        while (nStart > 0 && (m_arrTypes[nStart] & PathPointTypePathTypeMask) != PathPointTypeStart)
            --nStart;
        const bool bClosed = (m_arrTypes[nEnd - 1] & PathPointTypeCloseSubpath) != 0;
        // The decrement sits in the test so that the unsigned index can reach 0 without wrapping.
        // Types move by one point: Start A, Line B, Bezier C, D, E becomes Start E, Bezier D, C,
        // B, Line A.
        for (std::size_t i = nEnd; i-- > nStart;) {
            pts.push_back(m_arrPoints[i]);
            // The segment that ended at point i + 1 now ends at point i.
            BYTE type = i + 1 < nEnd ? BYTE(m_arrTypes[i + 1] & PathPointTypePathTypeMask) : BYTE(PathPointTypeStart);
            types.push_back(type);
        }
        if (bClosed)
            types.back() |= PathPointTypeCloseSubpath;
        nEnd = nStart;
    }
    m_arrPoints.swap(pts);
    m_arrTypes.swap(types);
    return Ok;
}

// Measures the flattened curve, not its control points, which may lie well outside it. The matrix
// is applied before the pen is added, so the pen width counts in the transformed units.
Status GraphicsPath::GetBounds(RectF* bounds, const Matrix* matrix, const Pen* pen) const
{
    if (!bounds)
        return SetStatus(InvalidParameter);
    std::vector<GpFigure> figures;
    FlattenFigures(m_arrPoints, m_arrTypes, matrix ? matrix->Elements() : nullptr, 0.1, figures);
    double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
    for (const GpFigure& fig : figures)
        for (const GpPoint& p : fig.pts) {
            l = std::min(l, p.x);
            t = std::min(t, p.y);
            r = std::max(r, p.x);
            b = std::max(b, p.y);
        }
    // With no points the limits keep their starting values and stay crossed, which gives an empty
    // rectangle and Ok.
    if (l > r) {
        *bounds = RectF();
        return Ok;
    }
    if (pen) {
        const double h = pen->GetWidth() / 2.0;
        l -= h;
        t -= h;
        r += h;
        b += h;
    }
    *bounds = RectF(REAL(l), REAL(t), REAL(r - l), REAL(b - t));
    return Ok;
}

// Rounds outward so that the integer rectangle covers the float one: edges at 1.2 and 4.7 become 1
// and 5, a width of 4.
Status GraphicsPath::GetBounds(Rect* bounds, const Matrix* matrix, const Pen* pen) const
{
    if (!bounds)
        return SetStatus(InvalidParameter);
    RectF rc;
    const Status status = GetBounds(&rc, matrix, pen);
    const INT l = INT(std::floor(rc.X)), t = INT(std::floor(rc.Y));
    *bounds = Rect(l, t, INT(std::ceil(rc.GetRight())) - l, INT(std::ceil(rc.GetBottom())) - t);
    return status;
}

// The point must lie inside the path by its fill mode and, when a Graphics is given, be visible
// there too.
BOOL GraphicsPath::IsVisible(REAL x, REAL y, const Graphics* g) const
{
    std::vector<GpFigure> figures;
    FlattenFigures(m_arrPoints, m_arrTypes, nullptr, 0.1, figures);
    if (!PointInFigures(figures, x, y, m_fillMode))
        return FALSE;
    return g ? g->IsVisible(PointF(x, y)) : TRUE;
}

// A point counts as on the outline when its distance to the flattened path is at most half the pen
// width.
BOOL GraphicsPath::IsOutlineVisible(REAL x, REAL y, const Pen* pen, const Graphics* g) const
{
    if (!pen) {
        SetStatus(InvalidParameter);
        return FALSE;
    }
    std::vector<GpFigure> figures;
    FlattenFigures(m_arrPoints, m_arrTypes, nullptr, 0.1, figures);
    const double h = std::max(double(pen->GetWidth()), 1.0) / 2;
    if (DistanceToFigures(figures, x, y) > h)
        return FALSE;
    return g ? g->IsVisible(PointF(x, y)) : TRUE;
}

Status GraphicsPath::GetPathPoints(PointF* points, INT count) const
{
    // A count that is too small is reported as InsufficientBuffer even when the pointer is null as
    // well.
    if (!points || count < GetPointCount())
        return SetStatus(count < GetPointCount() ? InsufficientBuffer : InvalidParameter);
    std::copy(m_arrPoints.begin(), m_arrPoints.end(), points);
    return Ok;
}

Status GraphicsPath::GetPathPoints(Point* points, INT count) const
{
    if (!points || count < GetPointCount())
        return SetStatus(count < GetPointCount() ? InsufficientBuffer : InvalidParameter);
    // Rounds to the nearest integer with halves going away from zero, so 2.5 becomes 3 and -2.5
    // becomes -3.
    for (std::size_t i = 0; i < m_arrPoints.size(); ++i)
        points[i] = Point(INT(std::lround(m_arrPoints[i].X)), INT(std::lround(m_arrPoints[i].Y)));
    return Ok;
}

Status GraphicsPath::GetPathTypes(BYTE* types, INT count) const
{
    if (!types || count < GetPointCount())
        return SetStatus(count < GetPointCount() ? InsufficientBuffer : InvalidParameter);
    std::copy(m_arrTypes.begin(), m_arrTypes.end(), types);
    return Ok;
}

// An empty path has no last point, which is reported as InvalidParameter.
Status GraphicsPath::GetLastPoint(PointF* lastPoint) const
{
    if (!lastPoint || m_arrPoints.empty())
        return SetStatus(InvalidParameter);
    *lastPoint = m_arrPoints.back();
    return Ok;
}

}  // namespace Gdiplus
