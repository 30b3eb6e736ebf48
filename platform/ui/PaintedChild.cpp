/*
 * Answers paint and erase messages for a child window by calling a painter the caller supplies,
 * and registers the window class that the header's templates need.
 */
#include "platform/ui/PaintedChild.h"

namespace lumora::ui {

LRESULT PaintedChildMessage(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam, PaintedChildPainter pfnPaint)
{
    if (nMsg == WM_PAINT) {
        PAINTSTRUCT ps;
        // BeginPaint marks the window's damaged area as repainted; without it Windows would go on
        // sending WM_PAINT.
        HDC hDC = ::BeginPaint(hWnd, &ps);
        if (hDC)
            pfnPaint(hWnd, hDC);
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    if (nMsg == WM_ERASEBKGND)
        return 1;
    return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

bool RegisterPaintedChildClass(LPCWSTR pszClassName, WNDPROC pfnWndProc)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = pfnWndProc;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = pszClassName;
    return ::RegisterClassW(&wc) != 0;
}

} // namespace lumora::ui
