// The page view's window messages: painting, the base mouse bookkeeping, the wheel, tool tips,
// and the requests that browse mode and a focused page list take first.

#include "view/PageView.h"

#include <algorithm>
#include <cstdlib>

#include "framework/DrawingContext.h"
#include "platform/base/Resource.h"
#include "platform/base/String.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WindowDC.h"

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

void CPageView::OnPaint()
{
    // The paint DC validates the update region when it is destroyed. The mapping must be set
    // before OnDraw, which reads the clip box in logical coordinates.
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
    // With the capture set, moves and the button release reach this view even outside its window.
    // OnLButtonUp gives the capture back.
    SetCapture();
    m_ptButtonDown = point;
    m_ptLast = point;
    Default();
}

void CPageView::OnLButtonUp(UINT nFlags, CPoint point)
{
    ::ReleaseCapture();
    // An id of -1 means that no timer runs. Setting it back keeps a later release from killing the
    // same id again.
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
        // Mouse messages store client coordinates in m_ptLast, so the screen position is converted
        // to match.
        ScreenToClient(&pt);
        m_ptLast = pt;
    }
    Default();
}

BOOL CPageView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    constexpr int kZoomStep = 100;
    // The division drops part notches: a delta of -300 gives -2, and one of 60 gives 0, for which
    // nothing moves. The direction below is taken from the sign of the delta.
    const int nNotches = zDelta / WHEEL_DELTA;
    const BOOL bZoom = (nFlags & MK_CONTROL) != 0;
    for (int i = 0; i < std::abs(nNotches); ++i) {
        if (bZoom)
            SetZoom((m_unitMapper.GetZoom() & kZoomMask) + (zDelta > 0 ? kZoomStep : -kZoomStep));
        else
            OnVScroll(zDelta > 0 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
    }
    // The layout is updated once after all notches, not for each step of the zoom.
    if (bZoom && nNotches != 0)
        UpdateScrollLayout();
    // The message counts as handled even when nothing moved, so it is not passed on.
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
    // Browse mode arranges its own pages, while the other modes need the scroll ranges set up.
    if (m_nViewMode == kPageViewModeBrowse)
        m_pageBrowse.Layout();
    else
        UpdateScrollLayout();
}

void CPageView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // Only activation changes the active page view. Losing activation does not clear it here, so
    // functions that ask for the active page view can still find this one.
    if (bActivate)
        SetActivePageView(this);
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

BOOL CPageView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Only requests to update a command's state are offered to browse mode or the focused page
    // list. For this code pExtra is a CCmdUI, which makes the cast below valid. Commands
    // themselves go straight to the base class.
    if (nCode == CN_UPDATE_COMMAND_UI) {
        if (m_nViewMode == kPageViewModeBrowse) {
            if (m_pageBrowse.OnUpdateCmdUI(nID, static_cast<CCmdUI*>(pExtra)))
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
    // Browse mode sees each message before the message map does, and returning TRUE keeps the
    // handlers above from running.
    if (m_nViewMode == kPageViewModeBrowse && m_pageBrowse.OnWndMsg(nMsg, wParam, lParam, pResult))
        return TRUE;
    return CWnd::OnWndMsg(nMsg, wParam, lParam, pResult);
}

BOOL CPageView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
    // Anything but a request for tool tip text goes to the base class unchanged.
    if (pHeader == nullptr || pHeader->code != TTN_NEEDTEXTW)
        return CWnd::OnNotify(wParam, lParam, pResult);
    if (m_nViewMode == kPageViewModeBrowse && m_pageBrowse.OnToolTip(wParam, lParam, pResult))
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
        // The index counts from zero, so index 4 is shown as page 5.
        strNumber.Format(u"%d", GetCurrentPageIndex() + 1);
        strText.LoadString(kIdsCurrentPageIs);
        strText += strNumber;
        break;
    }
    default:
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
    // One place is kept for the terminator, so with the 80 characters of this structure at most 79
    // are copied and a longer text is cut.
    constexpr int kTipChars = static_cast<int>(sizeof(pInfo->szText) / sizeof(pInfo->szText[0]));
    const int nLength = std::min(strText.GetLength(), kTipChars - 1);
    std::copy_n(static_cast<LPCWSTR>(strText), nLength, pInfo->szText);
    pInfo->szText[nLength] = 0;
    // The tip points at the buffer inside the structure, because strText is destroyed when this
    // function returns.
    pInfo->lpszText = pInfo->szText;
    pInfo->hinst = AfxGetResourceHandle();
    if (pResult != nullptr)
        *pResult = 0;
    return TRUE;
}
