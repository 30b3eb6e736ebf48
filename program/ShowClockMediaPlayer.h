#pragma once
// A media player whose time is the headless show's clock. The show steps its own clock rather
// than waiting for the wall clock, so a file's sound or video would otherwise run at the pace of
// the machine and a show that waits for it would never see it end. The decoder behind this
// player never runs: it stays paused and is sought to the clock's position whenever a picture
// of the video is asked for; position, completion and its event follow the clock.
//
// Sounds held in memory (the sound service's) play on the decoder as they are.

#include <memory>
#include <vector>

#include "platform/media/MediaPlayer.h"

class CShowClockMediaPlayer : public CMediaPlayer {
public:
    explicit CShowClockMediaPlayer(std::unique_ptr<CMediaPlayer> pDecoder);
    ~CShowClockMediaPlayer() override;

    [[nodiscard]] BOOL Open(LPCWSTR pszPath) override;
    [[nodiscard]] BOOL OpenMemory(const BYTE* pData, size_t nSize) override;
    BOOL IsOpen() const override;
    void Close() override;

    BOOL Run() override;
    BOOL Pause() override;
    BOOL Stop() override;
    MediaState GetState() const override;
    BOOL IsComplete() const override;

    BOOL GetPosition(LONGLONG* pllTime) const override;
    BOOL GetDuration(LONGLONG* pllTime) const override;
    BOOL SetPosition(LONGLONG llTime) override;

    BOOL SetVolume(long nVolume) override;
    BOOL GetVolume(long* pnVolume) const override;

    BOOL HasVideo() const override;
    BOOL GetVideoSize(long* pnWidth, long* pnHeight) const override;
    BOOL SetVideoWindow(HWND hWndOwner, const RECT& rc, BOOL bVisible) override;
    BOOL SetVideoVisible(BOOL bVisible) override;
    BOOL SetFullScreen(BOOL bFullScreen) override;
    HWND GetVideoWindow() const override;
    BOOL GetCurrentImage(std::vector<BYTE>* pPackedDib) const override;

private:
    // Where the clock has taken the media, held at its length.
    LONGLONG ClockPosition() const;
    BOOL IsAtEnd() const;
    // The end reached is told once, as the decoder would tell it.
    void NoteEnd() const;
    void Restart(LONGLONG llPosition, MediaState state);

    std::unique_ptr<CMediaPlayer> m_pDecoder;
    // FALSE for memory sounds, which the decoder plays by itself.
    BOOL m_bOnClock = FALSE;
    MediaState m_state = MediaState::Stopped;
    // The position when the clock last started or the media was last sought.
    LONGLONG m_llBase = 0;
    DWORD m_dwBaseTick = 0;
    mutable BOOL m_bEndTold = FALSE;
};

// Media files opened while it lives run on the show's clock.
class CShowClockMediaScope {
public:
    CShowClockMediaScope();
    ~CShowClockMediaScope();
    CShowClockMediaScope(const CShowClockMediaScope&) = delete;
    CShowClockMediaScope& operator=(const CShowClockMediaScope&) = delete;
};
