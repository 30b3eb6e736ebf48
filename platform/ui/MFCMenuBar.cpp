/*
 * Shows a frame's menu as a row of toolbar buttons, working from private copies of the menu
 * handle. CreateEx takes the menu off the frame and passes it to CreateFromMenu, which copies it
 * and calls RebuildButtons; RefreshButtonItems later renews the popups under buttons that already
 * exist. A second copy, the default menu, is what RestoreOriginalState goes back to and what
 * GetOriginalLayoutDigest is computed from.
 */
#include "platform/ui/MFCMenuBar.h"

#include "platform/base/Resource.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MFCToolBarMenuButton.h"
#include "platform/ui/Menu.h"

IMPLEMENT_SERIAL(CMFCMenuBar, CMFCToolBar, 1)

BOOL CMFCMenuBar::m_bForceDownArrows = FALSE;

namespace {
// A deep copy of a menu handle, submenus included.
HMENU CopyMenu(HMENU hMenu, BOOL bPopup)
{
    HMENU hCopy = bPopup ? ::CreatePopupMenu() : ::CreateMenu();
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        WCHAR szText[256] = {};
        MENUITEMINFOW mii;
        if (!LumoraGetMenuItemWithText(hMenu, i, mii, szText))
            continue;
        // The item info still names the source's submenu. DestroyMenu takes submenus down with
        // their parent, so sharing the handle would leave two menus owning one popup.
        if (mii.hSubMenu)
            mii.hSubMenu = CopyMenu(mii.hSubMenu, TRUE);
        mii.dwTypeData = szText;
        ::InsertMenuItemW(hCopy, static_cast<UINT>(i), TRUE, &mii);
    }
    return hCopy;
}
} // namespace

CMFCMenuBar::~CMFCMenuBar()
{
    if (m_hMenu)
        ::DestroyMenu(m_hMenu);
    if (m_hDefaultMenu)
        ::DestroyMenu(m_hDefaultMenu);
}

BOOL CMFCMenuBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    if (!CMFCToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID))
        return FALSE;
    LumoraRegisterAppStrings();
    SetWindowText(LoadText(AFX_IDS_MENU_BAR_NAME));
    // The bar takes over the frame's own menu.
    if (HMENU hFrameMenu = pParentWnd ? ::GetMenu(pParentWnd->m_hWnd) : nullptr) {
        // The bar holds its own copies after this call, so the frame's menu can go. It is detached
        // before it is destroyed so that the window never refers to a dead handle.
        CreateFromMenu(hFrameMenu, TRUE);
        ::SetMenu(pParentWnd->m_hWnd, nullptr);
        ::DestroyMenu(hFrameMenu);
    }
    return TRUE;
}

void CMFCMenuBar::CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu, BOOL)
{
    if (!hMenu || !::IsMenu(hMenu))
        return;
    // Copied before the old one goes: hMenu may be the bar's own menu.
    HMENU hCopy = CopyMenu(hMenu, FALSE);
    if (bDefaultMenu) {
        if (m_hDefaultMenu)
            ::DestroyMenu(m_hDefaultMenu);
        // Also taken while hMenu is still alive, since the DestroyMenu below may free that very
        // handle.
        m_hDefaultMenu = CopyMenu(hMenu, FALSE);
    }
    if (m_hMenu)
        ::DestroyMenu(m_hMenu);
    m_hMenu = hCopy;
    RebuildButtons();
}

void CMFCMenuBar::RebuildButtons()
{
    if (!m_hMenu)
        return;
    RemoveAllButtons();
    const int nCount = ::GetMenuItemCount(m_hMenu);
    for (int i = 0; i < nCount; ++i) {
        WCHAR szText[256] = {};
        ::GetMenuStringW(m_hMenu, static_cast<UINT>(i), szText, 255, MF_BYPOSITION);
        HMENU hSub = ::GetSubMenu(m_hMenu, i);
        // Id 0 marks a button that only drops a submenu, which also keeps the forced down arrow
        // below to items with a command.
        const UINT nID = hSub ? 0 : ::GetMenuItemID(m_hMenu, i);
        CMFCToolBarMenuButton button(nID, hSub, -1, szText);
        button.m_bMenuMode = TRUE;
        button.m_bText = TRUE;
        button.m_bImage = FALSE;
        button.m_bDrawDownArrow = m_bForceDownArrows && nID != 0;
        InsertButton(button);
    }
    if (m_hWnd)
        AdjustLayout();
}

void CMFCMenuBar::RefreshButtonItems()
{
    const int nCount = m_hMenu ? ::GetMenuItemCount(m_hMenu) : 0;
    // Only the counts are compared: with 5 items and 5 buttons the buttons stay, and just their
    // submenu contents are replaced.
    if (nCount != GetCount()) {
        RebuildButtons();
        return;
    }
    for (int i = 0; i < nCount; ++i)
        if (auto* pButton = dynamic_cast<CMFCToolBarMenuButton*>(GetButton(i)))
            if (HMENU hSub = ::GetSubMenu(m_hMenu, i))
                pButton->SetMenuItems(hSub);
}

namespace {
// Folds a menu's items (ids and texts, submenus included) into a digest.
void DigestMenu(HMENU hMenu, DWORD& dwDigest)
{
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        WCHAR szText[256] = {};
        ::GetMenuStringW(hMenu, static_cast<UINT>(i), szText, 255, MF_BYPOSITION);
        for (const WCHAR* p = szText; *p; ++p)
            dwDigest = (dwDigest ^ static_cast<DWORD>(*p)) * 16777619u;
        if (HMENU hSub = ::GetSubMenu(hMenu, i)) {
            // A submenu has no command id to mix in, so this marker stands in its place ahead of
            // the submenu's own items.
            dwDigest = (dwDigest ^ 0xFFFFu) * 16777619u;
            DigestMenu(hSub, dwDigest);
        } else {
            dwDigest = (dwDigest ^ ::GetMenuItemID(hMenu, i)) * 16777619u;
        }
    }
}
} // namespace

DWORD CMFCMenuBar::GetOriginalLayoutDigest() const
{
    if (!m_hDefaultMenu)
        return 0;
    // The FNV-1a starting value, so a default menu without items gives 2166136261 rather than the
    // 0 returned when there is no default menu.
    DWORD dwDigest = 2166136261u;
    DigestMenu(m_hDefaultMenu, dwDigest);
    return dwDigest;
}

BOOL CMFCMenuBar::RestoreOriginalState()
{
    if (!m_hDefaultMenu)
        return FALSE;
    HMENU hDefault = CopyMenu(m_hDefaultMenu, FALSE);
    // FALSE leaves m_hDefaultMenu in place, so the bar can be restored again later.
    CreateFromMenu(hDefault, FALSE);
    ::DestroyMenu(hDefault);
    return TRUE;
}
