/*
 * Follows the mouse in modal loops while a window is moved, sized or has its close box held. Each
 * loop takes the capture and pumps messages itself, handing unrelated ones on, until the button is
 * released, the capture is lost, the window is destroyed or a quit message arrives. Handlers run
 * inside these loops and may destroy the window, so it is checked again before further use. A drag
 * is computed from the starting rectangle and limits, not from the previous step, so clamping does
 * not accumulate errors.
 */
#include "platform/ui/FrameTrack.h"

#include <algorithm>

#include "platform/base/Rect.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/UiHost.h"

namespace lumora::ui {

namespace {

bool IsMouseMessage(UINT nMsg) { return nMsg == WM_MOUSEMOVE || nMsg == WM_NCMOUSEMOVE; }
bool IsReleaseMessage(UINT nMsg) { return nMsg == WM_LBUTTONUP || nMsg == WM_NCLBUTTONUP; }

bool MovesLeft(UINT n) { return n == WMSZ_LEFT || n == WMSZ_TOPLEFT || n == WMSZ_BOTTOMLEFT; }
bool MovesRight(UINT n) { return n == WMSZ_RIGHT || n == WMSZ_TOPRIGHT || n == WMSZ_BOTTOMRIGHT; }
bool MovesTop(UINT n) { return n == WMSZ_TOP || n == WMSZ_TOPLEFT || n == WMSZ_TOPRIGHT; }
bool MovesBottom(UINT n) { return n == WMSZ_BOTTOM || n == WMSZ_BOTTOMLEFT || n == WMSZ_BOTTOMRIGHT; }

// The rectangle after dragging by (dx, dy), kept within the window's limits on the edge that moves.
RECT DraggedRect(const RECT& rcStart, UINT nSizeEdge, int dx, int dy, const MINMAXINFO& info)
{
    // A move shifts the rectangle without applying the size limits.
    RECT rc = rcStart;
    if (nSizeEdge == 0) {
        OffsetRect(&rc, dx, dy);
        return rc;
    }
    // std::clamp needs its upper bound to be no less than the lower one. A window that answers
    // with a maximum below its minimum is therefore held at the minimum.
    const auto clampWidth = [&](int cx) { return std::clamp(cx, static_cast<int>(info.ptMinTrackSize.x), std::max<int>(info.ptMinTrackSize.x, info.ptMaxTrackSize.x)); };
    const auto clampHeight = [&](int cy) { return std::clamp(cy, static_cast<int>(info.ptMinTrackSize.y), std::max<int>(info.ptMinTrackSize.y, info.ptMaxTrackSize.y)); };
    // The opposite edge stays put. With left 100, right 300, a minimum width of 120 and dx = 150,
    // the width 200 - 150 = 50 is raised to 120 and left becomes 180.
    if (MovesLeft(nSizeEdge))
        rc.left = rc.right - clampWidth(rcStart.right - rcStart.left - dx);
    if (MovesRight(nSizeEdge))
        rc.right = rc.left + clampWidth(rcStart.right - rcStart.left + dx);
    if (MovesTop(nSizeEdge))
        rc.top = rc.bottom - clampHeight(rcStart.bottom - rcStart.top - dy);
    if (MovesBottom(nSizeEdge))
        rc.bottom = rc.top + clampHeight(rcStart.bottom - rcStart.top + dy);
    return rc;
}

void PlaceWindow(HWND hWnd, RECT rc)
{
    // The rectangle is in screen coordinates, but a child is positioned in its parent's client
    // area. The style test is needed because GetParent also returns the owner of a pop-up, which
    // is placed in screen coordinates.
    if (HWND hParent = GetParent(hWnd); hParent && (GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD))
        MapWindowPoints(nullptr, hParent, reinterpret_cast<LPPOINT>(&rc), 2);
    SetWindowPos(hWnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// A tracking loop that ends on WM_QUIT has taken it from the queue, so it is posted again for the
// outer message loop, unless input is reported as exhausted.
void RequeueQuit(const MSG& msg)
{
    if (msg.message == WM_QUIT && !LumoraIsInputExhausted())
        PostQuitMessage(static_cast<int>(msg.wParam));
}

} // namespace

void QueryMinMaxInfo(HWND hWnd, MINMAXINFO* pInfo)
{
    *pInfo = MINMAXINFO{};
    // The defaults must be in place before the message is sent, since a handler may change just
    // some of the fields.
    pInfo->ptMaxSize = {GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
    pInfo->ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    pInfo->ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    SendMessageW(hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(pInfo));
}

// Maximised and minimised windows are not tracked. The limits are asked for once, before the drag
// begins.
void TrackMoveSize(HWND hWnd, UINT nSizeEdge, POINT ptStart)
{
    if (!IsWindow(hWnd) || IsZoomed(hWnd) || IsIconic(hWnd))
        return;
    RECT rcStart;
    GetWindowRect(hWnd, &rcStart);
    MINMAXINFO info;
    QueryMinMaxInfo(hWnd, &info);
    SendMessageW(hWnd, WM_ENTERSIZEMOVE, 0, 0);
    SetCapture(hWnd);
    MSG msg{};
    while (IsWindow(hWnd) && GetCapture() == hWnd && GetMessageW(&msg, nullptr, 0, 0)) {
        // Esc leaves by the common path below, so the capture is still released and
        // WM_EXITSIZEMOVE still sent.
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            PlaceWindow(hWnd, rcStart);
            break;
        }
        if (msg.hwnd != hWnd || !(IsMouseMessage(msg.message) || IsReleaseMessage(msg.message))) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            continue;
        }
        // The cursor as it was when the message was queued: the window may have moved since.
        RECT rc = DraggedRect(rcStart, nSizeEdge, msg.pt.x - ptStart.x, msg.pt.y - ptStart.y, info);
        // The handler may alter rc, and the altered rectangle is the one applied.
        SendMessageW(hWnd, nSizeEdge ? WM_SIZING : WM_MOVING, nSizeEdge, reinterpret_cast<LPARAM>(&rc));
        // Returning here loses no quit message, as msg is a mouse message at this point.
        if (!IsWindow(hWnd))
            return;
        PlaceWindow(hWnd, rc);
        // Tested after placing, so the release point decides the final position.
        if (IsReleaseMessage(msg.message))
            break;
    }
    RequeueQuit(msg);
    if (!IsWindow(hWnd))
        return;
    // The loop may have ended because another window took the capture, which must then be left
    // alone.
    if (GetCapture() == hWnd)
        ReleaseCapture();
    SendMessageW(hWnd, WM_EXITSIZEMOVE, 0, 0);
}

void TrackCloseBox(HWND hWnd)
{
    SetCapture(hWnd);
    MSG msg{};
    bool bReleasedOnBox = false;
    while (IsWindow(hWnd) && GetCapture() == hWnd && GetMessageW(&msg, nullptr, 0, 0)) {
        if (msg.hwnd == hWnd && IsReleaseMessage(msg.message)) {
            // With the capture held, the release can happen anywhere on the screen, so the window
            // is asked what lies under that point.
            const LRESULT nHit = SendMessageW(hWnd, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(msg.pt.x), static_cast<WORD>(msg.pt.y)));
            bReleasedOnBox = nHit == HTCLOSE;
            break;
        }
        // Moves are swallowed while the box is held.
        if (msg.hwnd == hWnd && IsMouseMessage(msg.message))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    RequeueQuit(msg);
    if (!IsWindow(hWnd))
        return;
    if (GetCapture() == hWnd)
        ReleaseCapture();
    // Sent after the capture is released, because closing may open a dialog or destroy the window.
    // msg still holds the release message, so its point goes along.
    if (bReleasedOnBox)
        SendMessageW(hWnd, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(static_cast<WORD>(msg.pt.x), static_cast<WORD>(msg.pt.y)));
}

} // namespace lumora::ui
