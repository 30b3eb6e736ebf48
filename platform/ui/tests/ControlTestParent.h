#pragma once
// A parent window for control tests: it records the notifications its children send (WM_COMMAND
// codes, WM_NOTIFY codes, owner-draw calls) in order, and lets a test answer them.

#include <functional>
#include <vector>

#include "platform/ui/tests/UiTestFixture.h"

struct ControlEvent {
    UINT nMsg;    // WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM, WM_DELETEITEM, WM_COMPAREITEM
    UINT nID;
    UINT nCode;   // notification code; the item id for owner-draw messages
    HWND hWndFrom;
};

struct ControlParent {
    std::vector<ControlEvent> arrEvents;
    // Answers WM_NOTIFY when set (the pointer is the header the control sent).
    std::function<LRESULT(NMHDR*)> fnNotify;
    std::function<void(DRAWITEMSTRUCT*)> fnDrawItem;
    UINT nMeasureHeight = 0;  // answer of WM_MEASUREITEM when non-zero

    std::vector<UINT> Codes(UINT nMsg) const
    {
        std::vector<UINT> out;
        for (const auto& e : arrEvents)
            if (e.nMsg == nMsg)
                out.push_back(e.nCode);
        return out;
    }
};

ControlParent& TestParent();
// A visible top-level window at (x, y) whose procedure feeds TestParent(); cleared on creation.
HWND MakeControlParent(int x = 50, int y = 50, int cx = 320, int cy = 240);
// A left click (down and up) at a point of hWnd's client area, delivered.
void ClickClient(HWND hWnd, int x, int y, bool bDouble = false);
// Keys typed into the focused window (down and up), delivered.
void PressKey(UINT nVirtKey);
// The colour of a pixel of hWnd's client area after every pending paint.
COLORREF ClientPixel(HWND hWnd, int x, int y);
// A 32-bit DIB section filled by fnPixel(x, y) -> COLORREF.
HBITMAP MakeBitmap(int cx, int cy, const std::function<COLORREF(int, int)>& fnPixel);
