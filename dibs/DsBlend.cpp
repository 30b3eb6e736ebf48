// Blends of 16, 24 and 32 bits: a source or a flat colour over the destination, with a flat
// level or a weight map, in integer fixed point.

#include "dibs/BlendKernels.h"
#include "dibs/DibsExports.h"
#include "dibs/DibsInternal.h"
#include "dibs/DsClip.h"
#include "platform/gdi/ByteLanes.h"

namespace dsblend {

// One entry for each value a byte of the weight map can take.
constexpr int kWeightEntries = 256;
constexpr DWORD kLevelMask = 0xFF;
// Map weight and level both run to 255, so the product of the two at full strength is 65025, the
// divisor that brings it back to one.
constexpr DWORD kFullLevelSquared = 255 * 255;

// Bytes and Masked pick the row kernel in Run; Unchanged makes Run return before it touches a
// pixel.
enum class Depth { Unchanged, Bytes, Masked };

// How the destination's pixels are blended, or Unchanged for a depth above 15 bits that has no
// blend.
Depth LayoutOf(const dibs::Surface& d, dibs::BlendParams& p)
{
    DWORD masks[3];
    dibs::EffectiveMasks(d.Header(), masks);
    const int nRed = BmCountBits(masks[0]), nGreen = BmCountBits(masks[1]), nBlue = BmCountBits(masks[2]);
    // Plain 32-bit pixels arrive here too, because EffectiveMasks gives them three masks of 8
    // bits. A 16-bit destination takes the masked route below, whether plain or bit fields.
    if (d.nBitCount == 24 || (d.nBitCount == 32 && nRed == 8 && nGreen == 8 && nBlue == 8)) {
        p.nPixelBytes = d.nBitCount / 8;
        p.bByteChannels = true;
        return Depth::Bytes;
    }
    if (d.nBitCount != 16 && d.nBitCount != 32)
        return Depth::Unchanged;
    p.nPixelBytes = d.nBitCount / 8;
    p.bByteChannels = false;
    dibs::ChannelLayout& l = p.layout;
    l.nRedMask = masks[0], l.nGreenMask = masks[1], l.nBlueMask = masks[2];
    l.nBlueWidth = nBlue, l.nGreenWidth = nGreen;
    // Bits that belong to no channel. For plain 16 bits the masks cover 0x7FFF, so bit 15 falls in
    // the keep mask.
    l.nKeepMask = ~(masks[0] | masks[1] | masks[2]);
    return Depth::Masked;
}

// The destination of every blend: more than 15 bits, plain or bit fields.
bool IsBlendDest(const DibSection* pDest, dibs::Surface& d)
{
    return dibs::SurfaceOf(pDest, d) && d.nBitCount > 15 && dibs::IsPixelFormat(d.Header());
}

bool IsBlendSource(const DibSection* pSource, const dibs::Surface& d, dibs::Surface& s)
{
    // d must already have been filled by IsBlendDest, since its header is compared here. The
    // callers join the checks with ||, which stops at the first refusal and so keeps that order.
    return dibs::SurfaceOf(pSource, s) && dibs::IsPixelFormat(s.Header()) &&
           DsIsSameColorFormat(&d.Header(), &s.Header());
}

bool IsWeightMap(const DibSection* pMap, dibs::Surface& m)
{
    return dibs::SurfaceOf(pMap, m) && m.nBitCount == 8 && m.Header().biCompression == BI_RGB;
}

void FillColor(const dibs::Surface& d, COLORREF crColor, dibs::BlendParams& p)
{
    const DWORD r = GetRValue(crColor), g = GetGValue(crColor), b = GetBValue(crColor);
    // Must run after LayoutOf, which sets the channel kind and widths read here. Both branches
    // store blue, green, red in that order; in a 5-6-5 layout a green of 200 is stored as 200 >> 2
    // = 50.
    if (p.bByteChannels) {
        p.arrColor[0] = b, p.arrColor[1] = g, p.arrColor[2] = r;
        return;
    }
    const int nRed = BmCountBits(p.layout.nRedMask), nGreen = p.layout.nGreenWidth, nBlue = p.layout.nBlueWidth;
    auto fit = [](DWORD v, int nWidth) { return nWidth <= 8 ? v >> (8 - nWidth) : v; };
    p.arrColor[0] = fit(b, nBlue), p.arrColor[1] = fit(g, nGreen), p.arrColor[2] = fit(r, nRed);
}

void FillWeightTable(int nLevel, DWORD* pTable)
{
    // Just the low byte of the level counts: 255 is full strength, while 256 acts as 0 and -1 as
    // 255.
    const DWORD nLevelByte = DWORD(nLevel) & kLevelMask;
    // Multiplying map value and level before the single division rounds down once instead of
    // twice. Level 255 turns map value 255 into exactly kWeightOne; level 128 turns map value 128
    // into 16384 / 65025 of it, about a quarter. The 64-bit product leaves room for the three
    // factors.
    for (DWORD a = 0; a < kWeightEntries; ++a)
        pTable[a] = DWORD((std::uint64_t(a) * nLevelByte * dibs::kWeightOne) / kFullLevelSquared);
}

DWORD FlatWeight(int nLevel)
{
    return ((DWORD(nLevel) & kLevelMask) * dibs::kWeightOne) / 255;
}

// Borrowed pointers for one Run call. The callers keep the surfaces and the area on their own
// stack, so a job must not outlive the call.
struct BlendJob {
    const dibs::Surface* pDest;
    const dibs::Surface* pSource;  // null: the flat colour
    const dibs::Surface* pMap;     // null: the flat weight
    const dibs::BlitArea* pArea;
};

// Rows from the rectangle's lowest stored line upward; a map is read where the source is.
void Run(const BlendJob& job, Depth depth, const dibs::BlendParams& p)
{
    if (depth == Depth::Unchanged)
        return;
    const dibs::BlitArea& a = *job.pArea;
    const std::size_t nPixel = std::size_t(p.nPixelBytes);
    for (int k = 0; k < a.nHeight; ++k) {
        dibs::BlendRow row;
        row.pDest = job.pDest->Row(a.nDestRow + k) + std::size_t(a.x) * nPixel;
        if (job.pSource)
            row.pTarget = job.pSource->Row(a.nSrcRow + k) + std::size_t(a.xSrc) * nPixel;
        // The map has one byte per pixel, so xSrc is added unscaled, unlike the pixel rows above,
        // which multiply by the pixel size.
        if (job.pMap)
            row.pWeights = job.pMap->Row(a.nSrcRow + k) + a.xSrc;
        row.nPixels = a.nWidth;
        if (depth == Depth::Bytes)
            dibs::BlendRowBytes(row, p);
        else
            dibs::BlendRowMasked(row, p);
    }
}

void WeightsFromBlue24(const BYTE* pRow, BYTE* pOut, int nWidth)
{
    // Blue is the first of the three bytes, so a blue of 200 gives the weight 55.
    for (int j = 0; j < nWidth; ++j)
        pOut[j] = BYTE(255 - pRow[3 * j]);
}

void WeightsFromBlue16(const BYTE* pRow, BYTE* pOut, int nWidth)
{
    constexpr DWORD kBlue16 = 31;
    // The low byte of a 16-bit pixel holds the five blue bits at its bottom. They are inverted and
    // stretched to 0..255: blue 0 gives 255, 31 gives 0, and 15 gives 16 * 255 / 31 = 131.
    for (int j = 0; j < nWidth; ++j)
        pOut[j] = BYTE((kBlue16 - (pRow[2 * j] & kBlue16)) * 255 / kBlue16);
}

}  // namespace dsblend

BOOL DsSpecialAlphaBlend(DibSection* pDest, int x, int y, int nWidth, int nHeight, const DibSection* pSource,
                         int xSrc, int ySrc, const DibSection* pWeights, int nLevel)
{
    dibs::Surface d, s, m;
    if (!dsblend::IsBlendDest(pDest, d) || !dsblend::IsBlendSource(pSource, d, s) || !dsblend::IsWeightMap(pWeights, m))
        return FALSE;
    // Run reads map and source at the same coordinates, and the clip below is given the source's
    // size alone. Equal sizes are what keep the map reads inside the map.
    if (m.nWidth != s.nWidth || m.nHeight != s.nHeight)
        return FALSE;
    const dibs::Extent destExtent{d.nWidth, d.nHeight}, sourceExtent{s.nWidth, s.nHeight};
    dibs::BlitArea area;
    if (!dibs::ClipBlit(x, y, nWidth, nHeight, destExtent, xSrc, ySrc, &sourceExtent, 0, 0, nullptr, area))
        return FALSE;
    dibs::BlendParams p;
    const dsblend::Depth depth = dsblend::LayoutOf(d, p);
    DWORD arrTable[dsblend::kWeightEntries];
    dsblend::FillWeightTable(nLevel, arrTable);
    // The parameters borrow this stack table, so it has to live until Run returns.
    p.pWeightTable = arrTable;
    dsblend::Run(dsblend::BlendJob{&d, &s, &m, &area}, depth, p);
    return TRUE;
}

BOOL DsSpecialAlphaBlendDimToColor(DibSection* pDest, int x, int y, int nWidth, int nHeight,
                                   const DibSection* pWeights, int xMap, int yMap, COLORREF crColor, int nLevel)
{
    dibs::Surface d, m;
    if (!dsblend::IsBlendDest(pDest, d) || !dsblend::IsWeightMap(pWeights, m))
        return FALSE;
    const dibs::Extent destExtent{d.nWidth, d.nHeight}, mapExtent{m.nWidth, m.nHeight};
    dibs::BlitArea area;
    // The map takes the source's place in the clip, so the source position in area points into the
    // map, which is where Run reads it.
    if (!dibs::ClipBlit(x, y, nWidth, nHeight, destExtent, xMap, yMap, &mapExtent, 0, 0, nullptr, area))
        return FALSE;
    dibs::BlendParams p;
    const dsblend::Depth depth = dsblend::LayoutOf(d, p);
    dsblend::FillColor(d, crColor, p);
    DWORD arrTable[dsblend::kWeightEntries];
    dsblend::FillWeightTable(nLevel, arrTable);
    p.pWeightTable = arrTable;
    dsblend::Run(dsblend::BlendJob{&d, nullptr, &m, &area}, depth, p);
    return TRUE;
}

BOOL DsSpecialBlend(DibSection* pDest, int x, int y, int nWidth, int nHeight, const DibSection* pSource, int xSrc,
                    int ySrc, int nLevel)
{
    dibs::Surface d, s;
    if (!dsblend::IsBlendDest(pDest, d) || !dsblend::IsBlendSource(pSource, d, s))
        return FALSE;
    const dibs::Extent destExtent{d.nWidth, d.nHeight}, sourceExtent{s.nWidth, s.nHeight};
    dibs::BlitArea area;
    if (!dibs::ClipBlit(x, y, nWidth, nHeight, destExtent, xSrc, ySrc, &sourceExtent, 0, 0, nullptr, area))
        return FALSE;
    dibs::BlendParams p;
    const dsblend::Depth depth = dsblend::LayoutOf(d, p);
    p.nWeight = dsblend::FlatWeight(nLevel);
    dsblend::Run(dsblend::BlendJob{&d, &s, nullptr, &area}, depth, p);
    return TRUE;
}

BOOL DsSpecialBlendDimToColor(DibSection* pDest, int x, int y, int nWidth, int nHeight, COLORREF crColor, int nLevel)
{
    dibs::Surface d;
    if (!dsblend::IsBlendDest(pDest, d))
        return FALSE;
    const dibs::Extent destExtent{d.nWidth, d.nHeight};
    dibs::BlitArea area;
    // A flat colour with a flat weight reads no second picture, so just the destination's size is
    // passed.
    if (!dibs::ClipBlit(x, y, nWidth, nHeight, destExtent, 0, 0, nullptr, 0, 0, nullptr, area))
        return FALSE;
    dibs::BlendParams p;
    const dsblend::Depth depth = dsblend::LayoutOf(d, p);
    dsblend::FillColor(d, crColor, p);
    p.nWeight = dsblend::FlatWeight(nLevel);
    dsblend::Run(dsblend::BlendJob{&d, nullptr, nullptr, &area}, depth, p);
    return TRUE;
}

DibSection* DsCreateAlphaUseBlackOnWhite(const DibSection* pPicture)
{
    dibs::Surface s, m;
    if (!dibs::PixelSurfaceOf(pPicture, s) || s.nBitCount < 16)
        return nullptr;
    // The map has the picture's own size, as DsSpecialAlphaBlend demands of a weight map, and the
    // caller has to delete it.
    DibSection* pMap = DsCreate(s.nWidth, s.nHeight, 8);
    if (!pMap || !dibs::SurfaceOf(pMap, m)) {
        DsDeleteDIBS(pMap);
        return nullptr;
    }
    // The weight comes from the blue channel: black gives 255, white 0. Each depth has its own
    // loop with a fixed pixel size.
    for (int k = 0; k < s.nHeight; ++k) {
        const BYTE* pRow = s.Row(k);
        BYTE* pOut = m.Row(k);
        switch (s.nBitCount) {
        case 16: dsblend::WeightsFromBlue16(pRow, pOut, s.nWidth); break;
        case 24: dsblend::WeightsFromBlue24(pRow, pOut, s.nWidth); break;
        // What is left here is 32 bits: PixelSurfaceOf admits known depths alone and those below
        // 16 were refused above.
        default: GetInvertedLowBytes(reinterpret_cast<const DWORD*>(pRow), pOut, std::size_t(s.nWidth)); break;
        }
    }
    return pMap;
}
