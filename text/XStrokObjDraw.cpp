// Drawing the stroke: on the page through the ink routine, for output in black, and as the
// outline of its drags.
#include "text/XStrokObj.h"

#include <vector>

#include "framework/DrawableObjView.h"
#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "text/InkStrokeDrawing.h"

namespace stroke_draw {

constexpr COLORREF kOutputColour = 0;

} // namespace stroke_draw

void CXStrokObj::DrawStroke(CDC* pDC, CUnitMapper* pMapper, COLORREF color)
{
    const int nCount = static_cast<int>(m_arrPoints.GetSize());
    if (pDC == nullptr || nCount < 2)
        return;
    std::vector<POINT> arrDevice(m_arrPoints.GetData(), m_arrPoints.GetData() + nCount);
    const CObjectViewLink* pLink = GetObjectViewLink();
    // The page drawing hands in the view's own mapper; without one the view's conversions serve.
    if (pMapper != nullptr)
        pMapper->LogicalToDevicePoints(arrDevice.data(), nCount);
    else
        pLink->PageToDevicePoints(arrDevice.data(), nCount, m_nPageIndex);
    const CUnitMapper& mapper = pMapper != nullptr ? *pMapper : pLink->GetUnitMapper();
    DrawInkStroke(pDC, arrDevice.data(), nCount, color, m_nPenType, mapper);
}

void CXStrokObj::Draw(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    DrawStroke(pDC, pMapper, m_crColor);
}

void CXStrokObj::DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    DrawStroke(pDC, pMapper, stroke_draw::kOutputColour);
}

void CXStrokObj::ResetTracking()
{
    CDC* pDC = GetObjectViewLink()->GetTrackingDC();
    const int nCount = static_cast<int>(m_arrPoints.GetSize());
    if (pDC == nullptr || nCount < 2)
        return;
    std::vector<POINT> arrDevice(m_arrPoints.GetData(), m_arrPoints.GetData() + nCount);
    GetObjectViewLink()->PageToDevicePoints(arrDevice.data(), nCount, m_nPageIndex);
    pDC->Polyline(arrDevice.data(), nCount);
}
