#pragma once
// Moving and sizing a window by its caption and frame with the mouse, and the close box.

#include "platform/ui/WinUser.h"

namespace lumora::ui {

// The window's limits: the defaults of the screen and system metrics, then its own answer.
void QueryMinMaxInfo(HWND hWnd, MINMAXINFO* pInfo);
// Drags the window (nSizeEdge 0) or one of its edges (a WMSZ_ code) from ptStart until the
// button is released; Esc puts it back.
void TrackMoveSize(HWND hWnd, UINT nSizeEdge, POINT ptStart);
// Holds the close box pressed; released on it, the window gets SC_CLOSE.
void TrackCloseBox(HWND hWnd);

} // namespace lumora::ui
