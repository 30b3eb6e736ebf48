#pragma once
// The menu bar of a top-level window: the items' places across the bar, their drawing, and
// the menu loop (mouse, Alt, F10, mnemonics, arrows, Enter, Esc) with WM_INITMENU,
// WM_INITMENUPOPUP and WM_MENUSELECT. The host chooses the item of an opened pop-up.

#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/ui/WinUser.h"

namespace lumora::ui {

struct MenuBarItem {
    CRect rc;  // relative to the bar; empty for a separator
    UINT fType = 0;
    UINT fState = 0;
    UINT nID = 0;
    HMENU hSubMenu = nullptr;
    CString strText;
    ULONG_PTR dwData = 0;
};

enum class MenuBarEntry { Mouse, Keyboard, Mnemonic };

CRect ScreenMenuBarRect(HWND hWnd);
// Owner-drawn items are measured through WM_MEASUREITEM to hWnd.
std::vector<MenuBarItem> MenuBarLayout(HWND hWnd, HDC hDC, const CRect& rcBar, HMENU hMenu);
void DrawMenuBarItems(HWND hWnd, HDC hDC, const CRect& rcBar, HMENU hMenu);
// The bar item under a screen point, or -1.
int MenuBarItemAt(HWND hWnd, POINT ptScreen);
// The bar item whose mnemonic is ch (without case), or -1.
int FindMenuBarMnemonic(HWND hWnd, WCHAR ch);
// Runs the menu loop from item nItem; a chosen command is posted as WM_COMMAND.
void TrackMenuBar(HWND hWnd, int nItem, MenuBarEntry entry);

} // namespace lumora::ui
