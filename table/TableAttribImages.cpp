// The pictures of the table border page, drawn here and registered as bitmaps: 427, eight
// 32 x 32 images (the five preset tiles none, box, all, grid and custom, two unused, and the
// mark laid over the current preset's tile), and 428, eight 16 x 16 images of the border
// buttons (top, inner horizontal, bottom, left, inner vertical, right, and the two diagonals).
// Both stand on pure magenta, which the page's image lists make transparent.

#include <vector>

#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DrawnBitmap.h"
#include "table/TableAttribBorderPage.h"

namespace table_attrib_images {
namespace {

constexpr DWORD kPaper = 0xFFFFFF;
constexpr DWORD kGuide = 0xA0A0A0;
constexpr DWORD kInk = 0x000000;
constexpr DWORD kMark = 0x0050C0;

class CStrip {
public:
    CStrip(int nSide, int nCount) : m_nSide(nSide), m_nWidth(nSide * nCount), m_arrPixels(static_cast<size_t>(nSide * nCount) * nSide, kTableImageMask) {}

    void Set(int nImage, int x, int y, DWORD cr)
    {
        if (x < 0 || y < 0 || x >= m_nSide || y >= m_nSide)
            return;
        m_arrPixels[static_cast<size_t>(y) * m_nWidth + static_cast<size_t>(nImage * m_nSide + x)] = cr;
    }
    void Line(int nImage, int x0, int y0, int x1, int y1, DWORD cr, bool bDotted = false)
    {
        int n = 0;
        PlotLinePixels(x0, y0, x1, y1, [&](int x, int y) {
            if (!bDotted || (n++ % 2) == 0)
                Set(nImage, x, y, cr);
        });
    }
    void Fill(int nImage, int x0, int y0, int x1, int y1, DWORD cr)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                Set(nImage, x, y, cr);
    }
    std::vector<BYTE> ToBmp() const { return EncodeBmp24(m_nWidth, m_nSide, m_arrPixels); }

private:
    int m_nSide;
    int m_nWidth;
    std::vector<DWORD> m_arrPixels;
};

// The square with inner lines at the middles, each drawn solid or as a dotted guide.
struct GridLines {
    bool bTop, bInnerH, bBottom, bLeft, bInnerV, bRight;
};

void DrawGrid(CStrip& strip, int nImage, int nLow, int nHigh, const GridLines& on)
{
    const int nMid = (nLow + nHigh) / 2;
    strip.Fill(nImage, nLow, nLow, nHigh, nHigh, kPaper);
    auto line = [&](bool bOn, int x0, int y0, int x1, int y1) {
        strip.Line(nImage, x0, y0, x1, y1, bOn ? kInk : kGuide, !bOn);
    };
    line(on.bInnerH, nLow, nMid, nHigh, nMid);
    line(on.bInnerV, nMid, nLow, nMid, nHigh);
    line(on.bTop, nLow, nLow, nHigh, nLow);
    line(on.bBottom, nLow, nHigh, nHigh, nHigh);
    line(on.bLeft, nLow, nLow, nLow, nHigh);
    line(on.bRight, nHigh, nLow, nHigh, nHigh);
}

std::vector<BYTE> PresetTiles()
{
    constexpr int kSide = kTablePresetIconSize;
    CStrip strip(kSide, kTablePresetImageCount);
    const GridLines kPresets[] = {
        {false, false, false, false, false, false},  // none
        {true, false, true, true, false, true},      // box
        {true, true, true, true, true, true},        // all
        {true, true, true, true, true, true},        // grid: all, the outline twice as wide
        {true, false, false, true, true, false},     // custom
    };
    for (int i = 0; i < 5; ++i)
        DrawGrid(strip, i, 5, 26, kPresets[i]);
    // The grid's outline is two pixels wide.
    for (int d : {4, 27}) {
        strip.Line(3, 4, d, 27, d, kInk);
        strip.Line(3, d, 4, d, 27, kInk);
    }
    // The current preset's mark: a frame around the tile.
    for (int d = 0; d < 2; ++d) {
        strip.Line(kTablePresetMarkImage, d, d, kSide - 1 - d, d, kMark);
        strip.Line(kTablePresetMarkImage, d, kSide - 1 - d, kSide - 1 - d, kSide - 1 - d, kMark);
        strip.Line(kTablePresetMarkImage, d, d, d, kSide - 1 - d, kMark);
        strip.Line(kTablePresetMarkImage, kSide - 1 - d, d, kSide - 1 - d, kSide - 1 - d, kMark);
    }
    return strip.ToBmp();
}

std::vector<BYTE> BorderButtons()
{
    constexpr int kSide = kTableBorderIconSize;
    constexpr int kLow = 2;
    constexpr int kHigh = 13;
    CStrip strip(kSide, kTableBorderButtonCount);
    const GridLines kButtons[6] = {
        {true, false, false, false, false, false}, {false, true, false, false, false, false},
        {false, false, true, false, false, false}, {false, false, false, true, false, false},
        {false, false, false, false, true, false}, {false, false, false, false, false, true},
    };
    for (int i = 0; i < 6; ++i)
        DrawGrid(strip, i, kLow, kHigh, kButtons[i]);
    DrawGrid(strip, 6, kLow, kHigh, GridLines{});
    strip.Line(6, kHigh, kLow, kLow, kHigh, kInk);
    DrawGrid(strip, 7, kLow, kHigh, GridLines{});
    strip.Line(7, kLow, kLow, kHigh, kHigh, kInk);
    return strip.ToBmp();
}

const std::vector<BYTE>& PresetTileBytes()
{
    static const std::vector<BYTE> bytes = PresetTiles();
    return bytes;
}

const std::vector<BYTE>& BorderButtonBytes()
{
    static const std::vector<BYTE> bytes = BorderButtons();
    return bytes;
}

const BitmapResourceEntry kTableBitmaps[] = {
    {kTablePresetImagesId, PresetTileBytes().data(), PresetTileBytes().size()},
    {kTableBorderImagesId, BorderButtonBytes().data(), BorderButtonBytes().size()},
};
LUMORA_REGISTER_BITMAPS(kTableBitmaps);

} // namespace
} // namespace table_attrib_images
