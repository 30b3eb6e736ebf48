#pragma once
// CContextMenuManager: the program's context menus by name and resource id, shown through the
// bars' popup menus (so the frame's popup hook applies). ShowPopupMenu sends the chosen command
// to the owner; TrackPopupMenu returns it.

#include <map>

#include "platform/base/String.h"
#include "platform/ui/UiForward.h"

class CMFCPopupMenu;

class CContextMenuManager {
public:
    CContextMenuManager() = default;
    virtual ~CContextMenuManager();
    CContextMenuManager(const CContextMenuManager&) = delete;
    CContextMenuManager& operator=(const CContextMenuManager&) = delete;

    // Loads the menu resource under a name; FALSE when it cannot be loaded.
    BOOL AddMenu(LPCWSTR lpszName, UINT uiMenuResId);
    BOOL AddMenu(UINT uiMenuNameResId, UINT uiMenuResId);
    HMENU GetMenuByName(LPCWSTR lpszName, UINT* puiOrigResID = nullptr) const;
    HMENU GetMenuById(UINT nMenuId) const;
    // Shows the first popup of the menu resource at the screen point; the choice goes to the
    // owner (bOwnMessage) or its frame.
    virtual BOOL ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage = FALSE,
                               BOOL bRightAlign = FALSE);
    virtual BOOL ShowPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage = FALSE,
                               BOOL bAutoDestroy = TRUE, BOOL bRightAlign = FALSE);
    // Shows the popup and returns the chosen command (0: none); nothing is sent.
    virtual UINT TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bRightAlign = FALSE);
    void SetDontCloseActiveMenu(BOOL bSet = TRUE) { m_bDontCloseActiveMenu = bSet; }

protected:
    struct Entry {
        HMENU hMenu = nullptr;  // owned
        UINT nResID = 0;
    };
    std::map<CString, Entry> m_Menus;
    BOOL m_bDontCloseActiveMenu = FALSE;
};

// The application's context-menu manager; null until the application makes one.
// CWinAppEx::InitContextMenuManager makes it and publishes it here.
extern CContextMenuManager* afxContextMenuManager;
