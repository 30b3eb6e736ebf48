#pragma once
// CFrameWndEx: the single-document frame of the feature pack: CFrameWnd with a docking manager
// for its bars, the full-screen mode, and the hook that adjusts every popup of its bars.

#include "platform/ui/DockingFrame.h"
#include "platform/ui/FullScreenImpl.h"
#include "platform/ui/MFCPopupMenu.h"

class CFrameWndEx : public CDockingFrame<CFrameWnd>, public IPopupMenuOwner {
    DECLARE_DYNCREATE(CFrameWndEx)
public:
    CFrameWndEx() = default;

    // nCmd toggles full screen when no handler on the route takes it first.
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
    // Every popup of the frame's bars passes here before it shows; FALSE refuses it.
    BOOL OnShowPopupMenu(CMFCPopupMenu*) override { return TRUE; }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnClose();

    CFullScreenImpl m_fullScreen{this};

    DECLARE_MESSAGE_MAP()
};

// What the feature-pack frames share: the full-screen command as the last stop of the route.
BOOL LumoraRouteFullScreenCommand(CFullScreenImpl& impl, UINT nID, int nCode, void* pExtra,
                                  AFX_CMDHANDLERINFO* pHandlerInfo);
