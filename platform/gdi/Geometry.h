#pragma once
// Scan conversion of the aliased primitives into span sets, with the drawing layer's pixel rules:
// polygons sample each pixel at its integer point (top and left edges in, right and bottom out);
// ellipses sample pixel centres inside their box; lines step with Bresenham and leave the last
// pixel out.

#include <cstdint>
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

// Visits every pixel of the line from (x0, y0) towards (x1, y1), the last one left out. Only
// pixels inside the scan window are visited; skip(n) is told how many were passed over, so
// that a dash pattern keeps its place. The minor step is taken once the true line is past the
// pixel's midpoint (at the midpoint itself when stepping towards positive coordinates).
template <typename Fn, typename Skip>
void WalkLine(int x0, int y0, int x1, int y1, Fn fn, Skip skip)
{
    const std::int64_t dx = x1 > x0 ? std::int64_t(x1) - x0 : std::int64_t(x0) - x1;
    const std::int64_t dy = y1 > y0 ? std::int64_t(y1) - y0 : std::int64_t(y0) - y1;
    const bool bXMajor = dx >= dy;
    const std::int64_t nMajor = bXMajor ? dx : dy, nMinor = bXMajor ? dy : dx;
    if (nMajor == 0)
        return;
    const int sMajor = bXMajor ? (x1 > x0 ? 1 : -1) : (y1 > y0 ? 1 : -1);
    const int sMinor = bXMajor ? (y1 > y0 ? 1 : -1) : (x1 > x0 ? 1 : -1);
    const std::int64_t nTie = sMajor > 0 ? 0 : 1;
    const int nMajor0 = bXMajor ? x0 : y0, nMinor0 = bXMajor ? y0 : x0;
    // The steps whose major coordinate lies in the window.
    const RECT& rc = CScanWindow::Current();
    const std::int64_t lo = bXMajor ? rc.left : rc.top, hi = bXMajor ? rc.right - 1 : rc.bottom - 1;
    std::int64_t iFirst = sMajor > 0 ? lo - nMajor0 : nMajor0 - hi;
    std::int64_t iLast = sMajor > 0 ? hi - nMajor0 : nMajor0 - lo;
    iFirst = iFirst < 0 ? 0 : iFirst;
    iLast = iLast > nMajor - 1 ? nMajor - 1 : iLast;
    if (iFirst > iLast) {
        skip(int(nMajor));
        return;
    }
    skip(int(iFirst));
    // Minor steps taken before step i, in closed form, then kept incrementally; the products
    // of a line across the whole coordinate range need more than 64 bits.
    using Wide = __int128;
    std::int64_t q = std::int64_t((2 * Wide(nMinor) * iFirst + nMajor - nTie) / (2 * Wide(nMajor)));
    std::int64_t err = std::int64_t(2 * Wide(nMinor) * (iFirst + 1) - nMajor - 2 * Wide(nMajor) * q);
    const std::int64_t minorLo = bXMajor ? rc.top : rc.left, minorHi = bXMajor ? rc.bottom : rc.right;
    for (std::int64_t i = iFirst; i <= iLast; ++i) {
        const std::int64_t major = nMajor0 + sMajor * i, minor = nMinor0 + sMinor * q;
        if (minor >= minorLo && minor < minorHi)
            bXMajor ? fn(int(major), int(minor)) : fn(int(minor), int(major));
        else
            skip(1);
        if (err > 0 || (err == 0 && nTie == 0)) {
            ++q;
            err -= 2 * nMajor;
        }
        err += 2 * nMinor;
    }
    skip(int(nMajor - 1 - iLast));
}

template <typename Fn>
void WalkLine(int x0, int y0, int x1, int y1, Fn fn)
{
    WalkLine(x0, y0, x1, y1, fn, [](int) {});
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
