#pragma once
// The pixels of windows, for hosts and tests: every pending paint delivered, a top-level
// window's back buffer, a pixel of a window, and a window saved as PNG.

#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CPixelBuffer;

// Delivers every pending frame and client paint of every window now.
void LumoraUpdateAllWindows();
// Paints what is pending in the window's top-level window and returns that window's back
// buffer (the whole window rectangle); null for a window that does not exist.
const CPixelBuffer* LumoraRenderWindow(HWND hWnd);
// A pixel at (x, y) of the window rectangle of hWnd, as it stands in the back buffer;
// CLR_INVALID outside.
COLORREF LumoraGetWindowPixel(HWND hWnd, int x, int y);
// The top-level window of hWnd rendered and written as a PNG file.
[[nodiscard]] BOOL LumoraSaveWindowPng(HWND hWnd, const char* pszUtf8Path);
// The part of a top-level window's back buffer (window coordinates) that changed since the
// last call: drawn through a window DC, inverted by the caret, or made anew. FALSE, with an
// empty rectangle, when nothing changed. The host shows that part and nothing else.
BOOL LumoraTakeChangedArea(HWND hTopLevel, RECT* prcChanged);
// The same parts as a few rectangles that do not overlap (window coordinates), so that a host
// shows a line of text and the status bar without the page between them.
BOOL LumoraTakeChangedAreas(HWND hTopLevel, std::vector<CRect>& arrChanged);
// Tells the host a top-level window was painted.
void LumoraGetUiHostWindowPainted(HWND hTopLevel);
