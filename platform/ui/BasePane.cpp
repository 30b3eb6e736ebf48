/*
 * Implements what the bars of a frame share: creation with split style bits, default painting,
 * showing, command updates and the context menu. A pane learns its frame in OnCreate; the docking
 * manager and mini frame pointers are set elsewhere, and each is checked before use. Once a
 * manager is set it decides how visibility changes appear on screen, while a pane without one
 * shows or hides its own window.
 */
#include "platform/ui/BasePane.h"

#include "platform/ui/Cursor.h"

#include "platform/ui/DockingManager.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/PaneFrameWnd.h"
#include "platform/ui/ToolBarMessages.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/WindowDC.h"

IMPLEMENT_DYNAMIC(CBasePane, CWnd)
IMPLEMENT_DYNAMIC(CPane, CBasePane)

BEGIN_MESSAGE_MAP(CBasePane, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

UINT AfxGetToolbarMenuMessage()
{
    // The system hands out one number per text, so any code that registers the same text gets the
    // same message. The text must therefore stay exactly as it is.
    static const UINT n = ::RegisterWindowMessageW(u"TOOLBAR_POPUPMENU");
    return n;
}
UINT AfxGetResetToolbarMessage()
{
    static const UINT n = ::RegisterWindowMessageW(u"TOOLBAR_RESETTOOLBAR");
    return n;
}
UINT AfxGetCreateToolbarMessage()
{
    static const UINT n = ::RegisterWindowMessageW(u"TOOLBAR_CREATE");
    return n;
}
UINT AfxGetResetKeyboardMessage()
{
    static const UINT n = ::RegisterWindowMessageW(u"TOOLBAR_RESETKEYBAORD");
    return n;
}

// These are filled during static initialization. Code that may run earlier should call the
// functions, which register on first use.
const UINT AFX_WM_TOOLBARMENU = AfxGetToolbarMenuMessage();
const UINT AFX_WM_RESETTOOLBAR = AfxGetResetToolbarMessage();
const UINT AFX_WM_CREATETOOLBAR = AfxGetCreateToolbarMessage();
const UINT AFX_WM_RESETKEYBOARD = AfxGetResetKeyboardMessage();

CBasePane::~CBasePane()
{
    // Both hold pointers to the pane and must drop them before it goes. The derived part is
    // already destroyed here, so virtual calls they make on the pane reach the CBasePane versions.
    if (m_pMiniFrame)
        m_pMiniFrame->OnPaneDeleted(this);
    if (m_pDockingManager)
        m_pDockingManager->RemovePaneFromDockManager(this);
}

BOOL CBasePane::CreateEx(DWORD dwStyleEx, LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle,
                         const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwControlBarStyle)
{
    // Both style fields are set before the window exists, because OnCreate and OnSize can run
    // inside CWnd::CreateEx.
    m_dwControlBarStyle = dwControlBarStyle;
    if (!pszClassName)
        pszClassName = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    // The low word of a bar style and the gripper bit are the pane's own (the gripper shares
    // its bit with WS_DLGFRAME); the window keeps only the other WS_ bits.
    m_dwStyle |= dwStyle & (0xFFFF | CBRS_GRIPPER);
    // For WS_VISIBLE | CBRS_TOP, the pane keeps 0x2800 and the window gets 0x50000000, WS_CHILD
    // included.
    return CWnd::CreateEx(dwStyleEx, pszClassName, pszWindowName, (dwStyle & ~(0xFFFF | CBRS_GRIPPER)) | WS_CHILD,
                          rect, pParentWnd, nID);
}

int CBasePane::OnCreate(LPCREATESTRUCT)
{
    // Only a direct parent that is a frame counts. Under another parent the dock site isn't set
    // here, and idle updates and the context menu do nothing while it is null.
    if (CWnd* pParent = GetParent(); pParent && pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        m_pDockSite = static_cast<CFrameWnd*>(pParent);
    return 0;
}

CSize CBasePane::CalcFixedLayout(BOOL, BOOL)
{
    CRect rc;
    GetWindowRect(&rc);
    return rc.Size();
}

void CBasePane::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

void CBasePane::DoPaint(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    CMFCVisualManager::GetInstance()->OnFillBarBackground(pDC, this, rc, rc);
}

BOOL CBasePane::IsHorizontal() const
{
    // Side 0 means the pane isn't docked; it then counts as horizontal.
    if (m_dwDockSide)
        return (m_dwDockSide & CBRS_ORIENT_HORZ) != 0;
    return TRUE;
}

void CBasePane::EnableDocking(DWORD dwAlignment) { m_dwEnabledAlignment = dwAlignment & CBRS_ALIGN_ANY; }

void CBasePane::ShowPane(BOOL bShow, BOOL, BOOL bActivate)
{
    // The wish is stored first, since the manager is handed only the pane and has to read the new
    // state from it. bActivate has an effect only without a manager.
    m_bPaneVisible = bShow;
    if (m_pDockingManager) {
        m_pDockingManager->OnPaneVisibilityChanged(this);
        return;
    }
    ShowWindow(bShow ? (bActivate ? SW_SHOW : SW_SHOWNOACTIVATE) : SW_HIDE);
}

void CBasePane::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

void CBasePane::OnSize(UINT, int, int) { AdjustLayout(); }

LRESULT CBasePane::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // Hidden panes are skipped, which saves updating buttons nobody can see.
    if (m_pDockSite && IsWindowVisible())
        OnUpdateCmdUI(m_pDockSite, static_cast<BOOL>(wParam));
    return 0;
}

void CBasePane::OnContextMenu(CWnd*, CPoint pos)
{
    if (!m_pDockSite)
        return;
    // Each coordinate is cut to 16 bits. On a monitor left of the main one x can be negative: -5
    // travels as 0xFFFB, so the receiver must read the words as signed.
    m_pDockSite->SendMessage(AfxGetToolbarMenuMessage(), reinterpret_cast<WPARAM>(m_hWnd),
                             MAKELPARAM(static_cast<WORD>(pos.x), static_cast<WORD>(pos.y)));
}
