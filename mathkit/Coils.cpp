// Springs, coils and windings. Shapes along a segment are built on the x axis from A and turned
// to the direction of B; windings are built in their frame and turned about a centre.
#include "mathkit/Coils.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "graphics/LineAttr.h"
#include "mathkit/DrawSight.h"
#include "mathkit/GeoMath.h"
#include "mathkit/PointGeometry.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/SaturatedMath.h"

namespace {

constexpr int kCoilsHalfShapePoints = 4;
constexpr int kCoilsZigzagPoints = 4;
constexpr int kCoilsBezierPoints = 4;
constexpr double kCoilsGrid = 144.0;  // winding control points are on a grid of 1/144

using CoilsShapeProc = void (*)(int left, int top, int right, int bottom, POINT* pOut);

// One pen for a whole row: a styled drawing object when a style is given, else the context's
// own pen. Every segment is still drawn on its own, as separate styled lines would be.
class CoilsStroke {
public:
    // The context is borrowed, not owned, and has to outlive the stroke. The style is set once
    // here and serves all segments drawn through this object.
    CoilsStroke(CDC* pDC, const LineAttr* pStyle) : m_pDC(pDC)
    {
        if (pStyle) {
            m_styled.emplace(pDC);
            m_styled->SetLineStyle(pStyle, ViewScale::ByView);
        }
    }
    void Line(POINT p, POINT q)
    {
        if (m_styled) {
            m_styled->MoveTo(p);
            m_styled->LineTo(q);
        } else {
            m_pDC->MoveTo(p);
            m_pDC->LineTo(q);
        }
    }
    // The points are chained Beziers that share their end points, so a whole chain has 3k + 1 of
    // them. Left-over points are dropped on both paths: 12 points draw three curves from the first
    // 10.
    void Beziers(const POINT* pPoints, int nCount)
    {
        if (nCount < kCoilsBezierPoints)
            return;
        if (!m_styled) {
            m_pDC->PolyBezier(pPoints, 1 + (nCount - 1) / 3 * 3);
            return;
        }
        m_styled->MoveTo(pPoints[0]);
        for (int i = 1; i + 2 < nCount; i += 3)
            m_styled->BezierTo(pPoints + i);
    }

private:
    CDC* m_pDC;
    std::optional<StyledDC> m_styled;
};

// p and q are given as if AB ran along the x axis from A; turning them here lets the callers lay
// out a row without regard to its direction.
void CoilsLine(CoilsStroke& stroke, POINT ptA, POINT ptB, POINT p, POINT q)
{
    POINT ends[2] = {p, q};
    RotatePointsAlongSegment(ptA, ptB, ends, 2);
    stroke.Line(ends[0], ends[1]);
}

// Turns the caller's array in place, so it must be filled afresh before it is used for another
// shape.
void CoilsBeziers(CoilsStroke& stroke, POINT ptA, POINT ptB, POINT* pPoints, int nCount)
{
    RotatePointsAlongSegment(ptA, ptB, pPoints, nCount);
    stroke.Beziers(pPoints, nCount);
}


// Cells too fine to tell apart are drawn as the band they fill: its middle and, when it is taller
// than a pixel, its two edges, over the part of [xFrom, xTo] that can be seen.
void CoilsEnvelope(CoilsStroke& stroke, const DrawSight& sight, double xFrom, double xTo, double yTop,
                   double yBottom, double dAngle, POINT ptCentre)
{
    // The ends may come in either order. Cutting to the visible range happens in the unturned
    // frame, before rounding and rotation, because that is the frame in which the cells and the
    // sight are compared.
    const double x0 = std::max(std::min(xFrom, xTo), sight.xLow), x1 = std::min(std::max(xFrom, xTo), sight.xHigh);
    if (x0 > x1)
        return;
    const double yMiddle = yTop + (yBottom - yTop) / 2;
    for (double y : {yMiddle, yTop, yBottom}) {
        if (y != yMiddle && sight.IsBelowPixel(yBottom - yTop))
            break;
        POINT ends[2] = {{RoundToInt(x0), RoundToInt(y)}, {RoundToInt(x1), RoundToInt(y)}};
        RotatePointArray(dAngle, ptCentre, ends, 2);
        stroke.Line(ends[0], ends[1]);
    }
}

// Angles below kGeoZeroRotation become exactly 0, so that the sight and the band of a nearly level
// row are worked out without a turn.
double CoilsAngleAlong(POINT ptA, POINT ptB)
{
    const double dAngle = DirectionAngleRadians(ptA, ptB);
    return dAngle < kGeoZeroRotation ? 0.0 : dAngle;
}

// A row of boxes along AB: a half shape from A's side into the first whole box, whole boxes, and a
// half shape out of the last one, joined to A and B by straight leads.
BOOL CoilsBoxRow(CDC* pDC, POINT ptA, POINT ptB, SIZE size, const LineAttr* pStyle, BOOL bFixedPitch,
                 CoilsShapeProc pfnShape, int nShapePoints)
{
    if (!pDC || size.cx == 0 || size.cy == 0)
        return FALSE;
    const int L = TruncToInt(PointDistance(ptA, ptB));
    // For L = 100 and a box width of 30, n is 3. The row then has four cells, k = 0..3, centred on
    // xStart + k * pitch: a half shape at each end and n - 1 whole boxes between them. A length
    // below one box width, or a negative width, gives n <= 0 and a straight line instead.
    const int n = L / size.cx;
    if (n <= 0) {
        DrawLineStyled(pDC, ptA, ptB, pStyle, pStyle ? FALSE : TRUE);
        return TRUE;
    }
    // In the example a fixed pitch stays 30 and the 10 units left over become leads of 5 at either
    // end, while a free pitch stretches to 33.33 and starts at A itself.
    const double pitch = bFixedPitch ? size.cx : static_cast<double>(L) / n;
    const double xStartD = ptA.x + (bFixedPitch ? (L - static_cast<long long>(n) * size.cx) / 2 : 0);
    const int xStart = RoundToInt(xStartD);
    const int xEnd = RoundToInt(xStartD + RoundToInt(n * pitch));
    const int y = ptA.y;
    // The height is halved as an integer, so an odd height loses one unit: 15 gives 7 on either
    // side of the axis.
    const double topD = ptA.y - size.cy / 2, bottomD = ptA.y + size.cy / 2;
    const int top = RoundToInt(topD), bottom = RoundToInt(bottomD);
    const double dAngle = CoilsAngleAlong(ptA, ptB);
    const DrawSight sight = SightOf(pDC, dAngle, ptA);
    CoilsStroke stroke(pDC, pStyle);
    CoilsLine(stroke, ptA, ptB, ptA, POINT{xStart, y});
    // An empty range: when the band is drawn instead, or when the row cannot be seen, the cell
    // loop below does not run.
    int kFirst = 0, kLast = -1;
    if (sight.IsBelowPixel(pitch))
        CoilsEnvelope(stroke, sight, xStart, xEnd, topD, bottomD, dAngle, ptA);
    else if (sight.SeesBand(topD, bottomD))
        sight.CellRange(xStart - pitch / 2, pitch, n, &kFirst, &kLast);
    // Sized for the loop outline, which lists more points than the arch cell, so either shape
    // procedure can write into it.
    POINT shape[kLoopPoints];
    for (int k = kFirst; k <= kLast; ++k) {
        // Both edges are rounded from (k ± 0.5) * pitch, so the right edge of one box and the left
        // edge of the next come from the same number and the shapes join without a gap.
        const int x0 = RoundToInt(xStartD + RoundToInt((k - 0.5) * pitch));
        const int x1 = RoundToInt(xStartD + RoundToInt((k + 0.5) * pitch));
        const int g = static_cast<int>((static_cast<long long>(x1) - x0) / 4);
        if (k == 0) {
            // The curve leaves the axis level and arrives level at the bottom edge, where whole
            // shapes begin and end, so it runs smoothly into the first of them. The last half
            // shape is its mirror image.
            const POINT half[kCoilsHalfShapePoints] = {{xStart, y}, {xStart + g, y}, {x1 - g, bottom}, {x1, bottom}};
            std::copy(half, half + kCoilsHalfShapePoints, shape);
            CoilsBeziers(stroke, ptA, ptB, shape, kCoilsHalfShapePoints);
        } else if (k == n) {
            const POINT half[kCoilsHalfShapePoints] = {{x0, bottom}, {x0 + g, bottom}, {xEnd - g, y}, {xEnd, y}};
            std::copy(half, half + kCoilsHalfShapePoints, shape);
            CoilsBeziers(stroke, ptA, ptB, shape, kCoilsHalfShapePoints);
        } else {
            pfnShape(x0, top, x1, bottom, shape);
            CoilsBeziers(stroke, ptA, ptB, shape, nShapePoints);
        }
    }
    // L was truncated, so this lead ends at A plus the whole-number length and can stop a fraction
    // of a unit before B.
    CoilsLine(stroke, ptA, ptB, POINT{xEnd, y}, POINT{RoundToInt(static_cast<double>(ptA.x) + L), y});
    return TRUE;
}

// Places one Bezier from the 1/144 grid: x is the left edge of the turn and width the size of a
// full turn, so grid 30 in a turn of width 72 at x = 100 lands on 115. yScale is signed; a
// negative one draws upwards from yBase. Rotation comes last, on the truncated points.
void CoilsWindingGroup(CoilsStroke& stroke, const double (*pGroup)[2], double x, double width, int yBase,
                       double yScale, double dAngle, POINT ptCentre)
{
    POINT points[kCoilsBezierPoints];
    for (int i = 0; i < kCoilsBezierPoints; ++i)
        points[i] = {TruncToInt(x + pGroup[i][0] * width / kCoilsGrid), TruncToInt(yBase + pGroup[i][1] * yScale)};
    RotatePointArray(dAngle, ptCentre, points, kCoilsBezierPoints);
    stroke.Beziers(points, kCoilsBezierPoints);
}

void CoilsBezier(CoilsStroke& stroke, POINT p0, POINT p1, POINT p2, POINT p3, double dAngle, POINT ptCentre)
{
    POINT points[kCoilsBezierPoints] = {p0, p1, p2, p3};
    RotatePointArray(dAngle, ptCentre, points, kCoilsBezierPoints);
    stroke.Beziers(points, kCoilsBezierPoints);
}

// The front half of a loop winding's turn: four Beziers from the top down to the bottom.
constexpr double kCoilsLoopGroups[4][4][2] = {
    {{0, 10}, {2, 4.6}, {7, 0}, {15, 0}},
    {{15, 0}, {23, 0}, {27, 4.6}, {30, 10}},
    {{30, 10}, {35, 18}, {45, 48}, {51, 72}},
    {{51, 72}, {57, 96}, {67, 126}, {72, 134}},
};
// The front half ends at grid point (72, 134). The back half uses the same table shifted by 72 and
// measured from the opposite edge, so it starts at 144 - 10 = 134, exactly there, and ends at
// (144, 10), where the next turn begins.
constexpr double kCoilsHalfTurn = 72.0;

} // namespace

// Four chained Beziers that cross over themselves. In a box of 40 by 40 the curve goes from (0,40)
// up the right side through (30,20) to the top (20,0), down the left side through (10,20) and out
// at (40,40). Starting and ending level in the bottom corners is what lets neighbouring boxes
// join.
void LoopOutlinePoints(int l, int t, int r, int b, POINT pOut[kLoopPoints])
{
    const int e = l + (r - l) / 2, my = t + (b - t) / 2, f = (b - t) / 4, g = (r - l) / 4;
    const POINT points[kLoopPoints] = {{l, b},         {e, b},     {r - g, b - f}, {r - g, my}, {r - g, t + f},
                                       {r - g, t},     {e, t},     {l + g, t},     {l + g, t + f}, {l + g, my},
                                       {l + g, b - f}, {e, b},     {r, b}};
    std::copy(points, points + kLoopPoints, pOut);
}

// Two Beziers, from the bottom left corner to the middle of the top and down to the bottom right
// corner, level at all three points so that cells placed side by side join smoothly.
void ArchCellPoints(int l, int t, int r, int b, POINT pOut[kArchPoints])
{
    const int q = (r - l) / 4;
    const POINT points[kArchPoints] = {{l, b}, {l + q, b}, {l + q, t}, {(l + r) / 2, t}, {r - q, t}, {r - q, b}, {r, b}};
    std::copy(points, points + kArchPoints, pOut);
}

// Lays n whole cells from the start of the row, each crossing from the axis to one edge, to the
// other edge and back to the axis. A null pFixedPitch means a free pitch: L = 100 and a width of
// 30 give three cells of 33.33, with their peaks a quarter and three quarters along.
BOOL DrawZigzagSpring(CDC* pDC, POINT ptA, POINT ptB, SIZE size, const LineAttr* pStyle, const BOOL* pFixedPitch)
{
    if (!pDC || size.cx == 0 || size.cy == 0)
        return FALSE;
    const int L = TruncToInt(PointDistance(ptA, ptB));
    const int n = L / size.cx;
    if (n <= 0) {
        DrawLineStyled(pDC, ptA, ptB, pStyle, pStyle ? FALSE : TRUE);
        return TRUE;
    }
    if (pStyle && pStyle->byDashType == kDashNone)
        return TRUE;  // styled lines of kind 0 draw nothing
    const bool bFixed = pFixedPitch && *pFixedPitch;
    const double pitch = bFixed ? size.cx : static_cast<double>(L) / n;
    // Only a fixed pitch leaves a remainder; half of it goes before the cells, and the closing
    // lead takes up what is left after them.
    const long long rest = bFixed ? L - static_cast<long long>(n) * size.cx : 0;
    const int y = ptA.y;
    const double half = size.cy / 2;
    const double xStart = ptA.x + static_cast<double>(rest / 2);
    const double dAngle = CoilsAngleAlong(ptA, ptB);
    const DrawSight sight = SightOf(pDC, dAngle, ptA);
    CoilsStroke stroke(pDC, pStyle);
    CoilsLine(stroke, ptA, ptB, ptA, POINT{TruncToInt(xStart), y});
    int kFirst = 0, kLast = -1;
    if (sight.IsBelowPixel(pitch))
        CoilsEnvelope(stroke, sight, xStart, xStart + n * pitch, y - half, y + half, dAngle, ptA);
    else if (sight.SeesBand(y - half, y + half))
        sight.CellRange(xStart, pitch, n - 1, &kFirst, &kLast);
    for (int k = kFirst; k <= kLast; ++k) {
        const double x0 = xStart + k * pitch;
        POINT points[kCoilsZigzagPoints] = {{TruncToInt(x0), y},
                                            {TruncToInt(x0 + pitch / 4), TruncToInt(y - half)},
                                            {TruncToInt(x0 + 3 * pitch / 4), TruncToInt(y + half)},
                                            {TruncToInt(x0 + pitch), y}};
        // The corners are turned together before drawing, so the three strokes of a cell share the
        // same rounded points.
        RotatePointsAlongSegment(ptA, ptB, points, kCoilsZigzagPoints);
        for (int i = 0; i + 1 < kCoilsZigzagPoints; ++i)
            stroke.Line(points[i], points[i + 1]);
    }
    CoilsLine(stroke, ptA, ptB, POINT{TruncToInt(xStart + n * pitch), y},
              POINT{RoundToInt(static_cast<double>(ptA.x) + L), y});
    return TRUE;
}

BOOL DrawCoil(CDC* pDC, POINT ptA, POINT ptB, int nRadius, const LineAttr* pStyle, BOOL bFixedSize)
{
    if (!pDC || nRadius <= 0)
        return FALSE;
    const int L = TruncToInt(PointDistance(ptA, ptB));
    // Worked out in 64 bits because twice a large radius would not fit an int.
    const long long nDiameter = 2LL * nRadius;
    const int n = static_cast<int>(L / nDiameter);
    if (n <= 0) {
        DrawLineStyled(pDC, ptA, ptB, pStyle, pStyle ? FALSE : TRUE);
        return TRUE;
    }
    // L = 100 and a radius of 15 give n = 3. A fixed size keeps 15 and leaves leads of 5 at both
    // ends; otherwise the radius grows to 100 / 6 = 16 in whole numbers, the coils cover 96 and
    // the closing lead takes the remaining 4.
    const long long r = bFixedSize ? nRadius : L / (2LL * n);
    const long long rest = bFixedSize ? L - nDiameter * n : 0;
    const int y = ptA.y;
    const long long xStart = ptA.x + rest / 2, xEnd = xStart + 2 * r * n;
    const double dAngle = CoilsAngleAlong(ptA, ptB);
    const DrawSight sight = SightOf(pDC, dAngle, ptA);
    int kFirst = 0, kLast = -1;
    {
        // The block ends the life of this stroke, and of the styled drawing object it may hold,
        // before the arcs are drawn straight on the context.
        CoilsStroke stroke(pDC, pStyle);
        CoilsLine(stroke, ptA, ptB, ptA, POINT{SaturatedInt(xStart), y});
        CoilsLine(stroke, ptA, ptB, POINT{SaturatedInt(xEnd), y}, POINT{SaturatedInt(ptA.x + 0LL + L), y});
        if (sight.IsBelowPixel(2.0 * r))
            CoilsEnvelope(stroke, sight, xStart, xEnd, double(y) - r, double(y) + r, dAngle, ptA);
        else if (sight.SeesBand(double(y) - r, double(y) + r))
            sight.CellRange(xStart, 2.0 * r, n - 1, &kFirst, &kLast);
    }
    for (int k = kFirst; k <= kLast; ++k) {
        const long long cx = xStart + r + 2 * r * k;
        // The centre and the two opposite points on the axis are turned together, so each arc
        // keeps its ends on AB.
        POINT points[3] = {{SaturatedInt(cx), y}, {SaturatedInt(cx + r), y}, {SaturatedInt(cx - r), y}};
        RotatePointsAlongSegment(ptA, ptB, points, 3);
        if (pStyle)
            DrawArcStyled(pDC, points[0], static_cast<int>(r), points[1], points[2], pStyle, FALSE);
        else
            DrawArcPlain(pDC, points[0], static_cast<int>(r), points[1], points[2]);
    }
    return TRUE;
}

BOOL DrawCoilLoops(CDC* pDC, POINT ptA, POINT ptB, SIZE size, const LineAttr* pStyle, BOOL bFixedPitch)
{
    return CoilsBoxRow(pDC, ptA, ptB, size, pStyle, bFixedPitch, LoopOutlinePoints, kLoopPoints);
}

BOOL DrawCoilArches(CDC* pDC, POINT ptA, POINT ptB, SIZE size, const LineAttr* pStyle, BOOL bFixedPitch)
{
    return CoilsBoxRow(pDC, ptA, ptB, size, pStyle, bFixedPitch, ArchCellPoints, kArchPoints);
}

// Divides the unturned frame into nTurns equal arches, each made of two Beziers that rise from the
// bottom edge to the top and fall back. A frame 90 wide with three turns gives arches 30 wide.
// bPlain ignores pStyle and uses the context's own pen.
void DrawWindingSimple(CDC* pDC, const RECT* prcFrame, double dAngle, POINT ptCentre, int nTurns,
                       const LineAttr* pStyle, BOOL bPlain)
{
    if (!pDC || !prcFrame || nTurns <= 0)
        return;
    const RECT& rc = *prcFrame;
    const double H = static_cast<double>(rc.bottom) - rc.top;
    const double e = (static_cast<double>(rc.right) - rc.left) / nTurns;
    const DrawSight sight = SightOf(pDC, dAngle, ptCentre);
    CoilsStroke stroke(pDC, bPlain ? nullptr : pStyle);
    int kFirst = 0, kLast = -1;
    if (sight.IsBelowPixel(e))
        CoilsEnvelope(stroke, sight, rc.left, rc.right, rc.top, rc.bottom, dAngle, ptCentre);
    else if (sight.SeesBand(rc.top, rc.bottom))
        sight.CellRange(rc.left, e, nTurns - 1, &kFirst, &kLast);
    for (int k = kFirst; k <= kLast; ++k) {
        const double x = rc.left + k * e;
        // Offsets are measured from the left edge of the current arch and the top of the frame,
        // and truncated only after adding.
        auto at = [&](double dx, double dy) { return POINT{TruncToInt(x + dx), TruncToInt(rc.top + dy)}; };
        CoilsBezier(stroke, at(0, H), at(0, H / 2), at(e / 4, 0), at(e / 2, 0), dAngle, ptCentre);
        CoilsBezier(stroke, at(e / 2, 0), at(3 * e / 4, 0), at(e, H / 2), at(e, H), dAngle, ptCentre);
    }
}

void DrawWindingLoops(CDC* pDC, const RECT* prcFrame, double dAngle, POINT ptCentre, int nTurns,
                      const LineAttr* pStyle, const LineAttr* pBackStyle, BOOL bExtraHalfTurn, BOOL bMirrored)
{
    // Without turns there must at least be the extra half turn, or the width below would be
    // divided by zero.
    if (!pDC || !prcFrame || nTurns < 0 || (nTurns == 0 && !bExtraHalfTurn))
        return;
    const RECT& rc = *prcFrame;
    const double H = static_cast<double>(rc.bottom) - rc.top;
    const double width =
        (static_cast<double>(rc.right) - rc.left) / (bExtraHalfTurn ? nTurns + 5.0 / 24.0 : nTurns);
    const double yScale = H / kCoilsGrid;
    // Front halves run down from the top, back halves up from the bottom; mirrored the other way.
    const int yFront = bMirrored ? rc.bottom : rc.top;
    const int yBack = bMirrored ? rc.top : rc.bottom;
    const double sFront = bMirrored ? -yScale : yScale;
    // A missing back style leaves the back strands out altogether; it does not fall back to the
    // front style.
    const bool bBack = pBackStyle && pBackStyle->byDashType != kDashNone;
    const DrawSight sight = SightOf(pDC, dAngle, ptCentre);
    CoilsStroke front(pDC, pStyle);
    std::optional<CoilsStroke> back;
    if (bBack)
        back.emplace(pDC, pBackStyle);
    // The extra half turn is one more cell after the whole turns, so it takes the index nTurns.
    const int nLast = bExtraHalfTurn ? nTurns : nTurns - 1;
    int kFirst = 0, kLast = -1;
    if (sight.IsBelowPixel(width))
        CoilsEnvelope(front, sight, rc.left, rc.right, rc.top, rc.bottom, dAngle, ptCentre);
    else if (sight.SeesBand(rc.top, rc.bottom))
        sight.CellRange(rc.left, width, nLast, &kFirst, &kLast);
    for (int k = kFirst; k <= kLast; ++k) {
        const double x = rc.left + k * width;
        const bool bHalf = bExtraHalfTurn && k == nTurns;
        const int nFront = bHalf ? 2 : 4;
        for (int i = 0; i < nFront; ++i)
            CoilsWindingGroup(front, kCoilsLoopGroups[i], x, width, yFront, sFront, dAngle, ptCentre);
        if (bHalf)
            continue;
        const double xBack = x + kCoilsHalfTurn * width / kCoilsGrid;
        for (int i = 0; i < 4; ++i) {
            if (i >= 2 && !bBack)
                break;
            // The first two groups of the back half form the loop at the far edge and still belong
            // to the front stroke; only the strand returning behind uses the back one. The break
            // above ensures that back holds a value when it is used.
            CoilsWindingGroup(i < 2 ? front : *back, kCoilsLoopGroups[i], xBack, width, yBack, -sFront, dAngle,
                              ptCentre);
        }
    }
}

void DrawWindingCoil(CDC* pDC, const RECT* prcFrame, double dAngle, POINT ptCentre, int nTurns,
                     const LineAttr* pStyle, const LineAttr* pBackStyle)
{
    if (!pDC || !prcFrame || nTurns <= 0)
        return;
    const RECT& rc = *prcFrame;
    // The frame holds one pitch more than there are turns, shared between the opening and the
    // closing half strand. With three turns in a width of 120 the pitch is 30: the opening covers
    // 0..15, the turns 15..105 and the closing 105..120.
    const double P = (static_cast<double>(rc.right) - rc.left) / (nTurns + 1.0);
    const long long nHeight = static_cast<long long>(rc.bottom) - rc.top;
    const int T = rc.top, B = rc.bottom, M = SaturatedSum(rc.top, nHeight / 2), Q = SaturatedInt(nHeight / 4);
    // With no back style the back strands take the front style, and with neither they use the
    // context's own pen; only a back style of kind kDashNone leaves them out.
    const LineAttr* pBack = pBackStyle ? pBackStyle : pStyle;
    const bool bBack = !pBack || pBack->byDashType != kDashNone;
    auto X = [&](double x) { return TruncToInt(rc.left + x); };
    const DrawSight sight = SightOf(pDC, dAngle, ptCentre);
    CoilsStroke front(pDC, pStyle);
    std::optional<CoilsStroke> back;
    if (bBack)
        back.emplace(pDC, pBack);
    // The row opens with the upper half of a back strand rising from the middle.
    if (bBack)
        CoilsBezier(*back, {X(0), M}, {X(0), SaturatedSum(M, -Q)}, {X(P / 4), T}, {X(P / 2), T}, dAngle, ptCentre);
    int kFirst = 0, kLast = -1;
    // The band covers the turns alone, half a pitch in from either side, because the opening and
    // closing strands are drawn in every case.
    if (sight.IsBelowPixel(P))
        CoilsEnvelope(front, sight, rc.left + P / 2, rc.right - P / 2, T, B, dAngle, ptCentre);
    else if (sight.SeesBand(T, B))
        sight.CellRange(rc.left + P / 2, P, nTurns - 1, &kFirst, &kLast);
    for (int k = kFirst; k <= kLast; ++k) {
        const double x = P / 2 + k * P;
        // Each turn is a front strand falling over the first half pitch and a back strand rising
        // over the second, so it ends at the top where the next one starts.
        CoilsBezier(front, {X(x), T}, {X(x + P / 4), T}, {X(x + P / 4), B}, {X(x + P / 2), B}, dAngle, ptCentre);
        if (bBack)
            CoilsBezier(*back, {X(x + P / 2), B}, {X(x + 3 * P / 4), B}, {X(x + 3 * P / 4), T}, {X(x + P), T}, dAngle,
                        ptCentre);
    }
    // And closes with the upper half of a front strand coming down to the middle.
    const double x = P / 2 + nTurns * P;
    CoilsBezier(front, {X(x), T}, {X(x + P / 4), T}, {X(x + P / 2), SaturatedSum(M, -Q)}, {X(x + P / 2), M}, dAngle,
                ptCentre);
}
