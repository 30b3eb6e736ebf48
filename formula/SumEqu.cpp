/*
 * Sizes and places a summation sign, its operand and up to two limits for five layouts chosen by a
 * number from 1 to 5. MeasureSign derives the sign font from the text font and stores its height,
 * drop, width and limit gaps as parameters; MeasureLayout turns these into the outer bounds, and
 * PlaceInRect sets the slots inside a given rectangle. SignCellLeft then works out the sign's left
 * edge from the placed bounds, so it needs PlaceInRect to have run. Slot 0 is the operand, slot 1
 * the lower limit and slot 2 the upper one.
 */
#include "formula/SumEqu.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "framework/DocData.h"
#include "framework/TypeRegistration.h"
#include "text/FontInfo.h"

IMPLEMENT_DYNAMIC(CSumEqu, COperatorEqu)
IMPLEMENT_DYNCREATE(CSumEqu01, CSumEqu)
IMPLEMENT_DYNCREATE(CSumEqu02, CSumEqu)
IMPLEMENT_DYNCREATE(CSumEqu03, CSumEqu)
IMPLEMENT_DYNCREATE(CSumEqu04, CSumEqu)
IMPLEMENT_DYNCREATE(CSumEqu05, CSumEqu)
BIND_OBJECT_TYPE(CSumEqu01);
BIND_OBJECT_TYPE(CSumEqu02);
BIND_OBJECT_TYPE(CSumEqu03);
BIND_OBJECT_TYPE(CSumEqu04);
BIND_OBJECT_TYPE(CSumEqu05);

namespace sum_equ {

using Long = std::int64_t;

constexpr LPCWSTR kSignFace = u"Symbol";
// The summation sign of the symbol face.
constexpr WCHAR kSign = 0xE5;
// The share of the sign font's extra height that lies below the baseline.
constexpr double kDropShare = 47.0 / 90.0;
constexpr double kSignScale = 1.5;

int LimitSlotsOf(int nMember)
{
    switch (nMember) {
    case 1:
        return 0;
    case 2:
    case 4:
        return 1;
    // Layouts 2 and 4 have a lower limit only; 3 and 5 end up here and get both.
    default:
        return 2;
    }
}

OperatorRecordForm FormOf(int nMember)
{
    return nMember == 1 || nMember == 5 ? OperatorRecordForm::Eleven : OperatorRecordForm::Twelve;
}

} // namespace sum_equ

CSumEqu::CSumEqu(int nMember)
    : COperatorEqu(sum_equ::LimitSlotsOf(nMember), sum_equ::FormOf(nMember), sum_equ::FormOf(nMember)), m_nMember(nMember)
{
    SetParam(kRuleWidth, 20);
    SetParam(kSideMargin, 20);
    // Layouts 4 and 5 need a gap of 0: MeasureLayout leaves it out of their width, though
    // PlaceInRect still subtracts it for layout 5.
    SetParam(kOperandGap, nMember >= 4 ? 0 : 20);
    SetParam(kVerticalMargin, nMember == 2 || nMember == 3 ? 0 : 10);
    SetParam(kLimitGap, 20);
    SetParam(kReserved1, 60);
    SetParam(kUpperLimitGap, 60);
    SetParam(kLimitScale, 58);
    SetParam(kSignFontIndex, -1);
}

WCHAR CSumEqu::GetSignChar() const
{
    return sum_equ::kSign;
}

// The sign font is one and a half times the text font; the gaps to the limits come from its
// leading and descent.
void CSumEqu::MeasureSign(CDocData* pData, const CFontInfo& base, int h, int w, bool bNew)
{
    CFontInfo sign(base);
    // Only a new sign takes the sign face and the plain upright style; otherwise the face and
    // style of base carry over and just the size changes.
    if (bNew) {
        sign.SetFaceName(sum_equ::kSignFace);
        sign.SetItalic(0);
        sign.SetBold(FALSE);
        sign.SetUnderline(0);
    }
    sign.SetSize(static_cast<int>(std::trunc(h * sum_equ::kSignScale)), static_cast<int>(std::trunc(w * sum_equ::kSignScale)));
    SetParam(kSignFontIndex, pData->FindOrAddFontInfo(sign, TRUE));
    (void)sign.Realize();
    const int Sh = sign.GetLineHeight();
    SetParam(kSignHeight, Sh);
    // The absolute value lets a negative font height work too. With Sh 900 and h 600 the drop is
    // 300 * 47 / 90, cut to 156. The gaps below read the drop back, so it has to be stored first.
    SetParam(kSignDrop, static_cast<int>(std::trunc(Sh * sum_equ::kDropShare - std::abs(h) * sum_equ::kDropShare)));
    if (m_nMember >= 4)
        SetParam(kLimitGap, -2 * sign.GetInternalLeading());
    else if (m_nMember >= 2)
        SetParam(kLimitGap, sign.GetDescent() - GetParam(kSignDrop));
    // The two gaps add up to minus the internal leading, so the upper limit reaches into the
    // leading at the top of the sign's cell.
    if (m_nMember == 3)
        SetParam(kUpperLimitGap, -sign.GetInternalLeading() - GetParam(kLimitGap));
    SetParam(kSignWidth, sign.GetCharWidth(sum_equ::kSign, 0));
}

// ---- measuring

void CSumEqu::MeasureLayout()
{
    using sum_equ::Long;
    const Box I = SlotBox(0), Lo = SlotBox(1), Up = SlotBox(2);
    const Long Y = I.b - I.d;
    const Long Sh = GetParam(kSignHeight), Sd = GetParam(kSignDrop), Sw = GetParam(kSignWidth);
    const Long G = GetParam(kLimitGap), gO = GetParam(kOperandGap), sM = GetParam(kSideMargin);
    const Long nSignTop = Y - (Sh - Sd);
    switch (m_nMember) {
    case 1:
        SetOperatorBounds(I, nSignTop, Y + Sd, I.l - gO - Sw - sM);
        break;
    case 2:
        SetOperatorBounds(I, nSignTop, Y + Sd + G + Lo.H(), I.l - gO - sM - (Lo.W() > Sw ? Lo.W() : Sw));
        break;
    case 3: {
        Long C = Lo.W() > Sw ? Lo.W() : Sw;
        if (Up.W() > Lo.W() && Up.W() > Sw)
            C = Up.W();
        SetOperatorBounds(I, nSignTop - G - GetParam(kUpperLimitGap) - Up.H(), Y + Sd + G + Lo.H(), I.l - gO - sM - C);
        break;
    }
    case 4:
        SetOperatorBounds(I, nSignTop, Y + Sd + G + Lo.H(), I.l - Lo.W() - Sw - sM);
        break;
    default: {
        const Long Mw = Lo.W() < Up.W() ? Up.W() : Lo.W();
        SetOperatorBounds(I, nSignTop - G - Up.H(), Y + Sd + G + Lo.H(), I.l - Mw - Sw - sM);
        break;
    }
    }
}

// ---- placing

std::int64_t CSumEqu::ColumnCentre(const Box& I, std::int64_t nLeft) const
{
    // The column runs from the side margin to the operand gap. With nLeft 0, margin and gap 20 and
    // I.l 340 it spans 20 to 320, and the centre is 170.
    const std::int64_t gO = GetParam(kOperandGap);
    return I.l - gO - (I.l - gO - GetParam(kSideMargin) - nLeft) / 2;
}

void CSumEqu::PlaceInRect(RECT rc)
{
    using sum_equ::Long;
    CEquation::PlaceInRect(rc);
    const Box I = PlaceOperand(rc);
    const Box Lo = SlotBox(1), Up = SlotBox(2);
    const Long Y = Long(rc.bottom) - GetBaselineOffset();
    const Long Sh = GetParam(kSignHeight), Sd = GetParam(kSignDrop), Sw = GetParam(kSignWidth);
    const Long G = GetParam(kLimitGap), gO = GetParam(kOperandGap);
    switch (m_nMember) {
    case 2: {
        const Long nLeft = Lo.W() > Sw ? Long(rc.left) + GetParam(kSideMargin) : I.l - gO - Sw / 2 - Lo.W() / 2;
        PlaceSlotAt(1, nLeft, Y + Sd + G - Sh / 12);
        break;
    }
    case 3: {
        const Long X = ColumnCentre(I, rc.left);
        const Long nLowerTop = Y + Sd + G - Sh / 10;
        PlaceSlotAt(1, X + Lo.W() / 2 - Lo.W(), nLowerTop);
        // Taking G and Sh off the lower limit's top leads back to the sign's top. The upper limit
        // ends Sh / 8 - Sh / 10 lower than measured, 20 units for Sh 800.
        const Long nUpperBottom = nLowerTop + Sh / 8 - GetParam(kUpperLimitGap) - 2 * G - Sh;
        PlaceSlotAt(2, X + Up.W() / 2 - Up.W(), nUpperBottom - Up.H());
        break;
    }
    case 4:
        PlaceSlotAt(1, I.l - Lo.W(), Y + Sd + G);
        break;
    case 5: {
        const Long Mw = Lo.W() < Up.W() ? Up.W() : Lo.W();
        const Long nLowerTop = Y + Sd + G;
        PlaceSlotAt(1, I.l - gO - Mw, nLowerTop);
        PlaceSlotAt(2, I.l - gO - Mw, nLowerTop - 2 * G - Sh - Up.H());
        break;
    }
    default:
        break;
    }
}

std::int64_t CSumEqu::SignCellLeft() const
{
    using sum_equ::Long;
    const Long nLeft = m_rcBounds.left;
    const Long Sw = GetParam(kSignWidth);
    const Long sM = GetParam(kSideMargin);
    switch (m_nMember) {
    case 2: {
        const Long Wl = SlotBox(1).W();
        // A limit wider than the sign starts at the margin, so the sign moves in by half the
        // difference: 50 for widths 300 and 200.
        return nLeft + sM + (Sw < Wl ? Wl / 2 - Sw / 2 : 0);
    }
    case 3:
        return ColumnCentre(SlotBox(0), nLeft) + Sw / 2 - Sw;
    case 4:
        // With the operand at right - sideMargin the cell's right edge lies 10 units into the
        // limit's left part.
        return SlotBox(1).l + (Long(m_rcBounds.right) - SlotBox(0).r) - GetParam(kVerticalMargin) - Sw;
    default:
        return nLeft + sM;
    }
}
