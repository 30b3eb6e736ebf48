// Menu handles: the table behind them, menus of windows, menus described in code and the
// CMenu object over a handle. The items of a menu are kept in MenuItems.cpp.
#include "platform/ui/Menu.h"

#include <memory>
#include <vector>

#include "platform/base/Resource.h"
#include "platform/ui/MenuImpl.h"
#include "platform/ui/Wnd.h"

namespace lumora::menu {

// The table is allocated on first use and not deleted, so static objects destroyed at exit can
// still look up or destroy their menus.
MenuTable& Table()
{
    static auto* pTable = new MenuTable;
    return *pTable;
}

// The table owns the result, which dangles once DestroyMenu has erased the entry. An unknown
// handle gives null.
MenuData* Lookup(HMENU h)
{
    auto& t = Table();
    auto it = t.mapMenus.find(h);
    return it == t.mapMenus.end() ? nullptr : it->second.get();
}

namespace {

// A handle is a running number, not an address: each call takes nNext and moves it on by 4, so
// destroying a menu does not free its number for the next one.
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

} // namespace
} // namespace lumora::menu

using lumora::menu::MenuData;
using lumora::menu::MenuItem;

HMENU CreateMenu() { return lumora::menu::NewMenu(false); }
HMENU CreatePopupMenu() { return lumora::menu::NewMenu(true); }
BOOL IsMenu(HMENU hMenu) { return lumora::menu::Lookup(hMenu) != nullptr; }

BOOL LumoraSetMenuPaletteRows(HMENU hMenu, int nRows)
{
    MenuData* p = lumora::menu::Lookup(hMenu);
    if (!p)
        return FALSE;
    // A negative count is stored as 0, which means a plain list.
    p->nPaletteRows = nRows > 0 ? nRows : 0;
    return TRUE;
}

int LumoraGetMenuPaletteRows(HMENU hMenu)
{
    const MenuData* p = lumora::menu::Lookup(hMenu);
    return p ? p->nPaletteRows : 0;
}

BOOL LumoraSetMenuTearOff(HMENU hMenu, UINT nTearOffID)
{
    MenuData* p = lumora::menu::Lookup(hMenu);
    if (!p)
        return FALSE;
    p->nTearOffID = nTearOffID;
    return TRUE;
}

UINT LumoraGetMenuTearOff(HMENU hMenu)
{
    const MenuData* p = lumora::menu::Lookup(hMenu);
    return p ? p->nTearOffID : 0;
}

BOOL LumoraSetMenuPrompt(HMENU hMenu, UINT nPromptID)
{
    MenuData* p = lumora::menu::Lookup(hMenu);
    if (!p)
        return FALSE;
    p->nPromptID = nPromptID;
    return TRUE;
}

UINT LumoraGetMenuPrompt(HMENU hMenu)
{
    const MenuData* p = lumora::menu::Lookup(hMenu);
    return p ? p->nPromptID : 0;
}

BOOL DestroyMenu(HMENU hMenu)
{
    MenuData* p = lumora::menu::Lookup(hMenu);
    if (!p)
        return FALSE;
    // Sub-menus go with their menu.
    std::vector<HMENU> arrSub;
    // The handles are copied out first, because erasing the entry below frees p together with its
    // items.
    for (const MenuItem& item : p->arrItems)
        if (item.hSubMenu)
            arrSub.push_back(item.hSubMenu);
    lumora::menu::Table().mapMenus.erase(hMenu);
    // The parent's entry is gone before the descent, so a handle met a second time fails the
    // lookup and the recursion ends.
    for (HMENU h : arrSub)
        DestroyMenu(h);
    return TRUE;
}

HMENU GetMenu(HWND hWnd)
{
    // A top-level window keeps its menu handle in the GWLP_ID slot. In a child window the same
    // slot holds the control id, which must not be taken for a menu.
    if (!IsWindow(hWnd) || (GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD))
        return nullptr;
    return reinterpret_cast<HMENU>(GetWindowLongPtrW(hWnd, GWLP_ID));
}

BOOL SetMenu(HWND hWnd, HMENU hMenu)
{
    if (!IsWindow(hWnd) || (GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD))
        return FALSE;
    // This has to come before the slot is overwritten, since GetMenu reads the old handle from it.
    if (MenuData* pOld = lumora::menu::Lookup(GetMenu(hWnd)))
        pOld->hWndOwner = nullptr;
    SetWindowLongPtrW(hWnd, GWLP_ID, reinterpret_cast<LONG_PTR>(hMenu));
    if (MenuData* p = lumora::menu::Lookup(hMenu))
        p->hWndOwner = hWnd;
    // The menu bar takes or gives back client space.
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // SetWindowPos can run the window's own code, which may destroy it. The WM_SIZE makes the
    // window lay itself out for the new client area.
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
    // One menu serves all windows. It is built on the first call, and again if somebody has
    // destroyed it since.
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

HMENU LumoraCreateMenuFromTemplate(const MenuTemplateItem* pItems, size_t nCount)
{
    if (!pItems)
        return nullptr;
    HMENU hRoot = CreateMenu();
    // The top of the stack is the menu being filled. The items File (MF_POPUP), Open, Exit
    // (MF_END), Help put Open and Exit under File; Exit then pops File, and Help lands in the
    // root.
    std::vector<HMENU> arrStack{hRoot};
    for (size_t i = 0; i < nCount; ++i) {
        const MenuTemplateItem& item = pItems[i];
        HMENU hCurrent = arrStack.back();
        if (item.nFlags & MF_POPUP) {
            HMENU hSub = CreatePopupMenu();
            // MF_END only marks the template's structure, so it is masked out before the flags
            // reach the item.
            AppendMenuW(hCurrent, (item.nFlags & ~MF_END) | MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), item.pszText);
            if (!(item.nFlags & MF_END))
                arrStack.push_back(hSub);
            continue;
        }
        AppendMenuW(hCurrent, item.nFlags & ~MF_END, item.nID, item.pszText);
        // The root stays on the stack even if one of its own items carries MF_END, so back()
        // remains valid.
        if ((item.nFlags & MF_END) && arrStack.size() > 1)
            arrStack.pop_back();
    }
    return hRoot;
}

void LumoraRegisterMenuTemplate(UINT nID, const MenuTemplateItem* pItems, size_t nCount)
{
    if (!pItems)
        return;
    // Registering an id again replaces its template. The items are copied but their pszText
    // pointers are not, so the strings must live as long as the registration.
    lumora::menu::Table().mapTemplates[nID].assign(pItems, pItems + nCount);
}

HMENU LoadMenuW(HINSTANCE, LPCWSTR pszMenuName)
{
    // Templates are filed by number only, so a menu named by a string is not found.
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
    // An attached CMenu wins. Otherwise one temporary wrapper per handle is made and kept until
    // DeleteTempMap, so callers must neither delete it nor hold it beyond that.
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
    // An object that already holds a menu refuses a second one, so the first is not lost.
    if (!hMenu || m_hMenu)
        return FALSE;
    m_hMenu = hMenu;
    lumora::menu::Table().mapPermanent[hMenu] = this;
    return TRUE;
}

// Hands the menu over to the caller: with m_hMenu null, the destructor no longer destroys it.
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
    // Only the object registered in mapPermanent owns its menu. A wrapper made by FromHandle just
    // drops the handle, and the menu lives on.
    if (auto it = t.mapPermanent.find(m_hMenu); it == t.mapPermanent.end() || it->second != this) {
        m_hMenu = nullptr;  // a temporary object
        return FALSE;
    }
    // Detach takes this object out of mapPermanent before the handle dies, so FromHandle cannot
    // return it for a dead menu.
    return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // The first call, without a buffer, asks for the length. A text of 4 characters then gets a
    // zeroed buffer of 5, with room for the terminator.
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
