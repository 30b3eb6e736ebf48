#include "text/InkStrokeDrawing.h"

#include <algorithm>
#include <vector>

#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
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
    pDC->SelectStockObject(NULL_PEN);
    pDC->SetROP2(R2_MASKPEN);
    for (int i = 0; i + 1 < nCount; ++i) {
        const POINT a = pPoints[i];
        const POINT b = pPoints[i + 1];
        const POINT band[4] = {{a.x, a.y - nHalf}, {b.x, b.y - nHalf}, {b.x, b.y + nHalf}, {a.x, a.y + nHalf}};
        pDC->Polygon(band, 4);
    }
}

} // namespace ink_drawing

int InkPenPixels(int nHundredthsMm, const CUnitMapper& mapper)
{
    return std::max(1, mapper.LogicalToDeviceLength(HundredthsMmToDocUnits(nHundredthsMm), kAxisX));
}

void DrawInkStroke(CDC* pDC, const POINT* pPoints, int nCount, COLORREF color, int nPenType,
                   const CUnitMapper& mapper)
{
    if (pDC == nullptr || pPoints == nullptr || nCount < 2)
        return;
    if (nPenType == kInkPenHighlighter) {
        ink_drawing::DrawHighlighterStroke(pDC, pPoints, nCount, color, InkPenPixels(kInkHighlighterHalfHmm, mapper));
        return;
    }
    const int nWidthHmm = nPenType == kInkPenThick ? kInkThickWidthHmm : kInkThinWidthHmm;
    ink_drawing::DrawPenStroke(pDC, pPoints, nCount, color, InkPenPixels(nWidthHmm, mapper));
}
