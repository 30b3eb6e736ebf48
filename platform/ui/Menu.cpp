#include "platform/ui/Menu.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/base/Resource.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/Wnd.h"

namespace lumora::menu {
namespace {

struct MenuItem {
    UINT fType = MFT_STRING;
    UINT fState = MFS_ENABLED;
    UINT nID = 0;
    HMENU hSubMenu = nullptr;
    CString strText;
    ULONG_PTR dwItemData = 0;
    HBITMAP hbmpItem = nullptr;
};

struct MenuData {
    std::vector<MenuItem> arrItems;
    bool bPopup = false;
    HWND hWndOwner = nullptr;  // the window whose menu bar this is
};

struct MenuTable {
    std::unordered_map<HMENU, std::unique_ptr<MenuData>> mapMenus;
    UINT_PTR nNext = 0x20000;
    std::map<UINT, std::vector<MenuTemplateItem>> mapTemplates;
    std::unordered_map<HMENU, std::unique_ptr<CMenu>> mapTemp;
    std::unordered_map<HMENU, CMenu*> mapPermanent;
};

MenuTable& Table()
{
    static auto* pTable = new MenuTable;
    return *pTable;
}

MenuData* Lookup(HMENU h)
{
    auto& t = Table();
    auto it = t.mapMenus.find(h);
    return it == t.mapMenus.end() ? nullptr : it->second.get();
}

HMENU NewMenu(bool bPopup)
{
    auto& t = Table();
    HMENU h = reinterpret_cast<HMENU>(t.nNext);
    t.nNext += 4;
    auto p = std::make_unique<MenuData>();
    p->bPopup = bPopup;
    t.mapMenus[h] = std::move(p);
    return h;
}

// The menu and index of an item by position, or by command searched through sub-menus.
bool FindItem(HMENU hMenu, UINT uItem, UINT uFlags, MenuData** ppMenu, size_t* pnIndex)
{
    MenuData* p = Lookup(hMenu);
    if (!p)
        return false;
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
    item.fState = (uFlags & (MF_GRAYED | MF_DISABLED)) ? MFS_GRAYED : MFS_ENABLED;
    if (uFlags & MF_CHECKED)
        item.fState |= MFS_CHECKED;
    if (uFlags & MF_POPUP) {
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
    if (menu.hWndOwner && IsWindow(menu.hWndOwner))
        DrawMenuBar(menu.hWndOwner);
}

// Whether a command is an enabled item anywhere in the menu.
bool IsChoosable(HMENU hMenu, UINT nID)
{
    MenuData* pMenu = nullptr;
    size_t nIndex = 0;
    if (!FindItem(hMenu, nID, MF_BYCOMMAND, &pMenu, &nIndex))
        return false;
    const MenuItem& item = pMenu->arrItems[nIndex];
    return !item.hSubMenu && !(item.fState & MFS_GRAYED) && !(item.fType & MFT_SEPARATOR);
}

} // namespace
} // namespace lumora::menu

using lumora::menu::MenuData;
using lumora::menu::MenuItem;

HMENU CreateMenu() { return lumora::menu::NewMenu(false); }
HMENU CreatePopupMenu() { return lumora::menu::NewMenu(true); }
BOOL IsMenu(HMENU hMenu) { return lumora::menu::Lookup(hMenu) != nullptr; }

BOOL DestroyMenu(HMENU hMenu)
{
    MenuData* p = lumora::menu::Lookup(hMenu);
    if (!p)
        return FALSE;
    // Sub-menus go with their menu.
    std::vector<HMENU> arrSub;
    for (const MenuItem& item : p->arrItems)
        if (item.hSubMenu)
            arrSub.push_back(item.hSubMenu);
    lumora::menu::Table().mapMenus.erase(hMenu);
    for (HMENU h : arrSub)
        DestroyMenu(h);
    return TRUE;
}

BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR pszNewItem)
{
    MenuData* p = lumora::menu::Lookup(hMenu);
    if (!p)
        return FALSE;
    p->arrItems.push_back(lumora::menu::ItemFromFlags(uFlags, uIDNewItem, pszNewItem));
    lumora::menu::Redraw(*p);
    return TRUE;
}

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
    size_t nIndex = 0;
    if (!lumora::menu::FindItem(hMenu, uPosition, uFlags, &pMenu, &nIndex))
        return FALSE;
    MenuItem& item = pMenu->arrItems[nIndex];
    const ULONG_PTR dwData = item.dwItemData;
    item = lumora::menu::ItemFromFlags(uFlags, uIDNewItem, pszNewItem);
    if (!(uFlags & MF_OWNERDRAW))
        item.dwItemData = dwData;
    lumora::menu::Redraw(*pMenu);
    return TRUE;
}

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
    MenuData* pMenu = nullptr;
    size_t nIndex = 0;
    if (!lumora::menu::FindItem(hMenu, uPosition, uFlags, &pMenu, &nIndex))
        return FALSE;
    HMENU hSub = pMenu->arrItems[nIndex].hSubMenu;
    pMenu->arrItems.erase(pMenu->arrItems.begin() + static_cast<std::ptrdiff_t>(nIndex));
    lumora::menu::Redraw(*pMenu);
    if (hSub)
        DestroyMenu(hSub);
    return TRUE;
}

UINT EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable)
{
    MenuData* pMenu = nullptr;
    size_t nIndex = 0;
    if (!lumora::menu::FindItem(hMenu, uIDEnableItem, uEnable, &pMenu, &nIndex))
        return static_cast<UINT>(-1);
    MenuItem& item = pMenu->arrItems[nIndex];
    const UINT nOld = item.fState & MFS_GRAYED;
    item.fState = (item.fState & ~MFS_GRAYED) | (uEnable & (MF_GRAYED | MF_DISABLED) ? MFS_GRAYED : 0);
    return nOld;
}

DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck)
{
    MenuData* pMenu = nullptr;
    size_t nIndex = 0;
    if (!lumora::menu::FindItem(hMenu, uIDCheckItem, uCheck, &pMenu, &nIndex))
        return static_cast<DWORD>(-1);
    MenuItem& item = pMenu->arrItems[nIndex];
    const DWORD nOld = item.fState & MFS_CHECKED;
    item.fState = (item.fState & ~MFS_CHECKED) | ((uCheck & MF_CHECKED) ? MFS_CHECKED : 0);
    item.fType &= ~MFT_RADIOCHECK;
    return nOld;
}

BOOL CheckMenuRadioItem(HMENU hMenu, UINT idFirst, UINT idLast, UINT idCheck, UINT uFlags)
{
    bool bFound = false;
    MenuData* pFirst = nullptr;
    size_t nFirst = 0;
    if (!lumora::menu::FindItem(hMenu, idFirst, uFlags, &pFirst, &nFirst))
        return FALSE;
    if (uFlags & MF_BYPOSITION) {
        for (UINT n = idFirst; n <= idLast && n < pFirst->arrItems.size(); ++n) {
            MenuItem& item = pFirst->arrItems[n];
            item.fState &= ~MFS_CHECKED;
            if (n == idCheck) {
                item.fState |= MFS_CHECKED;
                item.fType |= MFT_RADIOCHECK;
                bFound = true;
            }
        }
        return bFound;
    }
    for (MenuItem& item : pFirst->arrItems) {
        if (item.hSubMenu || item.nID < idFirst || item.nID > idLast)
            continue;
        item.fState &= ~MFS_CHECKED;
        if (item.nID == idCheck) {
            item.fState |= MFS_CHECKED;
            item.fType |= MFT_RADIOCHECK;
            bFound = true;
        }
    }
    return bFound;
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags)
{
    MenuData* pMenu = nullptr;
    size_t nIndex = 0;
    if (!lumora::menu::FindItem(hMenu, uId, uFlags, &pMenu, &nIndex))
        return static_cast<UINT>(-1);
    const MenuItem& item = pMenu->arrItems[nIndex];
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
    MenuData* pMenu = nullptr;
    size_t nIndex = 0;
    if (!lumora::menu::FindItem(hMenu, uIDItem, flags, &pMenu, &nIndex))
        return 0;
    const CString& str = pMenu->arrItems[nIndex].strText;
    if (!pszString || cchMax <= 0)
        return str.GetLength();
    const int n = std::min(str.GetLength(), cchMax - 1);
    std::copy_n(str.GetString(), n, pszString);
    pszString[n] = 0;
    return n;
}

BOOL GetMenuItemInfoW(HMENU hMenu, UINT uItem, BOOL fByPosition, LPMENUITEMINFOW pmii)
{
    MenuData* pMenu = nullptr;
    size_t nIndex = 0;
    if (!pmii || !lumora::menu::FindItem(hMenu, uItem, fByPosition ? MF_BYPOSITION : MF_BYCOMMAND, &pMenu, &nIndex))
        return FALSE;
    const MenuItem& item = pMenu->arrItems[nIndex];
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
    size_t nIndex = 0;
    if (!pmii || !lumora::menu::FindItem(hMenu, uItem, fByPosition ? MF_BYPOSITION : MF_BYCOMMAND, &pMenu, &nIndex))
        return FALSE;
    MenuItem& item = pMenu->arrItems[nIndex];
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
    for (MenuItem& item : p->arrItems)
        item.fState &= ~MFS_DEFAULT;
    if (uItem == static_cast<UINT>(-1))
        return TRUE;
    MenuData* pMenu = nullptr;
    size_t nIndex = 0;
    if (!lumora::menu::FindItem(hMenu, uItem, fByPos ? MF_BYPOSITION : MF_BYCOMMAND, &pMenu, &nIndex))
        return FALSE;
    pMenu->arrItems[nIndex].fState |= MFS_DEFAULT;
    return TRUE;
}

UINT GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT)
{
    MenuData* p = lumora::menu::Lookup(hMenu);
    if (!p)
        return static_cast<UINT>(-1);
    for (size_t i = 0; i < p->arrItems.size(); ++i)
        if (p->arrItems[i].fState & MFS_DEFAULT)
            return fByPos ? static_cast<UINT>(i) : p->arrItems[i].nID;
    return static_cast<UINT>(-1);
}

HMENU GetMenu(HWND hWnd)
{
    if (!IsWindow(hWnd) || (GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD))
        return nullptr;
    return reinterpret_cast<HMENU>(GetWindowLongPtrW(hWnd, GWLP_ID));
}

BOOL SetMenu(HWND hWnd, HMENU hMenu)
{
    if (!IsWindow(hWnd) || (GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD))
        return FALSE;
    if (MenuData* pOld = lumora::menu::Lookup(GetMenu(hWnd)))
        pOld->hWndOwner = nullptr;
    SetWindowLongPtrW(hWnd, GWLP_ID, reinterpret_cast<LONG_PTR>(hMenu));
    if (MenuData* p = lumora::menu::Lookup(hMenu))
        p->hWndOwner = hWnd;
    // The menu bar takes or gives back client space.
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (IsWindow(hWnd)) {
        RECT rc;
        GetClientRect(hWnd, &rc);
        SendMessageW(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    }
    return TRUE;
}

BOOL DrawMenuBar(HWND hWnd)
{
    return IsWindow(hWnd) && RedrawWindow(hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOERASE | RDW_NOCHILDREN);
}

HMENU GetSystemMenu(HWND hWnd, BOOL)
{
    static HMENU hSystem = nullptr;
    if (!IsWindow(hWnd))
        return nullptr;
    if (!IsMenu(hSystem)) {
        hSystem = CreatePopupMenu();
        AppendMenuW(hSystem, MF_STRING, SC_RESTORE, u"还原(&R)");
        AppendMenuW(hSystem, MF_STRING, SC_MOVE, u"移动(&M)");
        AppendMenuW(hSystem, MF_STRING, SC_SIZE, u"大小(&S)");
        AppendMenuW(hSystem, MF_STRING, SC_MINIMIZE, u"最小化(&N)");
        AppendMenuW(hSystem, MF_STRING, SC_MAXIMIZE, u"最大化(&X)");
        AppendMenuW(hSystem, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(hSystem, MF_STRING, SC_CLOSE, u"关闭(&C)\tAlt+F4");
    }
    return hSystem;
}

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*)
{
    if (!IsMenu(hMenu) || !IsWindow(hWnd))
        return FALSE;
    const bool bNotify = !(uFlags & TPM_NONOTIFY);
    if (bNotify) {
        SendMessageW(hWnd, WM_ENTERMENULOOP, TRUE, 0);
        SendMessageW(hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(0, FALSE));
    }
    // The menu's own loop: what is already waiting is handled before the choice.
    MSG msg;
    while (IsWindow(hWnd) && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (msg.message == WM_QUIT)
        PostQuitMessage(static_cast<int>(msg.wParam));
    UINT nCommand = LumoraGetUiHost().ChoosePopupMenuItem(hMenu, uFlags, x, y, hWnd);
    if (nCommand != 0 && !lumora::menu::IsChoosable(hMenu, nCommand))
        nCommand = 0;  // only an enabled command can be chosen
    if (bNotify && IsWindow(hWnd)) {
        SendMessageW(hWnd, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), 0);
        SendMessageW(hWnd, WM_EXITMENULOOP, TRUE, 0);
    }
    if (uFlags & TPM_RETURNCMD)
        return static_cast<BOOL>(nCommand);
    if (nCommand != 0 && IsWindow(hWnd))
        PostMessageW(hWnd, WM_COMMAND, nCommand, 0);
    return nCommand != 0;
}

BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, const void*)
{
    return TrackPopupMenu(hMenu, uFlags, x, y, 0, hWnd, nullptr);
}

HMENU LumoraCreateMenuFromTemplate(const MenuTemplateItem* pItems, size_t nCount)
{
    if (!pItems)
        return nullptr;
    HMENU hRoot = CreateMenu();
    std::vector<HMENU> arrStack{hRoot};
    for (size_t i = 0; i < nCount; ++i) {
        const MenuTemplateItem& item = pItems[i];
        HMENU hCurrent = arrStack.back();
        if (item.nFlags & MF_POPUP) {
            HMENU hSub = CreatePopupMenu();
            AppendMenuW(hCurrent, (item.nFlags & ~MF_END) | MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), item.pszText);
            if (!(item.nFlags & MF_END))
                arrStack.push_back(hSub);
            continue;
        }
        AppendMenuW(hCurrent, item.nFlags & ~MF_END, item.nID, item.pszText);
        if ((item.nFlags & MF_END) && arrStack.size() > 1)
            arrStack.pop_back();
    }
    return hRoot;
}

void LumoraRegisterMenuTemplate(UINT nID, const MenuTemplateItem* pItems, size_t nCount)
{
    if (!pItems)
        return;
    lumora::menu::Table().mapTemplates[nID].assign(pItems, pItems + nCount);
}

HMENU LoadMenuW(HINSTANCE, LPCWSTR pszMenuName)
{
    if (!IS_INTRESOURCE(pszMenuName))
        return nullptr;
    auto& t = lumora::menu::Table();
    auto it = t.mapTemplates.find(static_cast<UINT>(reinterpret_cast<UINT_PTR>(pszMenuName)));
    if (it == t.mapTemplates.end())
        return nullptr;
    return LumoraCreateMenuFromTemplate(it->second.data(), it->second.size());
}

// ---- CMenu ---------------------------------------------------------------------------------------

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (!hMenu)
        return nullptr;
    auto& t = lumora::menu::Table();
    if (auto it = t.mapPermanent.find(hMenu); it != t.mapPermanent.end())
        return it->second;
    auto& p = t.mapTemp[hMenu];
    if (!p) {
        p = std::make_unique<CMenu>();
        p->m_hMenu = hMenu;
    }
    return p.get();
}

void CMenu::DeleteTempMap()
{
    auto& t = lumora::menu::Table();
    for (auto& [h, p] : t.mapTemp)
        p->m_hMenu = nullptr;  // a temporary object never destroys its menu
    t.mapTemp.clear();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (!hMenu || m_hMenu)
        return FALSE;
    m_hMenu = hMenu;
    lumora::menu::Table().mapPermanent[hMenu] = this;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    if (h)
        lumora::menu::Table().mapPermanent.erase(h);
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::LoadMenu(UINT nIDResource) { return Attach(::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource))); }
BOOL CMenu::LoadMenu(LPCWSTR pszResourceName) { return Attach(::LoadMenuW(AfxGetResourceHandle(), pszResourceName)); }

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    auto& t = lumora::menu::Table();
    if (auto it = t.mapPermanent.find(m_hMenu); it == t.mapPermanent.end() || it->second != this) {
        m_hMenu = nullptr;  // a temporary object
        return FALSE;
    }
    return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    const int n = ::GetMenuStringW(m_hMenu, nIDItem, nullptr, 0, nFlags);
    std::vector<WCHAR> buf(static_cast<size_t>(n) + 1, 0);
    ::GetMenuStringW(m_hMenu, nIDItem, buf.data(), n + 1, nFlags);
    rString = buf.data();
    return n;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT prcRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, CWnd::SafeHwnd(pWnd), prcRect);
}
