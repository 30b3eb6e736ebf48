// The marker pictures, bitmap 474: 8 x 8 images side by side, white where transparent. Image
// 0 is a small black flag pointing right. Drawn here at start-up as a 24-bit BMP.

#include <vector>

#include "platform/gdi/BitmapResource.h"
#include "slides/TextMarks.h"

namespace text_marks_bitmap {
namespace {

constexpr int kSize = 8;
// One row per string, '#' black, '.' white.
constexpr const char* kMarkerRows[kSize] = {
    "##......",
    "####....",
    "######..",
    "#######.",
    "######..",
    "####....",
    "##......",
    "#.......",
};

void PutLe(std::vector<BYTE>& b, unsigned v, int nBytes)
{
    for (int i = 0; i < nBytes; ++i)
        b.push_back(static_cast<BYTE>((v >> (8 * i)) & 0xFF));
}

std::vector<BYTE> DrawMarkers()
{
    const unsigned nStride = ((kSize * 24 + 31) / 32) * 4;
    const unsigned nOffset = 14 + 40;
    const unsigned nImage = nStride * kSize;
    std::vector<BYTE> b;
    b.push_back('B');
    b.push_back('M');
    PutLe(b, nOffset + nImage, 4);
    PutLe(b, 0, 4);
    PutLe(b, nOffset, 4);
    PutLe(b, 40, 4);
    PutLe(b, kSize, 4);
    PutLe(b, kSize, 4);
    PutLe(b, 1, 2);
    PutLe(b, 24, 2);
    PutLe(b, 0, 4);
    PutLe(b, nImage, 4);
    PutLe(b, 3780, 4);
    PutLe(b, 3780, 4);
    PutLe(b, 0, 4);
    PutLe(b, 0, 4);
    for (int y = kSize - 1; y >= 0; --y) {
        unsigned nWritten = 0;
        for (int x = 0; x < kSize; ++x, nWritten += 3)
            PutLe(b, kMarkerRows[y][x] == '#' ? 0x000000 : 0xFFFFFF, 3);
        for (; nWritten < nStride; ++nWritten)
            b.push_back(0);
    }
    return b;
}

const std::vector<BYTE> kMarkersBmp = DrawMarkers();
const BitmapResourceEntry kMarkerBitmaps[] = {{kIdbMarkerGlyphs, kMarkersBmp.data(), kMarkersBmp.size()}};
LUMORA_REGISTER_BITMAPS(kMarkerBitmaps);

} // namespace
} // namespace text_marks_bitmap
