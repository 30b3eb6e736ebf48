/*
 * Forwards bitmap operations to entries of the Dibs library. A wrapper spells out the entry's
 * signature as a local PFN type, fetches the address by ordinal during that same call, and passes
 * its arguments on unchanged once the address and the record pointers are non-null. A failed check
 * gives null or FALSE without entering the library. DibsImageSize stands apart: it reads the
 * record's own header and needs no library.
 */
#include "mathkit/DibsDrawing.h"

#include <cstdlib>

#include "dibs/DibSection.h"
#include "mathkit/DibsLink.h"

namespace dibs_drawing {

constexpr int kOrdinalCreateRefDC = 4;
constexpr int kOrdinalBitBlt = 36;
constexpr int kOrdinalAlphaUseBlackOnWhite = 43;
constexpr int kOrdinalSpecialAlphaBlend = 44;
constexpr int kOrdinalSpecialAlphaBlendDimToColor = 45;

// The cast is unchecked, so F must match the parameters and return type of the entry at nOrdinal;
// a mismatch still compiles. A null address stays null, which the wrappers test before calling.
template <typename F>
F Function(int nOrdinal)
{
    return reinterpret_cast<F>(dibs_link::GetDibsFunction(nOrdinal));
}

} // namespace dibs_drawing

DibSection* DibsCreateRefDC(int nWidth, int nHeight, HDC hRefDC)
{
    using PFN = DibSection* (*)(int, int, HDC);
    auto pfn = dibs_drawing::Function<PFN>(dibs_drawing::kOrdinalCreateRefDC);
    // A zero or negative width or height ends here with null; hRefDC is passed on unchecked.
    return pfn != nullptr && nWidth > 0 && nHeight > 0 ? pfn(nWidth, nHeight, hRefDC) : nullptr;
}

BOOL DibsBitBlt(DibSection* pDest, int x, int y, int nWidth, int nHeight, const DibSection* pSource, int xSrc,
                int ySrc, DWORD dwRop)
{
    using PFN = BOOL (*)(DibSection*, int, int, int, int, const DibSection*, int, int, DWORD);
    auto pfn = dibs_drawing::Function<PFN>(dibs_drawing::kOrdinalBitBlt);
    return pfn != nullptr && pDest != nullptr && pSource != nullptr
               ? pfn(pDest, x, y, nWidth, nHeight, pSource, xSrc, ySrc, dwRop)
               : FALSE;
}

DibSection* DibsCreateAlphaUseBlackOnWhite(const DibSection* pPicture)
{
    using PFN = DibSection* (*)(const DibSection*);
    auto pfn = dibs_drawing::Function<PFN>(dibs_drawing::kOrdinalAlphaUseBlackOnWhite);
    return pfn != nullptr && pPicture != nullptr ? pfn(pPicture) : nullptr;
}

BOOL DibsSpecialAlphaBlend(DibSection* pDest, int x, int y, int nWidth, int nHeight, const DibSection* pSource,
                           int xSrc, int ySrc, const DibSection* pWeights, int nLevel)
{
    using PFN = BOOL (*)(DibSection*, int, int, int, int, const DibSection*, int, int, const DibSection*, int);
    auto pfn = dibs_drawing::Function<PFN>(dibs_drawing::kOrdinalSpecialAlphaBlend);
    // All three records are required, while the rectangle, offsets and nLevel go through without
    // clamping.
    return pfn != nullptr && pDest != nullptr && pSource != nullptr && pWeights != nullptr
               ? pfn(pDest, x, y, nWidth, nHeight, pSource, xSrc, ySrc, pWeights, nLevel)
               : FALSE;
}

BOOL DibsSpecialAlphaBlendDimToColor(DibSection* pDest, int x, int y, int nWidth, int nHeight,
                                     const DibSection* pWeights, int xMap, int yMap, COLORREF crColor, int nLevel)
{
    using PFN = BOOL (*)(DibSection*, int, int, int, int, const DibSection*, int, int, COLORREF, int);
    auto pfn = dibs_drawing::Function<PFN>(dibs_drawing::kOrdinalSpecialAlphaBlendDimToColor);
    return pfn != nullptr && pDest != nullptr && pWeights != nullptr
               ? pfn(pDest, x, y, nWidth, nHeight, pWeights, xMap, yMap, crColor, nLevel)
               : FALSE;
}

SIZE DibsImageSize(const DibSection* pDib)
{
    if (pDib == nullptr || pDib->info == nullptr)
        return SIZE{0, 0};
    const BITMAPINFOHEADER& header = pDib->info->bmiHeader;
    // A top-down DIB stores a negative biHeight, so -48 is reported as a height of 48.
    return SIZE{header.biWidth, std::abs(header.biHeight)};
}
