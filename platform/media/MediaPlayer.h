#pragma once
// A media player: one sound or video file (or a sound held in memory) that is played, paused,
// stopped and sought, with its video drawn into a rectangle of an owner window. It is an
// interface: CreateMediaPlayer gives the GStreamer player, or what a test installed in its place
// (the scripted CFakeMediaPlayer). Every call is made on the UI thread; the player's own
// threads reach the program only through events, posted to the notify window.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

enum class MediaState { Stopped = 0, Paused = 1, Running = 2 };

// Event codes, the wParam of the notify message.
constexpr long EC_COMPLETE = 0x01;
constexpr long EC_USERABORT = 0x02;
constexpr long EC_ERRORABORT = 0x03;

// Times are in 100-ns units.
constexpr LONGLONG kMediaUnitsPerSecond = 10000000;
// Volumes are in hundredths of a decibel.
constexpr long kMediaVolumeSilent = -10000;
constexpr long kMediaVolumeFull = 0;

// Where sound and video go: the machine's own outputs, or sinks that take the data at the pace
// of the clock and show nothing.
enum class MediaOutput { Automatic, Device, Fake };
// Automatic means the fake sinks on the headless host (or with LUMORA_MEDIA_OUTPUT=fake), the
// devices on a host with a display. A test may force either.
void LumoraSetMediaOutput(MediaOutput output);
MediaOutput LumoraResolveMediaOutput();

struct MediaEvent {
    long nCode = 0;
    LONG_PTR lParam1 = 0;
    LONG_PTR lParam2 = 0;
};

class CMediaPlayer {
public:
    CMediaPlayer() = default;
    virtual ~CMediaPlayer() = default;
    CMediaPlayer(const CMediaPlayer&) = delete;
    CMediaPlayer& operator=(const CMediaPlayer&) = delete;

    // Makes the file ready to play, paused at its start; FALSE (with GetErrorText) when it is
    // missing or cannot be played. Opening again replaces what was open.
    [[nodiscard]] virtual BOOL Open(LPCWSTR pszPath) = 0;
    // The same for a file's bytes held in memory (copied).
    [[nodiscard]] virtual BOOL OpenMemory(const BYTE* pData, size_t nSize) = 0;
    virtual BOOL IsOpen() const = 0;
    virtual void Close() = 0;

    // Each answers FALSE when nothing is open, TRUE when the player is already in the state.
    virtual BOOL Run() = 0;
    virtual BOOL Pause() = 0;
    // Stops where the media stands; Run goes on from there.
    virtual BOOL Stop() = 0;
    virtual MediaState GetState() const = 0;
    // Whether the media reached its end (or playing it failed) since it was last run or sought,
    // or the player is stopped.
    virtual BOOL IsComplete() const = 0;

    virtual BOOL GetPosition(LONGLONG* pllTime) const = 0;
    virtual BOOL GetDuration(LONGLONG* pllTime) const = 0;
    virtual BOOL SetPosition(LONGLONG llTime) = 0;
    BOOL GetPositionSeconds(double* pdSeconds) const;
    BOOL GetDurationSeconds(double* pdSeconds) const;
    BOOL SetPositionSeconds(double dSeconds);

    // -10000 (silent) .. 0 (full); other values are refused.
    virtual BOOL SetVolume(long nVolume) = 0;
    virtual BOOL GetVolume(long* pnVolume) const = 0;

    virtual BOOL HasVideo() const = 0;
    virtual BOOL GetVideoSize(long* pnWidth, long* pnHeight) const = 0;
    // Puts the video into a child window of hWndOwner at rc (client coordinates of the owner).
    virtual BOOL SetVideoWindow(HWND hWndOwner, const RECT& rc, BOOL bVisible) = 0;
    virtual BOOL SetVideoVisible(BOOL bVisible) = 0;
    // The video covers the screen, above every window, or goes back into its owner.
    virtual BOOL SetFullScreen(BOOL bFullScreen) = 0;
    // The window the video is drawn in, or null.
    virtual HWND GetVideoWindow() const = 0;
    // The current frame as a packed DIB: a 40-byte header (32 bits, bottom-up) and the pixels.
    virtual BOOL GetCurrentImage(std::vector<BYTE>* pPackedDib) const = 0;

    // Events are posted to hWnd as nMsg with the event code in wParam and lInstance in lParam,
    // and queued for GetEvent. Null stops the posts (the queue goes on).
    void SetNotifyWindow(HWND hWnd, UINT nMsg, LPARAM lInstance);
    // The oldest event not yet taken; FALSE when none waits.
    BOOL GetEvent(MediaEvent* pEvent);
    // Called on the player's own thread with each event, before it is posted (the sound service
    // loops its sounds so). It must not touch windows.
    void SetEventCallback(std::function<void(const MediaEvent&)> fnCallback);
    CString GetErrorText() const;

protected:
    // After SetNotifyWindow: a player that waits for its end may now have a window to post to.
    virtual void OnNotifyWindowChanged() {}
    // Safe on any thread.
    void NotifyEvent(long nCode, LONG_PTR lParam1 = 0, LONG_PTR lParam2 = 0);
    void SetErrorText(const CString& strText);
    // Whether a post of the notify message is going to come while the player runs.
    BOOL HasNotifyWindow() const;

private:
    mutable std::mutex m_mutexEvents;
    HWND m_hWndNotify = nullptr;
    UINT m_nNotifyMessage = 0;
    LPARAM m_lNotifyInstance = 0;
    std::deque<MediaEvent> m_queEvents;
    std::function<void(const MediaEvent&)> m_fnCallback;
    // Not a CString: its count of references is not for two threads.
    std::u16string m_strError;
};

// A new player: the one the installed factory makes, else a GStreamer player with the output
// LumoraResolveMediaOutput names.
std::unique_ptr<CMediaPlayer> CreateMediaPlayer();
std::unique_ptr<CMediaPlayer> CreateGstMediaPlayer(MediaOutput output);
// Installs a factory (tests of later subsystems install one of fakes); empty goes back.
void LumoraSetMediaPlayerFactory(std::function<std::unique_ptr<CMediaPlayer>()> fnFactory);
