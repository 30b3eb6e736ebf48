#pragma once
// The message every task pane page sends the main window with its requests: wparam the request
// code, lparam its argument. The main window passes codes 0-25 to the active editing view and
// draws the thumbnails of codes 26-28 itself.

#include "platform/ui/WinMessages.h"

constexpr UINT WM_SLIDE_ACTION = WM_USER + 225;
