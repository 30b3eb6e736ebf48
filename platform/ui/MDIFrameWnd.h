#pragma once
// CMDIFrameWnd: the main frame of a program that shows several documents at once, each in an
// MDI child inside the frame's MDI client. Commands go to the active child (its view, its
// document, the child itself) before the frame and the application. The Window menu's tile,
// cascade, arrange, next and previous commands arrange the children, and the menu lists them.

#include "platform/ui/FrameWnd.h"
#include "platform/ui/MDIClient.h"

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd() = default;

    // Makes the MDI client; pWindowMenu is the popup that lists the children (found in the
    // menu when null).
    virtual BOOL CreateClient(LPCREATESTRUCT pcs, CMenu* pWindowMenu);
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDINext();
    void MDIPrev();
    void MDITile(int nType = MDITILE_VERTICAL);
    void MDICascade();
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    // Closes every child, asking for each modified document; FALSE when the user cancelled.
    BOOL CloseAllChildren();
    lumora::ui::CMDIClient* GetMDIClient() const;

    CFrameWnd* GetActiveFrame() override;
    CDocument* GetActiveDocument() override;
    CWnd* GetLayoutPane() const override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // The popup of the menu bar that holds the window commands, or null.
    virtual HMENU GetWindowMenuPopup(HMENU hMenuBar);

    HWND m_hWndMDIClient = nullptr;

protected:
    int OnCreate(LPCREATESTRUCT pcs);
    LRESULT OnRefreshMenu(WPARAM, LPARAM);
    BOOL OnMDIWindowCmd(UINT nID);
    void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
    void OnWindowNew();
    void OnWindowListItem(UINT nID);
    // The children as numbered items at the end of the Window menu, the active one checked.
    virtual void RefreshWindowMenu();

    HMENU m_hMenuWindow = nullptr;  // a link into the frame's menu
    // The item that opens the window list dialog at the end of the Window menu (0: none).
    UINT m_nWindowsDialogCmd = 0;
    CString m_strWindowsDialogText;
    BOOL m_bWindowsDialogAlways = FALSE;

    DECLARE_MESSAGE_MAP()
};
