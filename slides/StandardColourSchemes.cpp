/*
 * Fills a master design's scheme block from a constant table and merges one 8-bit alpha map into
 * another in place. The two functions share no state. Both check their arguments before the first
 * write, so a call that is refused changes nothing.
 */
#include "slides/StandardColourSchemes.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "dibs/DibSection.h"
#include "slides/PageRecords.h"

namespace standard_colour_schemes {

// 0x00BBGGRR; slot 0 the background, 1 text and lines, 3 the title text. The last scheme
// repeats the sixth.
constexpr COLORREF kSchemes[kStandardColourSchemeCount][kColorSchemeColors] = {
    {0xFFFFFF, 0x000000, 0x808080, 0x000000, 0xE3E0BB, 0x993333, 0x999900, 0x00CC99},
    {0xFFFFFF, 0x000000, 0x969696, 0x000000, 0x53DFFB, 0x6699FF, 0x0033CC, 0x006699},
    {0xFFFFFF, 0x000000, 0x808080, 0x000000, 0xFFCC99, 0xFFCCCC, 0xCC3333, 0xFF67AF},
    {0xF1F6DE, 0x000000, 0x969696, 0x000000, 0xFFFFFF, 0xFFC68D, 0xCC6600, 0x00A800},
    {0xD9FFFF, 0x000000, 0x777777, 0x000000, 0xF7FFFF, 0xCCCC33, 0x5050FF, 0x0099FF},
    {0x263E52, 0xFFFFFF, 0x15202D, 0x8DC0DF, 0x707B8C, 0x2F5F8F, 0x00B4CC, 0xA09E8C},
    {0x000080, 0xFFFFFF, 0x001F5C, 0x93D2DF, 0x0033CC, 0x6079BE, 0x99FFFF, 0x19A2D3},
    {0x990000, 0xFFFFFF, 0x663300, 0xFFFFCC, 0xCC6633, 0x00B000, 0xFFCC66, 0x01E7FF},
    {0x000000, 0xFFFFFF, 0x996633, 0xF1EBE3, 0x993300, 0x4B8A46, 0xFFCC66, 0x00E5F0},
    {0x5D6B68, 0xFFFFFF, 0x777777, 0xD1D1D1, 0x829090, 0xA89E80, 0x66CCFF, 0xB9DCE9},
    {0x996666, 0xFFFFFF, 0x5C3E3E, 0xFFFFFF, 0x7B5960, 0xFF6666, 0xFFCC99, 0x99FFFF},
    {0x263E52, 0xFFFFFF, 0x15202D, 0x8DC0DF, 0x707B8C, 0x2F5F8F, 0x00B4CC, 0xA09E8C},
};
static_assert(kStandardColourSchemeCount <= kMaxColorSchemes);

constexpr WORD kAlphaMapBits = 8;

// A map without a header or without pixel bytes counts as no alpha map, so the caller may read
// both once this has returned TRUE.
BOOL IsAlphaMap(const DibSection* pMap)
{
    return pMap != nullptr && pMap->info != nullptr && pMap->bits != nullptr &&
           pMap->info->bmiHeader.biBitCount == kAlphaMapBits;
}

} // namespace standard_colour_schemes

void FillStandardColourSchemes(SXMASTERDESIGN* pDesign)
{
    using namespace standard_colour_schemes;
    if (pDesign == nullptr)
        return;
    pDesign->nSchemeCount = kStandardColourSchemeCount;
    for (int i = 0; i < kStandardColourSchemeCount; ++i)
        std::copy(std::begin(kSchemes[i]), std::end(kSchemes[i]), pDesign->schemes[i].colors);
}

BOOL UnionAlphaMaps(DibSection* pDestination, const DibSection* pSource)
{
    using namespace standard_colour_schemes;
    if (!IsAlphaMap(pDestination) || !IsAlphaMap(pSource))
        return FALSE;
    const BITMAPINFOHEADER& destination = pDestination->info->bmiHeader;
    const BITMAPINFOHEADER& source = pSource->info->bmiHeader;
    const LONG nWidth = source.biWidth;
    const LONG nHeight = std::abs(source.biHeight);
    // A width of zero or less is refused here because the stride below converts the width to an
    // unsigned type. Heights are compared by magnitude, since a DIB with top-down rows carries a
    // negative one.
    if (nWidth <= 0 || destination.biWidth != nWidth || std::abs(destination.biHeight) != nHeight)
        return FALSE;
    // Rounds the width up to a multiple of four: 5 gives (5 + 3) & ~3 = 8 bytes a row, and 8 stays
    // 8.
    const size_t nStride = (static_cast<size_t>(nWidth) + 3) & ~static_cast<size_t>(3);
    for (LONG y = 0; y < nHeight; ++y) {
        BYTE* pTo = pDestination->bits + static_cast<size_t>(y) * nStride;
        const BYTE* pFrom = pSource->bits + static_cast<size_t>(y) * nStride;
        for (LONG x = 0; x < nWidth; ++x) {
            // A destination byte that is not zero stays, even when the source's is larger: 0 and
            // 90 give 90, but 40 and 90 give 40.
            if (pTo[x] == 0 && pFrom[x] != 0)
                pTo[x] = pFrom[x];
        }
    }
    return TRUE;
}
