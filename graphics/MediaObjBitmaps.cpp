// The speaker a sound object shows, drawn here at start-up and registered as bitmap resource
// 473: 24 x 24 pixels, 24 bits per pixel in BMP form.

#include <cmath>
#include <numbers>
#include <vector>

#include "graphics/MediaObj.h"
#include "platform/gdi/BitmapResource.h"

namespace media_bitmaps {
namespace {

constexpr int kSide = kMediaSoundIconSize;
// Colours here are 0xRRGGBB, the reverse byte order of a COLORREF: kWave has red 0x20 and blue
// 0xC0.
constexpr DWORD kPaper = 0xFFFFFF;
constexpr DWORD kBody = 0x303030;
constexpr DWORD kCone = 0x606060;
constexpr DWORD kWave = 0x2060C0;

class CSpeakerCanvas {
public:
    CSpeakerCanvas() : m_arrPixels(kSide * kSide, kPaper) {}

    void Set(int x, int y, DWORD rgb)
    {
        // Points off the canvas are dropped, which keeps the row-by-row index inside the pixel
        // array.
        if (x >= 0 && y >= 0 && x < kSide && y < kSide)
            m_arrPixels[static_cast<size_t>(y * kSide + x)] = rgb;
    }
    void Fill(int x0, int y0, int x1, int y1, DWORD rgb)   // inclusive corners
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                Set(x, y, rgb);
    }
    // A quarter-thick arc about (cx, cy) between the angles, in degrees, y pointing down.
    void Arc(double cx, double cy, double r, double dFrom, double dTo, DWORD rgb)
    {
        // At the largest radius drawn, 8 pixels, a one-degree step is about 0.14 pixel, so
        // rounding leaves no gaps. The three radii r - 0.5, r and r + 0.5 give the line its
        // thickness.
        for (double a = dFrom; a <= dTo; a += 1.0) {
            const double t = a * std::numbers::pi / 180.0;
            for (double w = -0.5; w <= 0.5; w += 0.5)
                Set(static_cast<int>(std::lround(cx + (r + w) * std::cos(t))),
                    static_cast<int>(std::lround(cy + (r + w) * std::sin(t))), rgb);
        }
    }
    std::vector<BYTE> ToBmp() const;

private:
    std::vector<DWORD> m_arrPixels;
};

// Appends the low nBytes bytes of v, lowest first, as BMP fields need: 1782 in 4 bytes becomes F6
// 06 00 00.
void PutLe(std::vector<BYTE>& b, unsigned v, int nBytes)
{
    for (int i = 0; i < nBytes; ++i)
        b.push_back(static_cast<BYTE>((v >> (8 * i)) & 0xFF));
}

std::vector<BYTE> CSpeakerCanvas::ToBmp() const
{
    // BMP rows are padded to 4 bytes: 24 pixels make 576 bits, hence 72 bytes a row, 1728 for the
    // image and 1782 with the 54 header bytes.
    const unsigned nStride = ((kSide * 24 + 31) / 32) * 4;
    const unsigned nImage = nStride * kSide;
    const unsigned nOffset = 14 + 40;
    std::vector<BYTE> b;
    b.push_back('B');
    b.push_back('M');
    PutLe(b, nOffset + nImage, 4);
    PutLe(b, 0, 4);
    PutLe(b, nOffset, 4);
    PutLe(b, 40, 4);
    PutLe(b, kSide, 4);
    PutLe(b, kSide, 4);
    PutLe(b, 1, 2);
    PutLe(b, 24, 2);
    PutLe(b, 0, 4);
    PutLe(b, nImage, 4);
    PutLe(b, 3780, 4);
    PutLe(b, 3780, 4);
    PutLe(b, 0, 4);
    PutLe(b, 0, 4);
    // The positive height in the header means bottom-up rows, so the last row is written first.
    for (int y = kSide - 1; y >= 0; --y) {
        const size_t nRowStart = b.size();
        for (int x = 0; x < kSide; ++x) {
            const DWORD rgb = m_arrPixels[static_cast<size_t>(y * kSide + x)];
            PutLe(b, rgb & 0xFF, 1);           // blue
            PutLe(b, (rgb >> 8) & 0xFF, 1);    // green
            PutLe(b, (rgb >> 16) & 0xFF, 1);   // red
        }
        // At 24 pixels a row already fills its 72 bytes; padding is added only if kSide changes to
        // a width that needs it.
        while (b.size() - nRowStart < nStride)
            b.push_back(0);
    }
    return b;
}

std::vector<BYTE> DrawSpeaker()
{
    CSpeakerCanvas c;
    // The magnet box, then the cone widening to the right.
    c.Fill(3, 9, 7, 14, kBody);
    for (int x = 8; x <= 13; ++x) {
        // The spread grows from 1 to 6, so column 8 covers rows 8 to 15 and column 13 rows 3 to
        // 20.
        const int nSpread = x - 7;
        c.Fill(x, 9 - nSpread, x, 14 + nSpread, kCone);
    }
    // Two sound waves.
    c.Arc(13, 11.5, 4, -50, 50, kWave);
    c.Arc(13, 11.5, 7.5, -55, 55, kWave);
    return c.ToBmp();
}

// Must stay above the table, which takes its data pointer and size: objects in one source file are
// initialised in order. The vector must not change afterwards.
const std::vector<BYTE> kSpeakerBmp = DrawSpeaker();

const BitmapResourceEntry kMediaBitmaps[] = {
    {IDB_MEDIA_SOUND, kSpeakerBmp.data(), kSpeakerBmp.size()},
};
LUMORA_REGISTER_BITMAPS(kMediaBitmaps);

} // namespace
} // namespace media_bitmaps
