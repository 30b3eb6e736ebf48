#pragma once
// The player of one sound or video file, as the media object and the slide show drive it:
// create, render a file, run, pause, stop, seek in seconds, set the volume, place the video in
// a window and grab its current frame. It sits on the platform's media player (GStreamer, or
// the scripted fake a test installs); its completion and errors reach the notify window as
// message 1044 on the UI thread. Every call without a player answers FALSE (or null).

#include <memory>

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "platform/media/MediaPlayer.h"
struct DibSection;

// The message the graph's events reach the notify window as (wParam the event code).
constexpr UINT WM_GRAPHNOTIFY = 1044;

class CDXGraph {
public:
    CDXGraph() = default;
    virtual ~CDXGraph();
    CDXGraph(const CDXGraph&) = delete;
    CDXGraph& operator=(const CDXGraph&) = delete;

    // A new player; FALSE when one is already held or none can be made.
    virtual BOOL Create();
    virtual void Release();
    // Takes over a player (null just releases the one held); TRUE.
    virtual BOOL Attach(std::unique_ptr<CMediaPlayer> pPlayer);

    BOOL RenderFile(LPCWSTR pszPath);
    BOOL Run();
    BOOL Pause();
    BOOL Stop();
    BOOL IsRunning() const;
    BOOL IsPaused() const;
    // The media ran out, was stopped or failed.
    BOOL IsComplete() const;

    BOOL SetVisible(BOOL bShow);
    // The video into hWnd at rc (client coordinates), shown when hWnd is given and bVisible.
    BOOL SetDisplayWindow(HWND hWnd, const RECT& rc, BOOL bVisible);
    BOOL SetNotifyWindow(HWND hWnd);
    BOOL GetVideoSize(long* pnWidth, long* pnHeight) const;
    BOOL SetFullScreen(BOOL bOn);
    BOOL GetCurrentPosition(double* pdSeconds) const;
    BOOL GetDuration(double* pdSeconds) const;
    BOOL SetCurrentPosition(double dSeconds);
    // -10000 (silent) .. 0 (full), hundredths of a decibel.
    BOOL SetVolume(long nVolume);
    // A new DIB section holding the current video frame (free it with DibsDeleteDibs), or null.
    DibSection* GrabFrame() const;

    CMediaPlayer* GetPlayer() const { return m_pPlayer.get(); }

private:
    BOOL IsUsable() const;

    std::unique_ptr<CMediaPlayer> m_pPlayer;
};

// A DIB section made from a packed DIB (a 40-byte header, the colour table for depths up to 8,
// then the pixels); null when the block is short or the library cannot make the section.
DibSection* CreateDibFromPackedDib(const BYTE* pPacked, size_t nSize);
