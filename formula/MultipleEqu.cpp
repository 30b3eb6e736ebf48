/*
 * Lays out operator templates whose sign and limit arrangement are both decoded from the member
 * number. Slot 0 holds the operand, slot 1 the lower limit and slot 2 the upper one. MeasureSign
 * stores the sign's height, drop and width as parameters; MeasureLayout combines them with the
 * slot boxes into bounds and a baseline, and PlaceInRect later works back from the given rectangle
 * to the slot positions. Measuring and placing express the same geometry twice, so a changed gap
 * or fraction in one needs its match in the other. Y grows downward, and sums are kept in 64 bits
 * until the bounds are set.
 */
#include "formula/MultipleEqu.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "framework/DocData.h"
#include "framework/TypeRegistration.h"
#include "platform/gdi/SaturatedMath.h"
#include "text/FontInfo.h"

IMPLEMENT_DYNAMIC(CMultipleEqu, COperatorEqu)
IMPLEMENT_DYNCREATE(CMultipleEqu01, CMultipleEqu)
IMPLEMENT_DYNCREATE(CMultipleEqu02, CMultipleEqu)
IMPLEMENT_DYNCREATE(CMultipleEqu03, CMultipleEqu)
IMPLEMENT_DYNCREATE(CMultipleEqu04, CMultipleEqu)
IMPLEMENT_DYNCREATE(CMultipleEqu05, CMultipleEqu)
IMPLEMENT_DYNCREATE(CMultipleEqu06, CMultipleEqu)
IMPLEMENT_DYNCREATE(CMultipleEqu07, CMultipleEqu)
IMPLEMENT_DYNCREATE(CMultipleEqu08, CMultipleEqu)
IMPLEMENT_DYNCREATE(CMultipleEqu09, CMultipleEqu)
IMPLEMENT_DYNCREATE(CMultipleEqu10, CMultipleEqu)
IMPLEMENT_DYNCREATE(CMultipleEqu11, CMultipleEqu)
IMPLEMENT_DYNCREATE(CMultipleEqu12, CMultipleEqu)
IMPLEMENT_DYNCREATE(CMultipleEqu13, CMultipleEqu)
IMPLEMENT_DYNCREATE(CMultipleEqu14, CMultipleEqu)
IMPLEMENT_DYNCREATE(CMultipleEqu15, CMultipleEqu)
IMPLEMENT_DYNCREATE(CMultipleEqu16, CMultipleEqu)
IMPLEMENT_DYNCREATE(CMultipleEqu17, CMultipleEqu)
IMPLEMENT_DYNCREATE(CMultipleEqu18, CMultipleEqu)
IMPLEMENT_DYNCREATE(CMultipleEqu19, CMultipleEqu)
IMPLEMENT_DYNCREATE(CMultipleEqu20, CMultipleEqu)
BIND_OBJECT_TYPE(CMultipleEqu01);
BIND_OBJECT_TYPE(CMultipleEqu02);
BIND_OBJECT_TYPE(CMultipleEqu03);
BIND_OBJECT_TYPE(CMultipleEqu04);
BIND_OBJECT_TYPE(CMultipleEqu05);
BIND_OBJECT_TYPE(CMultipleEqu06);
BIND_OBJECT_TYPE(CMultipleEqu07);
BIND_OBJECT_TYPE(CMultipleEqu08);
BIND_OBJECT_TYPE(CMultipleEqu09);
BIND_OBJECT_TYPE(CMultipleEqu10);
BIND_OBJECT_TYPE(CMultipleEqu11);
BIND_OBJECT_TYPE(CMultipleEqu12);
BIND_OBJECT_TYPE(CMultipleEqu13);
BIND_OBJECT_TYPE(CMultipleEqu14);
BIND_OBJECT_TYPE(CMultipleEqu15);
BIND_OBJECT_TYPE(CMultipleEqu16);
BIND_OBJECT_TYPE(CMultipleEqu17);
BIND_OBJECT_TYPE(CMultipleEqu18);
BIND_OBJECT_TYPE(CMultipleEqu19);
BIND_OBJECT_TYPE(CMultipleEqu20);

namespace multiple_equ {

using Long = std::int64_t;
using Arrangement = CMultipleEqu::Arrangement;

constexpr LPCWSTR kSignFace = u"TVL Math";
// Product, coproduct, intersection and union, five members each.
constexpr WCHAR kSigns[] = {0x220F, 0x2210, 0x2229, 0x222A};
constexpr int kMembersPerSign = 5;

// Members count from 1, five to a sign. Member 8 gives (8 - 1) % 5 = 2, CentredBoth, while
// GetSignChar takes (8 - 1) / 5 = 1, the coproduct.
Arrangement ArrangementOf(int nMember)
{
    switch ((nMember - 1) % kMembersPerSign) {
    case 0:
        return Arrangement::NoLimits;
    case 1:
        return Arrangement::CentredLower;
    case 2:
        return Arrangement::CentredBoth;
    case 3:
        return Arrangement::ScriptLower;
    default:
        return Arrangement::ScriptBoth;
    }
}

int LimitSlotsOf(Arrangement arrangement)
{
    switch (arrangement) {
    case Arrangement::NoLimits:
        return 0;
    case Arrangement::CentredLower:
    case Arrangement::ScriptLower:
        return 1;
    default:
        return 2;
    }
}

// Without limits there is no scale to store, so the shorter record is used. The form decides where
// the later values lie in the record, so changing it for a member would misread its stored sign
// font and metrics.
OperatorRecordForm FormOf(Arrangement arrangement)
{
    return arrangement == Arrangement::NoLimits ? OperatorRecordForm::Eleven : OperatorRecordForm::Twelve;
}

bool IsCentred(Arrangement arrangement)
{
    return arrangement == Arrangement::CentredLower || arrangement == Arrangement::CentredBoth;
}

} // namespace multiple_equ

// The base is built before m_nMember is set, so its arguments come from free functions of nMember
// and not from GetArrangement.
CMultipleEqu::CMultipleEqu(int nMember)
    : COperatorEqu(multiple_equ::LimitSlotsOf(multiple_equ::ArrangementOf(nMember)),
                   multiple_equ::FormOf(multiple_equ::ArrangementOf(nMember)),
                   multiple_equ::FormOf(multiple_equ::ArrangementOf(nMember))),
      m_nMember(nMember)
{
    const Arrangement arrangement = GetArrangement();
    const bool bScript = arrangement == Arrangement::ScriptLower || arrangement == Arrangement::ScriptBoth;
    SetParam(kRuleWidth, 20);
    SetParam(kSideMargin, 20);
    // The product and coproduct scripts sit against the operand.
    SetParam(kOperandGap, bScript && nMember <= 2 * multiple_equ::kMembersPerSign ? 0 : 20);
    SetParam(kVerticalMargin, 10);
    // The gap is added to the lower limit's position and subtracted from the upper one's, so -20
    // draws both scripts 20 units towards the sign's middle.
    SetParam(kLimitGap, multiple_equ::IsCentred(arrangement) ? 0 : -20);
    SetParam(kReserved1, 60);
    SetParam(kUpperLimitGap, 60);
    SetParam(kLimitScale, 58);
    // Stays -1 until MeasureSign stores the index of a real font record.
    SetParam(kSignFontIndex, -1);
}

CMultipleEqu::Arrangement CMultipleEqu::GetArrangement() const
{
    return multiple_equ::ArrangementOf(m_nMember);
}

WCHAR CMultipleEqu::GetSignChar() const
{
    return multiple_equ::kSigns[(m_nMember - 1) / multiple_equ::kMembersPerSign];
}

// The sign cell's middle lies on the middle of the text font's height.
void CMultipleEqu::MeasureSign(CDocData* pData, const CFontInfo& base, int h, int w, bool bNew)
{
    CFontInfo sign(base);
    if (!bNew)
        sign.SetSize(h, w);
    (void)sign.Realize();
    // D is the descent at text size, so it is read before the font grows by half. A new sign's
    // base already has the height h; the stored sign font is half as large again and was set back
    // to h just above.
    const int D = sign.GetDescent();
    sign.SetSize(h * 3 / 2, w * 3 / 2);
    // The face and the plain style are set only once. Later calls start from the stored sign font,
    // which already has them.
    if (bNew) {
        sign.SetFaceName(multiple_equ::kSignFace);
        sign.SetBold(FALSE);
        sign.SetItalic(0);
        sign.SetUnderline(0);
    }
    (void)sign.Realize();
    SetParam(kSignFontIndex, pData->FindOrAddFontInfo(sign, TRUE));
    const int Sh = sign.GetLineHeight();
    SetParam(kSignHeight, Sh);
    // The drop is how far the cell's bottom lies below the baseline. With h = 400, D = 90 and Sh =
    // 700 it is 350 + 90 - 200 = 240: the cell runs from 460 above the baseline to 240 below, and
    // its middle, 110 above, is also the middle of the text height from 310 above to 90 below.
    SetParam(kSignDrop, std::abs(Sh / 2) + D - std::abs(h / 2));
    SetParam(kSignWidth, sign.GetCharWidth(GetSignChar(), 0));
}

// ---- measuring

std::int64_t CMultipleEqu::LowerLimitTop(std::int64_t Y) const
{
    const std::int64_t G = GetParam(kLimitGap), Sd = GetParam(kSignDrop), Sh = GetParam(kSignHeight);
    // Y + Sd is the bottom of the sign cell. With Y = 0, Sd = 240, Sh = 700 and a font height of
    // 400, a centred limit with gap 0 starts at 240 - 100 = 140, and a script with gap -20 at 240
    // - 20 - 233 = -13.
    if (multiple_equ::IsCentred(GetArrangement()))
        return Y + G + Sd - GetMaxFontHeight() / 4;
    return Y + Sd + G - Sh / 3;
}

void CMultipleEqu::MeasureNoLimits(const Box& O)
{
    using multiple_equ::Long;
    const Long Y = O.b - O.d;
    const Long Sh = GetParam(kSignHeight), Sd = GetParam(kSignDrop), vM = GetParam(kVerticalMargin);
    // Sh - Sd is the sign's rise above the baseline and O.H() - O.d the operand's; the higher one
    // sets the top. The bottom below goes by the deeper of Sd and O.d in the same way.
    const Long nTop = Sh - Sd < O.H() - O.d ? O.t - vM : Y - (Sh - Sd) - vM;
    Long nBottom = O.b + vM;
    if (Sd >= O.d)
        nBottom += Sd - O.d;
    const Long nLeft = O.l - (GetParam(kOperandGap) + GetParam(kSignWidth) + GetParam(kSideMargin));
    // nBottom - Y is the height of the baseline above the bottom edge, the distance that placing
    // takes off rc.bottom to find Y again.
    SetMeasured(MakeRect(nLeft, nTop, O.r + GetParam(kSideMargin), nBottom), SaturatedInt(nBottom - Y));
}

void CMultipleEqu::MeasureLayout()
{
    using multiple_equ::Long;
    // SlotBox answers an empty box for a null slot, so an absent limit counts with no size.
    const Box O = SlotBox(0), P = SlotBox(1), Q = SlotBox(2);
    const Arrangement arrangement = GetArrangement();
    if (arrangement == Arrangement::NoLimits) {
        MeasureNoLimits(O);
        return;
    }
    const Long Y = O.b - O.d;
    const Long Sh = GetParam(kSignHeight), Sd = GetParam(kSignDrop), Sw = GetParam(kSignWidth);
    const Long G = GetParam(kLimitGap), gO = GetParam(kOperandGap), sM = GetParam(kSideMargin);
    const Long vM = GetParam(kVerticalMargin), M = GetMaxFontHeight();
    const Long aO = O.H() - O.d;
    const Long nSignTop = Sh - Sd < aO ? O.t - vM : Y + Sd - Sh - vM;
    // The limit's bottom where the placement puts it, not where it stood before.
    const Long nLimitBottom = LowerLimitTop(Y) + P.H();
    Long nTop = nSignTop, nBottom = 0, nLeft = 0;
    switch (arrangement) {
    case Arrangement::CentredLower:
    case Arrangement::CentredBoth: {
        // The distance from the baseline down to the lower limit's bottom, the same sum as
        // LowerLimitTop(Y) + P.H() - Y. The operand's bottom wins if it lies deeper.
        const Long nBelow = G + Sd + P.H() - M / 4;
        nBottom = nBelow < O.d ? O.b + vM : Y + nBelow + vM;
        // Sign and limits share one column left of the operand, as wide as the widest of them.
        Long nColumn = std::max(Sw, P.W());
        if (arrangement == Arrangement::CentredBoth) {
            nColumn = std::max(nColumn, Q.W());
            // The upper limit's bottom reaches a sixth of the font height into the sign cell, so
            // its top is the cell's top plus M / 6, less the gap and its own height.
            nTop = Sh + G + Q.H() - Sd - M / 6 < aO ? O.t - vM : Y + Sd - Sh - G + M / 6 - Q.H() - vM;
        }
        nLeft = O.l - gO - sM - nColumn;
        break;
    }
    case Arrangement::ScriptLower:
        nBottom = std::max(O.b, nLimitBottom) + vM;
        nLeft = O.l - P.W() - gO - Sw - sM;
        break;
    default: {
        const Long S = std::max(P.W(), Q.W());
        // The upper script's bottom lies a third of the sign's height below the cell's top, moved
        // by the gap; its own height is then taken off.
        nTop = std::min(O.t, Y + Sd - Sh - G + Sh / 3 - Q.H()) - vM;
        nBottom = std::max(O.b, nLimitBottom) + vM;
        nLeft = O.l - gO - S - Sw - sM;
        break;
    }
    }
    SetMeasured(MakeRect(nLeft, nTop, O.r + sM, nBottom), SaturatedInt(nBottom - Y));
}

// ---- placing

void CMultipleEqu::PlaceInRect(RECT rc)
{
    using multiple_equ::Long;
    CEquation::PlaceInRect(rc);
    // The operand goes first because the limits are set off from its new left edge. Only the sizes
    // of P and Q are used below, so their old positions do not matter.
    const Box O = PlaceOperand(rc);
    const Box P = SlotBox(1), Q = SlotBox(2);
    const Long Y = Long(rc.bottom) - GetBaselineOffset();
    const Long Sh = GetParam(kSignHeight), Sw = GetParam(kSignWidth);
    const Long G = GetParam(kLimitGap), gO = GetParam(kOperandGap), sM = GetParam(kSideMargin);
    const Long M = GetMaxFontHeight();
    const Long nLowerTop = LowerLimitTop(Y);
    switch (GetArrangement()) {
    case Arrangement::NoLimits:
        break;
    case Arrangement::CentredLower: {
        // A limit wider than the sign fills the column from the left margin. A narrower one is
        // centred on the sign, which then fills the column itself.
        const Long nLeft = P.W() > Sw ? Long(rc.left) + sM : O.l - gO - Sw / 2 - P.W() / 2;
        PlaceSlotAt(1, nLeft, nLowerTop);
        break;
    }
    case Arrangement::CentredBoth: {
        // Half the width of the column between the side margin and the operand gap, which makes c
        // the column's middle.
        const Long k = (O.l - gO - rc.left - sM) / 2;
        const Long c = O.l - gO - k;
        PlaceSlotAt(1, c + P.W() / 2 - P.W(), nLowerTop);
        // The gap and M / 4 in nLowerTop cancel out, leaving Y + Sd - Sh - G + M / 6, the edge
        // MeasureLayout counted on. With nLowerTop = 140, M = 400, G = 0 and Sh = 700 it is 140 +
        // 66 + 100 - 700 = -394.
        const Long nUpperBottom = nLowerTop + M / 6 + M / 4 - 2 * G - Sh;
        PlaceSlotAt(2, c + Q.W() / 2 - Q.W(), nUpperBottom - Q.H());
        break;
    }
    case Arrangement::ScriptLower:
        // A lone script stands right against the operand, and the gap that MeasureLayout allowed
        // falls on its left. With two scripts the gap lies between them and the operand.
        PlaceSlotAt(1, O.l - P.W(), nLowerTop);
        break;
    case Arrangement::ScriptBoth: {
        const Long S = std::max(P.W(), Q.W());
        PlaceSlotAt(1, O.l - gO - S, nLowerTop);
        // Comes to Y + Sd - Sh - G + Sh / 3, as measured, give or take a unit from the integer
        // divisions. With nLowerTop = -13, Sh = 700 and G = -20 it is -13 + 466 + 40 - 700 = -207.
        const Long nUpperBottom = nLowerTop + (2 * Sh) / 3 - 2 * G - Sh;
        PlaceSlotAt(2, O.l - gO - S, nUpperBottom - Q.H());
        break;
    }
    }
}

std::int64_t CMultipleEqu::SignCellLeft() const
{
    using multiple_equ::Long;
    const Long L = m_rcBounds.left, R = m_rcBounds.right;
    const Long Sw = GetParam(kSignWidth), sM = GetParam(kSideMargin), gO = GetParam(kOperandGap);
    const Long wO = SlotBox(0).W();
    switch (GetArrangement()) {
    case Arrangement::CentredLower:
    case Arrangement::CentredBoth: {
        // The sign is centred in a column that a limit may have widened. With the column from 20
        // to 220 and Sw = 100 the left edge is 220 - 100 + 50 - 100 = 70.
        const Long nColumnRight = R - sM - wO - gO;
        const Long C = nColumnRight - (L + sM);
        return nColumnRight - C / 2 + Sw / 2 - Sw;
    }
    case Arrangement::ScriptLower:
        return R - wO - SlotBox(1).W() - gO - GetParam(kVerticalMargin) - Sw;
    default:
        // NoLimits and ScriptBoth: the sign is the leftmost piece, one side margin in from the
        // bounds.
        return L + sM;
    }
}
