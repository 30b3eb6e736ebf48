// Filled shapes: rectangles, round rectangles, ellipses, arcs, pies, chords and polygons. Each
// covers left..right-1 and top..bottom-1 with the pen inside; a null pen loses one more row and
// column. The interior is painted with the brush, then the outline with the pen.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

#include "platform/gdi/DCData.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PathRecorder.h"
#include "platform/gdi/SaturatedMath.h"
#include "platform/gdi/Stroke.h"

namespace gdishapes {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Maps two opposite corners and sorts them per axis, so a mirrored mapping or swapped arguments
// still give left <= right and top <= bottom. Right and bottom stay exclusive edges, which is why
// callers subtract one to reach the last pixel.
RECT DeviceBox(const CDCData& dc, int left, int top, int right, int bottom)
{
    const POINT a = dc.ToDevice(left, top), b = dc.ToDevice(right, bottom);
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Picks the scan routine in ScanShape. The corner sizes passed along with it matter for RoundRect
// alone.
enum class ShapeKind { Rect, RoundRect, Ellipse };

// Adds the pixels of the shape to out. SplitShape calls it once for the outer edge and once for
// the inner one, so both edges of a wide outline come from the same scan routine.
void ScanShape(ShapeKind kind, const RECT& rc, int nCornerWidth, int nCornerHeight, CSpanSet& out)
{
    switch (kind) {
    case ShapeKind::Rect:
        // AddRect just appends one span per row. Normalize brings the set into the order that
        // Minus and Intersect rely on.
        out.AddRect(rc);
        out.Normalize();
        break;
    case ShapeKind::RoundRect: ScanRoundRect(rc.left, rc.top, rc.right, rc.bottom, nCornerWidth, nCornerHeight, out); break;
    case ShapeKind::Ellipse: ScanEllipse(rc.left, rc.top, rc.right, rc.bottom, out); break;
    }
}

// The outer box a pen of width w covers around the outline path of a shape in rc.
RECT OuterBox(const RECT& rc, const CStroke& stroke)
{
    const int w = stroke.Width();
    // A pen that must stay inside the frame, or one of a single pixel, does not reach past the
    // box.
    if (stroke.IsInsideFrame() || w <= 1)
        return rc;
    // The pen is centred on the outline, and an even width puts its extra pixel on the left and
    // top. With w = 4 a box from 10 to 20 becomes 8 to 21, and with w = 5 it becomes 8 to 22. The
    // sums saturate because the box may already lie at the end of the int range.
    return RECT{SaturatedSum(rc.left, -(w / 2)), SaturatedSum(rc.top, -(w / 2)), SaturatedSum(rc.right, (w - 1) / 2),
                SaturatedSum(rc.bottom, (w - 1) / 2)};
}

// Outline and interior of a closed shape for the DC's pen.
void SplitShape(ShapeKind kind, const RECT& rcBox, int nCornerWidth, int nCornerHeight, const CStroke& stroke,
                CSpanSet& outline, CSpanSet& interior)
{
    // Without a pen the interior takes the whole shape, less the last row and column, and outline
    // stays as the caller passed it, so callers hand in an empty set.
    if (stroke.IsNull()) {
        const RECT rc{rcBox.left, rcBox.top, rcBox.right - 1, rcBox.bottom - 1};
        ScanShape(kind, rc, nCornerWidth, nCornerHeight, interior);
        return;
    }
    const RECT rcOuter = OuterBox(rcBox, stroke);
    CSpanSet outer;
    ScanShape(kind, rcOuter, nCornerWidth, nCornerHeight, outer);
    const int w = stroke.Width();
    // For a thin pen the boundary pixels are the outline and the interior is what remains. The two
    // sets share no pixel, so a brush and a pen under XOR do not cancel each other.
    if (w <= 1) {
        outline = BoundaryOf(outer);
        interior = outer.Minus(outline);
        return;
    }
    // In 64 bits: a pen may be wider than half the coordinate range.
    const auto Inset = [](LONG v, long long d) { return LONG(std::clamp<long long>(v + d, INT_MIN, INT_MAX)); };
    // The inner edge lies w pixels inside the outer one on each side. With w = 4, a box from 10 to
    // 20 gives 8 to 21 outside and 12 to 17 inside, which leaves bands of four pixels, 8..11 and
    // 17..20. When the pen is too wide, the sides of a rectangle cross, its interior gets no spans
    // and the outline takes the whole outer box.
    const RECT rcInner{Inset(rcOuter.left, w), Inset(rcOuter.top, w), Inset(rcOuter.right, -w), Inset(rcOuter.bottom, -w)};
    // The corner sizes are full widths and heights, so they lose w at both ends. With w = 4 a
    // corner of 20 becomes 12, and one of 6 stops at 0 instead of going negative.
    const auto InnerCorner = [w](int n) { return int(std::max<long long>(n - 2LL * w, 0)); };
    ScanShape(kind, rcInner, InnerCorner(nCornerWidth), InnerCorner(nCornerHeight), interior);
    // Taking the outline as the difference keeps it free of interior pixels, whatever the rounding
    // of the two scans.
    outline = outer.Minus(interior);
}

// The angle of a point seen from the centre of a box, counter-clockwise on screen, 0..2pi.
double ScreenAngle(double cx, double cy, double x, double y)
{
    // Device y grows downward, so its sign is turned to make angles grow counter-clockwise as
    // seen. A point straight below the centre gives -pi/2 from atan2 and is returned as 3pi/2.
    double a = std::atan2(-(y - cy), x - cx);
    return a < 0 ? a + kTwoPi : a;
}

// Sorts outline pixels along the drawing direction from a start angle, keeping those within the sweep.
std::vector<POINT> OrderAlongArc(const CSpanSet& outline, double cx, double cy, double a0, double dSweep)
{
    // Each pixel is paired with its angular distance from the start, measured in the drawing
    // direction. That distance serves both as the test against the sweep and as the sort key.
    std::vector<std::pair<double, POINT>> arr;
    const bool bCcw = dSweep >= 0;
    // The small slack keeps a pixel that lies right on the end radial from being lost to rounding.
    const double dLimit = std::fabs(dSweep) + 1e-9;
    for (const Span& s : outline.Spans())
        for (int x = s.x0; x < s.x1; ++x) {
            // Half a pixel is added to measure from the pixel's centre. This matches cx and cy,
            // which callers take as the middle between the left edge and the exclusive right edge.
            const double a = ScreenAngle(cx, cy, x + 0.5, s.y + 0.5);
            double dOffset = bCcw ? a - a0 : a0 - a;
            // The difference of two angles lies between -2pi and 2pi, so two turns are added
            // before fmod to get a value in 0..2pi. Counter-clockwise from 3pi/2 to pi/2 the
            // difference is -pi, which becomes pi.
            dOffset = std::fmod(dOffset + 2 * kTwoPi, kTwoPi);
            if (dOffset <= dLimit)
                arr.push_back({dOffset, POINT{x, s.y}});
        }
    // The order matters to styled pens, because DrawPixelsInOrder moves one step along the dash
    // pattern per pixel.
    std::sort(arr.begin(), arr.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<POINT> out;
    out.reserve(arr.size());
    for (const auto& e : arr)
        out.push_back(e.second);
    return out;
}

// Arc has an outline alone. Pie and Chord also have an interior and straight edges that close it.
enum class ArcKind { Arc, Pie, Chord };

// What the recording and the painting branch of DrawArcShape share. Angles are in radians, and
// dSweep is positive counter-clockwise, negative clockwise and never zero.
struct ArcGeometry {
    RECT rcBox;
    // The centre in edge coordinates. For a box from 10 to 20 cx is 15, while the pixel-index
    // ellipse behind ptStart and ptEnd runs from 10 to 19 with its middle at 14.5.
    double cx, cy;
    double a0, dSweep;
    DPoint ptStart, ptEnd;  // on the ellipse, pixel-index space
};

// Turns two reference points, which need not lie on the ellipse, into a start angle, a signed
// sweep and the matching points on the ellipse.
ArcGeometry MakeArc(const CDCData& dc, const RECT& rcBox, POINT ptStart, POINT ptEnd)
{
    ArcGeometry g;
    g.rcBox = rcBox;
    g.cx = (double(rcBox.left) + rcBox.right) / 2.0;
    g.cy = (double(rcBox.top) + rcBox.bottom) / 2.0;
    g.a0 = ScreenAngle(g.cx, g.cy, ptStart.x, ptStart.y);
    const double a1 = ScreenAngle(g.cx, g.cy, ptEnd.x, ptEnd.y);
    // The counter-clockwise sweep from start to end, brought into 0..2pi. From 3pi/2 to pi/2 it is
    // pi.
    double dSweep = std::fmod(a1 - g.a0 + kTwoPi, kTwoPi);
    if (dSweep < 1e-12)
        dSweep = kTwoPi;  // start and end on one radial: the whole ellipse
    // Clockwise takes the other way round between the same radials, so a sweep of pi/2 becomes
    // -3pi/2. A full turn must stay full: without the inner test 2pi would turn into 0 and draw
    // nothing.
    g.dSweep = dc.m_state.m_nArcDirection == AD_CLOCKWISE ? -(kTwoPi - (dSweep == kTwoPi ? 0 : dSweep)) : dSweep;
    if (g.dSweep == 0)
        g.dSweep = -kTwoPi;
    // The ellipse runs through pixel indices, so right and bottom step back to the last column and
    // row. Doing this in double avoids overflow at the ends of the int range.
    const double l = rcBox.left, t = rcBox.top, r = double(rcBox.right) - 1, b = double(rcBox.bottom) - 1;
    g.ptStart = EllipsePointToward(l, t, r, b, ptStart.x, ptStart.y);
    g.ptEnd = EllipsePointToward(l, t, r, b, ptEnd.x, ptEnd.y);
    return g;
}

// The wedge (pie) or segment (chord) of the plane the shape keeps, as a polygon reaching past the box.
void ScanArcRegion(const ArcGeometry& g, ArcKind kind, CSpanSet& out)
{
    // The arc of the polygon lies on an ellipse with the full box size as half axes, twice those
    // of the shape. A box from 0 to 100 gives an arc from -50 to 150, so its straight pieces do
    // not cut into the shape, and just the radials or the chord limit it.
    const double w = double(g.rcBox.right) - g.rcBox.left, h = double(g.rcBox.bottom) - g.rcBox.top;
    std::vector<DPoint> arrPoints;
    if (kind == ArcKind::Pie)
        arrPoints.push_back({g.cx, g.cy});
    else
        arrPoints.push_back(g.ptStart);
    ArcPoints(g.cx - w, g.cy - h, g.cx + w, g.cy + h, g.a0, g.dSweep, arrPoints);
    // Ending on ptEnd makes the closing edge back to ptStart the chord itself. A pie needs no such
    // point, since its polygon closes at the centre.
    if (kind == ArcKind::Chord)
        arrPoints.push_back(g.ptEnd);
    // The result serves as a mask: DrawArcShape intersects it with the interior of the full
    // ellipse.
    ScanPolygon(arrPoints, WINDING, out);
}

// Common body of Arc, ArcTo, Pie and Chord. It works out the geometry in device pixels, then
// either adds it to the open path or paints it. bMoveCurrent marks ArcTo, which first joins the
// current position to the arc and afterwards leaves it at the arc's end.
BOOL DrawArcShape(HDC hDC, ArcKind kind, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                  int yEnd, bool bMoveCurrent)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC)
        return FALSE;
    const RECT rcBox = DeviceBox(*pDC, left, top, right, bottom);
    const ArcGeometry g = MakeArc(*pDC, rcBox, pDC->ToDevice(xStart, yStart), pDC->ToDevice(xEnd, yEnd));
    const double l = rcBox.left, t = rcBox.top, r = double(rcBox.right) - 1, b = double(rcBox.bottom) - 1;
    // While a path is being recorded nothing is painted. The same points go to the path recorder
    // instead.
    if (IsRecordingPath(*pDC)) {
        std::vector<DPoint> arrPoints;
        ArcPoints(l, t, r, b, g.a0, g.dSweep, arrPoints);
        // ArcTo issues no PathMoveTo, so the arc carries on the figure in progress.
        if (bMoveCurrent)
            PathLineToPoints(*pDC, arrPoints);
        else if (kind == ArcKind::Pie) {
            // The pie's figure starts at the centre, so the first line is one radial and closing
            // the figure draws the other.
            PathMoveTo(*pDC, POINT{LONG(std::lround((l + r) / 2)), LONG(std::lround((t + b) / 2))});
            PathLineToPoints(*pDC, arrPoints);
            PathCloseFigure(*pDC);
        } else {
            // Starts a new figure at the first arc point, which needs ArcPoints to have produced
            // at least one. Closing it adds the straight edge of a chord, while an arc stays open.
            PathMoveTo(*pDC, POINT{LONG(std::lround(arrPoints[0].x)), LONG(std::lround(arrPoints[0].y))});
            PathLineToPoints(*pDC, arrPoints);
            if (kind == ArcKind::Chord)
                PathCloseFigure(*pDC);
        }
    } else {
        // The target must exist before any scan, because it narrows the scan window to the clip
        // box while it lives.
        CRasterTarget target(*pDC);
        CStroke stroke(*pDC);
        if (target.IsValid()) {
            if (bMoveCurrent) {
                const POINT ptFrom = pDC->ToDevice(pDC->m_state.m_ptCurrent);
                const POINT ptTo{LONG(std::lround(g.ptStart.x)), LONG(std::lround(g.ptStart.y))};
                const POINT arrLine[2] = {ptFrom, ptTo};
                // A thin line leaves out its last pixel, so the arc's first pixel is left for the
                // arc to paint.
                stroke.DrawPolyline(target, arrLine, 2, false);
            }
            CSpanSet outline, interior;
            // The full ellipse is split first and cut down afterwards, so the pixels of a pie or a
            // thin arc coincide with those of the whole ellipse in the same box.
            SplitShape(ShapeKind::Ellipse, rcBox, 0, 0, stroke, outline, interior);
            if (kind != ArcKind::Arc) {
                CSpanSet region;
                ScanArcRegion(g, kind, region);
                target.FillSpans(interior.Intersect(region), MakeBrushInk(*pDC, nullptr));
            }
            if (!stroke.IsNull()) {
                // A thin arc picks its pixels from the ellipse outline in drawing order, so dashes
                // follow the curve. A wide one is stroked as an open path, which gives its ends
                // the pen's caps.
                if (stroke.IsThin()) {
                    stroke.DrawPixelsInOrder(target, OrderAlongArc(outline, g.cx, g.cy, g.a0, g.dSweep));
                } else {
                    std::vector<DPoint> arrPoints;
                    ArcPoints(l, t, r, b, g.a0, g.dSweep, arrPoints);
                    CSpanSet spans;
                    stroke.StrokeSpans(arrPoints, false, spans);
                    stroke.FillOutline(target, spans);
                }
                const POINT ptS{LONG(std::lround(g.ptStart.x)), LONG(std::lround(g.ptStart.y))};
                const POINT ptE{LONG(std::lround(g.ptEnd.x)), LONG(std::lround(g.ptEnd.y))};
                const POINT ptC{LONG(std::lround((l + r) / 2)), LONG(std::lround((t + b) / 2))};
                if (kind == ArcKind::Pie) {
                    // The edges run from the arc's end through the centre to its start, so a thin
                    // pen's dashes carry on from the arc. The last pixel, at ptS, is left out
                    // because it belongs to the arc.
                    const POINT arrEdges[3] = {ptE, ptC, ptS};
                    stroke.DrawPolyline(target, arrEdges, 3, false);
                } else if (kind == ArcKind::Chord) {
                    // Drawn from end to start for the same reason: the dash position continues,
                    // and the pixel at ptS is not painted again by a thin pen.
                    const POINT arrEdge[2] = {ptE, ptS};
                    stroke.DrawPolyline(target, arrEdge, 2, false);
                }
            }
        }
    }
    // This runs after recording and after painting alike, and also when the target was not valid,
    // so the position does not depend on whether anything was visible.
    if (bMoveCurrent) {
        POINT ptEnd{LONG(std::lround(g.ptEnd.x)), LONG(std::lround(g.ptEnd.y))};
        pDC->m_state.m_ptCurrent = pDC->ToLogical(ptEnd);
    }
    return TRUE;
}

// Common body of Rectangle, RoundRect and Ellipse. SplitShape gives two disjoint sets, of which
// the interior is painted first and the outline second.
BOOL DrawClosedShape(HDC hDC, ShapeKind kind, int left, int top, int right, int bottom, int nCornerWidth,
                     int nCornerHeight)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC)
        return FALSE;
    const RECT rcBox = DeviceBox(*pDC, left, top, right, bottom);
    const int cw = pDC->LengthToDevice(nCornerWidth);
    // The height is measured as the distance between two mapped points, so the origin drops out
    // and an axis that points up still gives a positive size. The difference of two ints may not
    // fit an int, hence the 64 bits and the saturation.
    const int ch = SaturatedInt(std::llabs(std::int64_t(pDC->ToDevice(0, nCornerHeight).y) - pDC->ToDevice(0, 0).y));
    if (IsRecordingPath(*pDC)) {
        const double l = rcBox.left, t = rcBox.top, r = double(rcBox.right) - 1, b = double(rcBox.bottom) - 1;
        if (kind == ShapeKind::Ellipse) {
            std::vector<DPoint> arr;
            EllipseBeziers(l, t, r, b, arr);
            PathMoveTo(*pDC, POINT{LONG(std::lround(arr[0].x)), LONG(std::lround(arr[0].y))});
            // The first point starts the figure, and each further group of three makes one curve.
            // With 13 points i takes the values 1, 4, 7 and 10; an incomplete group at the end
            // would be passed over.
            for (std::size_t i = 1; i + 2 < arr.size(); i += 3) {
                auto rp = [&](const DPoint& p) { return POINT{LONG(std::lround(p.x)), LONG(std::lround(p.y))}; };
                PathBezierTo(*pDC, rp(arr[i]), rp(arr[i + 1]), rp(arr[i + 2]));
            }
            PathCloseFigure(*pDC);
        } else {
            // The corners run counter-clockwise on screen from the top right. They name the last
            // column and row, since a path holds points and not exclusive edges.
            const POINT arr[4] = {{rcBox.right - 1, rcBox.top}, {rcBox.left, rcBox.top}, {rcBox.left, rcBox.bottom - 1},
                                  {rcBox.right - 1, rcBox.bottom - 1}};
            PathAddPolygon(*pDC, arr, 4);
        }
        return TRUE;
    }
    // An empty box paints nothing, yet counts as success.
    if (rcBox.right <= rcBox.left || rcBox.bottom <= rcBox.top)
        return TRUE;
    CRasterTarget target(*pDC);
    if (!target.IsValid())
        return TRUE;
    CStroke stroke(*pDC);
    CSpanSet outline, interior;
    SplitShape(kind, rcBox, cw, ch, stroke, outline, interior);
    target.FillSpans(interior, MakeBrushInk(*pDC, nullptr));
    if (stroke.IsNull())
        return TRUE;
    // Dashes need pixels in drawing order, which a span set does not keep. Solid thin pens and
    // wide pens are painted from the outline set below.
    if (stroke.IsThin() && stroke.IsStyled()) {
        if (kind == ShapeKind::Rect) {
            const POINT arr[4] = {{rcBox.left, rcBox.top}, {rcBox.right - 1, rcBox.top},
                                  {rcBox.right - 1, rcBox.bottom - 1}, {rcBox.left, rcBox.bottom - 1}};
            // Starting the pattern afresh makes the dashes of equal shapes fall alike, whatever
            // was drawn before.
            pDC->m_nStylePosition = 0;
            // Each thin side leaves out its last pixel and the next side starts there, so the four
            // corners are not painted twice.
            stroke.DrawPolyline(target, arr, 4, true);
        } else {
            const double cx = (double(rcBox.left) + rcBox.right) / 2.0, cy = (double(rcBox.top) + rcBox.bottom) / 2.0;
            pDC->m_nStylePosition = 0;
            // A full counter-clockwise turn from angle 0, the rightmost point, covers the whole
            // outline.
            stroke.DrawPixelsInOrder(target, OrderAlongArc(outline, cx, cy, 0, kTwoPi));
        }
        return TRUE;
    }
    stroke.FillOutline(target, outline);
    return TRUE;
}

}  // namespace gdishapes

BOOL Rectangle(HDC hDC, int left, int top, int right, int bottom)
{
    return gdishapes::DrawClosedShape(hDC, gdishapes::ShapeKind::Rect, left, top, right, bottom, 0, 0);
}

// The corner sizes are logical lengths, turned into device pixels in DrawClosedShape.
BOOL RoundRect(HDC hDC, int left, int top, int right, int bottom, int nWidth, int nHeight)
{
    return gdishapes::DrawClosedShape(hDC, gdishapes::ShapeKind::RoundRect, left, top, right, bottom, nWidth, nHeight);
}

BOOL Ellipse(HDC hDC, int left, int top, int right, int bottom)
{
    return gdishapes::DrawClosedShape(hDC, gdishapes::ShapeKind::Ellipse, left, top, right, bottom, 0, 0);
}

BOOL Arc(HDC hDC, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return gdishapes::DrawArcShape(hDC, gdishapes::ArcKind::Arc, left, top, right, bottom, xStart, yStart, xEnd, yEnd, false);
}

// Differs from Arc by the last argument alone, which adds the joining line and moves the current
// position.
BOOL ArcTo(HDC hDC, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return gdishapes::DrawArcShape(hDC, gdishapes::ArcKind::Arc, left, top, right, bottom, xStart, yStart, xEnd, yEnd, true);
}

BOOL Pie(HDC hDC, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return gdishapes::DrawArcShape(hDC, gdishapes::ArcKind::Pie, left, top, right, bottom, xStart, yStart, xEnd, yEnd, false);
}

BOOL Chord(HDC hDC, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return gdishapes::DrawArcShape(hDC, gdishapes::ArcKind::Chord, left, top, right, bottom, xStart, yStart, xEnd, yEnd, false);
}

BOOL AngleArc(HDC hDC, int x, int y, DWORD dwRadius, FLOAT fStartAngle, FLOAT fSweepAngle)
{
    CDCData* pDC = LookupDC(hDC);
    // A radius beyond the int range is refused here, which keeps the cast below exact.
    if (!pDC || dwRadius > 0x7FFFFFFF)
        return FALSE;
    // Angles in degrees, counter-clockwise, whatever the arc direction.
    const double a0 = fStartAngle * std::numbers::pi / 180, dSweep = fSweepAngle * std::numbers::pi / 180;
    const int r = int(dwRadius);
    // The ends are found in logical units with y subtracted for a rising angle. With radius 10 and
    // a start of 90 degrees the arc begins at (x, y - 10).
    const double xs = x + r * std::cos(a0), ys = y - r * std::sin(a0);
    const double xe = x + r * std::cos(a0 + dSweep), ye = y - r * std::sin(a0 + dSweep);
    LineTo(hDC, int(std::lround(xs)), int(std::lround(ys)));
    // Without a radius or a sweep the line to the start point is the whole figure.
    if (r == 0 || fSweepAngle == 0)
        return TRUE;
    std::vector<DPoint> arrPoints;
    const POINT c = pDC->ToDevice(x, y);
    const int rx = pDC->LengthToDevice(r), ry = rx;
    ArcPoints(c.x - rx, c.y - ry, c.x + rx, c.y + ry, a0, dSweep, arrPoints);
    if (IsRecordingPath(*pDC)) {
        PathLineToPoints(*pDC, arrPoints);
    } else {
        std::vector<POINT> arr;
        for (const DPoint& p : arrPoints) {
            const POINT pt{LONG(std::lround(p.x)), LONG(std::lround(p.y))};
            // Rounding can put neighbouring points on the same pixel. Keeping one of them avoids
            // segments of zero length.
            if (arr.empty() || arr.back().x != pt.x || arr.back().y != pt.y)
                arr.push_back(pt);
        }
        CRasterTarget target(*pDC);
        if (target.IsValid())
            CStroke(*pDC).DrawPolyline(target, arr.data(), int(arr.size()), false);
    }
    // The position is taken from the logical end point itself, not from a device point mapped
    // back, so no rounding of the mapping enters it.
    pDC->m_state.m_ptCurrent = POINT{LONG(std::lround(xe)), LONG(std::lround(ye))};
    return TRUE;
}

BOOL PolyPolygon(HDC hDC, const POINT* pPoints, const INT* pCounts, int nPolygons)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !pPoints || !pCounts || nPolygons <= 0)
        return FALSE;
    std::size_t nTotal = 0;
    for (int i = 0; i < nPolygons; ++i) {
        // The counts are checked before a point is read or a pixel painted, so one bad polygon
        // rejects the call as a whole.
        if (pCounts[i] < 2)
            return FALSE;
        nTotal += std::size_t(pCounts[i]);
    }
    // The integer points serve the path and the outlines, the same points as doubles serve the
    // scan.
    std::vector<POINT> arrDevice(nTotal);
    std::vector<DPoint> arrPoints(nTotal);
    for (std::size_t i = 0; i < nTotal; ++i) {
        arrDevice[i] = pDC->ToDevice(pPoints[i]);
        arrPoints[i] = DPoint{double(arrDevice[i].x), double(arrDevice[i].y)};
    }
    if (IsRecordingPath(*pDC)) {
        std::size_t nAt = 0;
        for (int i = 0; i < nPolygons; ++i) {
            PathAddPolygon(*pDC, arrDevice.data() + nAt, pCounts[i]);
            // The polygons lie one after another in a single array. With counts 3 and 4 the second
            // one starts at index 3.
            nAt += std::size_t(pCounts[i]);
        }
        return TRUE;
    }
    CRasterTarget target(*pDC);
    if (!target.IsValid())
        return TRUE;
    CSpanSet fill;
    // The polygons are scanned together, so the fill mode decides about areas where they overlap,
    // and a hole in one can be cut by another.
    ScanPolygons(arrPoints.data(), pCounts, nPolygons, pDC->m_state.m_nPolyFillMode, fill);
    target.FillSpans(fill, MakeBrushInk(*pDC, nullptr));
    CStroke stroke(*pDC);
    std::size_t nAt = 0;
    for (int i = 0; i < nPolygons; ++i) {
        // Each outline begins its dashes anew, so it looks the same whatever polygons precede it.
        pDC->m_nStylePosition = 0;
        stroke.DrawPolyline(target, arrDevice.data() + nAt, pCounts[i], true);
        nAt += std::size_t(pCounts[i]);
    }
    return TRUE;
}

BOOL Polygon(HDC hDC, const POINT* pPoints, int nCount)
{
    // The address of nCount serves as a count array with one entry, and PolyPolygon does the
    // checks.
    return PolyPolygon(hDC, pPoints, &nCount, 1);
}

int FillRect(HDC hDC, const RECT* prc, HBRUSH hBrush)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !prc)
        return FALSE;
    if (!GdiLookup<CGdiObjectData>(hBrush, OBJ_BRUSH))
        return FALSE;
    const RECT rc = gdishapes::DeviceBox(*pDC, prc->left, prc->top, prc->right, prc->bottom);
    CRasterTarget target(*pDC);
    if (!target.IsValid())
        return TRUE;
    // FillRect paints the brush as it stands: the raster operation is not applied.
    CDCData& dc = *pDC;
    const int nRop2 = dc.m_state.m_nRop2;
    // The mode is changed just while the ink is made and put back before painting, so the caller's
    // drawing mode survives the call.
    dc.m_state.m_nRop2 = R2_COPYPEN;
    const CInk ink = MakeBrushInk(dc, hBrush);
    dc.m_state.m_nRop2 = nRop2;
    target.FillRect(rc, ink);
    return TRUE;
}

int FrameRect(HDC hDC, const RECT* prc, HBRUSH hBrush)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !prc || !GdiLookup<CGdiObjectData>(hBrush, OBJ_BRUSH))
        return FALSE;
    const RECT rc = gdishapes::DeviceBox(*pDC, prc->left, prc->top, prc->right, prc->bottom);
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return TRUE;
    CRasterTarget target(*pDC);
    if (!target.IsValid())
        return TRUE;
    const int nRop2 = pDC->m_state.m_nRop2;
    pDC->m_state.m_nRop2 = R2_COPYPEN;
    const CInk ink = MakeBrushInk(*pDC, hBrush);
    pDC->m_state.m_nRop2 = nRop2;
    CSpanSet outer, inner;
    outer.AddRect(rc);
    // The frame is one device pixel wide under any mapping. A box of 5 by 4 has an inner box of 3
    // by 2, so 14 pixels are painted. A box up to two pixels wide or high has no inner part and is
    // painted whole.
    inner.AddRect(RECT{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1});
    outer.Normalize();
    inner.Normalize();
    target.FillSpans(outer.Minus(inner), ink);
    return TRUE;
}

BOOL InvertRect(HDC hDC, const RECT* prc)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !prc)
        return FALSE;
    const RECT rc = gdishapes::DeviceBox(*pDC, prc->left, prc->top, prc->right, prc->bottom);
    CRasterTarget target(*pDC);
    // R2_NOT inverts what is there and ignores the ink's colour, so a second call restores the
    // pixels.
    if (target.IsValid())
        target.FillRect(rc, CInk::Solid(0, R2_NOT));
    return TRUE;
}

BOOL DrawFocusRect(HDC hDC, const RECT* prc)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !prc)
        return FALSE;
    const RECT rc = gdishapes::DeviceBox(*pDC, prc->left, prc->top, prc->right, prc->bottom);
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return TRUE;
    CRasterTarget target(*pDC);
    if (!target.IsValid())
        return TRUE;
    // Every other pixel of the frame is inverted, so drawing it twice removes it.
    const CInk ink = CInk::Solid(0xFFFFFF, R2_XORPEN);
    // The test uses device coordinates and not the distance from the corner, so drawing the same
    // rectangle again meets the same pixels.
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0)
            target.Plot(x, y, ink);
    };
    for (int x = rc.left; x < rc.right; ++x) {
        dot(x, rc.top);
        // In a box of one row, top and bottom are the same line, and a second XOR would remove the
        // first.
        if (rc.bottom - 1 > rc.top)
            dot(x, rc.bottom - 1);
    }
    // The corners were done with the rows. Plotting them again here would invert them back.
    for (int y = rc.top + 1; y < rc.bottom - 1; ++y) {
        dot(rc.left, y);
        if (rc.right - 1 > rc.left)
            dot(rc.right - 1, y);
    }
    return TRUE;
}
