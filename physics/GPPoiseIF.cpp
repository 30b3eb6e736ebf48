/*
 * Draws a knob, a neck and a box-shaped body with two accent strokes from tables of fractions of
 * the frame. GetPicture maps the tables to pixel points anew for each use, and the hit path, the
 * styled drawing and the drag outline all build on it, so a change to a table reaches all three.
 */
#include "physics/GPPoiseIF.h"

#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CGPPoiseIF, CGPPolishedFrameIF)

namespace gp_poise {


// One run of four Bezier segments, back to its start.
constexpr double kKnob[13][2] = {{0.3, 0.05}, {0.4, 0},   {0.6, 0},    {0.7, 0.05}, {0.8, 0.1},
                                 {0.75, 0.1}, {0.6, 0.1}, {0.5, 0.1},  {0.5, 0.1},  {0.4, 0.1},
                                 {0.25, 0.1}, {0.2, 0.1}, {0.3, 0.05}};
// The neck's corners: its two strokes are the first and the last side.
constexpr double kNeck[4][2] = {{0.4, 0.1}, {0.3, 0.3}, {0.7, 0.3}, {0.6, 0.1}};
// The fifth point repeats the first to close the polyline; DrawHitPath stops at four and closes
// the figure itself.
constexpr double kBody[5][2] = {{0, 0.3}, {1, 0.3}, {1, 1}, {0, 1}, {0, 0.3}};
// Read in pairs: one stroke at x 0.85 and a shorter one at x 0.7.
constexpr double kStrokes[4][2] = {{0.85, 0.4}, {0.85, 0.85}, {0.7, 0.55}, {0.7, 0.8}};

} // namespace gp_poise

void CGPPoiseIF::GetPicture(Picture* pPicture) const
{
    using namespace gp_poise;
    const CGPFrameLayout layout = GetPixelLayout();
    layout.Map(kKnob, 13, pPicture->knob);
    layout.Map(kNeck, 4, pPicture->neck);
    layout.Map(kBody, 5, pPicture->body);
    layout.Map(kStrokes, 4, pPicture->strokes);
}

void CGPPoiseIF::DrawHitPath(CDC* pDC)
{
    Picture picture;
    GetPicture(&picture);
    pDC->MoveTo(picture.knob[0]);
    // The curve continues from the current point, so the 13 points split into one start and 12 for
    // four segments.
    pDC->PolyBezierTo(picture.knob + 1, 12);
    pDC->CloseFigure();
    pDC->MoveTo(picture.neck[0]);
    for (int i = 1; i < 4; ++i)
        pDC->LineTo(picture.neck[i]);
    pDC->CloseFigure();
    pDC->MoveTo(picture.body[0]);
    for (int i = 1; i < 4; ++i)
        pDC->LineTo(picture.body[i]);
    pDC->CloseFigure();
}

void CGPPoiseIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    // The region is updated before it is filled, and the fill precedes the strokes so that they
    // stay visible.
    UpdateHitRegionFromOutline(pDC);
    FillHitRegion(pDC, &m_background);
    Picture picture;
    GetPicture(&picture);
    {
        StyledDC styled(pDC);
        styled.SetLineStyle(&m_outline, ViewScale::ByView);
        styled.DrawBeziers(picture.knob, 13);
        // Points are taken in pairs, and the swap makes both sides run downwards; the neck's top
        // and bottom edges get no line.
        const POINT neck[4] = {picture.neck[0], picture.neck[1], picture.neck[3], picture.neck[2]};
        styled.DrawSegments(neck, 4);
        styled.MoveTo(picture.body[0]);
        styled.PolylineTo(picture.body + 1, 4);
    }
    {
        StyledDC styled(pDC);
        styled.SetLineStyle(&m_polishStyle, ViewScale::ByView);
        styled.DrawSegments(picture.strokes, 4);
    }
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

void CGPPoiseIF::DrawDragOutline(CDC* pDC)
{
    Picture picture;
    GetPicture(&picture);
    pDC->PolyBezier(picture.knob, 13);
    pDC->MoveTo(picture.neck[0]);
    pDC->LineTo(picture.neck[1]);
    pDC->MoveTo(picture.neck[3]);
    pDC->LineTo(picture.neck[2]);
    pDC->MoveTo(picture.body[0]);
    for (int i = 1; i < 5; ++i)
        pDC->LineTo(picture.body[i]);
    for (int i = 0; i < 4; i += 2) {
        pDC->MoveTo(picture.strokes[i]);
        pDC->LineTo(picture.strokes[i + 1]);
    }
}

