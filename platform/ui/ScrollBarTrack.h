#pragma once
// The parts of a window's scroll bar along its length, and the mouse tracking that turns a press
// on the bar into WM_VSCROLL / WM_HSCROLL codes for the window.

#include "platform/base/Rect.h"
#include "platform/ui/WinUser.h"

namespace lumora::ui {

// Offsets from the start of the bar: [0, nArrow) is the first arrow, the thumb (when bThumb)
// is [nThumbStart, nThumbEnd), the last arrow ends at nLength.
struct ScrollBarParts {
    int nLength = 0;
    int nArrow = 0;
    int nThumbStart = 0;
    int nThumbEnd = 0;
    int nMaxPos = 1;  // the last position above nMin
    bool bThumb = false;
};

ScrollBarParts ScrollBarLayout(HWND hWnd, int nBar, const CRect& rcBar);
// The position a thumb starting at nThumbStart stands for.
int ScrollPosFromThumb(HWND hWnd, int nBar, const ScrollBarParts& parts, int nThumbStart);
// While the thumb is dragged it is drawn at nTrackPos, which GetScrollInfo reports as SIF_TRACKPOS.
void SetScrollTracking(HWND hWnd, int nBar, bool bTracking, int nTrackPos);
// The bar's rectangle on the screen.
CRect ScreenScrollBarRect(HWND hWnd, int nBar);
// Runs the press on the bar at ptScreen until the button is released.
void TrackWindowScrollBar(HWND hWnd, int nBar, POINT ptScreen);

} // namespace lumora::ui
