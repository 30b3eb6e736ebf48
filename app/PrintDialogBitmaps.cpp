// The print dialog's handout thumbnails, drawn here and registered as bitmaps 491 (slides
// across the page first) and 152 (down the page first): six 44 x 57 images side by side, one
// per choice of slides per page, on pure red, which the dialog's image lists make transparent.
// Each shows a page with its slide cells and a line through the cells in printing order.

#include <iterator>
#include <vector>

#include "app/MyPrintDialog.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DrawnBitmap.h"

namespace print_dialog_bitmaps {
namespace {

constexpr DWORD kRed = 0xFF0000;
constexpr DWORD kPaper = 0xFFFFFF;
constexpr DWORD kEdge = 0x000000;
constexpr DWORD kSlide = 0xA0A0A0;
constexpr DWORD kNoteLine = 0x808080;
constexpr DWORD kOrderLine = 0x0000C0;

// The page inside each image, inclusive corners.
constexpr int kPageLeft = 4;
constexpr int kPageTop = 2;
constexpr int kPageRight = 39;
constexpr int kPageBottom = 54;

struct CellGrid {
    int nSlides;
    int nColumns;
    int nRows;
};
constexpr CellGrid kGrids[kHandoutThumbnailCount] = {{1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 2, 2}, {6, 2, 3}, {9, 3, 3}};

class CStripCanvas {
public:
    CStripCanvas() : m_arrPixels(static_cast<size_t>(kWidth) * kHandoutThumbnailHeight, kRed) {}

    static constexpr int kWidth = kHandoutThumbnailWidth * kHandoutThumbnailCount;

    void Set(int x, int y, DWORD clr)
    {
        if (x >= 0 && y >= 0 && x < kWidth && y < kHandoutThumbnailHeight)
            m_arrPixels[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] = clr;
    }
    void Fill(int x0, int y0, int x1, int y1, DWORD clr)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                Set(x, y, clr);
    }
    void Frame(int x0, int y0, int x1, int y1, DWORD clr)
    {
        Line(x0, y0, x1, y0, clr);
        Line(x0, y1, x1, y1, clr);
        Line(x0, y0, x0, y1, clr);
        Line(x1, y0, x1, y1, clr);
    }
    void Line(int x0, int y0, int x1, int y1, DWORD clr)
    {
        PlotLinePixels(x0, y0, x1, y1, [this, clr](int x, int y) { Set(x, y, clr); });
    }
    std::vector<BYTE> ToBmp() const { return EncodeBmp24(kWidth, kHandoutThumbnailHeight, m_arrPixels); }

private:
    std::vector<DWORD> m_arrPixels;
};

struct Cell {
    int x0, y0, x1, y1;
};

// The slide cells of one image, in printing order. Three slides per page leave the right
// half of the page for note lines.
std::vector<Cell> LayOutCells(int nLeft, const CellGrid& grid, bool bAcross)
{
    const int nUsedRight = grid.nSlides == 3 ? nLeft + kPageRight - kPageLeft - 17 : nLeft + kPageRight - kPageLeft - 3;
    const int cxArea = nUsedRight - (nLeft + kPageLeft + 3) + 1;
    const int cyArea = (kPageBottom - 3) - (kPageTop + 3) + 1;
    const int cxCell = cxArea / grid.nColumns;
    const int cyCell = cyArea / grid.nRows;
    std::vector<Cell> arrCells;
    for (int i = 0; i < grid.nSlides; ++i) {
        const int nColumn = bAcross ? i % grid.nColumns : i / grid.nRows;
        const int nRow = bAcross ? i / grid.nColumns : i % grid.nRows;
        const int x0 = nLeft + kPageLeft + 3 + nColumn * cxCell + 1;
        const int y0 = kPageTop + 3 + nRow * cyCell + 1;
        arrCells.push_back({x0, y0, x0 + cxCell - 3, y0 + cyCell - 3});
    }
    return arrCells;
}

void DrawImage(CStripCanvas& canvas, int nImage, bool bAcross)
{
    const int nLeft = nImage * kHandoutThumbnailWidth;
    const CellGrid& grid = kGrids[nImage];
    canvas.Fill(nLeft + kPageLeft, kPageTop, nLeft + kPageRight, kPageBottom, kPaper);
    canvas.Frame(nLeft + kPageLeft, kPageTop, nLeft + kPageRight, kPageBottom, kEdge);
    const std::vector<Cell> arrCells = LayOutCells(nLeft, grid, bAcross);
    for (const Cell& cell : arrCells) {
        canvas.Fill(cell.x0, cell.y0, cell.x1, cell.y1, kSlide);
        canvas.Frame(cell.x0, cell.y0, cell.x1, cell.y1, kEdge);
        if (grid.nSlides == 3)
            for (int y = cell.y0 + 2; y <= cell.y1 - 1; y += 3)
                canvas.Line(nLeft + kPageRight - 14, y, nLeft + kPageRight - 3, y, kNoteLine);
    }
    for (size_t i = 1; i < arrCells.size(); ++i)
        canvas.Line((arrCells[i - 1].x0 + arrCells[i - 1].x1) / 2, (arrCells[i - 1].y0 + arrCells[i - 1].y1) / 2,
                    (arrCells[i].x0 + arrCells[i].x1) / 2, (arrCells[i].y0 + arrCells[i].y1) / 2, kOrderLine);
}

std::vector<BYTE> DrawStrip(bool bAcross)
{
    CStripCanvas canvas;
    for (int nImage = 0; nImage < kHandoutThumbnailCount; ++nImage)
        DrawImage(canvas, nImage, bAcross);
    return canvas.ToBmp();
}

} // namespace
} // namespace print_dialog_bitmaps

void RegisterPrintDialogBitmaps()
{
    static const bool s_bDone = [] {
        static const std::vector<BYTE> s_across = print_dialog_bitmaps::DrawStrip(/*bAcross=*/true);
        static const std::vector<BYTE> s_down = print_dialog_bitmaps::DrawStrip(/*bAcross=*/false);
        static const BitmapResourceEntry s_entries[] = {{kIdbHandoutsAcross, s_across.data(), s_across.size()},
                                                        {kIdbHandoutsDown, s_down.data(), s_down.size()}};
        LumoraRegisterBitmaps(s_entries, std::size(s_entries));
        return true;
    }();
    (void)s_bDone;
}
