#include "view/PageView.h"

#include <algorithm>
#include <cstdlib>

#include "app/MainFrame.h"
#include "framework/CmdObject.h"
#include "framework/DocData.h"
#include "framework/DocPageContainer.h"
#include "framework/DocumentSite.h"
#include "framework/DrawableObj.h"
#include "framework/DrawingContext.h"
#include "framework/PageSetupInfo.h"
#include "platform/gdi/DC.h"
#include "platform/base/Resource.h"
#include "platform/base/String.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WinMessages.h"

IMPLEMENT_DYNAMIC(CPageView, CView)

BEGIN_MESSAGE_MAP(CPageView, CView)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEWHEEL()
    ON_WM_TIMER()
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace page_view {

CPageViewShell g_plainShell;
CPageViewShell* g_pShell = nullptr;

CDocumentSite* ViewDocument(CPageView* pView)
{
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
    CDocPageContainer* pContainer = pDocData->GetContainer(pDocData->GetCurrentKind());
    return pContainer != nullptr ? pContainer->GetContainerDrawable() : nullptr;
}

} // namespace page_view

BOOL CPageViewShell::IsTeachingMode()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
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

void CPageBrowse::SetThumbZoom(int nZoom)
{
    m_nThumbZoom = nZoom;
    Layout();
}

void CPageBrowse::Layout()
{
    ++m_nLayouts;
}

CPageView::CPageView()
{
    m_pageBrowse.SetOwner(this);
    m_unitMapper.Copy(*GetUnitConverter(0));
    m_unitMapper.SetZoom(kDefaultZoom);
    ACTIVEPAGEVIEWLINKS links;
    links.pfnFindActiveView = &GetMainFrameActiveView;
    links.pfnGetDocument = &page_view::ViewDocument;
    links.pfnGetUnitMapper = &page_view::ViewUnitMapper;
    SetActivePageViewLinks(links);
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
    return PageToClientPoints(reinterpret_cast<POINT*>(pRects), nCount * 2);
}

int CPageView::PageToClientPoints(POINT* pPoints, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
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
    if (m_nViewMode == kPageViewModeBrowse)
        return m_pageBrowse.GetCurrentIndex();
    CDrawableObj* pContainer = page_view::CurrentContainer(GetDocData());
    return pContainer != nullptr ? static_cast<int>(pContainer->SendObjectMessage(kObjMsgCurrentPage, 0, 0)) : 0;
}

int CPageView::GetPageCount()
{
    CDocData* pDocData = GetDocData();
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
    const PAGESETUPINFO* pSetup = GetPageSetup(-1);
    *pRect = pSetup != nullptr ? pSetup->rcContent : RECT{0, 0, 0, 0};
    if (bDevice)
        LogicalToDeviceRects(pRect, 1);
    return pRect;
}

POINT* CPageView::GetPageTopLeft(POINT* pPoint, BOOL bDevice)
{
    *pPoint = POINT{0, 0};
    return pPoint;
}

void CPageView::SendSetCurrentPage(int nPage)
{
    if (CDrawableObj* pContainer = page_view::CurrentContainer(GetDocData()))
        pContainer->SendObjectMessage(kObjMsgSetCurrentPage, static_cast<WPARAM>(nPage), 0);
}

// ---- Messages

void CPageView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc, nullptr);
    OnDraw(&dc);
}

void CPageView::OnMouseMove(UINT nFlags, CPoint point)
{
    m_nLastKeyFlags = nFlags;
    m_ptLast = point;
    Default();
}

void CPageView::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetCapture();
    m_ptButtonDown = point;
    m_ptLast = point;
    Default();
}

void CPageView::OnLButtonUp(UINT nFlags, CPoint point)
{
    ::ReleaseCapture();
    if (m_nTimerId != static_cast<UINT_PTR>(-1)) {
        KillTimer(m_nTimerId);
        m_nTimerId = static_cast<UINT_PTR>(-1);
    }
    Default();
}

void CPageView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kPageViewCursorTimer) {
        // The cursor may have left the window while the button is held: take where it is now.
        POINT pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        m_ptLast = pt;
    }
    Default();
}

BOOL CPageView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    constexpr int kZoomStep = 100;
    const int nNotches = zDelta / WHEEL_DELTA;
    const BOOL bZoom = (nFlags & MK_CONTROL) != 0;
    for (int i = 0; i < std::abs(nNotches); ++i) {
        if (bZoom)
            SetZoom((m_unitMapper.GetZoom() & kZoomMask) + (zDelta > 0 ? kZoomStep : -kZoomStep));
        else
            OnVScroll(zDelta > 0 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
    }
    if (bZoom && nNotches != 0)
        UpdateScrollLayout();
    return TRUE;
}

int CPageView::OnCreate(LPCREATESTRUCT pcs)
{
    return CView::OnCreate(pcs) == -1 ? -1 : 0;
}

void CPageView::OnDestroy()
{
    CView::OnDestroy();
    ReleaseTraceLayer();
}

// ---- CView

void CPageView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    if (m_nViewMode == kPageViewModeBrowse)
        m_pageBrowse.Layout();
    else
        UpdateScrollLayout();
}

void CPageView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    if (bActivate)
        SetActivePageView(this);
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

BOOL CPageView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_UPDATE_COMMAND_UI) {
        if (m_nViewMode == kPageViewModeBrowse) {
            if (m_pageBrowse.OnUpdateCmdUI(nID, nCode, pExtra))
                return TRUE;
        } else if (IsPageListFocused()) {
            CWnd* pList = GetPageListWnd();
            if (pList != nullptr && pList->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
                return TRUE;
        }
    }
    return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CPageView::OnWndMsg(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (m_nViewMode == kPageViewModeBrowse && m_pageBrowse.OnWndMsg(nMsg, wParam, lParam, pResult))
        return TRUE;
    return CWnd::OnWndMsg(nMsg, wParam, lParam, pResult);
}

BOOL CPageView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
    if (pHeader == nullptr || pHeader->code != TTN_NEEDTEXTW)
        return CWnd::OnNotify(wParam, lParam, pResult);
    if (m_nViewMode == kPageViewModeBrowse && m_pageBrowse.OnToolTipNotify(wParam, lParam, pResult))
        return TRUE;
    auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(lParam);
    CString strText;
    switch (pHeader->idFrom) {
    case kIdPreviousPageButton:
        strText.LoadString(kIdsPreviousPage);
        break;
    case kIdNextPageButton:
        strText.LoadString(kIdsNextPage);
        break;
    case kIdCurrentPageButton: {
        CString strNumber;
        strNumber.Format(u"%d", GetCurrentPageIndex() + 1);
        strText.LoadString(kIdsCurrentPageIs);
        strText += strNumber;
        break;
    }
    default:
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
    constexpr int kTipChars = static_cast<int>(sizeof(pInfo->szText) / sizeof(pInfo->szText[0]));
    const int nLength = std::min(strText.GetLength(), kTipChars - 1);
    std::copy_n(static_cast<LPCWSTR>(strText), nLength, pInfo->szText);
    pInfo->szText[nLength] = 0;
    pInfo->lpszText = pInfo->szText;
    pInfo->hinst = AfxGetResourceHandle();
    if (pResult != nullptr)
        *pResult = 0;
    return TRUE;
}
