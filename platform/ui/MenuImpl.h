#pragma once
// The table of menus behind the handles, shared by the menu sources only: each handle's items,
// the templates described in code and the CMenu objects over handles.

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/Menu.h"

namespace lumora::menu {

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
    int nPaletteRows = 0;      // above 0: shown as a grid of the items' pictures in this many rows
    UINT nTearOffID = 0;       // a palette with one has a caption strip that drags it off
    UINT nPromptID = 0;        // above 0: the status prompt of every item, in place of its own
};

struct MenuTable {
    std::unordered_map<HMENU, std::unique_ptr<MenuData>> mapMenus;
    UINT_PTR nNext = 0x20000;
    std::map<UINT, std::vector<MenuTemplateItem>> mapTemplates;
    std::unordered_map<HMENU, std::unique_ptr<CMenu>> mapTemp;
    std::unordered_map<HMENU, CMenu*> mapPermanent;
};

MenuTable& Table();
MenuData* Lookup(HMENU h);
// The menu and index of an item by position, or by command searched through sub-menus.
bool FindItem(HMENU hMenu, UINT uItem, UINT uFlags, MenuData** ppMenu, size_t* pnIndex);
// Whether a command is an enabled item anywhere in the menu.
bool IsChoosable(HMENU hMenu, UINT nID);

} // namespace lumora::menu
