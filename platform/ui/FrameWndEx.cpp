/*
 * Ties the single-document and MDI frames to the saved workspace, the full-screen mode and, for
 * MDI, the windows dialog. A successful load restores the application's state; closing leaves full
 * screen first, saves the state if this is the main frame, and then lets the base close. Commands
 * take the base route first, so the full-screen toggle gets only what nothing else handled.
 * Messages are shown to the full-screen object before the base translates them.
 */
#include "platform/ui/FrameWndEx.h"

#include "platform/ui/MDIChildWndEx.h"
#include "platform/ui/MDIFrameWndEx.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/MFCWindowsManagerDialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinAppEx.h"

IMPLEMENT_DYNCREATE(CFrameWndEx, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIFrameWndEx, CMDIFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWndEx, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CFrameWndEx, CFrameWnd)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMDIFrameWndEx, CMDIFrameWnd)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace lumora::frameex {
namespace {

// Null when there is no application object or it is not a CWinAppEx; the callers then leave out
// loading or saving the workspace.
CWinAppEx* AppEx() { return dynamic_cast<CWinAppEx*>(AfxGetApp()); }

// The workspace belongs to the main frame only.
bool IsMainFrame(const CFrameWnd* pFrame)
{
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->m_pMainWnd == pFrame;
}

} // namespace
} // namespace lumora::frameex

BOOL CFrameWndEx::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The base must have built the frame before LoadState can work on it; a failed load leaves the
    // saved state untouched.
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    if (CWinAppEx* pApp = lumora::frameex::AppEx())
        pApp->LoadState(this);
    return TRUE;
}

void CFrameWndEx::OnClose()
{
    // Full screen ends before the save, so the state is taken with the frame's normal place and
    // menu back. The base's close comes last because it may destroy the window.
    m_fullScreen.RestoreState();
    if (CWinAppEx* pApp = lumora::frameex::AppEx(); pApp && lumora::frameex::IsMainFrame(this))
        pApp->SaveState(this);
    CFrameWnd::OnClose();
}

BOOL CMDIFrameWndEx::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    if (CWinAppEx* pApp = lumora::frameex::AppEx())
        pApp->LoadState(this);
    return TRUE;
}

void CMDIFrameWndEx::OnClose()
{
    m_fullScreen.RestoreState();
    if (CWinAppEx* pApp = lumora::frameex::AppEx(); pApp && lumora::frameex::IsMainFrame(this))
        pApp->SaveState(this);
    CMDIFrameWnd::OnClose();
}

// Returns TRUE when the command is claimed. An id of 0 in impl means no command is set, so even
// nID 0 is not matched.
BOOL LumoraRouteFullScreenCommand(CFullScreenImpl& impl, UINT nID, int nCode, void* pExtra,
                                  AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (impl.GetCommand() == 0 || nID != impl.GetCommand())
        return FALSE;
    if (nCode == CN_UPDATE_COMMAND_UI) {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        if (!pCmdUI)
            return FALSE;
        pCmdUI->Enable(TRUE);
        // The menu line is checked while the frame is full screen.
        pCmdUI->SetCheck(impl.IsFullScreen() ? 1 : 0);
        return TRUE;
    }
    if (nCode != CN_COMMAND)
        return FALSE;
    // With pHandlerInfo the caller only asks whether a handler exists: the answer is TRUE, but
    // nothing toggles.
    if (!pHandlerInfo)
        impl.Toggle();
    return TRUE;
}

BOOL CFrameWndEx::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return LumoraRouteFullScreenCommand(m_fullScreen, nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWndEx::PreTranslateMessage(MSG* pMsg)
{
    m_fullScreen.OnInput(*pMsg);
    return CFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CMDIFrameWndEx::EnableWindowsDialog(UINT nMenuId, UINT nMenuTextResId, BOOL bShowAlways, BOOL bShowHelpButton)
{
    CString strText;
    strText.LoadString(nMenuTextResId);
    return EnableWindowsDialog(nMenuId, strText, bShowAlways, bShowHelpButton);
}

// The list has no help button: there is no help to show for it.
BOOL CMDIFrameWndEx::EnableWindowsDialog(UINT nMenuId, LPCWSTR pszMenuText, BOOL bShowAlways, BOOL)
{
    // Id 0 stands for no dialog command in OnCmdMsg, so it is refused here, and a refused call
    // keeps the earlier settings.
    if (nMenuId == 0 || !pszMenuText)
        return FALSE;
    m_nWindowsDialogCmd = nMenuId;
    m_strWindowsDialogText = pszMenuText;
    m_bWindowsDialogAlways = bShowAlways;
    RefreshWindowMenu();
    return TRUE;
}

void CMDIFrameWndEx::ShowWindowsDialog()
{
    CMFCWindowsManagerDialog dlg(this);
    dlg.DoModal();
}

BOOL CMDIFrameWndEx::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Reached only when the base route left the command unhandled. An update enables the item, a
    // real command runs the modal dialog, and a handler query is just answered TRUE.
    if (m_nWindowsDialogCmd != 0 && nID == m_nWindowsDialogCmd && (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI)) {
        if (nCode == CN_UPDATE_COMMAND_UI) {
            if (auto* pCmdUI = static_cast<CCmdUI*>(pExtra))
                pCmdUI->Enable(TRUE);
        } else if (!pHandlerInfo) {
            ShowWindowsDialog();
        }
        return TRUE;
    }
    return LumoraRouteFullScreenCommand(m_fullScreen, nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWndEx::PreTranslateMessage(MSG* pMsg)
{
    m_fullScreen.OnInput(*pMsg);
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CMDIFrameWndEx::CreateClient(LPCREATESTRUCT pcs, CMenu* pWindowMenu)
{
    if (!CMDIFrameWnd::CreateClient(pcs, pWindowMenu))
        return FALSE;
    // The client window exists only after the base call. The painter asks for the visual manager
    // at each erase, so a manager changed later is used without setting the painter again.
    if (lumora::ui::CMDIClient* pClient = GetMDIClient())
        pClient->SetBackgroundPainter([](HDC hDC, const RECT& rcClient) {
            return CMFCVisualManager::GetInstance()->OnEraseMDIClientArea(CDC::FromHandle(hDC), CRect(rcClient));
        });
    return TRUE;
}

CMFCMenuBar* CMDIFrameWndEx::FindMenuBar() const
{
    // The pane kind is what makes the static_cast valid; a menu bar without a window yet is passed
    // over.
    for (CBasePane* p : m_dockManager.GetPaneList())
        if (p->GetPaneKind() == PaneKind::MenuBar && p->m_hWnd)
            return static_cast<CMFCMenuBar*>(p);
    return nullptr;
}

HMENU CMDIFrameWndEx::GetWindowMenuPopup(HMENU hMenuBar)
{
    // A null handle means the caller has no native menu to offer, so the menu held by the menu bar
    // pane is searched instead.
    if (!hMenuBar)
        if (CMFCMenuBar* pMenuBar = FindMenuBar())
            hMenuBar = pMenuBar->GetHMenu();
    return CMDIFrameWnd::GetWindowMenuPopup(hMenuBar);
}

void CMDIFrameWndEx::RefreshWindowMenu()
{
    // The base changes the menu first, since the bar copies from it. A frame that has a native
    // menu skips the copying.
    CMDIFrameWnd::RefreshWindowMenu();
    // The bar's buttons hold their own items: they take them again from the changed menu.
    if (CMFCMenuBar* pMenuBar = FindMenuBar(); pMenuBar && !::GetMenu(m_hWnd))
        pMenuBar->RefreshButtonItems();
}
