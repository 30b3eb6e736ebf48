#pragma once
// CFrameWnd: a top-level frame around a view. Commands go to the active view (and its
// document) first, then to the frame, then to the application; menus are brought up to date
// by their update handlers when they open; the frame's accelerator table turns keys into
// commands. Closing the application's main frame ends the message loop.

#include "platform/ui/View.h"

constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    BOOL Create(LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = kDefaultRect, CWnd* pParentWnd = nullptr, LPCWSTR pszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override { delete this; }

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    BOOL LoadAccelTable(UINT nIDResource);
    void SetAccelTable(HACCEL hAccel) { m_hAccelTable = hAccel; }
    HACCEL GetDefaultAccelerator() const { return m_hAccelTable; }
    virtual void RecalcLayout(BOOL bNotify = TRUE);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Menu items get their update handlers run before the menu shows.
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

    static const RECT kDefaultRect;
    HACCEL m_hAccelTable = nullptr;

protected:
    int OnCreate(LPCREATESTRUCT pcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnClose();
    void OnSetFocus(CWnd* pOldWnd);
    void OnNcDestroy();
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);

    CView* m_pViewActive = nullptr;

    DECLARE_MESSAGE_MAP()
};
