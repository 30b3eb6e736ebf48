/*
 * Acts out playback from a script instead of decoding anything. The position is computed on
 * demand: m_llBase plus the clock's ticks since m_ullRunTick while running, so Pause, Stop and
 * SetPosition work by rewriting that base. No timer watches for the end; IsComplete and
 * GetPosition notice it through CheckEnd, which sends the event from inside the query. Calls that
 * change playback, volume or the video window are logged before their checks, so refused ones show
 * up too.
 */
#include "platform/media/FakeMediaPlayer.h"

#include <algorithm>
#include <cstring>

#include "platform/base/Time.h"
#include "platform/gdi/GdiTypes.h"

namespace {
constexpr LONGLONG kUnitsPerTick = kMediaUnitsPerSecond / 1000;
}

BOOL CFakeMediaPlayer::Open(LPCWSTR pszPath)
{
    Log(CString(u"Open ") + (pszPath ? pszPath : u""));
    // Close writes no log line, so opening leaves one entry. Since it runs before the checks, a
    // refused Open still ends the earlier media.
    Close();
    if (m_script.bOpenFails || !pszPath || !*pszPath) {
        SetErrorText(u"file not found");
        return FALSE;
    }
    m_bOpen = true;
    m_state = MediaState::Paused;
    return TRUE;
}

BOOL CFakeMediaPlayer::OpenMemory(const BYTE* pData, size_t nSize)
{
    CString str;
    str.Format(u"OpenMemory %u", static_cast<unsigned>(nSize));
    Log(str);
    Close();
    if (m_script.bOpenFails || !pData || nSize == 0) {
        SetErrorText(u"no data");
        return FALSE;
    }
    m_bOpen = true;
    m_state = MediaState::Paused;
    return TRUE;
}

void CFakeMediaPlayer::Close()
{
    // Volume, video owner and call log are left as they are; only the playback state starts over.
    m_bOpen = false;
    m_state = MediaState::Stopped;
    m_bComplete = false;
    m_llBase = 0;
}

// With the base at 0 and Run at tick 1000, tick 1500 gives 500 * kUnitsPerTick, half a second. The
// result is capped at the scripted duration.
LONGLONG CFakeMediaPlayer::Elapsed() const
{
    LONGLONG ll = m_llBase;
    if (m_state == MediaState::Running && !m_bComplete)
        ll += static_cast<LONGLONG>(GetTickCount64() - m_ullRunTick) * kUnitsPerTick;
    return std::min(ll, m_script.llDuration);
}

void CFakeMediaPlayer::CheckEnd() const
{
    if (m_state == MediaState::Running && !m_bComplete && Elapsed() >= m_script.llDuration)
        const_cast<CFakeMediaPlayer*>(this)->Complete();
}

BOOL CFakeMediaPlayer::Run()
{
    Log(u"Run");
    if (!m_bOpen)
        return FALSE;
    // A second Run must not restart m_ullRunTick, or the time counted since the first would be
    // lost.
    if (m_state != MediaState::Running) {
        m_state = MediaState::Running;
        m_ullRunTick = GetTickCount64();
    }
    return TRUE;
}

BOOL CFakeMediaPlayer::Pause()
{
    Log(u"Pause");
    if (!m_bOpen)
        return FALSE;
    // Elapsed adds the running ticks only in the Running state, so the base has to be taken before
    // the state changes.
    m_llBase = Elapsed();
    m_state = MediaState::Paused;
    return TRUE;
}

BOOL CFakeMediaPlayer::Stop()
{
    Log(u"Stop");
    if (!m_bOpen)
        return FALSE;
    m_llBase = Elapsed();
    m_state = MediaState::Stopped;
    return TRUE;
}

BOOL CFakeMediaPlayer::IsComplete() const
{
    CheckEnd();
    // A stopped player counts as complete, and so does one that was never opened.
    return m_bComplete || m_state == MediaState::Stopped ? TRUE : FALSE;
}

BOOL CFakeMediaPlayer::GetPosition(LONGLONG* pllTime) const
{
    if (!m_bOpen || !pllTime)
        return FALSE;
    CheckEnd();
    *pllTime = Elapsed();
    return TRUE;
}

BOOL CFakeMediaPlayer::GetDuration(LONGLONG* pllTime) const
{
    if (!m_bOpen || !pllTime)
        return FALSE;
    *pllTime = m_script.llDuration;
    return TRUE;
}

BOOL CFakeMediaPlayer::SetPosition(LONGLONG llTime)
{
    CString str;
    str.Format(u"SetPosition %lld", static_cast<long long>(llTime));
    Log(str);
    if (!m_bOpen || llTime < 0)
        return FALSE;
    // Base and tick change together, or time already played would be added to the new position. A
    // target past the end is cut to the duration, so a running player completes at the next query.
    m_llBase = std::min(llTime, m_script.llDuration);
    m_ullRunTick = GetTickCount64();
    m_bComplete = false;
    return TRUE;
}

BOOL CFakeMediaPlayer::SetVolume(long nVolume)
{
    CString str;
    str.Format(u"SetVolume %ld", nVolume);
    Log(str);
    if (nVolume < kMediaVolumeSilent || nVolume > kMediaVolumeFull)
        return FALSE;
    m_nVolume = nVolume;
    return TRUE;
}

BOOL CFakeMediaPlayer::GetVolume(long* pnVolume) const
{
    if (!pnVolume)
        return FALSE;
    *pnVolume = m_nVolume;
    return TRUE;
}

BOOL CFakeMediaPlayer::GetVideoSize(long* pnWidth, long* pnHeight) const
{
    if (!HasVideo() || !pnWidth || !pnHeight)
        return FALSE;
    *pnWidth = m_script.nVideoWidth;
    *pnHeight = m_script.nVideoHeight;
    return TRUE;
}

BOOL CFakeMediaPlayer::SetVideoWindow(HWND hWndOwner, const RECT& rc, BOOL bVisible)
{
    CString str;
    str.Format(u"SetVideoWindow %ld,%ld,%ld,%ld %d", rc.left, rc.top, rc.right, rc.bottom, bVisible ? 1 : 0);
    Log(str);
    if (!m_bOpen)
        return FALSE;
    m_hWndOwner = hWndOwner;
    m_rcVideo = rc;
    // Without an owner the video is never visible, whatever bVisible says.
    m_bVideoVisible = hWndOwner && bVisible;
    return TRUE;
}

BOOL CFakeMediaPlayer::SetVideoVisible(BOOL bVisible)
{
    Log(bVisible ? u"SetVideoVisible 1" : u"SetVideoVisible 0");
    if (!m_bOpen || !m_hWndOwner)
        return FALSE;
    m_bVideoVisible = bVisible != FALSE;
    return TRUE;
}

BOOL CFakeMediaPlayer::SetFullScreen(BOOL bFullScreen)
{
    Log(bFullScreen ? u"SetFullScreen 1" : u"SetFullScreen 0");
    if (!m_bOpen || !m_hWndOwner)
        return FALSE;
    m_bFullScreen = bFullScreen != FALSE;
    return TRUE;
}

BOOL CFakeMediaPlayer::GetCurrentImage(std::vector<BYTE>* pPackedDib) const
{
    if (!pPackedDib || !HasVideo())
        return FALSE;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = m_script.nVideoWidth;
    header.biHeight = m_script.nVideoHeight;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    // A packed DIB is the header with the pixels right behind it; 32-bit rows need no padding. A 4
    // by 2 frame has 8 pixels, 32 bytes after the 40 of the header.
    const size_t nPixels = static_cast<size_t>(m_script.nVideoWidth) * m_script.nVideoHeight;
    header.biSizeImage = static_cast<DWORD>(nPixels * 4);
    pPackedDib->resize(sizeof(header) + header.biSizeImage);
    std::memcpy(pPackedDib->data(), &header, sizeof(header));
    auto* pPixels = reinterpret_cast<DWORD*>(pPackedDib->data() + sizeof(header));
    std::fill(pPixels, pPixels + nPixels, m_script.dwFrameColor);
    return TRUE;
}

void CFakeMediaPlayer::Complete()
{
    if (!m_bOpen || m_bComplete)
        return;
    // Position and flag are set before the event goes out, so whoever handles it already reads the
    // end.
    m_llBase = m_script.llDuration;
    m_bComplete = true;
    NotifyEvent(EC_COMPLETE);
}

void CFakeMediaPlayer::Fail(LPCWSTR pszError)
{
    // Complete and Fail share m_bComplete: whichever comes first sends its event, and the other
    // does nothing until a seek or a new opening clears the flag.
    if (!m_bOpen || m_bComplete)
        return;
    SetErrorText(pszError ? pszError : u"");
    m_bComplete = true;
    NotifyEvent(EC_ERRORABORT);
}
