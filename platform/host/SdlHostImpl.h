#pragma once
// The SDL side of the real display host. Only the SDL host's sources include this (and SDL).

#include <SDL2/SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

class CPixelBuffer;

#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/host/SdlMotionPlace.h"
#include "platform/host/SdlXErrors.h"
#include "platform/ui/WinUser.h"

// A top-level window as SDL shows it: its SDL window and the window surface that holds the
// pixels on the display. The layer's back buffer is copied in by the changed part only.
struct SdlShownWindow {
    SDL_Window* pWindow = nullptr;
    int cx = 0;
    int cy = 0;
    int x = 0;
    int y = 0;
    bool bShown = false;
    std::string strTitle;  // the title the display shows, in UTF-8
    bool bFullScreen = false;  // desktop full screen: the window's client part fills the display
    bool bWholeStale = true;   // everything is copied at the next present (new, exposed, resized)
    float fOpacity = 1.0f;     // a layered window's, shown where the display composes windows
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
    // Shows what changed in every top-level window, hides the SDL windows of hidden ones and
    // forgets those of windows that are gone.
    void PresentChanged();
    // Everything of every window again (after a paint of all), as when first shown.
    void PresentAll();
    HWND WindowFromSdlId(Uint32 nId) const;
    Uint32 SdlIdOf(HWND hTopLevel) const;
    bool Screenshot(HWND hTopLevel, const char* pszUtf8Path) const;
    void SetFullScreen(HWND hTopLevel, bool bFullScreen);
    void Restack();
    // The window's pixels must all be copied again (SDL lost or resized them).
    void MarkWhole(HWND hTopLevel);

    // ---- Input (SdlHostInput.cpp)
    // Waits up to nTimeoutMs (forever when negative, not at all when 0) for an event and handles
    // it and every event behind it.
    void PumpEvents(int nTimeoutMs);
    void FollowCursor();
    // The pointer follows the ShowCursor counter.
    void ShowPointer(bool bShown);
    void SetOpacity(HWND hTopLevel, BYTE bAlpha);
    void SyncClipboard();

private:
    void Forget(HWND hWnd);
    SdlShownWindow* Ensure(HWND hTopLevel, const RECT& rc);
    void PresentWindow(HWND hTopLevel);
    // Copies the changed parts (back-buffer coordinates) of the window's pixels to its SDL window.
    void CopyToSurface(SdlShownWindow& w, const CPixelBuffer& buffer, const RECT& rcWindow,
                       const std::vector<CRect>& arrChanged);
    // One of them: false when it lies outside the surface, else the surface's rectangle shown.
    static bool CopyRectToSurface(SDL_Surface& surface, const SdlShownWindow& w, const CPixelBuffer& buffer,
                                  const RECT& rcWindow, const CRect& rcChanged, SDL_Rect* prcShown);
    void HandleEvent(const SDL_Event& e);
    POINT ToScreen(Uint32 nWindowId, int x, int y) const;

    std::unordered_map<HWND, SdlShownWindow> m_mapWindows;
    // The shown SDL windows from the top, as last stacked on the display.
    std::vector<SDL_Window*> m_arrStacked;
    // The SDL window last given the display's keyboard: the active window's.
    SDL_Window* m_pKeyboardWindow = nullptr;
    void FollowActivation();
    // Whether one of the program's SDL windows has the display's keyboard.
    bool HoldsKeyboard() const;
    // The SDL window of the layer's active window while it is shown, else null.
    SDL_Window* ActiveShownWindow() const;
    bool m_bOpen = false;
    bool m_bComposing = false;
    CSdlMotionPlace m_motionPlace;
    // The modifiers as of the key event last read: text read after it was typed with them.
    Uint16 m_nKeyMods = 0;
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
