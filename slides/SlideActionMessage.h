#pragma once
// The message every task pane page sends the main window with its requests: wparam the request
// code, lparam its argument. The main window passes codes 0-25 to the active editing view and
// draws the thumbnails of codes 26-28 itself.

#include "platform/base/Rect.h"
#include "platform/ui/WinMessages.h"

class CDC;

constexpr UINT WM_SLIDE_ACTION = WM_USER + 225;

// What lparam points to for the thumbnail codes 26-28, on the sender's stack during the call:
// the surface, the layout id (26), the template's path (27) or the scheme's 8 colours (28), and
// the rectangle to draw into.
struct SLIDEACTIONRECORD {
    CDC* pDC;
    LPARAM lData;
    LPRECT pRect;
};
