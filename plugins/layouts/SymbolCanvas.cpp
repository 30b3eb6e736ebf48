/*
 * Draws small pictures as palette indices in a row-by-row buffer and turns that buffer into the
 * bytes of an 8-bit BMP. All the shapes put down their pixels through Set, which drops those
 * outside the picture, so a shape may overlap the edges. ToBmp leaves the buffer unchanged, so
 * drawing can go on after it.
 */
#include "plugins/layouts/SymbolCanvas.h"

#include <algorithm>
#include <cstdlib>

namespace morvath {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kPaletteEntries = 256;

struct CRgb {
    std::uint8_t r, g, b;
};
// Entries stand in the order of the SymbolColor values, since ToBmp uses the index as the palette
// slot: kInkBlue is 4 and so becomes (40, 80, 180).
constexpr CRgb kPalette[] = {{255, 255, 255}, {0, 0, 0},     {160, 160, 160}, {96, 96, 96},   {40, 80, 180},
                             {150, 190, 235}, {200, 50, 40}, {50, 150, 60},   {240, 200, 40}, {140, 90, 40}};

// Little-endian, as BMP headers need: 1078 (0x0436) goes out as 36 04.
void Put16(std::vector<std::uint8_t>& out, unsigned v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, unsigned v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

CSymbolCanvas::CSymbolCanvas(int nWidth, int nHeight)
    : m_nWidth(nWidth), m_nHeight(nHeight), m_arrPixels(std::size_t(nWidth) * nHeight, kInkWhite)
{
}

void CSymbolCanvas::Set(int x, int y, SymbolColor color)
{
    if (x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight)
        m_arrPixels[std::size_t(y) * m_nWidth + x] = color;
}

void CSymbolCanvas::Fill(int x0, int y0, int x1, int y1, SymbolColor color)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            Set(x, y, color);
}

void CSymbolCanvas::Frame(int x0, int y0, int x1, int y1, SymbolColor color)
{
    Line(x0, y0, x1, y0, color);
    Line(x0, y1, x1, y1, color);
    Line(x0, y0, x0, y1, color);
    Line(x1, y0, x1, y1, color);
}

// Bresenham's line with both ends drawn. dy is kept negative, so one error term serves every
// slope, and a diagonal step moves x and y in the same pass.
void CSymbolCanvas::Line(int x0, int y0, int x1, int y1, SymbolColor color)
{
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int nError = dx + dy;
    for (;;) {
        Set(x0, y0, color);
        if (x0 == x1 && y0 == y1)
            return;
        const int e2 = 2 * nError;
        if (e2 >= dy) {
            nError += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            nError += dx;
            y0 += sy;
        }
    }
}

// The added nRadius rounds the edge outward: for radius 2 the limit is 6, so (2, 1) with 5 is in
// and (2, 2) with 8 is out.
void CSymbolCanvas::Disc(int xCentre, int yCentre, int nRadius, SymbolColor color)
{
    for (int y = -nRadius; y <= nRadius; ++y)
        for (int x = -nRadius; x <= nRadius; ++x)
            if (x * x + y * y <= nRadius * nRadius + nRadius)
                Set(xCentre + x, yCentre + y, color);
}

// Equals Disc(nRadius) less Disc(nRadius - 1): radius 2 keeps squared distances from 3 to 6.
// Radius 0 draws nothing, as both limits are 0.
void CSymbolCanvas::Ring(int xCentre, int yCentre, int nRadius, SymbolColor color)
{
    const int nOuter = nRadius * nRadius + nRadius, nInner = (nRadius - 1) * (nRadius - 1) + (nRadius - 1);
    for (int y = -nRadius; y <= nRadius; ++y)
        for (int x = -nRadius; x <= nRadius; ++x)
            if (const int d = x * x + y * y; d <= nOuter && d > nInner)
                Set(xCentre + x, yCentre + y, color);
}

std::vector<std::uint8_t> CSymbolCanvas::ToBmp() const
{
    // BMP rows are padded to a multiple of four bytes: width 63 gives 64, width 64 stays.
    const int nStride = (m_nWidth + 3) / 4 * 4;
    const unsigned nBitsOffset = kFileHeaderSize + kInfoHeaderSize + kPaletteEntries * 4;
    const unsigned nBitsSize = unsigned(nStride * m_nHeight);
    std::vector<std::uint8_t> out;
    out.reserve(nBitsOffset + nBitsSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, nBitsOffset + nBitsSize);
    Put32(out, 0);
    Put32(out, nBitsOffset);
    Put32(out, kInfoHeaderSize);
    Put32(out, unsigned(m_nWidth));
    Put32(out, unsigned(m_nHeight));
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, 0);  // uncompressed
    Put32(out, nBitsSize);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, kPaletteEntries);
    Put32(out, 0);
    for (int i = 0; i < kPaletteEntries; ++i) {
        const CRgb rgb = i < int(std::size(kPalette)) ? kPalette[i] : CRgb{0, 0, 0};
        out.insert(out.end(), {rgb.b, rgb.g, rgb.r, 0});
    }
    // Bottom row first, matching the positive height in the header.
    for (int y = m_nHeight - 1; y >= 0; --y) {
        const auto first = m_arrPixels.begin() + std::ptrdiff_t(y) * m_nWidth;
        out.insert(out.end(), first, first + m_nWidth);
        out.insert(out.end(), std::size_t(nStride - m_nWidth), 0);
    }
    return out;
}

}  // namespace morvath
