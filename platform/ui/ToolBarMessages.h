#pragma once
// The registered messages the bars send their frame.

#include "platform/base/WinTypes.h"

// Right click on a bar: lParam is the screen point (x low word, y high word, signed).
UINT AfxGetToolbarMenuMessage();       // "TOOLBAR_POPUPMENU"
// A toolbar was loaded or reset: wParam is its resource id.
UINT AfxGetResetToolbarMessage();      // "TOOLBAR_RESETTOOLBAR"
// A user toolbar is to be made: lParam is its name; the answer is the toolbar (or 0).
UINT AfxGetCreateToolbarMessage();     // "TOOLBAR_CREATE"
// The keyboard shortcuts were reset to the program's own.
UINT AfxGetResetKeyboardMessage();     // "TOOLBAR_RESETKEYBAORD"

// The same ids as variables, for ON_REGISTERED_MESSAGE.
extern const UINT AFX_WM_TOOLBARMENU;
extern const UINT AFX_WM_RESETTOOLBAR;
extern const UINT AFX_WM_CREATETOOLBAR;
extern const UINT AFX_WM_RESETKEYBOARD;
