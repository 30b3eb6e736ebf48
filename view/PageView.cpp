/*
 * Converts coordinates for the view, keeps its zoom within range and answers questions about the
 * current page. Document units and page pixels are exchanged through the unit mapper, page and
 * client pixels by adding or subtracting the page origin, so going from document units to the
 * client area takes both steps in that order. Page questions go from the view's document through
 * CDocumentSite to its CDocData, and each has a fallback for a view without a document. A shell
 * shared by all page views answers what depends on the surrounding windows.
 */
#include "view/PageView.h"

#include <algorithm>

#include "app/MainFrame.h"
#include "framework/CmdObject.h"
#include "framework/DocData.h"
#include "framework/DocPageContainer.h"
#include "framework/DocumentSite.h"
#include "framework/DrawableObj.h"
#include "framework/DrawingContext.h"
#include "framework/PageSetupInfo.h"
#include "platform/ui/Document.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CPageView, CView)

namespace page_view {

CPageViewShell g_plainShell;
// Not owned. A shell that is set must live until it is replaced, because GetPageViewShell hands it
// out by reference.
CPageViewShell* g_pShell = nullptr;

CDocumentSite* ViewDocument(CPageView* pView)
{
    // The cast gives null both for a view without a document and for a document that is not a
    // CDocumentSite.
    return dynamic_cast<CDocumentSite*>(pView->GetDocument());
}

CUnitMapper* ViewUnitMapper(CPageView* pView)
{
    return pView->GetUnitMapper();
}

CDrawableObj* CurrentContainer(CDocData* pDocData)
{
    if (pDocData == nullptr)
        return nullptr;
    // The current kind selects the container, so the same call reaches different page sets as the
    // kind changes.
    CDocPageContainer* pContainer = pDocData->GetContainer(pDocData->GetCurrentKind());
    return pContainer != nullptr ? pContainer->GetContainerDrawable() : nullptr;
}

} // namespace page_view

BOOL CPageViewShell::IsTeachingMode()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    // Without a main window, or with one of another class, the cast is null and the answer is
    // FALSE.
    return pFrame != nullptr && pFrame->IsTeachingMode();
}

void SetPageViewShell(CPageViewShell* pShell)
{
    page_view::g_pShell = pShell;
}

CPageViewShell& GetPageViewShell()
{
    return page_view::g_pShell != nullptr ? *page_view::g_pShell : page_view::g_plainShell;
}

CPageView::CPageView()
{
    m_pageBrowse.SetOwner(this);
    m_unitMapper.Copy(*GetUnitConverter(0));
    // The zoom is set after the copy, so the view starts at the default whatever zoom the shared
    // converter had.
    m_unitMapper.SetZoom(kDefaultZoom);
    ACTIVEPAGEVIEWLINKS links;
    links.pfnFindActiveView = &GetMainFrameActiveView;
    links.pfnGetDocument = &page_view::ViewDocument;
    links.pfnGetUnitMapper = &page_view::ViewUnitMapper;
    SetActivePageViewLinks(links);
    // The view becomes the active one while its base is still being built. Until the derived
    // constructor starts, virtual calls through this pointer reach the versions in this class.
    SetActivePageView(this);
}

CPageView::~CPageView()
{
    // A view that never had its window destroyed still frees its layer.
    ReleaseTraceLayer();
}

// ---- Conversions

int CPageView::DeviceToLogicalPoints(POINT* pPoints, int nCount)
{
    m_unitMapper.DeviceToLogicalPoints(pPoints, nCount);
    return nCount;
}

int CPageView::DeviceToLogicalRects(RECT* pRects, int nCount)
{
    m_unitMapper.DeviceToLogicalRects(pRects, nCount);
    return nCount;
}

int CPageView::DeviceToLogicalByMode(POINT* pPoints, int nCount)
{
    // The mapper's mode decides which coordinates change, so in an x-only or y-only mode the other
    // one keeps its old value.
    m_unitMapper.DeviceToLogical(pPoints, nCount);
    return nCount;
}

int CPageView::LogicalToDeviceWidths(int* pWidths, int nCount)
{
    m_unitMapper.LogicalToDeviceWidths(pWidths, nCount);
    return nCount;
}

int CPageView::LogicalToDevicePoints(POINT* pPoints, int nCount)
{
    m_unitMapper.LogicalToDevicePoints(pPoints, nCount);
    return nCount;
}

int CPageView::LogicalToDeviceRects(RECT* pRects, int nCount)
{
    m_unitMapper.LogicalToDeviceRects(pRects, nCount);
    return nCount;
}

int CPageView::LogicalToDeviceByMode(POINT* pPoints, int nCount)
{
    m_unitMapper.LogicalToDevice(pPoints, nCount);
    return nCount;
}

int CPageView::PageToClientRects(RECT* pRects, int nCount)
{
    // A RECT is read as two points, left-top and right-bottom, so one rectangle becomes two
    // points. The value returned is that point count: 2 for one rectangle.
    return PageToClientPoints(reinterpret_cast<POINT*>(pRects), nCount * 2);
}

int CPageView::PageToClientPoints(POINT* pPoints, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        // With the page origin at (40, 30), page point (10, 5) becomes client point (50, 35).
        // ClientToPagePoints subtracts the same origin, so the two undo each other as long as the
        // origin has not moved between them.
        pPoints[i].x += m_ptPageOrigin.x;
        pPoints[i].y += m_ptPageOrigin.y;
    }
    return nCount;
}

int CPageView::ClientToPageRects(RECT* pRects, int nCount)
{
    return ClientToPagePoints(reinterpret_cast<POINT*>(pRects), nCount * 2);
}

int CPageView::ClientToPagePoints(POINT* pPoints, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        pPoints[i].x -= m_ptPageOrigin.x;
        pPoints[i].y -= m_ptPageOrigin.y;
    }
    return nCount;
}

void CPageView::SetZoom(int nZoom)
{
    // Only the per-mille part is clamped; the fit flags are put back beside it. A request for 50
    // with kZoomFitFlag set is stored as 100 with the flag, and bits outside both masks are
    // dropped.
    const int nPerMille = std::clamp(nZoom & kZoomMask, kMinZoom, kMaxZoom);
    m_unitMapper.SetZoom((nZoom & kZoomFlagMask) | nPerMille);
}

// ---- Pages

CDocData* CPageView::GetDocData() const
{
    auto* pSite = dynamic_cast<CDocumentSite*>(GetDocument());
    return pSite != nullptr ? pSite->GetDocData() : nullptr;
}

int CPageView::GetCurrentPageIndex()
{
    // In browse mode the thumbnails keep their own index. Otherwise the container is asked by
    // message, and without a container the answer is page 0.
    if (m_nViewMode == kPageViewModeBrowse)
        return m_pageBrowse.GetCurrentIndex();
    CDrawableObj* pContainer = page_view::CurrentContainer(GetDocData());
    return pContainer != nullptr ? static_cast<int>(pContainer->SendObjectMessage(kObjMsgCurrentPage, 0, 0)) : 0;
}

int CPageView::GetPageCount()
{
    CDocData* pDocData = GetDocData();
    // A view without a document reports one page, so callers do not have to deal with a count of
    // zero.
    return pDocData != nullptr ? pDocData->GetPageCount() : 1;
}

PAGESETUPINFO* CPageView::GetPageSetup(int nKind)
{
    CDocData* pDocData = GetDocData();
    return pDocData != nullptr ? pDocData->GetPageLayout(nKind) : nullptr;
}

SIZE* CPageView::GetPageSize(SIZE* pSize, BOOL bDevice)
{
    const PAGESETUPINFO* pSetup = GetPageSetup(-1);
    *pSize = pSetup != nullptr ? SIZE{pSetup->nWidth, pSetup->nHeight} : SIZE{0, 0};
    if (bDevice) {
        // The size is converted as the page's bottom-right corner, through the same mapper that
        // places points on the page. Without a page set-up it is 0 by 0.
        POINT pt = {pSize->cx, pSize->cy};
        LogicalToDevicePoints(&pt, 1);
        *pSize = SIZE{pt.x, pt.y};
    }
    return pSize;
}

RECT* CPageView::GetPageRect(RECT* pRect, BOOL bDevice)
{
    SIZE size;
    GetPageSize(&size, bDevice);
    *pRect = RECT{0, 0, size.cx, size.cy};
    return pRect;
}

RECT* CPageView::GetPageBounds(RECT* pRect, BOOL bDevice)
{
    // This is the content rectangle inside the page, whereas GetPageRect gives the whole sheet
    // from (0, 0).
    const PAGESETUPINFO* pSetup = GetPageSetup(-1);
    *pRect = pSetup != nullptr ? pSetup->rcContent : RECT{0, 0, 0, 0};
    if (bDevice)
        LogicalToDeviceRects(pRect, 1);
    return pRect;
}

// Page coordinates start at the page's own corner, so the answer is zero in both units and bDevice
// makes no difference. The corner's client position is m_ptPageOrigin.
POINT* CPageView::GetPageTopLeft(POINT* pPoint, BOOL bDevice)
{
    *pPoint = POINT{0, 0};
    return pPoint;
}

void CPageView::SendSetCurrentPage(int nPage)
{
    // The request is dropped when there is no document or no container of the current kind.
    if (CDrawableObj* pContainer = page_view::CurrentContainer(GetDocData()))
        pContainer->SendObjectMessage(kObjMsgSetCurrentPage, static_cast<WPARAM>(nPage), 0);
}
