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
#include "platform/ui/Input.h"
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
    // A press that reaches a window with its keyboard focus (a menu that has just shown) is a
    // click like any other; SDL would drop a press that comes within moments of the focus.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The program draws every pixel of its windows itself: a window surface that SDL backs with
    // a GL texture only adds a copy and a wait for the renderer, which on a software renderer
    // is most of a key's time to the screen and all of an idle editor's blinking caret.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "sdl host: %s\n", SDL_GetError());
        return false;
    }
    m_bOpen = true;
    LumoraHoldXErrors(SDL_GetCurrentVideoDriver(), true);
    LumoraSetPostWakeHandler(&WakeForPost);
    LumoraSetHostTypesText(TRUE);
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
    LumoraSetHostTypesText(FALSE);
    std::vector<HWND> arr;
    for (const auto& [h, w] : m_mapWindows)
        arr.push_back(h);
    for (HWND h : arr)
        Forget(h);
    for (auto& [n, p] : m_mapCursors)
        SDL_FreeCursor(p);
    m_mapCursors.clear();
    SDL_StopTextInput();
    LumoraHoldXErrors(SDL_GetCurrentVideoDriver(), false);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    m_bOpen = false;
}

void CSdlHostImpl::Forget(HWND hWnd)
{
    auto it = m_mapWindows.find(hWnd);
    if (it == m_mapWindows.end())
        return;
    if (it->second.pWindow == m_pKeyboardWindow)
        m_pKeyboardWindow = nullptr;
    const bool bKeysHere = HoldsKeyboard();
    if (it->second.pWindow) {
        m_motionPlace.Forget(SDL_GetWindowID(it->second.pWindow));
        SDL_DestroyWindow(it->second.pWindow);
    }
    m_mapWindows.erase(it);
    m_arrStacked.clear();
    // Without a window manager X gives the keys of a window that goes to no one: a menu or a
    // picker that took them when it showed hands them to the active window's as it goes.
    if (SDL_Window* pActive = ActiveShownWindow(); bKeysHere && pActive != nullptr) {
        m_pKeyboardWindow = pActive;
        SDL_SetWindowInputFocus(pActive);
    }
}

SDL_Window* CSdlHostImpl::ActiveShownWindow() const
{
    const HWND hActive = ::GetActiveWindow();
    auto it = hActive ? m_mapWindows.find(hActive) : m_mapWindows.end();
    return it != m_mapWindows.end() && it->second.bShown ? it->second.pWindow : nullptr;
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
        w.x = rc.left;
        w.y = rc.top;
        w.cx = cx;
        w.cy = cy;
        if (w.fOpacity < 1.0f)
            SDL_SetWindowOpacity(w.pWindow, w.fOpacity);
    }
    WCHAR szTitle[256] = {};
    ::GetWindowTextW(hTopLevel, szTitle, 256);
    if (std::string strTitle = Utf16ToUtf8(szTitle); strTitle != w.strTitle) {
        SDL_SetWindowTitle(w.pWindow, strTitle.c_str());
        w.strTitle = std::move(strTitle);
    }
    if (w.bFullScreen)
        return &w;  // the display decides the SDL window's place and size
    if (w.x != rc.left || w.y != rc.top) {
        SDL_SetWindowPosition(w.pWindow, rc.left, rc.top);
        w.x = rc.left;
        w.y = rc.top;
    }
    if (w.cx != cx || w.cy != cy) {
        SDL_SetWindowSize(w.pWindow, cx, cy);
        w.cx = cx;
        w.cy = cy;
        w.bWholeStale = true;
        m_arrStacked.clear();  // X11 raises a window whose size changes: stack them all again
    }
    return &w;
}

void CSdlHostImpl::CopyToSurface(SdlShownWindow& w, const CPixelBuffer& buffer, const RECT& rcWindow,
                                 const std::vector<CRect>& arrChanged)
{
    SDL_Surface* pSurface = SDL_GetWindowSurface(w.pWindow);
    if (!pSurface)
        return;
    std::vector<SDL_Rect> arrShown;
    for (const CRect& rcChanged : arrChanged) {
        SDL_Rect rc;
        if (CopyRectToSurface(*pSurface, w, buffer, rcWindow, rcChanged, &rc))
            arrShown.push_back(rc);
    }
    if (!arrShown.empty())
        SDL_UpdateWindowSurfaceRects(w.pWindow, arrShown.data(), static_cast<int>(arrShown.size()));
}

bool CSdlHostImpl::CopyRectToSurface(SDL_Surface& surface, const SdlShownWindow& w, const CPixelBuffer& buffer,
                                     const RECT& rcWindow, const CRect& rcChanged, SDL_Rect* prcShown)
{
    SDL_Surface* pSurface = &surface;
    // Full screen, the display shows the screen's part of a frame that lies around it.
    const CPoint ptOffset = w.bFullScreen ? CPoint(-rcWindow.left, -rcWindow.top) : CPoint(0, 0);
    CRect rcSurface(rcChanged);
    rcSurface.OffsetRect(-ptOffset.x, -ptOffset.y);
    rcSurface.IntersectRect(rcSurface, CRect(0, 0, pSurface->w, pSurface->h));
    if (rcSurface.IsRectEmpty())
        return false;
    CRect rcSource(rcSurface);
    rcSource.OffsetRect(ptOffset.x, ptOffset.y);
    rcSource.IntersectRect(rcSource, CRect(0, 0, buffer.Width(), buffer.Height()));
    if (rcSource.IsRectEmpty())
        return false;
    rcSurface = rcSource;
    rcSurface.OffsetRect(-ptOffset.x, -ptOffset.y);
    if (SDL_MUSTLOCK(pSurface))
        SDL_LockSurface(pSurface);
    // Rows are copied one by one, as the buffer may run either way; a surface of another format
    // than the buffer's 0x00RRGGBB words is converted on the way.
    for (int y = 0; y < rcSource.Height(); ++y) {
        const DWORD* pFrom = buffer.Row(rcSource.top + y) + rcSource.left;
        auto* pTo = static_cast<Uint8*>(pSurface->pixels) + static_cast<ptrdiff_t>(rcSurface.top + y) * pSurface->pitch +
                    static_cast<ptrdiff_t>(rcSurface.left) * pSurface->format->BytesPerPixel;
        SDL_ConvertPixels(rcSource.Width(), 1, SDL_PIXELFORMAT_RGB888, pFrom, rcSource.Width() * 4,
                          pSurface->format->format, pTo, pSurface->pitch);
    }
    if (SDL_MUSTLOCK(pSurface))
        SDL_UnlockSurface(pSurface);
    *prcShown = SDL_Rect{rcSurface.left, rcSurface.top, rcSurface.Width(), rcSurface.Height()};
    return true;
}

bool CSdlHostImpl::HoldsKeyboard() const
{
    SDL_Window* pFocus = SDL_GetKeyboardFocus();
    for (const auto& [h, w] : m_mapWindows)
        if (w.pWindow != nullptr && w.pWindow == pFocus)
            return true;
    return false;
}

void CSdlHostImpl::PresentWindow(HWND hTopLevel)
{
    if (!::IsWindowVisible(hTopLevel)) {
        auto it = m_mapWindows.find(hTopLevel);
        if (it != m_mapWindows.end() && it->second.bShown) {
            const bool bHadKeys = SDL_GetKeyboardFocus() == it->second.pWindow;
            SDL_HideWindow(it->second.pWindow);
            // A hidden window that held the keyboard gives it to the active window's.
            if (bHadKeys && m_pKeyboardWindow != nullptr && m_pKeyboardWindow != it->second.pWindow)
                SDL_SetWindowInputFocus(m_pKeyboardWindow);
            it->second.bShown = false;
            if (it->second.pWindow == m_pKeyboardWindow)
                m_pKeyboardWindow = nullptr;
            m_arrStacked.clear();
        }
        return;
    }
    RECT rc{};
    ::GetWindowRect(hTopLevel, &rc);
    std::vector<CRect> arrChanged;
    const bool bChanged = LumoraTakeChangedAreas(hTopLevel, arrChanged) != FALSE;
    auto it = m_mapWindows.find(hTopLevel);
    if (!bChanged && it != m_mapWindows.end() && !it->second.bWholeStale && it->second.bShown &&
        it->second.x == rc.left && it->second.y == rc.top)
        return;  // nothing new to show: the usual case, and a cheap one
    const CPixelBuffer* pBuffer = LumoraRenderWindow(hTopLevel);
    SdlShownWindow* pShown = pBuffer && !pBuffer->IsEmpty() ? Ensure(hTopLevel, rc) : nullptr;
    if (!pShown)
        return;
    // The paints above may have changed more.
    std::vector<CRect> arrMore;
    if (LumoraTakeChangedAreas(hTopLevel, arrMore))
        arrChanged.insert(arrChanged.end(), arrMore.begin(), arrMore.end());
    const bool bNewlyShown = !pShown->bShown;
    if (bNewlyShown) {
        const bool bHadKeys = HoldsKeyboard();
        SDL_ShowWindow(pShown->pWindow);
        pShown->bShown = true;
        pShown->bWholeStale = true;
        // Without a window manager SDL gives every window it shows the X keyboard; a tip or a
        // menu that is not the active window hands it back, or the keys die with it when it goes.
        // It does so when activation is followed, after the restacking, as raising a window may
        // give it the keyboard again.
        if (bHadKeys && pShown->pWindow != m_pKeyboardWindow)
            m_pKeyboardWindow = nullptr;
    }
    if (pShown->bWholeStale) {
        pShown->bWholeStale = false;
        arrChanged.assign(1, CRect(0, 0, pBuffer->Width(), pBuffer->Height()));
    }
    CopyToSurface(*pShown, *pBuffer, rc, arrChanged);
    // After the first copy: making a window's surface may give it a new X window, shown on top.
    if (bNewlyShown) {
        m_arrStacked.clear();
        Restack();
    }
}

void CSdlHostImpl::MarkWhole(HWND hTopLevel)
{
    auto it = m_mapWindows.find(hTopLevel);
    if (it != m_mapWindows.end())
        it->second.bWholeStale = true;
}

// The display stacks the shown windows as the layer does: a window shown later, a topmost
// pop-up or one brought to the top covers the others there too, and an owned window stays
// above its owner, as on the desktop the layer stands in for.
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
    pShown->bWholeStale = true;
    SDL_SetWindowFullscreen(pShown->pWindow, bFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!bFullScreen) {
        pShown->cx = pShown->cy = 0;  // set again to the frame's size
        (void)Ensure(hTopLevel, rc);
    }
    PresentWindow(hTopLevel);
}

void CSdlHostImpl::PresentChanged()
{
    if (!m_bOpen)
        return;
    // Windows that are gone lose their SDL windows.
    std::vector<HWND> arrGone;
    for (const auto& [h, w] : m_mapWindows)
        if (!::IsWindow(h))
            arrGone.push_back(h);
    for (HWND h : arrGone)
        Forget(h);
    for (HWND h = ::GetTopWindow(nullptr); h; h = ::GetWindow(h, GW_HWNDNEXT))
        PresentWindow(h);
    Restack();
    FollowActivation();
    FollowCursor();
    SyncClipboard();
}

// The display's keyboard goes to the layer's active window: when a dialog goes, X would
// otherwise leave the keys with the window that went, and its owner would hear none.
void CSdlHostImpl::FollowActivation()
{
    HWND hActive = ::GetActiveWindow();
    auto it = hActive ? m_mapWindows.find(hActive) : m_mapWindows.end();
    if (it == m_mapWindows.end() || !it->second.bShown || !it->second.pWindow) {
        m_pKeyboardWindow = nullptr;
        return;
    }
    if (it->second.pWindow == m_pKeyboardWindow)
        return;
    m_pKeyboardWindow = it->second.pWindow;
    SDL_SetWindowInputFocus(m_pKeyboardWindow);
}

void CSdlHostImpl::PresentAll()
{
    LumoraUpdateAllWindows();
    for (auto& [h, w] : m_mapWindows)
        w.bWholeStale = true;
    PresentChanged();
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
    if (it == m_mapWindows.end() || !it->second.pWindow)
        return false;
    // What the display shows is the window surface.
    SDL_Surface* pSurface = SDL_GetWindowSurface(it->second.pWindow);
    if (!pSurface)
        return false;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = pSurface->w;
    bmi.bmiHeader.biHeight = -pSurface->h;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (!hbm)
        return false;
    if (SDL_MUSTLOCK(pSurface))
        SDL_LockSurface(pSurface);
    const bool bRead = SDL_ConvertPixels(pSurface->w, pSurface->h, pSurface->format->format, pSurface->pixels,
                                         pSurface->pitch, SDL_PIXELFORMAT_RGB888, pBits, pSurface->w * 4) == 0;
    if (SDL_MUSTLOCK(pSurface))
        SDL_UnlockSurface(pSurface);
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
    m_pImpl->PresentChanged();
    // Sleep until input comes or the next timer (the caret's blink included) is due; posts
    // from other threads wake the wait through an event of their own.
    constexpr int kLongestWaitMs = 1000;
    int nTimeout = kLongestWaitMs;
    ULONGLONG ullDue = 0;
    if (LumoraGetNextTimerDue(&ullDue)) {
        const ULONGLONG ullNow = GetTickCount64();
        nTimeout = ullDue <= ullNow ? 0 : static_cast<int>(std::min<ULONGLONG>(ullDue - ullNow, kLongestWaitMs));
    }
    if (LumoraHasPostsFromOtherThreads())
        nTimeout = 0;
    m_pImpl->PumpEvents(nTimeout);
    return m_bQuit ? FALSE : TRUE;
}

void CSdlHost::PollInput() { m_pImpl->PumpEvents(0); }
void CSdlHost::PresentChanged() { m_pImpl->PresentChanged(); }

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

void CSdlHost::FullScreenChanged(HWND hTopLevel, BOOL bFullScreen) { m_pImpl->SetFullScreen(hTopLevel, bFullScreen != FALSE); }
void CSdlHost::CursorShown(BOOL bShown) { m_pImpl->ShowPointer(bShown != FALSE); }
void CSdlHost::OpacityChanged(HWND hTopLevel, BYTE bAlpha) { m_pImpl->SetOpacity(hTopLevel, bAlpha); }

// The window's opacity goes to the display with the window (it shows where a compositing
// window manager runs); one not made yet takes it when it is.
void CSdlHostImpl::SetOpacity(HWND hTopLevel, BYTE bAlpha)
{
    SdlShownWindow& w = m_mapWindows[hTopLevel];
    w.fOpacity = static_cast<float>(bAlpha) / 255.0f;
    if (w.pWindow)
        SDL_SetWindowOpacity(w.pWindow, w.fOpacity);
}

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
