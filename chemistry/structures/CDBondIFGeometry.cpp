// The bond's geometry in document units: its drawn ends, the two lines of the double-line
// styles, its outlines, the wedge and the bracket.
#include "chemistry/structures/CDBondIF.h"

#include <algorithm>
#include <cmath>

#include "chemistry/structures/CDPointIF.h"
#include "mathkit/GeoMath.h"
#include "mathkit/PointGeometry.h"

namespace chem_bond_geometry {

// Angles here are in 1/100 degree. ComputeLinePair caps the angle to the nearest neighbour at this
// value, so a capped value stands for a side with no neighbour.
constexpr int kHalfTurn = 18000;
// An atom with no other bond keeps this low turn and a high turn of 0; ComputeLinePair turns both
// into a half turn, meaning both sides are empty.
constexpr int kNoNeighbourLow = 36000;
// The distance along the bisector is x / sin(half the angle). It is already about 7.7x at 1500 and
// grows without limit below that, so narrower angles use the plain offset.
constexpr int kNarrowAngle = 1500;
constexpr int kSideZeroLast = 17999;
// Side 1 mirrors side 0 across the bond: 36000 - 17999 = 18001 and 36000 - 1501 = 34499. Change
// the limits of both sides together.
constexpr int kSideOneFirst = 18001;
constexpr int kSideOneLast = 34499;
constexpr int kSymmetricSlack = 999;
constexpr int kQuarterTurn = 9000;
constexpr int kThreeQuarterTurn = 27000;
constexpr double kWedgeJoinAngle = 1500;   // 1/100 degree

double Rad(double dCenti)
{
    return dCenti * kGeoPi / 18000.0;
}

DPOINT ToD(POINT pt)
{
    return DPOINT{static_cast<double>(pt.x), static_cast<double>(pt.y)};
}

POINT ToI(DPOINT pt)
{
    return POINT{RoundToInt(pt.x), RoundToInt(pt.y)};
}

// A negative distance steps backwards; the outline and wedge code uses this to reach the opposite
// side.
DPOINT Along(DPOINT p, double dAngle, double dDistance)
{
    return DPOINT{p.x + dDistance * std::cos(dAngle), p.y + dDistance * std::sin(dAngle)};
}

// The smallest and largest turn from the bond's direction to the atom's other bonds.
void NeighbourTurns(const CCDPointIF* pAtom, const CCDBondIF* pBond, int nDirection, int* pLow, int* pHigh)
{
    *pLow = kNoNeighbourLow;
    *pHigh = 0;
    const POINT ptAtom = pAtom->GetPos();
    for (const CCDBondIF* pOther : pAtom->Bonds()) {
        // The bond itself would give a turn of 0 and hide the real smallest turn.
        if (pOther == pBond)
            continue;
        const CCDPointIF* pFar = pOther->GetFirstAtom() == pAtom ? pOther->GetSecondAtom() : pOther->GetFirstAtom();
        if (pFar == nullptr)
            continue;
        const POINT ptFar = pFar->GetPos();
        // The raw difference can be negative: 3000 - 33000 = -30000 is the same turn as 6000, and
        // only normalised turns can be compared.
        const int nTurn = NormalizeAngle100(DirectionAngleCenti(&ptAtom, &ptFar) - nDirection);
        *pLow = std::min(*pLow, nTurn);
        *pHigh = std::max(*pHigh, nTurn);
    }
}

// An end of the second line: on the bisector towards the neighbour when the angle to it allows,
// else the atom moved across the bond by x.
DPOINT InnerLineEnd(POINT ptAtom, POINT ptOther, int nAngle, double x, int nSide)
{
    // For a neighbour at 12000 on side 0 the half angle is 6000, so the end lies x / sin 60 =
    // 1.155x from the atom: x away from the bond and 0.577x inwards. A neighbouring bond that uses
    // the same x and this corner ends its inner line at the same point.
    const double dDirection = DirectionAngleRadians(ptAtom, ptOther);
    double dHalf = 0.0;
    BOOL bBisector = FALSE;
    if (nSide == 0 && nAngle > kNarrowAngle && nAngle <= kSideZeroLast) {
        dHalf = nAngle / 2.0;
        bBisector = TRUE;
    } else if (nSide == 1 && nAngle >= kSideOneFirst && nAngle <= kSideOneLast) {
        // Side 1 turns the other way: 24000 gives (24000 - 36000) / 2 = -6000. The sine is then
        // negative, hence the absolute value in the distance below.
        dHalf = (nAngle - 36000) / 2.0;
        bBisector = TRUE;
    }
    if (bBisector)
        return Along(ToD(ptAtom), dDirection + Rad(dHalf), x / std::fabs(std::sin(Rad(dHalf))));
    return Along(ToD(ptAtom), dDirection + Rad(nSide == 0 ? kQuarterTurn : kThreeQuarterTurn), x);
}

// A positive offset lies a quarter turn on from the direction a to b, a negative one on the
// opposite side. Both ends move alike, so the length stays.
BondLine OffsetLine(DPOINT a, DPOINT b, double dOffset)
{
    const double dAngle = std::atan2(b.y - a.y, b.x - a.x) + kGeoPi / 2;
    return BondLine{Along(a, dAngle, dOffset), Along(b, dAngle, dOffset)};
}

// Moves an end that lies in a label's rectangle to where the line leaves it.
void ClipEnd(DPOINT* pEnd, DPOINT other, const RECT* pRect)
{
    if (pRect == nullptr)
        return;
    const POINT ptEnd = ToI(*pEnd);
    // The rectangle's edges count as inside. An end outside stays where it is, even if the line
    // crosses the rectangle further along.
    if (ptEnd.x < pRect->left || ptEnd.x > pRect->right || ptEnd.y < pRect->top || ptEnd.y > pRect->bottom)
        return;
    POINT crossings[2];
    if (ClipSegmentToRect(ptEnd, ToI(other), *pRect, crossings) > 0)
        *pEnd = ToD(crossings[0]);
}

void ClipLine(BondLine* pLine, const RECT* pStartRect, const RECT* pEndRect)
{
    // The second clip needs the start as it was before the first clip moved and rounded it, so
    // that both ends are cut along the same line.
    const DPOINT a = pLine->a;
    ClipEnd(&pLine->a, pLine->b, pStartRect);
    ClipEnd(&pLine->b, a, pEndRect);
}

// Gives 1 for an empty side, so that ComputeLinePair can count empty sides by adding.
int Bracketed(int nValue)
{
    return nValue == kHalfTurn ? 1 : 0;
}

} // namespace chem_bond_geometry

int CCDBondIF::LineWidthUnits() const
{
    return HundredthsMmToDocUnits(m_nLineWidth);
}

int CCDBondIF::WideWidthUnits() const
{
    return HundredthsMmToDocUnits(m_nWideWidth);
}

// Distance between the centres of the two lines, not the clear gap. With w = 10 and a spacing of
// 200 % the gap is 20 and the result 30; in the branch that uses a wide line of 40 it is 20 + 5 +
// 20 = 45.
double CCDBondIF::DoubleLineSpacing() const
{
    const double w = LineWidthUnits();
    const double W = WideWidthUnits();
    const double dGap = w * m_nSecondSpacing / 100.0;
    switch (GetStyle()) {
    case kBondBoldDouble:
    case kBondCrossedDouble:
        return std::fabs(dGap + w / 2 + W / 2);
    default:
        return std::fabs(w + dGap);
    }
}

// The answer also decides what the reversed flag does: it swaps the ends of other styles, but
// moves the second line of these to the other side.
BOOL CCDBondIF::IsDoubleLine() const
{
    switch (GetStyle()) {
    case kBondDouble:
    case kBondBoldDouble:
    case kBondDoubleDashed:
    case kBondSolidDashed:
    case kBondCrossedDouble:
        return TRUE;
    default:
        return FALSE;
    }
}

// Returns FALSE and leaves both outputs untouched when an atom is missing, so callers must test
// the result or set the points first.
BOOL CCDBondIF::GetDrawnEnds(DPOINT* pStart, DPOINT* pEnd, BOOL bClip) const
{
    using namespace chem_bond_geometry;
    if (m_pFirst == nullptr || m_pSecond == nullptr)
        return FALSE;
    const CCDPointIF* pStartAtom = m_pFirst;
    const CCDPointIF* pEndAtom = m_pSecond;
    if (IsReversed() && !IsDoubleLine())
        std::swap(pStartAtom, pEndAtom);
    *pStart = ToD(pStartAtom->GetPos());
    *pEnd = ToD(pEndAtom->GetPos());
    if (!bClip)
        return TRUE;
    RECT rcStart, rcEnd;
    const BOOL bStart = pStartAtom->GetLabel() != nullptr && pStartAtom->GetLabel()->GetTextRect(&rcStart);
    const BOOL bEnd = pEndAtom->GetLabel() != nullptr && pEndAtom->GetLabel()->GetTextRect(&rcEnd);
    BondLine line = {*pStart, *pEnd};
    // A rectangle is passed only when the label delivered one; otherwise rcStart or rcEnd holds no
    // value.
    ClipLine(&line, bStart ? &rcStart : nullptr, bEnd ? &rcEnd : nullptr);
    *pStart = line.a;
    *pEnd = line.b;
    return TRUE;
}

// Fills the pair with two lines x apart and returns TRUE when one of them stays on the atoms and
// the other lies beside it, FALSE when both are centred about the bond. FALSE is also the answer
// for a missing atom, and pPair is then not written.
BOOL CCDBondIF::ComputeLinePair(double x, BOOL bClip, BondLinePair* pPair) const
{
    using namespace chem_bond_geometry;
    if (m_pFirst == nullptr || m_pSecond == nullptr)
        return FALSE;
    const POINT s = m_pFirst->GetPos();
    const POINT e = m_pSecond->GetPos();
    const int h = DirectionAngleCenti(&s, &e);
    int a1, b1, a2, b2;
    // Each atom's turns are measured looking towards the other atom, so the sides are mirrored: a
    // low turn at the first atom and a high turn at the second lie on the same side of the bond.
    NeighbourTurns(m_pFirst, this, h, &a1, &b1);
    NeighbourTurns(m_pSecond, this, DirectionAngleCenti(&e, &s), &a2, &b2);
    // l and m are the angles from the bond to the nearest neighbour on either side, at most a half
    // turn. A single neighbour at 12000 gives m = 12000 and l = min(24000, 18000) = 18000, an
    // empty side.
    const int l1 = std::min(36000 - b1, kHalfTurn);
    const int m1 = std::min(a1, kHalfTurn);
    const int l2 = std::min(36000 - b2, kHalfTurn);
    const int m2 = std::min(a2, kHalfTurn);
    // The lines are centred when no neighbour leans to either side, or when one atom is terminal
    // and the other's neighbours are balanced. Neighbours at 12000 and 24000 give l = m = 12000, a
    // difference of 0; a lone neighbour at 12000 gives 6000 and fails.
    const BOOL bSymmetric = (l1 == kHalfTurn && m1 == kHalfTurn && l2 == kHalfTurn && m2 == kHalfTurn) ||
                            (m_pFirst->GetBondCount() == 1 && std::abs(l2 - m2) <= kSymmetricSlack) ||
                            (m_pSecond->GetBondCount() == 1 && std::abs(l1 - m1) <= kSymmetricSlack);
    if (bSymmetric) {
        pPair->axis = OffsetLine(ToD(s), ToD(e), x / 2);
        pPair->offset = OffsetLine(ToD(s), ToD(e), -x / 2);
        pPair->bRing = FALSE;
    } else {
        // Side B is the one measured by l1 and m2, the other by m1 and l2. The smaller sum wins if
        // both atoms have equally many empty sides; otherwise B is taken when it has neighbours at
        // both atoms and the other side lacks one, or when the other side is empty at both. With
        // m1 = l2 = 12000 and l1 = m2 = 18000 none of this holds, and the line goes to the side
        // with the neighbours.
        BOOL bSideB = (l1 + m2 < l2 + m1 && Bracketed(l1) + Bracketed(m1) == Bracketed(l2) + Bracketed(m2)) ||
                      ((m1 == kHalfTurn || l2 == kHalfTurn) && l1 < kHalfTurn && m2 < kHalfTurn) ||
                      (m1 == kHalfTurn && l2 == kHalfTurn);
        if (IsReversed())
            bSideB = !bSideB;
        pPair->axis = BondLine{ToD(s), ToD(e)};
        // The side number differs between the two ends because the second atom looks back along
        // the bond.
        pPair->offset = bSideB ? BondLine{InnerLineEnd(s, e, b1, x, 1), InnerLineEnd(e, s, a2, x, 0)}
                               : BondLine{InnerLineEnd(s, e, a1, x, 0), InnerLineEnd(e, s, b2, x, 1)};
        pPair->bRing = TRUE;
    }
    if (bClip) {
        RECT rcStart, rcEnd;
        const BOOL bStart = m_pFirst->GetLabel() != nullptr && m_pFirst->GetLabel()->GetTextRect(&rcStart);
        const BOOL bEnd = m_pSecond->GetLabel() != nullptr && m_pSecond->GetLabel()->GetTextRect(&rcEnd);
        ClipLine(&pPair->axis, bStart ? &rcStart : nullptr, bEnd ? &rcEnd : nullptr);
        ClipLine(&pPair->offset, bStart ? &rcStart : nullptr, bEnd ? &rcEnd : nullptr);
    }
    return pPair->bRing;
}

// Half the full width across the bond, outer line edges included. With w = 10 and d = 30 a triple
// bond is 2 * 30 + 10 = 70 wide, which gives 35.
double CCDBondIF::HalfOutlineWidth() const
{
    const double w = LineWidthUnits();
    const double W = WideWidthUnits();
    const double dGap = w * m_nSecondSpacing / 100.0;
    const double d = std::fabs(w + dGap);
    double v = w;
    switch (GetStyle()) {
    case kBondDouble:
    case kBondDoubleDashed:
    case kBondSolidDashed:
    case kBondCrossedDouble:
        v = w + d;
        break;
    case kBondTriple:
        v = 2 * d + w;
        break;
    case kBondQuadruple:
        v = 3 * d + w;
        break;
    case kBondBold:
    case kBondWedge:
        v = W;
        break;
    case kBondBoldDouble:
        v = (w + W) / 2 + std::fabs(W / 2 + dGap + w / 2);
        break;
    case kBondHollowWedge:
    case kBondHashed:
    case kBondHashedWedge:
        v = W + w;
        break;
    case kBondWavy:
        v = w + std::fabs(dGap);
        break;
    default:
        break;
    }
    return v / 2;
}

// A round cap reaches half the line's width beyond its end, so ComputeOutline lengthens the
// outline by that much.
double CCDBondIF::EndCapLength() const
{
    if (!HasRoundedEnds())
        return 0.0;
    switch (GetStyle()) {
    case kBondBold:
    case kBondBoldDouble:
        return WideWidthUnits() / 2.0;
    case kBondWedge:
        return 0.0;
    default:
        return LineWidthUnits() / 2.0;
    }
}

// The corners run round the rectangle: start and end on one side, then end and start on the other.
// Without both atoms pOut is left unwritten.
void CCDBondIF::ComputeOutline(int nMargin, POINT pOut[4]) const
{
    using namespace chem_bond_geometry;
    DPOINT a = {0, 0}, b = {0, 0};
    if (IsDoubleLine()) {
        BondLinePair pair;
        // Called only to make sure both atoms exist; a and b are replaced by the midline of the
        // clipped pair.
        if (!GetDrawnEnds(&a, &b, FALSE))
            return;
        ComputeLinePair(DoubleLineSpacing(), TRUE, &pair);
        a = DPOINT{(pair.axis.a.x + pair.offset.a.x) / 2, (pair.axis.a.y + pair.offset.a.y) / 2};
        b = DPOINT{(pair.axis.b.x + pair.offset.b.x) / 2, (pair.axis.b.y + pair.offset.b.y) / 2};
    } else if (!GetDrawnEnds(&a, &b, TRUE)) {
        return;
    }
    // Atoms at the same place give no direction, so the outline shrinks to that point.
    if (m_pFirst->GetPos().x == m_pSecond->GetPos().x && m_pFirst->GetPos().y == m_pSecond->GetPos().y) {
        std::fill(pOut, pOut + 4, m_pFirst->GetPos());
        return;
    }
    const double dAngle = std::atan2(b.y - a.y, b.x - a.x);
    const double dExtend = nMargin + EndCapLength();
    const DPOINT a0 = Along(a, dAngle, -dExtend);
    const DPOINT b0 = Along(b, dAngle, dExtend);
    const double dHalf = HalfOutlineWidth() + nMargin;
    const double dNormal = dAngle + kGeoPi / 2;
    pOut[0] = ToI(Along(a0, dNormal, dHalf));
    pOut[1] = ToI(Along(b0, dNormal, dHalf));
    pOut[2] = ToI(Along(b0, dNormal, -dHalf));
    pOut[3] = ToI(Along(a0, dNormal, -dHalf));
}

// Corners 0 and 3 are at the narrow end, 1 and 2 at the wide end, with 0 and 1 on the same side.
// Without both atoms pOut is left unwritten.
void CCDBondIF::ComputeWedge(DPOINT pOut[4], BOOL bClip, BOOL bJoin) const
{
    using namespace chem_bond_geometry;
    DPOINT s = {0, 0}, e = {0, 0};
    if (!GetDrawnEnds(&s, &e, bClip))
        return;
    const double dAngle = std::atan2(e.y - s.y, e.x - s.x) + kGeoPi / 2;
    const double w = LineWidthUnits() / 2.0;
    const double W = WideWidthUnits() / 2.0;
    pOut[0] = Along(s, dAngle, w);
    pOut[1] = Along(e, dAngle, W);
    pOut[2] = Along(e, dAngle, -W);
    pOut[3] = Along(s, dAngle, -w);
    // Two wedges that meet at their wide ends join without a notch.
    const CCDPointIF* pEndAtom = IsReversed() ? m_pFirst : m_pSecond;
    // With three or more bonds at the atom there is no single partner to join.
    if (!bJoin || pEndAtom->GetBondCount() != 2)
        return;
    const CCDBondIF* pOther = pEndAtom->GetBond(0) == this ? pEndAtom->GetBond(1) : pEndAtom->GetBond(0);
    if (pOther == this || (pOther->GetStyle() != kBondWedge && pOther->GetStyle() != kBondHollowWedge))
        return;
    DPOINT other[4];
    DPOINT os = {0, 0}, oe = {0, 0};
    if (!pOther->GetDrawnEnds(&os, &oe, bClip))
        return;
    // The partner is asked for its plain corners; with joining on, the two wedges would call each
    // other without end.
    pOther->ComputeWedge(other, bClip, /*bJoin=*/FALSE);
    const POINT ptEnd = pEndAtom->GetPos();
    const CCDPointIF* pThisFar = pEndAtom == m_pFirst ? m_pSecond : m_pFirst;
    const CCDPointIF* pOtherFar = pOther->GetFirstAtom() == pEndAtom ? pOther->GetSecondAtom() : pOther->GetFirstAtom();
    if (pThisFar == nullptr || pOtherFar == nullptr)
        return;
    const POINT ptThis = pThisFar->GetPos();
    const POINT ptOther = pOtherFar->GetPos();
    // The smaller of the two angles counts: 35000 is really 1000 and gives no join, since nearly
    // parallel sides meet far away.
    const int nBetween = NormalizeAngle100(DirectionAngleCenti(&ptEnd, &ptThis) - DirectionAngleCenti(&ptEnd, &ptOther));
    if (std::min(nBetween, 36000 - nBetween) <= kWedgeJoinAngle)
        return;
    // Each long side meets the other wedge's long side nearer to the shared atom.
    for (int nSide = 0; nSide < 2; ++nSide) {
        const DPOINT p = nSide == 0 ? pOut[0] : pOut[3];
        const DPOINT q = nSide == 0 ? pOut[1] : pOut[2];
        DPOINT best = q;
        double dBest = -1;
        for (int k = 0; k < 2; ++k) {
            DPOINT meet;
            IntersectLinesByPoints(&meet, p, q, k == 0 ? other[0] : other[3], k == 0 ? other[1] : other[2]);
            const double dDistance = std::hypot(meet.x - ptEnd.x, meet.y - ptEnd.y);
            if (dBest < 0 || dDistance < dBest) {
                dBest = dDistance;
                best = meet;
            }
        }
        // A meeting point far beyond the wide end (nearly parallel sides) is no join.
        if (dBest <= 4 * std::max(W, 1.0))
            (nSide == 0 ? pOut[1] : pOut[2]) = best;
    }
}

// Works in a frame with its origin at the start and x along the bond, then rotates it into place.
// For a bond 200 long, h = 50 and a = 20, the open bracket is (120,-50), (100,-50), (100,50),
// (120,50). It stands at the middle of the bond and reaches h to each side.
void CCDBondIF::ComputeBracket(POINT pOut[4]) const
{
    using namespace chem_bond_geometry;
    DPOINT s = {0, 0}, e = {0, 0};
    if (!GetDrawnEnds(&s, &e, FALSE)) {
        std::fill(pOut, pOut + 4, POINT{0, 0});
        return;
    }
    const double t = std::hypot(e.x - s.x, e.y - s.y) / 2;
    // The bracket sizes are whole millimetres, unlike the line widths, hence the factor 100.
    const double h = HundredthsMmToDocUnits(GetBracketHeight() * 100);
    const double a = HundredthsMmToDocUnits(GetBracketArm() * 100);
    const double dArm = GetStyle() == kBondBracketOpen ? t + a : t - a;
    const DPOINT frame[4] = {{dArm, -h}, {t, -h}, {t, h}, {dArm, h}};
    const double dAngle = std::atan2(e.y - s.y, e.x - s.x);
    const double c = std::cos(dAngle), sn = std::sin(dAngle);
    for (int i = 0; i < 4; ++i)
        pOut[i] = ToI(DPOINT{s.x + frame[i].x * c - frame[i].y * sn, s.y + frame[i].x * sn + frame[i].y * c});
}
