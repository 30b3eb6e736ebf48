// Drawing of the chemical connectors: bonds as lines of the pen width, doubled and tripled
// across the bond by that width in pixels, and the ring as a hexagon with its inner bonds.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "formula/ChemicalEqu.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/SaturatedMath.h"

namespace chemical_equ_draw {

constexpr int kFarDevice = 1 << 26;
constexpr int kInnerBondInset = 30;

POINT Pt(std::int64_t x, std::int64_t y)
{
    return POINT{SaturatedInt(x), SaturatedInt(y)};
}

} // namespace chemical_equ_draw

std::vector<CChemicalEqu::Bond> CChemicalEqu::BondsOf() const
{
    std::vector<Bond> arrBonds;
    if (m_nMember == 1) {
        const Box C = LabelBox(0), R = LabelBox(1), B = LabelBox(2);
        arrBonds.push_back({C.cx(), C.b, C.cx(), B.t, 1, TRUE});
        arrBonds.push_back({C.r, C.cy(), R.l, C.cy(), 1, FALSE});
    } else if (m_nMember == 8) {
        const Box C = LabelBox(0), U = LabelBox(1), B = LabelBox(2);
        arrBonds.push_back({C.l, C.t, C.l, U.b, 1, TRUE});
        arrBonds.push_back({C.l, C.b, C.l, B.t, 1, TRUE});
    } else if (IsGrid()) {
        const Box C = LabelBox(4);
        const Box L[9] = {LabelBox(0), LabelBox(1), LabelBox(2), LabelBox(3), C, LabelBox(5), LabelBox(6), LabelBox(7), LabelBox(8)};
        arrBonds.push_back({C.l, C.t, L[0].r, L[0].cy(), 1, TRUE});
        arrBonds.push_back({C.cx(), C.t, C.cx(), L[1].b, 1, TRUE});
        arrBonds.push_back({C.r, C.t, L[2].l, L[2].cy(), 1, TRUE});
        arrBonds.push_back({C.l, C.cy(), L[3].r, C.cy(), 1, FALSE});
        arrBonds.push_back({C.r, C.cy(), L[5].l, C.cy(), 1, FALSE});
        arrBonds.push_back({C.l, C.b, L[6].r, L[6].cy(), 1, TRUE});
        arrBonds.push_back({C.cx(), C.b, C.cx(), L[7].t, 1, TRUE});
        arrBonds.push_back({C.r, C.b, L[8].l, L[8].cy(), 1, TRUE});
    } else if (m_nMember >= 16) {
        const Box U = LabelBox(0), L = LabelBox(1);
        arrBonds.push_back({U.cx(), U.b, U.cx(), L.t, (m_nMember - 16) % 3 + 1, TRUE});
    }
    return arrBonds;
}

void CChemicalEqu::DrawDecorations(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    const RECT R = ToDevice(pDC, pMapper, m_rcBounds);
    for (LONG nEdge : {R.left, R.top, R.right, R.bottom})
        if (nEdge < -chemical_equ_draw::kFarDevice || nEdge > chemical_equ_draw::kFarDevice)
            return;
    if (IsRing())
        DrawRing(pDC, pMapper);
    else
        DrawBonds(pDC, pMapper, BondsOf());
}

// A double bond is two lines a pen width either side, a triple one three, two widths apart.
void CChemicalEqu::DrawBonds(CDC* pDC, CUnitMapper* pMapper, const std::vector<Bond>& arrBonds) const
{
    const int w = std::clamp(LengthToDevice(pMapper, GetParam(kPen), kEquationAxisY), 0, chemical_equ_draw::kFarDevice);
    CDCSaver saved(*pDC);
    CPen pen(PS_SOLID, w, m_crColor);
    pDC->SelectObject(&pen);
    for (const Bond& bond : arrBonds) {
        const RECT rc = ToDevice(pDC, pMapper, MakeRect(bond.x0, bond.y0, bond.x0, bond.y0));
        const RECT rcEnd = ToDevice(pDC, pMapper, MakeRect(bond.x1, bond.y1, bond.x1, bond.y1));
        const std::int64_t nStep = bond.nCopies == 3 ? 2 * w : w;
        for (int i = 0; i < bond.nCopies; ++i) {
            const std::int64_t nOffset = bond.nCopies == 1 ? 0 : bond.nCopies == 2 ? (i == 0 ? -w : w) : (i - 1) * nStep;
            const std::int64_t dx = bond.bUpright ? nOffset : 0;
            const std::int64_t dy = bond.bUpright ? 0 : nOffset;
            pDC->MoveTo(chemical_equ_draw::Pt(rc.left + dx, rc.top + dy));
            pDC->LineTo(chemical_equ_draw::Pt(rcEnd.left + dx, rcEnd.top + dy));
        }
    }
}

// The ring's hexagon is one polygon, filled by the device context's brush, with three inner
// bonds inset from its outline (none in 12 and 15).
void CChemicalEqu::DrawRing(CDC* pDC, CUnitMapper* pMapper) const
{
    const std::int64_t nBaseline = std::int64_t(m_rcBounds.bottom) - GetBaselineOffset();
    const std::int64_t nLeft = std::int64_t(m_rcBounds.left) + GetParam(kRingMargin);
    const RECT rcBox = ToDevice(pDC, pMapper,
                                MakeRect(nLeft, nBaseline - (std::int64_t(GetParam(kRingHeight)) - GetParam(kRingDrop)),
                                         nLeft + GetParam(kRingWidth), nBaseline));
    const std::int64_t L = rcBox.left, T = rcBox.top, R = rcBox.right, B = rcBox.bottom;
    if (R <= L || B <= T)
        return;
    const std::int64_t c = LengthToDevice(pMapper, chemical_equ_draw::kInnerBondInset, kEquationAxisY);
    using chemical_equ_draw::Pt;
    std::vector<POINT> arrCorners;
    std::vector<POINT> arrInner;
    if (m_nMember <= 12) {
        const std::int64_t W = R - L, m = T + (B - T) / 2;
        arrCorners = {Pt(L, m), Pt(L + W / 4, B), Pt(R - W / 4, B), Pt(R, m), Pt(R - W / 4, T), Pt(L + W / 4, T)};
        if (m_nMember == 10)
            arrInner = {Pt(L + c, m), Pt(L + W / 4, B - c), Pt(R - W / 4, B - c), Pt(R - c, m), Pt(R - W / 4, T + c), Pt(L + W / 4, T + c)};
        else if (m_nMember == 11)
            arrInner = {Pt(L + c, m), Pt(L + W / 4, T + c), Pt(R - W / 4, T + c), Pt(R - c, m), Pt(L + W / 4, B - c), Pt(R - W / 4, B - c)};
    } else {
        const std::int64_t q = (B - T) / 4, x = L + (R - L) / 2;
        arrCorners = {Pt(L, T + q), Pt(L, B - q), Pt(x, B), Pt(R, B - q), Pt(R, T + q), Pt(x, T)};
        if (m_nMember == 13)
            arrInner = {Pt(L + c, T + q), Pt(L + c, B - q), Pt(x, B - c), Pt(R - c, B - q), Pt(R - c, T + q), Pt(x, T + c)};
        else if (m_nMember == 14)
            arrInner = {Pt(L + c, T + q), Pt(x, T + c), Pt(R - c, T + q), Pt(R - c, B - q), Pt(L + c, B - q), Pt(x, B - c)};
    }
    CDCSaver saved(*pDC);
    CPen pen(PS_SOLID, std::clamp(LengthToDevice(pMapper, GetParam(kRingPen), kEquationAxisY), 0, chemical_equ_draw::kFarDevice),
             m_crColor);
    pDC->SelectObject(&pen);
    pDC->Polygon(arrCorners.data(), static_cast<int>(arrCorners.size()));
    for (size_t i = 0; i + 1 < arrInner.size(); i += 2) {
        pDC->MoveTo(arrInner[i]);
        pDC->LineTo(arrInner[i + 1]);
    }
}
