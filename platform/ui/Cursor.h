#pragma once
// Cursors and icons as handles: the system's (by their ids, 32512 the arrow ...) and the
// program's (registered by resource id, see Icon.h), each with its picture. The cursor shown,
// the show counter and the wait cursor of long operations.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

// What a cursor or icon handle stands for.
struct LumoraCursorInfo {
    UINT_PTR nID = 0;        // the system id, or the program's resource id; 0 for a made one
    BOOL bSystem = FALSE;
    BOOL bIcon = FALSE;
    POINT ptHotSpot{0, 0};
    SIZE size{32, 32};
};

// The picture of a cursor or icon as a display shows it: straight-alpha 0xAARRGGBB pixels, rows
// top-down, valid while the handle lives. nSerial is never reused by another handle.
struct LumoraCursorPicture {
    int nWidth = 0;
    int nHeight = 0;
    const DWORD* pPixels = nullptr;
    POINT ptHotSpot{0, 0};
    UINT nSerial = 0;
};

// Makes a program cursor or icon loadable by LoadCursor(AfxGetInstanceHandle(), id) when it has
// no registered picture; it shows the arrow (or the application icon) at the given size.
HCURSOR LumoraRegisterProgramCursor(UINT nID, POINT ptHotSpot, SIZE size);
HICON LumoraRegisterProgramIcon(UINT nID, SIZE size);
// What a handle stands for; FALSE for a handle that is not a cursor or icon.
BOOL LumoraGetCursorData(HCURSOR hCursor, LumoraCursorInfo* pInfo);
BOOL LumoraGetCursorPicture(HCURSOR hCursor, LumoraCursorPicture* pPicture);

void AfxBeginWaitCursor();
void AfxEndWaitCursor();
void AfxRestoreWaitCursor();
