// The items of a menu: adding, changing and removing them, their state and what they hold.
#include "platform/ui/Menu.h"

#include <algorithm>
#include <vector>

#include "platform/ui/MenuImpl.h"
#include "platform/ui/WinUser.h"

namespace lumora::menu {

// By command the search has three passes: the plain items of this menu, then its sub-menus depth
// first, then pop-up items whose handle equals the id. An id present both here and in a sub-menu
// therefore gives the item here. The out parameters are written only on success, and *ppMenu may
// be a sub-menu of hMenu, so callers must change that menu and not the one they passed in.
bool FindItem(HMENU hMenu, UINT uItem, UINT uFlags, MenuData** ppMenu, size_t* pnIndex)
{
    MenuData* p = Lookup(hMenu);
    if (!p)
        return false;
    // MF_BYCOMMAND is 0 and cannot be tested for, so a call without MF_BYPOSITION is a search by
    // command. Positions are not looked for in sub-menus.
    if (uFlags & MF_BYPOSITION) {
        if (uItem >= p->arrItems.size())
            return false;
        *ppMenu = p;
        *pnIndex = uItem;
        return true;
    }
    for (size_t i = 0; i < p->arrItems.size(); ++i) {
        const MenuItem& item = p->arrItems[i];
        if (!item.hSubMenu && item.nID == uItem && !(item.fType & MFT_SEPARATOR)) {
            *ppMenu = p;
            *pnIndex = i;
            return true;
        }
    }
    for (const MenuItem& item : p->arrItems)
        if (item.hSubMenu && FindItem(item.hSubMenu, uItem, uFlags, ppMenu, pnIndex))
            return true;
    // A pop-up's own item can be found by its handle as the id.
    for (size_t i = 0; i < p->arrItems.size(); ++i)
        if (p->arrItems[i].hSubMenu && reinterpret_cast<UINT_PTR>(p->arrItems[i].hSubMenu) == uItem) {
            *ppMenu = p;
            *pnIndex = i;
            return true;
        }
    return false;
}

namespace {

// The kind is chosen in a fixed order, separator, owner-drawn, bitmap, then text, and the meaning
// of pszNewItem follows it: item data, a bitmap handle or a string. A text item given a null
// pointer gets an empty string.
MenuItem ItemFromFlags(UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR pszNewItem)
{
    MenuItem item;
    if (uFlags & MF_SEPARATOR) {
        item.fType = MFT_SEPARATOR;
    } else if (uFlags & MF_OWNERDRAW) {
        item.fType = MFT_OWNERDRAW;
        item.dwItemData = reinterpret_cast<ULONG_PTR>(pszNewItem);
    } else if (uFlags & MF_BITMAP) {
        item.fType = MFT_BITMAP;
        item.hbmpItem = reinterpret_cast<HBITMAP>(const_cast<WCHAR*>(pszNewItem));
    } else if (pszNewItem) {
        item.strText = pszNewItem;
    }
    item.fType |= uFlags & (MF_MENUBARBREAK | MF_MENUBREAK | MF_RIGHTJUSTIFY);
    // Grayed and disabled are both stored as MFS_GRAYED, so IsChoosable and the drawing code have
    // one flag to test.
    item.fState = (uFlags & (MF_GRAYED | MF_DISABLED)) ? MFS_GRAYED : MFS_ENABLED;
    if (uFlags & MF_CHECKED)
        item.fState |= MFS_CHECKED;
    if (uFlags & MF_POPUP) {
        // For a pop-up the id parameter carries the sub-menu's handle. It is stored even when
        // Lookup does not know it; only a known menu gets marked as a pop-up.
        item.hSubMenu = reinterpret_cast<HMENU>(uIDNewItem);
        if (MenuData* pSub = Lookup(item.hSubMenu))
            pSub->bPopup = true;
        item.nID = static_cast<UINT>(uIDNewItem);
    } else {
        item.nID = static_cast<UINT>(uIDNewItem);
    }
    return item;
}

void Redraw(const MenuData& menu)
{
    // hWndOwner is set only for a menu used as a menu bar, so changes to other menus draw nothing.
    // IsWindow covers an owner destroyed in the meantime.
    if (menu.hWndOwner && IsWindow(menu.hWndOwner))
        DrawMenuBar(menu.hWndOwner);
}

// The item FindItem finds, or null; *ppMenu, when asked for, gets the menu that holds it.
MenuItem* FindMenuItem(HMENU hMenu, UINT uItem, UINT uFlags, MenuData** ppMenu = nullptr)
{
    MenuData* pMenu = nullptr;
    size_t nIndex = 0;
    if (!FindItem(hMenu, uItem, uFlags, &pMenu, &nIndex))
        return nullptr;
    if (ppMenu)
        *ppMenu = pMenu;
    // This points into the menu's vector and holds only until an item is added to or removed from
    // that menu.
    return &pMenu->arrItems[nIndex];
}

// Sets or clears one state flag of an item; the flag as it was.
UINT SetStateFlag(MenuItem& item, UINT fFlag, bool bSet)
{
    const UINT nOld = item.fState & fFlag;
    item.fState = (item.fState & ~fFlag) | (bSet ? fFlag : 0);
    return nOld;
}

// One item of a radio group: checked with the radio mark when it is the chosen one, else
// unchecked (its mark kept). Whether it was the chosen one.
bool MarkRadioItem(MenuItem& item, bool bChosen)
{
    SetStateFlag(item, MFS_CHECKED, bChosen);
    if (bChosen)
        item.fType |= MFT_RADIOCHECK;
    return bChosen;
}

} // namespace

bool IsChoosable(HMENU hMenu, UINT nID)
{
    const MenuItem* pItem = FindMenuItem(hMenu, nID, MF_BYCOMMAND);
    // The last pass of FindItem can return a pop-up whose handle equals nID, so the sub-menu test
    // is needed here.
    return pItem && !pItem->hSubMenu && !(pItem->fState & MFS_GRAYED) && !(pItem->fType & MFT_SEPARATOR);
}

} // namespace lumora::menu

using lumora::menu::MenuData;
using lumora::menu::MenuItem;

BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR pszNewItem)
{
    MenuData* p = lumora::menu::Lookup(hMenu);
    if (!p)
        return FALSE;
    p->arrItems.push_back(lumora::menu::ItemFromFlags(uFlags, uIDNewItem, pszNewItem));
    lumora::menu::Redraw(*p);
    return TRUE;
}

// The new item goes in front of the one found. By command that one may sit in a sub-menu, and the
// new item then lands there too. An unknown command fails, while an unknown position appends: in a
// menu of 3 items position 7 becomes index 3.
BOOL InsertMenuW(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR pszNewItem)
{
    MenuData* pMenu = nullptr;
    size_t nIndex = 0;
    if (!lumora::menu::FindItem(hMenu, uPosition, uFlags, &pMenu, &nIndex)) {
        // A position past the end (or -1) appends.
        MenuData* p = lumora::menu::Lookup(hMenu);
        if (!p || !(uFlags & MF_BYPOSITION))
            return FALSE;
        pMenu = p;
        nIndex = p->arrItems.size();
    }
    pMenu->arrItems.insert(pMenu->arrItems.begin() + static_cast<std::ptrdiff_t>(nIndex),
                           lumora::menu::ItemFromFlags(uFlags, uIDNewItem, pszNewItem));
    lumora::menu::Redraw(*pMenu);
    return TRUE;
}

BOOL ModifyMenuW(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR pszNewItem)
{
    MenuData* pMenu = nullptr;
    MenuItem* pItem = lumora::menu::FindMenuItem(hMenu, uPosition, uFlags, &pMenu);
    if (!pItem)
        return FALSE;
    MenuItem& item = *pItem;
    // ItemFromFlags builds a fresh item, so text, state, picture and sub-menu are all replaced.
    // The item data is saved and put back, except for an owner-drawn item, whose new data came in
    // pszNewItem.
    const ULONG_PTR dwData = item.dwItemData;
    item = lumora::menu::ItemFromFlags(uFlags, uIDNewItem, pszNewItem);
    if (!(uFlags & MF_OWNERDRAW))
        item.dwItemData = dwData;
    lumora::menu::Redraw(*pMenu);
    return TRUE;
}

// The item's sub-menu stays alive and its handle remains usable; DeleteMenu is the call that
// destroys it as well.
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    MenuData* pMenu = nullptr;
    size_t nIndex = 0;
    if (!lumora::menu::FindItem(hMenu, uPosition, uFlags, &pMenu, &nIndex))
        return FALSE;
    pMenu->arrItems.erase(pMenu->arrItems.begin() + static_cast<std::ptrdiff_t>(nIndex));
    lumora::menu::Redraw(*pMenu);
    return TRUE;
}

BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    const MenuItem* pItem = lumora::menu::FindMenuItem(hMenu, uPosition, uFlags);
    if (!pItem)
        return FALSE;
    // The handle is copied first because RemoveMenu erases the item that pItem points to.
    HMENU hSub = pItem->hSubMenu;
    if (!RemoveMenu(hMenu, uPosition, uFlags))
        return FALSE;
    if (hSub)
        DestroyMenu(hSub);
    return TRUE;
}

// uEnable does two jobs: MF_BYPOSITION tells how to search, and MF_GRAYED or MF_DISABLED which
// state to set. The result is the earlier MFS_GRAYED bits, so 0 means the item was enabled and -1
// that it was not found.
UINT EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable)
{
    MenuItem* pItem = lumora::menu::FindMenuItem(hMenu, uIDEnableItem, uEnable);
    if (!pItem)
        return static_cast<UINT>(-1);
    return lumora::menu::SetStateFlag(*pItem, MFS_GRAYED, (uEnable & (MF_GRAYED | MF_DISABLED)) != 0);
}

DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck)
{
    MenuItem* pItem = lumora::menu::FindMenuItem(hMenu, uIDCheckItem, uCheck);
    if (!pItem)
        return static_cast<DWORD>(-1);
    // MarkRadioItem may have left the radio mark on the item; a plain check must drop it, or the
    // item would be drawn with a dot.
    pItem->fType &= ~MFT_RADIOCHECK;
    return lumora::menu::SetStateFlag(*pItem, MFS_CHECKED, (uCheck & MF_CHECKED) != 0);
}

// idFirst must exist, as it picks the menu to work on. By position the range is cut off at the
// menu's end; by command all plain items of that menu are tested against the id range, wherever
// they stand. The result tells whether the chosen item was met.
BOOL CheckMenuRadioItem(HMENU hMenu, UINT idFirst, UINT idLast, UINT idCheck, UINT uFlags)
{
    bool bFound = false;
    MenuData* pFirst = nullptr;
    size_t nFirst = 0;
    if (!lumora::menu::FindItem(hMenu, idFirst, uFlags, &pFirst, &nFirst))
        return FALSE;
    if (uFlags & MF_BYPOSITION) {
        // The |= below does not short-circuit, so items after the chosen one are still unchecked.
        for (UINT n = idFirst; n <= idLast && n < pFirst->arrItems.size(); ++n)
            bFound |= lumora::menu::MarkRadioItem(pFirst->arrItems[n], n == idCheck);
        return bFound;
    }
    for (MenuItem& item : pFirst->arrItems)
        if (!item.hSubMenu && item.nID >= idFirst && item.nID <= idLast)
            bFound |= lumora::menu::MarkRadioItem(item, item.nID == idCheck);
    return bFound;
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags)
{
    const MenuItem* pItem = lumora::menu::FindMenuItem(hMenu, uId, uFlags);
    if (!pItem)
        return static_cast<UINT>(-1);
    const MenuItem& item = *pItem;
    // The radio mark is left out of the result. For a pop-up only the low byte of flags is kept,
    // since the item count goes into the byte above: 3 items and no other flags give 0x310.
    UINT n = (item.fState & (MFS_GRAYED | MFS_CHECKED | MFS_HILITE | MFS_DEFAULT)) | (item.fType & ~MFT_RADIOCHECK);
    if (item.hSubMenu)
        n = (n & 0xFF) | MF_POPUP | (static_cast<UINT>(GetMenuItemCount(item.hSubMenu)) << 8);
    return n;
}

int GetMenuItemCount(HMENU hMenu)
{
    MenuData* p = lumora::menu::Lookup(hMenu);
    return p ? static_cast<int>(p->arrItems.size()) : -1;
}

// -1 stands for a bad position and also for a pop-up item; a separator gives 0.
UINT GetMenuItemID(HMENU hMenu, int nPos)
{
    MenuData* p = lumora::menu::Lookup(hMenu);
    if (!p || nPos < 0 || static_cast<size_t>(nPos) >= p->arrItems.size())
        return static_cast<UINT>(-1);
    const MenuItem& item = p->arrItems[static_cast<size_t>(nPos)];
    if (item.hSubMenu)
        return static_cast<UINT>(-1);
    return (item.fType & MFT_SEPARATOR) ? 0 : item.nID;
}

HMENU GetSubMenu(HMENU hMenu, int nPos)
{
    MenuData* p = lumora::menu::Lookup(hMenu);
    if (!p || nPos < 0 || static_cast<size_t>(nPos) >= p->arrItems.size())
        return nullptr;
    return p->arrItems[static_cast<size_t>(nPos)].hSubMenu;
}

int GetMenuStringW(HMENU hMenu, UINT uIDItem, LPWSTR pszString, int cchMax, UINT flags)
{
    const MenuItem* pItem = lumora::menu::FindMenuItem(hMenu, uIDItem, flags);
    if (!pItem)
        return 0;
    const CString& str = pItem->strText;
    if (!pszString || cchMax <= 0)
        return str.GetLength();
    // One place is kept for the terminator: with cchMax 5 the text "Open..." is cut to "Open" and
    // 4 is returned. Without a buffer the full length was returned above.
    const int n = std::min(str.GetLength(), cchMax - 1);
    std::copy_n(str.GetString(), n, pszString);
    pszString[n] = 0;
    return n;
}

// mii.dwTypeData points into szText, so mii must not be used after that buffer is gone. The room
// given includes the terminator, so at most 254 characters arrive.
BOOL LumoraGetMenuItemWithText(HMENU hMenu, int nPos, MENUITEMINFOW& mii, WCHAR (&szText)[256])
{
    mii = MENUITEMINFOW{};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
    mii.dwTypeData = szText;
    mii.cch = 255;
    return ::GetMenuItemInfoW(hMenu, static_cast<UINT>(nPos), TRUE, &mii);
}

BOOL GetMenuItemInfoW(HMENU hMenu, UINT uItem, BOOL fByPosition, LPMENUITEMINFOW pmii)
{
    const MenuItem* pItem = pmii ? lumora::menu::FindMenuItem(hMenu, uItem, fByPosition ? MF_BYPOSITION : MF_BYCOMMAND) : nullptr;
    if (!pItem)
        return FALSE;
    const MenuItem& item = *pItem;
    if (pmii->fMask & (MIIM_FTYPE | MIIM_TYPE))
        pmii->fType = item.fType;
    if (pmii->fMask & MIIM_STATE)
        pmii->fState = item.fState;
    if (pmii->fMask & MIIM_ID)
        pmii->wID = item.nID;
    if (pmii->fMask & MIIM_SUBMENU)
        pmii->hSubMenu = item.hSubMenu;
    if (pmii->fMask & MIIM_DATA)
        pmii->dwItemData = item.dwItemData;
    if (pmii->fMask & MIIM_BITMAP)
        pmii->hbmpItem = item.hbmpItem;
    // On entry cch is the room including the terminator, on return the characters copied. Without
    // a buffer it becomes the full length, so a caller can ask first and then fetch the whole text
    // with room for one more.
    if (pmii->fMask & (MIIM_STRING | MIIM_TYPE)) {
        const int nLength = item.strText.GetLength();
        if (pmii->dwTypeData && pmii->cch > 0) {
            const int n = std::min(nLength, static_cast<int>(pmii->cch) - 1);
            std::copy_n(item.strText.GetString(), n, pmii->dwTypeData);
            pmii->dwTypeData[n] = 0;
            pmii->cch = static_cast<UINT>(n);
        } else {
            pmii->cch = static_cast<UINT>(nLength);
        }
    }
    return TRUE;
}

BOOL SetMenuItemInfoW(HMENU hMenu, UINT uItem, BOOL fByPosition, LPCMENUITEMINFOW pmii)
{
    MenuData* pMenu = nullptr;
    MenuItem* pItem = pmii ? lumora::menu::FindMenuItem(hMenu, uItem, fByPosition ? MF_BYPOSITION : MF_BYCOMMAND, &pMenu) : nullptr;
    if (!pItem)
        return FALSE;
    MenuItem& item = *pItem;
    if (pmii->fMask & (MIIM_FTYPE | MIIM_TYPE))
        item.fType = pmii->fType;
    if (pmii->fMask & MIIM_STATE)
        item.fState = pmii->fState;
    if (pmii->fMask & MIIM_ID)
        item.nID = pmii->wID;
    if (pmii->fMask & MIIM_SUBMENU)
        item.hSubMenu = pmii->hSubMenu;
    if (pmii->fMask & MIIM_DATA)
        item.dwItemData = pmii->dwItemData;
    if (pmii->fMask & MIIM_BITMAP)
        item.hbmpItem = pmii->hbmpItem;
    // The new type is already stored when this is tested, so an item just turned into a separator
    // or an owner-drawn one keeps its old text and dwTypeData is not read as a string.
    if ((pmii->fMask & (MIIM_STRING | MIIM_TYPE)) && pmii->dwTypeData && !(item.fType & (MFT_SEPARATOR | MFT_OWNERDRAW)))
        item.strText = pmii->dwTypeData;
    lumora::menu::Redraw(*pMenu);
    return TRUE;
}

BOOL InsertMenuItemW(HMENU hMenu, UINT uItem, BOOL fByPosition, LPCMENUITEMINFOW pmii)
{
    if (!pmii || !InsertMenuW(hMenu, uItem, fByPosition ? MF_BYPOSITION : MF_BYCOMMAND, 0, u""))
        return FALSE;
    MenuData* pMenu = nullptr;
    size_t nIndex = 0;
    if (!lumora::menu::FindItem(hMenu, uItem, fByPosition ? MF_BYPOSITION : MF_BYCOMMAND, &pMenu, &nIndex)) {
        // A position past the old end was appended and may still be no valid index, so the new
        // item is the last one: with 3 items and position 10 it sits at index 3.
        MenuData* p = lumora::menu::Lookup(hMenu);
        return p && SetMenuItemInfoW(hMenu, static_cast<UINT>(p->arrItems.size() - 1), TRUE, pmii);
    }
    return SetMenuItemInfoW(hMenu, static_cast<UINT>(nIndex), TRUE, pmii);
}

BOOL SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos)
{
    MenuData* p = lumora::menu::Lookup(hMenu);
    if (!p)
        return FALSE;
    // Clearing first keeps a second default from building up in this menu. With uItem -1 the work
    // ends there and the menu has no default.
    for (MenuItem& item : p->arrItems)
        item.fState &= ~MFS_DEFAULT;
    if (uItem == static_cast<UINT>(-1))
        return TRUE;
    MenuItem* pItem = lumora::menu::FindMenuItem(hMenu, uItem, fByPos ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!pItem)
        return FALSE;
    pItem->fState |= MFS_DEFAULT;
    return TRUE;
}

UINT GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT)
{
    MenuData* p = lumora::menu::Lookup(hMenu);
    if (!p)
        return static_cast<UINT>(-1);
    // Sub-menus are not searched, and the first flagged item wins.
    for (size_t i = 0; i < p->arrItems.size(); ++i)
        if (p->arrItems[i].fState & MFS_DEFAULT)
            return fByPos ? static_cast<UINT>(i) : p->arrItems[i].nID;
    return static_cast<UINT>(-1);
}
