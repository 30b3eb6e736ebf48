/*
 * Forwards playback calls to one owned media player and turns packed bitmaps into DIB sections. A
 * player arrives through Create or Attach, RenderFile opens a file in it, and the run, seek,
 * volume and video size calls then pass the IsUsable test. After Release those calls answer FALSE
 * until another player is supplied and a file opened. GrabFrame joins the two halves: the player
 * packs its current image into a byte block, which CreateDibFromPackedDib checks and copies.
 */
#include "graphics/DXGraph.h"

#include <cstring>
#include <vector>

#include "dibs/DibSection.h"
#include "mathkit/DibsLink.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/WinUser.h"

namespace dx_graph {

// The bitmap library's table entry that makes a DIB section of a size and depth.
constexpr int kOrdinalCreate = 3;
constexpr UINT kMaxFrameSide = 16384;

// The function is looked up by ordinal, so the compiler cannot check PFN against it; the two
// signatures must be kept in step by hand. A failed lookup gives null, the same answer as a failed
// creation.
DibSection* CreateDib(int nWidth, int nHeight, WORD nBitCount)
{
    using PFN = DibSection* (*)(int, int, WORD);
    auto pfn = reinterpret_cast<PFN>(dibs_link::GetDibsFunction(kOrdinalCreate));
    return pfn != nullptr ? pfn(nWidth, nHeight, nBitCount) : nullptr;
}

} // namespace dx_graph

DibSection* CreateDibFromPackedDib(const BYTE* pPacked, size_t nSize)
{
    if (pPacked == nullptr || nSize < sizeof(BITMAPINFOHEADER))
        return nullptr;
    // Copied out rather than read through a cast pointer, because the byte block need not be
    // aligned for the header.
    BITMAPINFOHEADER header{};
    std::memcpy(&header, pPacked, sizeof(header));
    const LONG nHeight = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    // The side limit also keeps the size arithmetic in range: 16384 pixels at 32 bits make a
    // 65536-byte row, and 16384 such rows make 2^30 bytes, which fits a 32-bit size_t.
    if (header.biSize != sizeof(BITMAPINFOHEADER) || header.biWidth <= 0 || nHeight <= 0 ||
        static_cast<UINT>(header.biWidth) > dx_graph::kMaxFrameSide || static_cast<UINT>(nHeight) > dx_graph::kMaxFrameSide)
        return nullptr;
    const WORD nDepth = header.biBitCount;
    if (nDepth != 1 && nDepth != 4 && nDepth != 8 && nDepth != 16 && nDepth != 24 && nDepth != 32)
        return nullptr;
    // Depths up to 8 must carry the full table: 8 bits means 256 entries, or 1024 bytes, ahead of
    // the pixels.
    const size_t nColours = nDepth <= 8 ? (size_t{1} << nDepth) : 0;
    // Rows are padded to four bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 is 4, so
    // the stride is 16 bytes.
    const size_t nStride = ((static_cast<size_t>(header.biWidth) * nDepth + 31) / 32) * 4;
    const size_t nPixels = nStride * static_cast<size_t>(nHeight);
    const size_t nTable = nColours * sizeof(RGBQUAD);
    if (nSize < sizeof(header) + nTable + nPixels)
        return nullptr;
    // The height goes in as a positive number, so the section is asked for bottom-up whichever way
    // the source runs. The copies below rely on its rows having the same four-byte padding.
    DibSection* pDib = dx_graph::CreateDib(header.biWidth, nHeight, nDepth);
    if (pDib == nullptr)
        return nullptr;
    // The section keeps its own size fields; only the colours and the pixels move, bottom row
    // first as the section holds them.
    if (nTable > 0)
        std::memcpy(pDib->info->bmiColors, pPacked + sizeof(header), nTable);
    const BYTE* pSource = pPacked + sizeof(header) + nTable;
    if (header.biHeight > 0) {
        std::memcpy(pDib->bits, pSource, nPixels);
        return pDib;
    }
    // A negative height marks a top-down source, so the rows are reversed: with 3 rows, section
    // row 0 takes source row 2.
    for (LONG y = 0; y < nHeight; ++y)
        std::memcpy(pDib->bits + static_cast<size_t>(y) * nStride, pSource + static_cast<size_t>(nHeight - 1 - y) * nStride, nStride);
    return pDib;
}

CDXGraph::~CDXGraph()
{
    // A virtual call made in a destructor stays in this class, so an override of Release in a
    // derived class does not run here.
    Release();
}

BOOL CDXGraph::Create()
{
    if (m_pPlayer != nullptr)
        return FALSE;
    m_pPlayer = CreateMediaPlayer();
    return m_pPlayer != nullptr ? TRUE : FALSE;
}

void CDXGraph::Release()
{
    if (m_pPlayer == nullptr)
        return;
    // The video is hidden and the notify window detached while the player still exists; closing
    // and destroying it come last. A pointer obtained earlier from GetPlayer dangles after the
    // reset.
    m_pPlayer->SetVideoVisible(FALSE);
    m_pPlayer->SetNotifyWindow(nullptr, 0, 0);
    m_pPlayer->Close();
    m_pPlayer.reset();
}

BOOL CDXGraph::Attach(std::unique_ptr<CMediaPlayer> pPlayer)
{
    Release();
    m_pPlayer = std::move(pPlayer);
    return TRUE;
}

BOOL CDXGraph::IsUsable() const
{
    return m_pPlayer != nullptr && m_pPlayer->IsOpen();
}

BOOL CDXGraph::RenderFile(LPCWSTR pszPath)
{
    if (m_pPlayer == nullptr || pszPath == nullptr)
        return FALSE;
    return m_pPlayer->Open(pszPath);
}

BOOL CDXGraph::Run()
{
    if (!IsUsable())
        return FALSE;
    if (IsRunning())
        return TRUE;
    return m_pPlayer->Run();
}

BOOL CDXGraph::Pause()
{
    if (!IsUsable())
        return FALSE;
    if (IsPaused())
        return TRUE;
    return m_pPlayer->Pause();
}

BOOL CDXGraph::Stop()
{
    if (!IsUsable())
        return FALSE;
    if (m_pPlayer->GetState() == MediaState::Stopped)
        return TRUE;
    return m_pPlayer->Stop();
}

BOOL CDXGraph::IsRunning() const
{
    return IsUsable() && m_pPlayer->GetState() == MediaState::Running ? TRUE : FALSE;
}

BOOL CDXGraph::IsPaused() const
{
    return IsUsable() && m_pPlayer->GetState() == MediaState::Paused ? TRUE : FALSE;
}

BOOL CDXGraph::IsComplete() const
{
    // Asks for a player but not for an open one, unlike the running and paused tests.
    if (m_pPlayer == nullptr)
        return FALSE;
    return m_pPlayer->IsComplete();
}

BOOL CDXGraph::SetVisible(BOOL bShow)
{
    if (m_pPlayer == nullptr || m_pPlayer->GetVideoWindow() == nullptr)
        return FALSE;
    m_pPlayer->SetVideoVisible(bShow);
    // Repaints the owner at once, so the area the video covered or uncovers does not wait for the
    // next paint message.
    if (HWND hOwner = ::GetParent(m_pPlayer->GetVideoWindow())) {
        ::InvalidateRect(hOwner, nullptr, TRUE);
        ::UpdateWindow(hOwner);
    }
    return TRUE;
}

BOOL CDXGraph::SetDisplayWindow(HWND hWnd, const RECT& rc, BOOL bVisible)
{
    if (!IsUsable() || !m_pPlayer->HasVideo() || hWnd == nullptr)
        return FALSE;
    return m_pPlayer->SetVideoWindow(hWnd, rc, bVisible);
}

BOOL CDXGraph::SetNotifyWindow(HWND hWnd)
{
    if (m_pPlayer == nullptr)
        return FALSE;
    // Needs no open file, so the window can be set before RenderFile.
    m_pPlayer->SetNotifyWindow(hWnd, WM_GRAPHNOTIFY, 0);
    return TRUE;
}

BOOL CDXGraph::GetVideoSize(long* pnWidth, long* pnHeight) const
{
    if (!IsUsable())
        return FALSE;
    return m_pPlayer->GetVideoSize(pnWidth, pnHeight);
}

BOOL CDXGraph::SetFullScreen(BOOL bOn)
{
    if (!IsUsable())
        return FALSE;
    return m_pPlayer->SetFullScreen(bOn);
}

BOOL CDXGraph::GetCurrentPosition(double* pdSeconds) const
{
    if (!IsUsable())
        return FALSE;
    return m_pPlayer->GetPositionSeconds(pdSeconds);
}

BOOL CDXGraph::GetDuration(double* pdSeconds) const
{
    if (!IsUsable())
        return FALSE;
    return m_pPlayer->GetDurationSeconds(pdSeconds);
}

BOOL CDXGraph::SetCurrentPosition(double dSeconds)
{
    if (!IsUsable())
        return FALSE;
    return m_pPlayer->SetPositionSeconds(dSeconds);
}

BOOL CDXGraph::SetVolume(long nVolume)
{
    if (!IsUsable())
        return FALSE;
    return m_pPlayer->SetVolume(nVolume);
}

DibSection* CDXGraph::GrabFrame() const
{
    if (!IsUsable() || !m_pPlayer->HasVideo())
        return nullptr;
    // An empty block is harmless here: its size of 0 fails the header check and the result is
    // null.
    std::vector<BYTE> arrPacked;
    if (!m_pPlayer->GetCurrentImage(&arrPacked))
        return nullptr;
    return CreateDibFromPackedDib(arrPacked.data(), arrPacked.size());
}
