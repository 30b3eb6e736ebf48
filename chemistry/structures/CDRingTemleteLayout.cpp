// Where the ring template puts its atoms: a regular ring anchored at the press point, a stored
// template placed by its first bond, both turned toward the pointer or fitted onto the bond or
// atom of the edited structure under the press.

#include <cmath>
#include <limits>
#include <numbers>

#include "app/DrawingDefaults.h"
#include "chemistry/structures/CDBondIF.h"
#include "chemistry/structures/CDCollect.h"
#include "chemistry/structures/CDEllipseIF.h"
#include "chemistry/structures/CDPointIF.h"
#include "chemistry/structures/CDRingTemlete.h"
#include "mathkit/GeoMath.h"
#include "mathkit/PointGeometry.h"
#include "mathkit/ViewHitTest.h"

namespace chem_ring_layout {

constexpr double kPi = std::numbers::pi;
constexpr double kCentiDegreesPerHalfTurn = 18000.0;
constexpr int kCentiDegreesPerTurn = 36000;
constexpr double kMostRounded = 2147483637.0;
constexpr double kLeastRounded = -2147483638.0;

// Half away from zero, saturated at the ends of int.
int RoundSaturated(double d)
{
    // Converting a double outside the range of int is undefined, so the ends are tested before the
    // cast. Within them 2.5 becomes 3 and -2.5 becomes -3.
    if (d > kMostRounded)
        return std::numeric_limits<int>::max();
    if (d < kLeastRounded)
        return std::numeric_limits<int>::min();
    return static_cast<int>(std::round(d));
}

int RingRadiansToCentiDegrees(double dAngle)
{
    // The remainder keeps the sign of the angle, so a negative one needs a further turn: -pi/2
    // gives -9000 and then 27000. The result lies in 0 to 35999.
    int n = static_cast<int>(std::lround(dAngle * kCentiDegreesPerHalfTurn / kPi)) % kCentiDegreesPerTurn;
    if (n < 0)
        n += kCentiDegreesPerTurn;
    return n;
}

int DefaultBondLength()
{
    return GetBondDefaults().nBondLineLen;
}

// The atom at the far end of the bond from pAtom.
CCDPointIF* FarAtom(const CCDBondIF* pBond, const CCDPointIF* pAtom)
{
    // A null end is returned as it is, so callers test the result before using it.
    return pBond->GetFirstAtom() == pAtom ? pBond->GetSecondAtom() : pBond->GetFirstAtom();
}

} // namespace chem_ring_layout

BOOL CCDRingTemlete::IsNearPress(POINT pt) const
{
    return IsNearPoint(m_ptPress, pt);
}

POINT CCDRingTemlete::AnchorPoint(int nIndex) const
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_arrSnapshot.size())
        return POINT{0, 0};
    const Snapshot& slot = m_arrSnapshot[static_cast<size_t>(nIndex)];
    return POINT{slot[0], slot[1]};
}

// The stored distance of the anchor atoms; 0 for a template without a bond.
double CCDRingTemlete::StoredLength() const
{
    if (m_nAnchorBond < 0)
        return 0.0;
    return PointDistanceInt(AnchorPoint(m_nAnchorAtom1), AnchorPoint(m_nAnchorAtom2));
}

double CCDRingTemlete::StoredDirection() const
{
    if (m_nAnchorBond < 0)
        return 0.0;
    return DirectionAngleRadians(AnchorPoint(m_nAnchorAtom1), AnchorPoint(m_nAnchorAtom2));
}

// Vertex 0 on the start point and vertex 1 at one side's length along the angle.
void CCDRingTemlete::LayoutRing(POINT ptStart, double dLength, double dAngle)
{
    using namespace chem_ring_layout;
    const int n = GetRingSize();
    // For six atoms and a side of 100 the radius is 100 and the centre lies 86.6 from each side.
    // Before the turn the centre is at (+50, -86.6) from the start point; vertex 0, at 120
    // degrees, falls on the start and vertex 1, at 60 degrees, 100 along x.
    const double dRadius = (dLength / 2) / std::sin(kPi / n);
    const double dApothem = (dLength / 2) / std::tan(kPi / n);
    for (int i = 0; i < n; ++i) {
        const double dVertex = kPi / 2 + kPi / n - 2 * kPi * i / n;
        double x = ptStart.x + dLength / 2 + dRadius * std::cos(dVertex);
        double y = ptStart.y - dApothem + dRadius * std::sin(dVertex);
        RotateDoublePointAbout(dAngle, ptStart.x, ptStart.y, &x, &y);
        auto* pAtom = static_cast<CCDPointIF*>(m_arrRing[static_cast<size_t>(i)]);
        pAtom->SetPos(POINT{RoundSaturated(x), RoundSaturated(y)});
        pAtom->UpdateBounds();
    }
}

// Atoms move with the anchor atom onto the start point, turn about it and scale to the
// length; ellipses follow with their centres; bonds and labels follow their atoms.
void CCDRingTemlete::PlaceStored(POINT ptStart, double dLength, double dAngle)
{
    using namespace chem_ring_layout;
    // Every placement starts from the snapshot and not from the current positions, so the many
    // moves of one gesture do not add up rounding errors.
    const POINT ptAnchor = AnchorPoint(m_nAnchorAtom1);
    const int dx = ptStart.x - ptAnchor.x;
    const int dy = ptStart.y - ptAnchor.y;
    const double dStored = StoredLength();
    // A stored bond of 500 placed at a length of 1000 gives 2; without a usable bond the template
    // keeps its size.
    const double k = m_nAnchorBond >= 0 && dStored > 0 ? dLength / dStored : 1.0;
    // The shifted anchor atom equals the start point, so neither turn nor scale moves it. Offsets
    // are cut toward zero: 7 at a scale of 0.5 gives 3.
    auto place = [&](POINT q) {
        RotatePointAbout(dAngle, ptStart.x, ptStart.y, &q);
        return POINT{static_cast<int>(std::trunc((q.x - ptStart.x) * k)) + ptStart.x,
                     static_cast<int>(std::trunc((q.y - ptStart.y) * k)) + ptStart.y};
    };
    for (int i = 0; i < m_pOwn->GetElementCount() && static_cast<size_t>(i) < m_arrSnapshot.size(); ++i) {
        CCDBase* pElement = m_pOwn->GetElement(i);
        const Snapshot& slot = m_arrSnapshot[static_cast<size_t>(i)];
        if (pElement->GetClassTypeId() == kTypeIdChemAtom) {
            auto* pAtom = static_cast<CCDPointIF*>(pElement);
            pAtom->SetPos(place(POINT{slot[0] + dx, slot[1] + dy}));
            pAtom->UpdateBounds();
        } else if (pElement->GetClassTypeId() == kTypeIdChemEllipse) {
            auto* pEllipse = static_cast<CCDEllipseIF*>(pElement);
            const RECT rcShifted = {slot[0] + dx, slot[1] + dy, slot[2] + dx, slot[3] + dy};
            const POINT ptCentre = place(POINT{(rcShifted.left + rcShifted.right) / 2, (rcShifted.top + rcShifted.bottom) / 2});
            const int cx = static_cast<int>(std::trunc((rcShifted.right - rcShifted.left) * k));
            const int cy = static_cast<int>(std::trunc((rcShifted.bottom - rcShifted.top) * k));
            // The right edge is the left edge plus the full width, so an odd size is kept: a width
            // of 5 runs from -2 to +3 about the centre.
            const RECT rc = {ptCentre.x - cx / 2, ptCentre.y - cy / 2, ptCentre.x - cx / 2 + cx, ptCentre.y - cy / 2 + cy};
            pEllipse->SetRect(rc);
            pEllipse->SetAngle((slot[4] + RingRadiansToCentiDegrees(dAngle)) % kCentiDegreesPerTurn);
            pEllipse->UpdateBounds();
        }
    }
    // This needs a second pass, since a bond may stand in the list before the atoms it joins.
    for (CCDBase* pElement : m_pOwn->Elements()) {
        if (pElement->GetClassTypeId() != kTypeIdChemAtom && pElement->GetClassTypeId() != kTypeIdChemEllipse)
            pElement->UpdateBounds();
    }
}

// Picks the start point, side length and angle from what lies under the press. A bond becomes the
// first side, and an atom with one or two bonds becomes the start; in other cases the start stays
// at the press point.
void CCDRingTemlete::LayoutForPress()
{
    using namespace chem_ring_layout;
    const BOOL bStored = m_nKind == kChemTemplateStored ? TRUE : FALSE;
    const int n = GetRingSize();
    // Half the ring's inner angle, which is the angle between a side and the line from its corner
    // to the centre: 60 degrees for six atoms.
    const double dRingTurn = bStored ? 0.0 : (n - 2) * kPi / (2 * n);
    CCDBase* pAttached = m_pTarget != nullptr && m_nAttachIndex >= 0 && m_nAttachIndex < m_pTarget->GetElementCount()
                             ? m_pTarget->GetElement(m_nAttachIndex)
                             : nullptr;
    POINT ptStart = m_ptPress;
    double dLength = DefaultBondLength();
    double dBase = kPi / 2;
    if (bStored) {
        // Taking off the stored direction lets a target direction be added to align the two:
        // stored 30 and target 90 degrees give a turn of 60. A press on empty space uses 0 and
        // keeps the stored stance.
        dBase = IsNearPress(m_ptCurrent) && pAttached == nullptr ? 0.0 : -StoredDirection();
        if (pAttached == nullptr && m_nAnchorBond >= 0)
            dLength = StoredLength();
    }
    const double dStoredBase = bStored ? dBase : 0.0;
    if (pAttached != nullptr && pAttached->IsBond()) {
        auto* pBond = static_cast<CCDBondIF*>(pAttached);
        CCDPointIF* pA = pBond->GetFirstAtom();
        CCDPointIF* pB = pBond->GetSecondAtom();
        if (pA != nullptr && pB != nullptr) {
            const POINT a = pA->GetPos();
            const POINT b = pB->GetPos();
            const BOOL bCtrl = (m_nFlags & static_cast<int>(kChemFlagCtrl)) != 0 ? TRUE : FALSE;
            // Makes the choice of ends independent of the bond's own atom order. Without Ctrl the
            // start is the end with the greater y, or the smaller x on a level bond: (0,0) and
            // (0,100) start at (0,100) either way round. Ctrl swaps the ends, which puts the ring
            // on the other side.
            const BOOL bLower = b.y > a.y || (b.y == a.y && a.x >= b.x) ? TRUE : FALSE;
            const BOOL bForward = bLower ? bCtrl : !bCtrl;
            const POINT p1 = bForward ? a : b;
            const POINT p2 = bForward ? b : a;
            ptStart = p1;
            dLength = PointDistanceInt(p1, p2);
            // dRingTurn is taken off here because it is added again below, so the first side ends
            // up along the bond.
            dBase += bStored ? DirectionAngleRadians(p1, p2) : DirectionAngleRadians(p1, p2) - kPi / 2 - dRingTurn;
        }
    } else if (pAttached != nullptr && pAttached->GetClassTypeId() == kTypeIdChemAtom) {
        auto* pAtom = static_cast<CCDPointIF*>(pAttached);
        const POINT ptAtom = pAtom->GetPos();
        if (pAtom->GetBondCount() == 1 && FarAtom(pAtom->GetBond(0), pAtom) != nullptr) {
            ptStart = ptAtom;
            dLength = DefaultBondLength();
            // Half a turn more continues the line of the existing bond beyond the atom.
            dBase = DirectionAngleRadians(ptAtom, FarAtom(pAtom->GetBond(0), pAtom)->GetPos()) + kPi + dStoredBase;
        } else if (pAtom->GetBondCount() == 2 && FarAtom(pAtom->GetBond(0), pAtom) != nullptr &&
                   FarAtom(pAtom->GetBond(1), pAtom) != nullptr) {
            ptStart = ptAtom;
            dLength = DefaultBondLength();
            const double h = DirectionAngleRadians(ptAtom, FarAtom(pAtom->GetBond(0), pAtom)->GetPos());
            const double g = DirectionAngleRadians(ptAtom, FarAtom(pAtom->GetBond(1), pAtom)->GetPos());
            // The order of the atom's bonds picks the side: directions of 30 and 150 degrees give
            // 90, but 150 and 30 give 270.
            dBase = (h + g) / 2 + dStoredBase + (h > g ? kPi : 0.0);
        }
    }
    if (bStored)
        PlaceStored(ptStart, dLength, dBase);
    else
        LayoutRing(ptStart, dLength, dBase + dRingTurn);
    FinishLayout();
}

void CCDRingTemlete::LayoutForDrag()
{
    using namespace chem_ring_layout;
    const BOOL bAttached = m_pTarget != nullptr && m_nAttachIndex >= 0 ? TRUE : FALSE;
    const double dAngle = DirectionAngleRadians(m_ptPress, m_ptCurrent);
    double dLength = DefaultBondLength();
    // The free flag lets the pointer set the length too. Otherwise a loose stored template takes
    // its own length, a scale of 1.
    if ((m_nFlags & static_cast<int>(kChemFlagFree)) != 0)
        dLength = PointDistanceInt(m_ptPress, m_ptCurrent);
    else if (m_nKind == kChemTemplateStored && !bAttached && m_nAnchorBond >= 0)
        dLength = StoredLength();
    if (m_nKind == kChemTemplateStored) {
        // For a loose template the stored direction is taken off, so its first bond points at the
        // pointer: stored 30 and a drag at 90 degrees turn it by 60.
        const BOOL bKeepAngle = IsNearPress(m_ptCurrent) || bAttached;
        PlaceStored(m_ptPress, dLength, bKeepAngle ? dAngle : dAngle - StoredDirection());
    } else {
        LayoutRing(m_ptPress, dLength, dAngle);
    }
    FinishLayout();
}

// The outline shows what the release will add.
void CCDRingTemlete::FinishLayout()
{
    if (IsRing()) {
        if (m_nKind == kChemTemplateAlternating)
            MarkAlternatingBonds();
        // The atoms got their bounds in LayoutRing; the bonds get theirs here, once both ends are
        // placed and the style is set.
        for (int i = GetRingSize(); i < 2 * GetRingSize(); ++i)
            m_arrRing[static_cast<size_t>(i)]->UpdateBounds();
        m_pOwn->SelectConnected(m_arrRing.front());
    }
    m_pOwn->BuildMoveLists(m_pOwn->Elements());
}
