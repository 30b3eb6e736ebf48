/*
 * Plays a GIF by clock time: loading takes the frame count and the delays from the file, and each
 * draw opens the file again, turns the tick time into a frame and maps that frame onto a
 * parallelogram. Load fills the path, corners and delay tables that FrameAt and DrawFrame work
 * from. It also clears the start time, so SetStartTime has to come after it.
 */
#include "graphics/GifPlayer.h"

#include <cstring>
#include <memory>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdiplus.h"

namespace gif_player {

constexpr DWORD kMsPerDelayUnit = 10;

} // namespace gif_player

CGifPlayer::CGifPlayer()
{
    Reset();
}

CGifPlayer::~CGifPlayer()
{
    Free();
}

void CGifPlayer::Reset()
{
    m_nFrameCount = 0;
    m_arrFileDelays.clear();
    m_arrDelays.clear();
    m_dwTotal = 0;
    std::memset(m_destination, 0, sizeof(m_destination));
    m_dwStartTime = kGifNotStarted;
    m_szPath[0] = 0;
    m_arrDimensions.clear();
}

void CGifPlayer::Free()
{
    std::vector<GUID>().swap(m_arrDimensions);
    std::vector<DWORD>().swap(m_arrFileDelays);
    std::vector<DWORD>().swap(m_arrDelays);
    Reset();
}

void CGifPlayer::SetStartTime(DWORD dwTime)
{
    // The value kGifNotStarted marks a player that isn't running, so a tick time that happens to
    // equal it is stored as 0.
    m_dwStartTime = dwTime == kGifNotStarted ? 0 : dwTime;
}

void CGifPlayer::SetCorners(const POINT corners[kGifCorners])
{
    // The corners arrive in order round the rectangle, but DrawImage wants upper-left, upper-right
    // and lower-left. Corner 3 therefore goes to slot 2, and corner 2 to the last slot, which
    // DrawFrame doesn't read.
    m_destination[0] = corners[0];
    m_destination[1] = corners[1];
    m_destination[2] = corners[3];
    m_destination[3] = corners[2];
}

DWORD CGifPlayer::GetFrameDelay(UINT nFrame) const
{
    if (nFrame >= m_nFrameCount || m_nFrameCount <= 1 || nFrame >= m_arrFileDelays.size())
        return 0;
    return m_arrFileDelays[nFrame] * gif_player::kMsPerDelayUnit;
}

BOOL CGifPlayer::Load(LPCWSTR pszPath, const POINT corners[kGifCorners])
{
    if (pszPath == nullptr || pszPath[0] == 0)
        return FALSE;
    Free();
    const size_t nLength = std::min<size_t>(std::char_traits<WCHAR>::length(pszPath), MAX_PATH - 1);
    std::memcpy(m_szPath, pszPath, nLength * sizeof(WCHAR));
    m_szPath[nLength] = 0;
    SetCorners(corners);
    std::unique_ptr<Gdiplus::Bitmap> pBitmap(Gdiplus::Bitmap::FromFile(m_szPath));
    if (pBitmap->GetLastStatus() != Gdiplus::Ok)
        return FALSE;
    const UINT nDimensions = pBitmap->GetFrameDimensionsCount();
    if (nDimensions > 0) {
        m_arrDimensions.resize(nDimensions);
        pBitmap->GetFrameDimensionsList(m_arrDimensions.data(), nDimensions);
        // Frames are counted in the first dimension, the same one DrawFrame selects from.
        m_nFrameCount = pBitmap->GetFrameCount(&m_arrDimensions[0]);
    }
    const UINT nItemSize = pBitmap->GetPropertyItemSize(PropertyTagFrameDelay);
    // The reported size covers the PropertyItem header and the values it points to, so one byte
    // buffer holds both.
    if (nItemSize >= sizeof(Gdiplus::PropertyItem)) {
        std::vector<BYTE> item(nItemSize);
        auto* pItem = reinterpret_cast<Gdiplus::PropertyItem*>(item.data());
        if (pBitmap->GetPropertyItem(PropertyTagFrameDelay, nItemSize, pItem) == Gdiplus::Ok) {
            // A file may list fewer delays than it has frames; GetFrameDelay gives 0 for the rest.
            const UINT nValues = std::min<UINT>(m_nFrameCount, pItem->length / sizeof(DWORD));
            m_arrFileDelays.resize(nValues);
            std::memcpy(m_arrFileDelays.data(), pItem->value, nValues * sizeof(DWORD));
        }
    }
    m_arrDelays.resize(m_nFrameCount);
    for (UINT i = 0; i < m_nFrameCount; ++i) {
        m_arrDelays[i] = GetFrameDelay(i);
        m_dwTotal += m_arrDelays[i];
    }
    return TRUE;
}

int CGifPlayer::FrameAt(DWORD dwNow) const
{
    // Across a wrap of the tick clock the difference still counts forward.
    const DWORD dwElapsed = dwNow >= m_dwStartTime ? dwNow - m_dwStartTime : dwNow - m_dwStartTime - 1;
    // A still picture has a total of 0, which would make the modulo divide by zero.
    const DWORD dwTotal = m_dwTotal > 1 ? m_dwTotal : 1;
    DWORD dwPosition = dwElapsed % dwTotal;
    // With delays of 100, 50 and 200 ms, an elapsed time of 480 gives position 130; frame 0 takes
    // off 100, and the remaining 30 falls within frame 1. A frame with delay 0 is passed over, and
    // when all delays are 0 the result is frame 0.
    for (size_t i = 0; i < m_arrDelays.size(); ++i) {
        if (dwPosition < m_arrDelays[i])
            return static_cast<int>(i);
        dwPosition -= m_arrDelays[i];
    }
    return 0;
}

BOOL CGifPlayer::DrawFrame(CDC* pDC, DWORD dwNow)
{
    if (m_szPath[0] == 0 || pDC == nullptr)
        return FALSE;
    Gdiplus::Graphics graphics(pDC->m_hDC);
    std::unique_ptr<Gdiplus::Bitmap> pBitmap(Gdiplus::Bitmap::FromFile(m_szPath));
    if (pBitmap->GetLastStatus() != Gdiplus::Ok)
        return FALSE;
    if (!m_arrDimensions.empty())
        pBitmap->SelectActiveFrame(&m_arrDimensions[0], static_cast<UINT>(FrameAt(dwNow)));
    const Gdiplus::Point points[3] = {
        {m_destination[0].x, m_destination[0].y},
        {m_destination[1].x, m_destination[1].y},
        {m_destination[2].x, m_destination[2].y},
    };
    const INT nWidth = static_cast<INT>(pBitmap->GetWidth());
    const INT nHeight = static_cast<INT>(pBitmap->GetHeight());
    return graphics.DrawImage(pBitmap.get(), points, 3, 0, 0, nWidth, nHeight, Gdiplus::UnitPixel) == Gdiplus::Ok;
}
