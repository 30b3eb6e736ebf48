/*
 * Measures, places and paints the decoration around one slot; the classes created here share all
 * of this code and take their branches by m_nMember. BandsOf turns the parameters into the room
 * above and below the slot. MeasureLayout adds that room to the slot's bounds and PlaceInRect
 * takes the same amounts off again, so the two must change together. DrawDecorations later works
 * inward from the edges of m_rcBounds, in device units, and relies on the bands reserved before.
 */
#include "formula/LineEqu.h"

#include <algorithm>
#include <cstdint>

#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/SaturatedMath.h"

IMPLEMENT_DYNAMIC(CLineEqu, CEquationTemplate)
IMPLEMENT_DYNCREATE(CLineEqu01, CLineEqu)
IMPLEMENT_DYNCREATE(CLineEqu02, CLineEqu)
IMPLEMENT_DYNCREATE(CLineEqu03, CLineEqu)
IMPLEMENT_DYNCREATE(CLineEqu04, CLineEqu)
IMPLEMENT_DYNCREATE(CLineEqu05, CLineEqu)
IMPLEMENT_DYNCREATE(CLineEqu07, CLineEqu)
IMPLEMENT_DYNCREATE(CLineEqu08, CLineEqu)
IMPLEMENT_DYNCREATE(CLineEqu09, CLineEqu)
IMPLEMENT_DYNCREATE(CLineEqu10, CLineEqu)
IMPLEMENT_DYNCREATE(CLineEqu11, CLineEqu)
IMPLEMENT_DYNCREATE(CLineEqu12, CLineEqu)
BIND_OBJECT_TYPE(CLineEqu01);
BIND_OBJECT_TYPE(CLineEqu02);
BIND_OBJECT_TYPE(CLineEqu03);
BIND_OBJECT_TYPE(CLineEqu04);
BIND_OBJECT_TYPE(CLineEqu05);
BIND_OBJECT_TYPE(CLineEqu07);
BIND_OBJECT_TYPE(CLineEqu08);
BIND_OBJECT_TYPE(CLineEqu09);
BIND_OBJECT_TYPE(CLineEqu10);
BIND_OBJECT_TYPE(CLineEqu11);
BIND_OBJECT_TYPE(CLineEqu12);

namespace line_equ {

using Long = std::int64_t;

// Edges and lengths are held within this size (67108864), so sums of a few of them still fit in an
// int.
constexpr int kFarDevice = 1 << 26;
constexpr int kArcRise = 40;

} // namespace line_equ

using line_equ::Long;

CLineEqu::CLineEqu(int nMember) : CEquationTemplate(kParamCount, EquationParamForm::Words), m_nMember(nMember)
{
    const BOOL bArrow = nMember >= 7;
    // The values stand in the order of enum Param. Arrows get a wider outer margin, a head length
    // and a mark height; of the others only member 3 has a mark height.
    const std::int32_t arrDefaults[kParamCount] = {10, 20, 0, bArrow ? 40 : 20, 20, bArrow ? 60 : 0,
                                                   bArrow ? 20 : nMember == 3 ? line_equ::kArcRise : 0};
    std::copy(std::begin(arrDefaults), std::end(arrDefaults), m_arrParams.begin());
}

void CLineEqu::BandsOf(std::int64_t* pAbove, std::int64_t* pBelow) const
{
    const Long om = GetParam(kOuterMargin), bar = Long(GetParam(kBarGap)) + GetParam(kBarWidth);
    // With the default gap 20 and width 10 a bar takes 30. Member 1 thus needs 20 + 30 = 50 above
    // and 20 below, member 2 needs 20 + 60 = 80 above, and member 3 needs 20 + 30 + 40 = 90.
    const Long nDecoration = m_nMember == 2 || m_nMember == 5 ? 2 * bar : m_nMember == 3 ? bar + GetParam(kMarkHeight) : bar;
    *pAbove = om + (IsOver() ? nDecoration : 0);
    *pBelow = om + (IsOver() ? 0 : nDecoration);
}

void CLineEqu::MeasureLayout()
{
    const RECT I = BoundsOf(GetSlot(0));
    const Long e = Long(GetParam(kSideInset)) + GetParam(kExtraInset);
    Long nAbove = 0, nBelow = 0;
    BandsOf(&nAbove, &nBelow);
    // Only the band below the slot moves the baseline offset; a decoration over the slot leaves it
    // as the slot has it.
    const Long nDescent = (GetSlot(0) != nullptr ? GetSlot(0)->GetBaselineOffset() : 0) + nBelow;
    SetMeasured(MakeRect(I.left - e, I.top - nAbove, I.right + e, I.bottom + nBelow), SaturatedInt(nDescent));
}

void CLineEqu::PlaceInRect(RECT rc)
{
    CEquation::PlaceInRect(rc);
    const Long e = Long(GetParam(kSideInset)) + GetParam(kExtraInset);
    Long nAbove = 0, nBelow = 0;
    BandsOf(&nAbove, &nBelow);
    if (CDrawableObj* pSlot = GetSlot(0))
        pSlot->PlaceInRect(MakeRect(rc.left + e, rc.top + nAbove, rc.right - e, rc.bottom - nBelow));
}

void CLineEqu::DrawDecorations(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    const RECT R = ToDevice(pDC, pMapper, m_rcBounds);
    // One edge out of range suppresses the whole decoration, which keeps the int arithmetic below
    // from overflowing.
    for (LONG nEdge : {R.left, R.top, R.right, R.bottom})
        if (nEdge < -line_equ::kFarDevice || nEdge > line_equ::kFarDevice)
            return;
    auto length = [&](int nValue, int nAxis) {
        return std::clamp(LengthToDevice(pMapper, nValue, nAxis), -line_equ::kFarDevice, line_equ::kFarDevice);
    };
    // Widths, gaps and heights are scaled along the vertical axis, insets and arrow lengths along
    // the horizontal one.
    const int bw = length(GetParam(kBarWidth), kEquationAxisY), om = length(GetParam(kOuterMargin), kEquationAxisY);
    const int bg = length(GetParam(kBarGap), kEquationAxisY), mh = length(GetParam(kMarkHeight), kEquationAxisY);
    const int si = length(GetParam(kSideInset), kEquationAxisX), al = length(GetParam(kArrowLength), kEquationAxisX);
    const int yOver = R.top + om, yUnder = R.bottom - om;
    switch (m_nMember) {
    case 1:
    case 2:
    case 4:
    case 5: {
        const int y = m_nMember <= 2 ? yOver : yUnder;
        DrawRule(pDC, R.left + si, y, R.right - si, y, bw);
        if (m_nMember == 2 || m_nMember == 5) {
            // The second bar lies on the slot's side of the first: further down when over the
            // slot, further up when under it.
            const int y2 = m_nMember == 2 ? y + bg + bw : y - bg - bw;
            DrawRule(pDC, R.left + si, y2, R.right - si, y2, bw);
        }
        break;
    }
    case 3:
        DrawArc(pDC, R, bw, om, si, mh);
        break;
    default:
        DrawArrow(pDC, R, IsOver() ? yOver : yUnder, bw, si, al, mh);
        break;
    }
}

void CLineEqu::DrawArc(CDC* pDC, RECT R, int bw, int om, int si, int mh) const
{
    CDCSaver saved(*pDC);
    const LOGBRUSH brush{BS_SOLID, m_crColor, 0};
    CPen pen(static_cast<int>(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER), std::max(bw, 1), &brush);
    pDC->SelectObject(&pen);
    const int xm = static_cast<int>((Long(R.left) + R.right) / 2);
    // Both control points coincide, so the curve only comes within a quarter of mh + bw of their
    // height: with 40 + 10 its top is 12.5 below R.top + om.
    const POINT arrArc[4] = {{R.left + si, R.top + om + mh + bw}, {xm, R.top + om}, {xm, R.top + om}, {R.right - si, R.top + om + mh + bw}};
    pDC->BeginPath();
    pDC->PolyBezier(arrArc, 4);
    pDC->EndPath();
    pDC->StrokePath();
}

// The shaft stops at the heads' notches; each head is a dart notched at two thirds of its length.
void CLineEqu::DrawArrow(CDC* pDC, RECT R, int y, int bw, int si, int al, int mh) const
{
    const int n = 2 * al / 3;
    // Members 7 and 10 point right, 8 and 11 left, 9 and 12 both ways.
    const BOOL bRight = m_nMember != 8 && m_nMember != 11;
    const BOOL bLeft = m_nMember != 7 && m_nMember != 10;
    DrawRule(pDC, R.left + si + (bLeft ? n : 0), y, R.right - si - (bRight ? n : 0), y, bw);
    if (bRight)
        FillArrowHead(pDC, R.right - si, y, al, n, mh + bw, TRUE);
    if (bLeft)
        FillArrowHead(pDC, R.left + si, y, al, n, mh + bw, FALSE);
}
