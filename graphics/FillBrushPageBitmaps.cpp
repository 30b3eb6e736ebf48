// The pattern bitmaps a fill can name (the fill page's first seven styles), drawn here when the
// program starts: 343 horizontal dashes (48 x 48), 349 bricks, 346 small checks, 347 a weave,
// 348 diagonal dashes (8 x 8 each), 294 pebbles (75 x 42) and 345 dots (8 x 8). A pattern
// brush takes their own colours.

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DrawnBitmap.h"

namespace fill_brush_page_bitmaps {
namespace {

constexpr DWORD kPatternWhite = 0xFFFFFF;
constexpr DWORD kPatternInk = 0x000000;
constexpr DWORD kLiquidBlue = 0x3060C0;
constexpr DWORD kPebbleGrey = 0x808080;
constexpr DWORD kPebbleLight = 0xC8C8C8;

// A 24-bit picture of 0x00RRGGBB pixels, top row first, stored as a BMP file.
class CPatternCanvas {
public:
    CPatternCanvas(int cx, int cy) : m_cx(cx), m_cy(cy), m_arrPixels(static_cast<size_t>(cx) * cy, kPatternWhite) {}

    void Set(int x, int y, DWORD dw)
    {
        // Patterns repeat, so what leaves one side comes back on the other.
        x = ((x % m_cx) + m_cx) % m_cx;
        y = ((y % m_cy) + m_cy) % m_cy;
        m_arrPixels[static_cast<size_t>(y) * m_cx + x] = dw;
    }
    void Fill(int x0, int y0, int x1, int y1, DWORD dw)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                Set(x, y, dw);
    }
    // Eight rows of eight bits, the top bit leftmost; set bits take the colour.
    void Rows(const BYTE (&arrRows)[8], DWORD dw)
    {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (arrRows[y] & (0x80 >> x))
                    Set(x, y, dw);
    }
    void Ellipse(int xc, int yc, int rx, int ry, DWORD dwFill, DWORD dwEdge)
    {
        for (int y = -ry; y <= ry; ++y) {
            for (int x = -rx; x <= rx; ++x) {
                const double d = std::pow(x / static_cast<double>(rx), 2) + std::pow(y / static_cast<double>(ry), 2);
                if (d <= 1.0)
                    Set(xc + x, yc + y, d > 0.7 ? dwEdge : dwFill);
            }
        }
    }

    std::vector<BYTE> ToBmp() const { return EncodeBmp24(m_cx, m_cy, m_arrPixels); }

private:
    int m_cx;
    int m_cy;
    std::vector<DWORD> m_arrPixels;
};

std::vector<BYTE> HorizontalDashes()
{
    CPatternCanvas canvas(48, 48);
    for (int nRow = 0; nRow < 6; ++nRow) {
        const int y = nRow * 8 + 3;
        const int xStart = (nRow % 2) * 8;
        for (int x = xStart; x < xStart + 48; x += 16)
            canvas.Fill(x, y, x + 10, y + 2, kLiquidBlue);
    }
    return canvas.ToBmp();
}

std::vector<BYTE> EightByEight(const BYTE (&arrRows)[8])
{
    CPatternCanvas canvas(8, 8);
    canvas.Rows(arrRows, kPatternInk);
    return canvas.ToBmp();
}

std::vector<BYTE> Pebbles()
{
    struct Pebble {
        int x, y, rx, ry;
    };
    static const Pebble kPebbles[] = {{8, 7, 6, 4},   {24, 9, 7, 5},   {42, 6, 6, 4},  {60, 10, 8, 5},
                                      {6, 22, 5, 4},  {20, 25, 6, 4},  {36, 21, 7, 5}, {53, 26, 6, 4},
                                      {68, 24, 5, 4}, {12, 36, 7, 4},  {30, 35, 6, 4}, {47, 37, 7, 4},
                                      {64, 38, 6, 3}};
    CPatternCanvas canvas(75, 42);
    for (const Pebble& p : kPebbles)
        canvas.Ellipse(p.x, p.y, p.rx, p.ry, kPebbleLight, kPebbleGrey);
    return canvas.ToBmp();
}

constexpr BYTE kBricks[8] = {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08};
constexpr BYTE kChecks[8] = {0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33};
constexpr BYTE kWeave[8] = {0x88, 0x54, 0x22, 0x45, 0x88, 0x14, 0x22, 0x51};
constexpr BYTE kDiagonalDashes[8] = {0x80, 0x40, 0x20, 0x00, 0x08, 0x04, 0x02, 0x00};
constexpr BYTE kDots[8] = {0x00, 0x22, 0x00, 0x00, 0x00, 0x22, 0x00, 0x00};

const std::vector<BYTE>& Stored(int nIndex)
{
    static const std::vector<BYTE> kPictures[] = {
        HorizontalDashes(),          EightByEight(kBricks), EightByEight(kChecks), EightByEight(kWeave),
        EightByEight(kDiagonalDashes), Pebbles(),           EightByEight(kDots),
    };
    return kPictures[nIndex];
}

const bool g_bRegistered = [] {
    static const BitmapResourceEntry kEntries[] = {
        {343, Stored(0).data(), Stored(0).size()}, {349, Stored(1).data(), Stored(1).size()},
        {346, Stored(2).data(), Stored(2).size()}, {347, Stored(3).data(), Stored(3).size()},
        {348, Stored(4).data(), Stored(4).size()}, {294, Stored(5).data(), Stored(5).size()},
        {345, Stored(6).data(), Stored(6).size()},
    };
    LumoraRegisterBitmaps(kEntries, std::size(kEntries));
    return true;
}();

} // namespace
} // namespace fill_brush_page_bitmaps
