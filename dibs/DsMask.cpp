// Copies through a one-bit mask, painting masked pixels with a colour, inverting masks.

#include <algorithm>
#include <cstring>

#include "dibs/DibsExports.h"
#include "dibs/DibsInternal.h"
#include "dibs/DsClip.h"
#include "dibs/PixelAccess.h"
#include "dibs/RopKernels.h"
#include "platform/gdi/Gdi.h"

namespace dsmask {

// Moves pixels through a one-bit mask, fills masked pixels with a colour and inverts a rectangle
// of bits. DsMaskBlt opens and clips its three surfaces, then takes one of three paths: GDI's
// MaskBlt when a format rules out direct work, a whole-pixel copy when the two functions are copy
// and keep, or a loop that computes pixel by pixel. MaskJob carries pointers to surfaces and an
// area on DsMaskBlt's stack, so it must not outlive that call.
struct MaskJob {
    const dibs::Surface* pDest;
    const dibs::Surface* pSource;
    const dibs::Surface* pMask;
    const dibs::BlitArea* pArea;
    unsigned nFore;
    unsigned nBack;
};

// Where the selected mask bits are 1 (or 0 with bInvert) the source pixel is copied whole.
void CopySelected(const MaskJob& job, bool bInvert)
{
    const dibs::BlitArea& a = *job.pArea;
    const std::size_t nPixel = std::size_t(job.pDest->nBitCount / 8);
    for (int k = 0; k < a.nHeight; ++k) {
        BYTE* pDest = job.pDest->Row(a.nDestRow + k) + std::size_t(a.x) * nPixel;
        const BYTE* pSource = job.pSource->Row(a.nSrcRow + k) + std::size_t(a.xSrc) * nPixel;
        const dibs::CMaskBits mask(job.pMask->Row(a.nMaskRow + k), a.xMask, a.nWidth);
        for (int j = 0; j < a.nWidth; j += 8) {
            // Eight mask bits are fetched at once, with pixel j in the top bit. When inverted, the
            // zero bits past the run turn into ones, so the code below must limit itself to n
            // pixels.
            BYTE nBits = mask.Get8(j);
            if (bInvert)
                nBits = BYTE(~nBits);
            const int n = std::min(8, a.nWidth - j);
            BYTE* d = pDest + std::size_t(j) * nPixel;
            const BYTE* s = pSource + std::size_t(j) * nPixel;
            // The test of n matters for the last group: at width 13 the second group has 5 pixels,
            // and a full-byte copy would write 3 pixels past the area.
            if (nBits == 0xFF && n == 8) {
                std::memcpy(d, s, 8 * nPixel);
                continue;
            }
            for (int t = 0; t < n; ++t)
                if (nBits & (0x80 >> t))
                    std::memcpy(d + t * nPixel, s + t * nPixel, nPixel);
        }
    }
}

// Every other case goes pixel by pixel; at 32 bits the fourth byte is kept.
template <int B>
void ApplyEach(const MaskJob& job)
{
    using P = dibs::Pixel<B>;
    const dibs::BlitArea& a = *job.pArea;
    for (int k = 0; k < a.nHeight; ++k) {
        BYTE* pDest = job.pDest->Row(a.nDestRow + k);
        const BYTE* pSource = job.pSource->Row(a.nSrcRow + k);
        const dibs::CMaskBits mask(job.pMask->Row(a.nMaskRow + k), a.xMask, a.nWidth);
        for (int j = 0; j < a.nWidth; ++j) {
            const DWORD s = P::Get(pSource, a.xSrc + j);
            const DWORD d = P::Get(pDest, a.x + j);
            // A mask bit of 1 picks the foreground function and 0 the background one.
            DWORD r = dibs::RopOfRuntime(mask.Bit(j) ? job.nFore : job.nBack, s, d);
            if constexpr (B == 32)
                r = (r & 0x00FFFFFF) | (d & 0xFF000000);
            // The function works on 32 bits, so its result can have bits above the pixel. At 1
            // bit, function 5 on a destination of 1 gives 0xFFFFFFFE, which the mask cuts to 0.
            P::Set(pDest, a.x + j, r & P::kValueMask);
        }
    }
}

BOOL PlatformMaskBlt(const DibSection* pDest, const DibSection* pSource, const DibSection* pMask,
                     const dibs::BlitArea& a, DWORD dwRop4)
{
    // GDI needs a bitmap handle for each of the three sections, so a section without one ends the
    // call here.
    if (!pDest->bitmap || !pSource->bitmap || !pMask->bitmap)
        return FALSE;
    dibs::CRefDC screen(nullptr);
    dibs::CMemoryDC dest(screen.Get(), pDest->bitmap);
    dibs::CMemoryDC source(screen.Get(), pSource->bitmap);
    if (!dest.IsValid() || !source.IsValid())
        return FALSE;
    // GDI receives the area's y, ySrc and yMask, whereas the direct loops index stored rows
    // through nDestRow, nSrcRow and nMaskRow.
    return MaskBlt(dest.Get(), a.x, a.y, a.nWidth, a.nHeight, source.Get(), a.xSrc, a.ySrc, pMask->bitmap, a.xMask,
                   a.yMask, dwRop4);
}

template <int B>
void PaintSelected(const dibs::Surface& d, const dibs::Surface& m, DWORD nValue)
{
    using P = dibs::Pixel<B>;
    for (int k = 0; k < d.nHeight; ++k) {
        BYTE* pDest = d.Row(k);
        const BYTE* pMask = m.Row(k);
        // The mask is read with the leftmost pixel in the top bit: pixel 10 is byte 1, shifted
        // right by 5.
        for (int j = 0; j < d.nWidth; ++j)
            if ((pMask[j >> 3] >> (7 - (j & 7))) & 1)
                P::Set(pDest, j, nValue);
    }
}

}  // namespace dsmask

BOOL DsMaskBlt(DibSection* pDest, int x, int y, int nWidth, int nHeight, const DibSection* pSource, int xSrc,
               int ySrc, const DibSection* pMask, int xMask, int yMask, DWORD dwRop4)
{
    const BYTE nFore = dibs::RopIndex(dwRop4), nBack = dibs::RopBackIndex(dwRop4);
    dibs::Surface d, s, m;
    // This call has no brush to offer, and the loops below receive just the low nibble of each
    // index, so both functions must be brush-free.
    if (!dibs::IsBrushFreeIndex(nFore) || !dibs::IsBrushFreeIndex(nBack))
        return FALSE;
    if (!dibs::SurfaceOf(pDest, d) || !dibs::SurfaceOf(pSource, s) || !dibs::SurfaceOf(pMask, m))
        return FALSE;
    const dibs::Extent destExtent{d.nWidth, d.nHeight}, sourceExtent{s.nWidth, s.nHeight};
    const dibs::Extent maskExtent{m.nWidth, m.nHeight};
    dibs::BlitArea area;
    // The area that comes back is what the loops trust for their bounds; they make no range checks
    // of their own.
    if (!dibs::ClipBlit(x, y, nWidth, nHeight, destExtent, xSrc, ySrc, &sourceExtent, xMask, yMask, &maskExtent, area))
        return FALSE;
    const BITMAPINFOHEADER& hd = d.Header();
    const BITMAPINFOHEADER& hs = s.Header();
    if (!dibs::IsPixelFormat(hd) || !dibs::IsPixelFormat(hs) || !dibs::IsPixelFormat(m.Header()) ||
        !DsIsSameColorFormat(&hd, &hs))
        return dsmask::PlatformMaskBlt(pDest, pSource, pMask, area, dwRop4);
    const dsmask::MaskJob job{&d, &s, &m, &area, unsigned(nFore & 0x0F), unsigned(nBack & 0x0F)};
    // In the nibble, 10 is 2 + 8, which yields D for either source bit, and 12 is 4 + 8, which
    // yields S.
    constexpr unsigned kKeep = 10, kCopy = 12;
    // CopySelected counts in whole bytes per pixel, so depths 1 and 4 go to ApplyEach. At 32 bits
    // this path also copies the fourth byte, which ApplyEach would keep from the destination.
    if (d.nBitCount >= 8 && d.nBitCount % 8 == 0 && job.nBack == kKeep && job.nFore == kCopy) {
        dsmask::CopySelected(job, /*bInvert=*/false);
        return TRUE;
    }
    if (d.nBitCount >= 8 && d.nBitCount % 8 == 0 && job.nBack == kCopy && job.nFore == kKeep) {
        dsmask::CopySelected(job, /*bInvert=*/true);
        return TRUE;
    }
    dibs::DispatchDepth(d.nBitCount, [&]<int B>() { dsmask::ApplyEach<B>(job); });
    return TRUE;
}

BOOL DsMaskDstToColor(DibSection* pDest, const DibSection* pMask, COLORREF crColor)
{
    dibs::Surface d, m;
    if (!dibs::SurfaceOf(pDest, d) || !dibs::SurfaceOf(pMask, m))
        return FALSE;
    // There is no clipping here: PaintSelected walks the destination's size and reads the mask at
    // the same row and column.
    if (d.nWidth != m.nWidth || d.nHeight != m.nHeight)
        return FALSE;
    // Rows of run-length data cannot be painted in place.
    if (!dibs::IsPixelFormat(d.Header()))
        return FALSE;
    const DWORD nValue = dibs::PixelValueOf(d.pInfo, crColor);
    dibs::DispatchDepth(d.nBitCount, [&]<int B>() { dsmask::PaintSelected<B>(d, m, nValue); });
    return TRUE;
}

BOOL DsInvertMask(DibSection* pMask, int x, int y, int nWidth, int nHeight)
{
    dibs::Surface m;
    if (!dibs::SurfaceOf(pMask, m) || !dibs::IsPixelFormat(m.Header()))
        return FALSE;
    // y is a stored row here, the rectangle's lowest line.
    if (x < 0)
        nWidth += x, x = 0;
    // The size shrinks before the origin moves to 0; y = -3 with height 10 leaves rows 0 to 6.
    if (y < 0)
        nHeight += y, y = 0;
    if (x >= m.nWidth || y >= m.nHeight)
        return FALSE;
    nWidth = std::min(nWidth, m.nWidth - x);
    nHeight = std::min(nHeight, m.nHeight - y);
    if (nWidth <= 0 || nHeight <= 0)
        return FALSE;
    constexpr unsigned kNotDest = 5;
    // Offsets are counted in bits, so at depths above 1 the whole pixel value is inverted. At 1
    // bit, x = 3 and width 10 cover bits 3 to 12 of the row.
    const int nBit = x * m.nBitCount, nBits = nWidth * m.nBitCount;
    const dibs::BitRowFn fn = dibs::BitRowOp(kNotDest);
    for (int k = 0; k < nHeight; ++k) {
        BYTE* pRow = m.Row(y + k) + (nBit >> 3);
        // The row serves as its own source because function 5 ignores source bits. Equal bit
        // offsets keep the reads on the byte being written.
        fn(pRow, nBit & 7, pRow, nBit & 7, nBits);
    }
    return TRUE;
}
