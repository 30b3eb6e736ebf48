#pragma once
// CMDIFrameWndEx: the MDI main frame of the feature pack: CMDIFrameWnd with a docking manager
// for its bars (laid out first, the MDI client takes what remains), the full-screen mode and
// the hook that adjusts every popup of its bars.

#include "platform/ui/FullScreenFrame.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/MFCMenuBar.h"

class CMDIFrameWndEx : public CFullScreenFrame<CMDIFrameWnd> {
    DECLARE_DYNCREATE(CMDIFrameWndEx)
public:
    CMDIFrameWndEx() = default;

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

    DECLARE_MESSAGE_MAP()
};
