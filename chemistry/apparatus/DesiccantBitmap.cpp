// Bitmap 294, the desiccant's pattern: grey and white granules on black, 75 by 42 pixels in
// the 16-colour palette, drawn here as a 4-bit BMP file whenever the program starts.

#include <cstring>
#include <vector>

#include "platform/gdi/BitmapResource.h"

namespace desiccant_bitmap {

constexpr UINT kId = 294;
constexpr int kWidth = 75;
constexpr int kHeight = 42;
constexpr int kStride = ((4 * kWidth + 31) / 32) * 4;
constexpr int kPaletteSize = 16;
constexpr int kHeaderSize = 14 + 40 + kPaletteSize * 4;
// Palette indices of the standard 16 colours.
constexpr BYTE kBlack = 0;
constexpr BYTE kDarkGrey = 8;
constexpr BYTE kLightGrey = 7;
constexpr BYTE kWhite = 15;
constexpr int kGranules = 70;

constexpr BYTE kPalette[kPaletteSize][3] = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

void Put16(std::vector<BYTE>& out, size_t nAt, unsigned n)
{
    out[nAt] = static_cast<BYTE>(n);
    out[nAt + 1] = static_cast<BYTE>(n >> 8);
}

void Put32(std::vector<BYTE>& out, size_t nAt, unsigned n)
{
    Put16(out, nAt, n & 0xFFFF);
    Put16(out, nAt + 2, n >> 16);
}

void SetPixel(std::vector<BYTE>& out, int x, int y, BYTE byIndex)
{
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight)
        return;
    // Bottom-up rows, two pixels a byte, the left one in the high nibble.
    BYTE& by = out[kHeaderSize + static_cast<size_t>(kHeight - 1 - y) * kStride + static_cast<size_t>(x / 2)];
    by = (x % 2 == 0) ? static_cast<BYTE>((by & 0x0F) | (byIndex << 4)) : static_cast<BYTE>((by & 0xF0) | byIndex);
}

// A fixed sequence, so that the picture is the same on every run.
unsigned NextRandom(unsigned& nSeed)
{
    nSeed = nSeed * 1103515245u + 12345u;
    return (nSeed >> 16) & 0x7FFF;
}

std::vector<BYTE> MakeBitmapFile()
{
    const size_t nSize = kHeaderSize + static_cast<size_t>(kStride) * kHeight;
    std::vector<BYTE> out(nSize, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<unsigned>(nSize));
    Put32(out, 10, kHeaderSize);
    Put32(out, 14, 40);
    Put32(out, 18, kWidth);
    Put32(out, 22, kHeight);
    Put16(out, 26, 1);
    Put16(out, 28, 4);
    Put32(out, 34, static_cast<unsigned>(kStride * kHeight));
    Put32(out, 46, kPaletteSize);
    for (int i = 0; i < kPaletteSize; ++i) {
        out[54 + i * 4] = kPalette[i][2];
        out[54 + i * 4 + 1] = kPalette[i][1];
        out[54 + i * 4 + 2] = kPalette[i][0];
    }
    unsigned nSeed = 294;
    static const BYTE kShades[] = {kDarkGrey, kLightGrey, kLightGrey, kWhite};
    for (int i = 0; i < kGranules; ++i) {
        const int cx = static_cast<int>(NextRandom(nSeed) % kWidth);
        const int cy = static_cast<int>(NextRandom(nSeed) % kHeight);
        const int nRadius = 1 + static_cast<int>(NextRandom(nSeed) % 2);
        const BYTE byShade = kShades[NextRandom(nSeed) % 4];
        for (int dy = -nRadius; dy <= nRadius; ++dy) {
            for (int dx = -nRadius; dx <= nRadius; ++dx) {
                if (dx * dx + dy * dy <= nRadius * nRadius)
                    SetPixel(out, cx + dx, cy + dy, byShade);
            }
        }
        // A highlight on the granule's upper left.
        SetPixel(out, cx - 1, cy - 1, kWhite);
    }
    static_assert(kBlack == 0, "the file starts black");
    return out;
}

const std::vector<BYTE> kBitmapFile = MakeBitmapFile();
const BitmapResourceEntry kBitmaps[] = {{kId, kBitmapFile.data(), kBitmapFile.size()}};
LUMORA_REGISTER_BITMAPS(kBitmaps);

} // namespace desiccant_bitmap
