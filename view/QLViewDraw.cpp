// Drawing: the page through the current page container, the feedback over it, and objects
// drawn off-screen (embedded in texts, printed through a bitmap, previewed in dialogs).

#include "view/QLView.h"

#include "Pg/curves/AgCurvePage.h"
#include "Pg/board/PgCollect.h"

#include "framework/DrawableObj.h"
#include "framework/DrawingContext.h"
#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/WindowDC.h"
#include "slides/RichTextObj.h"
#include "text/TextShowSite.h"
#include "view/ObjectTool.h"
#include "view/QLViewSites.h"

namespace qlview_draw {

// Preview images are filled white this far past their right and bottom edges, so that
// objects that draw a little outside their bounds leave no black seam.
constexpr int kPreviewFillMargin = 10;

BOOL g_bPrintEmbeddedThroughBitmap = FALSE;

// Sets a view switch for a scope and puts its old value back, also on an exception.
class CSwitchScope {
public:
    CSwitchScope(BOOL& bSwitch, BOOL bValue) : m_bSwitch(bSwitch), m_bSaved(bSwitch) { m_bSwitch = bValue; }
    ~CSwitchScope() { m_bSwitch = m_bSaved; }
    CSwitchScope(const CSwitchScope&) = delete;
    CSwitchScope& operator=(const CSwitchScope&) = delete;

private:
    BOOL& m_bSwitch;
    BOOL m_bSaved;
};

// Fills (0, 0, cx, cy) of a DC white, pen and brush put back afterwards.
void FillWhite(CDC& dc, int cx, int cy)
{
    HGDIOBJ hOldPen = dc.SelectStockObject(NULL_PEN);
    HGDIOBJ hOldBrush = dc.SelectStockObject(WHITE_BRUSH);
    // Without a pen the rectangle leaves its right and bottom edge out.
    dc.Rectangle(0, 0, cx + 1, cy + 1);
    ::SelectObject(dc.m_hDC, hOldBrush);
    ::SelectObject(dc.m_hDC, hOldPen);
}

// Copies the window of the image that starts at ptSource to rcTarget, the image's origin-centred
// view of a board; what lies outside the image is white.
void CopyWindowOfImage(CDC& target, const CRect& rcTarget, CDC& image, POINT ptSource, int nWidth, int nHeight)
{
    CRect rcWindow(ptSource.x, ptSource.y, ptSource.x + rcTarget.Width(), ptSource.y + rcTarget.Height());
    const CRect rcImage(0, 0, nWidth, nHeight);
    CRect rcCovered;
    rcCovered.IntersectRect(&rcWindow, &rcImage);
    target.FillSolidRect(&rcTarget, RGB(255, 255, 255));
    if (rcCovered.IsRectEmpty())
        return;
    target.BitBlt(rcTarget.left + rcCovered.left - ptSource.x, rcTarget.top + rcCovered.top - ptSource.y,
                  rcCovered.Width(), rcCovered.Height(), &image, rcCovered.left, rcCovered.top, SRCCOPY);
}

// Puts an object's page index back when the scope ends, also on an exception.
class CPageIndexScope {
public:
    CPageIndexScope(CDrawableObj* pObject, int nPageIndex) : m_pObject(pObject), m_nSaved(pObject->GetPageIndex())
    {
        m_pObject->SetPageIndex(nPageIndex);
    }
    ~CPageIndexScope() { m_pObject->SetPageIndex(m_nSaved); }
    CPageIndexScope(const CPageIndexScope&) = delete;
    CPageIndexScope& operator=(const CPageIndexScope&) = delete;

private:
    CDrawableObj* m_pObject;
    int m_nSaved;
};

int AlignedOffset(int nRoom, int nSize, BOOL bEnd, BOOL bCentre)
{
    if (bCentre)
        return (nRoom - nSize) / 2;
    return bEnd ? nRoom - nSize : 0;
}

} // namespace qlview_draw

void SetPrintEmbeddedThroughBitmap(BOOL bOn)
{
    qlview_draw::g_bPrintEmbeddedThroughBitmap = bOn;
}

BOOL IsPrintEmbeddedThroughBitmap()
{
    return qlview_draw::g_bPrintEmbeddedThroughBitmap;
}

RECT CQLView::LogicalToPagePixels(RECT rc, int /*nPageIndex*/)
{
    // The view shows one page at a time with its corner at the page origin, so every page
    // converts alike.
    LogicalToDevicePoints(reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

void CQLView::DrawPage(CDC* pDC, const RECT* pPageRect, int nPageIndex)
{
    if (GetTextShowSite()->IsShowRunning() || m_pPageContainer == nullptr || pPageRect == nullptr)
        return;
    m_pPageContainer->DrawPage(pDC, pPageRect, nPageIndex, /*bThumbnail=*/FALSE);
}

void CQLView::DrawOverlays(CDC* pDC, CUnitMapper* pMapper)
{
    if (pDC->IsPrinting())
        return;
    if (GetAnimationPaneState()->IsCustomAnimationPageShown())
        m_pMotionPaths->DrawPaths(pDC, pMapper);
    else
        m_pMotionPaths->EndPathEditing();
    if (!m_bSuppressSelection) {
        m_selectTool.Draw(pDC, 0, 0);
        m_selectTool.DrawTextSelection(pDC, 0);
    }
    if (m_pCurrentTool == &m_createTool)
        m_createTool.Draw(pDC, 0, 0);
}

void CQLView::DrawEmbeddedObject(CDrawableObj* pObject, CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pObject == nullptr || pDC == nullptr)
        return;
    if (pDC->IsPrinting() && !IsPrintPreview() && IsPrintEmbeddedThroughBitmap() && !m_bOutputRendering) {
        RenderThroughBitmap(pObject, pDC, pMapper);
        return;
    }
    if (m_bOutputRendering)
        pObject->DrawForOutput(pDC, pMapper, nFlags);
    else
        pObject->Draw(pDC, pMapper, nFlags);
}

void CQLView::RenderThroughBitmap(CDrawableObj* pObject, CDC* pDC, CUnitMapper* pMapper)
{
    qlview_draw::CSwitchScope suppress(m_bSuppressSelection, TRUE);
    const RECT rc = LogicalToPagePixels(pObject->GetBoundsRect(), pObject->GetPageIndex());
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    if (cx <= 0 || cy <= 0)
        return;
    CDC dcMemory;
    CBitmap bitmap;
    if (!dcMemory.CreateCompatibleDC(pDC) || !bitmap.CreateCompatibleBitmap(pDC, cx + 1, cy + 1))
        return;
    CGdiObject* pOldBitmap = dcMemory.SelectObject(&bitmap);
    qlview_draw::FillWhite(dcMemory, cx + 1, cy + 1);
    dcMemory.SetViewportOrg(-rc.left, -rc.top);
    pObject->Draw(&dcMemory, pMapper, 0);
    dcMemory.SetViewportOrg(0, 0);
    pDC->BitBlt(rc.left, rc.top, cx, cy, &dcMemory, 0, 0, SRCCOPY);
    dcMemory.SelectObject(pOldBitmap);
}

void CQLView::RenderObjectImage(CDrawableObj* pObject, CDC* pTarget, int x, int y, int cx, int cy, DWORD dwRop,
                                int nAlign)
{
    if (pObject == nullptr || pTarget == nullptr || m_hWnd == nullptr)
        return;
    auto* pActive = dynamic_cast<CQLView*>(GetActivePageView());
    CQLView* pSource = pActive != nullptr && pActive->m_hWnd != nullptr ? pActive : this;
    CClientDC dcWindow(pSource);
    CDC dcMemory;
    if (!dcMemory.CreateCompatibleDC(&dcWindow))
        return;
    dcMemory.SetMapMode(MM_TEXT);

    // The object is drawn as if it lay on page 0 with its corner at the image's corner; the
    // viewport carries the shift, so the object itself never moves.
    qlview_draw::CPageIndexScope pageIndex(pObject, 0);
    qlview_draw::CSwitchScope suppress(pSource->m_bSuppressSelection, TRUE);
    const RECT rcBounds = pSource->LogicalToPagePixels(pObject->GetBoundsRect(), 0);
    const int nWidth = rcBounds.right - rcBounds.left;
    const int nHeight = rcBounds.bottom - rcBounds.top;
    // A geometry board that shows its coordinate system centres the image on its origin.
    auto* pBoard = dynamic_cast<CPgCollect*>(pObject);
    POINT ptSource = {0, 0};
    if (pBoard != nullptr && pBoard->IsShown()) {
        const POINT ptOrigin = pBoard->GetOriginPos();
        const RECT rcOrigin = pSource->LogicalToPagePixels(RECT{ptOrigin.x, ptOrigin.y, ptOrigin.x, ptOrigin.y}, 0);
        ptSource = POINT{rcOrigin.left - rcBounds.left - cx / 2, rcOrigin.top - rcBounds.top - cy / 2};
    }
    CBitmap bitmap;
    if (nWidth > 0 && nHeight > 0 && bitmap.CreateCompatibleBitmap(&dcWindow, nWidth, nHeight)) {
        CGdiObject* pOldBitmap = dcMemory.SelectObject(&bitmap);
        qlview_draw::FillWhite(dcMemory, nWidth + qlview_draw::kPreviewFillMargin,
                               nHeight + qlview_draw::kPreviewFillMargin);
        dcMemory.SetViewportOrg(-rcBounds.left, -rcBounds.top);
        pObject->Draw(&dcMemory, pSource->GetUnitMapper(), 0);
        dcMemory.SetViewportOrg(0, 0);
        if (nAlign == kImageAlignStretch) {
            pTarget->StretchBlt(x, y, cx, cy, &dcMemory, ptSource.x, ptSource.y, nWidth, nHeight, dwRop);
        } else if (pBoard != nullptr && pBoard->IsShown()) {
            qlview_draw::CopyWindowOfImage(*pTarget, CRect(x, y, x + cx, y + cy), dcMemory, ptSource, nWidth, nHeight);
        } else {
            const int dx = qlview_draw::AlignedOffset(cx, nWidth, nAlign == kImageAlignRight, nAlign == kImageAlignCentre);
            const int dy = qlview_draw::AlignedOffset(cy, nHeight, nAlign == kImageAlignBottom, nAlign == kImageAlignCentre);
            pTarget->BitBlt(x + dx, y + dy, nWidth, nHeight, &dcMemory, ptSource.x, ptSource.y, SRCCOPY);
        }
        dcMemory.SelectObject(pOldBitmap);
    }
    if (pBoard != nullptr)
        pBoard->RecomputeAll();
}

// The analytic curve pages draw their board through the active editing view.
namespace qlview_draw {

void RenderBoardInActiveView(CPgCollect* pBoard, CDC* pDC, int x, int y, int cx, int cy)
{
    if (auto* pView = dynamic_cast<CQLView*>(GetActivePageView()))
        pView->RenderObjectImage(pBoard, pDC, x, y, cx, cy, SRCCOPY, kImageAlignCentre);
}

const bool g_bBoardImageBound = [] {
    SetAgBoardImageRenderer(&RenderBoardInActiveView);
    return true;
}();

} // namespace qlview_draw
