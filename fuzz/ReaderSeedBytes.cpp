/*
 * Writes small BMP, GIF and icon images as raw bytes through CByteWriter. PatternRows paints one
 * test pattern at the asked depth, MakeBmp wraps such rows or hand-written run-length data in a
 * header and palette, and the GIF helpers pack palette indices into LZW codes. Fields that depend
 * on later data, such as the BMP file size, go out as zero and are patched once known. Truncated
 * and WithByte make damaged copies and leave their input unchanged.
 */
#include "fuzz/ReaderSeedBytes.h"

#include <algorithm>
#include <cstring>

namespace reader_seeds {

namespace {

constexpr size_t kBmpFileHeaderSize = 14;
constexpr DWORD kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3;

// The colour of pixel (x, y) of the seeds' test pattern, as a palette index of nColors.
unsigned PatternIndex(int x, int y, unsigned nColors) { return unsigned(x + 2 * y) % nColors; }

// Each channel fits its byte on the 7 by 4 pictures, where red reaches 240 at x = 6. From x = 7 or
// y = 6 on, a product passes 255 and spills into the next higher byte.
DWORD PatternColor(int x, int y) { return DWORD((x * 40) << 16 | (y * 50) << 8 | ((x + y) * 20)); }

// The rows of a picture of the depth, bottom-up, each padded to four bytes.
Bytes PatternRows(int nWidth, int nHeight, int nBitCount)
{
    // Rounds the row's bits up to whole 32-bit words: 7 pixels of 24 bits are 168 bits, so 6 words
    // or 24 bytes, the last 3 staying zero.
    const size_t nStride = (size_t(nWidth) * nBitCount + 31) / 32 * 4;
    Bytes rows(nStride * nHeight, 0);
    for (int row = 0; row < nHeight; ++row) {
        const int y = nHeight - 1 - row;
        BYTE* p = rows.data() + nStride * row;
        for (int x = 0; x < nWidth; ++x) {
            const DWORD c = PatternColor(x, y);
            switch (nBitCount) {
            case 1: p[x / 8] |= BYTE((PatternIndex(x, y, 2) & 1) << (7 - x % 8)); break;
            case 4: p[x / 2] |= BYTE(PatternIndex(x, y, 16) << (x % 2 ? 0 : 4)); break;
            case 8: p[x] = BYTE(PatternIndex(x, y, 256)); break;
            case 16: {
                // Keeps the top 5, 6 and 5 bits of red, green and blue, matching the masks MakeBmp
                // writes. Pixel (1, 1) is 0x283228, giving 5, 12 and 5, so v is 0x2985.
                const unsigned v = ((c >> 19) & 0x1F) << 11 | ((c >> 10) & 0x3F) << 5 | ((c >> 3) & 0x1F);
                p[2 * x] = BYTE(v);
                p[2 * x + 1] = BYTE(v >> 8);
                break;
            }
            case 24: p[3 * x] = BYTE(c); p[3 * x + 1] = BYTE(c >> 8); p[3 * x + 2] = BYTE(c >> 16); break;
            case 32: std::memcpy(p + 4 * x, &c, 4); p[4 * x + 3] = BYTE(0x40 + 0x20 * (x % 4)); break;
            }
        }
    }
    return rows;
}

// Entries take three bytes for a core header or a GIF table, four otherwise. U8 keeps only the low
// byte, so the third value wraps from entry 20 on: 255 - 260 is stored as 251.
void PutPalette(CByteWriter& out, unsigned nColors, bool bCore)
{
    for (unsigned i = 0; i < nColors; ++i) {
        out.U8(i * 37);
        out.U8(i * 91);
        out.U8(255 - i * 13);
        if (!bCore)
            out.U8(0);
    }
}

struct BmpLayout {
    const char* pszName;
    UINT nHeaderSize;
    int nBitCount;
    DWORD nCompression;
    unsigned nColors;
    bool bTopDown;
};

Bytes MakeBmp(const BmpLayout& layout, int nWidth, int nHeight, const Bytes& pixels)
{
    const bool bCore = layout.nHeaderSize == 12;
    // A 40-byte header has no room for the masks, so they follow it as three extra values; the
    // longer headers hold them inside.
    const bool bMasksAfter = layout.nCompression == kBiBitfields && layout.nHeaderSize == 40;
    CByteWriter out;
    out.U8('B');
    out.U8('M');
    out.U32(0);  // file size, patched
    out.U32(0);
    out.U32(0);  // pixel offset, patched
    out.U32(layout.nHeaderSize);
    if (bCore) {
        out.U16(nWidth);
        out.U16(nHeight);
        out.U16(1);
        out.U16(layout.nBitCount);
    } else {
        out.I32(nWidth);
        out.I32(layout.bTopDown ? -nHeight : nHeight);
        out.U16(1);
        out.U16(layout.nBitCount);
        out.U32(layout.nCompression);
        out.U32(DWORD(pixels.size()));
        out.I32(3780);  // 96 dpi
        out.I32(3780);
        out.U32(layout.nColors);
        out.U32(0);
        const DWORD masks[4] = {layout.nBitCount == 16 ? 0xF800u : 0x00FF0000u, layout.nBitCount == 16 ? 0x07E0u : 0x0000FF00u,
                                layout.nBitCount == 16 ? 0x001Fu : 0x000000FFu, layout.nBitCount == 32 ? 0xFF000000u : 0u};
        // Writes nothing for a 40-byte header, since 54 bytes are already out. A 108-byte header
        // gets four masks here, then zeros up to byte 122.
        for (int i = 0; i < 4 && out.Size() < kBmpFileHeaderSize + layout.nHeaderSize; ++i)
            out.U32(masks[i]);
        while (out.Size() < kBmpFileHeaderSize + layout.nHeaderSize)
            out.U8(0);
        if (bMasksAfter)
            for (int i = 0; i < 3; ++i)
                out.U32(masks[i]);
    }
    PutPalette(out, layout.nColors, bCore);
    // Must run before the pixels are appended, while the size still equals the pixel offset: 54 +
    // 20 * 4 = 134 for the 20-colour seed.
    out.Patch32(10, DWORD(out.Size()));
    out.Append(pixels);
    out.Patch32(2, DWORD(out.Size()));
    return std::move(out.Data());
}

// Runs, an absolute run, a delta and the end markers, for a picture of 7 by 4.
Bytes Rle8Pixels()
{
    // No line passes 7 pixels; the first is 3 + 4. Values reach 9, the last entry of the
    // ten-colour palette MakeBmpSeeds pairs with this data.
    return {3, 1, 4, 2, 0, 0,            // a line of two runs
            0, 3, 5, 6, 7, 0, 2, 9, 0, 0,  // an absolute run padded to a word, then a run
            0, 2, 2, 0, 1, 4, 0, 0,      // a delta, then a run
            7, 3, 0, 1};
}

// Counts are in pixels, two to a byte, high half first. The second line is an absolute run of 5
// pixels, 3 to 7, in three bytes plus a zero that pads it to a word.
Bytes Rle4Pixels() { return {7, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 0, 0, 2, 0x11, 3, 0xAB, 0, 0, 7, 0xCD, 0, 1}; }

// Appends a code lowest bit first, adding a byte whenever the code crosses into a new one. nBit
// runs on across calls, so it must stay paired with the same buffer.
void PutLzwCode(Bytes& bits, size_t& nBit, unsigned nCode, int nCodeSize)
{
    for (int i = 0; i < nCodeSize; ++i, ++nBit) {
        if (nBit / 8 >= bits.size())
            bits.push_back(0);
        if ((nCode >> i) & 1)
            bits[nBit / 8] |= BYTE(1 << (nBit % 8));
    }
}

// LZW data that clears the table before every index, so the codes stay three bits wide.
void PutGifIndices(CByteWriter& out, const std::vector<unsigned>& indices)
{
    // Indices must be below 4, because 4 and 5 are the clear and end codes. The 15 pixels of the
    // still frame give 31 codes or 93 bits, so 12 bytes.
    constexpr int kMinCodeSize = 2;
    constexpr unsigned kClear = 4, kEnd = 5;
    Bytes bits;
    size_t nBit = 0;
    for (unsigned nIndex : indices) {
        PutLzwCode(bits, nBit, kClear, kMinCodeSize + 1);
        PutLzwCode(bits, nBit, nIndex, kMinCodeSize + 1);
    }
    PutLzwCode(bits, nBit, kEnd, kMinCodeSize + 1);
    out.U8(kMinCodeSize);
    for (size_t at = 0; at < bits.size(); at += 255) {
        const size_t n = std::min<size_t>(255, bits.size() - at);
        out.U8(unsigned(n));
        out.Append(Bytes(bits.begin() + long(at), bits.begin() + long(at + n)));
    }
    out.U8(0);
}

void PutGifFrame(CByteWriter& out, int x, int y, int w, int h, bool bInterlaced, unsigned nShift)
{
    out.U8(0x2C);
    out.U16(x);
    out.U16(y);
    out.U16(w);
    out.U16(h);
    out.U8(bInterlaced ? 0x40 : 0);
    std::vector<unsigned> indices;
    for (int i = 0; i < w * h; ++i)
        indices.push_back((unsigned(i) + nShift) % 4);
    PutGifIndices(out, indices);
}

void PutGifHeader(CByteWriter& out, int w, int h)
{
    for (char c : std::string("GIF89a"))
        out.U8(BYTE(c));
    out.U16(w);
    out.U16(h);
    out.U8(0x81);  // a global table of four colours
    out.U8(0);
    out.U8(0);
    PutPalette(out, 4, /*bCore=*/true);
}

}  // namespace

void CByteWriter::F32(float f)
{
    DWORD n = 0;
    std::memcpy(&n, &f, 4);
    U32(n);
}

// Overwrites bytes already written and never grows the buffer, so nAt + 4 must not pass its end.
void CByteWriter::Patch32(size_t nAt, DWORD n)
{
    for (int i = 0; i < 4; ++i)
        m_arr[nAt + i] = BYTE(n >> (8 * i));
}

void CByteWriter::Patch16(size_t nAt, unsigned n)
{
    m_arr[nAt] = BYTE(n);
    m_arr[nAt + 1] = BYTE(n >> 8);
}

std::vector<Seed> MakeBmpSeeds()
{
    static const BmpLayout kLayouts[] = {
        {"core24.bmp", 12, 24, kBiRgb, 0, false},     {"mono.bmp", 40, 1, kBiRgb, 2, false},
        {"pal4.bmp", 40, 4, kBiRgb, 16, false},       {"pal8-used.bmp", 40, 8, kBiRgb, 20, true},
        {"rgb565.bmp", 40, 16, kBiBitfields, 0, false}, {"v5-argb.bmp", 124, 32, kBiBitfields, 0, true},
        {"v4-rgb24.bmp", 108, 24, kBiRgb, 0, false},  {"core8.bmp", 12, 8, kBiRgb, 256, false},
    };
    std::vector<Seed> seeds;
    for (const BmpLayout& layout : kLayouts)
        seeds.push_back({layout.pszName, MakeBmp(layout, 7, 4, PatternRows(7, 4, layout.nBitCount))});
    seeds.push_back({"rle8.bmp", MakeBmp({"", 40, 8, kBiRle8, 10, false}, 7, 4, Rle8Pixels())});
    seeds.push_back({"rle4.bmp", MakeBmp({"", 40, 4, kBiRle4, 16, false}, 7, 4, Rle4Pixels())});
    return seeds;
}

std::vector<Seed> MakeGifSeeds()
{
    CByteWriter still;
    PutGifHeader(still, 5, 3);
    PutGifFrame(still, 0, 0, 5, 3, false, 0);
    still.U8(0x3B);

    CByteWriter anim;
    PutGifHeader(anim, 6, 5);
    const std::string strLoop = "NETSCAPE2.0";
    anim.U8(0x21);
    anim.U8(0xFF);
    anim.U8(11);
    for (char c : strLoop)
        anim.U8(BYTE(c));
    anim.Append({3, 1, 2, 0, 0});  // loop twice
    for (int nFrame = 0; nFrame < 3; ++nFrame) {
        // Graphic control: disposal (none, background, previous), transparent index 3.
        anim.Append({0x21, 0xF9, 4, BYTE((nFrame + 1) << 2 | 1), 10, 0, 3, 0});
        // Each frame moves one pixel right and down and gains a row. The third covers rows 2 to 6
        // of a five-row screen, so it runs past the bottom edge.
        PutGifFrame(anim, nFrame, nFrame, 4, 3 + nFrame, nFrame == 1, unsigned(nFrame));
    }
    anim.U8(0x3B);
    return {{"still.gif", std::move(still.Data())}, {"anim.gif", std::move(anim.Data())}};
}

Bytes MakeIconDib(int nSide, int nBitCount)
{
    CByteWriter out;
    const unsigned nColors = nBitCount <= 8 ? 1u << nBitCount : 0;
    out.U32(40);
    out.I32(nSide);
    // The doubled height counts the colour rows and the mask together. The colour count below
    // stays zero, which stands for a full table, such as 16 entries at 4 bits.
    out.I32(2 * nSide);
    out.U16(1);
    out.U16(nBitCount);
    for (int i = 0; i < 6; ++i)
        out.U32(0);
    PutPalette(out, nColors, /*bCore=*/false);
    out.Append(PatternRows(nSide, nSide, nBitCount));
    // The AND mask: the left column and the bottom row are transparent.
    const size_t nMaskStride = (size_t(nSide) + 31) / 32 * 4;
    for (int row = 0; row < nSide; ++row) {
        Bytes line(nMaskStride, 0);
        line[0] = 0x80;
        if (row == 0)
            std::fill(line.begin(), line.end(), 0xFF);
        out.Append(line);
    }
    return std::move(out.Data());
}

Bytes MakeIcoFile(WORD nType, const std::vector<std::pair<int, Bytes>>& entries, int nBitCount)
{
    CByteWriter out;
    out.U16(0);
    out.U16(nType);
    out.U16(unsigned(entries.size()));
    // Image data starts after the 6-byte header and 16 bytes per entry, so at 38 for two entries.
    // The second loop must append in this same order, or the offsets point at the wrong image.
    size_t nOffset = 6 + 16 * entries.size();
    for (const auto& [nSide, bytes] : entries) {
        // A byte cannot hold 256, and the format reads 0 as that side.
        out.U8(nSide >= 256 ? 0 : unsigned(nSide));
        out.U8(nSide >= 256 ? 0 : unsigned(nSide));
        out.U8(0);
        out.U8(0);
        // A cursor keeps its hot spot where an icon keeps planes and depth.
        out.U16(nType == 2 ? unsigned(nSide / 2) : 1u);
        out.U16(nType == 2 ? unsigned(nSide / 3) : unsigned(nBitCount));
        out.U32(DWORD(bytes.size()));
        out.U32(DWORD(nOffset));
        nOffset += bytes.size();
    }
    for (const auto& entry : entries)
        out.Append(entry.second);
    return std::move(out.Data());
}

Bytes Truncated(const Bytes& bytes, size_t nKeepNumerator, size_t nKeepDenominator)
{
    // Rounds down, so 3/4 of 50 bytes keeps 37. The denominator must not be zero, nor the fraction
    // exceed one.
    return Bytes(bytes.begin(), bytes.begin() + long(bytes.size() * nKeepNumerator / nKeepDenominator));
}

Bytes WithByte(const Bytes& bytes, size_t nAt, BYTE nValue)
{
    Bytes changed = bytes;
    if (nAt < changed.size())
        changed[nAt] = nValue;
    return changed;
}

}  // namespace reader_seeds
