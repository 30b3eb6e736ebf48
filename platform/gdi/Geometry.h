#pragma once
// Scan conversion of the aliased primitives into span sets, with the drawing layer's pixel rules:
// polygons sample each pixel at its integer point (top and left edges in, right and bottom out);
// ellipses sample pixel centres inside their box; lines step with Bresenham and leave the last
// pixel out.

#include <vector>

#include "platform/gdi/SpanSet.h"

struct DPoint {
    double x;
    double y;
};

// Fills a set of closed polygons (counts[i] points each) by ALTERNATE or WINDING.
void ScanPolygons(const DPoint* pPoints, const int* pCounts, int nPolygons, int nFillMode, CSpanSet& out);
inline void ScanPolygon(const std::vector<DPoint>& arrPoints, int nFillMode, CSpanSet& out)
{
    const int nCount = int(arrPoints.size());
    ScanPolygons(arrPoints.data(), &nCount, 1, nFillMode, out);
}

// The pixels of the ellipse inscribed in [left, right) x [top, bottom).
void ScanEllipse(int left, int top, int right, int bottom, CSpanSet& out);
// The rectangle [left, right) x [top, bottom) with corners rounded by ellipses of nWidth x nHeight.
void ScanRoundRect(int left, int top, int right, int bottom, int nWidth, int nHeight, CSpanSet& out);
// The pixels of a normalised set that have a 4-neighbour outside it.
CSpanSet BoundaryOf(const CSpanSet& shape);
// Pixels whose integer point lies within radius r of (cx, cy).
void ScanDisc(double cx, double cy, double r, CSpanSet& out);

// Visits every pixel of the line from (x0, y0) towards (x1, y1), the last one left out.
template <typename Fn>
void WalkLine(int x0, int y0, int x1, int y1, Fn fn)
{
    const int dx = x1 > x0 ? x1 - x0 : x0 - x1;
    const int dy = y1 > y0 ? y1 - y0 : y0 - y1;
    const int sx = x1 > x0 ? 1 : -1;
    const int sy = y1 > y0 ? 1 : -1;
    if (dx >= dy) {
        // x-major: the minor step is taken when the true line is past the pixel's midpoint.
        int err = 2 * dy - dx;
        for (int i = 0, x = x0, y = y0; i < dx; ++i, x += sx) {
            fn(x, y);
            if (err > 0 || (err == 0 && sx > 0)) {
                y += sy;
                err -= 2 * dx;
            }
            err += 2 * dy;
        }
    } else {
        int err = 2 * dx - dy;
        for (int i = 0, x = x0, y = y0; i < dy; ++i, y += sy) {
            fn(x, y);
            if (err > 0 || (err == 0 && sy > 0)) {
                x += sx;
                err -= 2 * dy;
            }
            err += 2 * dx;
        }
    }
}

// Appends the points of a cubic Bezier from p0 (not included) to p3 (included).
void FlattenBezier(DPoint p0, DPoint p1, DPoint p2, DPoint p3, std::vector<DPoint>& out);
// The point where the ray from the centre of the box towards (x, y) meets the inscribed ellipse.
DPoint EllipsePointToward(double left, double top, double right, double bottom, double x, double y);
// Points of the arc of the ellipse in the box from angle a0 sweeping by dSweep (radians, counter-
// clockwise as seen on screen when positive), both ends included.
void ArcPoints(double left, double top, double right, double bottom, double a0, double dSweep, std::vector<DPoint>& out);
// Four cubic Beziers (13 points) of the ellipse in the box, as paths record it.
void EllipseBeziers(double left, double top, double right, double bottom, std::vector<DPoint>& out);
