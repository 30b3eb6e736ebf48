/*
 * Builds tall fences and long braces out of single characters of the Symbol font. DrawFenceGlyph
 * derives a thickness from the rectangle, creates a font from it, measures that font into a
 * Metrics record and passes everything to DrawVertical or DrawHorizontal, which place the end
 * pieces, the middle piece of a brace and overlapping extension pieces. The thickness also selects
 * a one-pixel correction for brace extensions. Placement is computed in 64 bits and clamped to int
 * when a character is put out.
 */
#include "formula/FenceGlyphs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/gdi/DC.h"
#include "platform/gdi/FontTypes.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/SaturatedMath.h"

namespace fence_glyphs {

using Long = std::int64_t;

// The two aspect values are the length-to-thickness ratios below which FenceGlyphThickness derives
// the thickness from the length.
constexpr double kFenceAspect = 5.1;
constexpr double kBraceAspect = 7.1;
constexpr double kFontPerThickness = 1.7;
constexpr int kGlyphWeight = 500;
// Font escapement counts tenths of a degree, so 900 is 90 degrees counter-clockwise.
constexpr int kQuarterTurn = 900;
constexpr int kNeverNudged = 255;

// Character codes of one fence, from top to bottom, or from left to right once turned. A middle of
// 0 marks a fence without one, and DrawVertical returns before it would use it.
struct Pieces {
    BYTE first, extension, middle, last;
};

Pieces PiecesOf(FenceGlyph glyph)
{
    switch (glyph) {
    case FenceGlyph::LeftParen:
        return {0xE6, 0xE7, 0, 0xE8};
    case FenceGlyph::RightParen:
        return {0xF6, 0xF7, 0, 0xF8};
    case FenceGlyph::LeftBracket:
        return {0xE9, 0xEA, 0, 0xEB};
    case FenceGlyph::RightBracket:
        return {0xF9, 0xFA, 0, 0xFB};
    case FenceGlyph::LeftBrace:
    // Turned a quarter counter-clockwise, a left brace points down and its top piece lies at the
    // left, so it serves as the under brace. The over brace gets the right brace's pieces in the
    // same way.
    case FenceGlyph::UnderBrace:
        return {0xEC, 0xEF, 0xED, 0xEE};
    default:
        return {0xFC, 0xEF, 0xFD, 0xFE};
    }
}

bool IsHorizontal(FenceGlyph glyph)
{
    return glyph == FenceGlyph::UnderBrace || glyph == FenceGlyph::OverBrace;
}

bool IsBrace(FenceGlyph glyph)
{
    return glyph == FenceGlyph::LeftBrace || glyph == FenceGlyph::RightBrace || IsHorizontal(glyph);
}

bool IsLeft(FenceGlyph glyph)
{
    return glyph == FenceGlyph::LeftParen || glyph == FenceGlyph::LeftBracket || glyph == FenceGlyph::LeftBrace;
}

// Thicknesses in pixels at which a brace's extension pieces shift by one pixel. The left and right
// lists share no value, so the order of the lookups does not matter.
const int kVerticalRight[] = {5,  6,  8,  11, 13, 20, 21, 32, 33, 35, 37, 44, 45, 46, 47, 49, 52, 60, 61, 62, 63, 64,
                              70, 71, 72, 73, 76, 78, 79, 82, 83, 84, 85, 87, 88, 89, 90, 95, 96, 97, 99, 101, 102, 107,
                              108, 109, 110, 111, 112, 113, 116, 117, 119, 120, 121, 122, 123, 124, 125, 126, 128, 131, 132};
const int kVerticalLeft[] = {19, 31};
const int kHorizontalUp[] = {5,  6,  8,  11,  13,  19,  20,  22,  23,  25,  32,  34,  35,  37,  46,  47,  49,  58,  59,  60,  61,  63,
                             66, 70, 71, 72,  73,  75,  78,  83,  84,  85,  87,  90,  96,  97,  99,  102, 107, 108, 109, 110, 111,
                             113, 114, 116, 119, 121, 122, 123, 125, 126, 128, 130, 131, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142};

template <size_t N>
bool Holds(const int (&arrTable)[N], int nValue)
{
    return std::find(std::begin(arrTable), std::end(arrTable), nValue) != std::end(arrTable);
}

Long Trunc(double v)
{
    // The clamp comes before the cast because converting a double outside the target range is
    // undefined; the fraction is dropped towards zero.
    return static_cast<Long>(std::trunc(std::clamp(v, -2147483648.0, 2147483647.0)));
}

// One piece as an 8-bit character of the symbol font.
void Put(CDC* pDC, Long x, Long y, BYTE byPiece)
{
    const char ch = static_cast<char>(byPiece);
    ::TextOutA(pDC->GetSafeHdc(), SaturatedInt(x), SaturatedInt(y), &ch, 1);
}

// Measures of the selected font: T is the cell height, IL the internal leading, IL2 half of that,
// Ave the average width, and s the step T - IL between stacked pieces. Hc is the height asked for,
// which may differ from the T obtained.
struct Metrics {
    Long T = 0, IL = 0, IL2 = 0, Ave = 0, s = 0, Hc = 0;
};

void DrawVertical(FenceGlyph glyph, RECT rc, CDC* pDC, const Metrics& m, int nThickness)
{
    const Pieces pieces = PiecesOf(glyph);
    // A left fence hugs the rectangle's right edge and a right fence its left edge, so spare width
    // falls on the outer side.
    const Long nLeft = IsLeft(glyph) ? Long(rc.right) - nThickness : rc.left;
    const Long x = IsLeft(glyph) ? nLeft + Trunc(m.Ave * 0.24) : nLeft + Trunc(m.Ave * 0.027);
    const Long top = rc.top, bottom = rc.bottom, H = bottom - top;
    if (!IsBrace(glyph)) {
        // Whole steps that fit between the end pieces. A height of 200 with Hc 34 and s 28 gives
        // 132 / 28 = 4; a short fence gives zero or less and the loop draws nothing.
        const Long n = (bottom - 2 * m.Hc - top) / m.s;
        const Long Hb = IsLeft(glyph) ? m.Hc : m.T;
        Put(pDC, x, top - m.IL2, pieces.first);
        Long y = top + m.T - m.IL - m.IL2;
        for (Long i = 0; i < n; ++i, y += m.s)
            Put(pDC, x, y, pieces.extension);
        // The run rarely ends exactly at the last piece, so this extension and the next overlap
        // their neighbours to cover the remainder.
        Put(pDC, x, y - m.T / 2, pieces.extension);
        Put(pDC, x, bottom + 2 * (m.IL - Hb), pieces.extension);
        Put(pDC, x, bottom - Hb + m.IL2, pieces.last);
        return;
    }
    const Long xe = x + FenceExtensionNudge(glyph, nThickness);
    const Long y0 = top - m.IL2;
    // Steps in each half of a brace, between an end piece and the middle. With H 300, T 34 and s
    // 28 it is (150 - 34) / 28, cut to 4.
    const Long nRun = Trunc((H * 0.5 - m.T) / static_cast<double>(m.s));
    Put(pDC, x, y0, pieces.first);
    Put(pDC, x, Trunc(y0 + (H - m.T) * 0.5), pieces.middle);
    const Long y1 = y0 + m.s;
    // Put out regardless of nRun, so even a brace too short for a run has an extension below its
    // top piece.
    Put(pDC, xe, y1, pieces.extension);
    for (Long i = 0; i < nRun; ++i)
        Put(pDC, xe, y1 + i * m.s, pieces.extension);
    // One step above the middle piece, lowered by IL2; it closes the gap that the cut-off fraction
    // of a step leaves.
    Put(pDC, xe, Trunc(m.IL2 + m.IL + y0 + H * 0.5 - m.T * 0.5 - m.T), pieces.extension);
    // The lower run starts one step below the middle piece, raised by IL2 so that they overlap.
    const Long yLower = Trunc(y0 + H * 0.5 + m.T * 0.5 - m.IL - m.IL2);
    for (Long i = 0; i < nRun; ++i)
        Put(pDC, xe, yLower + i * m.s, pieces.extension);
    // Exactly one step above the last piece, closing the lower half whatever the run left open.
    Put(pDC, xe, bottom + m.IL + m.IL2 - 2 * m.T, pieces.extension);
    Put(pDC, x, bottom - m.T + m.IL2, pieces.last);
}

void DrawHorizontal(FenceGlyph glyph, RECT rc, CDC* pDC, const Metrics& m, int nThickness)
{
    const Pieces pieces = PiecesOf(glyph);
    const bool bUnder = glyph == FenceGlyph::UnderBrace;
    ABC arrAbc[4]{};
    // Symbol characters may be reached through the private-use range at 0xF000 or by their plain
    // codes, so the second range is tried when the first fails. Entries 0 to 3 are the first,
    // middle, last and extension pieces.
    if (!pDC->GetCharABCWidths(0xF0EC, 0xF0EF, arrAbc))
        (void)pDC->GetCharABCWidths(0xEC, 0xEF, arrAbc);
    Long arrY[4];
    for (int k = 0; k < 4; ++k) {
        const Long Wk = Long(arrAbc[k].abcA) + arrAbc[k].abcB + arrAbc[k].abcC;
        const Long W0 = Long(arrAbc[0].abcA) + arrAbc[0].abcB + arrAbc[0].abcC;
        // Turned text runs upwards from its origin by its advance width. Adding each piece's own
        // width Wk therefore makes the far ends of all four pieces line up.
        arrY[k] = bUnder ? Long(rc.top) - arrAbc[0].abcC + Wk : Long(rc.bottom) - W0 + Wk;
    }
    const Long yExtension = arrY[3] + FenceExtensionNudge(glyph, nThickness);
    const Long left = rc.left, right = rc.right, L = right - left;
    const Long x0 = bUnder ? left - Trunc(m.Ave * 0.13) : left - Trunc(m.Ave * 0.14);
    const Long nRun = Trunc((L * 0.5 - m.T) / static_cast<double>(m.s));
    const Long Hm = bUnder ? m.T : m.Hc;
    Put(pDC, x0, arrY[0], pieces.first);
    Put(pDC, Trunc(x0 + (L - Hm) * 0.5), arrY[1], pieces.middle);
    const Long x1 = x0 + m.s;
    Put(pDC, x1, yExtension, pieces.extension);
    for (Long i = 0; i < nRun; ++i)
        Put(pDC, x1 + i * m.s, yExtension, pieces.extension);
    const Long xBefore = bUnder ? Trunc(m.IL + x0 + L * 0.5 - m.T * 0.5 - m.Hc) : Trunc(m.IL2 + m.IL + x0 + L * 0.5 - m.T * 0.5 - m.T);
    Put(pDC, xBefore, yExtension, pieces.extension);
    const Long xSecond = Trunc(x0 + L * 0.5 + m.T * 0.5 - m.IL - m.IL2);
    for (Long i = 0; i < nRun; ++i)
        Put(pDC, xSecond + i * m.s, yExtension, pieces.extension);
    Put(pDC, right + m.IL + m.IL2 - 2 * m.T, yExtension, pieces.extension);
    Put(pDC, right - m.T + m.IL2, arrY[2], pieces.last);
}

} // namespace fence_glyphs

int FenceGlyphThickness(FenceGlyph glyph, RECT rc)
{
    const bool bHorizontal = fence_glyphs::IsHorizontal(glyph);
    const fence_glyphs::Long nAcross = bHorizontal ? fence_glyphs::Long(rc.bottom) - rc.top : fence_glyphs::Long(rc.right) - rc.left;
    const fence_glyphs::Long nAlong = bHorizontal ? fence_glyphs::Long(rc.right) - rc.left : fence_glyphs::Long(rc.bottom) - rc.top;
    // Also keeps the division below from meeting a zero divisor.
    if (nAcross <= 0 || nAlong <= 0)
        return 0;
    const double fLimit = fence_glyphs::IsBrace(glyph) ? fence_glyphs::kBraceAspect : fence_glyphs::kFenceAspect;
    // The quotient is a whole number before it is compared. A fence 20 across and 119 along gives
    // 5, under 5.1, so its thickness is 119 / 5.1, cut to 23; at 120 along the quotient is 6 and
    // the thickness stays 20.
    if (static_cast<double>(nAlong / nAcross) < fLimit)
        return SaturatedInt(fence_glyphs::Trunc(nAlong / fLimit));
    return SaturatedInt(nAcross);
}

int FenceExtensionNudge(FenceGlyph glyph, int nThickness)
{
    if (!fence_glyphs::IsBrace(glyph) || nThickness >= fence_glyphs::kNeverNudged)
        return 0;
    if (fence_glyphs::IsHorizontal(glyph))
        return fence_glyphs::Holds(fence_glyphs::kHorizontalUp, nThickness) ? -1 : 0;
    if (fence_glyphs::Holds(fence_glyphs::kVerticalRight, nThickness))
        return 1;
    return fence_glyphs::Holds(fence_glyphs::kVerticalLeft, nThickness) ? -1 : 0;
}

int FenceGlyphFontHeight(int nThickness)
{
    // A thickness of 25 gives 42.5, cut to 42.
    return SaturatedInt(fence_glyphs::Trunc(nThickness * fence_glyphs::kFontPerThickness));
}

void DrawFenceGlyph(FenceGlyph glyph, RECT rc, CDC* pDC, COLORREF crColor)
{
    const int nThickness = FenceGlyphThickness(glyph, rc);
    if (pDC == nullptr || nThickness <= 0)
        return;
    const bool bHorizontal = fence_glyphs::IsHorizontal(glyph);
    fence_glyphs::Metrics m;
    m.Hc = FenceGlyphFontHeight(nThickness);
    CFont font;
    if (!font.CreateFont(static_cast<int>(m.Hc), nThickness, bHorizontal ? fence_glyphs::kQuarterTurn : 0, 0,
                         fence_glyphs::kGlyphWeight, 0, 0, 0, SYMBOL_CHARSET, OUT_CHARACTER_PRECIS, CLIP_CHARACTER_PRECIS,
                         ANTIALIASED_QUALITY, 0, u"Symbol"))
        return;
    // Declared after the font, so the device context is restored before the font is destroyed.
    CDCSaver saved(*pDC);
    pDC->SelectObject(&font);
    pDC->SetTextColor(crColor);
    // The pieces overlap on purpose; an opaque background would erase parts of those already
    // drawn.
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    // The metrics are those of the font selected above, so this must not move before the
    // selection.
    TEXTMETRICW tm{};
    pDC->GetTextMetrics(&tm);
    m.T = tm.tmHeight;
    m.IL = tm.tmInternalLeading;
    m.IL2 = m.IL / 2;
    m.Ave = tm.tmAveCharWidth;
    m.s = m.T - m.IL;
    // A font without a step between its pieces would stack them without end: draw nothing.
    if (m.s <= 0)
        return;
    if (bHorizontal)
        fence_glyphs::DrawHorizontal(glyph, rc, pDC, m, nThickness);
    else
        fence_glyphs::DrawVertical(glyph, rc, pDC, m, nThickness);
}

// Defines painters with one shared signature, each fixing the glyph and packing the four edges
// into a rectangle.
#define LUMORA_FENCE_PAINTER(name, glyph)                                                     \
    void name(int left, int top, int right, int bottom, CDC* pDC, COLORREF crColor)          \
    {                                                                                         \
        DrawFenceGlyph(FenceGlyph::glyph, RECT{left, top, right, bottom}, pDC, crColor);      \
    }

LUMORA_FENCE_PAINTER(DrawTallLeftParen, LeftParen)
LUMORA_FENCE_PAINTER(DrawTallRightParen, RightParen)
LUMORA_FENCE_PAINTER(DrawTallLeftBracket, LeftBracket)
LUMORA_FENCE_PAINTER(DrawTallRightBracket, RightBracket)
LUMORA_FENCE_PAINTER(DrawTallLeftBrace, LeftBrace)
LUMORA_FENCE_PAINTER(DrawTallRightBrace, RightBrace)
LUMORA_FENCE_PAINTER(DrawUnderBrace, UnderBrace)
LUMORA_FENCE_PAINTER(DrawOverBrace, OverBrace)

#undef LUMORA_FENCE_PAINTER
