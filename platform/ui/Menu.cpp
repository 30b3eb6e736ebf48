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
#include "platform/ui/Input.h"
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

// ---- The pop-up menu window ------------------------------------------------------------------
// A menu shown on a display: one window per open level (the menu and its open sub-menus), a
// loop of its own that takes the mouse and the keyboard, and the chosen command.

namespace lumora::menupopup {
namespace {

constexpr int kItemHeight = 20;
constexpr int kSeparatorHeight = 8;
constexpr int kMarkWidth = 20;
constexpr int kArrowWidth = 16;
constexpr int kTextGap = 24;
constexpr LPCWSTR kClassName = u"LumoraPopupMenu";

struct Level {
    HMENU hMenu = nullptr;
    HWND hWnd = nullptr;
    int nHot = -1;
    int nAccelX = 0;  // where the accelerator column starts
    std::vector<RECT> arrRects;
};

struct Session {
    HWND hWndOwner = nullptr;
    UINT nFlags = 0;           // the TPM_ alignment flags of the first level
    RECT rcExclude{};          // kept clear by the first level when not empty
    bool bExclude = false;
    std::vector<Level> arrLevels;
    bool bDone = false;
    UINT nCommand = 0;
};

Session*& Current()
{
    static Session* pSession = nullptr;
    return pSession;
}

const MenuItem* ItemAt(HMENU hMenu, int nIndex)
{
    MenuData* p = lumora::menu::Lookup(hMenu);
    if (!p || nIndex < 0 || static_cast<size_t>(nIndex) >= p->arrItems.size())
        return nullptr;
    return &p->arrItems[static_cast<size_t>(nIndex)];
}

bool IsSeparator(const MenuItem& item) { return (item.fType & MFT_SEPARATOR) != 0; }
bool IsSelectable(const MenuItem& item) { return !IsSeparator(item) && !(item.fState & MFS_GRAYED); }

CString TextBeforeTab(const CString& str)
{
    const int n = str.Find(u'\t');
    return n < 0 ? str : str.Left(n);
}

CString TextAfterTab(const CString& str)
{
    const int n = str.Find(u'\t');
    return n < 0 ? CString() : str.Mid(n + 1);
}

// The character after the first single '&', upper-cased; 0 when there is none.
WCHAR Mnemonic(const CString& str)
{
    for (int i = 0; i + 1 < str.GetLength(); ++i) {
        if (str[i] != u'&')
            continue;
        if (str[i + 1] == u'&') {
            ++i;
            continue;
        }
        const WCHAR c = str[i + 1];
        return (c >= u'a' && c <= u'z') ? static_cast<WCHAR>(c - u'a' + u'A') : c;
    }
    return 0;
}

int TextWidth(HDC hdc, const CString& str)
{
    CString strPlain;
    for (int i = 0; i < str.GetLength(); ++i) {
        if (str[i] == u'&' && i + 1 < str.GetLength())
            ++i;
        strPlain += str[i];
    }
    SIZE size{};
    GetTextExtentPoint32W(hdc, strPlain.GetString(), strPlain.GetLength(), &size);
    return size.cx;
}

// Lays the items out top to bottom (owner-drawn items are measured by the owner) and sizes
// the window to them.
void Layout(Level& level, HWND hWndOwner, int x, int y)
{
    MenuData* pMenu = lumora::menu::Lookup(level.hMenu);
    const size_t nCount = pMenu ? pMenu->arrItems.size() : 0;
    std::vector<int> arrHeights(nCount, kItemHeight);
    int nTextWidth = 60;
    int nAccelWidth = 0;
    HDC hdc = GetDC(level.hWnd);
    for (size_t i = 0; i < nCount; ++i) {
        const MenuItem item = pMenu->arrItems[i];  // a copy: the owner may change the menu
        if (IsSeparator(item)) {
            arrHeights[i] = kSeparatorHeight;
        } else if (item.fType & MFT_OWNERDRAW) {
            MEASUREITEMSTRUCT mis{ODT_MENU, 0, item.nID, 0, kItemHeight, item.dwItemData};
            SendMessageW(hWndOwner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
            arrHeights[i] = std::max(1, static_cast<int>(mis.itemHeight));
            nTextWidth = std::max(nTextWidth, static_cast<int>(mis.itemWidth));
        } else {
            nTextWidth = std::max(nTextWidth, TextWidth(hdc, TextBeforeTab(item.strText)));
            const CString strAccel = TextAfterTab(item.strText);
            if (!strAccel.IsEmpty())
                nAccelWidth = std::max(nAccelWidth, TextWidth(hdc, strAccel));
        }
        pMenu = lumora::menu::Lookup(level.hMenu);
        if (!pMenu || pMenu->arrItems.size() != nCount)
            break;
    }
    ReleaseDC(level.hWnd, hdc);
    const int nWidth = kMarkWidth + nTextWidth + (nAccelWidth ? kTextGap + nAccelWidth : 0) + kArrowWidth;
    level.nAccelX = kMarkWidth + nTextWidth + kTextGap;
    level.arrRects.clear();
    int nTop = 2;
    for (int h : arrHeights) {
        level.arrRects.push_back(RECT{2, nTop, 2 + nWidth, nTop + h});
        nTop += h;
    }
    SetWindowPos(level.hWnd, nullptr, x, y, nWidth + 4, nTop + 2, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Where a span cx long starting at nWant fits into [0, nScreen): at nOther (the other side
// of the anchor) when nWant runs off the screen, and kept inside the screen.
int FitSpan(int nWant, int nOther, int cx, int nScreen)
{
    int n = nWant;
    if (n < 0 || n + cx > nScreen)
        n = nOther;
    return std::max(0, std::min(n, nScreen - cx));
}

bool Overlaps(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The top-left corner of the first level: aligned to the point by the flags, kept clear of
// the exclusion rectangle and kept on the screen.
POINT PlaceFirstLevel(const Session& s, int x, int y, int cx, int cy)
{
    const CSize sizeScreen = LumoraGetScreenSize();
    int nLeft = s.nFlags & TPM_RIGHTALIGN ? x - cx : s.nFlags & TPM_CENTERALIGN ? x - cx / 2 : x;
    int nTop = s.nFlags & TPM_BOTTOMALIGN ? y - cy : s.nFlags & TPM_VCENTERALIGN ? y - cy / 2 : y;
    // a centred menu has no other side: it is only pushed back inside
    const int nOtherLeft = s.nFlags & TPM_RIGHTALIGN ? x : s.nFlags & TPM_CENTERALIGN ? nLeft : x - cx;
    const int nOtherTop = s.nFlags & TPM_BOTTOMALIGN ? y : s.nFlags & TPM_VCENTERALIGN ? nTop : y - cy;
    nLeft = FitSpan(nLeft, nOtherLeft, cx, sizeScreen.cx);
    nTop = FitSpan(nTop, nOtherTop, cy, sizeScreen.cy);
    const RECT& rcEx = s.rcExclude;
    if (s.bExclude && Overlaps(RECT{nLeft, nTop, nLeft + cx, nTop + cy}, rcEx)) {
        if (s.nFlags & TPM_VERTICAL) {
            // below the rectangle, or above it when that runs off the screen
            nTop = rcEx.bottom + cy <= sizeScreen.cy || rcEx.top - cy < 0 ? rcEx.bottom : rcEx.top - cy;
        } else {
            nLeft = rcEx.right + cx <= sizeScreen.cx || rcEx.left - cx < 0 ? rcEx.right : rcEx.left - cx;
        }
    }
    return POINT{nLeft, nTop};
}

// A sub-menu opens to the right of its parent's item, or to the left of the parent when it
// would run past the screen's right edge; it moves up to stay above the bottom edge.
POINT PlaceSubLevel(const RECT& rcParent, int x, int y, int cx, int cy)
{
    const CSize sizeScreen = LumoraGetScreenSize();
    return POINT{FitSpan(x, rcParent.left - cx, cx, sizeScreen.cx), FitSpan(y, y, cy, sizeScreen.cy)};
}

void DrawCheck(HDC hdc, const RECT& rc, bool bRadio)
{
    const int cx = rc.left + kMarkWidth / 2;
    const int cy = (rc.top + rc.bottom) / 2;
    if (bRadio) {
        Ellipse(hdc, cx - 3, cy - 3, cx + 4, cy + 4);
        return;
    }
    const POINT pts[3] = {{cx - 4, cy}, {cx - 1, cy + 3}, {cx + 4, cy - 3}};
    Polyline(hdc, pts, 3);
}

void DrawArrow(HDC hdc, const RECT& rc)
{
    const int cx = rc.right - kArrowWidth / 2;
    const int cy = (rc.top + rc.bottom) / 2;
    const POINT pts[3] = {{cx - 2, cy - 4}, {cx + 2, cy}, {cx - 2, cy + 4}};
    Polygon(hdc, pts, 3);
}

void DrawItem(HDC hdc, const Level& level, int nIndex, HWND hWndOwner)
{
    const MenuItem* pItem = ItemAt(level.hMenu, nIndex);
    if (!pItem || static_cast<size_t>(nIndex) >= level.arrRects.size())
        return;
    const MenuItem item = *pItem;
    RECT rc = level.arrRects[static_cast<size_t>(nIndex)];
    const bool bHot = nIndex == level.nHot;
    if (item.fType & MFT_OWNERDRAW) {
        UINT nState = bHot ? ODS_SELECTED : 0;
        nState |= (item.fState & MFS_GRAYED) ? ODS_GRAYED : 0;
        nState |= (item.fState & MFS_CHECKED) ? ODS_CHECKED : 0;
        DRAWITEMSTRUCT dis{ODT_MENU, 0, item.nID, ODA_DRAWENTIRE, nState, reinterpret_cast<HWND>(level.hMenu),
                           hdc, rc, item.dwItemData};
        SendMessageW(hWndOwner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    if (IsSeparator(item)) {
        const int y = (rc.top + rc.bottom) / 2;
        MoveToEx(hdc, rc.left + 2, y, nullptr);
        LineTo(hdc, rc.right - 2, y);
        return;
    }
    const bool bGrayed = (item.fState & MFS_GRAYED) != 0;
    FillRect(hdc, &rc, GetSysColorBrush(bHot && !bGrayed ? COLOR_HIGHLIGHT : COLOR_MENU));
    const COLORREF cr = GetSysColor(bGrayed ? COLOR_GRAYTEXT : bHot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    SetTextColor(hdc, cr);
    SetBkMode(hdc, TRANSPARENT);
    HPEN hPen = CreatePen(PS_SOLID, 1, cr);
    HBRUSH hBrush = CreateSolidBrush(cr);
    HGDIOBJ hOldPen = SelectObject(hdc, hPen);
    HGDIOBJ hOldBrush = SelectObject(hdc, hBrush);
    if (item.fState & MFS_CHECKED)
        DrawCheck(hdc, rc, (item.fType & MFT_RADIOCHECK) != 0);
    if (item.hSubMenu)
        DrawArrow(hdc, rc);
    RECT rcText{rc.left + kMarkWidth, rc.top, rc.right - kArrowWidth, rc.bottom};
    CString strText = TextBeforeTab(item.strText);
    DrawTextW(hdc, strText.GetString(), strText.GetLength(), &rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    const CString strAccel = TextAfterTab(item.strText);
    if (!strAccel.IsEmpty()) {
        RECT rcAccel{rc.left + level.nAccelX, rc.top, rc.right - kArrowWidth, rc.bottom};
        DrawTextW(hdc, strAccel.GetString(), strAccel.GetLength(), &rcAccel, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    }
    SelectObject(hdc, hOldPen);
    SelectObject(hdc, hOldBrush);
    DeleteObject(hPen);
    DeleteObject(hBrush);
}

Level* LevelOf(HWND hWnd)
{
    Session* s = Current();
    if (!s)
        return nullptr;
    for (Level& level : s->arrLevels)
        if (level.hWnd == hWnd)
            return &level;
    return nullptr;
}

LRESULT PopupProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hWnd, &ps);
        RECT rc;
        GetClientRect(hWnd, &rc);
        FillRect(hdc, &rc, GetSysColorBrush(COLOR_MENU));
        FrameRect(hdc, &rc, GetSysColorBrush(COLOR_3DSHADOW));
        if (Level* pLevel = LevelOf(hWnd)) {
            const Level level = *pLevel;  // a copy: the owner's drawing may open or close levels
            for (int i = 0; i < static_cast<int>(level.arrRects.size()); ++i)
                DrawItem(hdc, level, i, Current()->hWndOwner);
        }
        EndPaint(hWnd, &ps);
        return 0;
    }
    default:
        return DefWindowProcW(hWnd, nMsg, wParam, lParam);
    }
}

LPCWSTR PopupClass()
{
    static bool bRegistered = false;
    if (!bRegistered) {
        WNDCLASSW wc{};
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = PopupProc;
        wc.lpszClassName = kClassName;
        RegisterClassW(&wc);
        bRegistered = true;
    }
    return kClassName;
}

void SetHot(Session& s, Level& level, int nHot)
{
    if (level.nHot == nHot)
        return;
    level.nHot = nHot;
    InvalidateRect(level.hWnd, nullptr, FALSE);
    const MenuItem* pItem = ItemAt(level.hMenu, nHot);
    if (!pItem)
        return;
    UINT nFlags = MF_HILITE | (pItem->fState & MFS_GRAYED ? MF_GRAYED : 0) | (pItem->hSubMenu ? MF_POPUP : 0) |
                  (pItem->fType & MFT_OWNERDRAW ? MF_OWNERDRAW : 0) | (pItem->fState & MFS_CHECKED ? MF_CHECKED : 0);
    const UINT nItem = pItem->hSubMenu ? static_cast<UINT>(nHot) : pItem->nID;
    SendMessageW(s.hWndOwner, WM_MENUSELECT, MAKEWPARAM(nItem, nFlags), reinterpret_cast<LPARAM>(level.hMenu));
}

void CloseLevelsAbove(Session& s, size_t nKeep)
{
    while (s.arrLevels.size() > nKeep) {
        HWND h = s.arrLevels.back().hWnd;
        HMENU hMenu = s.arrLevels.back().hMenu;
        s.arrLevels.pop_back();
        if (!s.arrLevels.empty() && IsWindow(s.hWndOwner))
            SendMessageW(s.hWndOwner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), 0);
        DestroyWindow(h);
    }
}

bool OpenLevel(Session& s, HMENU hMenu, int x, int y)
{
    Level level;
    level.hMenu = hMenu;
    level.hWnd = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, PopupClass(), u"", WS_POPUP, x, y, 1, 1, s.hWndOwner,
                                 nullptr, nullptr, nullptr);
    if (!level.hWnd)
        return false;
    Layout(level, s.hWndOwner, x, y);
    RECT rc{};
    GetWindowRect(level.hWnd, &rc);
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    POINT pt{};
    if (s.arrLevels.empty()) {
        pt = PlaceFirstLevel(s, x, y, cx, cy);
    } else {
        RECT rcParent{};
        GetWindowRect(s.arrLevels.back().hWnd, &rcParent);
        pt = PlaceSubLevel(rcParent, x, y, cx, cy);
    }
    SetWindowPos(level.hWnd, nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    s.arrLevels.push_back(level);
    ShowWindow(level.hWnd, SW_SHOWNOACTIVATE);
    UpdateWindow(level.hWnd);
    return true;
}

// Opens the sub-menu of the hot item of the top level; with bSelectFirst its first item is hot.
void OpenSubMenu(Session& s, bool bSelectFirst)
{
    Level& top = s.arrLevels.back();
    const MenuItem* pItem = ItemAt(top.hMenu, top.nHot);
    if (!pItem || !pItem->hSubMenu || !IsSelectable(*pItem) || !IsMenu(pItem->hSubMenu))
        return;
    HMENU hSub = pItem->hSubMenu;
    RECT rc = top.arrRects[static_cast<size_t>(top.nHot)];
    POINT pt{rc.right, rc.top - 2};
    ClientToScreen(top.hWnd, &pt);
    SendMessageW(s.hWndOwner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hSub), MAKELPARAM(top.nHot, FALSE));
    if (!IsWindow(s.hWndOwner) || !IsMenu(hSub) || !OpenLevel(s, hSub, pt.x, pt.y))
        return;
    if (bSelectFirst) {
        Level& sub = s.arrLevels.back();
        for (int i = 0; i < static_cast<int>(sub.arrRects.size()); ++i)
            if (const MenuItem* p = ItemAt(sub.hMenu, i); p && IsSelectable(*p)) {
                SetHot(s, sub, i);
                break;
            }
    }
}

void Finish(Session& s, UINT nCommand)
{
    s.nCommand = nCommand;
    s.bDone = true;
}

// Chooses the hot item of the top level: a command ends the menu, a sub-menu opens.
void ChooseHot(Session& s)
{
    Level& top = s.arrLevels.back();
    const MenuItem* pItem = ItemAt(top.hMenu, top.nHot);
    if (!pItem || !IsSelectable(*pItem))
        return;
    if (pItem->hSubMenu)
        OpenSubMenu(s, true);
    else
        Finish(s, pItem->nID);
}

void MoveHot(Session& s, int nStep)
{
    Level& top = s.arrLevels.back();
    const int nCount = static_cast<int>(top.arrRects.size());
    int i = top.nHot;
    for (int k = 0; k < nCount; ++k) {
        i = i < 0 ? (nStep > 0 ? 0 : nCount - 1) : ((i + nStep) % nCount + nCount) % nCount;
        if (const MenuItem* p = ItemAt(top.hMenu, i); p && IsSelectable(*p)) {
            SetHot(s, top, i);
            return;
        }
    }
}

void OnKey(Session& s, UINT nKey)
{
    switch (nKey) {
    case VK_DOWN:
        MoveHot(s, 1);
        break;
    case VK_UP:
        MoveHot(s, -1);
        break;
    case VK_RETURN:
        ChooseHot(s);
        break;
    case VK_RIGHT:
        OpenSubMenu(s, true);
        break;
    case VK_LEFT:
        if (s.arrLevels.size() > 1)
            CloseLevelsAbove(s, s.arrLevels.size() - 1);
        break;
    case VK_ESCAPE:
        if (s.arrLevels.size() > 1)
            CloseLevelsAbove(s, s.arrLevels.size() - 1);
        else
            Finish(s, 0);
        break;
    default:
        break;
    }
}

void OnChar(Session& s, WCHAR c)
{
    if (c >= u'a' && c <= u'z')
        c = static_cast<WCHAR>(c - u'a' + u'A');
    Level& top = s.arrLevels.back();
    for (int i = 0; i < static_cast<int>(top.arrRects.size()); ++i) {
        const MenuItem* p = ItemAt(top.hMenu, i);
        if (p && IsSelectable(*p) && Mnemonic(p->strText) == c) {
            SetHot(s, top, i);
            ChooseHot(s);
            return;
        }
    }
}

// The level and item under a screen point, from the topmost level down; false when outside.
bool HitTest(const Session& s, POINT ptScreen, size_t* pnLevel, int* pnItem)
{
    for (size_t k = s.arrLevels.size(); k-- > 0;) {
        const Level& level = s.arrLevels[k];
        RECT rcWindow;
        GetWindowRect(level.hWnd, &rcWindow);
        if (!PtInRect(&rcWindow, ptScreen))
            continue;
        POINT pt = ptScreen;
        ScreenToClient(level.hWnd, &pt);
        *pnLevel = k;
        *pnItem = -1;
        for (size_t i = 0; i < level.arrRects.size(); ++i)
            if (PtInRect(&level.arrRects[i], pt))
                *pnItem = static_cast<int>(i);
        return true;
    }
    return false;
}

void OnMouse(Session& s, UINT nMsg, POINT ptScreen)
{
    size_t nLevel = 0;
    int nItem = -1;
    if (!HitTest(s, ptScreen, &nLevel, &nItem)) {
        if (nMsg == WM_LBUTTONDOWN || nMsg == WM_RBUTTONDOWN || nMsg == WM_MBUTTONDOWN)
            Finish(s, 0);  // a click outside dismisses the menu
        return;
    }
    if (nItem < 0)
        return;
    // An item of a lower level closes the sub-menus opened from another item.
    const bool bOpensChild = nLevel + 1 < s.arrLevels.size() && s.arrLevels[nLevel].nHot == nItem;
    if (!bOpensChild)
        CloseLevelsAbove(s, nLevel + 1);
    Level& level = s.arrLevels[nLevel];
    const MenuItem* pItem = ItemAt(level.hMenu, nItem);
    if (!pItem)
        return;
    if (nMsg == WM_MOUSEMOVE || nMsg == WM_LBUTTONDOWN || nMsg == WM_RBUTTONDOWN) {
        SetHot(s, level, IsSeparator(*pItem) ? -1 : nItem);
        if (pItem->hSubMenu && !bOpensChild && s.arrLevels.size() == nLevel + 1)
            OpenSubMenu(s, false);
        return;
    }
    if ((nMsg == WM_LBUTTONUP || nMsg == WM_RBUTTONUP) && IsSelectable(*pItem) && !pItem->hSubMenu)
        Finish(s, pItem->nID);
}

bool IsMouseMessage(UINT nMsg) { return nMsg >= WM_MOUSEFIRST && nMsg <= WM_MOUSELAST; }

void RunLoop(Session& s)
{
    while (!s.bDone) {
        if (!IsWindow(s.hWndOwner) || s.arrLevels.empty() || GetCapture() != s.arrLevels.front().hWnd) {
            Finish(s, 0);  // the owner went away or another window took the mouse
            break;
        }
        MSG msg{};
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            if (!LumoraIsInputExhausted())
                PostQuitMessage(static_cast<int>(msg.wParam));
            Finish(s, 0);
            break;
        }
        if (IsMouseMessage(msg.message)) {
            POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            if (msg.message != WM_MOUSEWHEEL)
                ClientToScreen(msg.hwnd, &pt);
            OnMouse(s, msg.message, pt);
        } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            OnKey(s, static_cast<UINT>(msg.wParam));
        } else if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
            OnChar(s, static_cast<WCHAR>(msg.wParam));
        } else if (msg.message != WM_KEYUP && msg.message != WM_SYSKEYUP) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

} // namespace
} // namespace lumora::menupopup

UINT LumoraShowPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, HWND hWndOwner, const RECT* prcExclude)
{
    using namespace lumora::menupopup;
    if (!IsMenu(hMenu) || !IsWindow(hWndOwner) || Current())
        return 0;  // one menu at a time
    Session s;
    s.hWndOwner = hWndOwner;
    s.nFlags = uFlags;
    if (prcExclude && !IsRectEmpty(prcExclude)) {
        s.rcExclude = *prcExclude;
        s.bExclude = true;
    }
    Current() = &s;
    UINT nCommand = 0;
    if (OpenLevel(s, hMenu, x, y)) {
        SetCapture(s.arrLevels.front().hWnd);
        RunLoop(s);
        nCommand = s.nCommand;
        if (GetCapture() && !s.arrLevels.empty() && GetCapture() == s.arrLevels.front().hWnd)
            ReleaseCapture();
        CloseLevelsAbove(s, 0);
        if (IsWindow(hWndOwner))
            SendMessageW(hWndOwner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    }
    Current() = nullptr;
    return nCommand;
}

UINT LumoraChoosePopupMenu(HMENU hMenu, UINT uFlags, int x, int y, HWND hWndOwner, const RECT* prcExclude)
{
    IUiHost& host = LumoraGetUiHost();
    auto* pDisplay = dynamic_cast<IPopupMenuDisplay*>(&host);
    if (pDisplay && pDisplay->ShowsPopupMenus() && !pDisplay->HasScriptedMenuAnswer())
        return LumoraShowPopupMenu(hMenu, uFlags, x, y, hWndOwner, prcExclude);
    return host.ChoosePopupMenuItem(hMenu, uFlags, x, y, hWndOwner);
}

namespace lumora::menupopup {
namespace {

BOOL TrackWithExclusion(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, const RECT* prcExclude)
{
    if (!IsMenu(hMenu) || !IsWindow(hWnd))
        return FALSE;
    const bool bNotify = !(uFlags & TPM_NONOTIFY);
    if (bNotify) {
        SendMessageW(hWnd, WM_ENTERMENULOOP, TRUE, 0);
        SendMessageW(hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(0, FALSE));
    }
    // The menu's own loop: what is already waiting is handled before the choice.
    MSG msg{};
    while (IsWindow(hWnd) && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (msg.message == WM_QUIT)
        PostQuitMessage(static_cast<int>(msg.wParam));
    UINT nCommand = LumoraChoosePopupMenu(hMenu, uFlags, x, y, hWnd, prcExclude);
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

} // namespace
} // namespace lumora::menupopup

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*)
{
    return lumora::menupopup::TrackWithExclusion(hMenu, uFlags, x, y, hWnd, nullptr);
}

BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, const TPMPARAMS* pParams)
{
    const RECT* prcExclude = pParams && pParams->cbSize >= sizeof(TPMPARAMS) ? &pParams->rcExclude : nullptr;
    return lumora::menupopup::TrackWithExclusion(hMenu, uFlags, x, y, hWnd, prcExclude);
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
