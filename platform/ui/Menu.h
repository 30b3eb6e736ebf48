#pragma once
// Menus: handles over a table of items (commands, separators, pop-ups), the CMenu object
// over a handle, menus described in code and pop-up menus tracked for a command. Where no
// user can choose, the host answers a pop-up menu (tests queue the command).

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/UiForward.h"
#include "platform/ui/WinMessages.h"

struct MENUITEMINFOW {
    UINT cbSize;
    UINT fMask;
    UINT fType;
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    HBITMAP hbmpChecked;
    HBITMAP hbmpUnchecked;
    ULONG_PTR dwItemData;
    LPWSTR dwTypeData;
    UINT cch;
    HBITMAP hbmpItem;
};
using MENUITEMINFO = MENUITEMINFOW;
using LPMENUITEMINFOW = MENUITEMINFOW*;
using LPCMENUITEMINFOW = const MENUITEMINFOW*;
using LPMENUITEMINFO = MENUITEMINFOW*;
using LPCMENUITEMINFO = const MENUITEMINFOW*;

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);
BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR pszNewItem);
BOOL InsertMenuW(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR pszNewItem);
BOOL ModifyMenuW(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR pszNewItem);
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
// The previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED), or -1 for an item that does not exist.
UINT EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
BOOL CheckMenuRadioItem(HMENU hMenu, UINT idFirst, UINT idLast, UINT idCheck, UINT uFlags);
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
int GetMenuItemCount(HMENU hMenu);
UINT GetMenuItemID(HMENU hMenu, int nPos);
HMENU GetSubMenu(HMENU hMenu, int nPos);
int GetMenuStringW(HMENU hMenu, UINT uIDItem, LPWSTR pszString, int cchMax, UINT flags);
BOOL GetMenuItemInfoW(HMENU hMenu, UINT uItem, BOOL fByPosition, LPMENUITEMINFOW pmii);
BOOL SetMenuItemInfoW(HMENU hMenu, UINT uItem, BOOL fByPosition, LPCMENUITEMINFOW pmii);
BOOL InsertMenuItemW(HMENU hMenu, UINT uItem, BOOL fByPosition, LPCMENUITEMINFOW pmii);
BOOL SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos);
UINT GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT gmdiFlags);
HMENU GetMenu(HWND hWnd);
BOOL SetMenu(HWND hWnd, HMENU hMenu);
BOOL DrawMenuBar(HWND hWnd);
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert);
// Sends WM_INITMENUPOPUP to the owner, lets the host choose, and returns the command (with
// TPM_RETURNCMD) or posts it as WM_COMMAND; 0 when the menu is dismissed.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect);
// The rectangle the menu keeps clear of (TPM_VERTICAL: above or below it, else beside it).
struct TPMPARAMS {
    UINT cbSize;
    RECT rcExclude;
};
BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, const TPMPARAMS* pParams);

// A host with a display also derives from this: when it shows pop-up menus and holds no
// scripted answer, the layer shows the menu in a window of its own and lets the user choose.
class IPopupMenuDisplay {
public:
    virtual ~IPopupMenuDisplay() = default;
    virtual BOOL ShowsPopupMenus() const = 0;
    virtual BOOL HasScriptedMenuAnswer() const = 0;
};
// The command chosen in a pop-up menu: in a menu window when the host shows them, else the
// host's answer; 0 when the menu is dismissed.
// A non-empty prcExclude is a screen rectangle the menu window keeps clear of.
UINT LumoraChoosePopupMenu(HMENU hMenu, UINT uFlags, int x, int y, HWND hWndOwner, const RECT* prcExclude = nullptr);
// Shows the menu in a window at the screen point and runs it until a command is chosen (its
// id) or the menu is dismissed (0).
// The window is aligned to the point by the TPM_ alignment flags and kept on the screen.
UINT LumoraShowPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, HWND hWndOwner, const RECT* prcExclude = nullptr);
// The item at position nPos as the bars copy it: its id, type, state, submenu and its text (at
// most 255 characters) in szText; FALSE when the menu has no such item.
BOOL LumoraGetMenuItemWithText(HMENU hMenu, int nPos, MENUITEMINFOW& mii, WCHAR (&szText)[256]);
// A palette menu shows its items as their pictures (each item's hbmpItem) in a grid of nRows
// rows, as many columns as the items need; 0 rows shows it as a list again. FALSE for no menu.
BOOL LumoraSetMenuPaletteRows(HMENU hMenu, int nRows);
// The palette rows of a menu; 0 for a list or no menu.
int LumoraGetMenuPaletteRows(HMENU hMenu);
// A palette with a tear-off id shows a caption strip above its cells; dragging the strip out of
// the menu's window ends the menu with no command and leaves the palette torn off, for the
// caller to take once with LumoraTakeTornOffMenu (its menu and the screen point let go at).
BOOL LumoraSetMenuTearOff(HMENU hMenu, UINT nTearOffID);
UINT LumoraGetMenuTearOff(HMENU hMenu);
BOOL LumoraTakeTornOffMenu(HMENU* phMenu, POINT* pptScreen);
// The command whose status prompt the menu's items show while hot, in place of their own (a
// palette shows the prompt of the button that opened it); 0 gives each item its own again.
BOOL LumoraSetMenuPrompt(HMENU hMenu, UINT nPromptID);
UINT LumoraGetMenuPrompt(HMENU hMenu);

// A menu described in code: items in order; MF_POPUP opens a sub-menu made of the items that
// follow up to the item with MF_END.
constexpr UINT MF_END = 0x0080;
struct MenuTemplateItem {
    UINT nFlags;
    UINT nID;
    LPCWSTR pszText;
};
HMENU LumoraCreateMenuFromTemplate(const MenuTemplateItem* pItems, size_t nCount);
// Makes a menu template loadable by LoadMenu(AfxGetResourceHandle(), id).
void LumoraRegisterMenuTemplate(UINT nID, const MenuTemplateItem* pItems, size_t nCount);
HMENU LoadMenuW(HINSTANCE hInstance, LPCWSTR pszMenuName);

class CMenu {
public:
    CMenu() = default;
    virtual ~CMenu() { DestroyMenu(); }
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }
    static CMenu* FromHandle(HMENU hMenu);
    static void DeleteTempMap();
    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    BOOL CreateMenu() { return Attach(::CreateMenu()); }
    BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenu(LPCWSTR pszResourceName);
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR pszNewItem = nullptr)
    {
        return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, pszNewItem);
    }
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR pszNewItem = nullptr)
    {
        return ::InsertMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, pszNewItem);
    }
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR pszNewItem = nullptr)
    {
        return ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, pszNewItem);
    }
    BOOL RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
    BOOL DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable) { return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable); }
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
    {
        return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
    }
    UINT GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
    UINT GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
    UINT GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
    CMenu* GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
    int GetMenuString(UINT nIDItem, LPWSTR pszText, int nMaxCount, UINT nFlags) const
    {
        return ::GetMenuStringW(m_hMenu, nIDItem, pszText, nMaxCount, nFlags);
    }
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    BOOL GetMenuItemInfo(UINT uItem, LPMENUITEMINFO pmii, BOOL fByPos = FALSE) const
    {
        return ::GetMenuItemInfoW(m_hMenu, uItem, fByPos, pmii);
    }
    BOOL SetMenuItemInfo(UINT uItem, LPCMENUITEMINFO pmii, BOOL fByPos = FALSE)
    {
        return ::SetMenuItemInfoW(m_hMenu, uItem, fByPos, pmii);
    }
    BOOL InsertMenuItem(UINT uItem, LPCMENUITEMINFO pmii, BOOL fByPos = FALSE)
    {
        return ::InsertMenuItemW(m_hMenu, uItem, fByPos, pmii);
    }
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE) { return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos); }
    UINT GetDefaultItem(UINT gmdiFlags, BOOL fByPos = FALSE) const { return ::GetMenuDefaultItem(m_hMenu, fByPos, gmdiFlags); }
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT prcRect = nullptr);

    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
};
