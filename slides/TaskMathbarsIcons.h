#pragma once
// A 16 x 16 picture for the palette strips, in 0x00RRGGBB with the toolbars' grey as the
// transparent colour, and the drawings of the formula templates.

#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

constexpr DWORD kPaletteMask = 0xC0C0C0;
constexpr COLORREF kPaletteInk = 0x000000;
constexpr COLORREF kPaletteSlot = RGB(60, 60, 170);

class CPaletteIconCanvas {
public:
    CPaletteIconCanvas();

    void Set(int x, int y, COLORREF clr);
    // Inclusive corners.
    void Fill(int x0, int y0, int x1, int y1, COLORREF clr);
    void Line(int x0, int y0, int x1, int y1, COLORREF clr = kPaletteInk);
    // A template slot: a dotted frame, inclusive corners.
    void DottedBox(int x0, int y0, int x1, int y1);
    // A rounded square over the whole picture.
    void Badge(COLORREF clr);
    // Text centred in rc (picture coordinates), nHeight pixels high, without smoothing: the
    // pixels the glyphs cover take clr.
    void Stamp(LPCWSTR pszText, LPCWSTR pszFace, int nHeight, COLORREF clr, const CRect& rc);

    // 0x00RRGGBB.
    DWORD At(int x, int y) const;

private:
    std::vector<DWORD> m_arrPixels;
};

// The picture of the nIndex-th cell of a formula template group (by its heading command).
void DrawFormulaTemplateIcon(CPaletteIconCanvas& c, UINT nHeading, int nIndex);
