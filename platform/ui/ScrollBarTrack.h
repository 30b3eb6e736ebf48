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
// The same for a bar of the given state and direction; bEnabled false shows no thumb, and the
// thumb stands at nPos (the position, or the tracking position while dragged).
ScrollBarParts ScrollBarLayoutOf(const SCROLLINFO& si, bool bVert, bool bEnabled, int nPos, const CRect& rcBar);
// The position a thumb starting at nThumbStart stands for on a bar whose range starts at nMin.
int ScrollPosAlong(const ScrollBarParts& parts, int nMin, int nThumbStart);
// The SB_ code a press nAt pixels along the bar sends, or -1 on the thumb.
int ScrollCodeAt(const ScrollBarParts& parts, int nAt);
// Paints a bar: its two arrows and, when the layout has one, the thumb.
void DrawScrollBarParts(HDC hDC, const CRect& rcBar, bool bVert, const ScrollBarParts& parts);
// The position a thumb starting at nThumbStart stands for.
int ScrollPosFromThumb(HWND hWnd, int nBar, const ScrollBarParts& parts, int nThumbStart);
// While the thumb is dragged it is drawn at nTrackPos, which GetScrollInfo reports as SIF_TRACKPOS.
void SetScrollTracking(HWND hWnd, int nBar, bool bTracking, int nTrackPos);
// The bar's rectangle on the screen.
CRect ScreenScrollBarRect(HWND hWnd, int nBar);
// Runs the press on the bar at ptScreen until the button is released.
void TrackWindowScrollBar(HWND hWnd, int nBar, POINT ptScreen);

} // namespace lumora::ui
