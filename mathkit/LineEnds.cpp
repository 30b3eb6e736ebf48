// Arrow heads, arrows on segments and bands. Heads are built for a line arriving from the left
// along the x axis at the tip, then turned by the record's rotation about the tip.
#include "mathkit/LineEnds.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "graphics/QLArrow.h"
#include "mathkit/GeoMath.h"
#include "mathkit/PointGeometry.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiplusImage.h"  // GdiplusBrush.h needs Image complete
#include "platform/gdi/GdiplusBrush.h"
#include "platform/gdi/GdiplusGraphics.h"
#include "platform/gdi/GdiplusPath.h"

namespace {

// Turns a head record into points and the place where the line should stop, then fills or outlines
// the head; two more routines put a triangle or a band along a segment. DrawArrowHead converts the
// outline width to pixels, BuildArrowHead fills an ArrowHeadShape, and the flags in that shape
// tell the drawing code how to read its points. A caller that must shorten its line can get the
// line end first by passing a null context. The segment routines lay their points out horizontally
// from A and then turn them onto AB.
constexpr int kArrowUpperArm = 12;
constexpr int kArrowLowerArm = 13;
constexpr int kArrowTrianglePoints = 3;
constexpr int kArrowQuadPoints = 4;

// The angle is first brought into one whole turn, so negative values work too: 4500 gives pi/4,
// and -9000 becomes 27000, which gives 3 pi/2.
double ArrowRadians(int nAngle)
{
    int a = nAngle % kFullTurn100;
    if (a < 0)
        a += kFullTurn100;
    return a * kGeoPi / 18000.0;
}

// centre + (dx, dy) turned by the angle, each product truncated.
POINT ArrowTurned(POINT centre, double dx, double dy, double dAngle)
{
    const double c = std::cos(dAngle), s = std::sin(dAngle);
    // The offset is truncated before the centre is added, so a head keeps the same pixel shape
    // wherever its tip lies.
    return {centre.x + TruncToInt(dx * c - dy * s), centre.y + TruncToInt(dx * s + dy * c)};
}

// The band-shaped open V: both arms as bands of width g with rounded far ends, joined at X.
// dUpper and dLower are the turns of the two arms.
bool ArrowBuildWideV(POINT T, int Lh, int g, double dUpper, double dLower, ArrowHeadShape* pShape, POINT* pX)
{
    // With g = 8 these are 2, 4 and 6. They place the control points of the two quarter curves
    // that round each far end, which reaches h beyond the arm length.
    const int q = g / 4, h = g / 2, t = 3 * g / 4;
    // Both arms together form one Bezier chain of 25 points: a start and three points for each of
    // eight curves. A doubled point puts a control point on a curve's end, which keeps that piece
    // a straight edge.
    const POINT upper[kArrowUpperArm] = {{0, 0}, {0, 0}, {-Lh, 0}, {-Lh, 0}, {-Lh - q, 0}, {-Lh - h, q},
                                         {-Lh - h, h}, {-Lh - h, t}, {-Lh - q, g}, {-Lh, g}, {-Lh, g}, {0, g}};
    const POINT lower[kArrowLowerArm] = {{0, 0}, {0, -g}, {-Lh, -g}, {-Lh, -g}, {-Lh - q, -g}, {-Lh - h, -t},
                                         {-Lh - h, -h}, {-Lh - h, -q}, {-Lh - q, 0}, {-Lh, 0}, {-Lh, 0}, {0, 0},
                                         {0, 0}};
    POINT* p = pShape->points;
    for (int i = 0; i < kArrowUpperArm; ++i)
        p[i] = ArrowTurned(T, upper[i].x, upper[i].y, dUpper);
    for (int i = 0; i < kArrowLowerArm; ++i)
        p[kArrowUpperArm + i] = ArrowTurned(T, lower[i].x, lower[i].y, dLower);
    if (p[10].y == p[11].y)
        return false;  // no opening: the arms lie on each other
    DPOINT x;
    // p[10] to p[11] is the inner edge of the upper arm, p[13] to p[14] that of the lower one. X
    // is where they meet.
    IntersectLinesByPoints(&x, DPOINT{double(p[10].x), double(p[10].y)}, DPOINT{double(p[11].x), double(p[11].y)},
                           DPOINT{double(p[13].x), double(p[13].y)}, DPOINT{double(p[14].x), double(p[14].y)});
    RoundDoublePoint(x, pX);
    // The inner ends of both arms and the tip between them move onto X, so the outline passes from
    // arm to arm through the inner corner instead of back over the tip.
    p[11] = p[12] = p[13] = *pX;
    pShape->nCount = kWideArrowPoints;
    pShape->bBeziers = true;
    return true;
}

// The list must fit into kWideArrowPoints entries; the heads here pass three or four points.
void ArrowSetPolygon(ArrowHeadShape* pShape, std::initializer_list<POINT> points)
{
    int i = 0;
    for (const POINT& p : points)
        pShape->points[i++] = p;
    pShape->nCount = i;
}

void ArrowFill(CDC* pDC, const ArrowHeadShape& shape, COLORREF crColor)
{
    Gdiplus::Graphics graphics(pDC->m_hDC);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    graphics.SetPageUnit(Gdiplus::UnitPixel);
    const Gdiplus::SolidBrush brush(Gdiplus::Color(GetRValue(crColor), GetGValue(crColor), GetBValue(crColor)));
    Gdiplus::Point points[kWideArrowPoints];
    for (int i = 0; i < shape.nCount; ++i)
        points[i] = Gdiplus::Point(shape.points[i].x, shape.points[i].y);
    if (shape.bCircle) {
        // For a circle points[1].x is the diameter, not a position.
        const Gdiplus::REAL d = static_cast<Gdiplus::REAL>(shape.points[1].x);
        graphics.FillEllipse(&brush, shape.points[0].x - d / 2, shape.points[0].y - d / 2, d, d);
    } else if (shape.bBeziers) {
        Gdiplus::GraphicsPath path;
        path.AddBeziers(points, shape.nCount);
        path.CloseFigure();
        graphics.FillPath(&brush, &path);
    } else {
        graphics.FillPolygon(&brush, points, shape.nCount);
    }
}

void ArrowOutline(CDC* pDC, const ArrowHeadShape& shape)
{
    if (shape.bCircle) {
        // The half is truncated: a diameter of 9 gives a radius of 4.
        const int r = shape.points[1].x / 2;
        pDC->Ellipse(shape.points[0].x - r, shape.points[0].y - r, shape.points[0].x + r, shape.points[0].y + r);
    } else if (shape.bBeziers) {
        // The chain ends on its own first point, so no closing line is needed.
        pDC->PolyBezier(shape.points, shape.nCount);
    } else {
        pDC->MoveTo(shape.points[0]);
        for (int i = 1; i < shape.nCount; ++i)
            pDC->LineTo(shape.points[i]);
        if (!shape.bOpenPolyline)
            pDC->LineTo(shape.points[0]);
    }
}

} // namespace

BOOL BuildArrowHead(const QLArrow* pArrow, int nOutlinePixels, ArrowHeadShape* pShape)
{
    *pShape = ArrowHeadShape();
    const POINT T = pArrow->ptTip;
    pShape->ptLineEnd = T;
    const int Lh = pArrow->nLength;
    const double a = ArrowRadians(pArrow->nAngle);
    const double r = pArrow->nRatio / 100.0;
    // A head no screen or page could hold (a damaged file's tip, length or ratio) is not built:
    // within these bounds no point of it leaves the int range.
    constexpr double kMostArrowPixels = 1 << 28;
    if (std::fabs(double(T.x)) > kMostArrowPixels || std::fabs(double(T.y)) > kMostArrowPixels ||
        std::fabs(double(Lh)) > kMostArrowPixels || std::fabs(Lh * r) > kMostArrowPixels ||
        std::fabs(double(nOutlinePixels)) > kMostArrowPixels)
        return FALSE;
    // Kinds that leave ptEnd at the tip need no turn, because the tip is the centre of rotation.
    POINT ptEnd = T;
    bool bEndTurns = false;  // the line end is turned with the head
    switch (pArrow->byKind) {
    case kArrowHeadTriangle: {
        const POINT N = ArrowTurned(T, -Lh, 0, a), M = ArrowTurned(T, -Lh, 0, -a);
        ArrowSetPolygon(pShape, {T, N, M});
        // The line stops inside the triangle, a third of the length ahead of its base. With the
        // tip at x = 200, Lh = 100 and 30 degrees, N.x is 114 and the line ends at 147.
        ptEnd = {N.x + Lh / 3, T.y};
        bEndTurns = true;
        break;
    }
    case kArrowHeadTriangleAhead: {
        // The head's point is moved Lh ahead, so the line can run up to the record's tip
        // unshortened.
        const POINT E = {T.x + Lh, T.y};
        ArrowSetPolygon(pShape, {E, ArrowTurned(E, -Lh, 0, a), ArrowTurned(E, -Lh, 0, -a)});
        break;
    }
    case kArrowHeadOpen:
    case kArrowHeadOpenAhead: {
        const bool bAhead = pArrow->byKind == kArrowHeadOpenAhead;
        if (nOutlinePixels < kWideArrowMinWidth) {
            const double dx = bAhead ? Lh : -Lh;
            // The tip must be the middle point, since the stroke runs from one arm's end through
            // it to the other.
            ArrowSetPolygon(pShape, {ArrowTurned(T, dx, 0, a), T, ArrowTurned(T, dx, 0, -a)});
            pShape->bOpenPolyline = true;
            break;
        }
        POINT X;
        // An extra half turn makes the arms open forwards instead of backwards.
        if (!ArrowBuildWideV(T, Lh, nOutlinePixels, bAhead ? kGeoPi + a : a, bAhead ? kGeoPi - a : -a, pShape, &X))
            return FALSE;
        if (bAhead) {
            // Shifts the band until its inner corner lies on the tip, where the line ends. With a
            // width of 10 and 30 degrees the corner starts about 20 pixels ahead, so the shape
            // moves back by about that much.
            const int dx = T.x - X.x;
            for (int i = 0; i < pShape->nCount; ++i)
                pShape->points[i].x += dx;
        } else {
            ptEnd = X;
            bEndTurns = true;
        }
        break;
    }
    case kArrowHeadNotched: {
        // K is the notch on the axis. A ratio of 100 puts it level with the two rear corners, a
        // smaller one nearer the tip: Lh = 100, 30 degrees and ratio 50 put it 43 pixels behind
        // the tip.
        const POINT K = {T.x - TruncToInt(std::cos(a) * Lh * r), T.y};
        ArrowSetPolygon(pShape, {ArrowTurned(T, -Lh, 0, a), K, ArrowTurned(T, -Lh, 0, -a), T});
        ptEnd = K;
        bEndTurns = true;
        break;
    }
    case kArrowHeadNotchedAhead: {
        // The same notch depth, but the head moves ahead by it so that the notch itself falls on
        // the tip.
        const int s = TruncToInt(std::cos(a) * Lh * r);
        const POINT E = {T.x + s, T.y};
        ArrowSetPolygon(pShape, {ArrowTurned(E, -Lh, 0, a), T, ArrowTurned(E, -Lh, 0, -a), E});
        break;
    }
    case kArrowHeadDiamond: {
        // Half the two diagonals, so each side is about Lh long; 45 degrees gives a square
        // standing on its corner.
        const int c = TruncToInt(std::cos(a) * Lh), s = TruncToInt(std::sin(a) * Lh);
        ArrowSetPolygon(pShape, {{T.x + c, T.y}, {T.x, T.y + s}, {T.x - c, T.y}, {T.x, T.y - s}});
        break;
    }
    case kArrowHeadCircle:
        pShape->points[0] = T;
        pShape->points[1] = {Lh, 0};
        pShape->nCount = 1;
        pShape->bCircle = true;
        break;
    default:
        // The shape's line end is already the tip here, and nCount is still 0.
        return FALSE;
    }
    const double dRotation = ArrowRadians(pArrow->nRotation);
    // A circle centred on the tip looks the same at every rotation.
    if (!pShape->bCircle)
        RotatePointsAbout(dRotation, &T, pShape->points, pShape->nCount);
    if (bEndTurns)
        RotatePointAbout(dRotation, T.x, T.y, &ptEnd);
    pShape->ptLineEnd = ptEnd;
    return TRUE;
}

BOOL DrawArrowHead(CDC* pDC, const QLArrow* pArrow, POINT* pLineEnd, BOOL bPlain)
{
    if (!pArrow)
        return TRUE;
    // Set before building, so the caller has a usable line end even when no head results.
    if (pLineEnd)
        *pLineEnd = pArrow->ptTip;
    // This width also decides whether an open head becomes a thin polyline or a band.
    const int nOutline = HundredthsMmToViewPixels(static_cast<int>(pArrow->outline.nWidth));
    ArrowHeadShape shape;
    if (!BuildArrowHead(pArrow, nOutline, &shape))
        return TRUE;
    if (pLineEnd)
        *pLineEnd = shape.ptLineEnd;
    if (!pDC)
        return TRUE;
    if (bPlain)
        ArrowOutline(pDC, shape);
    else if (shape.bOpenPolyline)
        DrawPolylineStyled(pDC, shape.points, shape.nCount, &pArrow->outline, FALSE, FALSE);
    else
        ArrowFill(pDC, shape, pArrow->outline.crColor);
    return TRUE;
}

BOOL DrawArrowOnSegment(CDC* pDC, POINT ptA, POINT ptB, int nHalfWidth, int nPercent, BOOL bForward, BOOL bASide)
{
    if (ptA.x == ptB.x && ptA.y == ptB.y)
        return FALSE;
    const int w = std::abs(nHalfWidth);
    if (w == 0 || !pDC)
        return TRUE;
    const int L = TruncToInt(PointDistance(ptA, ptB));
    // Computed in double, so the percentage times the length cannot overflow an int.
    const int q = TruncToInt(static_cast<double>(nPercent) * L / 100);
    const int d = 2 * w;
    int xTip, xBase;
    // bASide puts the triangle on A's side of the mark q, otherwise it lies beyond it. With q =
    // 100 and d = 10, a forward arrow spans 90 to 100 or 100 to 110, its tip at the larger value;
    // a backward one has its tip at the smaller.
    if (bForward) {
        xTip = bASide ? ptA.x + q : ptA.x + q + d;
        xBase = bASide ? ptA.x + q - d : ptA.x + q;
    } else {
        xTip = bASide ? ptA.x + q - d : ptA.x + q;
        xBase = bASide ? ptA.x + q : ptA.x + q + d;
    }
    POINT points[kArrowTrianglePoints] = {{xTip, ptA.y}, {xBase, ptA.y - w}, {xBase, ptA.y + w}};
    RotatePointsAlongSegment(ptA, ptB, points, kArrowTrianglePoints);
    // The triangle takes the colour of the context's current pen; black stays if GetObject cannot
    // fill the structure.
    LOGPEN pen = {PS_SOLID, {1, 0}, RGB(0, 0, 0)};
    ::GetObject(::GetCurrentObject(pDC->m_hDC, OBJ_PEN), sizeof(pen), &pen);
    const HRGN hRegion = ::CreatePolygonRgn(points, kArrowTrianglePoints, ALTERNATE);
    const HBRUSH hBrush = ::CreateSolidBrush(pen.lopnColor);
    if (hRegion && hBrush)
        ::FillRgn(pDC->m_hDC, hRegion, hBrush);
    if (hBrush)
        ::DeleteObject(hBrush);
    if (hRegion)
        ::DeleteObject(hRegion);
    return TRUE;
}

void DrawBand(CDC* pDC, POINT ptA, POINT ptB, int nHalf, const SFillStyle* pFill, const LineAttr* pStyle,
              BOOL bPlain)
{
    if (!pDC)
        return;
    const int L = TruncToInt(PointDistance(ptA, ptB));
    // The band is not centred on AB but shifted by a third of nHalf: with nHalf = 9 it reaches
    // from 6 above to 12 below before the turn.
    const int yTop = ptA.y + nHalf / 3 - nHalf, yBottom = ptA.y + nHalf / 3 + nHalf;
    POINT points[kArrowQuadPoints] = {{ptA.x, yTop}, {ptA.x + L, yTop}, {ptA.x + L, yBottom}, {ptA.x, yBottom}};
    RotatePointsAlongSegment(ptA, ptB, points, kArrowQuadPoints);
    if (bPlain || !pStyle) {
        pDC->Polyline(points, kArrowQuadPoints);
        pDC->MoveTo(points[kArrowQuadPoints - 1]);
        pDC->LineTo(points[0]);
        return;
    }
    // Filled without a border first, so that the styled outline drawn next lies on top of the
    // fill.
    FillPolygonStyled(pDC, points, kArrowQuadPoints, pFill, nullptr);
    StyledDC dc(pDC);
    dc.SetLineStyle(pStyle, ViewScale::ByView);
    dc.MoveTo(points[0]);
    dc.PolylineTo(points + 1, kArrowQuadPoints - 1);
    dc.LineTo(points[0]);
}
