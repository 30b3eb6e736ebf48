// The pictures of the print preview's toolbar 16961, drawn here: one 16 x 16 image per button
// in the toolbar's order, on grey 0xC0C0C0, which the toolbar makes transparent.

#include <vector>

#include "app/PreviewViewEx2.h"
#include "platform/gdi/DrawnBitmap.h"
#include "platform/ui/AppIds.h"

namespace preview_toolbar_bitmap {
namespace {

// Paints the toolbar's images in code and joins them into one bitmap strip. For each command that
// is not a separator, a fresh canvas is filled by the drawing routine chosen from the command id,
// then copied into its 16-pixel slot. The finished strip is encoded as a 24-bit bitmap. An image's
// position follows from the command list alone, so the toolbar must be given the same list.
constexpr int kSize = 16;
constexpr DWORD kMask = 0xC0C0C0;
constexpr DWORD kInk = 0x000000;
constexpr DWORD kPaper = 0xFFFFFF;
constexpr DWORD kSlide = 0x4080C0;
constexpr DWORD kArrow = 0x008000;
constexpr DWORD kGlass = 0xC8E8FF;

// One image's pixels, row by row. Writing clips at the borders, but At does not, so its callers
// must keep x and y within 0..15.
class CPreviewIconCanvas {
public:
    CPreviewIconCanvas() : m_arrPixels(static_cast<size_t>(kSize) * kSize, kMask) {}

    void Set(int x, int y, DWORD clr)
    {
        if (x >= 0 && y >= 0 && x < kSize && y < kSize)
            m_arrPixels[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)] = clr;
    }
    // Both corners are inclusive: 3, 3, 9, 9 paints 7 by 7 pixels. A second corner before the
    // first paints nothing.
    void Fill(int x0, int y0, int x1, int y1, DWORD clr)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                Set(x, y, clr);
    }
    void Line(int x0, int y0, int x1, int y1, DWORD clr)
    {
        PlotLinePixels(x0, y0, x1, y1, [this, clr](int x, int y) { Set(x, y, clr); });
    }
    // A white sheet with a black edge, inclusive corners.
    void Sheet(int x0, int y0, int x1, int y1)
    {
        Fill(x0, y0, x1, y1, kPaper);
        Line(x0, y0, x1, y0, kInk);
        Line(x0, y1, x1, y1, kInk);
        Line(x0, y0, x0, y1, kInk);
        Line(x1, y0, x1, y1, kInk);
    }
    DWORD At(int x, int y) const { return m_arrPixels[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)]; }

private:
    std::vector<DWORD> m_arrPixels;
};

// The head is five columns that shrink by a pixel at each end: pointing right, x 9 spans rows 3 to
// 12 and x 13 only rows 7 and 8. The left arrow is its mirror image, x becoming 15 - x.
void DrawArrow(CPreviewIconCanvas& c, bool bRight)
{
    for (int i = 0; i < 5; ++i) {
        const int x = bRight ? 9 + i : 6 - i;
        c.Line(x, 3 + i, x, 12 - i, kArrow);
    }
    c.Fill(bRight ? 3 : 7, 6, bRight ? 8 : 12, 9, kArrow);
}

// Painted back to front: the body covers the bottom row of the upper sheet, and the lower sheet
// then covers the middle of the body's bottom edge.
void DrawPrinter(CPreviewIconCanvas& c)
{
    c.Sheet(4, 1, 11, 6);
    c.Fill(1, 6, 14, 11, 0x808080);
    c.Line(1, 6, 14, 6, kInk);
    c.Line(1, 11, 14, 11, kInk);
    c.Sheet(4, 10, 11, 14);
}

// A handout page with its slide cells, as in the print dialog's thumbnails.
void DrawHandouts(CPreviewIconCanvas& c, int nColumns, int nRows, int nSlides)
{
    c.Sheet(2, 0, 13, 15);
    // The cells share an area of 8 by 12 pixels, each giving up its last column and row as a gap.
    // Three columns and rows make cells of 2 by 4, painted 1 by 3. More than four columns or six
    // rows would leave nothing to paint.
    const int cx = 8 / nColumns;
    const int cy = 12 / nRows;
    for (int i = 0; i < nSlides; ++i) {
        // Cells fill row by row: with two columns, slide 3 lands in column 1 of row 1.
        const int x = 4 + (i % nColumns) * cx;
        const int y = 2 + (i / nColumns) * cy;
        c.Fill(x, y, x + cx - 2, y + cy - 2, kSlide);
    }
}

// The rim lines stop short of the corners, which makes the glass look round. The horizontal stroke
// serves both signs, and the plus only adds the vertical one. Two adjacent lines thicken the
// handle.
void DrawMagnifier(CPreviewIconCanvas& c, bool bPlus)
{
    c.Fill(3, 3, 9, 9, kGlass);
    c.Line(3, 2, 9, 2, kInk);
    c.Line(3, 10, 9, 10, kInk);
    c.Line(2, 3, 2, 9, kInk);
    c.Line(10, 3, 10, 9, kInk);
    c.Line(4, 6, 8, 6, kInk);
    if (bPlus)
        c.Line(6, 4, 6, 8, kInk);
    c.Line(10, 10, 14, 14, kInk);
    c.Line(11, 10, 14, 13, kInk);
}

void DrawOrder(CPreviewIconCanvas& c, bool bAcross)
{
    c.Sheet(1, 1, 14, 14);
    for (int y : {3, 9})
        for (int x : {3, 9})
            c.Fill(x, y, x + 3, y + 3, kSlide);
    // The slides cover pixels 3 to 6 and 9 to 12 each way, so the arrow's shaft at 7 runs in the
    // gap between them.
    if (bAcross) {
        c.Line(5, 7, 11, 7, kArrow);
        c.Line(9, 6, 11, 7, kArrow);
        c.Line(9, 8, 11, 7, kArrow);
    } else {
        c.Line(7, 5, 7, 11, kArrow);
        c.Line(6, 9, 7, 11, kArrow);
        c.Line(8, 9, 7, 11, kArrow);
    }
}

void DrawImage(CPreviewIconCanvas& c, UINT nCommand)
{
    switch (nCommand) {
    case AFX_ID_PREVIEW_NEXT: DrawArrow(c, /*bRight=*/true); return;
    case AFX_ID_PREVIEW_PREV: DrawArrow(c, /*bRight=*/false); return;
    case AFX_ID_PREVIEW_PRINT: DrawPrinter(c); return;
    case kIdPreviewSlides:
        c.Sheet(0, 3, 15, 12);
        c.Line(3, 5, 12, 5, kSlide);
        c.Fill(3, 7, 12, 10, kSlide);
        return;
    case kIdPreviewHandouts1: DrawHandouts(c, 1, 1, 1); return;
    case kIdPreviewHandouts1 + 1: DrawHandouts(c, 1, 2, 2); return;
    case kIdPreviewHandouts1 + 2: DrawHandouts(c, 1, 3, 3); return;
    case kIdPreviewHandouts1 + 3: DrawHandouts(c, 2, 2, 4); return;
    case kIdPreviewHandouts1 + 4: DrawHandouts(c, 2, 3, 6); return;
    case kIdPreviewHandouts9: DrawHandouts(c, 3, 3, 9); return;
    case kIdPreviewNotes:
        c.Sheet(2, 0, 13, 15);
        c.Fill(4, 2, 11, 6, kSlide);
        for (int y = 9; y <= 13; y += 2)
            c.Line(4, y, 11, y, kInk);
        return;
    case kIdPreviewLandscape: c.Sheet(0, 3, 15, 12); return;
    case kIdPreviewPortrait: c.Sheet(3, 0, 12, 15); return;
    case kIdPreviewOrderAcross: DrawOrder(c, /*bAcross=*/true); return;
    case kIdPreviewOrderDown: DrawOrder(c, /*bAcross=*/false); return;
    case AFX_ID_PREVIEW_NUMPAGE: c.Sheet(4, 1, 11, 14); return;
    // Drawn for its picture only: the view shows it on the page-count button in place of the
    // one-page image.
    case kIdPreviewTwoPageImage:
        c.Sheet(0, 2, 7, 13);
        c.Sheet(8, 2, 15, 13);
        return;
    case AFX_ID_PREVIEW_ZOOMIN: DrawMagnifier(c, /*bPlus=*/true); return;
    case AFX_ID_PREVIEW_ZOOMOUT: DrawMagnifier(c, /*bPlus=*/false); return;
    // A command without a case gets a cross. The close command ends here as well, though its
    // button shows text only.
    default:
        c.Line(3, 3, 12, 12, kInk);
        c.Line(12, 3, 3, 12, kInk);
        return;
    }
}

} // namespace
} // namespace preview_toolbar_bitmap

std::vector<BYTE> DrawPreviewToolBarStrip(const UINT* pCommands, size_t nCount)
{
    using namespace preview_toolbar_bitmap;
    std::vector<UINT> arrImages;
    // Zeros are separators and take no image, so image numbers count buttons alone. The preview's
    // 25 entries hold 5 zeros, which gives 20 images and a strip 320 pixels wide.
    for (size_t i = 0; i < nCount; ++i)
        if (pCommands[i] != 0)
            arrImages.push_back(pCommands[i]);
    const int cx = kSize * static_cast<int>(arrImages.size());
    std::vector<DWORD> arrPixels(static_cast<size_t>(cx) * kSize, kMask);
    for (size_t nImage = 0; nImage < arrImages.size(); ++nImage) {
        CPreviewIconCanvas canvas;
        DrawImage(canvas, arrImages[nImage]);
        // The strip is stored by full rows, so an image's rows lie cx pixels apart. With three
        // images (cx 48), pixel (5, 1) of image 2 goes to 48 + 32 + 5 = 85.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                arrPixels[static_cast<size_t>(y) * cx + nImage * kSize + static_cast<size_t>(x)] = canvas.At(x, y);
    }
    return EncodeBmp24(cx, kSize, arrPixels);
}
