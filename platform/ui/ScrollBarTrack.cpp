/*
 * Turns a mouse press on a window's own scroll bar into WM_HSCROLL or WM_VSCROLL messages. The
 * press is measured against the bar's layout to find an arrow, a page area or the thumb, and a
 * nested message loop then runs under mouse capture until the button comes up, the capture is lost
 * or the window is gone. Arrows and page areas repeat on a timer, while a thumb drag turns pointer
 * offsets into positions. The window moves its position in answer, so the layout is computed again
 * before a repeat.
 */
#include "platform/ui/ScrollBarTrack.h"

#include "platform/ui/SystemMetrics.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/WindowTable.h"

namespace lumora::ui {

namespace {

constexpr UINT_PTR kScrollRepeatTimer = 0xFFF0;
constexpr UINT kScrollFirstDelay = 400;
constexpr UINT kScrollRepeatDelay = 50;

int ScrollAlong(int nBar, const CRect& rcBar, POINT pt) { return nBar == SB_VERT ? pt.y - rcBar.top : pt.x - rcBar.left; }

// The zero lParam marks the window's own bar rather than a control. The position travels in the
// high word, so just its low 16 bits arrive: 70000 would come through as 4464, while the tracking
// position keeps the full value.
void SendScroll(HWND hWnd, int nBar, int nCode, int nPos)
{
    SendMessageW(hWnd, nBar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(nCode, nPos), 0);
}

bool IsButtonUp(const MSG& msg) { return msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP; }

POINT ScreenPointOf(const MSG& msg)
{
    POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP)
        ClientToScreen(msg.hwnd, &pt);
    return pt;
}

} // namespace

// The arrows are tested first. With length 100, arrows of 16 and a thumb at [30, 50), offset 20
// gives SB_PAGEUP, 40 gives -1 and 84 gives SB_LINEDOWN.
int ScrollCodeAt(const ScrollBarParts& parts, int nAt)
{
    if (nAt < parts.nArrow)
        return SB_LINEUP;
    if (nAt >= parts.nLength - parts.nArrow)
        return SB_LINEDOWN;
    if (!parts.bThumb)
        return SB_ENDSCROLL;  // a disabled bar has nothing between its arrows
    if (nAt < parts.nThumbStart)
        return SB_PAGEUP;
    if (nAt >= parts.nThumbEnd)
        return SB_PAGEDOWN;
    return -1;
}

CRect ScreenScrollBarRect(HWND hWnd, int nBar)
{
    WindowData* p = Lookup(hWnd);
    if (!p)
        return CRect();
    const CRect rcClient = ScreenClientRect(*p);
    if (nBar == SB_VERT)
        return CRect(rcClient.right, rcClient.top, rcClient.right + GetSystemMetrics(SM_CXVSCROLL), rcClient.bottom);
    return CRect(rcClient.left, rcClient.bottom, rcClient.right, rcClient.bottom + GetSystemMetrics(SM_CYHSCROLL));
}

void TrackWindowScrollBar(HWND hWnd, int nBar, POINT ptScreen)
{
    const CRect rcBar = ScreenScrollBarRect(hWnd, nBar);
    ScrollBarParts parts = ScrollBarLayout(hWnd, nBar, rcBar);
    const int nCode = ScrollCodeAt(parts, ScrollAlong(nBar, rcBar, ptScreen));
    if (nCode == SB_ENDSCROLL)
        return;
    const bool bThumb = nCode < 0;
    // The pointer's distance from the thumb's start stays fixed during the drag: pressed at 35 on
    // a thumb starting at 30, the grip is 5, and a pointer at 60 puts the start at 55.
    const int nGrip = ScrollAlong(nBar, rcBar, ptScreen) - parts.nThumbStart;
    int nTrackPos = GetScrollPos(hWnd, nBar);
    SetCapture(hWnd);
    if (bThumb) {
        SetScrollTracking(hWnd, nBar, true, nTrackPos);
    } else {
        SendScroll(hWnd, nBar, nCode, 0);
        SetTimer(hWnd, kScrollRepeatTimer, kScrollFirstDelay, nullptr);
    }
    POINT ptLast = ptScreen;
    MSG msg{};
    // The bar's own loop until the button comes up, as the window may be gone or input may end.
    while (IsWindow(hWnd) && GetCapture() == hWnd && GetMessageW(&msg, nullptr, 0, 0)) {
        if (msg.hwnd == hWnd && msg.message == WM_TIMER && msg.wParam == kScrollRepeatTimer) {
            // Holding a page area repeats only while the pointer is on the same side of the thumb.
            parts = ScrollBarLayout(hWnd, nBar, rcBar);
            if (rcBar.PtInRect(ptLast) && ScrollCodeAt(parts, ScrollAlong(nBar, rcBar, ptLast)) == nCode)
                SendScroll(hWnd, nBar, nCode, 0);
            // Setting the same timer id again replaces the longer first delay with the repeat
            // rate.
            SetTimer(hWnd, kScrollRepeatTimer, kScrollRepeatDelay, nullptr);
            continue;
        }
        if (msg.hwnd == hWnd && (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE || IsButtonUp(msg))) {
            ptLast = ScreenPointOf(msg);
            if (bThumb) {
                const int nPos = ScrollPosFromThumb(hWnd, nBar, parts, ScrollAlong(nBar, rcBar, ptLast) - nGrip);
                // The release sends SB_THUMBPOSITION even where the position has not changed since
                // the last SB_THUMBTRACK.
                if (nPos != nTrackPos || IsButtonUp(msg)) {
                    nTrackPos = nPos;
                    SetScrollTracking(hWnd, nBar, true, nTrackPos);
                    SendScroll(hWnd, nBar, IsButtonUp(msg) ? SB_THUMBPOSITION : SB_THUMBTRACK, nTrackPos);
                }
            }
            if (IsButtonUp(msg))
                break;
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (msg.message == WM_QUIT) {
        // A quit asked for is left for the application's loop; when input ended with the button
        // still down, the thumb ends where it was dragged to.
        if (!LumoraIsInputExhausted())
            PostQuitMessage(static_cast<int>(msg.wParam));
        if (bThumb && IsWindow(hWnd))
            SendScroll(hWnd, nBar, SB_THUMBPOSITION, nTrackPos);
    }
    if (!IsWindow(hWnd))
        return;
    KillTimer(hWnd, kScrollRepeatTimer);
    if (bThumb)
        SetScrollTracking(hWnd, nBar, false, nTrackPos);
    if (GetCapture() == hWnd)
        ReleaseCapture();
    SendScroll(hWnd, nBar, SB_ENDSCROLL, 0);
}

} // namespace lumora::ui
