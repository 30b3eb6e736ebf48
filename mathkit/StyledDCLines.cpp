// Styled lines, curves, arcs and path-only figures.
#include "mathkit/StyledDC.h"

#include <algorithm>

#include "graphics/LineAttr.h"
#include "mathkit/ArcBezier.h"
#include "mathkit/GeoMath.h"
#include "mathkit/StyledDCDetail.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"

namespace {

// Room for six Beziers sharing their end points, 1 + 6 x 3 = 19 points, and the repeated first
// point.
constexpr int kLinesArcPoints = 20;

// Nonzero clears the end bits of the pen flags, zero sets square ends; both draw flat.
void LinesSetSquareEnds(LineAttr& style, BOOL bOn)
{
    style.dwPenFlags &= ~kPenEndCapMask;
    if (!bOn)
        style.dwPenFlags |= kPenEndCapSquare;
}

// Folds exactly one full turn to zero; other angles, larger ones included, pass unchanged.
int LinesNormalisedAngle(int nAngle)
{
    return nAngle == kFullTurn100 ? 0 : nAngle;
}

// The arc's Bezier points with the first point repeated after the last; returns the count
// without the repeat.
int LinesArcBeziers(const RECT& rc, int nRotation, int nStart, int nEnd, POINT* pCentre, POINT* pPoints)
{
    // MiddleOf expects ordered edges. Ordering them first keeps both half extents from being
    // negative when the caller's rectangle is reversed.
    const styled_detail::EllipseMiddle middle = styled_detail::MiddleOf(styled_detail::Ordered(rc));
    *pCentre = middle.ptCentre;
    const int rx = middle.rx, ry = middle.ry;
    // Capped one below the array size so that the repeated point still fits.
    const int nCount = std::min(kLinesArcPoints - 1,
                                EllipseArcToBeziers(pCentre, rx, ry, nRotation, LinesNormalisedAngle(nStart),
                                                    LinesNormalisedAngle(nEnd), FALSE, pPoints));
    if (nCount > 0)
        pPoints[nCount] = pPoints[0];
    return nCount;
}

// Feeds an open path and moves the current position to ptEnd without painting. The caller's pen is
// selected again before returning.
void LinesNullPenLine(CDC* pDC, POINT ptStart, POINT ptEnd)
{
    const HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, ::GetStockObject(NULL_PEN));
    pDC->MoveTo(ptStart);
    pDC->LineTo(ptEnd);
    ::SelectObject(pDC->m_hDC, hOld);
}

} // namespace

void DrawLineStyled(CDC* pDC, POINT ptStart, POINT ptEnd, const LineAttr* pStyle, BOOL bPlain)
{
    if (!pDC)
        return;
    if (bPlain || !pStyle) {
        pDC->MoveTo(ptStart);
        pDC->LineTo(ptEnd);
        return;
    }
    // Returns without touching the context, so neither an open path nor the current position sees
    // the line. DrawLineWithStyle differs here and still gives the path its geometry.
    if (pStyle->byDashType == kDashNone)
        return;
    StyledDC dc(pDC);
    dc.SetLineStyle(pStyle, ViewScale::ByView);
    dc.MoveTo(ptStart);
    dc.LineTo(ptEnd);
}

void DrawPolylineStyled(CDC* pDC, const POINT* pPoints, int nCount, const LineAttr* pStyle, BOOL bClosed,
                        BOOL bPlain)
{
    if (!pDC || !pPoints || nCount < 1)
        return;
    if (bPlain || !pStyle) {
        pDC->Polyline(pPoints, nCount);
        if (bClosed) {
            // Polyline neither uses nor moves the current position, so the closing edge has to be
            // started explicitly at the last point.
            pDC->MoveTo(pPoints[nCount - 1]);
            pDC->LineTo(pPoints[0]);
        }
        return;
    }
    StyledDC dc(pDC);
    dc.SetLineStyle(pStyle, ViewScale::ByView);
    dc.MoveTo(pPoints[0]);
    for (int i = 1; i < nCount; ++i)
        dc.LineTo(pPoints[i]);
    if (bClosed)
        dc.LineTo(pPoints[0]);
}

void DrawBeziersStyled(CDC* pDC, const POINT* pPoints, int nCount, const LineAttr* pStyle, BOOL bPlain)
{
    if (!pDC || !pPoints || nCount < 4)
        return;
    if (bPlain || !pStyle) {
        // PolyBezier needs one point plus three for each curve, so leftovers are dropped: 9 points
        // give 1 + 8 / 3 * 3 = 7.
        pDC->PolyBezier(pPoints, 1 + (nCount - 1) / 3 * 3);
        return;
    }
    StyledDC dc(pDC);
    dc.SetLineStyle(pStyle, ViewScale::ByView);
    dc.MoveTo(pPoints[0]);
    // The same trimming as in the plain case: 9 points give two curves, whose control points begin
    // at indices 1 and 4.
    const int nSteps = (nCount - 1) / 3;
    for (int i = 0; i < nSteps; ++i)
        dc.BezierTo(pPoints + 1 + 3 * i);
}

void DrawArcPlain(CDC* pDC, POINT ptCentre, int nRadius, POINT ptStart, POINT ptEnd)
{
    if (!pDC)
        return;
    const RECT rc = styled_detail::CircleRect(ptCentre, nRadius);
    // The start and end points only give directions from the centre; they need not lie on the
    // circle.
    pDC->Arc(rc.left, rc.top, rc.right, rc.bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

void DrawArcStyled(CDC* pDC, POINT ptCentre, int nRadius, POINT ptStart, POINT ptEnd, const LineAttr* pStyle,
                   BOOL bPlain)
{
    // A null context is not tested here because both routes test it themselves.
    if (bPlain || !pStyle) {
        DrawArcPlain(pDC, ptCentre, nRadius, ptStart, ptEnd);
        return;
    }
    // Seen from the centre with y up.
    const int nStart = DirectionAngle100(double(ptStart.x) - ptCentre.x, double(ptCentre.y) - ptStart.y);
    // The y difference is reversed because pixels grow downwards: an end 50 pixels above the
    // centre gives (0, 50). Working in double keeps far coordinates from overflowing.
    const int nEnd = DirectionAngle100(double(ptEnd.x) - ptCentre.x, double(ptCentre.y) - ptEnd.y);
    const RECT rc = styled_detail::CircleRect(ptCentre, nRadius);
    // The end angle goes before the start angle in this parameter list, while LinesArcBeziers
    // takes the start first.
    DrawEllipseArcStyled(pDC, &rc, 0, nEnd, nStart, pStyle, nullptr);
}

// Turns the arc into Beziers once and uses the same points for the pie and the stroke, so their
// edges agree. The stroke is drawn last, over the fill, and follows the arc only, not the radii.
void DrawEllipseArcStyled(CDC* pDC, const RECT* prcEllipse, int nRotation, int nEndAngle, int nStartAngle,
                          const LineAttr* pStyle, const SFillStyle* pFill)
{
    if (!pDC || !prcEllipse)
        return;
    POINT centre;
    POINT points[kLinesArcPoints];
    const int nCount = LinesArcBeziers(*prcEllipse, nRotation, nStartAngle, nEndAngle, &centre, points);
    // A single Bezier takes four points; with fewer, neither fill nor stroke is drawn.
    if (nCount < 4)
        return;
    if (pFill && pFill->nType != kFillNone) {
        // Our context's calls always go to its output handle, which is what a print preview
        // draws on as well.
        pDC->BeginPath();
        pDC->MoveTo(points[0]);
        // The current position supplies the first point, so only the nCount - 1 points after it
        // are passed.
        pDC->PolyBezierTo(points + 1, nCount - 1);
        pDC->LineTo(centre);
        pDC->LineTo(points[0]);
        pDC->CloseFigure();
        pDC->EndPath();
        CRgn region;
        if (PathToRegionAtOrigin(pDC, &region))
            FillRegionStyled(pDC, &region, pFill, nullptr);
    }
    if (!pStyle)
        return;
    StyledDC dc(pDC);
    dc.SetLineStyle(pStyle, ViewScale::ByView);
    dc.MoveTo(points[0]);
    // Each step takes two control points and an end. With nCount 7, i is 1 and 4; the repeated
    // point at index 7 is never reached.
    for (int i = 1; i + 2 < nCount; i += 3)
        dc.BezierTo(points + i);
}

// Uses the context's own pen, or adds to its path when one is open. The current position ends at
// the arc's end.
void DrawEllipseArcAsBeziers(CDC* pDC, int left, int top, int right, int bottom, int nRotation, int nEndAngle,
                             int nStartAngle)
{
    if (!pDC)
        return;
    POINT centre;
    POINT points[kLinesArcPoints];
    const int nCount = LinesArcBeziers(RECT{left, top, right, bottom}, nRotation, nStartAngle, nEndAngle, &centre,
                                       points);
    if (nCount < 4)
        return;
    pDC->MoveTo(points[0]);
    pDC->PolyBezierTo(points + 1, nCount - 1);
}

void DrawLineWithStyle(CDC* pDC, POINT ptStart, POINT ptEnd, const LineAttr* pStyle)
{
    if (!pDC || !pStyle)
        return;
    if (pStyle->byDashType == kDashNone) {
        LinesNullPenLine(pDC, ptStart, ptEnd);
        return;
    }
    StyledDC dc(pDC);
    dc.SetLineStyle(pStyle, ViewScale::ByView);
    dc.MoveTo(ptStart);
    dc.LineTo(ptEnd);
}

void DrawLineWithDash(CDC* pDC, int x0, int y0, int x1, int y1, int nDashKind, int nPenWidth, COLORREF crColor,
                      BOOL bSquareEnds)
{
    if (!pDC)
        return;
    if (nDashKind == kDashNone) {
        LinesNullPenLine(pDC, POINT{x0, y0}, POINT{x1, y1});
        return;
    }
    LineAttr style;
    style.byDashType = static_cast<BYTE>(nDashKind);
    style.crColor = crColor;
    // The width arrives in pixels rather than in style units, so the style carries none and
    // SetPenWidth supplies it.
    style.nWidth = 0;
    LinesSetSquareEnds(style, bSquareEnds);
    StyledDC dc(pDC);
    dc.SetLineStyle(&style, ViewScale::ByView);
    // Must come after SetLineStyle, which would otherwise replace this width with the one taken
    // from the style.
    dc.SetPenWidth(static_cast<float>(nPenWidth));
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
}

void PathArc(CDC* pDC, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    const RECT rc = {left, top, right, bottom};
    PathArcRect(pDC, &rc, xStart, yStart, xEnd, yEnd);
}

void PathArcRect(CDC* pDC, const RECT* prc, int xStart, int yStart, int xEnd, int yEnd)
{
    if (!pDC || !prc)
        return;
    LineAttr style;
    // With this kind nothing visible is stroked, while the calls under the null pen still reach
    // the path.
    style.byDashType = kDashNone;
    StyledDC dc(pDC);
    dc.SetLineStyle(&style, ViewScale::ByView);
    dc.Arc(prc, xStart, yStart, xEnd, yEnd);
}

void PathArcTo(CDC* pDC, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    const RECT rc = {left, top, right, bottom};
    PathArcToRect(pDC, &rc, xStart, yStart, xEnd, yEnd);
}

// Unlike PathArcRect, this first joins the current position to the arc's start. FillPieStyled
// relies on that to keep its radius and arc one connected outline.
void PathArcToRect(CDC* pDC, const RECT* prc, int xStart, int yStart, int xEnd, int yEnd)
{
    if (!pDC || !prc)
        return;
    LineAttr style;
    style.byDashType = kDashNone;
    StyledDC dc(pDC);
    dc.SetLineStyle(&style, ViewScale::ByView);
    dc.ArcTo(prc, xStart, yStart, xEnd, yEnd);
}

void PathEllipse(CDC* pDC, const RECT* prc)
{
    // Equal start and end points give the same direction twice, which Arc takes as the whole
    // ellipse.
    PathArcRect(pDC, prc, 0, 0, 0, 0);
}

BOOL PolyDrawCompat(CDC* pDC, const POINT* pPoints, const BYTE* pTypes, int nCount)
{
    if (!pDC || !pPoints || !pTypes || nCount < 1)
        return FALSE;
    // A close flag that comes before the first move therefore returns to where the context stood
    // on entry.
    POINT ptFigure = pDC->GetCurrentPosition();
    for (int i = 0; i < nCount; ++i) {
        // PT_MOVETO is 6, the bits of PT_LINETO (2) and PT_BEZIERTO (4) together, so it also
        // serves as the mask that strips the close flag: type 3 becomes 2, a line.
        const BYTE byKind = pTypes[i] & PT_MOVETO;
        if (byKind == PT_MOVETO) {
            pDC->MoveTo(pPoints[i]);
            ptFigure = pPoints[i];
        } else if (byKind == PT_LINETO) {
            pDC->LineTo(pPoints[i]);
        } else if (byKind == PT_BEZIERTO) {
            if (i + 2 >= nCount)
                break;  // a Bezier needs two more points
            pDC->PolyBezierTo(pPoints + i, 3);
            // Moves on to the curve's end point, so the test below reads the close flag from that
            // point's type.
            i += 2;
        }
        // Closes with an ordinary line. ptFigure stays, so later lines without a move still close
        // to the same start.
        if (pTypes[i] & PT_CLOSEFIGURE)
            pDC->LineTo(ptFigure);
    }
    // Also the result after a cut-off Bezier; what came before it has already been drawn.
    return TRUE;
}

void DrawRectAsPolygon(CDC* pDC, const RECT* prc)
{
    if (!pDC || !prc)
        return;
    POINT corners[4];
    RectToCorners(corners, *prc);
    // Polygon joins the last corner to the first itself, outlining with the context's pen and
    // filling with its brush.
    pDC->Polygon(corners, 4);
}
