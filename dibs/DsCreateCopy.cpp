// Records that start as a copy: of a whole bitmap, of a rectangle of a bitmap or of a device
// context.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "dibs/DibsExports.h"
#include "dibs/DibsInternal.h"
#include "dibs/RopKernels.h"
#include "platform/gdi/Gdi.h"

namespace dscopy {

// The index byte of SRCCOPY is 0xCC; 12 is the nibble it holds twice.
constexpr unsigned kCopySource = 12;

// The block of a bitmap as DsCreateBITMAPINFO gives it, with a positive height; bTopDown tells
// how the bitmap itself stores its rows.
BITMAPINFO* DescribeBottomUp(HBITMAP hBitmap, HDC hDC, bool& bTopDown)
{
    BITMAPINFO* pBlock = DsCreateBITMAPINFO(hBitmap, hDC);
    if (!pBlock)
        return nullptr;
    BITMAPINFOHEADER& h = pBlock->bmiHeader;
    // The sign must be noted before the height is made positive, as it is the only sign of the row
    // order. The caller frees the block.
    bTopDown = h.biHeight < 0;
    h.biHeight = std::abs(h.biHeight);
    if (!dibs::IsPixelFormat(h)) {
        dibs::FreeInfo(pBlock);
        return nullptr;
    }
    return pBlock;
}

// Reads a device bitmap's pixels into a record of its format.
bool ReadThroughPlatform(HBITMAP hBitmap, HDC hRefDC, DibSection* pDib)
{
    BITMAPINFO* pProbe = dibs::AllocInfo();
    if (!pProbe)
        return false;
    // GetDIBits may write to the header it is given, so it gets a copy and the record's own block
    // stays unchanged. The positive height asks for rows bottom-up, the way the record stores
    // them.
    std::memcpy(pProbe, pDib->info, kDibsInfoBlockSize);
    dibs::CRefDC ref(hRefDC);
    const int nLines = pDib->info->bmiHeader.biHeight;
    // Fewer lines than asked for count as failure, so a partly filled record is not passed on.
    const bool bRead = GetDIBits(ref.Get(), hBitmap, 0, UINT(nLines), pDib->bits, pProbe, DIB_RGB_COLORS) == nLines;
    dibs::FreeInfo(pProbe);
    return bRead;
}

// Copies nWidth x nHeight pixels from (x, y), top-down, of a DIB section into the record's
// stored rows; what would lie beyond the section's right or bottom edge stays 0.
void CopyRect(const BYTE* pBits, int nSourceWidth, int nSourceHeight, bool bTopDown, int x, int y,
              const dibs::Surface& out)
{
    const int nBitCount = out.nBitCount;
    const std::ptrdiff_t nSourceStride = std::ptrdiff_t(dibs::RowStride(nBitCount, nSourceWidth));
    // x and y must lie inside the source, which the callers ensure; both counts are then at least
    // 1.
    const int nColumns = std::min(out.nWidth, nSourceWidth - x);
    const int nLines = std::min(out.nHeight, nSourceHeight - y);
    const dibs::BitRowFn copyBits = dibs::BitRowOp(kCopySource);
    for (int k = 0; k < nLines; ++k) {
        // k counts lines from the top of the rectangle. With a source height of 10 and y = 2, the
        // first line is row 2 of a top-down section and row 7 of a bottom-up one.
        const int nSourceRow = bTopDown ? y + k : nSourceHeight - 1 - y - k;
        const BYTE* pIn = pBits + nSourceRow * nSourceStride;
        BYTE* pOut = out.Row(out.nHeight - 1 - k);
        if (nBitCount >= 8) {
            const std::size_t nPixel = std::size_t(nBitCount / 8);
            std::memcpy(pOut, pIn + std::size_t(x) * nPixel, std::size_t(nColumns) * nPixel);
        } else {
            // Below 8 bits a pixel may start inside a byte. At 4 bits, x = 3 gives bit 12, which
            // is byte 1, bit 4; the output starts at bit 0.
            const int nBit = x * nBitCount;
            copyBits(pOut, 0, pIn + (nBit >> 3), nBit & 7, nColumns * nBitCount);
        }
    }
}

}  // namespace dscopy

DibSection* DsCloneFromBitmap(HBITMAP hBitmap, HDC hRefDC)
{
    bool bTopDown = false;
    BITMAPINFO* pBlock = dscopy::DescribeBottomUp(hBitmap, hRefDC, bTopDown);
    if (!pBlock)
        return nullptr;
    const BITMAPINFOHEADER& h = pBlock->bmiHeader;
    // The new record is built from a copy of the block, so pBlock still has to be freed here.
    DibSection* pDib = DsCreateRefDIB(h.biWidth, h.biHeight, pBlock, hRefDC);
    dibs::Surface out;
    bool bCopied = pDib && dibs::SurfaceOf(pDib, out);
    if (bCopied) {
        if (const void* pBits = BmIsDIBSection(hBitmap))
            dscopy::CopyRect(static_cast<const BYTE*>(pBits), h.biWidth, h.biHeight, bTopDown, 0, 0, out);
        else
            bCopied = dscopy::ReadThroughPlatform(hBitmap, hRefDC, pDib);
    }
    // h refers into this block, so it can only be freed after CopyRect has used the width and
    // height.
    dibs::FreeInfo(pBlock);
    if (!bCopied) {
        DsDeleteDIBS(pDib);
        return nullptr;
    }
    return pDib;
}

DibSection* DsCreateFromRectOnBitmap(HBITMAP hBitmap, int x, int y, int nWidth, int nHeight, HDC hRefDC)
{
    // An overhang at the left or top makes the record smaller: x = -3 with width 10 gives 7
    // columns from 0. One at the right or bottom keeps the requested size, and the part outside
    // the bitmap is not copied.
    if (x < 0)
        nWidth += x, x = 0;
    if (y < 0)
        nHeight += y, y = 0;
    int arrSize[2] = {0, 0};
    if (nWidth <= 0 || nHeight <= 0 || !BmBitmapSize(hBitmap, arrSize))
        return nullptr;
    if (x >= arrSize[0] || y >= arrSize[1])
        return nullptr;
    bool bTopDown = false;
    BITMAPINFO* pBlock = dscopy::DescribeBottomUp(hBitmap, hRefDC, bTopDown);
    if (!pBlock)
        return nullptr;
    DibSection* pDib = DsCreateRefDIB(nWidth, nHeight, pBlock, hRefDC);
    // The block was needed only as a model; the size now comes from arrSize and the row order from
    // bTopDown.
    dibs::FreeInfo(pBlock);
    dibs::Surface out;
    if (!pDib || !dibs::SurfaceOf(pDib, out)) {
        DsDeleteDIBS(pDib);
        return nullptr;
    }
    // A section's pixels are copied directly from memory. A device bitmap has no such pointer, so
    // it is drawn across with BitBlt between two memory contexts.
    if (const void* pBits = BmIsDIBSection(hBitmap)) {
        dscopy::CopyRect(static_cast<const BYTE*>(pBits), arrSize[0], arrSize[1], bTopDown, x, y, out);
        return pDib;
    }
    dibs::CRefDC ref(hRefDC);
    dibs::CMemoryDC dest(ref.Get(), pDib->bitmap);
    dibs::CMemoryDC source(ref.Get(), hBitmap);
    // The blit stops at the bitmap's edges, so pixels beyond them keep their initial value.
    const int nColumns = std::min(nWidth, arrSize[0] - x), nLines = std::min(nHeight, arrSize[1] - y);
    if (!dest.IsValid() || !source.IsValid() ||
        !BitBlt(dest.Get(), 0, 0, nColumns, nLines, source.Get(), x, y, SRCCOPY)) {
        DsDeleteDIBS(pDib);
        return nullptr;
    }
    return pDib;
}

// The record takes its format from hDC, and the rectangle is passed on unclipped. If the blit
// fails the record is deleted, so the caller gets either a copy or null.
DibSection* DsCreateFromRectOnDC(HDC hDC, int x, int y, int nWidth, int nHeight)
{
    DibSection* pDib = DsCreateRefDC(nWidth, nHeight, hDC);
    if (!pDib)
        return nullptr;
    dibs::CMemoryDC dest(hDC, pDib->bitmap);
    if (!dest.IsValid() || !BitBlt(dest.Get(), 0, 0, nWidth, nHeight, hDC, x, y, SRCCOPY)) {
        DsDeleteDIBS(pDib);
        return nullptr;
    }
    return pDib;
}
