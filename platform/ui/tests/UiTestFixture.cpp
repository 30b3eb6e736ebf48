/*
 * Supplies a plain window class and a log of the messages its procedure receives. MakeTestWindow
 * asks TestWindowClass for the name, so the class is registered on first use. All its windows
 * share one log, which nothing here empties.
 */
#include "platform/ui/tests/UiTestFixture.h"

#include "platform/ui/SystemMetrics.h"

namespace {

LRESULT TestWindowProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Logged before the default handling, so a message precedes those that DefWindowProc sends in
    // turn.
    TestLog().arr.push_back({hWnd, nMsg, wParam, lParam});
    return DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

} // namespace

MessageLog& TestLog()
{
    static MessageLog log;
    return log;
}

LPCWSTR TestWindowClass()
{
    static bool bRegistered = false;
    // A failed registration leaves the flag false, and the next call tries again.
    if (!bRegistered) {
        WNDCLASSW wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = TestWindowProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
        wc.lpszClassName = u"LumoraTestWindow";
        bRegistered = RegisterClassW(&wc) != 0;
    }
    return u"LumoraTestWindow";
}

HWND MakeTestWindow(DWORD dwStyle, HWND hParent, int x, int y, int cx, int cy, UINT nID)
{
    return CreateWindowExW(0, TestWindowClass(), u"test", dwStyle, x, y, cx, cy, hParent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), nullptr, nullptr);
}
