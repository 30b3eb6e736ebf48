/*
 * Chooses the player a caller gets and where its output goes, and implements the parts of a player
 * that need no backend. The seconds calls convert and then go through the virtual 100-ns calls.
 * Events enter at NotifyEvent and leave by a bounded queue, a callback and a posted message. One
 * mutex guards the queue, the callback, the notify target and the error text, as events may come
 * from another thread.
 */
#include "platform/media/MediaPlayer.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/ui/UiHost.h"
#include "platform/ui/WinUser.h"

namespace {

std::atomic<MediaOutput> g_output{MediaOutput::Automatic};

std::function<std::unique_ptr<CMediaPlayer>()>& Factory()
{
    // Allocated once and never destroyed, so it stays usable while other statics are being torn
    // down.
    static auto* pFactory = new std::function<std::unique_ptr<CMediaPlayer>()>;
    return *pFactory;
}

} // namespace

void LumoraSetMediaOutput(MediaOutput output) { g_output = output; }

// A forced output wins over the environment variable, and that wins over the host. An unknown
// value of the variable falls through to the host test.
MediaOutput LumoraResolveMediaOutput()
{
    const MediaOutput output = g_output.load();
    if (output != MediaOutput::Automatic)
        return output;
    if (const char* psz = std::getenv("LUMORA_MEDIA_OUTPUT")) {
        if (std::strcmp(psz, "fake") == 0)
            return MediaOutput::Fake;
        if (std::strcmp(psz, "device") == 0)
            return MediaOutput::Device;
    }
    return &LumoraGetUiHost() == &LumoraDefaultUiHost() ? MediaOutput::Fake : MediaOutput::Device;
}

std::unique_ptr<CMediaPlayer> CreateMediaPlayer()
{
    if (Factory())
        return Factory()();
    return CreateGstMediaPlayer(LumoraResolveMediaOutput());
}

void LumoraSetMediaPlayerFactory(std::function<std::unique_ptr<CMediaPlayer>()> fnFactory)
{
    Factory() = std::move(fnFactory);
}

// ---- Seconds ---------------------------------------------------------------------------------------

BOOL CMediaPlayer::GetPositionSeconds(double* pdSeconds) const
{
    LONGLONG ll = 0;
    if (!pdSeconds || !GetPosition(&ll))
        return FALSE;
    *pdSeconds = static_cast<double>(ll) / kMediaUnitsPerSecond;
    return TRUE;
}

BOOL CMediaPlayer::GetDurationSeconds(double* pdSeconds) const
{
    LONGLONG ll = 0;
    if (!pdSeconds || !GetDuration(&ll))
        return FALSE;
    *pdSeconds = static_cast<double>(ll) / kMediaUnitsPerSecond;
    return TRUE;
}

BOOL CMediaPlayer::SetPositionSeconds(double dSeconds)
{
    // Seconds beyond what 64 bits of 100 ns hold are refused rather than wrapped.
    const double dUnits = dSeconds * kMediaUnitsPerSecond;
    // The cast to LONGLONG is undefined for NaN or values out of range, so they are stopped here;
    // 9.2e18 lies just under the 64-bit limit of about 9.223e18. 1.5 seconds passes as 15000000
    // units.
    if (!std::isfinite(dUnits) || dUnits < 0 || dUnits >= 9.2e18)
        return FALSE;
    return SetPosition(static_cast<LONGLONG>(dUnits));
}

// ---- Events ----------------------------------------------------------------------------------------

void CMediaPlayer::SetNotifyWindow(HWND hWnd, UINT nMsg, LPARAM lInstance)
{
    {
        std::lock_guard<std::mutex> lock(m_mutexEvents);
        m_hWndNotify = hWnd;
        m_nNotifyMessage = nMsg;
        m_lNotifyInstance = lInstance;
    }
    // Called after the lock is released: an override may ask HasNotifyWindow, which takes the same
    // non-recursive mutex.
    OnNotifyWindowChanged();
}

BOOL CMediaPlayer::HasNotifyWindow() const
{
    std::lock_guard<std::mutex> lock(m_mutexEvents);
    return m_hWndNotify != nullptr ? TRUE : FALSE;
}

BOOL CMediaPlayer::GetEvent(MediaEvent* pEvent)
{
    std::lock_guard<std::mutex> lock(m_mutexEvents);
    if (m_queEvents.empty() || !pEvent)
        return FALSE;
    *pEvent = m_queEvents.front();
    m_queEvents.pop_front();
    return TRUE;
}

void CMediaPlayer::SetEventCallback(std::function<void(const MediaEvent&)> fnCallback)
{
    std::lock_guard<std::mutex> lock(m_mutexEvents);
    m_fnCallback = std::move(fnCallback);
}

// Queues the event before posting, so the window that gets the message can find it with GetEvent.
// Callback and target are copied under the lock and used outside it, so the callback may call back
// into the player's event methods without deadlock.
void CMediaPlayer::NotifyEvent(long nCode, LONG_PTR lParam1, LONG_PTR lParam2)
{
    const MediaEvent event{nCode, lParam1, lParam2};
    std::function<void(const MediaEvent&)> fnCallback;
    HWND hWnd = nullptr;
    UINT nMsg = 0;
    LPARAM lInstance = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutexEvents);
        // An unread queue stays bounded: a window that never reads keeps the latest events.
        constexpr size_t kMaxQueuedEvents = 256;
        // At 256 waiting events the oldest makes room for the new one.
        if (m_queEvents.size() >= kMaxQueuedEvents)
            m_queEvents.pop_front();
        m_queEvents.push_back(event);
        fnCallback = m_fnCallback;
        hWnd = m_hWndNotify;
        nMsg = m_nNotifyMessage;
        lInstance = m_lNotifyInstance;
    }
    if (fnCallback)
        fnCallback(event);
    if (hWnd)
        PostMessageW(hWnd, nMsg, static_cast<WPARAM>(nCode), lInstance);
}

void CMediaPlayer::SetErrorText(const CString& strText)
{
    std::lock_guard<std::mutex> lock(m_mutexEvents);
    m_strError.assign(static_cast<LPCWSTR>(strText), strText.GetLength());
}

CString CMediaPlayer::GetErrorText() const
{
    std::lock_guard<std::mutex> lock(m_mutexEvents);
    return CString(m_strError.c_str(), static_cast<int>(m_strError.size()));
}
