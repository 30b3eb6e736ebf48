#pragma once
// Flattened figures and the plane geometry the anti-aliased drawing code shares: curve
// flattening, point-in-figure tests by fill mode, distances to outlines, offset lines for compound
// pens and stroke outlines for widening. Only the Gdiplus sources include this header.

#include <vector>

#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {

struct GpPoint {
    double x;
    double y;
};

struct GpFigure {
    std::vector<GpPoint> pts;
    bool bClosed = false;
};

// Appends the points of the cubic from p0 (not included) to p3 (included) within tol.
void FlattenCubic(GpPoint p0, GpPoint p1, GpPoint p2, GpPoint p3, double tol, std::vector<GpPoint>& out);
// The figures of a point/type sequence, curves flattened, each point through m (m11, m12, m21,
// m22, dx, dy) when given.
void FlattenFigures(const std::vector<PointF>& arrPoints, const std::vector<BYTE>& arrTypes, const double* m, double tol,
                    std::vector<GpFigure>& out);
// Every figure counts as closed for filling.
bool PointInFigures(const std::vector<GpFigure>& figures, double x, double y, FillMode fillMode);
// The shortest distance from (x, y) to the outlines (closing lines of closed figures included).
double DistanceToFigures(const std::vector<GpFigure>& figures, double x, double y);
// The polyline moved sideways by offset (positive to the left of the direction of travel on a
// y-down surface, that is towards -normal); joins are mitered up to a limit.
GpFigure OffsetFigure(const GpFigure& figure, double offset);
// Closed polygons of one orientation whose union is the area a pen of half width h paints along
// the figure, for filling with the winding rule.
void StrokeOutline(const GpFigure& figure, double h, LineJoin join, double miterLimit, LineCap startCap, LineCap endCap,
                   std::vector<GpFigure>& out);
// The centre and the two points of an elliptic arc in degrees, as the arc calls measure angles:
// clockwise on a y-down surface, along the ellipse's own parametrisation of the true angle.
double EllipseParamAngle(double w, double h, double angleDegrees);
// Beziers (first point included) of the arc of the ellipse in rect from startAngle sweeping
// sweepAngle degrees.
void ArcToBeziers(const RectF& rect, double startAngle, double sweepAngle, std::vector<PointF>& out);

}  // namespace Gdiplus
