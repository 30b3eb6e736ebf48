/*
 * Draws the weight by mapping fixed tables of frame fractions to pixels, so that resizing or
 * turning the frame carries the whole figure along. GetPicture does the mapping for both the
 * styled drawing and the drag outline, which therefore share one geometry. DrawHitPath maps a
 * separate body rectangle for the hit region, and the styled drawing fills that region between
 * drawing the hooks and the body's outline.
 */
#include "physics/GPClogIF.h"

#include <iterator>

#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CGPClogIF, CGPPolishedFrameIF)

namespace gp_clog {


// The hooks as PolyDraw figures of a move, two Beziers and a line, in fractions of the frame.
constexpr double kTopHook[8][2] = {{0.302, 0.13}, {0.413, 0.13}, {0.413, 0.0},  {0.635, 0.092},
                                   {0.77, 0.187},  {0.484, 0.21}, {0.484, 0.21}, {0.484, 0.309}};
// PolyDraw takes Bezier points in threes, two controls and an end. The closing line ends at 0.309,
// on the body's top edge.
constexpr BYTE kTopHookTypes[8] = {PT_MOVETO,   PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO,
                                   PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_LINETO};
constexpr double kBottomHook[8][2] = {{0.484, 0.626}, {0.484, 0.798}, {0.484, 0.798}, {0.27, 0.824},
                                      {0.365, 0.905}, {0.587, 0.996}, {0.563, 0.859}, {0.667, 0.859}};
constexpr BYTE kBottomHookTypes[8] = {PT_MOVETO,   PT_LINETO,   PT_BEZIERTO, PT_BEZIERTO,
                                      PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO};
// The first point is repeated, so a polyline through the five closes the rectangle.
constexpr double kBody[5][2] = {{0, 0.309}, {1, 0.309}, {1, 0.626}, {0, 0.626}, {0, 0.309}};
constexpr double kHitBody[4][2] = {{0, 0.309}, {1, 0.309}, {1, 0.63}, {0, 0.63}};
constexpr double kStrokes[8][2] = {{0.063, 0.34}, {0.063, 0.573}, {0.111, 0.401}, {0.111, 0.538},
                                   {0.81, 0.412},  {0.81, 0.531},  {0.889, 0.355}, {0.889, 0.573}};

} // namespace gp_clog

void CGPClogIF::GetPicture(Picture* pPicture) const
{
    using namespace gp_clog;
    const CGPFrameLayout layout = GetPixelLayout();
    layout.Map(kTopHook, 8, pPicture->topHook);
    layout.Map(kBottomHook, 8, pPicture->bottomHook);
    layout.Map(kBody, 5, pPicture->body);
    layout.Map(kStrokes, 8, pPicture->strokes);
}

void CGPClogIF::DrawHitPath(CDC* pDC)
{
    POINT pts[4];
    GetPixelLayout().Map(gp_clog::kHitBody, 4, pts);
    pDC->MoveTo(pts[0]);
    for (int i = 1; i < 4; ++i)
        pDC->LineTo(pts[i]);
    // Supplies the edge from pts[3] back to pts[0]; it needs a path open on the DC.
    pDC->CloseFigure();
}

void CGPClogIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    using namespace gp_clog;
    if (pDC == nullptr)
        return;
    // Has to come first: FillHitRegion below paints the region renewed here.
    UpdateHitRegionFromOutline(pDC);
    Picture picture;
    GetPicture(&picture);
    {
        StyledDC styled(pDC);
        styled.SetLineStyle(&m_outline, ViewScale::ByView);
        styled.PolyDraw(picture.topHook, kTopHookTypes, 8);
        styled.PolyDraw(picture.bottomHook, kBottomHookTypes, 8);
    }
    // After the hooks and before the body's outline, so the fill can't cover the outline.
    FillHitRegion(pDC, &m_background);
    {
        StyledDC styled(pDC);
        styled.SetLineStyle(&m_outline, ViewScale::ByView);
        styled.MoveTo(picture.body[0]);
        styled.PolylineTo(picture.body + 1, 4);
    }
    {
        StyledDC styled(pDC);
        styled.SetLineStyle(&m_polishStyle, ViewScale::ByView);
        styled.DrawSegments(picture.strokes, 8);
    }
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

void CGPClogIF::DrawDragOutline(CDC* pDC)
{
    using namespace gp_clog;
    Picture picture;
    GetPicture(&picture);
    (void)PolyDrawCompat(pDC, picture.topHook, kTopHookTypes, 8);
    (void)PolyDrawCompat(pDC, picture.bottomHook, kBottomHookTypes, 8);
    pDC->MoveTo(picture.body[0]);
    for (int i = 1; i < 5; ++i)
        pDC->LineTo(picture.body[i]);
    // Points go in pairs, 0 to 1 up to 6 to 7, which gives four separate strokes.
    for (int i = 0; i < 8; i += 2) {
        pDC->MoveTo(picture.strokes[i]);
        pDC->LineTo(picture.strokes[i + 1]);
    }
}

