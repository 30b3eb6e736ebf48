#pragma once
// Hides the mouse pointer over a window once no input has come for a while (a second by
// default) and shows it again on the next mouse move, through the ShowCursor counter. The
// window's input reaches it through OnInput (its frame's pre-translation); the waiting runs on
// a timer of the window, so it follows the layer's clock.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

struct MSG;

class CIdlePointerHider {
public:
    static constexpr DWORD kDefaultDelay = 1000;
    static constexpr UINT_PTR kTimerId = 0xEF10;

    CIdlePointerHider() = default;
    ~CIdlePointerHider();
    CIdlePointerHider(const CIdlePointerHider&) = delete;
    CIdlePointerHider& operator=(const CIdlePointerHider&) = delete;

    void Start(HWND hWnd, DWORD dwDelay = kDefaultDelay);
    // Stops waiting and shows the pointer when this hid it.
    void Stop();
    // Input restarts the wait; a mouse move that moved the pointer shows it again.
    void OnInput(const MSG& msg);
    BOOL IsRunning() const { return m_hWnd != nullptr; }
    BOOL IsHidden() const { return m_bHidden ? TRUE : FALSE; }

private:
    static void OnTimer(HWND hWnd, UINT nMsg, UINT_PTR nID, DWORD dwTime);
    void Check();
    void Show(bool bShow);

    HWND m_hWnd = nullptr;
    DWORD m_dwDelay = kDefaultDelay;
    DWORD m_dwLastInput = 0;
    POINT m_ptLast{0, 0};
    bool m_bHidden = false;
};
