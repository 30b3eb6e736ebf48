#pragma once
// The message box as a window of the layer: its icon, its text and its buttons drawn with the
// layer's own fonts, so a host with a display shows every text as the program wrote it. Not
// the message-box service: a host decides whether a box is shown this way.

#include "platform/base/MessageBox.h"
#include "platform/base/WinTypes.h"

// Runs the box modally over its owner (disabled meanwhile) and returns the answer; Esc and the
// close box answer Cancel where the box has one, OK on a box with OK alone.
int LumoraRunMessageBoxWindow(const MessageBoxRequest& request);

// The same box, created and laid out but not run: for pictures of it. Destroy it when done.
HWND LumoraCreateMessageBoxWindow(const MessageBoxRequest& request);

// The label of an answer's button: "确定", "取消", "是(&Y)", ...
LPCWSTR LumoraMessageBoxButtonText(int nAnswer);
