/*
 * Converts rows and single values between the DIB bit depths and 32-bit pixels with red in bits 16
 * to 23. Init, called directly or through InitFromInfo, must succeed first: it fixes the depth,
 * channel masks and colour table that the decoders and encoders read. Depths up to 8 go through
 * the colour table and a nearest-colour search, 24-bit pixels are moved byte by byte, and 16 and
 * 32 bits go through the masks unless the layout allows a plain copy.
 */
#include "platform/gdi/DibFormat.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

namespace dibformat {

constexpr DWORD kMask555[3] = {0x7C00, 0x03E0, 0x001F};
constexpr DWORD kMask888[3] = {0xFF0000, 0x00FF00, 0x0000FF};

// Widens an n-bit channel to 8 bits by repeating its high bits, so that full scale stays 255.
inline DWORD WidenChannel(DWORD v, DWORD nWidth)
{
    if (nWidth == 0)
        return 0;
    // Channels wider than 8 bits keep only their top 8.
    if (nWidth >= 8)
        return (v >> (nWidth - 8)) & 0xFF;
    DWORD out = 0;
    // Copies of the value are laid side by side from the top bit down. For 5 bits the shifts are 3
    // and -2, so 0x1F becomes 0xF8 | 0x07 = 0xFF and 0x10 becomes 0x80 | 0x04 = 0x84.
    for (int nShift = 8 - int(nWidth); nShift > -int(nWidth); nShift -= int(nWidth))
        out |= nShift >= 0 ? v << nShift : v >> -nShift;
    return out & 0xFF;
}

// Cuts the low bits off without rounding. As WidenChannel keeps the original bits on top, a
// channel of up to 8 bits survives the round trip: 0x84 narrowed to 5 bits is 0x10 again.
inline DWORD NarrowChannel(DWORD v8, DWORD nWidth)
{
    if (nWidth == 0)
        return 0;
    return nWidth >= 8 ? v8 << (nWidth - 8) : v8 >> (8 - nWidth);
}

inline DWORD QuadToPixel(const RGBQUAD& q)
{
    return (DWORD(q.rgbRed) << 16) | (DWORD(q.rgbGreen) << 8) | q.rgbBlue;
}

}  // namespace dibformat

// Checks everything before it writes a member, so a refused format leaves the object as it was.
// Masks are accepted only for 16 and 32 bits, and pMasks may be null unless the compression is
// BI_BITFIELDS.
bool CDibFormat::Init(int nBitCount, DWORD dwCompression, const DWORD* pMasks, const RGBQUAD* pColors, int nColors,
                      bool bMonoDevice)
{
    switch (nBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
    }
    if (dwCompression != BI_RGB && !(dwCompression == BI_BITFIELDS && (nBitCount == 16 || nBitCount == 32)))
        return false;
    if (dwCompression == BI_BITFIELDS && !pMasks)
        return false;
    m_nBitCount = nBitCount;
    m_dwCompression = dwCompression;
    m_bMonoDevice = bMonoDevice && nBitCount == 1;
    // Cached indices belong to the old colour table and would be wrong for the new one.
    m_mapNearest.clear();
    // Without explicit masks, 16-bit pixels are 5-5-5 and all other depths get the 8-8-8 masks.
    const DWORD* pEffective = dwCompression == BI_BITFIELDS ? pMasks : nBitCount == 16 ? dibformat::kMask555 : dibformat::kMask888;
    std::copy_n(pEffective, 3, m_arrMasks);
    for (int i = 0; i < 3; ++i) {
        // An empty mask would give a count of 32, and shifting a DWORD that far is undefined, so
        // its shift is 0. Counting bits for the width presumes that each mask is one unbroken run:
        // 0x07E0 has shift 5 and width 6.
        m_arrShift[i] = m_arrMasks[i] ? DWORD(std::countr_zero(m_arrMasks[i])) : 0;
        m_arrWidth[i] = DWORD(std::popcount(m_arrMasks[i]));
    }
    // True only for the exact 8-8-8 layout, where rows can be copied with memcpy.
    m_bNative32 = nBitCount == 32 && m_arrMasks[0] == dibformat::kMask888[0] &&
                  m_arrMasks[1] == dibformat::kMask888[1] && m_arrMasks[2] == dibformat::kMask888[2];
    m_arrColors.clear();
    if (nBitCount <= 8) {
        // The table is cut to what the depth can index, 16 entries for 4 bits. A shorter one stays
        // short, and DecodeValue gives black for indices past its end.
        if (pColors && nColors > 0)
            m_arrColors.assign(pColors, pColors + std::min(nColors, 1 << nBitCount));
        else
            DefaultColorTable(nBitCount, m_arrColors);
    }
    return true;
}

// Reads the colour table that follows the header in memory, so the caller must supply the whole
// block and not just the header. A null pointer or a header smaller than BITMAPINFOHEADER is
// refused before anything else is read.
bool CDibFormat::InitFromInfo(const BITMAPINFO* pbmi, UINT nUsage)
{
    if (!pbmi || pbmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
        return false;
    const BITMAPINFOHEADER& h = pbmi->bmiHeader;
    const BYTE* pAfter = reinterpret_cast<const BYTE*>(pbmi) + h.biSize;
    DWORD arrMasks[3] = {0, 0, 0};
    if (h.biCompression == BI_BITFIELDS) {
        std::memcpy(arrMasks, pAfter, sizeof(arrMasks));
        if (h.biSize == sizeof(BITMAPINFOHEADER))
            pAfter += sizeof(arrMasks);
    }
    std::vector<RGBQUAD> arrColors;
    if (h.biBitCount <= 8 && h.biBitCount > 0) {
        // Zero in biClrUsed means a full table, and larger counts are capped: 4 bits give 16
        // entries for both 0 and 300.
        const std::size_t nEntries = h.biClrUsed ? std::min<std::size_t>(h.biClrUsed, std::size_t(1) << h.biBitCount)
                                                 : std::size_t(1) << h.biBitCount;
        arrColors.resize(nEntries);
        if (nUsage == DIB_PAL_COLORS) {
            // Indices into the default palette, taken as grey levels of the 16 VGA colours.
            std::vector<RGBQUAD> arrVga;
            DefaultColorTable(4, arrVga);
            const WORD* pIndices = reinterpret_cast<const WORD*>(pAfter);
            for (std::size_t i = 0; i < nEntries; ++i)
                arrColors[i] = arrVga[pIndices[i] % arrVga.size()];
        } else {
            std::memcpy(arrColors.data(), pAfter, nEntries * sizeof(RGBQUAD));
        }
    }
    return Init(h.biBitCount, h.biCompression, arrMasks, arrColors.empty() ? nullptr : arrColors.data(),
                int(arrColors.size()));
}

// Handles 16-bit and 32-bit pixels. Each channel is masked, shifted down and widened, so 0xFFE0
// under 5-6-5 masks becomes 0xFFFF00. The top byte of the result is zero.
void CDibFormat::DecodeMasked(const BYTE* pRow, int x, int nCount, DWORD* pOut) const
{
    for (int i = 0; i < nCount; ++i) {
        DWORD v;
        if (m_nBitCount == 16) {
            WORD w;
            // memcpy is used because the row pointer need not be aligned for a WORD or DWORD.
            std::memcpy(&w, pRow + std::size_t(x + i) * 2, 2);
            v = w;
        } else {
            std::memcpy(&v, pRow + std::size_t(x + i) * 4, 4);
        }
        const DWORD r = dibformat::WidenChannel((v & m_arrMasks[0]) >> m_arrShift[0], m_arrWidth[0]);
        const DWORD g = dibformat::WidenChannel((v & m_arrMasks[1]) >> m_arrShift[1], m_arrWidth[1]);
        const DWORD b = dibformat::WidenChannel((v & m_arrMasks[2]) >> m_arrShift[2], m_arrWidth[2]);
        pOut[i] = (r << 16) | (g << 8) | b;
    }
}

// The inverse of DecodeMasked: 0xFF8000 under 5-6-5 masks gives 0xF800 | 0x0400 = 0xFC00. Bits
// outside the three masks are written as zero.
void CDibFormat::EncodeMasked(BYTE* pRow, int x, int nCount, const DWORD* pIn) const
{
    for (int i = 0; i < nCount; ++i) {
        const DWORD p = pIn[i];
        const DWORD v = ((dibformat::NarrowChannel((p >> 16) & 0xFF, m_arrWidth[0]) << m_arrShift[0]) & m_arrMasks[0]) |
                        ((dibformat::NarrowChannel((p >> 8) & 0xFF, m_arrWidth[1]) << m_arrShift[1]) & m_arrMasks[1]) |
                        ((dibformat::NarrowChannel(p & 0xFF, m_arrWidth[2]) << m_arrShift[2]) & m_arrMasks[2]);
        if (m_nBitCount == 16) {
            const WORD w = WORD(v);
            std::memcpy(pRow + std::size_t(x + i) * 2, &w, 2);
        } else {
            std::memcpy(pRow + std::size_t(x + i) * 4, &v, 4);
        }
    }
}

// Decodes one raw value, an index or a packed pixel. Unlike DecodeRow it drops the top byte of
// 32-bit pixels even in the native layout.
DWORD CDibFormat::DecodeValue(DWORD dwValue) const
{
    if (m_nBitCount <= 8) {
        if (m_bMonoDevice)
            return dwValue & 1 ? 0xFFFFFF : 0;
        return dwValue < m_arrColors.size() ? dibformat::QuadToPixel(m_arrColors[dwValue]) : 0;
    }
    if (m_nBitCount == 24)
        return dwValue & 0xFFFFFF;
    BYTE bytes[4];
    // The value is laid out as a one-pixel row so that DecodeMasked can do the work; a 16-bit
    // value is read from the first two bytes, which hold the low half in little-endian order.
    std::memcpy(bytes, &dwValue, 4);
    DWORD out = 0;
    DecodeMasked(bytes, 0, 1, &out);
    return out;
}

DWORD CDibFormat::EncodeValue(DWORD dwPixel) const
{
    if (m_nBitCount <= 8)
        return NearestIndex(dwPixel);
    if (m_nBitCount == 24)
        return dwPixel & 0xFFFFFF;
    BYTE bytes[4] = {0, 0, 0, 0};
    EncodeMasked(bytes, 0, 1, &dwPixel);
    DWORD v;
    std::memcpy(&v, bytes, 4);
    return m_nBitCount == 16 ? v & 0xFFFF : v;
}

// Returns the index of the closest table colour by squared distance. The method is const but fills
// m_mapNearest, so calls on one object from several threads share that map.
BYTE CDibFormat::NearestIndex(DWORD dwPixel) const
{
    dwPixel &= 0xFFFFFF;
    if (m_bMonoDevice) {
        // A device mono bitmap takes every colour as the nearer of black and white.
        const int nSum = int((dwPixel >> 16) & 0xFF) + int((dwPixel >> 8) & 0xFF) + int(dwPixel & 0xFF);
        // Index 1 is white, as DecodeValue reads it back. The colour table is not consulted for a
        // device mono bitmap.
        return nSum >= 3 * 128 ? 1 : 0;
    }
    auto it = m_mapNearest.find(dwPixel);
    if (it != m_mapNearest.end())
        return it->second;
    const int r = (dwPixel >> 16) & 0xFF, g = (dwPixel >> 8) & 0xFF, b = dwPixel & 0xFF;
    int nBest = 0;
    int nBestDistance = INT_MAX;
    for (std::size_t i = 0; i < m_arrColors.size(); ++i) {
        const RGBQUAD& q = m_arrColors[i];
        const int dr = q.rgbRed - r, dg = q.rgbGreen - g, db = q.rgbBlue - b;
        const int nDistance = dr * dr + dg * dg + db * db;
        // The strict comparison makes the lowest index win among equal distances, and an empty
        // table gives 0.
        if (nDistance < nBestDistance) {
            nBestDistance = nDistance;
            nBest = int(i);
            if (nDistance == 0)
                break;
        }
    }
    // The cap bounds memory for pictures with many colours; beyond it, new colours are simply
    // searched for each time.
    if (m_mapNearest.size() < 65536)
        m_mapNearest.emplace(dwPixel, BYTE(nBest));
    return BYTE(nBest);
}

// pRow is the start of the row and x the first pixel to read, so packed depths can begin in the
// middle of a byte. Neither x nor nCount is checked against the row length.
void CDibFormat::DecodeRow(const BYTE* pRow, int x, int nCount, DWORD* pOut) const
{
    switch (m_nBitCount) {
    case 1:
        for (int i = 0; i < nCount; ++i) {
            const int nx = x + i;
            // The leftmost pixel is the highest bit: pixel 10 is in byte 1, shifted down by 5.
            pOut[i] = DecodeValue((pRow[nx >> 3] >> (7 - (nx & 7))) & 1);
        }
        break;
    case 4:
        for (int i = 0; i < nCount; ++i) {
            const int nx = x + i;
            // Even pixels are in the high half of the byte, odd ones in the low half.
            pOut[i] = DecodeValue(nx & 1 ? pRow[nx >> 1] & 0x0F : pRow[nx >> 1] >> 4);
        }
        break;
    case 8:
        for (int i = 0; i < nCount; ++i)
            pOut[i] = DecodeValue(pRow[x + i]);
        break;
    case 24:
        for (int i = 0; i < nCount; ++i) {
            const BYTE* p = pRow + std::size_t(x + i) * 3;
            pOut[i] = (DWORD(p[2]) << 16) | (DWORD(p[1]) << 8) | p[0];
        }
        break;
    default:
        // The plain copy carries the top byte along, so alpha survives here but not through
        // DecodeMasked.
        if (m_bNative32)
            std::memcpy(pOut, pRow + std::size_t(x) * 4, std::size_t(nCount) * 4);
        else
            DecodeMasked(pRow, x, nCount, pOut);
        break;
    }
}

// Mirrors DecodeRow. At 1 and 4 bits it changes only the pixel's own bits in each byte, so
// neighbours outside the range from x to x + nCount keep their values.
void CDibFormat::EncodeRow(BYTE* pRow, int x, int nCount, const DWORD* pIn) const
{
    switch (m_nBitCount) {
    case 1:
        for (int i = 0; i < nCount; ++i) {
            const int nx = x + i;
            const BYTE bit = BYTE(0x80 >> (nx & 7));
            if (NearestIndex(pIn[i]))
                pRow[nx >> 3] |= bit;
            else
                pRow[nx >> 3] &= BYTE(~bit);
        }
        break;
    case 4:
        for (int i = 0; i < nCount; ++i) {
            const int nx = x + i;
            const BYTE v = NearestIndex(pIn[i]) & 0x0F;
            BYTE& b = pRow[nx >> 1];
            b = nx & 1 ? BYTE((b & 0xF0) | v) : BYTE((b & 0x0F) | (v << 4));
        }
        break;
    case 8:
        for (int i = 0; i < nCount; ++i)
            pRow[x + i] = NearestIndex(pIn[i]);
        break;
    case 24:
        for (int i = 0; i < nCount; ++i) {
            BYTE* p = pRow + std::size_t(x + i) * 3;
            // Blue is stored first, then green and red; the pixel's top byte is dropped.
            p[0] = BYTE(pIn[i]);
            p[1] = BYTE(pIn[i] >> 8);
            p[2] = BYTE(pIn[i] >> 16);
        }
        break;
    default:
        if (m_bNative32)
            std::memcpy(pRow + std::size_t(x) * 4, pIn, std::size_t(nCount) * 4);
        else
            EncodeMasked(pRow, x, nCount, pIn);
        break;
    }
}

// Replaces the contents of arrColors with the standard table for 1, 4 or 8 bits; any other depth
// leaves it empty.
void DefaultColorTable(int nBitCount, std::vector<RGBQUAD>& arrColors)
{
    arrColors.clear();
    auto add = [&](int r, int g, int b) { arrColors.push_back(RGBQUAD{BYTE(b), BYTE(g), BYTE(r), 0}); };
    if (nBitCount == 1) {
        add(0, 0, 0);
        add(255, 255, 255);
    } else if (nBitCount == 4) {
        static const BYTE kVga[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                         {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                         {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                         {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
        for (const auto& c : kVga)
            add(c[0], c[1], c[2]);
    } else if (nBitCount == 8) {
        // A 6 by 6 by 6 colour cube in steps of 51, so the last level is 255. A cube colour has
        // index r * 36 + g * 6 + b.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    add(r * 51, g * 51, b * 51);
        // The cube's 216 entries and these 24 greys make 240, and black fills the remaining 16.
        for (int i = 1; i <= 24; ++i)
            add(i * 10, i * 10, i * 10);
        while (arrColors.size() < 256)
            add(0, 0, 0);
    }
}

// The number of bytes between the header and the pixels of a packed DIB with RGBQUAD entries. An
// 8-bit header with biClrUsed 0 gives 256 * 4 = 1024.
std::size_t ColorTableBytes(const BITMAPINFOHEADER& bmih)
{
    std::size_t nEntries = 0;
    if (bmih.biBitCount <= 8 && bmih.biBitCount > 0)
        nEntries = bmih.biClrUsed ? std::min<std::size_t>(bmih.biClrUsed, std::size_t(1) << bmih.biBitCount)
                                  : std::size_t(1) << bmih.biBitCount;
    std::size_t nBytes = nEntries * sizeof(RGBQUAD);
    // The three masks follow the header separately only when it is a plain BITMAPINFOHEADER; at 16
    // bits they add 12 bytes and there is no table.
    if (bmih.biCompression == BI_BITFIELDS && bmih.biSize == sizeof(BITMAPINFOHEADER))
        nBytes += 3 * sizeof(DWORD);
    return nBytes;
}
