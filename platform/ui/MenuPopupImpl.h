#pragma once
// A menu shown on a display: one window per open level (the menu and its open sub-menus), a
// loop of its own that takes the mouse and the keyboard, and the chosen command. Shared by the
// pop-up menu window and its loop only.

#include <vector>

#include "platform/ui/MenuImpl.h"

namespace lumora::menupopup {

using lumora::menu::MenuData;
using lumora::menu::MenuItem;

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
    int nTearing = -1;         // the level whose caption strip is pressed
    HMENU hTornOff = nullptr;  // the palette dragged off, and where it was let go
    POINT ptTornOff{};
};

// The height of a tearable palette's caption strip, above its cells.
constexpr int kTearOffStripHeight = 8;
inline bool IsTearable(HMENU hMenu) { return LumoraGetMenuPaletteRows(hMenu) > 0 && LumoraGetMenuTearOff(hMenu) != 0; }

// The menu shown now; null while none is.
Session*& Current();

const MenuItem* ItemAt(HMENU hMenu, int nIndex);
inline bool IsSeparator(const MenuItem& item) { return (item.fType & MFT_SEPARATOR) != 0; }
inline bool IsSelectable(const MenuItem& item) { return !IsSeparator(item) && !(item.fState & MFS_GRAYED); }

// Makes an item of a level hot, repaints the level and tells the owner.
void SetHot(Session& s, Level& level, int nHot);
// Closes the levels above the first nKeep ones, topmost first.
void CloseLevelsAbove(Session& s, size_t nKeep);
// Opens a level for the menu in a window of its own, placed near the screen point.
bool OpenLevel(Session& s, HMENU hMenu, int x, int y);

} // namespace lumora::menupopup
