#pragma once
// CFrameWnd: a top-level frame around a view. Commands go to the active view (and its
// document) first, then to the frame, then to the application; a command whose update handler
// disables it is not carried out; menus are brought up to date by their update handlers when
// they open; the frame's accelerator table turns keys into commands. The bars (status bar and
// the like) take their part of the client area through WM_SIZEPARENT and the view gets the
// rest. Closing the application's main frame asks to save the modified documents, closes them
// and ends the message loop.

#include "platform/ui/View.h"

constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
// Menu ids from here up are the system's (SC_SIZE on) or a control's own entries, never a
// command of the program: a popup's update leaves them enabled without a handler.
constexpr UINT kFirstSystemCommandId = 0xF000;
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
constexpr DWORD FWS_PREFIXTITLE = 0x00004000;
constexpr DWORD FWS_SNAPTOBARS = 0x00002000;

// What WM_SIZEPARENT carries (lParam): each bar takes its strip off rect and, with bStretch,
// moves itself there; what remains of rect is the view's.
struct AFX_SIZEPARENTPARAMS {
    CRect rect;
    SIZE sizeTotal{0, 0};
    BOOL bStretch = TRUE;
};

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    BOOL Create(LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = kDefaultRect, CWnd* pParentWnd = nullptr, LPCWSTR pszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // Creates the frame from a resource id: the title is the first part of that string, the
    // menu and the accelerators those of the id when they exist.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override { delete this; }

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    // The frame whose view has the user's attention: the active MDI child in an MDI frame.
    virtual CFrameWnd* GetActiveFrame() { return this; }
    // The views' first update and, with bMakeVisible, the frame shown and activated.
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void SetTitle(LPCWSTR pszTitle) { m_strTitle = pszTitle ? pszTitle : u""; }
    CString GetTitle() const { return m_strTitle; }

    BOOL LoadAccelTable(UINT nIDResource);
    void SetAccelTable(HACCEL hAccel) { m_hAccelTable = hAccel; }
    HACCEL GetDefaultAccelerator() const { return m_hAccelTable; }
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Lays out the panes a docking manager holds and returns what it leaves for the other bars
    // and the view; a frame without one leaves it all.
    virtual CRect LayoutDockedPanes(const CRect& rectClient) { return rectClient; }
    // The idle update of the panes that float in small frames of their own, which are no
    // descendants of the frame.
    virtual void UpdateFloatingPanes(BOOL bDisableIfNoHandler) { (void)bDisableIfNoHandler; }
    // The window that takes what the bars leave: the view, or the MDI client.
    virtual CWnd* GetLayoutPane() const;
    // The print preview standing in the view area, or null.
    CView* GetPreviewView() const;

    // The status bar, whose first pane shows prompts and the idle message.
    virtual CWnd* GetMessageBar();
    void SetMessageText(LPCWSTR pszText);
    void SetMessageText(UINT nID);
    // The prompt of a command: the part of its string before the line feed.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Menu items get their update handlers run before the menu shows.
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

    static const RECT kDefaultRect;
    HACCEL m_hAccelTable = nullptr;
    CString m_strTitle;
    UINT m_nIDHelp = 0;
    // The command whose prompt the message bar shows now; AFX_IDS_IDLEMESSAGE at rest.
    UINT m_nIDTracking = 0;

protected:
    int OnCreate(LPCREATESTRUCT pcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnClose();
    void OnSetFocus(CWnd* pOldWnd);
    // Keeps the captions of the frame and its synchronised pop-ups in step.
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnNcDestroy();
    LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    void OnUpdateKeyIndicator(CCmdUI* pCmdUI);
    // The bar toggles: the command of a bar's id shows or hides that bar, and its menu line
    // is checked while the bar shows.
    BOOL OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    // The frame's bar of that id (its status bar, a toolbar), or null.
    virtual CWnd* GetControlBar(UINT nID);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    // Makes the view of the create context; FALSE when it cannot be made.
    BOOL CreateView(CCreateContext* pContext);
    // The frame title with the document's name: "name - title", or "title" without a document.
    void UpdateFrameTitleForDocument(LPCWSTR pszDocName);

    CView* m_pViewActive = nullptr;
    BOOL m_bInRecalcLayout = FALSE;

    DECLARE_MESSAGE_MAP()
};

// Asks a command's update handler whether the command is enabled, without any item to change.
class CTestCmdUI : public CCmdUI {
public:
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCWSTR) override {}
};
