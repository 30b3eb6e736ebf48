#pragma once
// The place a Flash movie would play in. This program runs no Flash content and fetches no
// movie: the control keeps its rectangle and visibility, ignores the movie it is given, has no
// frames and is never playing, so its media object counts as finished at once and shows its
// grey rectangle or stored picture.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CShockwaveFlash {
public:
    CShockwaveFlash() = default;
    CShockwaveFlash(const CShockwaveFlash&) = delete;
    CShockwaveFlash& operator=(const CShockwaveFlash&) = delete;

    BOOL Create(LPCWSTR pszWindowText, DWORD dwStyle, const RECT& rc, HWND hWndParent, UINT nID);
    void DestroyWindow();
    BOOL IsCreated() const { return m_bCreated ? TRUE : FALSE; }
    void MoveWindow(const RECT& rc) { m_rc = rc; }
    void ShowWindow(BOOL bShow) { m_bVisible = bShow != FALSE; }
    BOOL IsVisible() const { return m_bVisible ? TRUE : FALSE; }
    const RECT& GetRect() const { return m_rc; }
    HWND GetParentWindow() const { return m_hWndParent; }

    long GetTotalFrames() const { return 0; }
    void SetFrameNum(long /*nFrame*/) {}
    void Play() {}
    void Stop() {}
    void StopPlay() {}
    long CurrentFrame() const { return 0; }
    BOOL IsPlaying() const { return FALSE; }
    // Never loads: neither a local file nor a URL is opened.
    void LoadMovie(long /*nLayer*/, LPCWSTR /*pszUrl*/) {}

private:
    bool m_bCreated = false;
    bool m_bVisible = false;
    RECT m_rc = {0, 0, 0, 0};
    HWND m_hWndParent = nullptr;
};
