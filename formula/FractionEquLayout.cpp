// Sizing and placement of the fraction family.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "formula/FractionEqu.h"
#include "platform/gdi/SaturatedMath.h"
#include "text/TextEditObj.h"

namespace fraction_equ {

using Long = std::int64_t;

// Works out the box and baseline a member needs, then puts its slots into the rectangle it is
// given. Measuring reads the slots' current bounds, stores derived parameters such as the rule
// thickness, and reports a rectangle with the baseline as a distance up from its bottom. Placement
// and drawing read those parameters back, so measuring has to run first. The measuring and placing
// sums of a member mirror each other and must change together. Slots are seen through 64-bit
// copies of their bounds, in which an absent slot is all zeros and takes no room.
struct SlotBox {
    Long l = 0, t = 0, r = 0, b = 0, w = 0, h = 0, d = 0;
    Long a() const { return h - d; }
};

SlotBox BoxOf(CDrawableObj* pSlot)
{
    SlotBox box;
    if (pSlot == nullptr)
        return box;
    RECT rc{};
    pSlot->GetBounds(&rc);
    box = SlotBox{rc.left, rc.top, rc.right, rc.bottom, Long(rc.right) - rc.left, Long(rc.bottom) - rc.top,
                  pSlot->GetBaselineOffset()};
    return box;
}

// A quotient of a length by the slope, truncated toward zero and held inside the int range.
Long Run(Long nLength, double k)
{
    const double v = std::trunc(static_cast<double>(nLength) / k);
    return static_cast<Long>(std::clamp(v, -2147483648.0, 2147483647.0));
}

// A text that reports no rows counts as one row.
Long RowsOf(CDrawableObj* pSlot)
{
    // The cast gives null for an absent slot or one that is not text. The result is at least 1, so
    // MeasureDivision can divide by it.
    const auto* pText = dynamic_cast<const CTextEditObj*>(pSlot);
    return pText != nullptr ? std::max(1, pText->GetRowCount()) : 1;
}

} // namespace fraction_equ

using fraction_equ::BoxOf;
using fraction_equ::Long;
using fraction_equ::SlotBox;

void CFractionEqu::MeasureLayout()
{
    MeasureAtLineHeight(GetMaxFontHeight());
}

void CFractionEqu::MeasureAtLineHeight(int nLineHeight)
{
    switch (m_nMember) {
    case 1:
    case 2:
        MeasureStacked(nLineHeight);
        break;
    case 3:
    case 4:
        MeasureSlanted(nLineHeight);
        break;
    case 5:
        MeasureSlash(nLineHeight);
        break;
    case 7:
        MeasureSquareRoot(nLineHeight);
        break;
    case 8:
        MeasureRoot(nLineHeight);
        break;
    case 9:
        MeasureDivision(nLineHeight);
        break;
    case 10:
        MeasureQuotientDivision(nLineHeight);
        break;
    default:
        MeasureFence(nLineHeight);
        break;
    }
}

void CFractionEqu::PlaceInRect(RECT rc)
{
    // The base call runs first, so the slot positions set below are the ones that stand.
    CEquation::PlaceInRect(rc);
    switch (m_nMember) {
    case 1:
    case 2:
        PlaceStacked(rc);
        break;
    case 3:
    case 4:
        PlaceSlanted(rc);
        break;
    case 5:
        PlaceSlash(rc);
        break;
    case 8:
        PlaceRoot(rc);
        break;
    case 10:
        PlaceQuotientDivision(rc);
        break;
    default:
        PlaceInMargins(rc);
        break;
    }
}

// ---- fractions

void CFractionEqu::MeasureStacked(int nLineHeight)
{
    SetParam(kStackRule, EquationRuleThickness(nLineHeight));
    const Long T = GetParam(kStackRule), G = GetParam(kStackGap), V = GetParam(kStackOverhang);
    const Long P1 = GetParam(kStackPadInner), P2 = GetParam(kStackPadOuter);
    const SlotBox N = BoxOf(GetSlot(0));
    const SlotBox D = BoxOf(GetSlot(1));
    const SlotBox& X = N.w > D.w ? N : D;
    const Long nTop = N.t - P1 - (m_nMember == 1 ? T : 0);
    // For member 2 the baseline falls where DrawStacked puts the rule. With pads 10 and 5,
    // thickness 4 and slots 100 and 80 high, the box is 214 high and the baseline 99 above its
    // bottom, which is 115 below the top.
    SetMeasured(MakeRect(X.l - G - V, nTop, X.r + G + V, N.b + T + 2 * P2 + P1 + D.h), SaturatedInt(P2 + P1 + D.h + T));
}

void CFractionEqu::PlaceStacked(RECT rc)
{
    const Long T = GetParam(kStackRule), P1 = GetParam(kStackPadInner), P2 = GetParam(kStackPadOuter);
    const Long nMid = (Long(rc.left) + rc.right) / 2;
    const SlotBox N = BoxOf(GetSlot(0));
    const SlotBox D = BoxOf(GetSlot(1));
    MoveSlotTo(GetSlot(0), SaturatedInt(nMid - N.w / 2), SaturatedInt(rc.top + P1));
    const Long nBottom = rc.top + P1 + N.h;
    MoveSlotTo(GetSlot(1), SaturatedInt(nMid - D.w / 2), SaturatedInt(nBottom + T + 2 * P2));
}

void CFractionEqu::MeasureSlanted(int nLineHeight)
{
    SetParam(kSlantRule, EquationRuleThickness(nLineHeight));
    const double k = SlantTangent(GetParam(kSlantAngle));
    const Long W = GetParam(kSlantFenceWidth), P1 = GetParam(kSlantPadInner), P2 = GetParam(kSlantPadOuter);
    const Long E = GetParam(kSlantGap);
    const SlotBox N = BoxOf(GetSlot(0));
    const SlotBox D = BoxOf(GetSlot(1));
    // Each side takes the larger of its own slot's width and the run the stroke needs over the
    // other slot's height. At slope 1 a numerator 100 high beside a denominator 60 wide reserves
    // 100, and beside one 150 wide it reserves 150.
    const Long nRight = D.w < N.h / k ? fraction_equ::Run(N.h, k) + W + P1 : D.w + W + P1;
    const Long nLeft = N.w < D.h / k ? -(fraction_equ::Run(D.h, k) + W + P1) : -(N.w + W + P1);
    // The slots are 2 * E apart vertically, and the baseline lies in the middle of that space.
    SetMeasured(MakeRect(nLeft, N.t - P2, nRight, N.b + 2 * E + P2 + D.h), SaturatedInt(E + P2 + D.h));
}

void CFractionEqu::PlaceSlanted(RECT rc)
{
    const double k = SlantTangent(GetParam(kSlantAngle));
    const Long W = GetParam(kSlantFenceWidth), P2 = GetParam(kSlantPadOuter);
    const SlotBox N = BoxOf(GetSlot(0));
    const SlotBox D = BoxOf(GetSlot(1));
    // A numerator narrower than the run over the denominator's height is pushed right to end at
    // that run. With W 5, width 40 and run 100 it ends 105 from the left edge; at width 150 it
    // starts at W.
    const Long nNumRight = N.w > D.h / k ? rc.left + W + N.w : rc.left + W + fraction_equ::Run(D.h, k);
    MoveSlotTo(GetSlot(0), SaturatedInt(nNumRight - N.w), SaturatedInt(rc.top + P2));
    const Long nDenLeft = D.w > N.h / k ? rc.right - W - D.w : rc.right - fraction_equ::Run(N.h, k) - P2;
    MoveSlotTo(GetSlot(1), SaturatedInt(nDenLeft), SaturatedInt(rc.bottom - P2 - D.h));
}

CFractionEqu::SlashColumns CFractionEqu::SlashColumnsOf(Long a0, Long d0, Long w0, Long a1, Long d1, Long w1) const
{
    const double k = SlantTangent(GetParam(kSlantAngle));
    SlashColumns cols;
    cols.nAscent = std::max(a0, a1);
    cols.nDescent = std::max(d0, d1);
    // A column is the slot's width plus the run of its ascent, but never less than the run the
    // stroke itself needs on that side. At slope 1, with ascents 80 and 60, descents of 20 and
    // widths 50 and 10, the numerator takes 50 + 80 = 130, while the denominator takes 80 instead
    // of 70.
    cols.nNumerator = w0 < cols.nDescent / k - a0 / k ? fraction_equ::Run(cols.nDescent, k) : w0 + fraction_equ::Run(a0, k);
    cols.nDenominator = w1 < cols.nAscent / k - a1 / k ? fraction_equ::Run(cols.nAscent, k) : w1 + fraction_equ::Run(a1, k);
    return cols;
}

void CFractionEqu::MeasureSlash(int nLineHeight)
{
    SetParam(kSlantRule, EquationRuleThickness(nLineHeight));
    const Long W = GetParam(kSlantFenceWidth), P1 = GetParam(kSlantPadInner), P2 = GetParam(kSlantPadOuter);
    const Long Q = GetParam(kSlashPad);
    const SlotBox N = BoxOf(GetSlot(0));
    const SlotBox D = BoxOf(GetSlot(1));
    const SlashColumns cols = SlashColumnsOf(N.a(), N.d, N.w, D.a(), D.d, D.w);
    SetMeasured(MakeRect(0, 0, cols.nNumerator + 2 * (P1 + W) + cols.nDenominator, cols.nAscent + cols.nDescent + 2 * (P2 + Q)),
                SaturatedInt(P2 + Q + cols.nDescent));
}

void CFractionEqu::PlaceSlash(RECT rc)
{
    const double k = SlantTangent(GetParam(kSlantAngle));
    const Long W = GetParam(kSlantFenceWidth), P2 = GetParam(kSlantPadOuter), Q = GetParam(kSlashPad);
    const SlotBox N = BoxOf(GetSlot(0));
    const SlotBox D = BoxOf(GetSlot(1));
    const SlashColumns cols = SlashColumnsOf(N.a(), N.d, N.w, D.a(), D.d, D.w);
    // Both slots stand on this one baseline: a slot 100 high with a baseline offset of 20 gets its
    // top 80 above it.
    const Long nLine = rc.bottom - (P2 + Q + cols.nDescent);
    // The numerator's lower right corner is nearest the rising stroke, so it backs off by the run
    // of its descent. The denominator's upper left corner is the near one and moves right by the
    // run of its ascent.
    const Long nNumRight = rc.left + W + cols.nNumerator - fraction_equ::Run(N.d, k);
    MoveSlotTo(GetSlot(0), SaturatedInt(nNumRight - N.w), SaturatedInt(nLine + N.d - N.h));
    const Long nDenLeft = rc.right - W - cols.nDenominator + fraction_equ::Run(D.a(), k);
    MoveSlotTo(GetSlot(1), SaturatedInt(nDenLeft), SaturatedInt(nLine + D.d - D.h));
}

// ---- radicals, divisions, fences and the box

void CFractionEqu::SizeRadical(int nLineHeight, Long nSlotHeight)
{
    // The sign's sizes are multiples of this unit. A line height of 270 gives 10, a run of 110 and
    // a tick of 30; under 27 the unit is 0 and StrokePath still draws one wide. The hook is 90
    // here, or 200 once the slot is 900 high.
    const int e = nLineHeight / 27;
    SetParam(kSignRule, e);
    SetParam(kSignWidth, SaturatedInt(Long(11) * e));
    SetParam(kTickWidth, SaturatedInt(Long(3) * e));
    const Long nRaised = static_cast<Long>(std::trunc(static_cast<double>(nSlotHeight) / 4.5));
    SetParam(kHookHeight, SaturatedInt(std::max(Long(9) * e, nRaised)));
}

void CFractionEqu::MeasureSquareRoot(int nLineHeight)
{
    const SlotBox S = BoxOf(GetSlot(0));
    SizeRadical(nLineHeight, S.h);
    const Long e = GetParam(kSignRule);
    const Long G = GetParam(kSignGap), W = GetParam(kSignFenceWidth);
    const Long P1 = GetParam(kSignPadInner), P2 = GetParam(kSignPadOuter);
    // The 14 units are the run of 11 plus the tick of 3. These four distances must equal
    // SignMargins for member 7, which places the slot.
    SetMeasured(MakeRect(S.l - (G + 14 * e + W), S.t - (P1 + P2 + e), S.r + G + W, S.b + P1), SaturatedInt(S.d + P1));
}

void CFractionEqu::MeasureRoot(int nLineHeight)
{
    const SlotBox R = BoxOf(GetSlot(0));
    const SlotBox X = BoxOf(GetSlot(1));
    SizeRadical(nLineHeight, R.h);
    const Long e = GetParam(kSignRule), S = GetParam(kSignWidth), H = GetParam(kHookHeight);
    const Long G = GetParam(kSignGap), W = GetParam(kSignFenceWidth);
    const Long P1 = GetParam(kSignPadInner), P2 = GetParam(kSignPadOuter), I = GetParam(kIndexGap);
    // The index ends half the run left of the sign's corner, so it sticks out once it is wider
    // than the tick plus the other half. With a unit of 10 that limit is 30 + 55 = 85.
    const Long nLeft = 3 * e + S / 2 < X.w ? R.l - (G + S / 2 + W + X.w) : R.l - (G + 14 * e + W);
    // The index stands on the hook, and the box grows upward when it rises past the overbar. With
    // P2 5, unit 10, radicand 300, gap 10 and hook 90 there is room for 215; an index 250 high
    // raises the top by 35.
    const Long nTop = P2 + e + R.h - I - H < X.h ? R.b - I - P1 - H - X.h : R.t - P2 - P1 - e;
    SetMeasured(MakeRect(nLeft, nTop, R.r + W + P1, R.b + P1), SaturatedInt(R.d + P1));
}

void CFractionEqu::PlaceRoot(RECT rc)
{
    const Long S = GetParam(kSignWidth), H = GetParam(kHookHeight);
    const Long G = GetParam(kSignGap), W = GetParam(kSignFenceWidth);
    const Long P1 = GetParam(kSignPadInner), I = GetParam(kIndexGap);
    const SlotBox R = BoxOf(GetSlot(0));
    const SlotBox X = BoxOf(GetSlot(1));
    const Long nRadicandLeft = rc.right - G - W - R.w;
    MoveSlotTo(GetSlot(0), SaturatedInt(nRadicandLeft), SaturatedInt(rc.bottom - P1 - R.h));
    const Long nIndexRight = nRadicandLeft - (S / 2 + W);
    MoveSlotTo(GetSlot(1), SaturatedInt(nIndexRight - X.w), SaturatedInt(rc.bottom - P1 - I - H - X.h));
}

void CFractionEqu::MeasureDivision(int nLineHeight)
{
    SetParam(kSignRule, EquationRuleThickness(nLineHeight));
    const SlotBox S = BoxOf(GetSlot(0));
    // Dividing by the rows ties the bow to the height of one row: 300 over three rows gives 34,
    // the same as a single row of 100.
    const Long nBow = static_cast<Long>(std::trunc(S.h * 0.34 / fraction_equ::RowsOf(GetSlot(0))));
    SetParam(kSignWidth, SaturatedInt(nBow));
    const Long T = GetParam(kSignRule), G = GetParam(kSignGap), W = GetParam(kSignFenceWidth);
    const Long P1 = GetParam(kSignPadInner), P2 = GetParam(kSignPadOuter);
    SetMeasured(MakeRect(S.l - (G + W) - nBow, S.t - (P2 + P1 + T), S.r + G + W, S.b + P1), SaturatedInt(S.d + P1));
}

void CFractionEqu::MeasureQuotientDivision(int nLineHeight)
{
    SetParam(kSignRule, EquationRuleThickness(nLineHeight));
    const Long T = GetParam(kSignRule), G = GetParam(kSignGap), W = GetParam(kSignFenceWidth);
    const Long P1 = GetParam(kSignPadInner), P2 = GetParam(kSignPadOuter), S = GetParam(kSignWidth);
    const SlotBox Q = BoxOf(GetSlot(0));
    const SlotBox D = BoxOf(GetSlot(1));
    // The left end of the bow. A dividend from 100 to 300 with S 30 and W 5 starts at 65 and spans
    // 235, so a quotient 250 wide sets the box edges instead.
    const Long o = D.l - S - W;
    const BOOL bQuotientWider = D.r - o < Q.w;
    const Long nLeft = bQuotientWider ? Q.l - G : o - G;
    const Long nRight = bQuotientWider ? Q.r + G : D.r + G;
    SetMeasured(MakeRect(nLeft, Q.t - P1, nRight, Q.b + T + 2 * P2 + P1 + D.h), SaturatedInt(D.d + P1));
}

void CFractionEqu::PlaceQuotientDivision(RECT rc)
{
    const Long T = GetParam(kSignRule), G = GetParam(kSignGap);
    const Long P1 = GetParam(kSignPadInner), P2 = GetParam(kSignPadOuter);
    const SlotBox Q = BoxOf(GetSlot(0));
    const SlotBox D = BoxOf(GetSlot(1));
    // Both slots end at the same right edge, so the quotient stands over the dividend's end.
    const Long nRight = rc.right - G;
    MoveSlotTo(GetSlot(0), SaturatedInt(nRight - Q.w), SaturatedInt(rc.top + P1));
    MoveSlotTo(GetSlot(1), SaturatedInt(nRight - D.w), SaturatedInt(rc.top + P1 + Q.h + T + 2 * P2));
}

// MeasureFence adds these margins and PlaceInMargins takes them off again, so a slot placed in its
// measured rectangle gets its own size back. For the fences and the box, the thickness T is added
// just on sides that carry a bar.
CFractionEqu::Margins CFractionEqu::SignMargins() const
{
    const Long T = GetParam(kSignRule), G = GetParam(kSignGap), W = GetParam(kSignFenceWidth);
    const Long P1 = GetParam(kSignPadInner), P2 = GetParam(kSignPadOuter);
    switch (m_nMember) {
    case 7:
        return {G + 14 * T + W, P2 + T + P1, G + W, P1};
    case 9:
        return {GetParam(kSignWidth) + G + W, P2 + T + P1, G + W, P1};
    case 11:
        return {G + W + T, P2 + P1 + T, W + G, P1};
    case 12:
        return {G + W, P2 + P1 + T, G + W + T, P1};
    case 13:
        return {G + W + T, P1, W + G, P2 + P1 + T};
    case 14:
        return {G + W, P1, G + W + T, P2 + P1 + T};
    default:
        return {W + G + T, P2 + P1 + T, W + G + T, P2 + P1 + T};
    }
}

void CFractionEqu::MeasureFence(int nLineHeight)
{
    SetParam(kSignRule, EquationRuleThickness(nLineHeight));
    const SlotBox S = BoxOf(GetSlot(0));
    const Margins m = SignMargins();
    SetMeasured(MakeRect(S.l - m.nLeft, S.t - m.nTop, S.r + m.nRight, S.b + m.nBottom), SaturatedInt(S.d + m.nBottom));
}

void CFractionEqu::PlaceInMargins(RECT rc)
{
    const Margins m = SignMargins();
    // The slot is given the whole inner rectangle instead of just being moved, so it takes up a
    // size different from the measured one.
    if (CDrawableObj* pSlot = GetSlot(0))
        pSlot->PlaceInRect(MakeRect(rc.left + m.nLeft, rc.top + m.nTop, rc.right - m.nRight, rc.bottom - m.nBottom));
}
