/*
 * Floats a pane inside a popup tool window that resizes it and records where it floats. Create
 * links frame and pane through a pointer on each side and reparents the pane; ReleasePane undoes
 * both before the window goes. Sizing and moving both end in RememberRect, which stores the screen
 * rectangle in the pane's docking information.
 */
#include "platform/ui/PaneFrameWnd.h"

#include "platform/ui/BasePane.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DockingManager.h"
#include "platform/ui/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CPaneFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CPaneFrameWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_CLOSE()
    ON_MESSAGE(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
END_MESSAGE_MAP()

namespace {
constexpr DWORD kPaneFrameStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
constexpr DWORD kPaneFrameExStyle = WS_EX_TOOLWINDOW;
} // namespace

CPaneFrameWnd::~CPaneFrameWnd()
{
    // The pane may already belong to another frame, so its pointer is cleared only while it still
    // names this one.
    if (m_pPane && m_pPane->m_pMiniFrame == this)
        m_pPane->m_pMiniFrame = nullptr;
}

CRect CPaneFrameWnd::WindowRectForClient(CPoint ptTopLeft, CSize sizeClient)
{
    CRect rect(0, 0, sizeClient.cx, sizeClient.cy);
    ::AdjustWindowRectEx(&rect, kPaneFrameStyle, FALSE, kPaneFrameExStyle);
    // AdjustWindowRectEx grows the rectangle outwards from 0,0, so its corner is negative. With
    // left at -8 and a wanted x of 100, the shift is 108 and the edge lands on 100.
    rect.OffsetRect(ptTopLeft.x - rect.left, ptTopLeft.y - rect.top);
    return rect;
}

BOOL CPaneFrameWnd::Create(CBasePane* pPane, CWnd* pOwner, const CRect& rectWindow)
{
    CString strTitle;
    pPane->GetWindowText(strTitle);
    LPCWSTR pszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    if (!CWnd::CreateEx(kPaneFrameExStyle, pszClass, strTitle, kPaneFrameStyle, rectWindow.left, rectWindow.top,
                        rectWindow.Width(), rectWindow.Height(), SafeHwnd(pOwner), nullptr))
        return FALSE;
    // Linked only after creation succeeded; size and move messages sent during CreateEx find no
    // pane and record nothing.
    m_pPane = pPane;
    pPane->m_pMiniFrame = this;
    pPane->SetParent(this);
    CRect rc;
    GetClientRect(&rc);
    pPane->MoveWindow(&rc);
    if (pPane->IsPaneVisible()) {
        pPane->ShowWindow(SW_SHOWNA);
        ShowWindow(SW_SHOWNA);
    }
    RememberRect();
    return TRUE;
}

void CPaneFrameWnd::ReleasePane(CWnd* pNewParent)
{
    CBasePane* pPane = m_pPane;
    if (pPane) {
        // The rectangle is read while m_pPane is still set, and the pane is moved out before
        // DestroyWindow, which would destroy child windows too.
        RememberRect();
        pPane->ShowWindow(SW_HIDE);
        pPane->SetParent(pNewParent);
        pPane->m_pMiniFrame = nullptr;
        m_pPane = nullptr;
    }
    DestroyWindow();
}

void CPaneFrameWnd::RememberRect()
{
    // Only a CPane carries the floating rectangle; for other panes, or none, nothing is stored.
    auto* pPane = dynamic_cast<CPane*>(m_pPane);
    if (!pPane || !m_hWnd)
        return;
    CRect rc;
    GetWindowRect(&rc);
    pPane->m_recentDockInfo.m_rectRecentFloatingRect = rc;
}

void CPaneFrameWnd::OnSize(UINT, int cx, int cy)
{
    if (m_pPane && m_pPane->m_hWnd)
        m_pPane->MoveWindow(0, 0, cx, cy);
    RememberRect();
}

void CPaneFrameWnd::OnMove(int, int) { RememberRect(); }

LRESULT CPaneFrameWnd::OnNcLButtonDblClk(WPARAM wParam, LPARAM)
{
    CBasePane* pPane = m_pPane;
    if (wParam == HTCAPTION && pPane && pPane->GetDockingManager()) {
        pPane->GetDockingManager()->DockPaneBack(pPane);  // destroys this window
        return 0;
    }
    return Default();
}

void CPaneFrameWnd::OnClose()
{
    // Closing a floating pane hides it; the pane and its place stay.
    if (m_pPane)
        m_pPane->ShowPane(FALSE, FALSE, FALSE);
    else
        DestroyWindow();
}
