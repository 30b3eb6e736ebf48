/*
 * Draws a live coordinate system, with an optional trial surface, into the preview frame of a
 * property page, and works out whole-number axis scales for surfaces. The drawing borrows the real
 * graph: its owner's page and its frame are changed for the time of the draw and then put back. An
 * empty rectangle, as returned when the page has no preview control, makes the drawing do nothing.
 */
#include "graph3d/Graph3DPreview.h"

#include <algorithm>

#include "framework/DrawableObj.h"
#include "framework/DrawableObjView.h"
#include "framework/UnitMapper.h"
#include "graph3d/Coordinate3D.h"
#include "graph3d/Graphic3D.h"
#include "graph3d/Graphic3DOwner.h"
#include "platform/gdi/DC.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Wnd.h"

CRect GetGraph3DPreviewRect(CWnd* pPage)
{
    CRect rc(0, 0, 0, 0);
    CWnd* pFrame = pPage != nullptr ? pPage->GetDlgItem(IDC_GRAPH3D_PREVIEW) : nullptr;
    if (pFrame == nullptr)
        return rc;
    pFrame->GetWindowRect(&rc);
    pPage->ScreenToClient(&rc);
    return rc;
}

void DrawGraph3DPreview(CDC* pDC, const CRect& rcFrame, CCoordinate3D* pCoordinate, CGraphic3D* pPreview)
{
    if (pDC == nullptr || pCoordinate == nullptr || rcFrame.IsRectEmpty())
        return;
    pDC->FillSolidRect(&rcFrame, GetSysColor(COLOR_WINDOW));
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rcFrame.left, rcFrame.top, rcFrame.right, rcFrame.bottom);
    const CUnitMapper& mapper = GetObjectViewLink()->GetUnitMapper();
    const LONG nWidth = mapper.DeviceToLogicalLength(rcFrame.Width(), kAxisX);
    const LONG nHeight = mapper.DeviceToLogicalLength(rcFrame.Height(), kAxisY);
    // Page point (0, 0) of page 0 lands on the frame's top-left corner.
    POINT ptPageOrigin{0, 0};
    GetObjectViewLink()->PageToDevicePoints(&ptPageOrigin, 1, 0);
    const CPoint ptOldOrigin = pDC->GetViewportOrg();
    // The shift cancels the page's own offset: with an old origin of 0, a frame at 12 and page
    // origin at 40, the viewport moves by -28, and 40 - 28 gives 12.
    pDC->SetViewportOrg(ptOldOrigin.x + rcFrame.left - ptPageOrigin.x, ptOldOrigin.y + rcFrame.top - ptPageOrigin.y);
    auto* pOwner = dynamic_cast<CDrawableObj*>(pCoordinate->GetOwner());
    const int nOwnerPage = pOwner != nullptr ? pOwner->GetPageIndex() : 0;
    // The shift was measured for page 0, so the owner must stand on that page while its contents
    // are drawn.
    if (pOwner != nullptr)
        pOwner->SetPageIndex(0);
    const RECT rcKept = pCoordinate->GetFrameRect();
    pCoordinate->SetFrameRect(RECT{0, 0, nWidth, nHeight});
    pCoordinate->Draw(pDC, nullptr);
    if (pPreview != nullptr) {
        POINT ptCentre{};
        // Asked only after the frame was resized, so the surface is centred in the preview and not
        // in the graph's place on the page.
        pCoordinate->GetCenter(&ptCentre);
        pPreview->SetClipRect(0, 0, nWidth, nHeight);
        pPreview->SetOrigin(ptCentre.x, ptCentre.y);
        pPreview->Draw(pDC, nullptr, /*bOutlineOnly=*/FALSE);
    }
    pCoordinate->SetFrameRect(rcKept);
    if (pOwner != nullptr)
        pOwner->SetPageIndex(nOwnerPage);
    pDC->SetViewportOrg(ptOldOrigin);
    pDC->RestoreDC(nSaved);
}

void GetGraph3DAxisScales(const CCoordinate3D* pCoordinate, int nScales[3])
{
    Coord3DAttr attr;
    pCoordinate->GetAttributes(&attr);
    for (int i = 0; i < 3; ++i) {
        const double dIncrement = attr.labelStep[i] >= 1 ? attr.labelStep[i] : 1.0;
        const double dScale = static_cast<double>(static_cast<DWORD>(attr.tickSpacing[i])) / dIncrement;
        // The quotient is cut to a whole number of at least 1: spacing 100 with step 3 gives 33,
        // and spacing 3 with step 8 gives 1. The upper cap keeps the conversion to int from
        // overflowing.
        nScales[i] = dScale >= 1 ? static_cast<int>(std::min(dScale, 2147483647.0)) : 1;
    }
}
