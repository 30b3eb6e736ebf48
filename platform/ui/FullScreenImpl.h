#pragma once
// The full-screen state of a frame: the frame is made topmost and placed so that its client
// area (below the menu bar when the menu stays) covers the whole screen; leaving puts back the
// place, the menu and the z-order it had. The host is told, so that a display gives the window
// the whole screen.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/IdlePointerHider.h"

class CFrameWnd;

class CFullScreenImpl {
public:
    explicit CFullScreenImpl(CFrameWnd* pFrame) : m_pFrame(pFrame) {}
    // A frame that goes while full screen tells the host it no longer is.
    ~CFullScreenImpl();
    CFullScreenImpl(const CFullScreenImpl&) = delete;
    CFullScreenImpl& operator=(const CFullScreenImpl&) = delete;

    // The command that toggles full screen when nothing else handles it (0: none).
    void SetCommand(UINT nID) { m_nCommand = nID; }
    UINT GetCommand() const { return m_nCommand; }
    void EnableMainMenu(BOOL bShow) { m_bShowMenu = bShow != FALSE; }
    // While full screen the pointer hides after a second without input (off by default).
    void EnableIdlePointerHiding(BOOL bHide) { m_bHidePointer = bHide != FALSE; }
    // The frame's input, for the pointer's hiding.
    void OnInput(const MSG& msg) { m_pointerHider.OnInput(msg); }
    BOOL IsPointerHidden() const { return m_pointerHider.IsHidden(); }
    BOOL IsFullScreen() const { return m_bFullScreen ? TRUE : FALSE; }
    void ShowFullScreen();
    void RestoreState();
    void Toggle();

private:
    CFrameWnd* m_pFrame;  // a link: the frame owns this
    UINT m_nCommand = 0;
    bool m_bShowMenu = true;
    bool m_bHidePointer = false;
    CIdlePointerHider m_pointerHider;
    bool m_bFullScreen = false;
    bool m_bWasZoomed = false;
    bool m_bWasTopmost = false;
    CRect m_rcRestore;
    HMENU m_hMenuHidden = nullptr;  // the menu taken off while full screen
    HWND m_hWndFullScreen = nullptr;
};
