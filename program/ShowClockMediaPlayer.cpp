/*
 * Keeps time for media files by arithmetic instead of playback: the position is a base plus the
 * ticks passed since that base was set, capped at the decoder's length. m_bOnClock, set by the way
 * the media was opened, decides for each transport call whether this arithmetic or the decoder
 * answers; volume, length and video calls go to the decoder either way. State changes rebase
 * through Restart. No timer runs here, so this player notices a file's end only when IsComplete or
 * GetPosition is asked.
 */
#include "program/ShowClockMediaPlayer.h"

#include <algorithm>

#include "platform/base/Time.h"

namespace show_clock_media {

constexpr LONGLONG kUnitsPerMillisecond = kMediaUnitsPerSecond / 1000;

} // namespace show_clock_media

CShowClockMediaPlayer::CShowClockMediaPlayer(std::unique_ptr<CMediaPlayer> pDecoder) : m_pDecoder(std::move(pDecoder))
{
    // What the decoder reports (a memory sound's end, an error) is this player's report.
    m_pDecoder->SetEventCallback(
        [this](const MediaEvent& event) { NotifyEvent(event.nCode, event.lParam1, event.lParam2); });
}

CShowClockMediaPlayer::~CShowClockMediaPlayer()
{
    // The callback holds this, so it is taken off before closing: an event raised by Close must
    // not reach an object being destroyed.
    m_pDecoder->SetEventCallback(nullptr);
    m_pDecoder->Close();
}

BOOL CShowClockMediaPlayer::Open(LPCWSTR pszPath)
{
    m_bOnClock = TRUE;
    Restart(0, MediaState::Paused);
    if (m_pDecoder->Open(pszPath))
        return TRUE;
    SetErrorText(m_pDecoder->GetErrorText());
    m_state = MediaState::Stopped;
    return FALSE;
}

BOOL CShowClockMediaPlayer::OpenMemory(const BYTE* pData, size_t nSize)
{
    m_bOnClock = FALSE;
    if (m_pDecoder->OpenMemory(pData, nSize))
        return TRUE;
    SetErrorText(m_pDecoder->GetErrorText());
    return FALSE;
}

BOOL CShowClockMediaPlayer::IsOpen() const
{
    return m_pDecoder->IsOpen();
}

void CShowClockMediaPlayer::Close()
{
    m_pDecoder->Close();
    Restart(0, MediaState::Stopped);
}

BOOL CShowClockMediaPlayer::Run()
{
    if (!m_bOnClock)
        return m_pDecoder->Run();
    if (!IsOpen())
        return FALSE;
    // A second Run while running must not rebase: after 500 ms from base 0 it would throw the
    // position back to 0.
    if (m_state != MediaState::Running)
        Restart(m_llBase, MediaState::Running);
    return TRUE;
}

BOOL CShowClockMediaPlayer::Pause()
{
    if (!m_bOnClock)
        return m_pDecoder->Pause();
    if (!IsOpen())
        return FALSE;
    // ClockPosition is worked out while the state is still Running, so the elapsed time goes into
    // the new base: base 2000 ms plus 300 ms run gives 2300 ms.
    Restart(ClockPosition(), MediaState::Paused);
    return TRUE;
}

BOOL CShowClockMediaPlayer::Stop()
{
    if (!m_bOnClock)
        return m_pDecoder->Stop();
    if (!IsOpen())
        return FALSE;
    // Stop keeps the position reached; a later Run goes on from there, not from the start.
    Restart(ClockPosition(), MediaState::Stopped);
    return TRUE;
}

MediaState CShowClockMediaPlayer::GetState() const
{
    return m_bOnClock ? m_state : m_pDecoder->GetState();
}

BOOL CShowClockMediaPlayer::IsComplete() const
{
    if (!m_bOnClock)
        return m_pDecoder->IsComplete();
    if (m_state == MediaState::Stopped)
        return TRUE;
    if (!IsAtEnd())
        return FALSE;
    NoteEnd();
    return TRUE;
}

BOOL CShowClockMediaPlayer::GetPosition(LONGLONG* pllTime) const
{
    if (!m_bOnClock)
        return m_pDecoder->GetPosition(pllTime);
    if (pllTime == nullptr || !IsOpen())
        return FALSE;
    *pllTime = ClockPosition();
    if (IsAtEnd())
        NoteEnd();
    return TRUE;
}

BOOL CShowClockMediaPlayer::GetDuration(LONGLONG* pllTime) const
{
    return m_pDecoder->GetDuration(pllTime);
}

BOOL CShowClockMediaPlayer::SetPosition(LONGLONG llTime)
{
    if (!m_bOnClock)
        return m_pDecoder->SetPosition(llTime);
    if (!IsOpen() || llTime < 0)
        return FALSE;
    // The state is kept, and the end can be told again after a seek. A time past the length is
    // accepted here and capped when read.
    Restart(llTime, m_state);
    return TRUE;
}

BOOL CShowClockMediaPlayer::SetVolume(long nVolume)
{
    return m_pDecoder->SetVolume(nVolume);
}

BOOL CShowClockMediaPlayer::GetVolume(long* pnVolume) const
{
    return m_pDecoder->GetVolume(pnVolume);
}

BOOL CShowClockMediaPlayer::HasVideo() const
{
    return m_pDecoder->HasVideo();
}

BOOL CShowClockMediaPlayer::GetVideoSize(long* pnWidth, long* pnHeight) const
{
    return m_pDecoder->GetVideoSize(pnWidth, pnHeight);
}

BOOL CShowClockMediaPlayer::SetVideoWindow(HWND hWndOwner, const RECT& rc, BOOL bVisible)
{
    return m_pDecoder->SetVideoWindow(hWndOwner, rc, bVisible);
}

BOOL CShowClockMediaPlayer::SetVideoVisible(BOOL bVisible)
{
    return m_pDecoder->SetVideoVisible(bVisible);
}

BOOL CShowClockMediaPlayer::SetFullScreen(BOOL bFullScreen)
{
    return m_pDecoder->SetFullScreen(bFullScreen);
}

HWND CShowClockMediaPlayer::GetVideoWindow() const
{
    return m_pDecoder->GetVideoWindow();
}

BOOL CShowClockMediaPlayer::GetCurrentImage(std::vector<BYTE>* pPackedDib) const
{
    // The paused decoder shows the frame of the clock's position.
    if (m_bOnClock)
        (void)m_pDecoder->SetPosition(ClockPosition());
    return m_pDecoder->GetCurrentImage(pPackedDib);
}

LONGLONG CShowClockMediaPlayer::ClockPosition() const
{
    LONGLONG llPosition = m_llBase;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x100
    // gives 512 ms. It is widened before the multiplication so that long times do not overflow.
    if (m_state == MediaState::Running)
        llPosition += static_cast<LONGLONG>(::GetTickCount() - m_dwBaseTick) * show_clock_media::kUnitsPerMillisecond;
    LONGLONG llDuration = 0;
    if (m_pDecoder->GetDuration(&llDuration) && llDuration >= 0)
        llPosition = std::min(llPosition, llDuration);
    return llPosition;
}

BOOL CShowClockMediaPlayer::IsAtEnd() const
{
    LONGLONG llDuration = 0;
    // A length the decoder cannot tell ends the media at once rather than never.
    if (!m_pDecoder->GetDuration(&llDuration))
        return m_state == MediaState::Running ? TRUE : FALSE;
    return ClockPosition() >= llDuration ? TRUE : FALSE;
}

void CShowClockMediaPlayer::NoteEnd() const
{
    // Media paused at its end counts as complete but raises no event. The flag is set before the
    // event goes out, so a handler that asks for the position again does not raise it twice.
    if (m_bEndTold || m_state != MediaState::Running)
        return;
    m_bEndTold = TRUE;
    const_cast<CShowClockMediaPlayer*>(this)->NotifyEvent(EC_COMPLETE);
}

void CShowClockMediaPlayer::Restart(LONGLONG llPosition, MediaState state)
{
    m_llBase = llPosition;
    m_dwBaseTick = ::GetTickCount();
    m_state = state;
    m_bEndTold = FALSE;
}

CShowClockMediaScope::CShowClockMediaScope()
{
    LumoraSetMediaPlayerFactory([] {
        return std::make_unique<CShowClockMediaPlayer>(CreateGstMediaPlayer(LumoraResolveMediaOutput()));
    });
}

CShowClockMediaScope::~CShowClockMediaScope()
{
    // This clears the factory instead of putting back an earlier one, so scopes must not be
    // nested.
    LumoraSetMediaPlayerFactory(nullptr);
}
