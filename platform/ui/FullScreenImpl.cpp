/*
 * Switches a frame between its normal placement and one whose client area fills the screen.
 * Entering records the zoomed and topmost states, the rectangle and any removed menu, and leaving
 * puts them back in an order that matters. The host is told of each change, and the pointer hider
 * runs only in between.
 */
#include "platform/ui/FullScreenImpl.h"

#include "platform/ui/FrameWnd.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/UiHost.h"

CFullScreenImpl::~CFullScreenImpl()
{
    m_pointerHider.Stop();
    // The handle is kept apart from the frame because the frame's window may already be gone here.
    if (m_bFullScreen && m_hWndFullScreen)
        LumoraGetUiHost().FullScreenChanged(m_hWndFullScreen, FALSE);
    if (m_hMenuHidden && ::IsMenu(m_hMenuHidden))
        ::DestroyMenu(m_hMenuHidden);  // the frame that owned it is gone
}

void CFullScreenImpl::ShowFullScreen()
{
    if (m_bFullScreen || !m_pFrame || !m_pFrame->m_hWnd)
        return;
    const HWND hWnd = m_pFrame->m_hWnd;
    m_bWasZoomed = ::IsZoomed(hWnd) != FALSE;
    m_bWasTopmost = (m_pFrame->GetExStyle() & WS_EX_TOPMOST) != 0;
    // A maximised window is restored first, so the rectangle saved next is its normal one.
    if (m_bWasZoomed)
        ::ShowWindow(hWnd, SW_SHOWNORMAL);
    ::GetWindowRect(hWnd, &m_rcRestore);
    if (!m_bShowMenu && ::GetMenu(hWnd)) {
        m_hMenuHidden = ::GetMenu(hWnd);
        ::SetMenu(hWnd, nullptr);
    }
    // The frame around a client that is exactly the screen.
    const CSize szScreen = LumoraGetScreenSize();
    CRect rc(0, 0, szScreen.cx, szScreen.cy);
    ::AdjustWindowRectEx(&rc, m_pFrame->GetStyle(), ::GetMenu(hWnd) != nullptr, m_pFrame->GetExStyle());
    if (::GetMenu(hWnd)) {
        // The menu bar stays on the screen, above the client.
        const int nMenu = GetSystemMetrics(SM_CYMENU);
        // With a 20 pixel menu on a 1080 pixel screen, the client moves from 0..1080 to 20..1100,
        // and the cut below ends it at 1080.
        rc.OffsetRect(0, nMenu);
        rc.bottom -= nMenu;
    }
    m_bFullScreen = true;
    m_hWndFullScreen = hWnd;
    ::SetWindowPos(hWnd, HWND_TOPMOST, rc.left, rc.top, rc.Width(), rc.Height(), SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    m_pFrame->RecalcLayout();
    LumoraGetUiHost().FullScreenChanged(hWnd, TRUE);
    if (m_bHidePointer)
        m_pointerHider.Start(hWnd);
}

void CFullScreenImpl::RestoreState()
{
    if (!m_bFullScreen || !m_pFrame || !m_pFrame->m_hWnd)
        return;
    const HWND hWnd = m_pFrame->m_hWnd;
    m_bFullScreen = false;
    m_hWndFullScreen = nullptr;
    m_pointerHider.Stop();
    LumoraGetUiHost().FullScreenChanged(hWnd, FALSE);
    if (m_hMenuHidden) {
        ::SetMenu(hWnd, m_hMenuHidden);
        m_hMenuHidden = nullptr;
    }
    ::SetWindowPos(hWnd, m_bWasTopmost ? HWND_TOPMOST : HWND_NOTOPMOST, m_rcRestore.left, m_rcRestore.top,
                   m_rcRestore.Width(), m_rcRestore.Height(), SWP_FRAMECHANGED);
    // Maximising comes after the normal rectangle is set, so a later restore returns to that
    // rectangle.
    if (m_bWasZoomed)
        ::ShowWindow(hWnd, SW_SHOWMAXIMIZED);
    m_pFrame->RecalcLayout();
}

void CFullScreenImpl::Toggle()
{
    if (m_bFullScreen)
        RestoreState();
    else
        ShowFullScreen();
}
