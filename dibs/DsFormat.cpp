// Sizes, formats and coordinates: pure functions of a header, and what a bitmap handle is.

#include <bit>
#include <cstdlib>

#include "dibs/DibsExports.h"
#include "dibs/DibsInternal.h"
#include "platform/gdi/Gdi.h"

DWORD DsColorTableSize(const BITMAPINFOHEADER* pHeader)
{
    const DWORD nMasks = pHeader->biCompression == BI_BITFIELDS ? 3 * sizeof(DWORD) : 0;
    // A biClrUsed of 0 means the default count for the format. 16 colours take 64 bytes, and masks
    // add 12.
    const std::uint64_t nColors = pHeader->biClrUsed ? pHeader->biClrUsed : dibs::DefaultColorCount(*pHeader);
    return DWORD(4 * nColors + nMasks);
}

DWORD DsImageBitsSize(const BITMAPINFOHEADER* pHeader)
{
    // A run-length size cannot be derived from the dimensions, so the header's own figure is used.
    if (pHeader->biCompression == BI_RLE8 || pHeader->biCompression == BI_RLE4)
        return pHeader->biSizeImage;
    const std::int64_t nBits = std::int64_t(pHeader->biBitCount) * pHeader->biPlanes * pHeader->biWidth;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, which makes 16 bytes. The
    // height's sign is ignored, so top-down headers work too.
    const std::int64_t nStride = ((nBits + 31) / 32) * 4;
    return DWORD(nStride * std::llabs(pHeader->biHeight));
}

DWORD DsTotalBytesSize(const BITMAPINFOHEADER* pHeader)
{
    return sizeof(BITMAPINFOHEADER) + DsColorTableSize(pHeader) + DsImageBitsSize(pHeader);
}

BOOL DsIsSameColorFormat(const BITMAPINFOHEADER* pA, const BITMAPINFOHEADER* pB)
{
    if (pA->biBitCount != pB->biBitCount || pA->biPlanes != pB->biPlanes)
        return FALSE;
    // Different compression values may still mean the same layout, so two pixel formats go on to
    // be compared by their masks.
    if (pA->biCompression != pB->biCompression && (!dibs::IsPixelFormat(*pA) || !dibs::IsPixelFormat(*pB)))
        return FALSE;
    DWORD masksA[3], masksB[3];
    dibs::EffectiveMasks(*pA, masksA);
    dibs::EffectiveMasks(*pB, masksB);
    return masksA[0] == masksB[0] && masksA[1] == masksB[1] && masksA[2] == masksB[2];
}

// Mirrors y, so a second call undoes the first: with height 10, 0 becomes 9 and 9 becomes 0. x is
// the same in both systems.
void DsCoordDdb2Dib(int* px, int* py, int nWidth, int nHeight)
{
    *py = nHeight - *py - 1;
}

// Clips first and flips last, since the flip needs the final height: y = 2 and height 3 in a
// bitmap of 10 lines give 5. A rectangle wholly outside ends with a width or height of 0 or less,
// and the return value shows only the height.
int DsValidDdbRECT2DibRECT(int* px, int* py, int* pnWidth, int* pnHeight, int nBitmapWidth, int nBitmapHeight)
{
    if (*px < 0) {
        *pnWidth += *px;
        *px = 0;
    } else if (*px >= nBitmapWidth) {
        *px = nBitmapWidth;
    }
    if (*py < 0) {
        *pnHeight += *py;
        *py = 0;
    } else if (*py >= nBitmapHeight) {
        *py = nBitmapHeight;
    }
    if (*pnWidth > nBitmapWidth - *px)
        *pnWidth = nBitmapWidth - *px;
    if (*pnHeight > nBitmapHeight - *py)
        *pnHeight = nBitmapHeight - *py;
    *py = nBitmapHeight - *py - *pnHeight;
    return *pnHeight;
}

void* BmIsDIBSection(HBITMAP hBitmap)
{
    if (!hBitmap || GetObjectType(hBitmap) != OBJ_BITMAP)
        return nullptr;
    DIBSECTION ds{};
    // Only a section fills the whole structure; a device bitmap returns fewer bytes and so gives
    // null.
    if (GetObject(hBitmap, sizeof(DIBSECTION), &ds) != int(sizeof(DIBSECTION)))
        return nullptr;
    return ds.dsBm.bmBits;
}

void* DsGetPointerToImageBits(HBITMAP hBitmap)
{
    return BmIsDIBSection(hBitmap);
}

// pnSize needs room for two ints, width first, and is left unchanged on failure.
BOOL BmBitmapSize(HBITMAP hBitmap, int* pnSize)
{
    if (!hBitmap || GetObjectType(hBitmap) != OBJ_BITMAP)
        return FALSE;
    BITMAP bm{};
    if (GetObject(hBitmap, sizeof(BITMAP), &bm) == 0)
        return FALSE;
    pnSize[0] = bm.bmWidth;
    pnSize[1] = bm.bmHeight;
    return TRUE;
}

int BmCountBits(DWORD dwValue)
{
    return std::popcount(dwValue);
}
