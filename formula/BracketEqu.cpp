/*
 * Sizes a fence around one slot, or around the two slots of member 31, and puts the slots inside
 * it. A table indexed by the member number gives the kind of each side, which sets its margin, and
 * the shape, which the drawing code reads. Measuring has SizeFence store thickness, gap and fence
 * width among the parameters, then adds the margins made from them to the slot's bounds; placing
 * subtracts the same margins. Placing and drawing read those stored values, so measuring has to
 * come first when the content has changed.
 */
#include "formula/BracketEqu.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "platform/gdi/SaturatedMath.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"

IMPLEMENT_DYNAMIC(CBracketEqu, CEquationTemplate)
IMPLEMENT_DYNCREATE(CBracketEqu01, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu02, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu03, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu04, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu05, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu06, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu07, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu08, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu09, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu10, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu11, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu13, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu14, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu17, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu18, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu19, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu20, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu21, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu22, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu23, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu24, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu25, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu26, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu27, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu28, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu29, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu30, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu31, CBracketEqu)
IMPLEMENT_DYNCREATE(CBracketEqu32, CBracketEqu)
BIND_OBJECT_TYPE(CBracketEqu01);
BIND_OBJECT_TYPE(CBracketEqu02);
BIND_OBJECT_TYPE(CBracketEqu03);
BIND_OBJECT_TYPE(CBracketEqu04);
BIND_OBJECT_TYPE(CBracketEqu05);
BIND_OBJECT_TYPE(CBracketEqu06);
BIND_OBJECT_TYPE(CBracketEqu07);
BIND_OBJECT_TYPE(CBracketEqu08);
BIND_OBJECT_TYPE(CBracketEqu09);
BIND_OBJECT_TYPE(CBracketEqu10);
BIND_OBJECT_TYPE(CBracketEqu11);
BIND_OBJECT_TYPE(CBracketEqu13);
BIND_OBJECT_TYPE(CBracketEqu14);
BIND_OBJECT_TYPE(CBracketEqu17);
BIND_OBJECT_TYPE(CBracketEqu18);
BIND_OBJECT_TYPE(CBracketEqu19);
BIND_OBJECT_TYPE(CBracketEqu20);
BIND_OBJECT_TYPE(CBracketEqu21);
BIND_OBJECT_TYPE(CBracketEqu22);
BIND_OBJECT_TYPE(CBracketEqu23);
BIND_OBJECT_TYPE(CBracketEqu24);
BIND_OBJECT_TYPE(CBracketEqu25);
BIND_OBJECT_TYPE(CBracketEqu26);
BIND_OBJECT_TYPE(CBracketEqu27);
BIND_OBJECT_TYPE(CBracketEqu28);
BIND_OBJECT_TYPE(CBracketEqu29);
BIND_OBJECT_TYPE(CBracketEqu30);
BIND_OBJECT_TYPE(CBracketEqu31);
BIND_OBJECT_TYPE(CBracketEqu32);

BEGIN_OBJECT_MESSAGE_MAP(CBracketEqu, CEquationTemplate)
    ON_OBJECT_MESSAGE(kMsgTextCreate, kObjSig_l_l, OnCreate)
END_OBJECT_MESSAGE_MAP()

namespace bracket_equ {

using Long = std::int64_t;
using Side = CBracketEqu::Side;
using Shape = CBracketEqu::Shape;

struct Member {
    Side left;
    Side right;
    Shape leftShape;
    Shape rightShape;
};

constexpr Side F = Side::Fence;
constexpr Side N = Side::None;
constexpr Side R = Side::Reversed;

// The row number is the member number, so the unused 0, 12, 15 and 16 keep empty rows; removing
// one would shift the members after it. Type 31105 gives 31105 - 31100 = 5, a bar on both sides.
const Member kMembers[33] = {
    {N, N, Shape::None, Shape::None},                      // (none)
    {F, F, Shape::Paren, Shape::Paren},                    // 01
    {F, F, Shape::Square, Shape::Square},                  // 02
    {F, F, Shape::Brace, Shape::Brace},                    // 03
    {F, F, Shape::Angle, Shape::Angle},                    // 04
    {F, F, Shape::Bar, Shape::Bar},                        // 05
    {F, F, Shape::DoubleBar, Shape::DoubleBar},            // 06
    {F, F, Shape::Floor, Shape::Floor},                    // 07
    {F, F, Shape::Ceiling, Shape::Ceiling},                // 08
    {F, R, Shape::Square, Shape::ReversedSquare},          // 09
    {R, F, Shape::ReversedSquare, Shape::Square},          // 10
    {R, R, Shape::ReversedSquare, Shape::ReversedSquare},  // 11
    {N, N, Shape::None, Shape::None},                      // (12)
    {F, F, Shape::SquareGlyph, Shape::Paren},              // 13
    {F, F, Shape::Paren, Shape::SquareGlyph},              // 14
    {N, N, Shape::None, Shape::None},                      // (15)
    {N, N, Shape::None, Shape::None},                      // (16)
    {F, N, Shape::Paren, Shape::None},                     // 17
    {N, F, Shape::None, Shape::Paren},                     // 18
    {F, N, Shape::Square, Shape::None},                    // 19
    {N, F, Shape::None, Shape::Square},                    // 20
    {F, N, Shape::Brace, Shape::None},                     // 21
    {N, F, Shape::None, Shape::Brace},                     // 22
    {F, N, Shape::ArmAngle, Shape::None},                  // 23
    {N, F, Shape::None, Shape::ArmAngle},                  // 24
    {F, N, Shape::Bar, Shape::None},                       // 25
    {N, F, Shape::None, Shape::Bar},                       // 26
    {F, N, Shape::DoubleBar, Shape::None},                 // 27
    {N, F, Shape::None, Shape::DoubleBar},                 // 28
    {F, F, Shape::ShortBar, Shape::ArmAngle},              // 29
    {F, F, Shape::ArmAngle, Shape::ShortBar},              // 30
    {F, F, Shape::ArmAngle, Shape::ArmAngle},              // 31
    {N, N, Shape::None, Shape::None},                      // 32
};

// A number out of range lands on row 0 or 32, both without fences, instead of reading past the
// table.
const Member& MemberOf(int nMember)
{
    return kMembers[std::clamp(nMember, 0, 32)];
}

int ParamCountOf(int nMember)
{
    return nMember == 3 || nMember == 21 || nMember == 22 ? 9 : 7;
}

// T, G, W, P1, P2, S, word 7 and words 8 and 9 as the constructor sets them.
void SetDefaults(int nMember, std::int32_t* pParams)
{
    const BOOL bWide = nMember <= 3;
    const BOOL bAngled = nMember >= 4 && nMember <= 6;
    const int W = nMember == 32 ? 20 : bWide ? 50 : 40;
    const int S = bAngled ? 60 : 40;
    const int P = nMember == 22 ? 20 : 0;
    const std::int32_t arrDefaults[9] = {10, 20, W, P, P, S, S, 20, 20};
    // Copies nine words for the curly braces and seven otherwise, the same count the constructor
    // hands to the base class. Member 5 gets 10, 20, 40, 0, 0, 60, 60.
    std::copy(arrDefaults, arrDefaults + ParamCountOf(nMember), pParams);
}

Long Truncated(double v)
{
    // Converting a double the integer type cannot hold is undefined, so the value is first held to
    // the 32-bit range; trunc then drops the fraction, and 77.5 becomes 77.
    return static_cast<Long>(std::trunc(std::clamp(v, -2147483648.0, 2147483647.0)));
}

// The distance from a slot's bottom up to its alignment line; a missing slot counts as 0.
Long DescentOf(CDrawableObj* pSlot)
{
    return pSlot != nullptr ? pSlot->GetBaselineOffset() : 0;
}

} // namespace bracket_equ

using bracket_equ::Long;

CBracketEqu::CBracketEqu(int nMember)
    : CEquationTemplate(bracket_equ::ParamCountOf(nMember), EquationParamForm::Words), m_nMember(nMember)
{
    bracket_equ::SetDefaults(nMember, m_arrParams.data());
}

// The bra-ket fence holds two slots of normal size; the others the formula's one.
LONG CBracketEqu::OnCreate(LPARAM lParam)
{
    if (m_nMember != 31)
        return CEquation::OnCreate(lParam);
    // Member 31 bypasses CEquation's creation and adds its own slots, of which slot 0 is laid out
    // on the left and slot 1 on the right. A slot that cannot be made fails the creation with -1.
    if (CDrawableObj::OnCreate(lParam) == -1)
        return -1;
    for (int i = 0; i < 2; ++i) {
        CDrawableObj* pSlot = NewTextSlot(0);
        if (pSlot == nullptr)
            return -1;
        AddSlot(pSlot);
    }
    SetActiveChild(GetSlot(0));
    return 0;
}

CBracketEqu::Side CBracketEqu::LeftSide() const
{
    return bracket_equ::MemberOf(m_nMember).left;
}

CBracketEqu::Side CBracketEqu::RightSide() const
{
    return bracket_equ::MemberOf(m_nMember).right;
}

CBracketEqu::Shape CBracketEqu::LeftShape() const
{
    return bracket_equ::MemberOf(m_nMember).leftShape;
}

CBracketEqu::Shape CBracketEqu::RightShape() const
{
    return bracket_equ::MemberOf(m_nMember).rightShape;
}

// These are the members whose table row has Paren, SquareGlyph or Brace. DrawStrokes ignores those
// shapes and DrawFences asks here first, so a new row with such a shape must be listed too, or its
// fence is not drawn.
BOOL CBracketEqu::IsGlyphCapable() const
{
    switch (m_nMember) {
    case 1:
    case 3:
    case 13:
    case 14:
    case 17:
    case 18:
    case 21:
    case 22:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CBracketEqu::IsGlyphSized(CDrawableObj* pSlot, std::int64_t nHeight)
{
    // A missing slot, or one that is not a text object, fails the cast and gives FALSE. A height
    // of exactly 360 still passes.
    const auto* pText = dynamic_cast<const CTextEditObj*>(pSlot);
    return pText != nullptr && pText->GetRowCount() == 1 && nHeight <= kGlyphMaxHeight;
}

// ---- sizing and placement

CBracketEqu::Margins CBracketEqu::MarginsOf() const
{
    const Long T = GetParam(kRule), G = GetParam(kGap), W = GetParam(kFenceWidth);
    const Long P1 = GetParam(kPadInner), P2 = GetParam(kPadOuter);
    if (m_nMember == 32)
        return {G, G, P1};
    // With T = 10, G = 20 and W = 40 a fence takes 70, a reversed bracket 40 and an open side 20.
    auto margin = [&](Side side) { return side == Side::Fence ? T + G + W : side == Side::None ? G : W; };
    return {margin(LeftSide()), margin(RightSide()), T + P1 + P2};
}

// The rule thickness, and the gap and fence width of the members that size them: from the
// content's height for a glyph, from the thickness for a tall fence.
void CBracketEqu::SizeFence(int nLineHeight)
{
    const RECT rcSlot = BoundsOf(GetSlot(0));
    const Long h = Long(rcSlot.bottom) - rcSlot.top;
    const BOOL bGlyph = IsGlyphCapable() && IsGlyphSized(GetSlot(0), h);
    // A thickness of 0 for a glyph also drops the rule out of the margins that MarginsOf computes.
    const int T = bGlyph ? 0 : EquationRuleThickness(nLineHeight);
    SetParam(kRule, T);
    const BOOL bBraces = m_nMember == 3 || m_nMember == 21 || m_nMember == 22;
    // The remaining members keep their stored gap and fence width. Member 2 goes on but is not
    // glyph-capable, so it is sized as a tall fence at any height.
    if (!IsGlyphCapable() && m_nMember != 2)
        return;
    if (bGlyph) {
        // Both sizes are proportions of the content's height with its pads. For 300 in all, a
        // brace gets a gap of 37 and a width of 69, a parenthesis 21 and 77.
        const double H = static_cast<double>(Long(GetParam(kPadOuter)) + GetParam(kPadInner) + h);
        SetParam(kGap, SaturatedInt(bracket_equ::Truncated(bBraces ? H * 211 / 1671.1 : H * 4 / 56.1)));
        SetParam(kFenceWidth, SaturatedInt(bracket_equ::Truncated(bBraces ? H * 772 / 3342.2 : H * 29 / 112.2)));
        return;
    }
    // Multiplying before dividing keeps the integer ratio from falling to 0. T = 10 gives 280 / 98
    // = 2 and 9840 / 98 = 100 for braces, 830 / 97 = 8 and 6160 / 97 = 63 for the others.
    SetParam(kGap, bBraces ? T * 28 / 98 : T * 83 / 97);
    SetParam(kFenceWidth, bBraces ? T * 984 / 98 : T * 616 / 97);
}

void CBracketEqu::MeasureLayout()
{
    MeasureAtLineHeight(GetMaxFontHeight());
}

void CBracketEqu::MeasureAtLineHeight(int nLineHeight)
{
    if (m_nMember != 32)
        SizeFence(nLineHeight);
    if (m_nMember == 31) {
        MeasureTwoSlots();
        return;
    }
    // Must follow SizeFence, whose stored values it reads. Adding the bottom margin to the slot's
    // descent below keeps the template's alignment line on the slot's own.
    const Margins m = MarginsOf();
    const RECT S = BoundsOf(GetSlot(0));
    SetMeasured(MakeRect(S.left - m.nLeft, S.top - m.nVertical, S.right + m.nRight, S.bottom + m.nVertical),
                SaturatedInt(bracket_equ::DescentOf(GetSlot(0)) + m.nVertical));
}

// The two slots share one alignment line; the template is their greater ascent and greater
// descent high, whatever their current places.
void CBracketEqu::MeasureTwoSlots()
{
    const Long T = GetParam(kRule), G = GetParam(kGap), W = GetParam(kFenceWidth);
    const Long m = T + GetParam(kPadInner) + GetParam(kPadOuter);
    const RECT S0 = BoundsOf(GetSlot(0));
    const RECT S1 = BoundsOf(GetSlot(1));
    const Long d0 = bracket_equ::DescentOf(GetSlot(0)), d1 = bracket_equ::DescentOf(GetSlot(1));
    // Slots 100 high with descent 20 and 90 high with descent 40 have ascents 80 and 50, so the
    // shared content is 80 + 40 = 120 high, more than either slot.
    const Long a0 = Long(S0.bottom) - S0.top - d0, a1 = Long(S1.bottom) - S1.top - d1;
    const Long nTop = (a0 > a1 ? S0.top : S1.top) - m;
    const Long nDescent = std::max(d0, d1);
    // Beyond slot 0 come 2W + T around the middle bar, then slot 1, then the right margin T + G +
    // W. With T = 10, G = 20 and W = 40 these are 90 and 70, together the 160 of 3W + 2T + G.
    const Long nRight = S0.right + 3 * W + 2 * T + G + (Long(S1.right) - S1.left);
    SetMeasured(MakeRect(S0.left - (T + G + W), nTop, nRight, nTop + 2 * m + std::max(a0, a1) + nDescent),
                SaturatedInt(nDescent + m));
}

void CBracketEqu::PlaceInRect(RECT rc)
{
    CEquation::PlaceInRect(rc);
    if (m_nMember == 31) {
        PlaceTwoSlots(rc);
        return;
    }
    // The reverse of MeasureAtLineHeight: margins of 70 in a rectangle from 0 to 300 leave the
    // slot 70 to 230.
    const Margins m = MarginsOf();
    if (CDrawableObj* pSlot = GetSlot(0))
        pSlot->PlaceInRect(MakeRect(rc.left + m.nLeft, rc.top + m.nVertical, rc.right - m.nRight, rc.bottom - m.nVertical));
}

void CBracketEqu::PlaceTwoSlots(RECT rc)
{
    const Long T = GetParam(kRule), G = GetParam(kGap), W = GetParam(kFenceWidth);
    const Long m = T + GetParam(kPadInner) + GetParam(kPadOuter);
    const RECT S0 = BoundsOf(GetSlot(0));
    const RECT S1 = BoundsOf(GetSlot(1));
    const Long d0 = bracket_equ::DescentOf(GetSlot(0)), d1 = bracket_equ::DescentOf(GetSlot(1));
    const Long nBottom = rc.bottom - m;
    // The line is found from the bottom up. With rc.bottom = 140, m = 10 and the slots of the
    // example in MeasureTwoSlots it is 130 - 40 = 90, and the tops become 90 + 20 - 100 = 10 and
    // 90 + 40 - 90 = 40.
    const Long nLine = nBottom - std::max(d0, d1);
    const Long h0 = Long(S0.bottom) - S0.top, h1 = Long(S1.bottom) - S1.top;
    MoveSlotTo(GetSlot(0), SaturatedInt(rc.left + T + G + W), SaturatedInt(nLine + d0 - h0));
    // Slot 0 holds to the left margin and slot 1 to the right one, so extra width opens between
    // them.
    const Long nRight = rc.right - (T + G + W);
    MoveSlotTo(GetSlot(1), SaturatedInt(nRight - (Long(S1.right) - S1.left)), SaturatedInt(nLine + d1 - h1));
}
