// The pictures of the property sheet's tree and of the toolbar's line menus, drawn here when
// the program starts: the tree's four 16 x 16 images (closed folder, open folder, the arrow of
// the selected page, the gear of a page), twelve 90 x 16 line styles and fourteen 92 x 15
// arrow lines. White is the transparent colour of every strip.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "graphics/LineStyleMenuItem.h"
#include "graphics/PropertyPageIds.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DrawnBitmap.h"

namespace property_sheet_bitmaps {
namespace {

constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kBlack = 0x000000;
constexpr DWORD kFolderYellow = 0xF0C850;
constexpr DWORD kFolderEdge = 0x9C7A1E;
constexpr DWORD kArrowBlue = 0x2050C0;
constexpr DWORD kGearGrey = 0x707880;

// A 24-bit picture, 0x00RRGGBB pixels, top row first.
class CCanvas {
public:
    // Pixels start out white, so whatever a strip does not draw stays transparent.
    CCanvas(int cx, int cy) : m_cx(cx), m_cy(cy), m_arrPixels(static_cast<size_t>(cx) * cy, kWhite) {}

    // Pixels off the canvas are dropped. Nothing clips to one image's cell, so a shape that is too
    // wide would spill into its neighbour.
    void Set(int x, int y, DWORD dw)
    {
        if (x >= 0 && y >= 0 && x < m_cx && y < m_cy)
            m_arrPixels[static_cast<size_t>(y) * m_cx + x] = dw;
    }
    // x1 and y1 are exclusive: Fill(4, 7, 88, 8) paints the one row 7 from 4 to 87.
    void Fill(int x0, int y0, int x1, int y1, DWORD dw)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                Set(x, y, dw);
    }
    // A horizontal run of dashes: the pattern in multiples of the thickness, dash first.
    void DashedRow(int x0, int x1, int y, int nThickness, const std::vector<int>& arrPattern, DWORD dw)
    {
        // Even parts are dashes and odd ones gaps, so a pattern needs an even number of entries;
        // with an odd number the last dash would run into the first.
        size_t nPart = 0;
        int x = x0;
        while (x < x1) {
            // With {3, 1} and thickness 2 this gives 6 pixels drawn, then 2 skipped. An empty
            // pattern is one dash over the full length. A pattern whose parts add up to zero would
            // never end the loop.
            const int nLength = arrPattern.empty() ? x1 - x0 : arrPattern[nPart] * nThickness;
            if (arrPattern.empty() || nPart % 2 == 0)
                Fill(x, y, std::min(x + nLength, x1), y + nThickness, dw);
            x += nLength;
            if (!arrPattern.empty())
                nPart = (nPart + 1) % arrPattern.size();
        }
    }
    // A filled triangle by rows.
    void Triangle(POINT a, POINT b, POINT c, DWORD dw)
    {
        const int yTop = std::min({a.y, b.y, c.y});
        const int yBottom = std::max({a.y, b.y, c.y});
        for (int y = yTop; y <= yBottom; ++y) {
            // The bounds start crossed over; if no edge meets the row they stay so and the row is
            // not filled.
            double xMin = 1e9, xMax = -1e9;
            const POINT edges[3][2] = {{a, b}, {b, c}, {c, a}};
            for (const auto& e : edges) {
                const POINT p = e[0], q = e[1];
                if ((y < std::min(p.y, q.y)) || (y > std::max(p.y, q.y)))
                    continue;
                // The edge is interpolated at this row, and a level edge gives both its ends
                // instead, which avoids dividing by zero. For the tree's arrow, row 5 meets the
                // slanted edge at 36 + 9 * 2 / 5 = 39.6 and the upright one at 36, so pixels 36 to
                // 40 are filled.
                const double x = p.y == q.y ? p.x : p.x + (q.x - p.x) * double(y - p.y) / double(q.y - p.y);
                xMin = std::min({xMin, x, p.y == q.y ? double(q.x) : x});
                xMax = std::max({xMax, x, p.y == q.y ? double(q.x) : x});
            }
            if (xMin <= xMax)
                Fill(static_cast<int>(std::lround(xMin)), y, static_cast<int>(std::lround(xMax)) + 1, y + 1, dw);
        }
    }
    // The centre pixel counts too, so a disc is 2 * r + 1 pixels wide: radius 6 gives 13.
    void Disc(int cx, int cy, int r, DWORD dw)
    {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                if (x * x + y * y <= r * r)
                    Set(cx + x, cy + y, dw);
    }
    // The picture as the bytes of a BMP file, bottom row first.
    std::vector<BYTE> ToBmp() const { return EncodeBmp24(m_cx, m_cy, m_arrPixels); }

private:
    int m_cx;
    int m_cy;
    std::vector<DWORD> m_arrPixels;
};

// x is the left edge of the folder's 16-pixel cell. The yellow goes over the edge colour and
// leaves a one-pixel border; the open folder adds a slanted flap whose rows each start one pixel
// further right.
void DrawFolder(CCanvas& canvas, int x, bool bOpen)
{
    canvas.Fill(x + 1, 3, x + 7, 5, kFolderEdge);
    canvas.Fill(x + 1, 4, x + 15, 14, kFolderEdge);
    canvas.Fill(x + 2, 5, x + 14, 13, kFolderYellow);
    if (bOpen)
        for (int i = 0; i < 5; ++i)
            canvas.Fill(x + 3 + i, 8 + i, x + 15, 9 + i, kFolderEdge);
}

std::vector<BYTE> TreeImages()
{
    CCanvas canvas(64, 16);
    DrawFolder(canvas, 0, false);
    DrawFolder(canvas, 16, true);
    canvas.Triangle({36, 3}, {45, 8}, {36, 13}, kArrowBlue);
    canvas.Disc(56, 8, 6, kGearGrey);
    // Eight small discs, 45 degrees apart on the rim, make the teeth. For i = 1 the offset 6 *
    // 0.707 = 4.24 rounds to 4, so the disc sits at (60, 12). The teeth reach x = 49..63, just
    // inside the last cell.
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265358979 / 4;
        canvas.Disc(56 + static_cast<int>(std::lround(6 * std::cos(a))), 8 + static_cast<int>(std::lround(6 * std::sin(a))),
                    1, kGearGrey);
    }
    // The hole must come last, or the grey disc would cover it.
    canvas.Disc(56, 8, 2, kWhite);
    return canvas.ToBmp();
}

// The dash patterns of types 1..11 in multiples of the pen width.
const std::vector<int> kStripDashes[] = {
    {}, {3, 1}, {1, 1}, {3, 1, 1, 1}, {3, 1, 1, 1, 1, 1}, {3, 1, 1, 1, 1, 1, 1, 1}, {3, 3}, {1, 3},
    {3, 3, 1, 3}, {3, 3, 1, 3, 1, 3}, {3, 3, 1, 3, 1, 3, 1, 3},
};

std::vector<BYTE> LineStyleImages()
{
    constexpr int cx = 90;
    CCanvas canvas(cx * 12, 16);
    // Each line keeps 4 pixels clear at both ends of its cell: style 1 runs from 94 to 175.
    // kStripDashes needs one entry for each of these 11 cells.
    for (int i = 0; i < 11; ++i)
        canvas.DashedRow(i * cx + 4, i * cx + cx - 4, 7, 2, kStripDashes[i], kBlack);
    // The invisible line: a faint outline of where it runs.
    canvas.DashedRow(11 * cx + 4, 11 * cx + cx - 4, 7, 1, {1, 2}, 0xC0C0C0);
    return canvas.ToBmp();
}

enum class Head { None, Triangle, Open, Notched, Diamond, Circle };

// nDirection is 1 for a head pointing right and -1 for one pointing left; multiplying by it
// mirrors the shape. With the tip at 87 and direction 1 the back lies at 79.
void DrawHead(CCanvas& canvas, int xTip, int y, int nDirection, Head head)
{
    const int xBack = xTip - 8 * nDirection;
    switch (head) {
    case Head::None:
        return;
    case Head::Triangle:
        canvas.Triangle({xTip, y}, {xBack, y - 4}, {xBack, y + 4}, kBlack);
        return;
    // Two strokes run back from the tip at 45 degrees, one pixel a step. At y = 7 they cover rows
    // 1 to 13 of the 15.
    case Head::Open:
        for (int i = 0; i <= 6; ++i) {
            canvas.Fill(xTip - i * nDirection, y - i, xTip - i * nDirection + 1, y - i + 1, kBlack);
            canvas.Fill(xTip - i * nDirection, y + i, xTip - i * nDirection + 1, y + i + 1, kBlack);
        }
        return;
    // The halves meet 5 pixels behind the tip while the barbs reach back 8, which leaves a notch 3
    // pixels deep.
    case Head::Notched:
        canvas.Triangle({xTip, y}, {xBack, y - 4}, {xTip - 5 * nDirection, y}, kBlack);
        canvas.Triangle({xTip, y}, {xBack, y + 4}, {xTip - 5 * nDirection, y}, kBlack);
        return;
    case Head::Diamond:
        canvas.Triangle({xTip, y}, {xTip - 4 * nDirection, y - 4}, {xBack, y}, kBlack);
        canvas.Triangle({xTip, y}, {xTip - 4 * nDirection, y + 4}, {xBack, y}, kBlack);
        return;
    // The centre lies one radius behind the tip, so the circle's rim just touches the line's end.
    case Head::Circle:
        canvas.Disc(xTip - 3 * nDirection, y, 3, kBlack);
        return;
    }
}

std::vector<BYTE> ArrowLineImages()
{
    struct ArrowLine {
        Head start;
        Head end;
    };
    static const ArrowLine kLines[14] = {
        {Head::None, Head::Triangle},     {Head::Triangle, Head::None},    {Head::Triangle, Head::Triangle},
        {Head::None, Head::Open},         {Head::Open, Head::None},        {Head::Open, Head::Open},
        {Head::None, Head::Notched},      {Head::Notched, Head::Notched},  {Head::None, Head::Diamond},
        {Head::Diamond, Head::Diamond},   {Head::None, Head::Circle},      {Head::Circle, Head::Circle},
        {Head::Circle, Head::Triangle},   {Head::Diamond, Head::Triangle},
    };
    constexpr int cx = 92;
    CCanvas canvas(cx * 14, 15);
    for (int i = 0; i < 14; ++i) {
        // x1 is exclusive, so the end head's tip is x1 - 1. In the first cell the tips are at 4
        // and 87.
        const int x0 = i * cx + 4, x1 = i * cx + cx - 4;
        canvas.Fill(x0, 7, x1, 8, kBlack);
        DrawHead(canvas, x0, 7, -1, kLines[i].start);
        DrawHead(canvas, x1 - 1, 7, 1, kLines[i].end);
    }
    return canvas.ToBmp();
}

// The first call builds all three strips, and they stay in place afterwards, so pointers into them
// can be handed out. Any n other than 0 or 1 gives the arrow lines.
const std::vector<BYTE>& Stored(int n)
{
    static const std::vector<BYTE> kTree = TreeImages();
    static const std::vector<BYTE> kStyles = LineStyleImages();
    static const std::vector<BYTE> kArrows = ArrowLineImages();
    return n == 0 ? kTree : n == 1 ? kStyles : kArrows;
}

// This must stay below kStripDashes: objects of one source file are initialised in the order they
// are defined, and the line styles read that table while this initialiser runs. The entries hold
// bare pointers into the stored strips.
const bool g_bRegistered = [] {
    static const BitmapResourceEntry kEntries[] = {
        {IDB_ATTRIB_TREE_IMAGES, Stored(0).data(), Stored(0).size()},
        {IDB_LINE_STYLE_IMAGES, Stored(1).data(), Stored(1).size()},
        {IDB_ARROW_LINE_IMAGES, Stored(2).data(), Stored(2).size()},
    };
    LumoraRegisterBitmaps(kEntries, std::size(kEntries));
    return true;
}();

} // namespace
} // namespace property_sheet_bitmaps
