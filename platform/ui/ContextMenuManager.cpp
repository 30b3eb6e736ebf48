/*
 * Keeps loaded menus by name, owning their handles, and shows popups at a given point. Showing by
 * resource id uses a registered menu or loads one for that call, then passes its first submenu to
 * the overload taking a handle. Handles from the lookups stay the manager's: they become invalid
 * when it is destroyed or their name is added again.
 */
#include "platform/ui/ContextMenuManager.h"

#include "platform/base/Resource.h"
#include "platform/ui/MFCPopupMenu.h"
#include "platform/ui/Menu.h"

CContextMenuManager* afxContextMenuManager = nullptr;

CContextMenuManager::~CContextMenuManager()
{
    for (auto& [strName, entry] : m_Menus)
        ::DestroyMenu(entry.hMenu);
}

BOOL CContextMenuManager::AddMenu(LPCWSTR lpszName, UINT uiMenuResId)
{
    if (!lpszName)
        return FALSE;
    // Loaded before the old entry is touched, so a failed load leaves the menu under that name in
    // place.
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiMenuResId));
    if (!hMenu)
        return FALSE;
    auto it = m_Menus.find(lpszName);
    if (it != m_Menus.end())
        ::DestroyMenu(it->second.hMenu);
    m_Menus[lpszName] = {hMenu, uiMenuResId};
    return TRUE;
}

BOOL CContextMenuManager::AddMenu(UINT uiMenuNameResId, UINT uiMenuResId)
{
    CString strName;
    if (!strName.LoadString(uiMenuNameResId))
        return FALSE;
    return AddMenu(strName, uiMenuResId);
}

HMENU CContextMenuManager::GetMenuByName(LPCWSTR lpszName, UINT* puiOrigResID) const
{
    auto it = lpszName ? m_Menus.find(lpszName) : m_Menus.end();
    if (it == m_Menus.end())
        return nullptr;
    if (puiOrigResID)
        *puiOrigResID = it->second.nResID;
    return it->second.hMenu;
}

HMENU CContextMenuManager::GetMenuById(UINT nMenuId) const
{
    // Goes through the map in name order, so of two names with the same resource id the lower one
    // wins.
    for (const auto& [strName, entry] : m_Menus)
        if (entry.nResID == nMenuId)
            return entry.hMenu;
    return nullptr;
}

BOOL CContextMenuManager::ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage, BOOL bRightAlign)
{
    HMENU hMenu = GetMenuById(uiMenuResId);
    // Remembers who owns the menu: one loaded here is destroyed below, a registered one stays in
    // m_Menus.
    const BOOL bLoaded = hMenu == nullptr;
    if (!hMenu)
        hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiMenuResId));
    if (!hMenu)
        return FALSE;
    // Null when the first entry is no submenu, which makes the call return FALSE. The popup
    // belongs to hMenu and needs no destroying of its own.
    HMENU hPopup = ::GetSubMenu(hMenu, 0);
    const BOOL bOk = hPopup && ShowPopupMenu(hPopup, x, y, pWndOwner, bOwnMessage, FALSE, bRightAlign);
    if (bLoaded)
        ::DestroyMenu(hMenu);
    return bOk;
}

BOOL CContextMenuManager::ShowPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage, BOOL, BOOL)
{
    if (!hmenuPopup || !pWndOwner)
        return FALSE;
    CMFCPopupMenu popup;
    return popup.Create(pWndOwner, x, y, hmenuPopup, FALSE, bOwnMessage);
}

UINT CContextMenuManager::TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL)
{
    // A null menu gives 0, the same result as no choice.
    if (!hmenuPopup)
        return 0;
    CMFCPopupMenu popup;
    return popup.Track(pWndOwner, x, y, hmenuPopup);
}
