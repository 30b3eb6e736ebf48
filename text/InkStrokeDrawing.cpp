/*
 * Draws an ink stroke given in device pixels and computes the rectangle it can touch.
 * DrawInkStroke turns the pen type into a pixel measure, skips strokes outside the clip, and hands
 * the rest to GDI+ for the pens or to a GDI raster operation for the highlighter. InkStrokeBounds
 * repeats the same choice of measure, so a change to a pen's width must reach both, or the bounds
 * no longer cover the drawing.
 */
#include "text/InkStrokeDrawing.h"

#include <algorithm>
#include <vector>

#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Gdiplus.h"

namespace ink_drawing {

void DrawPenStroke(CDC* pDC, const POINT* pPoints, int nCount, COLORREF color, int nWidth)
{
    std::vector<Gdiplus::PointF> arrPoints;
    arrPoints.reserve(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i)
        arrPoints.emplace_back(static_cast<Gdiplus::REAL>(pPoints[i].x), static_cast<Gdiplus::REAL>(pPoints[i].y));
    Gdiplus::Graphics graphics(pDC->GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Pen pen(Gdiplus::Color(GetRValue(color), GetGValue(color), GetBValue(color)),
                     static_cast<Gdiplus::REAL>(nWidth));
    pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    graphics.DrawLines(&pen, arrPoints.data(), nCount);
}

// Each segment's band is its own quadrilateral; masking is idempotent, so where two bands
// overlap at a joint the colour does not grow darker.
void DrawHighlighterStroke(CDC* pDC, const POINT* pPoints, int nCount, COLORREF color, int nHalf)
{
    CDCSaver saved(*pDC);
    CBrush brush(color);
    pDC->SelectObject(&brush);
    // Polygon outlines with the current pen as well as filling; without the null pen each band
    // would get a masked border.
    pDC->SelectStockObject(NULL_PEN);
    // The mask ANDs the brush with the pixels below: yellow 255,255,0 over white gives yellow,
    // while black text stays black.
    pDC->SetROP2(R2_MASKPEN);
    for (int i = 0; i + 1 < nCount; ++i) {
        const POINT a = pPoints[i];
        const POINT b = pPoints[i + 1];
        const POINT band[4] = {{a.x, a.y - nHalf}, {b.x, b.y - nHalf}, {b.x, b.y + nHalf}, {a.x, a.y + nHalf}};
        pDC->Polygon(band, 4);
    }
}

// Whether the stroke, grown by nReach pixels, reaches into the DC's clip.
BOOL ReachesClip(CDC* pDC, const POINT* pPoints, int nCount, int nReach)
{
    RECT rcStroke{};
    // A level stroke has bounds of no height, which IntersectRect would treat as empty; growing
    // the rectangle gives it an area.
    BoundingRectOfPoints(pPoints, nCount, &rcStroke);
    ::InflateRect(&rcStroke, nReach + 1, nReach + 1);
    RECT rcClip{};
    if (pDC->GetClipBox(&rcClip) == NULLREGION)
        return FALSE;
    RECT rcBoth{};
    return ::IntersectRect(&rcBoth, &rcStroke, &rcClip);
}

} // namespace ink_drawing

int InkPenPixels(int nHundredthsMm, const CUnitMapper& mapper)
{
    // The x axis scale serves for heights too. The floor of 1 keeps a pen visible when a small
    // zoom brings its width to 0.
    return std::max(1, mapper.LogicalToDeviceLength(HundredthsMmToDocUnits(nHundredthsMm), kAxisX));
}

void DrawInkStroke(CDC* pDC, const POINT* pPoints, int nCount, COLORREF color, int nPenType,
                   const CUnitMapper& mapper)
{
    if (pDC == nullptr || pPoints == nullptr || nCount < 2)
        return;
    if (nPenType == kInkPenHighlighter) {
        const int nHalf = InkPenPixels(kInkHighlighterHalfHmm, mapper);
        if (ink_drawing::ReachesClip(pDC, pPoints, nCount, nHalf))
            ink_drawing::DrawHighlighterStroke(pDC, pPoints, nCount, color, nHalf);
        return;
    }
    const int nWidth = InkPenPixels(nPenType == kInkPenThick ? kInkThickWidthHmm : kInkThinWidthHmm, mapper);
    // The full width is passed as the reach although the pen extends half of it to either side, so
    // the test errs towards drawing.
    if (ink_drawing::ReachesClip(pDC, pPoints, nCount, nWidth))
        ink_drawing::DrawPenStroke(pDC, pPoints, nCount, color, nWidth);
}

RECT InkStrokeBounds(const POINT* pPoints, int nCount, int nPenType, const CUnitMapper& mapper)
{
    // The anti-aliased edge, and the bounds' right and bottom, which are the last points.
    constexpr int kEdgePixels = 2;
    RECT rc{0, 0, 0, 0};
    if (pPoints == nullptr || nCount < 2)
        return rc;
    BoundingRectOfPoints(pPoints, nCount, &rc);
    // With a reach of 8, points from (10,20) to (30,20) give the rectangle 0,10,40,30: 8 plus 2 on
    // every side.
    int nReach = 0;
    if (nPenType == kInkPenHighlighter)
        nReach = InkPenPixels(kInkHighlighterHalfHmm, mapper);
    else
        nReach = InkPenPixels(nPenType == kInkPenThick ? kInkThickWidthHmm : kInkThinWidthHmm, mapper);
    ::InflateRect(&rc, nReach + kEdgePixels, nReach + kEdgePixels);
    return rc;
}
