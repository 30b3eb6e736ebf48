#pragma once
// Cursors and icons as handles: the system's (by their ids, 32512 the arrow ...) and the
// program's (registered by resource id). The cursor shown, the show counter and the wait
// cursor of long operations.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

// What a cursor or icon handle stands for.
struct LumoraCursorInfo {
    UINT_PTR nID = 0;        // the system id, or the program's resource id
    BOOL bSystem = FALSE;
    BOOL bIcon = FALSE;
    POINT ptHotSpot{0, 0};
    SIZE size{32, 32};
};

// Makes a program cursor or icon loadable by LoadCursor(AfxGetInstanceHandle(), id).
HCURSOR LumoraRegisterProgramCursor(UINT nID, POINT ptHotSpot, SIZE size);
HICON LumoraRegisterProgramIcon(UINT nID, SIZE size);
// What a handle stands for; FALSE for a handle that is not a cursor or icon.
BOOL LumoraGetCursorData(HCURSOR hCursor, LumoraCursorInfo* pInfo);

void AfxBeginWaitCursor();
void AfxEndWaitCursor();
void AfxRestoreWaitCursor();
