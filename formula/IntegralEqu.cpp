/*
 * Measures and places an integral sign with its operand and up to two limits. The member number
 * fixes the variant, and through it the number of limit slots, the record forms and the starting
 * parameters; it also picks the sign character. MeasureSign stores the sign's font index and
 * metrics as parameters, from which MeasureLayout works out the bounds. PlaceInRect and
 * SignCellLeft then repeat the same geometry for the limits and the sign, so a changed offset has
 * to be changed in all of them. Slot 0 is the operand, slot 1 the lower limit and slot 2 the
 * upper.
 */
#include "formula/IntegralEqu.h"

#include <cstdint>
#include <cstdlib>

#include "framework/DocData.h"
#include "framework/TypeRegistration.h"
#include "text/FontInfo.h"

IMPLEMENT_DYNAMIC(CIntegralEqu, COperatorEqu)
IMPLEMENT_DYNCREATE(CIntegralEqu01, CIntegralEqu)
IMPLEMENT_DYNCREATE(CIntegralEqu02, CIntegralEqu)
IMPLEMENT_DYNCREATE(CIntegralEqu03, CIntegralEqu)
IMPLEMENT_DYNCREATE(CIntegralEqu04, CIntegralEqu)
IMPLEMENT_DYNCREATE(CIntegralEqu05, CIntegralEqu)
IMPLEMENT_DYNCREATE(CIntegralEqu06, CIntegralEqu)
IMPLEMENT_DYNCREATE(CIntegralEqu07, CIntegralEqu)
IMPLEMENT_DYNCREATE(CIntegralEqu08, CIntegralEqu)
IMPLEMENT_DYNCREATE(CIntegralEqu09, CIntegralEqu)
IMPLEMENT_DYNCREATE(CIntegralEqu10, CIntegralEqu)
IMPLEMENT_DYNCREATE(CIntegralEqu11, CIntegralEqu)
IMPLEMENT_DYNCREATE(CIntegralEqu12, CIntegralEqu)
IMPLEMENT_DYNCREATE(CIntegralEqu13, CIntegralEqu)
IMPLEMENT_DYNCREATE(CIntegralEqu14, CIntegralEqu)
IMPLEMENT_DYNCREATE(CIntegralEqu15, CIntegralEqu)
IMPLEMENT_DYNCREATE(CIntegralEqu16, CIntegralEqu)
IMPLEMENT_DYNCREATE(CIntegralEqu17, CIntegralEqu)
IMPLEMENT_DYNCREATE(CIntegralEqu18, CIntegralEqu)
IMPLEMENT_DYNCREATE(CIntegralEqu19, CIntegralEqu)
IMPLEMENT_DYNCREATE(CIntegralEqu20, CIntegralEqu)
IMPLEMENT_DYNCREATE(CIntegralEqu21, CIntegralEqu)
BIND_OBJECT_TYPE(CIntegralEqu01);
BIND_OBJECT_TYPE(CIntegralEqu02);
BIND_OBJECT_TYPE(CIntegralEqu03);
BIND_OBJECT_TYPE(CIntegralEqu04);
BIND_OBJECT_TYPE(CIntegralEqu05);
BIND_OBJECT_TYPE(CIntegralEqu06);
BIND_OBJECT_TYPE(CIntegralEqu07);
BIND_OBJECT_TYPE(CIntegralEqu08);
BIND_OBJECT_TYPE(CIntegralEqu09);
BIND_OBJECT_TYPE(CIntegralEqu10);
BIND_OBJECT_TYPE(CIntegralEqu11);
BIND_OBJECT_TYPE(CIntegralEqu12);
BIND_OBJECT_TYPE(CIntegralEqu13);
BIND_OBJECT_TYPE(CIntegralEqu14);
BIND_OBJECT_TYPE(CIntegralEqu15);
BIND_OBJECT_TYPE(CIntegralEqu16);
BIND_OBJECT_TYPE(CIntegralEqu17);
BIND_OBJECT_TYPE(CIntegralEqu18);
BIND_OBJECT_TYPE(CIntegralEqu19);
BIND_OBJECT_TYPE(CIntegralEqu20);
BIND_OBJECT_TYPE(CIntegralEqu21);

namespace integral_equ {

using Long = std::int64_t;
using Variant = CIntegralEqu::Variant;

constexpr LPCWSTR kSignFace = u"TVL Math";
// Members 07 to 21 come in threes of one sign: no limits, centred lower limit, script lower limit.
constexpr int kFirstOfThrees = 7;
// The first sign serves members 1 to 6, and each later one serves the next group of three.
constexpr WCHAR kSigns[] = {0x222B, 0x222C, 0x222D, 0x222E, 0x222F, 0x2230};

Variant VariantOf(int nMember)
{
    switch (nMember) {
    case 1:
    case 4:
        return Variant::NoLimits;
    case 2:
        return Variant::CentredLimits;
    case 3:
        return Variant::ScriptLimits;
    case 5:
        return Variant::CentredLower;
    case 6:
        return Variant::ScriptLower;
    default:
        break;
    }
    // Member 10 leaves 0 and has no limits, 11 leaves 1 for a centred lower limit, and 12 leaves 2
    // for a script one.
    switch ((nMember - kFirstOfThrees) % 3) {
    case 0:
        return Variant::NoLimits;
    case 1:
        return Variant::CentredLower;
    default:
        return Variant::ScriptLower;
    }
}

int LimitSlotsOf(Variant variant)
{
    switch (variant) {
    case Variant::NoLimits:
        return 0;
    case Variant::CentredLimits:
    case Variant::ScriptLimits:
        return 2;
    default:
        return 1;
    }
}

// Differs from StreamFormOf for the variants with two limits: they take Eleven here but Twelve in
// the stream. Merging the two functions would change a stored form.
OperatorRecordForm ArchiveFormOf(Variant variant)
{
    return variant == Variant::CentredLower || variant == Variant::ScriptLower ? OperatorRecordForm::Twelve
                                                                                : OperatorRecordForm::Eleven;
}

OperatorRecordForm StreamFormOf(Variant variant)
{
    return variant == Variant::NoLimits ? OperatorRecordForm::Eleven : OperatorRecordForm::Twelve;
}

} // namespace integral_equ

// The base class is built before m_nMember is set, so its arguments are worked out from nMember
// and not through GetVariant, which reads the field.
CIntegralEqu::CIntegralEqu(int nMember)
    : COperatorEqu(integral_equ::LimitSlotsOf(integral_equ::VariantOf(nMember)),
                   integral_equ::ArchiveFormOf(integral_equ::VariantOf(nMember)),
                   integral_equ::StreamFormOf(integral_equ::VariantOf(nMember))),
      m_nMember(nMember)
{
    const Variant variant = GetVariant();
    const bool bLimits = variant != Variant::NoLimits;
    const bool bScript = variant == Variant::ScriptLimits || variant == Variant::ScriptLower;
    SetParam(kRuleWidth, nMember == 1 ? 30 : 20);
    SetParam(kSideMargin, 20);
    SetParam(kOperandGap, bScript ? 0 : 20);
    SetParam(kVerticalMargin, 10);
    SetParam(kLimitGap, bLimits ? 0 : 20);
    SetParam(kReserved1, 60);
    SetParam(kUpperLimitGap, nMember == 3 ? 10 : 60);
    SetParam(kLimitScale, 58);
    // A placeholder that is no font index, until MeasureSign stores a real one.
    SetParam(kSignFontIndex, -1);
}

CIntegralEqu::Variant CIntegralEqu::GetVariant() const
{
    return integral_equ::VariantOf(m_nMember);
}

WCHAR CIntegralEqu::GetSignChar() const
{
    if (m_nMember < integral_equ::kFirstOfThrees)
        return integral_equ::kSigns[0];
    // Member 14 gives 1 + 7 / 3 = 3, the sign 0x222E. Member 21 gives 5, the last entry, so a
    // further member needs a longer table.
    return integral_equ::kSigns[1 + (m_nMember - integral_equ::kFirstOfThrees) / 3];
}

// The sign font is one and a half times the text font; its drop below the baseline centres the
// extra height on the text font's descent.
void CIntegralEqu::MeasureSign(CDocData* pData, const CFontInfo& base, int h, int w, bool bNew)
{
    CFontInfo sign(base);
    if (!bNew)
        sign.SetSize(h, w);
    (void)sign.Realize();
    // The text font's descent has to be read now, before the same object is enlarged to the sign's
    // size.
    const int d1 = sign.GetDescent();
    sign.SetSize(h * 3 / 2, w * 3 / 2);
    if (bNew) {
        sign.SetFaceName(integral_equ::kSignFace);
        sign.SetBold(FALSE);
        sign.SetItalic(0);
        sign.SetUnderline(0);
    }
    SetParam(kSignFontIndex, pData->FindOrAddFontInfo(sign, TRUE));
    (void)sign.Realize();
    SetParam(kSignHeight, sign.GetLineHeight());
    // The height may be negative, hence the absolute value. With a descent of 20, a line height of
    // 160 and a text height of 100, the drop is 20 + 30 = 50.
    SetParam(kSignDrop, d1 + (sign.GetLineHeight() - std::abs(h)) / 2);
    SetParam(kSignWidth, sign.GetCharWidth(GetSignChar(), 0));
}

// ---- measuring

std::int64_t CIntegralEqu::CentredColumnWidth(const Box& Lo, const Box& Up) const
{
    using integral_equ::Long;
    const Long Sw = GetParam(kSignWidth);
    // The result is the widest of the sign and both limits: for a sign of 50 with limits of 40 and
    // 70, C starts at 50 and ends at 70.
    Long C = Lo.W() > Sw ? Lo.W() : Sw;
    if (Up.W() > Lo.W() && Up.W() > Sw)
        C = Up.W();
    return C;
}

void CIntegralEqu::MeasureLayout()
{
    using integral_equ::Long;
    const Box I = SlotBox(0), Lo = SlotBox(1), Up = SlotBox(2);
    const Long Y = I.b - I.d;
    const Long Sh = GetParam(kSignHeight), Sd = GetParam(kSignDrop), Sw = GetParam(kSignWidth);
    const Long G = GetParam(kLimitGap), gO = GetParam(kOperandGap), sM = GetParam(kSideMargin);
    // The sign reaches Sh - Sd above the baseline Y and Sd below it. With a height of 160 and a
    // drop of 50 it runs from Y - 110 to Y + 50, and the variants below extend or trim that span.
    const Long nSignTop = Y - (Sh - Sd);
    switch (GetVariant()) {
    case Variant::NoLimits:
        // Cuts part of the sign cell's bottom: of a height of 160, member 4 loses 22 and the
        // others 26.
        SetOperatorBounds(I, nSignTop, Y + Sd - Sh / (m_nMember == 4 ? 7 : 6), I.l - gO - Sw - sM);
        break;
    case Variant::CentredLimits:
        SetOperatorBounds(I, nSignTop - G - Up.H(), Y + Sd + G + Lo.H(), I.l - gO - sM - CentredColumnWidth(Lo, Up));
        break;
    case Variant::ScriptLimits: {
        const Long M = Lo.W() < Up.W() ? Up.W() : Lo.W();
        // Script limits overlap the sign's height, so a sixth is taken back at the top and a third
        // at the bottom. The extra quarter of the sign's width makes room for the lower limit,
        // which is placed that much further left than the upper.
        SetOperatorBounds(I, nSignTop - G - Up.H() + Sh / 6, Y + Sd + G + Lo.H() - Sh / 3, I.l - M - Sw / 4 - Sw - sM);
        break;
    }
    case Variant::CentredLower:
        // The cut of an eleventh is slightly less than the tenth by which PlaceInRect raises the
        // limit, so the limit's bottom stays inside the bounds.
        SetOperatorBounds(I, nSignTop, Y + Sd + G + Lo.H() - Sh / 11, I.l - gO - sM - (Lo.W() > Sw ? Lo.W() : Sw));
        break;
    case Variant::ScriptLower:
        SetOperatorBounds(I, nSignTop, Y + Sd + G + Lo.H() - Sh / 3, I.l - Lo.W() - Sw - sM);
        break;
    }
}

// ---- placing

std::int64_t CIntegralEqu::ColumnCentre(const Box& I, std::int64_t nLeft) const
{
    const std::int64_t gO = GetParam(kOperandGap);
    // The midpoint between the side margin and the operand gap. With nLeft 0, a margin of 20, a
    // gap of 20 and the operand at 200, the column runs from 20 to 180 and its centre is 100.
    return I.l - gO - (I.l - gO - GetParam(kSideMargin) - nLeft) / 2;
}

void CIntegralEqu::PlaceInRect(RECT rc)
{
    using integral_equ::Long;
    CEquation::PlaceInRect(rc);
    // The operand goes first, since the limits are placed from its new box.
    const Box I = PlaceOperand(rc);
    const Box Lo = SlotBox(1), Up = SlotBox(2);
    const Long Y = Long(rc.bottom) - GetBaselineOffset();
    const Long Sh = GetParam(kSignHeight), Sd = GetParam(kSignDrop), Sw = GetParam(kSignWidth);
    const Long G = GetParam(kLimitGap), gO = GetParam(kOperandGap);
    switch (GetVariant()) {
    case Variant::NoLimits:
        break;
    case Variant::CentredLimits: {
        const Long X = ColumnCentre(I, rc.left);
        // Halving only once and subtracting the full width keeps odd widths whole: a width of 51
        // around 100 runs from 74 to 125.
        const Long nLowerRight = X + Lo.W() / 2;
        PlaceSlotAt(1, nLowerRight - Lo.W(), Y + Sd + G - Sh / 10);
        const Long nUpperRight = X + Up.W() / 2;
        PlaceSlotAt(2, nUpperRight - Up.W(), Y - (Sh - Sd) - G - Up.H());
        break;
    }
    case Variant::ScriptLimits: {
        const Long M = Lo.W() < Up.W() ? Up.W() : Lo.W();
        // With a sign height of 160, a drop of 50 and no gap, the lower limit starts 3 above the
        // baseline and the upper one ends 83 above it, within the 84 that MeasureLayout allows.
        const Long nLowerTop = Y + Sd + G - Sh / 3;
        PlaceSlotAt(1, I.l - M - Sw / 4 - gO, nLowerTop);
        const Long nUpperBottom = nLowerTop + Sh / 2 - 2 * G - Sh;
        PlaceSlotAt(2, I.l - M - gO, nUpperBottom - Up.H());
        break;
    }
    case Variant::CentredLower: {
        // A limit wider than the sign fills the column from the side margin; a narrower one is
        // centred under the sign's cell.
        const Long nLeft = Lo.W() > Sw ? Long(rc.left) + GetParam(kSideMargin) : I.l - gO - Sw / 2 - Lo.W() / 2;
        PlaceSlotAt(1, nLeft, Y + Sd + G - Sh / 10);
        break;
    }
    case Variant::ScriptLower:
        PlaceSlotAt(1, I.l - Lo.W(), Y + Sd + G - Sh / 3);
        break;
    }
}

std::int64_t CIntegralEqu::SignCellLeft() const
{
    using integral_equ::Long;
    const Long nLeft = m_rcBounds.left;
    const Long Sw = GetParam(kSignWidth);
    switch (GetVariant()) {
    case Variant::CentredLimits:
    case Variant::CentredLower:
        // Uses the same centre as the limits, so sign and limits share one axis. It relies on the
        // bounds and slot boxes already being placed.
        return ColumnCentre(SlotBox(0), nLeft) + Sw / 2 - Sw;
    case Variant::ScriptLower:
        // With the operand at right - sideMargin the cell's right edge lies 10 units into the
        // limit's left part.
        return SlotBox(1).l + (Long(m_rcBounds.right) - SlotBox(0).r) - GetParam(kVerticalMargin) - Sw;
    default:
        return nLeft + GetParam(kSideMargin);
    }
}
