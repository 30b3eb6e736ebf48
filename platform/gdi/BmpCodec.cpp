// BMP files: every header version, 1 to 32 bits, RGB, bit fields and RLE; written as 24 bits, or
// 32 bits with an alpha mask when the picture has alpha.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/ImageCodecs.h"

namespace bmpcodec_detail {

constexpr size_t kFileHeaderSize = 14;
constexpr UINT kCoreHeaderSize = 12;
constexpr UINT kInfoHeaderSize = 40;
constexpr UINT kV4HeaderSize = 108;
constexpr UINT kMaxHeaderSize = 124;
constexpr DWORD kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3, kBiJpeg = 4, kBiPng = 5, kBiAlphaBitfields = 6;
constexpr double kInchesPerMeter = 0.0254;

DWORD Le32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24); }
WORD Le16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
void Put16(std::vector<BYTE>& v, unsigned n) { v.push_back(BYTE(n)); v.push_back(BYTE(n >> 8)); }
void Put32(std::vector<BYTE>& v, DWORD n) { for (int i = 0; i < 4; ++i) v.push_back(BYTE(n >> (8 * i))); }

// Extracts a channel through its mask and scales it to 8 bits.
struct MaskChannel {
    DWORD nMask = 0;
    int nShift = 0;
    int nBits = 0;
    void Set(DWORD mask)
    {
        nMask = mask;
        nShift = 0;
        nBits = 0;
        if (!mask)
            return;
        while (!((mask >> nShift) & 1))
            ++nShift;
        while (nShift + nBits < 32 && ((mask >> (nShift + nBits)) & 1))
            ++nBits;
    }
    BYTE Get(DWORD v) const
    {
        if (!nMask)
            return 0;
        const DWORD x = (v & nMask) >> nShift;
        const DWORD nMax = nBits >= 32 ? 0xFFFFFFFFu : ((1u << nBits) - 1);
        return static_cast<BYTE>(nBits >= 8 ? x >> (nBits - 8) : (x * 255 + nMax / 2) / nMax);
    }
};

struct DibHeader {
    UINT nHeaderSize = 0;
    long long nWidth = 0;
    long long nHeight = 0;  // positive: bottom-up
    UINT nBitCount = 0;
    DWORD nCompression = kBiRgb;
    DWORD nColorsUsed = 0;
    long long nXPelsPerMeter = 0, nYPelsPerMeter = 0;
    DWORD masks[4] = {};  // red, green, blue, alpha
    bool bHasMasks = false;
};

ImageError ParseHeader(const BYTE* p, size_t nSize, DibHeader& h)
{
    if (nSize < 4)
        return ImageError::Truncated;
    h.nHeaderSize = Le32(p);
    if (h.nHeaderSize != kCoreHeaderSize && (h.nHeaderSize < 16 || h.nHeaderSize > kMaxHeaderSize))
        return ImageError::Malformed;
    if (nSize < h.nHeaderSize)
        return ImageError::Truncated;
    if (h.nHeaderSize == kCoreHeaderSize) {
        h.nWidth = Le16(p + 4);
        h.nHeight = Le16(p + 6);
        h.nBitCount = Le16(p + 10);
        return ImageError::None;
    }
    h.nWidth = static_cast<std::int32_t>(Le32(p + 4));
    h.nHeight = static_cast<std::int32_t>(Le32(p + 8));
    h.nBitCount = Le16(p + 14);
    if (h.nHeaderSize >= 20)
        h.nCompression = Le32(p + 16);
    if (h.nHeaderSize >= 32) {
        h.nXPelsPerMeter = static_cast<std::int32_t>(Le32(p + 24));
        h.nYPelsPerMeter = static_cast<std::int32_t>(Le32(p + 28));
    }
    if (h.nHeaderSize >= 36)
        h.nColorsUsed = Le32(p + 32);
    if (h.nHeaderSize >= 52) {
        for (int i = 0; i < 3; ++i)
            h.masks[i] = Le32(p + 40 + 4 * i);
        h.bHasMasks = true;
    }
    if (h.nHeaderSize >= 56)
        h.masks[3] = Le32(p + 52);
    // OS/2 version 2 headers reuse the compression values for their own schemes.
    if (h.nHeaderSize == 64 && h.nCompression == 3)
        return ImageError::Unsupported;
    return ImageError::None;
}

struct Palette {
    std::vector<DWORD> colors;  // 0xFFRRGGBB
    DWORD At(UINT i) const { return i < colors.size() ? colors[i] : 0xFF000000u; }
};

// The pixels of one run on the current row, cut at the row's end: a run is filled as a span,
// so that a picture whose runs name many more pixels than the row holds costs no more than the
// pixels it covers.
struct RleCursor {
    std::vector<DWORD>& px;
    int w = 0, hgt = 0;
    int x = 0, y = 0;  // y counts rows from the bottom

    // The pixels of the next n that lie inside the picture; null when none do.
    DWORD* Span(int n, int* pCount) const
    {
        *pCount = x < w && y < hgt ? std::min(n, w - x) : 0;
        return *pCount > 0 ? px.data() + static_cast<size_t>(hgt - 1 - y) * w + x : nullptr;
    }
    // Pixels past the row's end are never drawn, so x stops there and cannot overflow.
    void Advance(int n) { x = std::min(w, x + n); }
};

ImageError DecodeRle(const BYTE* pData, size_t nSize, const DibHeader& h, const Palette& palette, CImageData& image)
{
    // The pixels start as the table's first colour (see ReadDib).
    RleCursor cursor{image.m_arrFrames[0].m_arrPixels, image.m_nWidth, image.m_nHeight};
    const bool b4 = h.nCompression == kBiRle4;
    size_t i = 0;
    while (true) {
        if (i + 2 > nSize)
            return ImageError::Truncated;
        const BYTE nCount = pData[i], nValue = pData[i + 1];
        i += 2;
        if (nCount > 0) {
            int nInside = 0;
            if (DWORD* pSpan = cursor.Span(nCount, &nInside)) {
                const DWORD first = palette.At(b4 ? nValue >> 4 : nValue);
                const DWORD second = b4 ? palette.At(nValue & 0x0F) : first;
                for (int k = 0; k < nInside; ++k)
                    pSpan[k] = (k & 1) ? second : first;
            }
            cursor.Advance(nCount);
            continue;
        }
        if (nValue == 0) {  // end of line
            cursor.x = 0;
            ++cursor.y;
        } else if (nValue == 1) {  // end of bitmap
            return ImageError::None;
        } else if (nValue == 2) {  // delta
            if (i + 2 > nSize)
                return ImageError::Truncated;
            cursor.Advance(pData[i]);
            cursor.y += pData[i + 1];
            i += 2;
        } else {  // absolute run, padded to 16 bits
            const size_t nBytes = b4 ? (nValue + 1) / 2 : nValue;
            const size_t nPadded = (nBytes + 1) & ~size_t(1);
            if (i + nPadded > nSize)
                return ImageError::Truncated;
            int nInside = 0;
            if (DWORD* pSpan = cursor.Span(nValue, &nInside)) {
                for (int k = 0; k < nInside; ++k)
                    pSpan[k] = palette.At(b4 ? ((k & 1) ? (pData[i + k / 2] & 0x0F) : (pData[i + k / 2] >> 4)) : pData[i + k]);
            }
            cursor.Advance(nValue);
            i += nPadded;
        }
        if (cursor.y > cursor.hgt)
            return ImageError::Malformed;
    }
}

// n pixels of one value, appended a block at a time: a picture of hundreds of millions of
// pixels is filled at the speed of a copy rather than a pixel at a time.
void FillPixels(std::vector<DWORD>& px, size_t n, DWORD value)
{
    constexpr size_t kBlock = 4096;
    const std::vector<DWORD> block(std::min(n, kBlock), value);
    px.clear();
    px.reserve(n);
    while (px.size() < n)
        px.insert(px.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(std::min(block.size(), n - px.size())));
}

bool HasAlphaMask(const DibHeader& h)
{
    const bool bMasks = h.nCompression == kBiBitfields || h.nCompression == kBiAlphaBitfields;
    return bMasks && (h.nBitCount == 16 || h.nBitCount == 32) && h.masks[3] != 0;
}

ImageError DecodeRows(const BYTE* pBits, size_t nAvailable, const DibHeader& h, const Palette& palette,
                      CImageData& image)
{
    const int w = image.m_nWidth, hgt = image.m_nHeight;
    const unsigned long long nStride = ((static_cast<unsigned long long>(w) * h.nBitCount + 31) / 32) * 4;
    if (nStride * hgt > nAvailable)
        return ImageError::Truncated;
    MaskChannel r, g, b, a;
    // The masks of a later header count only with the bit-field compressions; plain RGB keeps
    // the default channel layout whatever the header carries.
    const bool bMasks = h.nCompression == kBiBitfields || h.nCompression == kBiAlphaBitfields;
    if (h.nBitCount == 16 && !bMasks) {
        r.Set(0x7C00); g.Set(0x03E0); b.Set(0x001F);
    } else if (h.nBitCount == 32 && !bMasks) {
        r.Set(0x00FF0000); g.Set(0x0000FF00); b.Set(0x000000FF);
    } else {
        r.Set(h.masks[0]); g.Set(h.masks[1]); b.Set(h.masks[2]); a.Set(h.masks[3]);
    }
    std::vector<DWORD>& px = image.m_arrFrames[0].m_arrPixels;
    const bool bBottomUp = h.nHeight > 0;
    for (int row = 0; row < hgt; ++row) {
        const BYTE* s = pBits + nStride * row;
        DWORD* d = px.data() + static_cast<size_t>(bBottomUp ? hgt - 1 - row : row) * w;
        for (int x = 0; x < w; ++x) {
            switch (h.nBitCount) {
            case 1: d[x] = palette.At((s[x >> 3] >> (7 - (x & 7))) & 1); break;
            case 4: d[x] = palette.At((x & 1) ? (s[x >> 1] & 0x0F) : (s[x >> 1] >> 4)); break;
            case 8: d[x] = palette.At(s[x]); break;
            case 24: d[x] = 0xFF000000u | (s[3 * x + 2] << 16) | (s[3 * x + 1] << 8) | s[3 * x]; break;
            default: {
                const DWORD v = h.nBitCount == 16 ? Le16(s + 2 * x) : Le32(s + 4 * x);
                const DWORD nAlpha = a.nMask ? a.Get(v) : 0xFF;
                d[x] = (nAlpha << 24) | (r.Get(v) << 16) | (g.Get(v) << 8) | b.Get(v);
            }
            }
        }
    }
    return ImageError::None;
}

}  // namespace bmpcodec_detail

ImageError ReadDib(const BYTE* pData, size_t nSize, bool bIconMask, CImageData& image)
{
    using namespace bmpcodec_detail;
    DibHeader h;
    if (ImageError e = ParseHeader(pData, nSize, h); e != ImageError::None)
        return e;
    const bool bRle = h.nCompression == kBiRle8 || h.nCompression == kBiRle4;
    if (h.nCompression == kBiJpeg || h.nCompression == kBiPng)
        return ImageError::Unsupported;
    if (h.nCompression > kBiAlphaBitfields)
        return ImageError::Malformed;
    static const UINT kDepths[] = {1, 4, 8, 16, 24, 32};
    if (std::find(std::begin(kDepths), std::end(kDepths), h.nBitCount) == std::end(kDepths))
        return ImageError::Malformed;
    if ((h.nCompression == kBiRle8 && h.nBitCount != 8) || (h.nCompression == kBiRle4 && h.nBitCount != 4))
        return ImageError::Malformed;
    if ((h.nCompression == kBiBitfields || h.nCompression == kBiAlphaBitfields) && h.nBitCount != 16 && h.nBitCount != 32)
        return ImageError::Malformed;
    long long nRows = h.nHeight < 0 ? -h.nHeight : h.nHeight;
    if (bIconMask)
        nRows /= 2;
    if (h.nWidth <= 0 || nRows <= 0 || (bRle && h.nHeight < 0))
        return ImageError::Malformed;
    if (!IsAcceptedImageSize(h.nWidth, nRows))
        return ImageError::TooLarge;

    size_t nAt = h.nHeaderSize;
    if (h.nHeaderSize == kInfoHeaderSize && (h.nCompression == kBiBitfields || h.nCompression == kBiAlphaBitfields)) {
        const size_t nMasks = h.nCompression == kBiAlphaBitfields ? 4 : 3;
        if (nAt + 4 * nMasks > nSize)
            return ImageError::Truncated;
        for (size_t i = 0; i < nMasks; ++i)
            h.masks[i] = Le32(pData + nAt + 4 * i);
        nAt += 4 * nMasks;
    }
    Palette palette;
    if (h.nBitCount <= 8) {
        const DWORD nMax = 1u << h.nBitCount;
        const DWORD nColors = h.nColorsUsed ? h.nColorsUsed : nMax;
        if (nColors > nMax)
            return ImageError::Malformed;
        const size_t nEntry = h.nHeaderSize == kCoreHeaderSize ? 3 : 4;
        if (nAt + nColors * nEntry > nSize)
            return ImageError::Truncated;
        palette.colors.resize(nColors);
        for (DWORD i = 0; i < nColors; ++i) {
            const BYTE* e = pData + nAt + i * nEntry;
            palette.colors[i] = 0xFF000000u | (e[2] << 16) | (e[1] << 8) | e[0];
        }
        nAt += nColors * nEntry;
    }
    // Uncompressed rows must all be there before the pixels are allocated: a header alone may
    // not claim a picture the file cannot hold.
    const unsigned long long nRowBytes = ((static_cast<unsigned long long>(h.nWidth) * h.nBitCount + 31) / 32) * 4;
    if (!bRle && nRowBytes * static_cast<unsigned long long>(nRows) > nSize - nAt)
        return ImageError::Truncated;
    image.m_nWidth = static_cast<int>(h.nWidth);
    image.m_nHeight = static_cast<int>(nRows);
    image.m_arrFrames.assign(1, ImageFrame{});
    // Pixels a run-length picture skips keep the first colour of the table.
    FillPixels(image.m_arrFrames[0].m_arrPixels, static_cast<size_t>(h.nWidth) * nRows, bRle ? palette.At(0) : 0xFF000000u);
    if (h.nXPelsPerMeter > 0)
        image.m_dDpiX = h.nXPelsPerMeter * kInchesPerMeter;
    if (h.nYPelsPerMeter > 0)
        image.m_dDpiY = h.nYPelsPerMeter * kInchesPerMeter;
    image.m_format = ImageFormat::Bmp;

    ImageError e = bRle ? DecodeRle(pData + nAt, nSize - nAt, h, palette, image)
                        : DecodeRows(pData + nAt, nSize - nAt, h, palette, image);
    if (e != ImageError::None)
        return e;
    if (!bIconMask) {
        // Only an alpha mask gives a pixel other than opaque: the pixels of any other picture
        // need no test.
        image.m_bHasAlpha = HasAlphaMask(h) && !IsEveryPixelOpaque(image.m_arrFrames[0].m_arrPixels);
        return e;
    }

    // The AND mask follows the colour rows: a set bit is a transparent pixel.
    const unsigned long long nStride = ((static_cast<unsigned long long>(h.nWidth) * h.nBitCount + 31) / 32) * 4;
    const size_t nMaskAt = nAt + nStride * nRows;
    const size_t nMaskStride = ((static_cast<size_t>(h.nWidth) + 31) / 32) * 4;
    std::vector<DWORD>& px = image.m_arrFrames[0].m_arrPixels;
    const bool bOwnAlpha = h.nBitCount == 32 && std::any_of(px.begin(), px.end(), [](DWORD v) { return v >> 24; });
    if (bOwnAlpha)
        return ImageError::None;
    if (h.nBitCount == 32)
        for (DWORD& v : px) v |= 0xFF000000u;
    if (nMaskAt + nMaskStride * nRows > nSize)
        return ImageError::Truncated;
    for (long long row = 0; row < nRows; ++row) {
        const BYTE* s = pData + nMaskAt + nMaskStride * row;
        DWORD* d = px.data() + static_cast<size_t>(nRows - 1 - row) * h.nWidth;
        for (long long x = 0; x < h.nWidth; ++x) {
            if ((s[x >> 3] >> (7 - (x & 7))) & 1)
                d[x] = 0;
        }
    }
    return ImageError::None;
}

ImageError ReadBmp(const BYTE* pData, size_t nSize, CImageData& image)
{
    using namespace bmpcodec_detail;
    if (nSize < kFileHeaderSize + 4)
        return ImageError::Truncated;
    if (pData[0] != 'B' || pData[1] != 'M')
        return ImageError::UnknownFormat;
    const DWORD nOffBits = Le32(pData + 10);
    const BYTE* pDib = pData + kFileHeaderSize;
    const size_t nDibSize = nSize - kFileHeaderSize;
    // The pixels start at the file header's offset when it is sensible, else right after the
    // colour table, which ReadDib finds by itself.
    if (nOffBits > kFileHeaderSize && nOffBits <= nSize) {
        DibHeader h;
        if (ImageError e = ParseHeader(pDib, nDibSize, h); e != ImageError::None)
            return e;
        // Rebuild a DIB whose pixels follow its colour table directly.
        size_t nTable = h.nHeaderSize;
        if (h.nHeaderSize == kInfoHeaderSize && (h.nCompression == kBiBitfields || h.nCompression == kBiAlphaBitfields))
            nTable += h.nCompression == kBiAlphaBitfields ? 16 : 12;
        if (h.nBitCount <= 8 && h.nBitCount > 0) {
            const DWORD nColors = h.nColorsUsed ? h.nColorsUsed : (1u << std::min(h.nBitCount, 8u));
            nTable += static_cast<size_t>(std::min<DWORD>(nColors, 256)) * (h.nHeaderSize == kCoreHeaderSize ? 3 : 4);
        }
        const size_t nBitsAt = nOffBits - kFileHeaderSize;
        // A colour table cut short by the offset keeps its first entries; the rest are black.
        if (nBitsAt != nTable && nBitsAt >= h.nHeaderSize) {
            std::vector<BYTE> dib(pDib, pDib + std::min(nTable, nBitsAt));
            dib.resize(nTable, 0);
            dib.insert(dib.end(), pDib + nBitsAt, pDib + nDibSize);
            return ReadDib(dib.data(), dib.size(), false, image);
        }
    } else if (nOffBits > nSize) {
        return ImageError::Truncated;
    }
    return ReadDib(pDib, nDibSize, false, image);
}

ImageError WriteBmp(const CImageData& image, std::vector<BYTE>& out)
{
    using namespace bmpcodec_detail;
    if (image.IsEmpty())
        return ImageError::WriteFailed;
    const std::vector<DWORD>& px = image.m_arrFrames[0].m_arrPixels;
    const bool bAlpha = std::any_of(px.begin(), px.end(), [](DWORD v) { return (v >> 24) != 0xFF; });
    const UINT nBits = bAlpha ? 32 : 24;
    const UINT nHeader = bAlpha ? kV4HeaderSize : kInfoHeaderSize;
    const size_t nStride = ((static_cast<size_t>(image.m_nWidth) * nBits + 31) / 32) * 4;
    const size_t nImage = nStride * image.m_nHeight;
    const size_t nFile = kFileHeaderSize + nHeader + nImage;
    if (nFile > 0xFFFFFFFFu)
        return ImageError::TooLarge;
    out.clear();
    out.reserve(nFile);
    out.push_back('B');
    out.push_back('M');
    Put32(out, static_cast<DWORD>(nFile));
    Put32(out, 0);
    Put32(out, static_cast<DWORD>(kFileHeaderSize + nHeader));
    Put32(out, nHeader);
    Put32(out, static_cast<DWORD>(image.m_nWidth));
    Put32(out, static_cast<DWORD>(image.m_nHeight));
    Put16(out, 1);
    Put16(out, nBits);
    Put32(out, bAlpha ? kBiBitfields : kBiRgb);
    Put32(out, static_cast<DWORD>(nImage));
    Put32(out, static_cast<DWORD>(std::lround(image.m_dDpiX / kInchesPerMeter)));
    Put32(out, static_cast<DWORD>(std::lround(image.m_dDpiY / kInchesPerMeter)));
    Put32(out, 0);
    Put32(out, 0);
    if (bAlpha) {
        Put32(out, 0x00FF0000);
        Put32(out, 0x0000FF00);
        Put32(out, 0x000000FF);
        Put32(out, 0xFF000000);
        Put32(out, 0x73524742);  // 'sRGB'
        out.resize(kFileHeaderSize + nHeader, 0);
    }
    for (int row = image.m_nHeight - 1; row >= 0; --row) {
        const DWORD* s = px.data() + static_cast<size_t>(row) * image.m_nWidth;
        const size_t nStart = out.size();
        for (int x = 0; x < image.m_nWidth; ++x) {
            out.push_back(BYTE(s[x]));
            out.push_back(BYTE(s[x] >> 8));
            out.push_back(BYTE(s[x] >> 16));
            if (bAlpha)
                out.push_back(BYTE(s[x] >> 24));
        }
        out.resize(nStart + nStride, 0);
    }
    return ImageError::None;
}
