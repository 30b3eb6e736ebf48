#pragma once
// Child windows that only paint themselves (the pictures and previews of the common dialogs): a
// window class whose procedure paints with one function between BeginPaint and EndPaint and
// leaves the background alone, since the function fills the whole client area.

#include "platform/ui/WinUser.h"

namespace lumora::ui {

using PaintedChildPainter = void (*)(HWND hWnd, HDC hDC);

// The procedure's work: WM_PAINT paints with pfnPaint, WM_ERASEBKGND is answered as done, the
// rest goes to DefWindowProcW.
LRESULT PaintedChildMessage(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam, PaintedChildPainter pfnPaint);
// Registers the class with the arrow cursor; false when it could not be registered.
bool RegisterPaintedChildClass(LPCWSTR pszClassName, WNDPROC pfnWndProc);

template <PaintedChildPainter pfnPaint>
LRESULT PaintedChildProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    return PaintedChildMessage(hWnd, nMsg, wParam, lParam, pfnPaint);
}

// Registers the class of the windows pfnPaint paints, once: after one call has succeeded the
// later ones do nothing.
template <PaintedChildPainter pfnPaint>
void RegisterPaintedChild(LPCWSTR pszClassName)
{
    static bool bRegistered = false;
    if (!bRegistered)
        bRegistered = RegisterPaintedChildClass(pszClassName, &PaintedChildProc<pfnPaint>);
}

} // namespace lumora::ui
