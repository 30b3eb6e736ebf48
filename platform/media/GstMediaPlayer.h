#pragma once
// The GStreamer player: a playbin whose audio goes to the machine's output or to a fake sink,
// and whose video frames go to an app sink and from there into the video window. The bus is
// read on a thread of the player's own, which turns end of stream and errors into events.

#include <atomic>
#include <memory>
#include <thread>

#include "platform/media/MediaPlayer.h"
#include "platform/media/VideoWindow.h"

typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;
namespace lumora::ui {
class CPostSourceScope;
}

namespace lumora::media {

class CGstMediaPlayer final : public CMediaPlayer {
public:
    explicit CGstMediaPlayer(MediaOutput output);
    ~CGstMediaPlayer() override;

    [[nodiscard]] BOOL Open(LPCWSTR pszPath) override;
    [[nodiscard]] BOOL OpenMemory(const BYTE* pData, size_t nSize) override;
    BOOL IsOpen() const override { return m_pPipeline != nullptr ? TRUE : FALSE; }
    void Close() override;

    BOOL Run() override;
    BOOL Pause() override;
    BOOL Stop() override;
    MediaState GetState() const override { return m_state.load(); }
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
    HWND GetVideoWindow() const override { return m_hWndVideo; }
    BOOL GetCurrentImage(std::vector<BYTE>* pPackedDib) const override;

protected:
    void OnNotifyWindowChanged() override { UpdatePostSource(); }

private:
    BOOL OpenUri(const char* pszUri);
    GstElement* MakeVideoSink();
    BOOL WaitForPreroll();
    BOOL ChangeState(int nGstState, MediaState state);
    void BusLoop();
    void HandleBusMessage(GstMessage* pMessage);
    // Holds a post source while the player runs towards an end that a window waits for.
    void UpdatePostSource();
    void DestroyVideoWindow();
    void PlaceVideoWindow();

    const MediaOutput m_output;
    GstElement* m_pPipeline = nullptr;  // owned: unreferenced by Close
    GstElement* m_pVideoSink = nullptr; // owned by the pipeline
    int m_fdMemory = -1;                // the memory file of OpenMemory, closed by Close
    std::thread m_threadBus;
    std::atomic<MediaState> m_state{MediaState::Stopped};
    std::atomic<bool> m_bComplete{false};
    std::mutex m_mutexSource;
    std::unique_ptr<lumora::ui::CPostSourceScope> m_pSource;
    long m_nVolume = kMediaVolumeFull;
    // Shared with the app sink's thread, which may still hold it while the pipeline stops.
    std::shared_ptr<CVideoFrames> m_pFrames = std::make_shared<CVideoFrames>();
    HWND m_hWndVideo = nullptr;
    HWND m_hWndOwner = nullptr;
    RECT m_rcVideo{};
    bool m_bVideoVisible = false;
    bool m_bFullScreen = false;
};

} // namespace lumora::media
