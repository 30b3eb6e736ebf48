// One-bit masks that separate a picture from its background: bit 1 for picture pixels.

#include <algorithm>

#include "dibs/DibsExports.h"
#include "dibs/DibsInternal.h"
#include "dibs/PixelAccess.h"

namespace dsmono {

// Builds one-bit masks by comparing pixel values with a colour, with another bitmap, across two
// pairs of bitmaps, or with white and black. The exported functions open their inputs, check sizes
// and formats where there are several, and then obtain a section from NewMask. PixelKey objects
// reduce pixel values to comparable form, and FillMask runs the chosen test for each mask pixel
// inside DispatchDepth. Input checks come before the mask is created, so a rejected input leaves
// no mask to delete.
constexpr int kTableSize = 256;
constexpr DWORD kColorBytes = 0x00FFFFFF;

// How a pixel value is compared: through its colour-table entry, or by its bits under a mask
// (at 32 bits the fourth byte never counts).
struct PixelKey {
    DWORD arrTable[kTableSize] = {};
    bool bTable = false;
    DWORD nMask = 0xFFFFFFFF;

    // The index is cut to 0..255, which keeps the lookup inside the table. Without a table the
    // mask decides: 0xFF102030 under 0x00FFFFFF compares as 0x102030.
    DWORD Of(DWORD v) const { return bTable ? arrTable[v & (kTableSize - 1)] : v & nMask; }
};

// At 8 bits and fewer this key compares the indices themselves, so two entries that hold the same
// colour still count as different. ColorKey is the choice when that matters.
PixelKey ValueKey(const dibs::Surface& s)
{
    PixelKey key;
    key.nMask = s.nBitCount == 32 ? kColorBytes : 0xFFFFFFFF;
    return key;
}

// At 8 bits and fewer two pixels differ when the colours they index differ.
PixelKey ColorKey(const dibs::Surface& s)
{
    PixelKey key = ValueKey(s);
    if (s.nBitCount > 8)
        return key;
    key.bTable = true;
    // The whole table is filled whatever the depth, so Of needs no count. If entries 3 and 7 are
    // both pure red, both give the key 0x000000FF and compare as equal.
    for (int i = 0; i < kTableSize; ++i) {
        const RGBQUAD q = dibs::ColorEntry(s.pInfo, DWORD(i));
        key.arrTable[i] = RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    return key;
}

// Builds the mask row by row; differs(k, j) tells whether pixel j of stored row k is picture.
template <typename Differs>
void FillMask(const dibs::Surface& mask, Differs&& differs)
{
    for (int k = 0; k < mask.nHeight; ++k) {
        BYTE* pRow = mask.Row(k);
        for (int j0 = 0; j0 < mask.nWidth; j0 += 8) {
            // The last group may be short: at width 10 it has 2 pixels, which use bits 0x80 and
            // 0x40 and leave the other six at 0.
            const int n = std::min(8, mask.nWidth - j0);
            BYTE nBits = 0;
            for (int t = 0; t < n; ++t)
                nBits |= BYTE(differs(k, j0 + t) ? 0x80 >> t : 0);
            // Whole bytes are stored, so the mask's earlier content does not matter.
            pRow[j0 >> 3] = nBits;
        }
    }
}

// Returns null when creation fails or the surface cannot be opened, deleting the section in the
// second case. The caller may use mask only after a non-null result.
DibSection* NewMask(int nWidth, int nHeight, dibs::Surface& mask)
{
    DibSection* pMask = DsCreate(nWidth, nHeight, 1);
    if (pMask && !dibs::PixelSurfaceOf(pMask, mask)) {
        DsDeleteDIBS(pMask);
        return nullptr;
    }
    return pMask;
}

bool SameSize(const dibs::Surface& a, const dibs::Surface& b)
{
    return a.nWidth == b.nWidth && a.nHeight == b.nHeight;
}

bool SameFormat(const dibs::Surface& a, const dibs::Surface& b)
{
    return DsIsSameColorFormat(&a.Header(), &b.Header()) != 0;
}

// Fills the mask with "pixel key of a differs from value" at a's depth.
void MaskAgainstValue(const dibs::Surface& mask, const dibs::Surface& a, const PixelKey& key, DWORD nValue)
{
    // The value goes through the same key as the pixels; otherwise a fourth byte in it could make
    // every 32-bit comparison fail.
    const DWORD nTarget = key.Of(nValue);
    dibs::DispatchDepth(a.nBitCount, [&]<int B>() {
        FillMask(mask, [&](int k, int j) { return key.Of(dibs::Pixel<B>::Get(a.Row(k), j)) != nTarget; });
    });
}

// The value white or black has in a picture's format, for the drawn-on-white-and-black form.
DWORD WhiteValue(const dibs::Surface& s)
{
    const BITMAPINFOHEADER& h = s.Header();
    if (s.nBitCount <= 8)
        return dibs::NearestColorIndex(s.pInfo, RGB(255, 255, 255));
    // With explicit channel masks, white has every channel bit set: 0xF800, 0x07E0 and 0x001F
    // combine to 0xFFFF.
    if (h.biCompression == BI_BITFIELDS) {
        DWORD masks[3];
        dibs::EffectiveMasks(h, masks);
        return masks[0] | masks[1] | masks[2];
    }
    // Plain 16-bit pixels hold five bits per channel, so the top bit stays out of white.
    return s.nBitCount == 16 ? 0x7FFF : kColorBytes;
}

}  // namespace dsmono

DibSection* DsCreateMonoClrMaskBmpUseBgClr(const DibSection* pPicture, COLORREF crBackground)
{
    dibs::Surface a, mask;
    if (!dibs::PixelSurfaceOf(pPicture, a))
        return nullptr;
    DibSection* pMask = dsmono::NewMask(a.nWidth, a.nHeight, mask);
    if (!pMask)
        return nullptr;
    // The background colour becomes a single pixel value, and at 8 bits and fewer the match is by
    // index. A pixel that uses another index with the same colour is marked as picture.
    dsmono::MaskAgainstValue(mask, a, dsmono::ValueKey(a), dibs::PixelValueOf(a.pInfo, crBackground));
    return pMask;
}

DibSection* DsCreateMonoClrMaskBmpUseBgBmp(const DibSection* pPicture, const DibSection* pBackground)
{
    dibs::Surface a, b, mask;
    if (!dibs::PixelSurfaceOf(pPicture, a) || !dibs::PixelSurfaceOf(pBackground, b))
        return nullptr;
    if (!dsmono::SameSize(a, b) || !dsmono::SameFormat(a, b))
        return nullptr;
    DibSection* pMask = dsmono::NewMask(a.nWidth, a.nHeight, mask);
    if (!pMask)
        return nullptr;
    // Each bitmap needs its own key, because the same index can stand for different colours in two
    // colour tables.
    const dsmono::PixelKey keyA = dsmono::ColorKey(a), keyB = dsmono::ColorKey(b);
    dibs::DispatchDepth(a.nBitCount, [&]<int B>() {
        using P = dibs::Pixel<B>;
        dsmono::FillMask(mask, [&](int k, int j) { return keyA.Of(P::Get(a.Row(k), j)) != keyB.Of(P::Get(b.Row(k), j)); });
    });
    return pMask;
}

DibSection* DsCreateMonoClrMaskBmpUseBgWBBmp(const DibSection* pA, const DibSection* pB, const DibSection* pC,
                                             const DibSection* pD)
{
    dibs::Surface a, b, c, d, mask;
    if (!dibs::PixelSurfaceOf(pA, a) || !dibs::PixelSurfaceOf(pB, b) || !dibs::PixelSurfaceOf(pC, c) ||
        !dibs::PixelSurfaceOf(pD, d))
        return nullptr;
    if (!dsmono::SameSize(a, b) || !dsmono::SameSize(a, c) || !dsmono::SameSize(a, d))
        return nullptr;
    if (!dsmono::SameFormat(b, a) || !dsmono::SameFormat(d, c) || !dsmono::SameFormat(b, c))
        return nullptr;
    DibSection* pMask = dsmono::NewMask(a.nWidth, a.nHeight, mask);
    if (!pMask)
        return nullptr;
    const dsmono::PixelKey keyA = dsmono::ColorKey(a), keyB = dsmono::ColorKey(b);
    const dsmono::PixelKey keyC = dsmono::ColorKey(c), keyD = dsmono::ColorKey(d);
    // All four share one depth: B has A's format and C's.
    dibs::DispatchDepth(a.nBitCount, [&]<int B>() {
        using P = dibs::Pixel<B>;
        dsmono::FillMask(mask, [&](int k, int j) {
            // A bit becomes 0 only where A equals B and C equals D; a difference in either pair
            // marks the pixel as picture.
            return keyA.Of(P::Get(a.Row(k), j)) != keyB.Of(P::Get(b.Row(k), j)) ||
                   keyC.Of(P::Get(c.Row(k), j)) != keyD.Of(P::Get(d.Row(k), j));
        });
    });
    return pMask;
}

DibSection* DsCreateMonoClrMaskBmpUseBgWB(const DibSection* pOnWhite, const DibSection* pOnBlack)
{
    dibs::Surface w, b, mask;
    if (!dibs::PixelSurfaceOf(pOnWhite, w) || !dibs::PixelSurfaceOf(pOnBlack, b))
        return nullptr;
    if (!dsmono::SameSize(w, b) || !dsmono::SameFormat(w, b))
        return nullptr;
    DibSection* pMask = dsmono::NewMask(w.nWidth, w.nHeight, mask);
    if (!pMask)
        return nullptr;
    const DWORD nWhite = dsmono::WhiteValue(w);
    // White is looked up in the first bitmap's table and black in the second's, since the pixels
    // of each are compared by index. Above 8 bits black is simply 0.
    const DWORD nBlack = b.nBitCount <= 8 ? dibs::NearestColorIndex(b.pInfo, RGB(0, 0, 0)) : 0;
    dsmono::PixelKey key = dsmono::ValueKey(w);
    // This narrows the comparison to the bits that the channel masks cover, so unused bits cannot
    // mark a pixel.
    if (w.nBitCount == 32 && w.Header().biCompression == BI_BITFIELDS)
        key.nMask = nWhite;
    dibs::DispatchDepth(w.nBitCount, [&]<int B>() {
        using P = dibs::Pixel<B>;
        dsmono::FillMask(mask, [&](int k, int j) {
            // Background shows white in the first bitmap and black in the second. A solid white
            // pixel fails the black test and a solid black one fails the white test, so both count
            // as picture.
            return key.Of(P::Get(w.Row(k), j)) != key.Of(nWhite) || key.Of(P::Get(b.Row(k), j)) != key.Of(nBlack);
        });
    });
    return pMask;
}
