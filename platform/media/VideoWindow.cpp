/*
 * Carries frames from the thread that produces them to a window that paints them. Store copies a
 * frame in under the mutex and posts at most one private message; the window procedure then
 * re-arms that notice and invalidates itself, and WM_PAINT copies the newest frame out and
 * stretches it. Frames that arrive faster than the window paints replace one another. The window
 * reaches its frames through GWLP_USERDATA, and the frames hold the window in an atomic handle
 * that WM_NCDESTROY clears.
 */
#include "platform/media/VideoWindow.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

namespace lumora::media {
namespace {

constexpr UINT kFrameMessage = WM_USER + 1;
constexpr char16_t kVideoWindowClass[] = u"LumoraVideoWindow";
// Child, clipping its siblings: the video window's style as owners expect it.
constexpr DWORD kVideoWindowStyle = WS_CHILD | WS_CLIPSIBLINGS;

void PaintFrame(HWND hWnd, CVideoFrames* pFrames)
{
    PAINTSTRUCT ps{};
    HDC hDC = BeginPaint(hWnd, &ps);
    RECT rc{};
    GetClientRect(hWnd, &rc);
    std::vector<DWORD> arrPixels;
    int nWidth = 0;
    int nHeight = 0;
    // Copy hands over a private copy, so the mutex is not held during the slow drawing and Store
    // is not blocked by it.
    if (pFrames && pFrames->Copy(&arrPixels, &nWidth, &nHeight)) {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = nWidth;
        bmi.bmiHeader.biHeight = -nHeight;  // rows from the top
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        StretchDIBits(hDC, 0, 0, rc.right, rc.bottom, 0, 0, nWidth, nHeight, arrPixels.data(), &bmi,
                      DIB_RGB_COLORS, SRCCOPY);
    } else {
        FillRect(hDC, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    EndPaint(hWnd, &ps);
}

bool IsChildVideo(HWND hWnd) { return (GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD) != 0; }

// The owner is the drain of the video's input, as the show expects: a click on the video is
// a click on the slide. A child lets the mouse through; the full-screen pop-up hands its mouse
// (in the owner's coordinates) and its keys on.
bool DrainInput(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    const bool bMouse = nMsg >= WM_MOUSEFIRST && nMsg <= WM_MOUSELAST && nMsg != WM_MOUSEWHEEL;
    const bool bKey = nMsg >= WM_KEYFIRST && nMsg <= WM_KEYLAST;
    // GW_OWNER yields null for a child window, which has a parent instead, so forwarding concerns
    // owned pop-ups alone.
    HWND hWndOwner = GetWindow(hWnd, GW_OWNER);
    if ((!bMouse && !bKey) || IsChildVideo(hWnd) || !hWndOwner)
        return false;
    if (bMouse) {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        MapWindowPoints(hWnd, hWndOwner, &pt, 1);
        // With the pop-up at the screen's origin and the owner's client area starting at (100,
        // 50), a click at (300, 200) is sent on as (200, 150). The WORD casts keep negative
        // results intact: -5 travels as 0xFFFB and GET_X_LPARAM reads -5 again.
        lParam = MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
    }
    SendMessageW(hWndOwner, nMsg, wParam, lParam);
    return true;
}

LRESULT VideoWindowProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    auto* pFrames = reinterpret_cast<CVideoFrames*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    // This runs before the switch, so input that was handed to the owner gets no default handling
    // here as well.
    if (DrainInput(hWnd, nMsg, wParam, lParam))
        return 0;
    switch (nMsg) {
    case WM_NCHITTEST:
        // HTTRANSPARENT makes the system look further among the windows beneath of the same
        // thread, so the parent receives the mouse in its own coordinates.
        if (IsChildVideo(hWnd))
            return HTTRANSPARENT;
        break;
    case kFrameMessage:
        // Clear the flag before the repaint, not after it: a frame stored once painting has begun
        // then posts a new message. Cleared afterwards, such a frame could stay undrawn.
        if (pFrames)
            pFrames->MarkDrawn();
        InvalidateRect(hWnd, nullptr, FALSE);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the frame covers the window
    case WM_PAINT:
        PaintFrame(hWnd, pFrames);
        return 0;
    case WM_NCDESTROY:
        // The frames may already point to a newer window; clearing without this comparison would
        // cut that one off.
        if (pFrames && pFrames->GetWindow() == hWnd)
            pFrames->SetWindow(nullptr);
        break;
    default:
        break;
    }
    return DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

void RegisterVideoWindowClass()
{
    // A static local is initialised once, even with concurrent callers, so later calls register
    // nothing.
    static const bool bRegistered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = VideoWindowProc;
        wc.lpszClassName = kVideoWindowClass;
        RegisterClassW(&wc);
        return true;
    }();
    (void)bRegistered;
}

} // namespace

void CVideoFrames::Store(const BYTE* pPixels, int nWidth, int nHeight, int nStride)
{
    // The stride test also refuses negative strides, so bottom-up images must be turned over by
    // the caller.
    if (!pPixels || nWidth <= 0 || nHeight <= 0 || nStride < nWidth * 4)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_arrPixels.resize(static_cast<size_t>(nWidth) * nHeight);
        // Copying row by row drops the padding: for a width of 3 and a stride of 16, 12 bytes are
        // kept and 4 skipped.
        for (int y = 0; y < nHeight; ++y)
            std::memcpy(&m_arrPixels[static_cast<size_t>(y) * nWidth], pPixels + static_cast<size_t>(y) * nStride,
                        static_cast<size_t>(nWidth) * 4);
        m_nWidth = nWidth;
        m_nHeight = nHeight;
    }
    HWND hWnd = m_hWnd.load();
    // exchange returns the old value, so only the first frame after a MarkDrawn posts. Without a
    // window the flag stays untouched.
    if (hWnd && !m_bTold.exchange(true))
        PostMessageW(hWnd, kFrameMessage, 0, 0);
}

BOOL CVideoFrames::Copy(std::vector<DWORD>* pPixels, int* pnWidth, int* pnHeight) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_arrPixels.empty())
        return FALSE;
    *pPixels = m_arrPixels;
    *pnWidth = m_nWidth;
    *pnHeight = m_nHeight;
    return TRUE;
}

BOOL CVideoFrames::GetSize(int* pnWidth, int* pnHeight) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_arrPixels.empty())
        return FALSE;
    *pnWidth = m_nWidth;
    *pnHeight = m_nHeight;
    return TRUE;
}

HWND CreateVideoWindow(HWND hWndOwner, const RECT& rc, BOOL bVisible, VideoPlacement placement, CVideoFrames* pFrames)
{
    RegisterVideoWindowClass();
    const DWORD dwVisible = bVisible ? WS_VISIBLE : 0;
    HWND hWnd = nullptr;
    if (placement == VideoPlacement::FullScreen) {
        hWnd = CreateWindowExW(WS_EX_TOPMOST, kVideoWindowClass, u"", WS_POPUP | dwVisible, 0, 0,
                               GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), hWndOwner, nullptr,
                               nullptr, nullptr);
    } else {
        hWnd = CreateWindowExW(0, kVideoWindowClass, u"", kVideoWindowStyle | dwVisible, rc.left, rc.top,
                               rc.right - rc.left, rc.bottom - rc.top, hWndOwner, nullptr, nullptr, nullptr);
    }
    if (!hWnd)
        return nullptr;
    // Messages sent during CreateWindowExW find this pointer still null, which is why the window
    // procedure and PaintFrame test it.
    SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pFrames));
    pFrames->SetWindow(hWnd);
    return hWnd;
}

} // namespace lumora::media
