/*
 * Gives control tests a parent window, plus helpers that inject input, read pixels and build
 * bitmaps. The window procedure records child notifications in the one ControlParent behind
 * TestParent() and answers through its callbacks or with defaults. MakeControlParent resets that
 * shared object, so a test sets its callbacks after creating the parent, and two live parents
 * would share one log. The input helpers pump messages before they return, so a test can look at
 * the log straight away.
 */
#include "platform/ui/tests/ControlTestParent.h"

#include "platform/ui/CommonControls.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowRender.h"

namespace {

LRESULT ControlParentProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    ControlParent& p = TestParent();
    switch (nMsg) {
    case WM_COMMAND:
        p.arrEvents.push_back({nMsg, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
        return 0;
    case WM_NOTIFY: {
        auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
        p.arrEvents.push_back({nMsg, static_cast<UINT>(pHeader->idFrom), pHeader->code, pHeader->hwndFrom});
        return p.fnNotify ? p.fnNotify(pHeader) : 0;
    }
    case WM_DRAWITEM: {
        auto* pdis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        p.arrEvents.push_back({nMsg, pdis->CtlID, pdis->itemID, pdis->hwndItem});
        if (p.fnDrawItem)
            p.fnDrawItem(pdis);
        return TRUE;
    }
    case WM_MEASUREITEM: {
        auto* pmis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // MEASUREITEMSTRUCT carries no window handle, so this event's hWndFrom is null.
        p.arrEvents.push_back({nMsg, pmis->CtlID, pmis->itemID, nullptr});
        if (p.nMeasureHeight)
            pmis->itemHeight = p.nMeasureHeight;
        return TRUE;
    }
    case WM_DELETEITEM: {
        auto* pdis = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
        p.arrEvents.push_back({nMsg, pdis->CtlID, pdis->itemID, pdis->hwndItem});
        return TRUE;
    }
    case WM_COMPAREITEM: {
        auto* pcis = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
        // The second item's id is the one recorded. The answer orders by item data: 3 against 7
        // gives -1, equal values give 0.
        p.arrEvents.push_back({nMsg, pcis->CtlID, pcis->itemID2, pcis->hwndItem});
        // Item data compared as numbers.
        return pcis->itemData1 < pcis->itemData2 ? -1 : pcis->itemData1 > pcis->itemData2 ? 1 : 0;
    }
    default:
        return DefWindowProcW(hWnd, nMsg, wParam, lParam);
    }
}

} // namespace

ControlParent& TestParent()
{
    static ControlParent parent;
    return parent;
}

HWND MakeControlParent(int x, int y, int cx, int cy)
{
    static bool bRegistered = false;
    if (!bRegistered) {
        WNDCLASSW wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ControlParentProc;
        // A window class accepts a system colour index plus one in place of a real brush handle.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_BTNFACE + 1));
        wc.lpszClassName = u"LumoraControlParent";
        // Stays false when registration fails, so the next call tries again.
        bRegistered = RegisterClassW(&wc) != 0;
    }
    LumoraRegisterStandardControls();
    // Reset before the window exists: events sent during creation stay in the log, and callbacks
    // left by an earlier test are gone.
    TestParent() = ControlParent{};
    return CreateWindowExW(0, u"LumoraControlParent", u"controls", WS_POPUP | WS_VISIBLE, x, y, cx, cy, nullptr,
                           nullptr, nullptr, nullptr);
}

void ClickClient(HWND hWnd, int x, int y, bool bDouble)
{
    POINT pt{x, y};
    ::ClientToScreen(hWnd, &pt);
    for (int i = 0; i < (bDouble ? 2 : 1); ++i) {
        LumoraInjectMouseButton(VK_LBUTTON, TRUE, pt.x, pt.y);
        LumoraInjectMouseButton(VK_LBUTTON, FALSE, pt.x, pt.y);
    }
    CHeadlessHost::Get().PumpMessages();
}

void PressKey(UINT nVirtKey)
{
    LumoraInjectKey(nVirtKey, TRUE);
    LumoraInjectKey(nVirtKey, FALSE);
    CHeadlessHost::Get().PumpMessages();
}

COLORREF ClientPixel(HWND hWnd, int x, int y)
{
    LumoraUpdateAllWindows();
    RECT rcWindow{};
    ::GetWindowRect(hWnd, &rcWindow);
    POINT pt{x, y};
    ::ClientToScreen(hWnd, &pt);
    // The lookup counts from the window's corner, borders included, so the point goes from client
    // to screen and then loses the window's origin. With a client area starting 2 pixels in,
    // client (0, 0) reads pixel (2, 2).
    return LumoraGetWindowPixel(hWnd, pt.x - rcWindow.left, pt.y - rcWindow.top);
}

HBITMAP MakeBitmap(int cx, int cy, const std::function<COLORREF(int, int)>& fnPixel)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    // A negative height makes the bitmap top-down, so that row y starts at y * cx below.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hbm = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    auto* p = static_cast<DWORD*>(pBits);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            const COLORREF cr = fnPixel(x, y);
            // COLORREF holds red in its low byte, while a 32-bit DIB pixel holds blue there.
            // RGB(255, 0, 0) is 0x0000FF and is stored as 0xFF0000.
            p[y * cx + x] = (GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr);
        }
    return hbm;
}
