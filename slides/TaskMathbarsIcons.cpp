/*
 * Draws the 16 x 16 icons of the formula templates. DrawFormulaTemplateIcon picks a painter by the
 * group's heading command, and the painter composes lines, dotted boxes and stamped glyphs on the
 * canvas according to the item's index. Drawing ends in Set, and pixels never set keep
 * kPaletteMask. Glyphs are first drawn in black on one shared surface, to learn their shape, and
 * then copied in the wanted colour. A new stamp overwrites that surface, so icons must be drawn
 * one at a time.
 */
#include "slides/TaskMathbarsIcons.h"

#include <algorithm>
#include <iterator>

#include "platform/gdi/DC.h"
#include "platform/gdi/DrawnBitmap.h"
#include "platform/gdi/FontTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"

namespace task_mathbars_icons {
namespace {

constexpr int kSize = 16;
constexpr LPCWSTR kMathFace = u"TVL Math";

DWORD ToPixel(COLORREF clr)
{
    // A COLORREF has red in its low byte, a 32-bit DIB pixel has blue there: pure red 0x0000FF
    // becomes 0xFF0000.
    return (DWORD(GetRValue(clr)) << 16) | (DWORD(GetGValue(clr)) << 8) | GetBValue(clr);
}

// A white 16 x 16 surface that text is drawn on in black, to learn which pixels it covers.
class CStampSurface {
public:
    CStampSurface()
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = kSize;
        // The negative height stores the rows from the top down, so pixel (x, y) is m_pBits[y * 16
        // + x].
        bmi.bmiHeader.biHeight = -kSize;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        m_hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_dc.Attach(::CreateCompatibleDC(nullptr));
        if (m_hBitmap != nullptr)
            m_hOld = ::SelectObject(m_dc.m_hDC, m_hBitmap);
    }
    ~CStampSurface()
    {
        // The bitmap has to leave the device context first, because GDI does not delete a bitmap
        // that is selected.
        if (m_hOld != nullptr)
            ::SelectObject(m_dc.m_hDC, m_hOld);
        m_dc.DeleteDC();
        if (m_hBitmap != nullptr)
            ::DeleteObject(m_hBitmap);
    }
    CStampSurface(const CStampSurface&) = delete;
    CStampSurface& operator=(const CStampSurface&) = delete;

    // The covered pixels of the text, row by row; empty when the surface could not be made.
    std::vector<bool> Cover(LPCWSTR pszText, LPCWSTR pszFace, int nHeight, const CRect& rc)
    {
        if (m_pBits == nullptr)
            return {};
        std::fill(m_pBits, m_pBits + kSize * kSize, 0xFFFFFF);
        CFont font;
        if (!font.CreateFont(-nHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                             NONANTIALIASED_QUALITY, 0, pszFace))
            return {};
        CFont* pOldFont = m_dc.SelectObject(&font);
        m_dc.SetBkMode(TRANSPARENT);
        m_dc.SetTextColor(RGB(0, 0, 0));
        CRect rcText = rc;
        m_dc.DrawText(pszText, -1, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
        m_dc.SelectObject(pOldFont);
        std::vector<bool> arrCover(kSize * kSize);
        for (int i = 0; i < kSize * kSize; ++i) {
            const DWORD v = m_pBits[i];
            // Covered means darker than mid grey: the three channels sum to less than 384, with 0
            // for black and 765 for white.
            arrCover[static_cast<size_t>(i)] = ((v >> 16) & 0xFF) + ((v >> 8) & 0xFF) + (v & 0xFF) < 3 * 128;
        }
        return arrCover;
    }

private:
    CDC m_dc;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    DWORD* m_pBits = nullptr;
};

CStampSurface& StampSurface()
{
    static CStampSurface s_surface;
    return s_surface;
}

// ---- The formula template groups, by heading command

void Brackets(CPaletteIconCanvas& c, int n)
{
    static constexpr const char16_t* kPairs[][2] = {
        {u"(", u")"}, {u"[", u"]"}, {u"{", u"}"}, {u"\u27E8", u"\u27E9"}, {u"|", u"|"},
        {u"\u2016", u"\u2016"}, {u"\u230A", u"\u230B"}, {u"\u2308", u"\u2309"}, {u"[", u"["}, {u"]", u"["}};
    // The ten pairs repeat with one side left out: n = 23 is pair 3 with nSides 2, the right angle
    // bracket alone.
    const auto& pair = kPairs[n % std::size(kPairs)];
    const int nSides = n / static_cast<int>(std::size(kPairs));   // 0 both, 1 left, 2 right
    c.DottedBox(5, 4, 10, 11);
    if (nSides != 2)
        c.Stamp(pair[0], kMathFace, 14, kPaletteInk, CRect(0, 0, 6, kSize));
    if (nSides != 1)
        c.Stamp(pair[1], kMathFace, 14, kPaletteInk, CRect(10, 0, kSize, kSize));
}

void FractionsAndRoots(CPaletteIconCanvas& c, int n)
{
    if (n < 6) {
        // The inset sets the length of the bar: 3 draws it from column 3 to 12, 5 from 5 to 10 and
        // 1 from 1 to 14. The slashed forms do not use it.
        const int nInset = n % 3 == 0 ? 3 : (n % 3 == 1 ? 5 : 1);
        if (n >= 3) {   // slashed forms
            c.DottedBox(1, 1, 6, 6);
            c.DottedBox(9, 9, 14, 14);
            c.Line(12, 2, 3, 13);
            return;
        }
        c.DottedBox(nInset + 1, 1, 14 - nInset, 6);
        c.Line(nInset, 8, 15 - nInset, 8);
        c.DottedBox(nInset + 1, 10, 14 - nInset, 15);
        return;
    }
    c.Stamp(u"\u221A", kMathFace, 15, kPaletteInk, CRect(0, 0, 8, kSize));
    c.Line(6, 2, 15, 2);
    c.DottedBox(8, 5, 14, 13);
    if (n >= 9)
        c.DottedBox(0, 1, 3, 4);
}

void Scripts(CPaletteIconCanvas& c, int n)
{
    // n = 6 gives place 2 and the left side: both scripts before the main box. Places 2 and 3 pass
    // both tests below and give the same picture.
    const int nPlace = n % 4;          // 0 upper, 1 lower, 2 both, 3 both stacked
    const bool bLeft = (n / 4) == 1;
    const bool bAbove = (n / 4) == 2;
    if (bAbove) {
        c.DottedBox(4, 5, 11, 10);
        if (nPlace != 1)
            c.DottedBox(6, 0, 9, 3);
        if (nPlace != 0)
            c.DottedBox(6, 12, 9, 15);
        return;
    }
    const int xMain0 = bLeft ? 7 : 1, xMain1 = bLeft ? 14 : 8;
    const int xSmall0 = bLeft ? 1 : 10, xSmall1 = bLeft ? 5 : 14;
    c.DottedBox(xMain0, 4, xMain1, 11);
    if (nPlace != 1)
        c.DottedBox(xSmall0, 1, xSmall1, 5);
    if (nPlace != 0)
        c.DottedBox(xSmall0, 10, xSmall1, 14);
}

void SignWithLimits(CPaletteIconCanvas& c, LPCWSTR pszSign, int nLimits)
{
    // 0 none, 1 below, 2 above and below, 3 at the side.
    const int xSign1 = nLimits == 3 ? 9 : 10;
    // Limits above and below shrink the sign from 15 to 11 and centre it in rows 3 to 12, which
    // leaves room for their boxes.
    c.Stamp(pszSign, kMathFace, nLimits == 0 || nLimits == 3 ? 15 : 11, kPaletteInk,
            CRect(0, nLimits >= 1 && nLimits <= 2 ? 3 : 0, xSign1, nLimits >= 1 && nLimits <= 2 ? 13 : kSize));
    if (nLimits == 1 || nLimits == 2)
        c.DottedBox(2, 13, 7, 15);
    if (nLimits == 2)
        c.DottedBox(2, 0, 7, 2);
    if (nLimits == 3) {
        c.DottedBox(8, 0, 11, 3);
        c.DottedBox(8, 12, 11, 15);
    }
    c.DottedBox(11, 5, 15, 10);
}

void Sums(CPaletteIconCanvas& c, int n) { SignWithLimits(c, u"\u2211", n % 4); }

void Integrals(CPaletteIconCanvas& c, int n)
{
    static constexpr const char16_t* kSigns[] = {u"\u222B", u"\u222C", u"\u222D", u"\u222E",
                                                 u"\u222F", u"\u2230", u"\u2231"};
    static constexpr int kLimits[] = {0, 3, 2};
    // The signs run through first, then the limits: n = 9 is sign 2, the triple integral, with 9 /
    // 7 = 1 and so limits at the side. 7 signs in 3 forms make 21 pictures.
    SignWithLimits(c, kSigns[n % std::size(kSigns)], kLimits[(n / std::size(kSigns)) % std::size(kLimits)]);
}

void Bars(CPaletteIconCanvas& c, int n)
{
    const bool bOver = n % 2 == 0;
    c.DottedBox(4, 5, 11, 11);
    // Rows 2 and 13 keep the arrowheads, which reach 2 pixels up and down, inside the canvas. n =
    // 5 is odd and so draws below the box, and 5 / 2 = 2 is the right arrow.
    const int y = bOver ? 2 : 13;
    switch ((n / 2) % 6) {
    case 0: c.Line(2, y, 13, y); break;
    case 1: c.Line(2, y - 1, 13, y - 1); c.Line(2, y + 1, 13, y + 1); break;
    case 2: c.Line(2, y, 13, y); c.Line(11, y - 2, 13, y); c.Line(11, y + 2, 13, y); break;
    case 3: c.Line(2, y, 13, y); c.Line(4, y - 2, 2, y); c.Line(4, y + 2, 2, y); break;
    case 4: c.Line(3, y + 1, 5, y - 1); c.Line(5, y - 1, 10, y - 1); c.Line(10, y - 1, 12, y + 1); break;
    default: for (int x = 3; x <= 12; x += 3) c.Set(x, y, kPaletteInk); break;
    }
}

void LabelArrows(CPaletteIconCanvas& c, int n)
{
    static constexpr const char16_t* kArrows[] = {u"\u2192", u"\u2190", u"\u2194", u"\u21D2", u"\u21D0", u"\u21D4",
                                                  u"\u21C0", u"\u21BD", u"\u21CC", u"\u27F6", u"\u27F5", u"\u27F7"};
    c.Stamp(kArrows[n % std::size(kArrows)], kMathFace, 14, kPaletteInk, CRect(0, 4, kSize, kSize));
    c.DottedBox(4, 0, 11, 4);
}

void Matrices(CPaletteIconCanvas& c, int n)
{
    static constexpr int kShapes[][2] = {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 2}, {3, 3},
                                         {2, 3}, {3, 2}, {1, 4}, {4, 1}, {4, 4}, {2, 4}};
    const int nRows = kShapes[n % std::size(kShapes)][0];
    const int nColumns = kShapes[n % std::size(kShapes)][1];
    // Boxes include both end pixels, so a size of pitch minus 2 leaves one blank pixel between
    // neighbours: 4 columns have a pitch of 14 / 4 = 3 and boxes 2 pixels wide at 1, 4, 7 and 10.
    const int cx = 14 / nColumns, cy = 14 / nRows;
    for (int r = 0; r < nRows; ++r)
        for (int k = 0; k < nColumns; ++k) {
            const int x = 1 + k * cx, y = 1 + r * cy;
            c.DottedBox(x, y, x + std::max(1, cx - 2), y + std::max(1, cy - 2));
        }
}

void ProductsAndSets(CPaletteIconCanvas& c, int n)
{
    static constexpr const char16_t* kSigns[] = {u"\u220F", u"\u2210", u"\u22C3", u"\u22C2", u"\u22C1",
                                                 u"\u22C0", u"\u2A00", u"\u2A01", u"\u2A02", u"\u2A04"};
    SignWithLimits(c, kSigns[n % std::size(kSigns)], (n / static_cast<int>(std::size(kSigns))) == 0 ? 0 : 2);
}

} // namespace
} // namespace task_mathbars_icons

CPaletteIconCanvas::CPaletteIconCanvas() : m_arrPixels(static_cast<size_t>(16) * 16, kPaletteMask) {}

void CPaletteIconCanvas::Set(int x, int y, COLORREF clr)
{
    // Points outside are dropped, so the drawing methods need no bounds checks of their own.
    if (x >= 0 && y >= 0 && x < 16 && y < 16)
        m_arrPixels[static_cast<size_t>(y) * 16 + static_cast<size_t>(x)] = task_mathbars_icons::ToPixel(clr);
}

void CPaletteIconCanvas::Fill(int x0, int y0, int x1, int y1, COLORREF clr)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            Set(x, y, clr);
}

void CPaletteIconCanvas::Line(int x0, int y0, int x1, int y1, COLORREF clr)
{
    PlotLinePixels(x0, y0, x1, y1, [this, clr](int x, int y) { Set(x, y, clr); });
}

void CPaletteIconCanvas::DottedBox(int x0, int y0, int x1, int y1)
{
    for (int x = x0; x <= x1; ++x)
        if ((x - x0) % 2 == 0) {
            // A box from 4 to 11 gets dots at 4, 6, 8 and 10 on its top row, and the right column
            // adds the one at 11.
            Set(x, y0, kPaletteSlot);
            Set(x, y1, kPaletteSlot);
        }
    for (int y = y0; y <= y1; ++y)
        if ((y - y0) % 2 == 0) {
            Set(x0, y, kPaletteSlot);
            Set(x1, y, kPaletteSlot);
        }
}

void CPaletteIconCanvas::Badge(COLORREF clr)
{
    // The two overlapping rectangles cover the canvas but for its four corner pixels, which rounds
    // the badge.
    Fill(1, 0, 14, 15, clr);
    Fill(0, 1, 15, 14, clr);
}

void CPaletteIconCanvas::Stamp(LPCWSTR pszText, LPCWSTR pszFace, int nHeight, COLORREF clr, const CRect& rc)
{
    // An empty cover, from a surface or font that could not be made, draws nothing. Otherwise i =
    // 37 is column 5 of row 2.
    const std::vector<bool> arrCover = task_mathbars_icons::StampSurface().Cover(pszText, pszFace, nHeight, rc);
    for (size_t i = 0; i < arrCover.size(); ++i)
        if (arrCover[i])
            Set(static_cast<int>(i % 16), static_cast<int>(i / 16), clr);
}

// x and y must lie in 0 to 15; the bounds test is only in Set.
DWORD CPaletteIconCanvas::At(int x, int y) const { return m_arrPixels[static_cast<size_t>(y) * 16 + static_cast<size_t>(x)]; }

void DrawFormulaTemplateIcon(CPaletteIconCanvas& c, UINT nHeading, int nIndex)
{
    using namespace task_mathbars_icons;
    // The cases match the headings in kFormulaGroups; a heading without a case gets a plain dotted
    // box.
    switch (nHeading) {
    case 32990: Brackets(c, nIndex); return;
    case 32991: FractionsAndRoots(c, nIndex); return;
    case 32992: Scripts(c, nIndex); return;
    case 32993: Sums(c, nIndex); return;
    case 32994: Integrals(c, nIndex); return;
    case 32995: Bars(c, nIndex); return;
    case 32996: LabelArrows(c, nIndex); return;
    case 32998: Matrices(c, nIndex); return;
    case 32997: ProductsAndSets(c, nIndex); return;
    default: c.DottedBox(4, 4, 11, 11); return;
    }
}
