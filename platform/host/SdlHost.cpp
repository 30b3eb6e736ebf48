#include "platform/host/SdlHost.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/Time.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/SdlHostImpl.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageBoxWindow.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowRender.h"

namespace lumora::sdlhost {
namespace {

CSdlHost*& Installed()
{
    static CSdlHost* p = nullptr;
    return p;
}

} // namespace
} // namespace lumora::sdlhost

// ---- The SDL side -----------------------------------------------------------------------------------

CSdlHostImpl::~CSdlHostImpl() { Close(); }

// A post from another thread ends the event wait at once; the event itself carries nothing.
void CSdlHostImpl::WakeForPost()
{
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
}

bool CSdlHostImpl::Open()
{
    if (m_bOpen)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "sdl host: %s\n", SDL_GetError());
        return false;
    }
    m_bOpen = true;
    LumoraSetPostWakeHandler(&WakeForPost);
    SDL_Rect rcDisplay{};
    if (SDL_GetDisplayBounds(0, &rcDisplay) == 0 && rcDisplay.w > 0 && rcDisplay.h > 0)
        LumoraSetScreenSize(rcDisplay.w, rcDisplay.h);
    SDL_StartTextInput();
    m_dwClipboardSequence = GetClipboardSequenceNumber();
    return true;
}

void CSdlHostImpl::Close()
{
    if (!m_bOpen)
        return;
    LumoraSetPostWakeHandler(nullptr);
    std::vector<HWND> arr;
    for (const auto& [h, w] : m_mapWindows)
        arr.push_back(h);
    for (HWND h : arr)
        Forget(h);
    for (auto& [n, p] : m_mapCursors)
        SDL_FreeCursor(p);
    m_mapCursors.clear();
    SDL_StopTextInput();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    m_bOpen = false;
}

void CSdlHostImpl::Forget(HWND hWnd)
{
    auto it = m_mapWindows.find(hWnd);
    if (it == m_mapWindows.end())
        return;
    if (it->second.pTexture)
        SDL_DestroyTexture(it->second.pTexture);
    if (it->second.pRenderer)
        SDL_DestroyRenderer(it->second.pRenderer);
    if (it->second.pWindow)
        SDL_DestroyWindow(it->second.pWindow);
    m_mapWindows.erase(it);
    m_arrStacked.clear();
}

SdlShownWindow* CSdlHostImpl::Ensure(HWND hTopLevel, const RECT& rc)
{
    const int cx = std::max(1, static_cast<int>(rc.right - rc.left));
    const int cy = std::max(1, static_cast<int>(rc.bottom - rc.top));
    SdlShownWindow& w = m_mapWindows[hTopLevel];
    if (!w.pWindow) {
        // The layer draws every window's frame itself, so the SDL window has none.
        w.pWindow = SDL_CreateWindow("", rc.left, rc.top, cx, cy,
                                     SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
        if (!w.pWindow) {
            std::fprintf(stderr, "sdl host: %s\n", SDL_GetError());
            m_mapWindows.erase(hTopLevel);
            return nullptr;
        }
        w.pRenderer = SDL_CreateRenderer(w.pWindow, -1, 0);
        if (!w.pRenderer)
            w.pRenderer = SDL_CreateRenderer(w.pWindow, -1, SDL_RENDERER_SOFTWARE);
        w.x = rc.left;
        w.y = rc.top;
    }
    WCHAR szTitle[256] = {};
    ::GetWindowTextW(hTopLevel, szTitle, 256);
    if (std::string strTitle = Utf16ToUtf8(szTitle); strTitle != w.strTitle) {
        SDL_SetWindowTitle(w.pWindow, strTitle.c_str());
        w.strTitle = std::move(strTitle);
    }
    if (w.x != rc.left || w.y != rc.top) {
        SDL_SetWindowPosition(w.pWindow, rc.left, rc.top);
        w.x = rc.left;
        w.y = rc.top;
    }
    if (w.cx != cx || w.cy != cy) {
        SDL_SetWindowSize(w.pWindow, cx, cy);
        if (w.pTexture)
            SDL_DestroyTexture(w.pTexture);
        w.pTexture = w.pRenderer ? SDL_CreateTexture(w.pRenderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, cx, cy)
                                 : nullptr;
        w.cx = cx;
        w.cy = cy;
    }
    return &w;
}

void CSdlHostImpl::PresentWindow(HWND hTopLevel)
{
    if (!m_bOpen || !::IsWindow(hTopLevel))
        return;
    if (!::IsWindowVisible(hTopLevel)) {
        auto it = m_mapWindows.find(hTopLevel);
        if (it != m_mapWindows.end() && it->second.bShown) {
            SDL_HideWindow(it->second.pWindow);
            it->second.bShown = false;
            m_arrStacked.clear();
        }
        return;
    }
    const CPixelBuffer* pBuffer = LumoraRenderWindow(hTopLevel);
    RECT rc{};
    ::GetWindowRect(hTopLevel, &rc);
    SdlShownWindow* pShown = pBuffer ? Ensure(hTopLevel, rc) : nullptr;
    if (!pShown || !pShown->pTexture || pBuffer->IsEmpty())
        return;
    const int cx = std::min(pShown->cx, pBuffer->Width());
    const int cy = std::min(pShown->cy, pBuffer->Height());
    void* pPixels = nullptr;
    int nPitch = 0;
    if (SDL_LockTexture(pShown->pTexture, nullptr, &pPixels, &nPitch) == 0) {
        // Both sides hold 0x00RRGGBB words; rows are copied one by one since either may be flipped.
        for (int y = 0; y < cy; ++y)
            std::copy_n(pBuffer->Row(y), cx, reinterpret_cast<Uint32*>(static_cast<Uint8*>(pPixels) + y * nPitch));
        SDL_UnlockTexture(pShown->pTexture);
    }
    SDL_RenderClear(pShown->pRenderer);
    if (pShown->bFullScreen) {
        // The frame lies around the screen; the display shows the screen's part of it.
        const CSize szScreen = LumoraGetScreenSize();
        const SDL_Rect rcSource{static_cast<int>(-rc.left), static_cast<int>(-rc.top), szScreen.cx, szScreen.cy};
        SDL_RenderCopy(pShown->pRenderer, pShown->pTexture, &rcSource, nullptr);
    } else {
        SDL_RenderCopy(pShown->pRenderer, pShown->pTexture, nullptr, nullptr);
    }
    SDL_RenderPresent(pShown->pRenderer);
    if (!pShown->bShown) {
        SDL_ShowWindow(pShown->pWindow);
        pShown->bShown = true;
        Restack();
    }
}

// The display stacks the shown windows as the layer does: a window shown later, a topmost
// pop-up or one brought to the top covers the others there too.
// An owned window stays above its owner, as on the desktop the layer stands in for.
void CSdlHostImpl::Restack()
{
    std::vector<HWND> arrShown;
    for (HWND h = ::GetTopWindow(nullptr); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        auto it = m_mapWindows.find(h);
        if (it != m_mapWindows.end() && it->second.bShown && it->second.pWindow)
            arrShown.push_back(h);
    }
    std::vector<SDL_Window*> arrTopFirst;
    std::vector<HWND> arrPlaced;
    auto isShown = [&](HWND h) { return std::find(arrShown.begin(), arrShown.end(), h) != arrShown.end(); };
    auto place = [&](auto& self, HWND h) -> void {
        if (std::find(arrPlaced.begin(), arrPlaced.end(), h) != arrPlaced.end())
            return;
        arrPlaced.push_back(h);
        for (HWND hOwned : arrShown)
            if (::GetWindow(hOwned, GW_OWNER) == h)
                self(self, hOwned);
        arrTopFirst.push_back(m_mapWindows[h].pWindow);
    };
    for (HWND h : arrShown) {
        HWND hOwner = ::GetWindow(h, GW_OWNER);
        if (hOwner == nullptr || !isShown(hOwner))
            place(place, h);
    }
    if (arrTopFirst == m_arrStacked)
        return;
    m_arrStacked = arrTopFirst;
    for (auto it = arrTopFirst.rbegin(); it != arrTopFirst.rend(); ++it)
        SDL_RaiseWindow(*it);
}

void CSdlHostImpl::SetFullScreen(HWND hTopLevel, bool bFullScreen)
{
    if (!m_bOpen)
        return;
    if (!::IsWindow(hTopLevel)) {
        Forget(hTopLevel);  // the frame went while full screen
        return;
    }
    RECT rc{};
    ::GetWindowRect(hTopLevel, &rc);
    SdlShownWindow* pShown = Ensure(hTopLevel, rc);
    if (!pShown || pShown->bFullScreen == bFullScreen)
        return;
    pShown->bFullScreen = bFullScreen;
    SDL_SetWindowFullscreen(pShown->pWindow, bFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    PresentWindow(hTopLevel);
}

void CSdlHostImpl::PresentAll()
{
    // Windows that are gone lose their SDL windows.
    std::vector<HWND> arrGone;
    for (const auto& [h, w] : m_mapWindows)
        if (!::IsWindow(h))
            arrGone.push_back(h);
    for (HWND h : arrGone)
        Forget(h);
    LumoraUpdateAllWindows();
    for (HWND h = ::GetTopWindow(nullptr); h; h = ::GetWindow(h, GW_HWNDNEXT))
        PresentWindow(h);
    Restack();
}

HWND CSdlHostImpl::WindowFromSdlId(Uint32 nId) const
{
    for (const auto& [h, w] : m_mapWindows)
        if (w.pWindow && SDL_GetWindowID(w.pWindow) == nId)
            return h;
    return nullptr;
}

Uint32 CSdlHostImpl::SdlIdOf(HWND hTopLevel) const
{
    auto it = m_mapWindows.find(hTopLevel);
    return it == m_mapWindows.end() || !it->second.pWindow ? 0 : SDL_GetWindowID(it->second.pWindow);
}

bool CSdlHostImpl::Screenshot(HWND hTopLevel, const char* pszUtf8Path) const
{
    auto it = m_mapWindows.find(hTopLevel);
    if (it == m_mapWindows.end() || !it->second.pRenderer || !it->second.pTexture)
        return false;
    const SdlShownWindow& w = it->second;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = w.cx;
    bmi.bmiHeader.biHeight = -w.cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (!hbm)
        return false;
    // The renderer's back buffer is drawn again and read back before anything else touches it.
    SDL_RenderClear(w.pRenderer);
    SDL_RenderCopy(w.pRenderer, w.pTexture, nullptr, nullptr);
    const bool bRead = SDL_RenderReadPixels(w.pRenderer, nullptr, SDL_PIXELFORMAT_RGB888, pBits, w.cx * 4) == 0;
    SDL_RenderPresent(w.pRenderer);
    const bool bSaved = bRead && ::SaveBitmapToPng(hbm, pszUtf8Path);
    ::DeleteObject(hbm);
    return bSaved;
}

// ---- The host ------------------------------------------------------------------------------------

CSdlHost::CSdlHost() : m_pImpl(std::make_unique<CSdlHostImpl>()) {}
CSdlHost::~CSdlHost() = default;

BOOL CSdlHost::Open() { return m_pImpl->Open(); }
void CSdlHost::Close() { m_pImpl->Close(); }

BOOL CSdlHost::WaitForInput()
{
    if (m_bQuit)
        return FALSE;
    m_pImpl->PresentAll();
    m_pImpl->FollowCursor();
    m_pImpl->SyncClipboard();
    // Wake for the next timer (the caret's blink included), or every 50 ms to follow the clipboard.
    constexpr int kIdleWaitMs = 50;
    int nTimeout = kIdleWaitMs;
    ULONGLONG ullDue = 0;
    if (LumoraGetNextTimerDue(&ullDue)) {
        const ULONGLONG ullNow = GetTickCount64();
        nTimeout = ullDue <= ullNow ? 0 : static_cast<int>(std::min<ULONGLONG>(ullDue - ullNow, kIdleWaitMs));
    }
    if (LumoraHasPostsFromOtherThreads())
        nTimeout = 0;
    m_pImpl->PumpEvents(nTimeout);
    return m_bQuit ? FALSE : TRUE;
}

UINT CSdlHost::ChoosePopupMenuItem(HMENU hMenu, UINT nFlags, int x, int y, HWND hWndOwner)
{
    // Reached only when a script answers the menu (or no display is up).
    return CHeadlessHost::Get().ChoosePopupMenuItem(hMenu, nFlags, x, y, hWndOwner);
}

BOOL CSdlHost::ShowsPopupMenus() const
{
    return m_pImpl->IsOpen() ? TRUE : FALSE;
}

BOOL CSdlHost::HasScriptedMenuAnswer() const
{
    return CHeadlessHost::Get().HasQueuedMenuAnswer();
}

CommonDialogAnswer CSdlHost::AnswerCommonDialog(const CommonDialogRequest& request)
{
    // Reached only when a script answers the dialog (or no display is up).
    return CHeadlessHost::Get().AnswerCommonDialog(request);
}

BOOL CSdlHost::ShowsCommonDialog(const CommonDialogRequest&)
{
    return m_pImpl->IsOpen() && !CHeadlessHost::Get().HasQueuedDialogAnswer() ? TRUE : FALSE;
}

// A window presented between waits (the show's frames, which a 15 ms timer keeps coming) also
// takes in what the display has for the program, so its input and exposures are not starved.
void CSdlHost::WindowPainted(HWND hTopLevel)
{
    m_pImpl->PresentWindow(hTopLevel);
    if (!m_bInPresentPump) {
        m_bInPresentPump = true;
        m_pImpl->PumpEvents(0);
        m_bInPresentPump = false;
    }
}
void CSdlHost::FullScreenChanged(HWND hTopLevel, BOOL bFullScreen) { m_pImpl->SetFullScreen(hTopLevel, bFullScreen != FALSE); }
void CSdlHost::CursorShown(BOOL bShown) { m_pImpl->ShowPointer(bShown != FALSE); }

void CSdlHost::Present()
{
    m_pImpl->PresentAll();
    m_pImpl->PumpEvents(0);
}

unsigned int CSdlHost::GetSdlWindowId(HWND hTopLevel) const { return m_pImpl->SdlIdOf(hTopLevel); }

BOOL CSdlHost::SaveScreenshotPng(HWND hTopLevel, const char* pszUtf8Path) const
{
    return m_pImpl->Screenshot(hTopLevel, pszUtf8Path);
}

// The box is a window of the layer, drawn with its fonts: SDL's own boxes draw with the X
// server's core fonts, which have no Chinese.
int CSdlHost::ShowMessageBox(const MessageBoxRequest& request)
{
    return LumoraRunMessageBoxWindow(request);
}

// ---- Installation ------------------------------------------------------------------------------------

BOOL LumoraInstallHostFromEnvironment()
{
    const char* pszHost = std::getenv("LUMORA_HOST");
    const bool bDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!pszHost || std::string(pszHost) != "sdl" || !bDisplay)
        return FALSE;
    if (lumora::sdlhost::Installed())
        return TRUE;
    auto* pHost = new CSdlHost;
    if (!pHost->Open()) {
        delete pHost;
        return FALSE;
    }
    lumora::sdlhost::Installed() = pHost;
    LumoraSetUiHost(pHost);
    LumoraSetMessageBoxService(pHost);
    LumoraSetDesktopOpener(&LumoraDesktopLauncher());
    return TRUE;
}

CSdlHost* LumoraGetSdlHost() { return lumora::sdlhost::Installed(); }

void LumoraUninstallSdlHost()
{
    CSdlHost* pHost = lumora::sdlhost::Installed();
    if (!pHost)
        return;
    LumoraSetUiHost(nullptr);
    LumoraSetMessageBoxService(nullptr);
    LumoraSetDesktopOpener(nullptr);
    pHost->Close();
    delete pHost;
    lumora::sdlhost::Installed() = nullptr;
}
