// Drawing of the bracket family: stroke fences as one path, fences of one font glyph, and tall
// fences stacked from the font's pieces.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "formula/BracketEqu.h"
#include "formula/FenceGlyphs.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/FontTypes.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/SaturatedMath.h"

namespace bracket_equ_draw {

// Limits the rectangle's edges and the converted lengths alike. Sums of them are taken in 64 bits,
// and Pt brings the results back to 32-bit points.
constexpr int kFarDevice = 1 << 26;
// Windows maps the characters of a symbol font to 0xF000 plus their byte code, so 0xF028 stands
// for 0x28, the left parenthesis.
constexpr WCHAR kLeftParen = 0xF028;
constexpr WCHAR kRightParen = 0xF029;
constexpr WCHAR kLeftSquare = 0xF05B;
constexpr WCHAR kRightSquare = 0xF05D;
constexpr WCHAR kLeftBrace = 0xF07B;
constexpr WCHAR kRightBrace = 0xF07D;
constexpr int kGlyphWeight = 500;

using Long = std::int64_t;

POINT Pt(Long x, Long y)
{
    return POINT{SaturatedInt(x), SaturatedInt(y)};
}

BOOL IsFar(RECT rc)
{
    for (LONG nEdge : {rc.left, rc.top, rc.right, rc.bottom})
        if (nEdge < -kFarDevice || nEdge > kFarDevice)
            return TRUE;
    return FALSE;
}

// A figure of the path: a move and the lines from it.
using BracketFigure = std::vector<POINT>;

void StrokeFigures(CDC* pDC, const std::vector<BracketFigure>& arrFigures, int nWidth, COLORREF crColor, DWORD dwEnds)
{
    CDCSaver saved(*pDC);
    const LOGBRUSH brush{BS_SOLID, crColor, 0};
    // End caps and joins take effect on geometric pens, hence PS_GEOMETRIC. A thickness that
    // converts to 0 is still drawn 1 wide.
    CPen pen(static_cast<int>(PS_GEOMETRIC | PS_SOLID | dwEnds), std::max(nWidth, 1), &brush);
    pDC->SelectObject(&pen);
    pDC->BeginPath();
    // The move at the start of a figure opens a new subpath, so separate fences are not connected,
    // while the corners within a figure are joined. Nothing shows until StrokePath draws the
    // finished path with the selected pen.
    for (const BracketFigure& figure : arrFigures) {
        if (figure.empty())
            continue;
        pDC->MoveTo(figure.front());
        for (size_t i = 1; i < figure.size(); ++i)
            pDC->LineTo(figure[i]);
    }
    pDC->EndPath();
    pDC->StrokePath();
}

} // namespace bracket_equ_draw

using bracket_equ_draw::BracketFigure;
using bracket_equ_draw::Long;

struct CBracketEqu::DeviceLengths {
    Long t = 0;   // thickness
    Long g = 0;   // gap
    Long p = 0;   // inner pad
    Long w = 0;   // fence width
    Long s = 0;   // serif or arm
    Long f = 0;   // the width of a glyph or tall fence box
};

CBracketEqu::DeviceLengths CBracketEqu::ConvertLengths(CUnitMapper* pMapper, Shape shape) const
{
    auto length = [&](Long nValue, int nAxis) {
        return Long(std::clamp(LengthToDevice(pMapper, SaturatedInt(nValue), nAxis), -bracket_equ_draw::kFarDevice,
                               bracket_equ_draw::kFarDevice));
    };
    DeviceLengths len;
    len.t = length(GetParam(kRule), kEquationAxisY);
    len.g = length(GetParam(kGap), kEquationAxisX);
    len.p = length(GetParam(kPadInner), kEquationAxisY);
    len.w = length(GetParam(kFenceWidth), kEquationAxisX);
    // The arm of an angle is converted along x, that of a square, floor or ceiling bracket along
    // y; the results can differ when the mapper scales its axes differently.
    const BOOL bAlongX = shape == Shape::Angle || shape == Shape::ArmAngle || m_nMember == 31;
    len.s = length(GetParam(kArmLength), bAlongX ? kEquationAxisX : kEquationAxisY);
    // Converted as one sum, so the box is brought to whole device units once rather than three
    // times.
    len.f = length(Long(GetParam(kRule)) + GetParam(kFenceWidth) + GetParam(kGap), kEquationAxisX);
    return len;
}

void CBracketEqu::DrawDecorations(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    if (m_nMember == 32)
        return;
    const RECT R = ToDevice(pDC, pMapper, m_rcBounds);
    // A formula this far off the page, or without width, draws nothing.
    if (bracket_equ_draw::IsFar(R) || R.right <= R.left || R.bottom <= R.top)
        return;
    // For a given member one of the two calls has nothing to draw: DrawStrokes ignores the glyph
    // shapes and DrawFences returns for members without them. Their order is therefore free.
    DrawStrokes(pDC, pMapper, R);
    DrawFences(pDC, pMapper, R);
}

// The stroke fences of both sides in one path; x runs inward from each side's edge.
void CBracketEqu::DrawStrokes(CDC* pDC, CUnitMapper* pMapper, RECT R) const
{
    std::vector<BracketFigure> arrFigures;
    int nWidth = 1;
    for (const BOOL bLeft : {TRUE, FALSE}) {
        const Shape shape = bLeft ? LeftShape() : RightShape();
        const DeviceLengths len = ConvertLengths(pMapper, shape);
        nWidth = SaturatedInt(len.t);
        const Long X = bLeft ? R.left : R.right;
        const Long d = bLeft ? 1 : -1;
        // Brackets and angles are inset by 4t + p, full bars by p alone. From 0 to 200 with t = 2
        // and p = 0, the first run from 8 to 192 and the bars from 0 to 200.
        const Long y1 = R.top + 4 * len.t + len.p, y2 = R.bottom - 4 * len.t - len.p;
        const Long ym = (Long(R.top) + R.bottom) / 2, yt = R.top + len.p, yb = R.bottom - len.p;
        // With g = 4, s = 8 and t = 2 the left spine is at X + 4 and its arms end at X + 14; on
        // the right d = -1 makes these X - 4 and X - 14.
        const Long xg = X + d * len.g, xArm = X + d * (len.g + len.s + len.t);
        switch (shape) {
        case Shape::Square:
            arrFigures.push_back({bracket_equ_draw::Pt(xArm, y1), bracket_equ_draw::Pt(xg, y1), bracket_equ_draw::Pt(xg, y2), bracket_equ_draw::Pt(xArm, y2)});
            break;
        case Shape::ReversedSquare: {
            // The arms turn away from the slot: with the numbers above, 4 + 2 - 8 = -2 puts their
            // ends 2 outside the edge.
            const Long xOut = X + d * (len.g + len.t - len.s);
            arrFigures.push_back({bracket_equ_draw::Pt(xOut, y1), bracket_equ_draw::Pt(xg, y1), bracket_equ_draw::Pt(xg, y2), bracket_equ_draw::Pt(xOut, y2)});
            break;
        }
        case Shape::Angle:
            // The open ends lie s from the edge, not s + t from the vertex as in ArmAngle, so s
            // must exceed g for the angle to open toward the slot.
            arrFigures.push_back({bracket_equ_draw::Pt(X + d * len.s, y1), bracket_equ_draw::Pt(xg, ym), bracket_equ_draw::Pt(X + d * len.s, y2)});
            break;
        case Shape::ArmAngle:
            arrFigures.push_back({bracket_equ_draw::Pt(xArm, y1), bracket_equ_draw::Pt(xg, ym), bracket_equ_draw::Pt(xArm, y2)});
            break;
        case Shape::Bar:
            arrFigures.push_back({bracket_equ_draw::Pt(xg, yt), bracket_equ_draw::Pt(xg, yb)});
            break;
        case Shape::DoubleBar:
            // The two lines are 2t apart and t wide, which leaves t clear between them.
            arrFigures.push_back({bracket_equ_draw::Pt(xg - len.t, yt), bracket_equ_draw::Pt(xg - len.t, yb)});
            arrFigures.push_back({bracket_equ_draw::Pt(xg + len.t, yt), bracket_equ_draw::Pt(xg + len.t, yb)});
            break;
        case Shape::Floor:
            arrFigures.push_back({bracket_equ_draw::Pt(xg, y1), bracket_equ_draw::Pt(xg, y2), bracket_equ_draw::Pt(xArm, y2)});
            break;
        case Shape::Ceiling:
            arrFigures.push_back({bracket_equ_draw::Pt(xArm, y1), bracket_equ_draw::Pt(xg, y1), bracket_equ_draw::Pt(xg, y2)});
            break;
        case Shape::ShortBar:
            arrFigures.push_back({bracket_equ_draw::Pt(xg, y1), bracket_equ_draw::Pt(xg, y2)});
            break;
        default:
            break;
        }
        // The middle bar is added once, in the left pass. Slot 0 ends t + g + w plus its own width
        // from the left edge, so the bar stands one fence width beyond it, within the 2W + T that
        // MeasureTwoSlots left between the slots.
        if (m_nMember == 31 && bLeft) {
            const RECT S0 = ToDevice(pDC, pMapper, BoundsOf(GetSlot(0)));
            const Long xBar = R.left + len.g + len.t + 2 * len.w + (Long(S0.right) - S0.left);
            arrFigures.push_back({bracket_equ_draw::Pt(xBar, y1), bracket_equ_draw::Pt(xBar, y2)});
        }
    }
    // Glyph members arrive here with no figures and need no pen. Flat caps end the strokes at
    // their points, and mitred joins keep the corners sharp.
    if (!arrFigures.empty())
        bracket_equ_draw::StrokeFigures(pDC, arrFigures, nWidth, m_crColor, PS_ENDCAP_FLAT | PS_JOIN_MITER);
}

// The glyph-capable fences: one glyph of "Symbol" for a one-row slot of glyph height, else a
// tall fence in a box inset by 5/12 of its width.
void CBracketEqu::DrawFences(CDC* pDC, CUnitMapper* pMapper, RECT R) const
{
    if (!IsGlyphCapable())
        return;
    const DeviceLengths len = ConvertLengths(pMapper, Shape::Paren);
    const BOOL bGlyph = IsGlyphSized(GetSlot(0), Long(m_rcBounds.bottom) - m_rcBounds.top);
    // A glyph gets the full height; a tall fence in a box 98 wide is held 5 * 98 / 12 = 40 away
    // from the top and the bottom.
    const Long k = bGlyph ? 0 : 5 * len.f / 12;
    for (const BOOL bLeft : {TRUE, FALSE}) {
        const Shape shape = bLeft ? LeftShape() : RightShape();
        if (shape != Shape::Paren && shape != Shape::SquareGlyph && shape != Shape::Brace)
            continue;
        const RECT rcBox = bLeft ? MakeRect(R.left, R.top + k, R.left + len.f, R.bottom - k)
                                 : MakeRect(R.right - len.f, R.top + k, R.right, R.bottom - k);
        if (bGlyph)
            DrawGlyphFence(pDC, rcBox, shape, bLeft, SaturatedInt(len.w));
        else
            DrawTallFence(pDC, rcBox, shape, bLeft);
    }
}

void CBracketEqu::DrawGlyphFence(CDC* pDC, RECT rcBox, Shape shape, BOOL bLeft, int nFenceWidth) const
{
    const Long nBoxHeight = Long(rcBox.bottom) - rcBox.top;
    const Long f = Long(rcBox.right) - rcBox.left;
    if (nBoxHeight <= 0 || f <= 0)
        return;
    const BOOL bBrace = shape == Shape::Brace;
    // Declared before the saver, so the device context gets its former font back before this one
    // is destroyed.
    CFont font;
    // The font is asked for higher than the box: 100 / 0.825 gives 121. Parentheses and square
    // brackets also ask for a wider character than braces, f + nFenceWidth instead of f.
    if (!font.CreateFont(SaturatedInt(static_cast<Long>(nBoxHeight / 0.825)), SaturatedInt(bBrace ? f : f + nFenceWidth), 0, 0,
                         bracket_equ_draw::kGlyphWeight, 0, 0, 0, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                         CLIP_CHARACTER_PRECIS, ANTIALIASED_QUALITY, 0, u"Symbol"))
        return;
    CDCSaver saved(*pDC);
    pDC->SelectObject(&font);
    pDC->SetTextColor(m_crColor);
    pDC->SetBkMode(TRANSPARENT);
    TEXTMETRICW tm{};
    pDC->GetTextMetrics(&tm);
    WCHAR ch = 0;
    Long x = rcBox.left;
    switch (shape) {
    case Shape::Paren:
        ch = bLeft ? bracket_equ_draw::kLeftParen : bracket_equ_draw::kRightParen;
        break;
    case Shape::SquareGlyph:
        ch = bLeft ? bracket_equ_draw::kLeftSquare : bracket_equ_draw::kRightSquare;
        break;
    default:
        ch = bLeft ? bracket_equ_draw::kLeftBrace : bracket_equ_draw::kRightBrace;
        break;
    }
    // Right glyphs start at the box's left edge; left ones are shifted by the selected font's
    // average width. With an average of 180 and a fence width of 77, a brace moves by 60 and a
    // parenthesis by 90 - 77 = 13.
    if (bLeft)
        x = bBrace ? rcBox.left + tm.tmAveCharWidth / 3 : rcBox.left + tm.tmAveCharWidth / 2 - nFenceWidth;
    // Raising the text by the internal leading puts the font's accent space above the box.
    pDC->TextOut(SaturatedInt(x), SaturatedInt(Long(rcBox.top) - tm.tmInternalLeading), &ch, 1);
}

// A tall fence stacked from the font's fence pieces to the box's height.
void CBracketEqu::DrawTallFence(CDC* pDC, RECT rcBox, Shape shape, BOOL bLeft) const
{
    // DrawFences lets three shapes through, so what is neither Paren nor SquareGlyph is a brace.
    FenceGlyph glyph = bLeft ? FenceGlyph::LeftBrace : FenceGlyph::RightBrace;
    if (shape == Shape::Paren)
        glyph = bLeft ? FenceGlyph::LeftParen : FenceGlyph::RightParen;
    else if (shape == Shape::SquareGlyph)
        glyph = bLeft ? FenceGlyph::LeftBracket : FenceGlyph::RightBracket;
    DrawFenceGlyph(glyph, rcBox, pDC, m_crColor);
}
