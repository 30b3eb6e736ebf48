// The pictures of the feedback resources, drawn here at start-up and registered as the bitmap
// resources 322 (the handle cells) and 267 (the hatch pattern), 4 bits per pixel in BMP form.

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DrawnBitmap.h"
#include "view/ToolResources.h"

namespace tool_bitmaps {
namespace {

enum Ink : std::uint8_t { kInkBlack = 0, kInkLightGrey = 7, kInkWhite = 15 };

// A picture in palette indices, top row first.
class CInkCanvas {
public:
    CInkCanvas(int nWidth, int nHeight)
        : m_nWidth(nWidth), m_nHeight(nHeight), m_arrPixels(static_cast<size_t>(nWidth * nHeight), kInkBlack)
    {
    }

    void Set(int x, int y, Ink ink = kInkWhite)
    {
        if (x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight)
            m_arrPixels[static_cast<size_t>(y * m_nWidth + x)] = ink;
    }
    void Fill(int x0, int y0, int x1, int y1)   // inclusive corners
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                Set(x, y);
    }
    void Frame(int x0, int y0, int x1, int y1)
    {
        Line(x0, y0, x1, y0);
        Line(x0, y1, x1, y1);
        Line(x0, y0, x0, y1);
        Line(x1, y0, x1, y1);
    }
    void Line(int x0, int y0, int x1, int y1)    // both ends drawn
    {
        PlotLinePixels(x0, y0, x1, y1, [this](int x, int y) { Set(x, y); });
    }
    // The circle's pixels whose angle (clockwise from the x axis, degrees) lies in [from, to].
    void Arc(int cx, int cy, int nRadius, double dFrom, double dTo)
    {
        constexpr double kPi = 3.14159265358979323846;
        for (double a = dFrom; a <= dTo; a += 1.0)
            Set(cx + static_cast<int>(std::lround(nRadius * std::cos(a * kPi / 180))),
                cy + static_cast<int>(std::lround(nRadius * std::sin(a * kPi / 180))));
    }
    void Ring(int cx, int cy, int nRadius) { Arc(cx, cy, nRadius, 0, 360); }

    // Copies a cell turned over: left to right, top to bottom or both.
    void CopyMirrored(int nFromTop, int nToTop, int nSize, bool bMirrorX, bool bMirrorY)
    {
        for (int y = 0; y < nSize; ++y)
            for (int x = 0; x < nSize; ++x) {
                const int xs = bMirrorX ? nSize - 1 - x : x;
                const int ys = bMirrorY ? nSize - 1 - y : y;
                m_arrPixels[static_cast<size_t>((nToTop + y) * m_nWidth + x)] =
                    m_arrPixels[static_cast<size_t>((nFromTop + ys) * m_nWidth + xs)];
            }
    }

    std::vector<BYTE> ToBmp() const;

private:
    int m_nWidth;
    int m_nHeight;
    std::vector<std::uint8_t> m_arrPixels;
};

void PutLe16(std::vector<BYTE>& b, unsigned v)
{
    b.push_back(static_cast<BYTE>(v & 0xFF));
    b.push_back(static_cast<BYTE>((v >> 8) & 0xFF));
}

void PutLe32(std::vector<BYTE>& b, unsigned v)
{
    PutLe16(b, v & 0xFFFF);
    PutLe16(b, v >> 16);
}

// A 4-bit BMP file with the sixteen standard colours, bottom row first.
std::vector<BYTE> CInkCanvas::ToBmp() const
{
    static constexpr std::array<unsigned, 16> kPalette = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    const unsigned nStride = ((static_cast<unsigned>(m_nWidth) * 4 + 31) / 32) * 4;
    const unsigned nPixelOffset = 14 + 40 + 16 * 4;
    const unsigned nImageSize = nStride * static_cast<unsigned>(m_nHeight);
    std::vector<BYTE> b;
    b.reserve(nPixelOffset + nImageSize);
    b.push_back('B');
    b.push_back('M');
    PutLe32(b, nPixelOffset + nImageSize);
    PutLe32(b, 0);
    PutLe32(b, nPixelOffset);
    PutLe32(b, 40);
    PutLe32(b, static_cast<unsigned>(m_nWidth));
    PutLe32(b, static_cast<unsigned>(m_nHeight));
    PutLe16(b, 1);
    PutLe16(b, 4);
    PutLe32(b, 0);
    PutLe32(b, nImageSize);
    PutLe32(b, 3780);
    PutLe32(b, 3780);
    PutLe32(b, 16);
    PutLe32(b, 0);
    for (unsigned rgb : kPalette) {
        b.push_back(static_cast<BYTE>(rgb & 0xFF));           // blue
        b.push_back(static_cast<BYTE>((rgb >> 8) & 0xFF));    // green
        b.push_back(static_cast<BYTE>((rgb >> 16) & 0xFF));   // red
        b.push_back(0);
    }
    for (int y = m_nHeight - 1; y >= 0; --y) {
        std::vector<BYTE> row(nStride, 0);
        for (int x = 0; x < m_nWidth; ++x) {
            const BYTE v = m_arrPixels[static_cast<size_t>(y * m_nWidth + x)];
            row[static_cast<size_t>(x / 2)] |= static_cast<BYTE>(x % 2 == 0 ? v << 4 : v);
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

constexpr int kCell = kToolHandleCellSize;
constexpr int kMid = kCell / 2;   // 7: the pixel the handle point falls on

int CellTop(int nCell) { return nCell * kCell; }

// A double-headed arrow along one axis through the cell's centre.
void DoubleArrow(CInkCanvas& c, int nTop, bool bHorizontal)
{
    auto put = [&](int u, int v) {   // u along the arrow, v across it
        if (bHorizontal)
            c.Set(u, nTop + kMid + v);
        else
            c.Set(kMid + v, nTop + u);
    };
    for (int u = 2; u <= 12; ++u)
        put(u, 0);
    for (int k = 1; k <= 3; ++k) {
        put(2 + k, -k);
        put(2 + k, k);
        put(12 - k, -k);
        put(12 - k, k);
    }
}

// The top-left corner's rotate symbol: a quarter arc round the inside with a head at each end.
void CornerArrow(CInkCanvas& c, int nTop)
{
    c.Arc(11, nTop + 11, 8, 180, 270);
    // Heads at (3, 11) pointing down and at (11, 3) pointing right.
    c.Line(1, nTop + 9, 3, nTop + 12);
    c.Line(5, nTop + 9, 3, nTop + 12);
    c.Line(9, nTop + 1, 12, nTop + 3);
    c.Line(9, nTop + 5, 12, nTop + 3);
}

std::vector<BYTE> DrawHandleCells()
{
    CInkCanvas c(kCell, kCell * kToolHandleCellCount);
    // 0: the resize handle, a filled square.
    c.Fill(4, CellTop(kCellResizeHandle) + 4, 10, CellTop(kCellResizeHandle) + 10);
    // 1: the four-way arrow.
    DoubleArrow(c, CellTop(kCellMoveArrows), true);
    DoubleArrow(c, CellTop(kCellMoveArrows), false);
    // 2..10: the rotate symbols of positions 0..8.
    const int nCorner = CellTop(kCellFirstRotate + 0);
    CornerArrow(c, nCorner);
    c.CopyMirrored(nCorner, CellTop(kCellFirstRotate + 2), kCell, true, false);
    c.CopyMirrored(nCorner, CellTop(kCellFirstRotate + 6), kCell, false, true);
    c.CopyMirrored(nCorner, CellTop(kCellFirstRotate + 8), kCell, true, true);
    DoubleArrow(c, CellTop(kCellFirstRotate + 1), true);
    DoubleArrow(c, CellTop(kCellFirstRotate + 7), true);
    DoubleArrow(c, CellTop(kCellFirstRotate + 3), false);
    DoubleArrow(c, CellTop(kCellFirstRotate + 5), false);
    const int nCentre = CellTop(kCellRotationCentre);
    c.Ring(kMid, nCentre + kMid, 5);
    c.Fill(kMid - 1, nCentre + kMid - 1, kMid + 1, nCentre + kMid + 1);
    // 11: a hollow square; 12: a dotted one; 13: a cross.
    c.Frame(3, CellTop(kCellHollowSquare) + 3, 11, CellTop(kCellHollowSquare) + 11);
    for (int k = 3; k <= 11; k += 2) {
        const int nTop = CellTop(kCellDottedSquare);
        c.Set(k, nTop + 3);
        c.Set(k, nTop + 11);
        c.Set(3, nTop + k);
        c.Set(11, nTop + k);
    }
    c.Line(3, CellTop(kCellCross) + 3, 11, CellTop(kCellCross) + 11);
    c.Line(11, CellTop(kCellCross) + 3, 3, CellTop(kCellCross) + 11);
    return c.ToBmp();
}

// Light grey diagonal lines, one pixel in four, rising to the right.
std::vector<BYTE> DrawHatchPattern()
{
    CInkCanvas c(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x + y) % 4 == 3)
                c.Set(x, y, kInkLightGrey);
    return c.ToBmp();
}

const std::vector<BYTE> kHandleCellsBmp = DrawHandleCells();
const std::vector<BYTE> kHatchPatternBmp = DrawHatchPattern();

const BitmapResourceEntry kToolBitmaps[] = {
    {kIdbToolHandles, kHandleCellsBmp.data(), kHandleCellsBmp.size()},
    {kIdbHatchPattern, kHatchPatternBmp.data(), kHatchPatternBmp.size()},
};
LUMORA_REGISTER_BITMAPS(kToolBitmaps);

} // namespace
} // namespace tool_bitmaps
