/*
 * Plays media through a GStreamer playbin. Both ways of opening end in OpenUri, which builds the
 * pipeline, starts the bus thread and waits until the media is ready, leaving the player paused.
 * From then on the caller drives the pipeline while the bus thread reports its end or failure; the
 * atomics m_state and m_bComplete are what the two share. Whatever changes either of them during
 * playback calls UpdatePostSource afterwards. Close undoes all of it and runs before each opening
 * and in the destructor.
 */
#include "platform/media/GstMediaPlayer.h"

#include <gst/gst.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include "platform/base/Path.h"
#include "platform/media/GstSupport.h"
#include "platform/ui/MessageQueue.h"

namespace lumora::media {
namespace {

// playbin's flags: audio, video and software volume; no subtitles, no visualisation.
constexpr guint kPlayFlags = 0x1 | 0x2 | 0x10;
// Limits the wait in opening and in seeking, so media that never gets ready cannot block the
// caller for good.
constexpr GstClockTime kPrerollTimeout = 10 * GST_SECOND;
constexpr char kQuitStructure[] = "lumora-player-quit";

// Volume in hundredths of a decibel to playbin's linear factor; the bottom of the range is silence.
double LinearVolume(long nVolume)
{
    if (nVolume <= kMediaVolumeSilent)
        return 0.0;
    // Hundredths of a decibel over 100 are decibels, and an amplitude factor is 10^(dB/20), hence
    // 2000. So 0 gives 1.0 and -2000 gives 0.1.
    return std::pow(10.0, static_cast<double>(nVolume) / 2000.0);
}

bool IsReadableFile(const std::string& strPath)
{
    // Directories and unreadable files are turned away here, before a pipeline is built for them.
    struct stat st {};
    return ::stat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(strPath.c_str(), R_OK) == 0;
}

} // namespace

CGstMediaPlayer::CGstMediaPlayer(MediaOutput output) : m_output(output) {}

CGstMediaPlayer::~CGstMediaPlayer()
{
    // Close joins the bus thread; a std::thread still joinable when it is destroyed would
    // terminate the program.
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
    // The URI string is ours to free, and playbin keeps its own copy of the property.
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
        // Gives the descriptor back if there is one; the error text set above stays.
        Close();
        return FALSE;
    }
    // Opening this path gives the reader an offset of its own, starting at 0, wherever the writing
    // left ours. The path works only while the descriptor is open, so Close keeps it until the
    // pipeline is gone.
    const std::string strUri = "file:///proc/self/fd/" + std::to_string(m_fdMemory);
    return OpenUri(strUri.c_str());
}

BOOL CGstMediaPlayer::OpenUri(const char* pszUri)
{
    m_pPipeline = gst_element_factory_make("playbin", nullptr);
    if (!m_pPipeline) {
        SetErrorText(u"the media framework has no player");
        Close();
        return FALSE;
    }
    // The factory returns a floating reference; sinking it makes it the player's own, which Close
    // releases.
    gst_object_ref_sink(m_pPipeline);
    m_pVideoSink = MakeVideoSink();
    // The volume is passed in because each opening makes a new playbin, while SetVolume may have
    // been called before it or for earlier media.
    g_object_set(m_pPipeline, "uri", pszUri, "flags", kPlayFlags, "volume", LinearVolume(m_nVolume), nullptr);
    if (m_pVideoSink)
        g_object_set(m_pPipeline, "video-sink", m_pVideoSink, nullptr);
    if (m_output == MediaOutput::Fake) {
        GstElement* pAudioSink = gst_element_factory_make("fakesink", nullptr);
        // By default a fakesink swallows data as fast as it comes. With sync it keeps to the
        // clock, so silent playback takes as long as the real one.
        g_object_set(pAudioSink, "sync", TRUE, nullptr);
        g_object_set(m_pPipeline, "audio-sink", pAudioSink, nullptr);
    }
    m_bComplete = false;
    // Started before the preroll so that errors posted during it are read as well.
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
        // The general text only fills a gap; a more exact one from the bus thread is kept.
        if (GetErrorText().IsEmpty())
            SetErrorText(u"the media cannot be played");
        return FALSE;
    }
    GstState state = GST_STATE_NULL;
    const GstStateChangeReturn result = gst_element_get_state(m_pPipeline, &state, nullptr, kPrerollTimeout);
    // NO_PREROLL is the answer of a live source, which has no data while paused; it counts as
    // ready.
    if (result == GST_STATE_CHANGE_SUCCESS || result == GST_STATE_CHANGE_NO_PREROLL)
        return TRUE;
    // ASYNC here means the timeout ran out with the state change still under way.
    if (GetErrorText().IsEmpty())
        SetErrorText(result == GST_STATE_CHANGE_ASYNC ? u"the media did not get ready in time" : u"the media cannot be played");
    return FALSE;
}

// Must not run on the bus thread, which would then be joining itself.
void CGstMediaPlayer::Close()
{
    if (m_pPipeline) {
        // The bus thread goes first: a pipeline going down flushes its bus, quit message and all.
        if (m_threadBus.joinable()) {
            GstBus* pBus = gst_element_get_bus(m_pPipeline);
            // BusLoop waits without a timeout, so a message is needed to wake it. It queues behind
            // those already on the bus, which are still handled first.
            gst_bus_post(pBus, gst_message_new_application(nullptr, gst_structure_new_empty(kQuitStructure)));
            gst_object_unref(pBus);
            m_threadBus.join();
        }
        // An element has to be in the NULL state before its last reference goes. The video sink
        // belongs to the pipeline, so its pointer is only cleared.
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
    // Reading m_pPipeline here needs no lock: Close joins this thread before it clears the
    // pointer.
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
        // Testing and setting in one step lets one end event through: an end of stream after an
        // error, or a second error, sends nothing more. SetPosition clears the flag, so the media
        // can end again.
        if (m_bComplete.exchange(true))
            return;
        NotifyEvent(EC_COMPLETE);
        UpdatePostSource();
        return;
    case GST_MESSAGE_ERROR: {
        GError* pError = nullptr;
        gst_message_parse_error(pMessage, &pError, nullptr);
        // Set ahead of the event so that its receiver can read the text. GStreamer hands over a
        // copy of the error, freed below.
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
    // Reached from the bus thread as well as from callers, so creating and dropping the source is
    // done under the lock. Repeated calls hold at most one source.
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
    // Compares the player's state, not the pipeline's: Paused and Stopped are both
    // GST_STATE_PAUSED underneath. The end of the media leaves m_state at Running, so Run after it
    // returns here without touching the pipeline.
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
    // GStreamer counts nanoseconds and callers get units of 100 ns: 1.5 seconds is 1500000000
    // there and 15000000 here.
    if (!m_pPipeline || !pllTime || !gst_element_query_position(m_pPipeline, GST_FORMAT_TIME, &nNanoseconds))
        return FALSE;
    *pllTime = nNanoseconds / 100;
    return TRUE;
}

BOOL CGstMediaPlayer::GetDuration(LONGLONG* pllTime) const
{
    gint64 nNanoseconds = 0;
    // Also fails while the pipeline does not know the length; the caller's value is then left
    // alone.
    if (!m_pPipeline || !pllTime || !gst_element_query_duration(m_pPipeline, GST_FORMAT_TIME, &nNanoseconds))
        return FALSE;
    *pllTime = nNanoseconds / 100;
    return TRUE;
}

BOOL CGstMediaPlayer::SetPosition(LONGLONG llTime)
{
    // The upper bound keeps llTime * 100 below from overflowing.
    if (!m_pPipeline || llTime < 0 || llTime > G_MAXINT64 / 100)
        return FALSE;
    // FLUSH drops the data already queued, so the jump takes effect at once. KEY_UNIT goes to a
    // key frame, so the position read back can differ from the one asked for.
    const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT);
    if (!gst_element_seek_simple(m_pPipeline, GST_FORMAT_TIME, flags, llTime * 100))
        return FALSE;
    // A flushing seek prerolls again; wait for it so that the position reads back at once.
    gst_element_get_state(m_pPipeline, nullptr, nullptr, kPrerollTimeout);
    // Cleared only once the seek was accepted. A player still Running after its end then has an
    // end ahead of it again, and may need its post source back.
    m_bComplete = false;
    UpdatePostSource();
    return TRUE;
}

BOOL CGstMediaPlayer::SetVolume(long nVolume)
{
    if (nVolume < kMediaVolumeSilent || nVolume > kMediaVolumeFull)
        return FALSE;
    // Remembered even with nothing open, for OpenUri to apply.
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

} // namespace lumora::media

std::unique_ptr<CMediaPlayer> CreateGstMediaPlayer(MediaOutput output)
{
    // Settled before construction, as m_output is const and OpenUri tests it only against Fake.
    if (output == MediaOutput::Automatic)
        output = LumoraResolveMediaOutput();
    return std::make_unique<lumora::media::CGstMediaPlayer>(output);
}
