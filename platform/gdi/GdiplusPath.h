#pragma once
// A sequence of figures made of lines and cubic Beziers, with point types as the anti-aliased
// drawing interface records them: a start point, line and Bezier points, and a close flag on the
// last point of a closed figure. Closed shapes (rectangles, ellipses, polygons, pies, closed
// curves) each make a figure of their own; lines, arcs, Beziers and curves extend the open figure.

#include <vector>

#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {

class Graphics;
class Matrix;
class Pen;

class GraphicsPath {
public:
    explicit GraphicsPath(FillMode fillMode = FillModeAlternate);
    GraphicsPath(const PointF* points, const BYTE* types, INT count, FillMode fillMode = FillModeAlternate);
    GraphicsPath(const Point* points, const BYTE* types, INT count, FillMode fillMode = FillModeAlternate);
    ~GraphicsPath();
    GraphicsPath(const GraphicsPath&) = delete;
    GraphicsPath& operator=(const GraphicsPath&) = delete;

    GraphicsPath* Clone() const;
    Status Reset();
    FillMode GetFillMode() const { return m_fillMode; }
    Status SetFillMode(FillMode fillMode);
    Status GetLastStatus() const;

    Status StartFigure();
    Status CloseFigure();
    Status CloseAllFigures();

    Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
    Status AddLine(const PointF& pt1, const PointF& pt2) { return AddLine(pt1.X, pt1.Y, pt2.X, pt2.Y); }
    Status AddLine(INT x1, INT y1, INT x2, INT y2) { return AddLine(REAL(x1), REAL(y1), REAL(x2), REAL(y2)); }
    Status AddLine(const Point& pt1, const Point& pt2) { return AddLine(pt1.X, pt1.Y, pt2.X, pt2.Y); }
    Status AddLines(const PointF* points, INT count);
    Status AddLines(const Point* points, INT count);
    Status AddBezier(const PointF& pt1, const PointF& pt2, const PointF& pt3, const PointF& pt4);
    Status AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
    Status AddBezier(const Point& pt1, const Point& pt2, const Point& pt3, const Point& pt4);
    Status AddBeziers(const PointF* points, INT count);
    Status AddBeziers(const Point* points, INT count);
    // Angles in degrees, clockwise from the x axis, measured on the ellipse itself.
    Status AddArc(const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
    {
        return AddArc(RectF(x, y, width, height), startAngle, sweepAngle);
    }
    Status AddArc(const Rect& rect, REAL startAngle, REAL sweepAngle) { return AddArc(RectF(rect), startAngle, sweepAngle); }
    Status AddArc(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
    {
        return AddArc(RectF(REAL(x), REAL(y), REAL(width), REAL(height)), startAngle, sweepAngle);
    }
    Status AddEllipse(const RectF& rect);
    Status AddEllipse(REAL x, REAL y, REAL width, REAL height) { return AddEllipse(RectF(x, y, width, height)); }
    Status AddEllipse(const Rect& rect) { return AddEllipse(RectF(rect)); }
    Status AddEllipse(INT x, INT y, INT width, INT height)
    {
        return AddEllipse(RectF(REAL(x), REAL(y), REAL(width), REAL(height)));
    }
    Status AddRectangle(const RectF& rect);
    Status AddRectangle(const Rect& rect) { return AddRectangle(RectF(rect)); }
    Status AddRectangles(const RectF* rects, INT count);
    Status AddRectangles(const Rect* rects, INT count);
    Status AddPolygon(const PointF* points, INT count);
    Status AddPolygon(const Point* points, INT count);
    Status AddPie(const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status AddPie(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
    {
        return AddPie(RectF(x, y, width, height), startAngle, sweepAngle);
    }
    Status AddPie(const Rect& rect, REAL startAngle, REAL sweepAngle) { return AddPie(RectF(rect), startAngle, sweepAngle); }
    // Cardinal splines through the points; tension 0 gives straight lines.
    Status AddCurve(const PointF* points, INT count, REAL tension = 0.5f);
    Status AddCurve(const PointF* points, INT count, INT offset, INT numberOfSegments, REAL tension);
    Status AddCurve(const Point* points, INT count, REAL tension = 0.5f);
    Status AddClosedCurve(const PointF* points, INT count, REAL tension = 0.5f);
    Status AddClosedCurve(const Point* points, INT count, REAL tension = 0.5f);
    // bConnect joins the first figure of addingPath to the open figure of this path.
    Status AddPath(const GraphicsPath* addingPath, BOOL bConnect);

    Status Transform(const Matrix* matrix);
    // Replaces curves by lines within flatness of the true curve.
    Status Flatten(const Matrix* matrix = nullptr, REAL flatness = 0.25f);
    // Replaces the path by the outline of what the pen would paint along it.
    Status Widen(const Pen* pen, const Matrix* matrix = nullptr, REAL flatness = 0.25f);
    Status Reverse();

    Status GetBounds(RectF* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;
    Status GetBounds(Rect* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;
    BOOL IsVisible(REAL x, REAL y, const Graphics* g = nullptr) const;
    BOOL IsVisible(const PointF& pt, const Graphics* g = nullptr) const { return IsVisible(pt.X, pt.Y, g); }
    BOOL IsVisible(INT x, INT y, const Graphics* g = nullptr) const { return IsVisible(REAL(x), REAL(y), g); }
    BOOL IsOutlineVisible(REAL x, REAL y, const Pen* pen, const Graphics* g = nullptr) const;
    BOOL IsOutlineVisible(const PointF& pt, const Pen* pen, const Graphics* g = nullptr) const
    {
        return IsOutlineVisible(pt.X, pt.Y, pen, g);
    }
    BOOL IsOutlineVisible(INT x, INT y, const Pen* pen, const Graphics* g = nullptr) const
    {
        return IsOutlineVisible(REAL(x), REAL(y), pen, g);
    }

    INT GetPointCount() const { return INT(m_arrPoints.size()); }
    Status GetPathPoints(PointF* points, INT count) const;
    Status GetPathPoints(Point* points, INT count) const;
    Status GetPathTypes(BYTE* types, INT count) const;
    Status GetLastPoint(PointF* lastPoint) const;

    // The drawing code reads the figures directly.
    const std::vector<PointF>& Points() const { return m_arrPoints; }
    const std::vector<BYTE>& Types() const { return m_arrTypes; }

private:
    Status SetStatus(Status status) const;
    // Adds pt to the open figure (a line or Bezier point), or starts a figure with it.
    void AppendPoint(const PointF& pt, BYTE type);
    void BeginFigureAt(const PointF& pt);
    void AddArcBeziers(const RectF& rect, double startAngle, double sweepAngle, bool bStartFigure);
    void AddCurveBeziers(const std::vector<PointF>& pts, double tension, bool bClosed, INT offset, INT segments);

    std::vector<PointF> m_arrPoints;
    std::vector<BYTE> m_arrTypes;
    FillMode m_fillMode = FillModeAlternate;
    bool m_bNewFigure = true;  // the next point starts a figure
    mutable Status m_lastStatus = Ok;
};

}  // namespace Gdiplus
