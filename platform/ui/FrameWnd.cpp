/*
 * Runs a frame window around its active view: creating the view, laying out bars and pane, routing
 * commands and closing along with the document. Creation makes the view as the child with the
 * first pane ID, which layout later looks up by that ID. Frames made by a document template get
 * their views' first update from InitialUpdateFrame, others straight from CreateView. The active
 * view is the shared state: commands, focus and the current document all go through it. Menu
 * greying and command execution use the same routing, so a command disabled by its update handler
 * is also refused when it is sent.
 */
#include "platform/ui/FrameWnd.h"

#include "platform/base/Resource.h"
#include "platform/ui/Accelerator.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/Document.h"
#include "platform/ui/MiniFrameWnd.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_NCDESTROY()
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_MENUSELECT, OnMenuSelect)
    ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
    ON_COMMAND_EX(AFX_IDW_TOOLBAR, OnBarCheck)
    ON_COMMAND_EX(AFX_IDW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(AFX_IDW_TOOLBAR, OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(AFX_IDW_STATUS_BAR, OnUpdateControlBarMenu)
END_MESSAGE_MAP()

const RECT CFrameWnd::kDefaultRect = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

// The frame owns its accelerator table, whether LoadFrame or LoadAccelTable loaded it.
CFrameWnd::~CFrameWnd()
{
    if (m_hAccelTable)
        DestroyAcceleratorTable(m_hAccelTable);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class named by the caller is kept; otherwise the base's choice is replaced by the frame
    // class.
    if (!cs.lpszClass) {
        CWnd::PreCreateWindow(cs);
        cs.lpszClass = kAfxFrameOrViewClass;
    }
    return TRUE;
}

BOOL CFrameWnd::Create(LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       LPCWSTR pszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = pszMenuName ? ::LoadMenuW(AfxGetResourceHandle(), pszMenuName) : nullptr;
    // The default rectangle has CW_USEDEFAULT as left and zero as right, so a subtraction would
    // give no usable width. Width and height are passed as defaults instead.
    const bool bDefault = rect.left == CW_USEDEFAULT;
    return CreateEx(dwExStyle, pszClassName, pszWindowName, dwStyle, rect.left, rect.top,
                    bDefault ? CW_USEDEFAULT : rect.right - rect.left, bDefault ? CW_USEDEFAULT : rect.bottom - rect.top,
                    SafeHwnd(pParentWnd), hMenu, pContext);
}

// The creation context arrives as the window's creation parameter. Returning -1 makes window
// creation fail, so a frame whose view could not be made does not survive.
int CFrameWnd::OnCreate(LPCREATESTRUCT pcs)
{
    auto* pContext = pcs ? static_cast<CCreateContext*>(pcs->lpCreateParams) : nullptr;
    if (pContext && pContext->m_pNewViewClass && !CreateView(pContext))
        return -1;
    return 0;
}

BOOL CFrameWnd::CreateView(CCreateContext* pContext)
{
    auto* pView = static_cast<CView*>(pContext->m_pNewViewClass->CreateObject());
    if (!pView)
        return FALSE;
    CRect rc;
    GetClientRect(&rc);
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rc, this, AFX_IDW_PANE_FIRST, pContext))
        return FALSE;  // the view deleted itself
    // Recorded without notifying the view; InitialUpdateFrame sends the activation once the frame
    // is shown.
    SetActiveView(pView, FALSE);
    // A frame made by a template waits for InitialUpdateFrame, when the document is loaded.
    if (!pContext->m_pNewDocTemplate)
        pView->OnInitialUpdate();
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strFull;
    strFull.LoadString(nIDResource);
    const int nLf = strFull.Find(u'\n');
    // Only the part of the resource string before the first line feed becomes the title:
    // "Editor\nDoc" gives "Editor".
    m_strTitle = nLf < 0 ? strFull : strFull.Left(nLf);
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
    // A table loaded earlier through LoadAccelTable is kept.
    if (!m_hAccelTable)
        m_hAccelTable = ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
    return CreateEx(0, nullptr, m_strTitle, dwDefaultStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    SafeHwnd(pParentWnd), hMenu, pContext);
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    // Covers a view that was created without being made active; it is found by the first pane ID.
    if (!m_pViewActive)
        if (auto* pView = dynamic_cast<CView*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))))
            SetActiveView(pView, FALSE);
    if (pDoc) {
        // A document can have views in several frames, and only those inside this one are updated.
        // GetNextView moves pos on before the view's code runs.
        for (POSITION pos = pDoc->GetFirstViewPosition(); pos;)
            if (CView* pView = pDoc->GetNextView(pos); pView->GetParentFrame() == this)
                pView->OnInitialUpdate();
    }
    if (bMakeVisible) {
        ActivateFrame();
        // CreateView set the active view silently, so SetActiveView would see no change and return
        // early. The view is therefore told directly, with itself as both the new and the old
        // view.
        if (m_pViewActive)
            m_pViewActive->OnActivateView(TRUE, m_pViewActive, m_pViewActive);
    }
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 means the caller leaves the choice open: a minimised frame is restored, another is shown
    // in its present state.
    if (nCmdShow == -1)
        nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
    BringWindowToTop();
    // Only a top-level window can be the active window, so a child frame is just raised.
    if (!(GetStyle() & WS_CHILD))
        SetActiveWindow();
}

CWnd* CFrameWnd::GetLayoutPane() const
{
    // FromHandle also wraps a window that has no C++ object of its own, so the pane need not be a
    // view.
    return CWnd::FromHandle(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST));
}

CView* CFrameWnd::GetPreviewView() const
{
    // Looks only at windows with a permanent C++ object and gives null when no preview is open,
    // which callers use as the test for one.
    return dynamic_cast<CView*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PREVIEW_VIEW)));
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // Stored before the notices go out, so handlers that ask the frame already see the new view.
    // The old view is told first, then the new one.
    m_pViewActive = pViewNew;
    if (bNotify && pViewOld)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    if (bNotify && pViewNew)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument() { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }

BOOL CFrameWnd::LoadAccelTable(UINT nIDResource)
{
    // A frame takes one table; a second load is refused and the first stays in use.
    if (m_hAccelTable)
        return FALSE;
    m_hAccelTable = ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
    return m_hAccelTable != nullptr;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving the bars and the pane can lead back here through size messages; the flag stops that
    // recursion. It has to be cleared on each way out after it is set.
    if (m_bInRecalcLayout || !m_hWnd)
        return;
    m_bInRecalcLayout = TRUE;
    AFX_SIZEPARENTPARAMS layout;
    GetClientRect(&layout.rect);
    layout.sizeTotal = layout.rect.Size();
    // Docked panes take their share first, and the bars then divide the rectangle that is left.
    layout.rect = LayoutDockedPanes(layout.rect);
    // A print preview stands in for the view area while it is open.
    CWnd* pPreview = GetPreviewView();
    CWnd* pPane = pPreview ? pPreview : GetLayoutPane();
    const HWND hPane = SafeHwnd(pPane);
    // The bars first, in their z-order; the pane takes what is left.
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        if (hChild != hPane)
            ::SendMessageW(hChild, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    if (pPane) {
        CRect rcPane = layout.rect;
        // Bars can claim more than the client area has. With 20 pixels of height and bars taking
        // 28, top is 28 and bottom 20; bottom is raised to 28 and the pane gets zero height rather
        // than a negative one.
        if (rcPane.right < rcPane.left)
            rcPane.right = rcPane.left;
        if (rcPane.bottom < rcPane.top)
            rcPane.bottom = rcPane.top;
        pPane->MoveWindow(&rcPane);
    }
    m_bInRecalcLayout = FALSE;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The print preview, the active view (and through it the document), the frame, then the
    // application; a child frame leaves the application to the frame it sits in.
    if (CView* pPreview = GetPreviewView(); pPreview && pPreview->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (GetStyle() & WS_CHILD)
        return FALSE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // Returning nonzero tells the message loop that the key became a command and must not be
    // dispatched as well.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable)
        return ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, pMsg);
    return FALSE;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A command from a menu, an accelerator or one of the frame's bars is dropped while its
    // update handler disables it, so a greyed button or item does nothing.
    const auto hSender = reinterpret_cast<HWND>(lParam);
    const UINT nCode = HIWORD(wParam);
    // Code 0 comes from a menu or a button click and 1 from an accelerator; higher codes are other
    // control notices and skip the test. Controls that are not direct children of the frame skip
    // it too.
    if (nCode <= 1 && (!hSender || ::GetParent(hSender) == m_hWnd)) {
        CTestCmdUI state;
        state.m_nID = LOWORD(wParam);
        // Runs the same update handlers that grey the menus, but against a state object that only
        // records the result.
        OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.m_bEnabled)
            return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    // The system menu is not the program's to update.
    if (bSysMenu || !pPopupMenu)
        return;
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = pPopupMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue;  // a separator
        state.m_pSubMenu = nullptr;
        // GetMenuItemID gives -1 for an item that opens a pop-up. The condition below also
        // replaces m_nID with the first entry's ID, and skips pop-ups that are empty or begin with
        // a separator or another pop-up.
        if (state.m_nID == static_cast<UINT>(-1)) {
            state.m_pSubMenu = pPopupMenu->GetSubMenu(static_cast<int>(state.m_nIndex));
            // A pop-up takes the state of its first command.
            if (!state.m_pSubMenu || (state.m_nID = state.m_pSubMenu->GetMenuItemID(0)) == 0 ||
                state.m_nID == static_cast<UINT>(-1))
                continue;
        }
        // Ids from 0xF000 up are no commands of the program (the system's, a colour button's
        // own entries): nothing handles them, and they are not greyed for that.
        state.DoUpdate(this, state.m_nID < kFirstSystemCommandId ? TRUE : FALSE);
    }
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    UpdateFloatingPanes(static_cast<BOOL>(wParam));
    return 0;
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    // A minimised frame has no client area to share out, and a layout then would squeeze the pane
    // to nothing.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd*)
{
    // The frame does not keep the focus while it has a view with a live window to pass it to.
    if (m_pViewActive && m_pViewActive->m_hWnd) {
        m_pViewActive->SetFocus();
        return;
    }
    // An MDI frame hands the focus on to its active child's view, as after a modal dialog.
    CFrameWnd* pActive = GetActiveFrame();
    if (pActive && pActive != this && pActive->m_pViewActive && pActive->m_pViewActive->m_hWnd)
        pActive->m_pViewActive->SetFocus();
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL)
{
    Default();
    if (GetStyle() & WS_CHILD)
        return;
    // When this frame is a pop-up kept active together with its owner, the owner stands for the
    // group. On deactivation the window gaining activation is passed on, otherwise this frame.
    const HWND hRoot = LumoraIsSyncActivePopup(m_hWnd) ? ::GetWindow(m_hWnd, GW_OWNER) : m_hWnd;
    LumoraSyncGroupActivation(hRoot, nState == WA_INACTIVE ? SafeHwnd(pWndOther) : m_hWnd);
}

void CFrameWnd::OnClose()
{
    // Closing the documents can destroy this frame and its object, so the handle is copied first
    // and members are not touched afterwards.
    const HWND hWnd = m_hWnd;
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        // The main frame takes every document with it, after asking to save each.
        if (!pApp->SaveAllModified())
            return;
        // Comes after SaveAllModified, where a refusal has already kept everything open.
        pApp->CloseAllDocuments(FALSE);
        if (::IsWindow(hWnd))
            ::DestroyWindow(hWnd);
        return;
    }
    // The document can veto the closing of this frame, for instance when the user cancels saving.
    if (CDocument* pDoc = GetActiveDocument(); pDoc && !pDoc->CanCloseFrame(this))
        return;
    // The last view going closes the document.
    ::DestroyWindow(hWnd);
}

void CFrameWnd::OnNcDestroy()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        // Cleared before the base call, so the application no longer points to a frame whose
        // window is gone. The quit message then ends the main message loop.
        pApp->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // Stays last, as the base's handling may end in the deletion of this object.
    CWnd::OnNcDestroy();
}

// ---- CWnd's frame look-ups ---------------------------------------------------------------------

CFrameWnd* CWnd::GetParentFrame() const
{
    // The search starts at the parent, so a frame asking for its parent frame does not get itself.
    for (CWnd* p = GetParent(); p; p = p->GetParent())
        if (p->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(p);
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    // A frame counts as its own starting point, so a frame with no other above it returns itself.
    // From a view in an MDI child the climb goes through the child frame to the main one; a window
    // outside any frame gets null.
    CFrameWnd* pFrame = IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? const_cast<CFrameWnd*>(static_cast<const CFrameWnd*>(this))
                                                            : GetParentFrame();
    while (pFrame) {
        CFrameWnd* pUp = pFrame->GetParentFrame();
        if (!pUp)
            break;
        pFrame = pUp;
    }
    return pFrame;
}
