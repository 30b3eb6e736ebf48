#pragma once
// A scripted player for tests of the subsystems that drive players: it plays nothing, keeps
// the state the calls leave, logs every call, and runs its media on the layer's clock (so a
// test's manual clock moves it). It completes when the clock passes the scripted duration and
// the state or position is next asked for, or when the test calls Complete or Fail.

#include <vector>

#include "platform/media/MediaPlayer.h"

struct FakeMediaScript {
    LONGLONG llDuration = 10 * kMediaUnitsPerSecond;
    long nVideoWidth = 0;  // 0: a sound without video
    long nVideoHeight = 0;
    DWORD dwFrameColor = 0x00808080;  // 0x00RRGGBB of every pixel of a grabbed frame
    BOOL bOpenFails = FALSE;
};

class CFakeMediaPlayer final : public CMediaPlayer {
public:
    explicit CFakeMediaPlayer(const FakeMediaScript& script = {}) : m_script(script) {}

    [[nodiscard]] BOOL Open(LPCWSTR pszPath) override;
    [[nodiscard]] BOOL OpenMemory(const BYTE* pData, size_t nSize) override;
    BOOL IsOpen() const override { return m_bOpen ? TRUE : FALSE; }
    void Close() override;
    BOOL Run() override;
    BOOL Pause() override;
    BOOL Stop() override;
    MediaState GetState() const override { return m_state; }
    BOOL IsComplete() const override;
    BOOL GetPosition(LONGLONG* pllTime) const override;
    BOOL GetDuration(LONGLONG* pllTime) const override;
    BOOL SetPosition(LONGLONG llTime) override;
    BOOL SetVolume(long nVolume) override;
    BOOL GetVolume(long* pnVolume) const override;
    BOOL HasVideo() const override { return m_bOpen && m_script.nVideoWidth > 0 ? TRUE : FALSE; }
    BOOL GetVideoSize(long* pnWidth, long* pnHeight) const override;
    BOOL SetVideoWindow(HWND hWndOwner, const RECT& rc, BOOL bVisible) override;
    BOOL SetVideoVisible(BOOL bVisible) override;
    BOOL SetFullScreen(BOOL bFullScreen) override;
    HWND GetVideoWindow() const override { return nullptr; }
    BOOL GetCurrentImage(std::vector<BYTE>* pPackedDib) const override;

    // The media ends now (EC_COMPLETE) or fails (EC_ERRORABORT), as its end would.
    void Complete();
    void Fail(LPCWSTR pszError);
    // Every call made, one line each ("Open a.wav", "Run", "SetPosition 20000000", ...).
    const std::vector<CString>& GetCalls() const { return m_arrCalls; }
    HWND GetVideoOwner() const { return m_hWndOwner; }
    RECT GetVideoRect() const { return m_rcVideo; }
    BOOL IsVideoVisible() const { return m_bVideoVisible ? TRUE : FALSE; }
    BOOL IsFullScreen() const { return m_bFullScreen ? TRUE : FALSE; }

private:
    LONGLONG Elapsed() const;
    // Completes when the clock has passed the end while running.
    void CheckEnd() const;
    void Log(const CString& str) { m_arrCalls.push_back(str); }

    FakeMediaScript m_script;
    std::vector<CString> m_arrCalls;
    bool m_bOpen = false;
    MediaState m_state = MediaState::Stopped;
    mutable bool m_bComplete = false;
    LONGLONG m_llBase = 0;        // the position when the clock last started counting
    ULONGLONG m_ullRunTick = 0;   // the clock when the player last started running
    long m_nVolume = kMediaVolumeFull;
    HWND m_hWndOwner = nullptr;
    RECT m_rcVideo{};
    bool m_bVideoVisible = false;
    bool m_bFullScreen = false;
};
