#pragma once
// CFrameWndEx: the single-document frame of the feature pack: CFrameWnd with a docking manager
// for its bars, the full-screen mode, and the hook that adjusts every popup of its bars.

#include "platform/ui/FullScreenFrame.h"

class CFrameWndEx : public CFullScreenFrame<CFrameWnd> {
    DECLARE_DYNCREATE(CFrameWndEx)
public:
    CFrameWndEx() = default;

    // Loading restores the workspace the application saved (CWinAppEx::LoadState); closing
    // the main frame saves it.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnClose();

    DECLARE_MESSAGE_MAP()
};

// What the feature-pack frames share: the full-screen command as the last stop of the route.
BOOL LumoraRouteFullScreenCommand(CFullScreenImpl& impl, UINT nID, int nCode, void* pExtra,
                                  AFX_CMDHANDLERINFO* pHandlerInfo);
