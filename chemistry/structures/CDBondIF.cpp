/*
 * Keeps a bond's data and its ties to two atoms, reads and writes its record, follows the mouse
 * while the bond is drawn, and answers bounds and hit tests. Each atom is held twice, as an id for
 * the record and as a pointer for work in memory. Loading restores only the ids, so ResolveLinks
 * must run once the structure can find its atoms. The outlines are cached: ComputeBounds refreshes
 * them and HitTest reads the stored one, so UpdateBounds has to follow a change of position or
 * width.
 */
#include "chemistry/structures/CDBondIF.h"

#include <algorithm>
#include <cmath>

#include "app/DrawingDefaults.h"
#include "chemistry/structures/CDCollect.h"
#include "chemistry/structures/CDPointIF.h"
#include "framework/EasyFile.h"
#include "framework/TypeRegistration.h"
#include "mathkit/GeoMath.h"
#include "mathkit/PointGeometry.h"
#include "mathkit/ViewHitTest.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CCDBondIF, CCDBase)
BIND_OBJECT_TYPE(CCDBondIF);

namespace chem_bond {

constexpr int kDefaultBracketHeight = 3;   // mm
constexpr int kDefaultBracketArm = 1;      // mm
constexpr int kBracketArmShift = 9;
constexpr int kGapMargin = 80;             // 1/100 mm
constexpr int kCrossingMargin = 50;        // 1/100 mm
constexpr BYTE kReservedByte = 0;

// Grows the rectangle to hold the other, also when either has no extent.
void GrowRect(RECT* pRect, const RECT& rc)
{
    // Win32 UnionRect would ignore an empty rectangle, such as the zero-height box between the
    // atoms of a horizontal bond; plain minimum and maximum keep it.
    pRect->left = std::min(pRect->left, rc.left);
    pRect->top = std::min(pRect->top, rc.top);
    pRect->right = std::max(pRect->right, rc.right);
    pRect->bottom = std::max(pRect->bottom, rc.bottom);
}

int GapMarginUnits()
{
    // The static is converted on the first call and reused from then on.
    static const int s_nMargin = HundredthsMmToDocUnits(kGapMargin);
    return s_nMargin;
}

int CrossingMarginUnits()
{
    static const int s_nMargin = HundredthsMmToDocUnits(kCrossingMargin);
    return s_nMargin;
}

} // namespace chem_bond

// The target gives only the direction; the distance is always the default bond length. It is
// passed by value, so pOut may point at the caller's own target variable.
void SnapBondEnd(POINT* pOut, POINT ptStart, POINT ptTarget)
{
    const BondDefaults& bonds = GetBondDefaults();
    // The angle setting is in hundredths of a degree: 3000 becomes pi/6 radians, or 30 degrees.
    const double dStep = bonds.nBondOAngle * kGeoPi / 18000.0;
    const double dAngle = DirectionAngleRadians(ptStart, ptTarget);
    // Truncation cuts towards zero: with a 30 degree step, 50 degrees gives 1.67 steps, cut to 1,
    // so 30 degrees. A zero step keeps the exact angle and avoids dividing by zero.
    const double dUsed = dStep > 0 ? dStep * std::trunc(dAngle / dStep) : dAngle;
    POINT pt = {ptStart.x + bonds.nBondLineLen, ptStart.y};
    RotatePointAbout(dUsed, ptStart.x, ptStart.y, &pt);
    *pOut = pt;
}

CCDBondIF::CCDBondIF()
{
    // During construction, virtual calls made from here reach this class's versions, not those of
    // a class derived from it.
    InitDefaults();
}

void CCDBondIF::InitDefaults()
{
    const BondDefaults& bonds = GetBondDefaults();
    m_nFirstId = m_nSecondId = -1;
    m_pFirst = m_pSecond = nullptr;
    m_byStyle = kBondSingle;
    m_crColor = bonds.crBondLineColor;
    m_nLineWidth = bonds.nBondLineWidth;
    m_nWideWidth = bonds.nBondWideLineWidth;
    m_nFirstSpacing = bonds.nBondHLineSpace;
    m_nSecondSpacing = bonds.nBondVLineSpace;
    // Height 3 and arm 1 pack to 3 + 512 = 515, the layout GetBracketHeight and GetBracketArm
    // unpack.
    m_dwPacked = static_cast<DWORD>(chem_bond::kDefaultBracketHeight | (chem_bond::kDefaultBracketArm << chem_bond::kBracketArmShift));
    OnInitDefaults();
    UpdateBounds();
}

// ---- Record

BOOL CCDBondIF::LoadFromStream(CEasyFile* pFile)
{
    // Pointers to the previous atoms must not outlive the ids they came from.
    m_pFirst = m_pSecond = nullptr;
    if (!CCDBase::LoadFromStream(pFile))
        return FALSE;
    m_nFirstId = pFile->ReadLong();
    m_nSecondId = pFile->ReadLong();
    const auto crColor = static_cast<COLORREF>(pFile->ReadLong());
    LONG anSizes[4] = {};
    for (LONG& nSize : anSizes)
        nSize = pFile->ReadLong();
    BYTE bytes[4] = {0, 0, 0, 0};
    // A record cut short raises an exception, whereas a size out of range makes the method return
    // FALSE.
    if (pFile->Read(bytes, sizeof(bytes)) != sizeof(bytes))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // All four sizes are checked before any is stored, so a refused record leaves the colour,
    // sizes and style as they were.
    for (LONG nSize : anSizes) {
        if (!IsStoredSize(nSize))
            return FALSE;
    }
    m_crColor = crColor;
    m_nLineWidth = anSizes[0];
    m_nWideWidth = anSizes[1];
    m_nFirstSpacing = anSizes[2];
    m_nSecondSpacing = anSizes[3];
    // The style byte carries the reversed bit as well; the last two bytes read are ignored, and
    // saving writes them as zero.
    m_byStyle = bytes[0];
    m_byRounded = bytes[1];
    return TRUE;
}

BOOL CCDBondIF::SaveToStream(CEasyFile* pFile)
{
    (void)CCDBase::SaveToStream(pFile);
    pFile->WriteLong(m_nFirstId);
    pFile->WriteLong(m_nSecondId);
    pFile->WriteLong(static_cast<LONG>(m_crColor));
    pFile->WriteLong(m_nLineWidth);
    pFile->WriteLong(m_nWideWidth);
    pFile->WriteLong(m_nFirstSpacing);
    pFile->WriteLong(m_nSecondSpacing);
    const BYTE bytes[4] = {m_byStyle, m_byRounded, chem_bond::kReservedByte, chem_bond::kReservedByte};
    pFile->Write(bytes, sizeof(bytes));
    return TRUE;
}

void CCDBondIF::ResolveLinks()
{
    m_pFirst = m_pSecond = nullptr;
    if (m_pCollect == nullptr)
        return;
    // The type check is what makes the static_cast valid: an id that belongs to another kind of
    // element, or to none, leaves that end null.
    auto atomOf = [this](LONG nId) -> CCDPointIF* {
        CCDBase* pElement = m_pCollect->FindElementById(nId);
        return pElement != nullptr && pElement->GetClassTypeId() == kTypeIdChemAtom ? static_cast<CCDPointIF*>(pElement)
                                                                                     : nullptr;
    };
    m_pFirst = atomOf(m_nFirstId);
    m_pSecond = atomOf(m_nSecondId);
}

// ---- Atoms

void CCDBondIF::SetFirstAtom(CCDPointIF* pAtom)
{
    m_pFirst = pAtom;
    // The id is a copy, so giving the atom a new id later requires setting it here again.
    m_nFirstId = pAtom != nullptr ? pAtom->GetId() : -1;
}

void CCDBondIF::SetSecondAtom(CCDPointIF* pAtom)
{
    m_pSecond = pAtom;
    m_nSecondId = pAtom != nullptr ? pAtom->GetId() : -1;
}

void CCDBondIF::ReplaceAtom(CCDPointIF* pOld, CCDPointIF* pNew)
{
    // Two independent tests, so a bond that names the old atom at both ends has both replaced.
    if (m_pFirst == pOld)
        SetFirstAtom(pNew);
    if (m_pSecond == pOld)
        SetSecondAtom(pNew);
}

BOOL CCDBondIF::SharesAtomWith(const CCDBondIF* pOther) const
{
    return m_pFirst == pOther->m_pFirst || m_pFirst == pOther->m_pSecond || m_pSecond == pOther->m_pFirst ||
                   m_pSecond == pOther->m_pSecond
               ? TRUE
               : FALSE;
}

void CCDBondIF::SetReversed(BOOL bOn)
{
    // Style 7 becomes 0x87 when reversed and 0x07 again when not.
    m_byStyle = static_cast<BYTE>(bOn ? (m_byStyle | kBondReversedBit) : (m_byStyle & kBondStyleMask));
}

// ---- Drawing with the mouse

int CCDBondIF::BeginElementDrawing(WPARAM /*x*/, LPARAM /*y*/, LPARAM /*lFlags*/)
{
    if (m_pFirst != nullptr)
        m_pFirst->UpdateBounds();
    if (m_pSecond != nullptr)
        m_pSecond->UpdateBounds();
    return 1;
}

void CCDBondIF::MoveDrawnEnd(int x, int y, UINT nFlags)
{
    if (m_pFirst == nullptr || m_pSecond == nullptr)
        return;
    POINT pt = {x, y};
    // Unless placement is free, the end goes where SnapBondEnd puts it, measured from the first
    // atom.
    if ((nFlags & kChemFlagFree) == 0)
        SnapBondEnd(&pt, m_pFirst->GetPos(), pt);
    m_pSecond->SetPos(pt);
    // Only the moved atom is refreshed during the drag; the bond's own bounds and outlines follow
    // in EndElementDrawing.
    m_pSecond->UpdateBounds();
}

int CCDBondIF::TrackElementDrawing(WPARAM x, LPARAM y, LPARAM lFlags)
{
    MoveDrawnEnd(static_cast<int>(x), static_cast<int>(y), static_cast<UINT>(lFlags));
    return 1;
}

int CCDBondIF::EndElementDrawing(WPARAM x, LPARAM y, LPARAM lFlags)
{
    MoveDrawnEnd(static_cast<int>(x), static_cast<int>(y), static_cast<UINT>(lFlags));
    UpdateBounds();
    return 1;
}

// ---- Bounds and hit test

void CCDBondIF::RefreshOutlines()
{
    ComputeOutline(0, m_outline);
    ComputeOutline(chem_bond::GapMarginUnits(), m_gapOutline);
    ComputeOutline(chem_bond::CrossingMarginUnits(), m_crossOutline);
}

void CCDBondIF::ComputeBounds(RECT* pRect)
{
    // A bond lacking an atom has no geometry, so it gets an empty rectangle and its outlines are
    // left untouched.
    if (m_pFirst == nullptr || m_pSecond == nullptr) {
        *pRect = RECT{0, 0, 0, 0};
        return;
    }
    RefreshOutlines();
    BoundingRectOfPoints(m_outline, 4, pRect);
    const POINT s = m_pFirst->GetPos();
    const POINT e = m_pSecond->GetPos();
    RECT rcAtoms = {std::min(s.x, e.x), std::min(s.y, e.y), std::max(s.x, e.x), std::max(s.y, e.y)};
    // The atom positions are added so that the bounds hold both ends even where the outline does
    // not reach them.
    chem_bond::GrowRect(pRect, rcAtoms);
    if (IsBracket()) {
        POINT bracket[4];
        ComputeBracket(bracket);
        RECT rcBracket;
        BoundingRectOfPoints(bracket, 4, &rcBracket);
        chem_bond::GrowRect(pRect, rcBracket);
    }
}

int CCDBondIF::HitTest(POINT pt, UINT /*nFlags*/, int /*nExtra*/)
{
    if (m_pFirst == nullptr || m_pSecond == nullptr)
        return 0;
    // The segment test runs between the atoms themselves, while the polygon test covers the body
    // of a wide bond.
    if (HitTestSegment(pt, m_pFirst->GetPos(), m_pSecond->GetPos()) || PtInPolygon(pt, m_outline, 4))
        return kChemHit;
    if (IsBracket()) {
        POINT bracket[4];
        ComputeBracket(bracket);
        if (HitTestPolyline(pt, bracket, 4, FALSE))
            return kChemHit;
    }
    return 0;
}
