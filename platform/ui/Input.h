#pragma once
// Input as the host delivers it: the pointer, buttons, wheel, keys and typed text. Each call
// updates the key and cursor state that GetKeyState, GetAsyncKeyState and GetCursorPos read
// and posts the messages a real device would cause to the window under the pointer (or the
// capture window) or to the focus window. Coordinates are screen coordinates.

#include "platform/base/WinTypes.h"

void LumoraInjectMouseMove(int x, int y);
// nButton is VK_LBUTTON, VK_RBUTTON or VK_MBUTTON. A second press within the double-click
// time inside the double-click box of the first, on a window whose class has CS_DBLCLKS,
// becomes a double click.
void LumoraInjectMouseButton(UINT nButton, BOOL bDown, int x, int y);
void LumoraInjectMouseWheel(int nDelta, int x, int y);
// A key going down (WM_KEYDOWN, or WM_SYSKEYDOWN with Alt or for F10) or up. Caps Lock,
// Num Lock and Scroll Lock flip their toggle state on each press.
void LumoraInjectKey(UINT nVirtKey, BOOL bDown);
// Typed characters as WM_CHAR messages to the focus window, one per UTF-16 unit.
void LumoraInjectText(LPCWSTR pszText);
// Whether the host types the characters of its keys itself (a display's text input, which
// knows the keyboard's layout): TranslateMessage then makes only the control characters
// (Enter, Tab, Backspace, Escape, Ctrl with a letter) from key-downs, so that each key gives
// one character. FALSE by default: the layer makes every character from the key.
void LumoraSetHostTypesText(BOOL bTypesText);
// Sets a key's state without posting anything.
void LumoraSetKeyState(UINT nVirtKey, BOOL bDown, BOOL bToggled);
// All keys up and untoggled, no capture, no pending double click.
void LumoraResetInputState();
