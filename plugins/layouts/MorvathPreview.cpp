// Layout thumbnails: each placeholder of a layout drawn into its place in a rectangle, as a
// grey bar, a framed symbol picture or a small drawn figure.

#include "plugins/layouts/MorvathExports.h"

#include <algorithm>

#include "platform/gdi/BitmapResource.h"
#include "plugins/layouts/GdiGuards.h"
#include "plugins/layouts/LayoutTable.h"
#include "plugins/layouts/MorvathResources.h"

namespace morvath {

namespace {

// A COLORREF keeps blue in the high byte: red 0x90, green 0x90, blue 0x82.
constexpr COLORREF kThumbnailGrey = 0x829090;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr int kLayoutUnits = 10000;
constexpr int kFramePen = 2;
constexpr int kFigurePen = 2;

struct CSymbol {
    int nKind;
    UINT nBitmapId;
    RECT rcSource;  // x, y, width, height of the part stretched into the placeholder
};
// Each kind appears once, as DrawPlaceholder draws every match. The source parts lie inside the
// library's own bitmaps: body text takes columns 7 to 56 and rows 2 to 36 of 64 by 40. A
// replacement bitmap has to suit the same parts.
constexpr CSymbol kSymbols[] = {
    {kPlaceholderBody, 106, {7, 2, 50, 35}},    {kPlaceholderVerticalBody, 107, {5, 2, 52, 35}},
    {kPlaceholderTable, 105, {2, 1, 60, 31}},   {kPlaceholderMedia, 104, {3, 1, 25, 38}},
    {kPlaceholderClipArt, 103, {6, 1, 20, 38}}, {kPlaceholderDiagram, 102, {1, 1, 60, 38}},
    {kPlaceholderContent, 101, {7, 0, 50, 45}},
};

// Maps each edge on its own, so placeholders that share a coordinate share a pixel edge. With
// r.left 10 and a width of 200, an entry at 2500 lands on 10 + 200 * 2500 / 10000 = 60.
RECT MapRect(const RECT& r, const LayoutPlaceholder& entry)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    return {r.left + w * entry.left / kLayoutUnits, r.top + h * entry.top / kLayoutUnits,
            r.left + w * entry.right / kLayoutUnits, r.top + h * entry.bottom / kLayoutUnits};
}

void FramedWhite(HDC hDC, const RECT& rc, int nPenWidth)
{
    CSelectedObject pen(hDC, CreatePen(PS_SOLID, nPenWidth, kBlack));
    // The stock brush is shared and not ours, so the guard only deselects it.
    CSelectedObject brush(hDC, GetStockObject(WHITE_BRUSH), /*bOwned=*/false);
    Rectangle(hDC, rc.left, rc.top, rc.right, rc.bottom);
}

void DrawGreyBar(HDC hDC, const RECT& rc)
{
    HBRUSH hBrush = CreateSolidBrush(kThumbnailGrey);
    FillRect(hDC, &rc, hBrush);
    DeleteObject(hBrush);
}

void DrawSymbol(HDC hDC, const RECT& rc, const CSymbol& symbol)
{
    // Framed before the bitmap is looked up, so a placeholder whose picture can't be loaded still
    // shows as an empty box.
    FramedWhite(hDC, rc, kFramePen);
    HMODULE hModule = UIResource();
    HBITMAP hBitmap = hModule ? LoadBitmap(hModule, MAKEINTRESOURCE(symbol.nBitmapId)) : nullptr;
    if (hBitmap == nullptr)
        return;
    HDC hMemDC = CreateCompatibleDC(hDC);
    {
        // The inner block takes the bitmap out of the memory DC and deletes it before the DC
        // itself goes.
        CSelectedObject bitmap(hMemDC, hBitmap);
        const RECT& s = symbol.rcSource;
        // One pixel less each way keeps the picture off the last column and row, where the right
        // and bottom frame lines run.
        StretchBlt(hDC, rc.left, rc.top, rc.right - rc.left - 1, rc.bottom - rc.top - 1, hMemDC, s.left, s.top,
                   s.right, s.bottom, SRCCOPY);
    }
    DeleteDC(hMemDC);
}

// A circle with a triangle in it, in a square of 70% of the placeholder's smaller side.
void DrawExtendedGraphic(HDC hDC, const RECT& rc)
{
    FramedWhite(hDC, rc, 1);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    // For 120 by 80: m is 56, ox 32 and oy 12, a box of 56 by 56. An odd remainder makes the box a
    // pixel larger: a width of 101 gives ox 22 and a box 57 wide.
    const int m = std::min(w, h) * 70 / 100, ox = (w - m) / 2, oy = (h - m) / 2;
    const RECT box{rc.left + ox, rc.top + oy, rc.right - ox, rc.bottom - oy};
    CSelectedObject pen(hDC, CreatePen(PS_SOLID, kFigurePen, kThumbnailGrey));
    CSelectedObject brush(hDC, GetStockObject(WHITE_BRUSH), /*bOwned=*/false);
    Ellipse(hDC, box.left, box.top, box.right, box.bottom);
    const int xCentre = (box.left + box.right) / 2, yCentre = (box.top + box.bottom) / 2;
    // Polyline doesn't close a figure, so the top point is repeated at the end.
    const POINT outline[] = {{xCentre, box.top}, {box.left, yCentre}, {box.right, yCentre}, {xCentre, box.top}};
    Polyline(hDC, outline, 4);
}

// Three bars standing on the placeholder's bottom.
void DrawChart(HDC hDC, const RECT& rc)
{
    FramedWhite(hDC, rc, 1);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    CSelectedObject pen(hDC, CreatePen(PS_SOLID, kFigurePen, kThumbnailGrey));
    CSelectedObject brush(hDC, GetStockObject(WHITE_BRUSH), /*bOwned=*/false);
    // Left and right are in 80ths of the width, the top is nTop / nTopOf of the height. In 160 by
    // 85 the first bar runs from x 36 to 60 with its top at 55.
    struct {
        int nLeft, nRight, nTop, nTopOf;
    } const bars[] = {{18, 30, 11, 17}, {34, 46, 3, 17}, {50, 62, 7, 17}};
    for (const auto& bar : bars)
        Rectangle(hDC, rc.left + w * bar.nLeft / 80, rc.top + h * bar.nTop / bar.nTopOf, rc.left + w * bar.nRight / 80,
                  rc.bottom);
}

// A kind found neither in the switch nor in kSymbols draws nothing; kind 0 is one of these, so its
// missing rectangle does no harm.
void DrawPlaceholder(HDC hDC, const RECT& rc, int nKind)
{
    switch (nKind) {
    case kPlaceholderTitle:
    case kPlaceholderVerticalTitle:
    case kPlaceholderSubtitle: DrawGreyBar(hDC, rc); return;
    case kPlaceholderExtendedGraphic: DrawExtendedGraphic(hDC, rc); return;
    case kPlaceholderChart: DrawChart(hDC, rc); return;
    default: break;
    }
    for (const CSymbol& symbol : kSymbols)
        if (symbol.nKind == nKind)
            DrawSymbol(hDC, rc, symbol);
}

}  // namespace

}  // namespace morvath

using namespace morvath;

// Draws over what is already there, without a background of its own. The count comes from the
// caller and is clamped before it indexes the array: 7 draws five entries, -1 none. pDef must not
// be null, as it is for the group headings of EnumMorvath.
int DrawMorvathPreview(HDC hDC, const RECT* prc, const LayoutDef* pDef)
{
    const int nCount = std::clamp(int(pDef->count), 0, kLayoutMaxPlaceholders);
    for (int i = 0; i < nCount; ++i)
        DrawPlaceholder(hDC, MapRect(*prc, pDef->placeholders[i]), pDef->placeholders[i].kind);
    return 1;
}

// Uses the thumbnail geometry, where GetMorvath gives the exact one. An unknown id leaves just the
// white frame, and the result is still 1.
int DrawMorvathPreviewByIndex(HDC hDC, const RECT* prc, int nId)
{
    FramedWhite(hDC, *prc, 1);
    if (const CLayout* pLayout = FindLayout(nId)) {
        LayoutDef def{};
        FillLayoutDef(*pLayout, Geometry::Thumbnail, def);
        DrawMorvathPreview(hDC, prc, &def);
    }
    return 1;
}
