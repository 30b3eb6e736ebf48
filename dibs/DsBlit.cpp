// Copying rectangles between records with the brush-free raster operations.

#include <cstring>
#include <vector>

#include "dibs/DibsExports.h"
#include "dibs/DibsInternal.h"
#include "dibs/DsClip.h"
#include "dibs/RopKernels.h"
#include "platform/gdi/Gdi.h"

namespace dsblit {

// Rows up to this size avoid the heap; at 32 bits that is 1024 pixels.
constexpr std::size_t kStackRowBytes = 4096;

// A copy of the source bytes of one row, for copies within one pixel array whose rows meet.
class CRowCopy {
public:
    // The result points into this object and is overwritten by the next Take, so it serves one row
    // at a time. The vector keeps its storage between wide rows, which spares an allocation per
    // row.
    const BYTE* Take(const BYTE* pSource, std::size_t nBytes)
    {
        if (nBytes <= kStackRowBytes) {
            std::memcpy(m_stack, pSource, nBytes);
            return m_stack;
        }
        m_heap.assign(pSource, pSource + nBytes);
        return m_heap.data();
    }

private:
    BYTE m_stack[kStackRowBytes];
    std::vector<BYTE> m_heap;
};

struct RowJob {
    const dibs::Surface* pDest;
    const dibs::Surface* pSource;
    const dibs::BlitArea* pArea;
    unsigned nNibble;
};

bool PixelArraysMeet(const dibs::Surface& a, const dibs::Surface& b)
{
    const BYTE* pEndA = a.pBits + a.nStride * a.nHeight;
    const BYTE* pEndB = b.pBits + b.nStride * b.nHeight;
    // The ends are exclusive, so arrays that merely touch do not count as meeting.
    return a.pBits < pEndB && b.pBits < pEndA;
}

void RunRows(const RowJob& job)
{
    const dibs::Surface& d = *job.pDest;
    const dibs::Surface& s = *job.pSource;
    const dibs::BlitArea& a = *job.pArea;
    const int nBitCount = d.nBitCount;
    const bool bSameArray = PixelArraysMeet(d, s);
    // Within one array, rows are walked away from the side the source lies on.
    const bool bDownward = bSameArray && a.nDestRow > a.nSrcRow;
    CRowCopy copy;
    CRowCopy* pCopy = bSameArray ? &copy : nullptr;
    if (nBitCount >= 8) {
        const std::size_t nPixelBytes = std::size_t(nBitCount / 8);
        const std::size_t nBytes = std::size_t(a.nWidth) * nPixelBytes;
        const dibs::ByteRowFn fn = dibs::ByteRowOp(job.nNibble);
        for (int k = 0; k < a.nHeight; ++k) {
            // Row order protects source rows not yet read; the row copy protects pixels within a
            // row when the shift is sideways. With 3 rows moving to higher stored rows, r runs 2,
            // 1, 0.
            const int r = bDownward ? a.nHeight - 1 - k : k;
            BYTE* pDest = d.Row(a.nDestRow + r) + std::size_t(a.x) * nPixelBytes;
            const BYTE* pSource = s.Row(a.nSrcRow + r) + std::size_t(a.xSrc) * nPixelBytes;
            fn(pDest, pCopy ? pCopy->Take(pSource, nBytes) : pSource, nBytes);
        }
    } else {
        const dibs::BitRowFn fn = dibs::BitRowOp(job.nNibble);
        const int nDestBit = a.x * nBitCount, nSourceBit = a.xSrc * nBitCount, nBits = a.nWidth * nBitCount;
        // Counts the bytes touched, including the unused bits before the first pixel. At 4 bits,
        // xSrc 3 and width 5, the start is bit 12, 4 bits into its byte, so (4 + 20 + 7) >> 3 = 3
        // bytes.
        const std::size_t nSourceBytes = std::size_t(((nSourceBit & 7) + nBits + 7) >> 3);
        for (int k = 0; k < a.nHeight; ++k) {
            const int r = bDownward ? a.nHeight - 1 - k : k;
            BYTE* pDest = d.Row(a.nDestRow + r) + (nDestBit >> 3);
            const BYTE* pSource = s.Row(a.nSrcRow + r) + (nSourceBit >> 3);
            fn(pDest, nDestBit & 7, pCopy ? pCopy->Take(pSource, nSourceBytes) : pSource, nSourceBit & 7, nBits);
        }
    }
}

// Formats the direct path does not cover go through the platform's block copy.
BOOL PlatformBlit(const DibSection* pDest, const DibSection* pSource, const dibs::BlitArea& a, DWORD dwRop)
{
    if (!pDest->bitmap || !pSource->bitmap)
        return FALSE;
    dibs::CRefDC screen(nullptr);
    // A bitmap can be selected into one context at a time, so source and destination need
    // different bitmaps on this path.
    dibs::CMemoryDC dest(screen.Get(), pDest->bitmap);
    dibs::CMemoryDC source(screen.Get(), pSource->bitmap);
    if (!dest.IsValid() || !source.IsValid())
        return FALSE;
    // The platform takes y from the top, hence y and ySrc here instead of the stored row numbers
    // used by RunRows.
    return BitBlt(dest.Get(), a.x, a.y, a.nWidth, a.nHeight, source.Get(), a.xSrc, a.ySrc, dwRop);
}

}  // namespace dsblit

BOOL DsBitBlt(DibSection* pDest, int x, int y, int nWidth, int nHeight, const DibSection* pSource, int xSrc,
              int ySrc, DWORD dwRop)
{
    const BYTE nIndex = dibs::RopIndex(dwRop);
    dibs::Surface d, s;
    if (!dibs::IsBrushFreeIndex(nIndex) || !dibs::SurfaceOf(pDest, d) || !dibs::SurfaceOf(pSource, s))
        return FALSE;
    const dibs::Extent destExtent{d.nWidth, d.nHeight}, sourceExtent{s.nWidth, s.nHeight};
    dibs::BlitArea area;
    if (!dibs::ClipBlit(x, y, nWidth, nHeight, destExtent, xSrc, ySrc, &sourceExtent, 0, 0, nullptr, area))
        return FALSE;
    const BITMAPINFOHEADER& hd = d.Header();
    const BITMAPINFOHEADER& hs = s.Header();
    if (!dibs::IsPixelFormat(hd) || !dibs::IsPixelFormat(hs) || !DsIsSameColorFormat(&hd, &hs))
        return dsblit::PlatformBlit(pDest, pSource, area, dwRop);
    // A depth without a row routine reports success and leaves the destination as it was.
    if (!dibs::IsKnownDepth(d.nBitCount))
        return TRUE;
    // Without a brush both halves of the operation index are equal, so the low four bits describe
    // it fully: SRCCOPY, 0xCC, becomes 0xC.
    dsblit::RunRows(dsblit::RowJob{&d, &s, &area, unsigned(nIndex & 0x0F)});
    return TRUE;
}
