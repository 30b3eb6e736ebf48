/*
 * Hosts the MDI client in the main frame and links it to the menus, commands and title. Creating
 * the frame creates the client first; later calls mostly send messages to its handle, and reach
 * the object itself when they need the list of children. Commands go to the active child before
 * the frame. In return the client and its children send WM_MDIREFRESHMENU, on which the frame
 * rewrites its title and rebuilds the window list in the menu; choosing an entry there activates
 * the child at the same place in the client's list.
 */
#include "platform/ui/MDIFrameWnd.h"

#include <vector>

#include "platform/ui/AppIds.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/Menu.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_MDIREFRESHMENU, OnRefreshMenu)
    ON_COMMAND_EX(ID_WINDOW_ARRANGE, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_CASCADE, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
    ON_COMMAND_RANGE(AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD + AFX_IDM_MDICHILD_COUNT - 1, OnWindowListItem)
END_MESSAGE_MAP()

int CMDIFrameWnd::OnCreate(LPCREATESTRUCT pcs)
{
    // The client exists by the time the base class does its part. A return of -1 makes the
    // creation of the frame fail.
    if (!CreateClient(pcs, nullptr))
        return -1;
    return CFrameWnd::OnCreate(pcs);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu)
{
    // Once its window exists, the client deletes itself in PostNcDestroy, so the frame keeps just
    // the handle.
    auto* pClient = new lumora::ui::CMDIClient;
    CRect rc;
    GetClientRect(&rc);
    if (!pClient->CreateEx(WS_EX_CLIENTEDGE, kAfxWndClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                           rc, this, AFX_IDW_PANE_FIRST)) {
        delete pClient;
        return FALSE;
    }
    m_hWndMDIClient = pClient->m_hWnd;
    // May stay null when the frame has no menu yet; RefreshWindowMenu then searches again.
    m_hMenuWindow = pWindowMenu ? pWindowMenu->m_hMenu : GetWindowMenuPopup(::GetMenu(m_hWnd));
    return TRUE;
}

lumora::ui::CMDIClient* CMDIFrameWnd::GetMDIClient() const
{
    // Looks up an existing object without making a temporary one, and gives null if the handle has
    // none.
    return dynamic_cast<lumora::ui::CMDIClient*>(CWnd::FromHandlePermanent(m_hWndMDIClient));
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    // On this path *pbMaximized is left untouched, so a caller must set it beforehand.
    if (!m_hWndMDIClient)
        return nullptr;
    const auto hActive = reinterpret_cast<HWND>(
        ::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(pbMaximized)));
    // Null also when no child is active or the active window is not a CMDIChildWnd.
    return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(hActive));
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(SafeHwnd(pWndActivate)), 0);
}

void CMDIFrameWnd::MDINext() { ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
// The non-zero lParam chooses the previous child; the null child means starting from the active
// one.
void CMDIFrameWnd::MDIPrev() { ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
void CMDIFrameWnd::MDITile(int nType) { ::SendMessageW(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(nType), 0); }
void CMDIFrameWnd::MDICascade() { ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(SafeHwnd(pWnd)), 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(SafeHwnd(pWnd)), 0);
}

BOOL CMDIFrameWnd::CloseAllChildren()
{
    lumora::ui::CMDIClient* pClient = GetMDIClient();
    if (!pClient)
        return TRUE;
    // A copy, because destroying a child makes it leave the client's list while this loop runs.
    const std::vector<HWND> arr = pClient->Children();
    for (HWND hChild : arr) {
        // Closing an earlier child may have taken this one with it.
        if (!::IsWindow(hChild))
            continue;
        auto* pChild = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hChild));
        CDocument* pDoc = pChild ? pChild->GetActiveDocument() : nullptr;
        // One refusal stops the closing, but children destroyed before it stay closed.
        if (pDoc && !pDoc->CanCloseFrame(pChild))
            return FALSE;
        ::DestroyWindow(hChild);
    }
    return TRUE;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pActive = MDIGetActive();
    // With no child open the frame itself is the active frame, so the result is never null.
    return pActive ? static_cast<CFrameWnd*>(pActive) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    CMDIChildWnd* pActive = MDIGetActive();
    return pActive ? pActive->GetActiveDocument() : CFrameWnd::GetActiveDocument();
}

CWnd* CMDIFrameWnd::GetLayoutPane() const { return CWnd::FromHandle(m_hWndMDIClient); }

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The print preview, then the active child (its view and document first), before the
    // frame and the application.
    if (CView* pPreview = GetPreviewView(); pPreview && pPreview->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // A command the child handles ends here; the frame's own handlers, those for the Window menu
    // included, see just what the preview and the child left.
    if (CMDIChildWnd* pActive = MDIGetActive(); pActive && pActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CMDIChildWnd* pActive = MDIGetActive();
    CDocument* pDoc = pActive ? pActive->GetActiveDocument() : nullptr;
    // The title may be a temporary string; it lives until the end of this statement, so the
    // pointer is good for the call. Null goes in when there is no document or bAddToTitle is
    // FALSE.
    UpdateFrameTitleForDocument(bAddToTitle && pDoc ? pDoc->GetTitle().GetString() : nullptr);
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    if (!hMenuBar)
        return nullptr;
    const int nCount = ::GetMenuItemCount(hMenuBar);
    // Searched from the right, so if two menus hold window commands the rightmost is taken.
    for (int i = nCount - 1; i >= 0; --i) {
        HMENU hPopup = ::GetSubMenu(hMenuBar, i);
        if (!hPopup)
            continue;
        const int nItems = ::GetMenuItemCount(hPopup);
        for (int j = 0; j < nItems; ++j) {
            const UINT nID = ::GetMenuItemID(hPopup, j);
            // One command of the range is enough to recognise the menu. GetMenuItemID gives -1 for
            // an item that opens a submenu, which falls outside the range.
            if (nID >= ID_WINDOW_NEW && nID <= ID_WINDOW_TILE_VERT)
                return hPopup;
        }
    }
    return nullptr;
}

LRESULT CMDIFrameWnd::OnRefreshMenu(WPARAM, LPARAM)
{
    // Only the frame's title is updated here; the list below reads the children's titles as they
    // stand.
    OnUpdateFrameTitle(TRUE);
    RefreshWindowMenu();
    return 0;
}

void CMDIFrameWnd::RefreshWindowMenu()
{
    // The menu may have come after the client (a frame given its menu later).
    if (!m_hMenuWindow || !::IsMenu(m_hMenuWindow))
        m_hMenuWindow = GetWindowMenuPopup(::GetMenu(m_hWnd));
    if (!m_hMenuWindow)
        return;
    // The old list (and the separator before it) goes.
    for (int i = ::GetMenuItemCount(m_hMenuWindow) - 1; i >= 0; --i) {
        // Going backwards, a deletion does not shift the items still to be looked at.
        const UINT nID = ::GetMenuItemID(m_hMenuWindow, i);
        if ((nID >= AFX_IDM_FIRST_MDICHILD && nID < AFX_IDM_FIRST_MDICHILD + AFX_IDM_MDICHILD_COUNT) ||
            (m_nWindowsDialogCmd != 0 && nID == m_nWindowsDialogCmd))
            ::DeleteMenu(m_hMenuWindow, static_cast<UINT>(i), MF_BYPOSITION);
    }
    // With the list gone, the separator added before it is the last item. Left in place, another
    // would pile up at every refresh.
    const int nLast = ::GetMenuItemCount(m_hMenuWindow) - 1;
    if (nLast >= 0 && (::GetMenuState(m_hMenuWindow, static_cast<UINT>(nLast), MF_BYPOSITION) & MF_SEPARATOR))
        ::DeleteMenu(m_hMenuWindow, static_cast<UINT>(nLast), MF_BYPOSITION);
    lumora::ui::CMDIClient* pClient = GetMDIClient();
    // Without children the menu ends with its own commands and gets no separator.
    if (!pClient || pClient->Children().empty())
        return;
    ::AppendMenuW(m_hMenuWindow, MF_SEPARATOR, 0, nullptr);
    UINT nIndex = 0;
    for (HWND hChild : pClient->Children()) {
        // Command numbers are reserved for this many entries and no more.
        if (nIndex >= AFX_IDM_MDICHILD_COUNT)
            break;
        CString strTitle;
        CWnd::FromHandle(hChild)->GetWindowText(strTitle);
        // A single ampersand would mark a shortcut letter and vanish: "R&D" has to be written
        // "R&&D".
        strTitle.Replace(u"&", u"&&");
        CString strItem;
        // The number is the shortcut and counts from 1, while the command number counts from 0.
        // The first child appears as "1 name" with the 1 underlined.
        strItem.Format(u"&%u %s", nIndex + 1, strTitle.GetString());
        const UINT nFlags = MF_STRING | (hChild == pClient->GetActive() ? MF_CHECKED : MF_UNCHECKED);
        ::AppendMenuW(m_hMenuWindow, nFlags, AFX_IDM_FIRST_MDICHILD + nIndex, strItem);
        ++nIndex;
    }
    // The rest of a long list, and every window when asked always, through the dialog.
    if (m_nWindowsDialogCmd != 0 && (m_bWindowsDialogAlways || pClient->Children().size() > AFX_IDM_MDICHILD_COUNT))
        ::AppendMenuW(m_hMenuWindow, MF_STRING, m_nWindowsDialogCmd, m_strWindowsDialogText);
}

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID)
{
    // TRUE marks the command as handled; FALSE lets it go on to other handlers.
    switch (nID) {
    case ID_WINDOW_ARRANGE:
        ::SendMessageW(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
        return TRUE;
    case ID_WINDOW_CASCADE:
        MDICascade();
        return TRUE;
    case ID_WINDOW_TILE_HORZ:
        MDITile(MDITILE_HORIZONTAL);
        return TRUE;
    case ID_WINDOW_TILE_VERT:
        MDITile(MDITILE_VERTICAL);
        return TRUE;
    default:
        return FALSE;
    }
}

// With no child there is nothing to arrange, so the commands are greyed.
void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); }

void CMDIFrameWnd::OnWindowNew()
{
    // Another window on the active document.
    CMDIChildWnd* pActive = MDIGetActive();
    CDocument* pDoc = pActive ? pActive->GetActiveDocument() : nullptr;
    CDocTemplate* pTemplate = pDoc ? pDoc->GetDocTemplate() : nullptr;
    // Nothing happens without an active child, a document in it and a template for that document.
    if (!pTemplate)
        return;
    // The active child is passed along as the frame to base the new one on.
    if (CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDoc, pActive))
        pTemplate->InitialUpdateFrame(pFrame, pDoc);
}

void CMDIFrameWnd::OnWindowListItem(UINT nID)
{
    lumora::ui::CMDIClient* pClient = GetMDIClient();
    // The reverse of the numbering in RefreshWindowMenu: the third entry has offset 2 and means
    // Children()[2]. The message map admits just the reserved range, so the subtraction cannot go
    // below zero.
    const size_t nIndex = nID - AFX_IDM_FIRST_MDICHILD;
    // The list may be shorter than the range of commands, so the place is checked before use.
    if (pClient && nIndex < pClient->Children().size())
        pClient->Activate(pClient->Children()[nIndex]);
}
