#include "platform/media/GstMediaPlayer.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/base/Path.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/media/GstSupport.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WinUser.h"

namespace lumora::media {
namespace {

// playbin's flags: audio, video and software volume; no subtitles, no visualisation.
constexpr guint kPlayFlags = 0x1 | 0x2 | 0x10;
constexpr GstClockTime kPrerollTimeout = 10 * GST_SECOND;
constexpr char kQuitStructure[] = "lumora-player-quit";

// Volume in hundredths of a decibel to playbin's linear factor; the bottom of the range is silence.
double LinearVolume(long nVolume)
{
    if (nVolume <= kMediaVolumeSilent)
        return 0.0;
    return std::pow(10.0, static_cast<double>(nVolume) / 2000.0);
}

GstFlowReturn StoreSample(GstSample* pSample, CVideoFrames* pFrames)
{
    if (!pSample)
        return GST_FLOW_ERROR;
    GstVideoInfo info;
    GstBuffer* pBuffer = gst_sample_get_buffer(pSample);
    GstCaps* pCaps = gst_sample_get_caps(pSample);
    GstMapInfo map;
    if (pBuffer && pCaps && gst_video_info_from_caps(&info, pCaps) && gst_buffer_map(pBuffer, &map, GST_MAP_READ)) {
        const int nStride = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
        const int nWidth = GST_VIDEO_INFO_WIDTH(&info);
        const int nHeight = GST_VIDEO_INFO_HEIGHT(&info);
        if (nHeight > 0 && static_cast<gsize>(nStride) * nHeight <= map.size)
            pFrames->Store(map.data, nWidth, nHeight, nStride);
        gst_buffer_unmap(pBuffer, &map);
    }
    gst_sample_unref(pSample);
    return GST_FLOW_OK;
}

// The app sink's data is a shared pointer to the frames, so that they outlive its thread.
CVideoFrames* FramesOf(gpointer pUser) { return static_cast<std::shared_ptr<CVideoFrames>*>(pUser)->get(); }

GstFlowReturn OnNewSample(GstAppSink* pSink, gpointer pUser)
{
    return StoreSample(gst_app_sink_pull_sample(pSink), FramesOf(pUser));
}

GstFlowReturn OnNewPreroll(GstAppSink* pSink, gpointer pUser)
{
    return StoreSample(gst_app_sink_pull_preroll(pSink), FramesOf(pUser));
}

void ReleaseFrames(gpointer pUser) { delete static_cast<std::shared_ptr<CVideoFrames>*>(pUser); }

bool IsReadableFile(const std::string& strPath)
{
    struct stat st {};
    return ::stat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(strPath.c_str(), R_OK) == 0;
}

} // namespace

CGstMediaPlayer::CGstMediaPlayer(MediaOutput output) : m_output(output) {}

CGstMediaPlayer::~CGstMediaPlayer()
{
    Close();
    DestroyVideoWindow();
}

// ---- Opening -------------------------------------------------------------------------------------

BOOL CGstMediaPlayer::Open(LPCWSTR pszPath)
{
    Close();
    if (!pszPath || !*pszPath) {
        SetErrorText(u"no file name");
        return FALSE;
    }
    const std::string strNative = NativePath(pszPath);
    if (!IsReadableFile(strNative)) {
        SetErrorText(CString(u"file not found: ") + pszPath);
        return FALSE;
    }
    if (!EnsureGstreamer()) {
        SetErrorText(u"the media framework could not start");
        return FALSE;
    }
    gchar* pszUri = gst_filename_to_uri(strNative.c_str(), nullptr);
    if (!pszUri) {
        SetErrorText(CString(u"not a playable path: ") + pszPath);
        return FALSE;
    }
    const BOOL bOpened = OpenUri(pszUri);
    g_free(pszUri);
    return bOpened;
}

BOOL CGstMediaPlayer::OpenMemory(const BYTE* pData, size_t nSize)
{
    Close();
    if (!pData || nSize == 0) {
        SetErrorText(u"no data");
        return FALSE;
    }
    if (!EnsureGstreamer()) {
        SetErrorText(u"the media framework could not start");
        return FALSE;
    }
    // The bytes go into an anonymous file the file source reads like any other, seeking included.
    m_fdMemory = memfd_create("lumora-media", MFD_CLOEXEC);
    if (m_fdMemory < 0 || !WriteAll(m_fdMemory, pData, nSize)) {
        SetErrorText(u"no memory for the media data");
        Close();
        return FALSE;
    }
    const std::string strUri = "file:///proc/self/fd/" + std::to_string(m_fdMemory);
    return OpenUri(strUri.c_str());
}

GstElement* CGstMediaPlayer::MakeVideoSink()
{
    GstElement* pSink = gst_element_factory_make("appsink", nullptr);
    if (!pSink)
        return nullptr;
    GstCaps* pCaps = gst_caps_from_string("video/x-raw,format=BGRx");
    g_object_set(pSink, "caps", pCaps, "sync", TRUE, "max-buffers", 2, "drop", TRUE, nullptr);
    gst_caps_unref(pCaps);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_preroll = OnNewPreroll;
    callbacks.new_sample = OnNewSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(pSink), &callbacks, new std::shared_ptr<CVideoFrames>(m_pFrames),
                               ReleaseFrames);
    return pSink;
}

BOOL CGstMediaPlayer::OpenUri(const char* pszUri)
{
    m_pPipeline = gst_element_factory_make("playbin", nullptr);
    if (!m_pPipeline) {
        SetErrorText(u"the media framework has no player");
        Close();
        return FALSE;
    }
    gst_object_ref_sink(m_pPipeline);
    m_pVideoSink = MakeVideoSink();
    g_object_set(m_pPipeline, "uri", pszUri, "flags", kPlayFlags, "volume", LinearVolume(m_nVolume), nullptr);
    if (m_pVideoSink)
        g_object_set(m_pPipeline, "video-sink", m_pVideoSink, nullptr);
    if (m_output == MediaOutput::Fake) {
        GstElement* pAudioSink = gst_element_factory_make("fakesink", nullptr);
        g_object_set(pAudioSink, "sync", TRUE, nullptr);
        g_object_set(m_pPipeline, "audio-sink", pAudioSink, nullptr);
    }
    m_bComplete = false;
    m_threadBus = std::thread([this] { BusLoop(); });
    if (!WaitForPreroll()) {
        Close();
        return FALSE;
    }
    m_state = MediaState::Paused;
    SetErrorText(CString());
    return TRUE;
}

BOOL CGstMediaPlayer::WaitForPreroll()
{
    if (gst_element_set_state(m_pPipeline, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
        if (GetErrorText().IsEmpty())
            SetErrorText(u"the media cannot be played");
        return FALSE;
    }
    GstState state = GST_STATE_NULL;
    const GstStateChangeReturn result = gst_element_get_state(m_pPipeline, &state, nullptr, kPrerollTimeout);
    if (result == GST_STATE_CHANGE_SUCCESS || result == GST_STATE_CHANGE_NO_PREROLL)
        return TRUE;
    if (GetErrorText().IsEmpty())
        SetErrorText(result == GST_STATE_CHANGE_ASYNC ? u"the media did not get ready in time" : u"the media cannot be played");
    return FALSE;
}

void CGstMediaPlayer::Close()
{
    if (m_pPipeline) {
        // The bus thread goes first: a pipeline going down flushes its bus, quit message and all.
        if (m_threadBus.joinable()) {
            GstBus* pBus = gst_element_get_bus(m_pPipeline);
            gst_bus_post(pBus, gst_message_new_application(nullptr, gst_structure_new_empty(kQuitStructure)));
            gst_object_unref(pBus);
            m_threadBus.join();
        }
        gst_element_set_state(m_pPipeline, GST_STATE_NULL);
        gst_object_unref(m_pPipeline);
        m_pPipeline = nullptr;
        m_pVideoSink = nullptr;
    }
    if (m_fdMemory >= 0) {
        ::close(m_fdMemory);
        m_fdMemory = -1;
    }
    m_state = MediaState::Stopped;
    m_bComplete = false;
    UpdatePostSource();
}

// ---- The bus thread --------------------------------------------------------------------------------

void CGstMediaPlayer::BusLoop()
{
    GstBus* pBus = gst_element_get_bus(m_pPipeline);
    for (;;) {
        GstMessage* pMessage = gst_bus_timed_pop(pBus, GST_CLOCK_TIME_NONE);
        if (!pMessage)
            continue;
        const bool bQuit = GST_MESSAGE_TYPE(pMessage) == GST_MESSAGE_APPLICATION &&
                           gst_message_has_name(pMessage, kQuitStructure);
        if (!bQuit)
            HandleBusMessage(pMessage);
        gst_message_unref(pMessage);
        if (bQuit)
            break;
    }
    gst_object_unref(pBus);
}

void CGstMediaPlayer::HandleBusMessage(GstMessage* pMessage)
{
    switch (GST_MESSAGE_TYPE(pMessage)) {
    case GST_MESSAGE_EOS:
        if (m_bComplete.exchange(true))
            return;
        NotifyEvent(EC_COMPLETE);
        UpdatePostSource();
        return;
    case GST_MESSAGE_ERROR: {
        GError* pError = nullptr;
        gst_message_parse_error(pMessage, &pError, nullptr);
        SetErrorText(Utf8ToUtf16(pError && pError->message ? pError->message : "media error"));
        if (pError)
            g_error_free(pError);
        if (m_bComplete.exchange(true))
            return;
        NotifyEvent(EC_ERRORABORT);
        UpdatePostSource();
        return;
    }
    default:
        return;
    }
}

void CGstMediaPlayer::UpdatePostSource()
{
    // The event is posted before the source ends, so a waiting loop finds it.
    const bool bWanted = m_state == MediaState::Running && !m_bComplete && HasNotifyWindow();
    std::lock_guard<std::mutex> lock(m_mutexSource);
    if (bWanted && !m_pSource)
        m_pSource = std::make_unique<lumora::ui::CPostSourceScope>();
    else if (!bWanted && m_pSource)
        m_pSource.reset();
}

// ---- Playing ---------------------------------------------------------------------------------------

BOOL CGstMediaPlayer::ChangeState(int nGstState, MediaState state)
{
    if (!m_pPipeline)
        return FALSE;
    if (m_state == state)
        return TRUE;
    if (gst_element_set_state(m_pPipeline, static_cast<GstState>(nGstState)) == GST_STATE_CHANGE_FAILURE)
        return FALSE;
    m_state = state;
    UpdatePostSource();
    return TRUE;
}

BOOL CGstMediaPlayer::Run() { return ChangeState(GST_STATE_PLAYING, MediaState::Running); }
BOOL CGstMediaPlayer::Pause() { return ChangeState(GST_STATE_PAUSED, MediaState::Paused); }
// A stopped pipeline keeps its place (paused underneath), so that Run goes on from there.
BOOL CGstMediaPlayer::Stop() { return ChangeState(GST_STATE_PAUSED, MediaState::Stopped); }

BOOL CGstMediaPlayer::IsComplete() const
{
    return m_bComplete || m_state == MediaState::Stopped ? TRUE : FALSE;
}

BOOL CGstMediaPlayer::GetPosition(LONGLONG* pllTime) const
{
    gint64 nNanoseconds = 0;
    if (!m_pPipeline || !pllTime || !gst_element_query_position(m_pPipeline, GST_FORMAT_TIME, &nNanoseconds))
        return FALSE;
    *pllTime = nNanoseconds / 100;
    return TRUE;
}

BOOL CGstMediaPlayer::GetDuration(LONGLONG* pllTime) const
{
    gint64 nNanoseconds = 0;
    if (!m_pPipeline || !pllTime || !gst_element_query_duration(m_pPipeline, GST_FORMAT_TIME, &nNanoseconds))
        return FALSE;
    *pllTime = nNanoseconds / 100;
    return TRUE;
}

BOOL CGstMediaPlayer::SetPosition(LONGLONG llTime)
{
    if (!m_pPipeline || llTime < 0 || llTime > G_MAXINT64 / 100)
        return FALSE;
    const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT);
    if (!gst_element_seek_simple(m_pPipeline, GST_FORMAT_TIME, flags, llTime * 100))
        return FALSE;
    // A flushing seek prerolls again; wait for it so that the position reads back at once.
    gst_element_get_state(m_pPipeline, nullptr, nullptr, kPrerollTimeout);
    m_bComplete = false;
    UpdatePostSource();
    return TRUE;
}

BOOL CGstMediaPlayer::SetVolume(long nVolume)
{
    if (nVolume < kMediaVolumeSilent || nVolume > kMediaVolumeFull)
        return FALSE;
    m_nVolume = nVolume;
    if (m_pPipeline)
        g_object_set(m_pPipeline, "volume", LinearVolume(nVolume), nullptr);
    return TRUE;
}

BOOL CGstMediaPlayer::GetVolume(long* pnVolume) const
{
    if (!pnVolume)
        return FALSE;
    *pnVolume = m_nVolume;
    return TRUE;
}

// ---- Video -----------------------------------------------------------------------------------------

BOOL CGstMediaPlayer::HasVideo() const
{
    if (!m_pPipeline)
        return FALSE;
    gint nVideo = 0;
    g_object_get(m_pPipeline, "n-video", &nVideo, nullptr);
    return nVideo > 0 ? TRUE : FALSE;
}

BOOL CGstMediaPlayer::GetVideoSize(long* pnWidth, long* pnHeight) const
{
    int nWidth = 0;
    int nHeight = 0;
    if (!HasVideo() || !pnWidth || !pnHeight || !m_pFrames->GetSize(&nWidth, &nHeight))
        return FALSE;
    *pnWidth = nWidth;
    *pnHeight = nHeight;
    return TRUE;
}

void CGstMediaPlayer::DestroyVideoWindow()
{
    if (m_hWndVideo && IsWindow(m_hWndVideo))
        DestroyWindow(m_hWndVideo);
    m_hWndVideo = nullptr;
    m_pFrames->SetWindow(nullptr);
}

void CGstMediaPlayer::PlaceVideoWindow()
{
    DestroyVideoWindow();
    if (!m_hWndOwner || !IsWindow(m_hWndOwner))
        return;
    const VideoPlacement placement = m_bFullScreen ? VideoPlacement::FullScreen : VideoPlacement::InOwner;
    m_hWndVideo = CreateVideoWindow(m_hWndOwner, m_rcVideo, m_bVideoVisible, placement, m_pFrames.get());
}

BOOL CGstMediaPlayer::SetVideoWindow(HWND hWndOwner, const RECT& rc, BOOL bVisible)
{
    if (!m_pPipeline)
        return FALSE;
    m_hWndOwner = hWndOwner;
    m_rcVideo = rc;
    m_bVideoVisible = hWndOwner && bVisible;
    if (m_hWndVideo && IsWindow(m_hWndVideo) && GetParent(m_hWndVideo) == hWndOwner && !m_bFullScreen) {
        SetWindowPos(m_hWndVideo, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(m_hWndVideo, m_bVideoVisible ? SW_SHOWNA : SW_HIDE);
        return TRUE;
    }
    PlaceVideoWindow();
    return TRUE;
}

BOOL CGstMediaPlayer::SetVideoVisible(BOOL bVisible)
{
    if (!m_hWndVideo || !IsWindow(m_hWndVideo))
        return FALSE;
    m_bVideoVisible = bVisible != FALSE;
    ShowWindow(m_hWndVideo, m_bVideoVisible ? SW_SHOWNA : SW_HIDE);
    if (m_hWndOwner && IsWindow(m_hWndOwner)) {
        InvalidateRect(m_hWndOwner, nullptr, TRUE);
        UpdateWindow(m_hWndOwner);
    }
    return TRUE;
}

BOOL CGstMediaPlayer::SetFullScreen(BOOL bFullScreen)
{
    if (!m_pPipeline || !m_hWndOwner || !IsWindow(m_hWndOwner))
        return FALSE;
    if (m_bFullScreen == (bFullScreen != FALSE))
        return TRUE;
    m_bFullScreen = bFullScreen != FALSE;
    PlaceVideoWindow();
    return m_hWndVideo ? TRUE : FALSE;
}

BOOL CGstMediaPlayer::GetCurrentImage(std::vector<BYTE>* pPackedDib) const
{
    std::vector<DWORD> arrPixels;
    int nWidth = 0;
    int nHeight = 0;
    if (!pPackedDib || !HasVideo() || !m_pFrames->Copy(&arrPixels, &nWidth, &nHeight))
        return FALSE;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = nWidth;
    header.biHeight = nHeight;  // bottom-up, as a packed DIB is
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    const size_t nRowBytes = static_cast<size_t>(nWidth) * 4;
    header.biSizeImage = static_cast<DWORD>(nRowBytes * nHeight);
    pPackedDib->resize(sizeof(header) + header.biSizeImage);
    std::memcpy(pPackedDib->data(), &header, sizeof(header));
    BYTE* pRows = pPackedDib->data() + sizeof(header);
    for (int y = 0; y < nHeight; ++y)
        std::memcpy(pRows + (nHeight - 1 - y) * nRowBytes, &arrPixels[static_cast<size_t>(y) * nWidth], nRowBytes);
    return TRUE;
}

} // namespace lumora::media

std::unique_ptr<CMediaPlayer> CreateGstMediaPlayer(MediaOutput output)
{
    if (output == MediaOutput::Automatic)
        output = LumoraResolveMediaOutput();
    return std::make_unique<lumora::media::CGstMediaPlayer>(output);
}
