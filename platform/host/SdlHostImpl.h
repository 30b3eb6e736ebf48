#pragma once
// The SDL side of the real display host. Only the SDL host's sources include this (and SDL).

#include <SDL2/SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/String.h"
#include "platform/ui/WinUser.h"

struct SdlShownWindow {
    SDL_Window* pWindow = nullptr;
    SDL_Renderer* pRenderer = nullptr;
    SDL_Texture* pTexture = nullptr;
    int cx = 0;
    int cy = 0;
    int x = 0;
    int y = 0;
    bool bShown = false;
    std::string strTitle;  // the title the display shows, in UTF-8
    bool bFullScreen = false;  // desktop full screen: the window's client part fills the display
};

class CSdlHostImpl {
public:
    CSdlHostImpl() = default;
    ~CSdlHostImpl();
    CSdlHostImpl(const CSdlHostImpl&) = delete;
    CSdlHostImpl& operator=(const CSdlHostImpl&) = delete;

    bool Open();
    static void WakeForPost();
    bool IsOpen() const { return m_bOpen; }
    void Close();

    // ---- Windows (SdlHost.cpp)
    void PresentAll();
    void PresentWindow(HWND hTopLevel);
    HWND WindowFromSdlId(Uint32 nId) const;
    Uint32 SdlIdOf(HWND hTopLevel) const;
    bool Screenshot(HWND hTopLevel, const char* pszUtf8Path) const;
    void SetFullScreen(HWND hTopLevel, bool bFullScreen);
    void Restack();

    // ---- Input (SdlHostInput.cpp)
    // Waits up to nTimeoutMs for an event and handles it and every event behind it.
    void PumpEvents(int nTimeoutMs);
    void FollowCursor();
    // The pointer follows the ShowCursor counter.
    void ShowPointer(bool bShown);
    void SyncClipboard();

private:
    void Forget(HWND hWnd);
    SdlShownWindow* Ensure(HWND hTopLevel, const RECT& rc);
    void HandleEvent(const SDL_Event& e);
    POINT ToScreen(Uint32 nWindowId, int x, int y) const;

    std::unordered_map<HWND, SdlShownWindow> m_mapWindows;
    // The shown SDL windows from the top, as last stacked on the display.
    std::vector<SDL_Window*> m_arrStacked;
    bool m_bOpen = false;
    bool m_bComposing = false;
    HCURSOR m_hCursorShown = nullptr;
    bool m_bPointerHidden = false;
    bool m_bCursorStale = false;  // the shown shape must be set again
    // SDL's system shapes by SDL_SystemCursor; the program's pictures from this key up, by the
    // handle's serial number.
    static constexpr int kPictureCursorKeyBase = 1 << 16;
    std::unordered_map<int, SDL_Cursor*> m_mapCursors;
    DWORD m_dwClipboardSequence = 0;
    CString m_strClipboard;
};

// The virtual key of an SDL key; 0 for keys the layer does not know.
UINT LumoraVirtualKeyFromSdl(SDL_Keycode nKey, SDL_Scancode nScan);
