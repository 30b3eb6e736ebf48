#pragma once
// CMDIFrameWndEx: the MDI main frame of the feature pack: CMDIFrameWnd with a docking manager
// for its bars (laid out first, the MDI client takes what remains), the full-screen mode and
// the hook that adjusts every popup of its bars.

#include "platform/ui/DockingFrame.h"
#include "platform/ui/FullScreenImpl.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/MFCMenuBar.h"
#include "platform/ui/MFCPopupMenu.h"

class CMDIFrameWndEx : public CDockingFrame<CMDIFrameWnd>, public IPopupMenuOwner {
    DECLARE_DYNCREATE(CMDIFrameWndEx)
public:
    CMDIFrameWndEx() = default;

    void EnableFullScreenMode(UINT nCmd) { m_fullScreen.SetCommand(nCmd); }
    void EnableFullScreenMainMenu(BOOL bShow) { m_fullScreen.EnableMainMenu(bShow); }
    void ShowFullScreen() { m_fullScreen.Toggle(); }
    BOOL IsFullScreen() const { return m_fullScreen.IsFullScreen(); }
    void EnableFullScreenPointerHiding(BOOL bHide) { m_fullScreen.EnableIdlePointerHiding(bHide); }
    BOOL IsFullScreenPointerHidden() const { return m_fullScreen.IsPointerHidden(); }

    // Loading restores the workspace the application saved (CWinAppEx::LoadState); closing
    // the main frame saves it.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    // The Window menu ends with an item (nMenuId, its text the string nMenuTextResId) that opens
    // the list of the document windows; with bShowAlways it shows even when the menu lists
    // them all.
    BOOL EnableWindowsDialog(UINT nMenuId, UINT nMenuTextResId, BOOL bShowAlways = FALSE, BOOL bShowHelpButton = FALSE);
    BOOL EnableWindowsDialog(UINT nMenuId, LPCWSTR pszMenuText, BOOL bShowAlways = FALSE, BOOL bShowHelpButton = FALSE);
    void ShowWindowsDialog();
    // Every popup of the frame's bars passes here before it shows; FALSE refuses it.
    BOOL OnShowPopupMenu(CMFCPopupMenu*) override { return TRUE; }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The client's empty area is the look's.
    BOOL CreateClient(LPCREATESTRUCT pcs, CMenu* pWindowMenu) override;
    // With a menu bar, the window list lives in the bar's menu.
    HMENU GetWindowMenuPopup(HMENU hMenuBar) override;

protected:
    void RefreshWindowMenu() override;
    CMFCMenuBar* FindMenuBar() const;

    void OnClose();

    CFullScreenImpl m_fullScreen{this};

    DECLARE_MESSAGE_MAP()
};
