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

// A limit of 67108864 for device coordinates. DrawDecorations compares the edges of the bounds
// with it, and the pen widths are clamped to it.
constexpr int kFarDevice = 1 << 26;
// In the units that LengthToDevice takes, not in pixels, so the inset follows the zoom while the
// bond offsets count whole pen widths.
constexpr int kInnerBondInset = 30;

// Takes 64-bit values so that callers can add offsets to device coordinates without overflow; the
// narrowing to int happens once, here.
POINT Pt(std::int64_t x, std::int64_t y)
{
    return POINT{SaturatedInt(x), SaturatedInt(y)};
}

} // namespace chemical_equ_draw

// The bonds of the labelled frames 01 to 08.
std::vector<CChemicalEqu::Bond> CChemicalEqu::FrameBondsOf() const
{
    // All four boxes are fetched before the switch, so LabelBox is asked for 0 to 3 whichever
    // member is drawn. C is the label in the middle: the bonds start on its edge and end on A, B
    // or D.
    const Box C = LabelBox(0), A = LabelBox(1), B = LabelBox(2), D = LabelBox(3);
    switch (m_nMember) {
    case 1:
        return {{C.cx(), C.b, C.cx(), B.t}, {C.r, C.cy(), A.l, C.cy()}};
    case 2:
        return {{C.r, C.b, B.l, B.cy()}, {C.r, C.t, A.l, A.cy()}};
    case 5:
        // The last four numbers move the start and the end by pen widths in x and y. With a pen of
        // 3 pixels, one line of this double bond lies at y + 3; the other starts at x - 3 and ends
        // at y - 3, which keeps the two apart on a slant.
        return {{C.r, C.b, B.l, B.cy()}, {C.r, C.t, A.l, A.cy(), 0, 1, 0, 1}, {C.r, C.t, A.l, A.cy(), -1, 0, 0, -1}};
    case 3:
        return {{C.l, C.t, B.r, B.cy()}, {C.l, C.b, D.r, D.cy()}, {C.r, C.cy(), A.l, A.cy()}};
    case 6:
        return {{C.l, C.t, B.r, B.cy(), 0, 1, 0, 1}, {C.l, C.t, B.r, B.cy(), 1, 0, 0, -1}, {C.l, C.b, D.r, D.cy()},
                {C.r, C.cy(), A.l, A.cy()}};
    case 4:
        // Both ends move alike on an upright bond: a 3 pixel pen gives lines at x - 3 and x + 3,
        // with one pen width of gap between them.
        return {{C.cx(), C.t, C.cx(), B.b, -1, 0, -1, 0}, {C.cx(), C.t, C.cx(), B.b, 1, 0, 1, 0}, {C.l, C.cy(), A.r, C.cy()}};
    case 7:
        return {{C.cx(), C.t, C.cx(), B.b, -1, 0, -1, 0}, {C.cx(), C.t, C.cx(), B.b, 1, 0, 1, 0}, {C.l, C.cy(), A.r, C.cy()},
                {C.r, C.b, D.l, D.cy()}};
    // Member 8 and numbers below 1 come here. Both bonds stand on the left edge of C, not on its
    // centre.
    default:
        return {{C.l, C.t, C.l, A.b}, {C.l, C.b, C.l, B.t}};
    }
}

std::vector<CChemicalEqu::Bond> CChemicalEqu::BondsOf() const
{
    if (m_nMember <= 8)
        return FrameBondsOf();
    std::vector<Bond> arrBonds;
    if (IsGrid()) {
        // The labels are numbered row by row, 0 to 8, so 4 is the centre and the other eight
        // surround it. Upright and level bonds keep the centre's own x or y at both ends, so a
        // neighbour of another size doesn't tilt them.
        const Box C = LabelBox(4);
        const Box L[9] = {LabelBox(0), LabelBox(1), LabelBox(2), LabelBox(3), C, LabelBox(5), LabelBox(6), LabelBox(7), LabelBox(8)};
        arrBonds = {{C.l, C.t, L[0].r, L[0].cy()},   {C.cx(), C.t, C.cx(), L[1].b}, {C.r, C.t, L[2].l, L[2].cy()},
                    {C.l, C.cy(), L[3].r, C.cy()},   {C.r, C.cy(), L[5].l, C.cy()}, {C.l, C.b, L[6].r, L[6].cy()},
                    {C.cx(), C.b, C.cx(), L[7].t},   {C.r, C.b, L[8].l, L[8].cy()}};
    } else if (m_nMember >= 16) {
        // One line, two a pen width either side, or three two widths apart.
        const Box U = LabelBox(0), L = LabelBox(1);
        // Members repeat in threes: 16 gives one line, 17 two, 18 three, and 19 one again.
        const int nCopies = (m_nMember - 16) % 3 + 1;
        for (int i = 0; i < nCopies; ++i) {
            // Two lines get the factors -1 and 1, three get -2, 0 and 2, so neighbouring lines are
            // two pen widths apart from centre to centre in both cases.
            const int f = nCopies == 1 ? 0 : nCopies == 2 ? 2 * i - 1 : 2 * (i - 1);
            arrBonds.push_back({U.cx(), U.b, U.cx(), L.t, f, 0, f, 0});
        }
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

void CChemicalEqu::DrawBonds(CDC* pDC, CUnitMapper* pMapper, const std::vector<Bond>& arrBonds) const
{
    // The pen width is also the unit of the bond offsets, so it is worked out once and clamped
    // before it is multiplied.
    const int w = std::clamp(LengthToDevice(pMapper, GetParam(kPen), kEquationAxisY), 0, chemical_equ_draw::kFarDevice);
    CDCSaver saved(*pDC);
    CPen pen(PS_SOLID, w, m_crColor);
    pDC->SelectObject(&pen);
    for (const Bond& bond : arrBonds) {
        // A rectangle without extent stands for a point here; only left and top of the result are
        // read.
        const RECT rc = ToDevice(pDC, pMapper, MakeRect(bond.x0, bond.y0, bond.x0, bond.y0));
        const RECT rcEnd = ToDevice(pDC, pMapper, MakeRect(bond.x1, bond.y1, bond.x1, bond.y1));
        // The offset is added after the conversion to pixels. Scaling it with the coordinates
        // could round the gap between parallel lines differently from the pen.
        pDC->MoveTo(chemical_equ_draw::Pt(rc.left + std::int64_t(bond.fx0) * w, rc.top + std::int64_t(bond.fy0) * w));
        pDC->LineTo(chemical_equ_draw::Pt(rcEnd.left + std::int64_t(bond.fx1) * w, rcEnd.top + std::int64_t(bond.fy1) * w));
    }
}

// The ring's hexagon is one polygon, filled by the device context's brush, with three inner
// bonds inset from its outline (none in 12 and 15).
void CChemicalEqu::DrawRing(CDC* pDC, CUnitMapper* pMapper) const
{
    const std::int64_t nBaseline = std::int64_t(m_rcBounds.bottom) - GetBaselineOffset();
    const std::int64_t nLeft = std::int64_t(m_rcBounds.left) + GetParam(kRingMargin);
    // The ring stands on the baseline: its top lies kRingHeight less kRingDrop above it.
    const RECT rcBox = ToDevice(pDC, pMapper,
                                MakeRect(nLeft, nBaseline - (std::int64_t(GetParam(kRingHeight)) - GetParam(kRingDrop)),
                                         nLeft + GetParam(kRingWidth), nBaseline));
    const std::int64_t L = rcBox.left, T = rcBox.top, R = rcBox.right, B = rcBox.bottom;
    // An empty or reversed box has no hexagon to draw, so nothing is selected into the device
    // context.
    if (R <= L || B <= T)
        return;
    const std::int64_t c = LengthToDevice(pMapper, chemical_equ_draw::kInnerBondInset, kEquationAxisY);
    using chemical_equ_draw::Pt;
    std::vector<POINT> arrCorners;
    std::vector<POINT> arrInner;
    if (m_nMember <= 12) {
        const std::int64_t W = R - L, m = T + (B - T) / 2;
        // A hexagon with corners at left and right. A box of 80 by 60 at the origin gives (0,30),
        // (20,60), (60,60), (80,30), (60,0), (20,0).
        arrCorners = {Pt(L, m), Pt(L + W / 4, B), Pt(R - W / 4, B), Pt(R, m), Pt(R - W / 4, T), Pt(L + W / 4, T)};
        // Each two points are one inner bond. Member 10 has them along the lower left, lower right
        // and top sides; 11 takes the other three sides.
        if (m_nMember == 10)
            arrInner = {Pt(L + c, m), Pt(L + W / 4, B - c), Pt(R - W / 4, B - c), Pt(R - c, m), Pt(R - W / 4, T + c), Pt(L + W / 4, T + c)};
        else if (m_nMember == 11)
            arrInner = {Pt(L + c, m), Pt(L + W / 4, T + c), Pt(R - W / 4, T + c), Pt(R - c, m), Pt(L + W / 4, B - c), Pt(R - W / 4, B - c)};
    } else {
        // The hexagon turned upright, with corners at top and bottom and its side edges between
        // the quarter heights.
        const std::int64_t q = (B - T) / 4, x = L + (R - L) / 2;
        arrCorners = {Pt(L, T + q), Pt(L, B - q), Pt(x, B), Pt(R, B - q), Pt(R, T + q), Pt(x, T)};
        // Member 13 has inner bonds at the left, lower right and upper right; 14 at the upper
        // left, right and lower left.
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
    // Drawn after the polygon, whose fill would cover them. Comparing i + 1 with the size also
    // keeps the loop out of an empty list, where size() - 1 would wrap around.
    for (size_t i = 0; i + 1 < arrInner.size(); i += 2) {
        pDC->MoveTo(arrInner[i]);
        pDC->LineTo(arrInner[i + 1]);
    }
}
