// The text frame's hit tests: its corner handles, its edges, its inside and its text.

#include "text/TextRectObj.h"

#include <cstdlib>

#include "framework/DrawableObjView.h"
#include "framework/UnitMapper.h"
#include "mathkit/HitTest.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"

namespace text_rect_hit {

// Corner handles are squares of this many pixels at the view's zoom.
constexpr int kCornerHandlePixels = 10;

int PixelsToUnits(int nPixels)
{
    return GetObjectViewLink()->GetUnitMapper().DeviceToLogicalLength(nPixels, kAxisX);
}

BOOL IsNearCorner(POINT pt, POINT ptCorner, int nHalf)
{
    return std::abs(static_cast<long long>(pt.x) - ptCorner.x) <= nHalf &&
                   std::abs(static_cast<long long>(pt.y) - ptCorner.y) <= nHalf
               ? TRUE
               : FALSE;
}

BOOL IsSelectedInView(CTextRectObj* pFrame)
{
    return GetObjectViewLink()->IsObjectSelected(pFrame) || GetTextViewSite()->IsObjectSelected(pFrame) ? TRUE
                                                                                                        : FALSE;
}

} // namespace text_rect_hit

int CTextRectObj::HitTestBorder(POINT pt)
{
    m_nHitCorner = -1;
    for (int i = 0; i < 4; ++i) {
        if (IsPointNearSegment(m_arrCorners[i], m_arrCorners[(i + 1) % 4], pt, 0, kFrameEdgeTolerance))
            return kHitCentreHandle;
    }
    return kHitMiss;
}

BOOL CTextRectObj::HitTestPoint(const POINT* pPoint, int /*nTolerance*/)
{
    const int nHalf = text_rect_hit::PixelsToUnits(text_rect_hit::kCornerHandlePixels) / 2;
    for (const POINT& ptCorner : m_arrCorners) {
        if (text_rect_hit::IsNearCorner(*pPoint, ptCorner, nHalf))
            return TRUE;
    }
    for (int i = 0; i < 4; ++i) {
        if (IsPointNearSegment(m_arrCorners[i], m_arrCorners[(i + 1) % 4], *pPoint, 0, kFrameEdgeTolerance))
            return TRUE;
    }
    if ((m_nStateFlags & kObjStateEdgesOnly) != 0)
        return FALSE;
    return HitTestRect(m_rcBounds, *pPoint, FALSE, 0);
}

int CTextRectObj::HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused)
{
    m_nHitCorner = -1;
    if (!text_rect_hit::IsSelectedInView(this))
        return HitTestPoint(pPoint, 0) ? -1 : kHitMiss;
    // The corners go before the handles of the bounds: the corners of a turned frame lie on
    // the edges of its bounds, whose bands would otherwise take every hit on them.
    const int nHalf = text_rect_hit::PixelsToUnits(text_rect_hit::kCornerHandlePixels) / 2;
    for (int i = 0; i < 4; ++i) {
        if (text_rect_hit::IsNearCorner(*pPoint, m_arrCorners[i], nHalf)) {
            m_nHitCorner = i;
            return kHitFrameCorner;
        }
    }
    const int nBase = CDrawableObj::HitTestHandles(pPoint, nFlags, lUnused);
    if (nBase != kHitMiss)
        return nBase;
    if (HitTestBorder(*pPoint) != kHitMiss)
        return kHitCentreHandle;
    if (!HitTestPoint(pPoint, 0))
        return kHitMiss;
    const int nText = m_pText != nullptr ? m_pText->HitTestHandles(pPoint, nFlags, lUnused) : kHitMiss;
    return nText == kHitMiss ? -1 : nText;
}
