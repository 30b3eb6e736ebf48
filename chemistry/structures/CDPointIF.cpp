/*
 * Holds an atom's position, an optional dot, a label link and two parallel lists of its bonds, ids
 * for the record and pointers for use. Loading reads the ids alone; ResolveLinks turns them into
 * pointers once the structure's elements can be found. In a drag, BeginMove notes where the atom
 * was gripped, MoveStep places it, possibly right on another atom, and EndMove refreshes the
 * bounds. A radius of 0 or less means no dot, and Draw then shows nothing.
 */
#include "chemistry/structures/CDPointIF.h"

#include <algorithm>
#include <cmath>

#include "app/DrawingDefaults.h"
#include "chemistry/structures/CDBondIF.h"
#include "chemistry/structures/CDCollect.h"
#include "framework/DrawableObjView.h"
#include "framework/EasyFile.h"
#include "framework/TypeRegistration.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/SelectionHandles.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

IMPLEMENT_DYNCREATE(CCDPointIF, CCDBase)
BIND_OBJECT_TYPE(CCDPointIF);

namespace chem_atom {

constexpr int kHitTolerance = 51;
constexpr COLORREF kSnapCrossColour = 0x00FFFF00;
constexpr int kSnapCrossWidth = 2;
constexpr int kSnapCrossArm = 6;

} // namespace chem_atom

void DrawChemSnapCross(CDC* pDC, POINT pt)
{
    if (pDC == nullptr)
        return;
    CPen pen(PS_SOLID, chem_atom::kSnapCrossWidth, chem_atom::kSnapCrossColour);
    CPen* pOld = pDC->SelectObject(&pen);
    const int a = chem_atom::kSnapCrossArm;
    pDC->MoveTo(pt.x - a, pt.y - a);
    pDC->LineTo(pt.x + a, pt.y + a);
    pDC->MoveTo(pt.x + a, pt.y - a);
    pDC->LineTo(pt.x - a, pt.y + a);
    // The old pen goes back in before the local one is destroyed, because GDI objects must not be
    // deleted while selected into a DC.
    pDC->SelectObject(pOld);
}

CCDPointIF::CCDPointIF()
{
    const BondDefaults& bonds = GetBondDefaults();
    m_line.byDashType = kDashSolid;
    m_line.byStyle = 0;
    m_line.nWidth = static_cast<DWORD>(bonds.nBondLineWidth);
    m_line.crColor = bonds.crBondLineColor;
    m_fill = SFillStyle(kFillSolid, 0, 0, -1);
    UpdateBounds();
}

// ---- Record

BOOL CCDPointIF::LoadFromStream(CEasyFile* pFile)
{
    // The links go first, so even a load that fails leaves no pointers from an earlier state.
    m_arrBondIds.clear();
    m_arrBonds.clear();
    m_pLabel = nullptr;
    m_pSnapAtom = nullptr;
    if (!CCDBase::LoadFromStream(pFile))
        return FALSE;
    // Braces evaluate left to right, so x is read before y; function arguments would give no such
    // order.
    const POINT pt = {pFile->ReadLong(), pFile->ReadLong()};
    const LONG nLabelId = pFile->ReadLong();
    const LONG nDotRadius = pFile->ReadLong();
    if (!IsStoredCoordinate(pt.x) || !IsStoredCoordinate(pt.y) || nDotRadius > kChemMostSize)
        return FALSE;
    m_pt = pt;
    m_nLabelId = nLabelId;
    m_nDotRadius = nDotRadius;
    const LONG nBonds = pFile->ReadLong();
    // Each id takes four bytes: a count the rest of the stream cannot hold is no atom's.
    if (nBonds < 0 || static_cast<ULONGLONG>(nBonds) * sizeof(DWORD) > CCDCollect::BytesLeft(pFile))
        AfxThrowArchiveException(CArchiveException::badIndex);
    // The count has been checked against the bytes left, so a damaged one cannot ask for a huge
    // block: 12 bytes left allow at most 3 ids. The ids stay without pointers until ResolveLinks
    // runs.
    m_arrBondIds.reserve(static_cast<size_t>(nBonds));
    for (LONG i = 0; i < nBonds; ++i)
        m_arrBondIds.push_back(static_cast<DWORD>(pFile->ReadLong()));
    // The styles are in the record just when there is a dot. SaveToStream makes the same test, and
    // the two must agree or later reads start at the wrong byte.
    if (m_nDotRadius > 0) {
        LineAttr line = m_line;
        SFillStyle fill = m_fill;
        if (pFile->ReadLineStyle(&line) != sizeof(LineAttr) || pFile->ReadFillStyle(&fill) != sizeof(SFillStyle))
            AfxThrowArchiveException(CArchiveException::endOfFile);
        if (line.nWidth > static_cast<DWORD>(kChemMostSize))
            return FALSE;
        m_line = line;
        m_fill = fill;
    }
    return TRUE;
}

BOOL CCDPointIF::SaveToStream(CEasyFile* pFile)
{
    (void)CCDBase::SaveToStream(pFile);
    pFile->WriteLong(m_pt.x);
    pFile->WriteLong(m_pt.y);
    pFile->WriteLong(m_nLabelId);
    pFile->WriteLong(m_nDotRadius);
    pFile->WriteLong(static_cast<LONG>(m_arrBondIds.size()));
    for (DWORD nId : m_arrBondIds)
        pFile->WriteLong(static_cast<LONG>(nId));
    if (m_nDotRadius > 0) {
        pFile->WriteLineStyle(&m_line);
        pFile->WriteFillStyle(&m_fill);
    }
    return TRUE;
}

// Ids that name no bond of the structure are dropped from both lists, which stay parallel.
void CCDPointIF::ResolveLinks()
{
    m_pLabel = nullptr;
    m_arrBonds.clear();
    if (m_pCollect == nullptr) {
        m_arrBondIds.clear();
        m_nLabelId = -1;
        return;
    }
    if (m_nLabelId != -1) {
        m_pLabel = m_pCollect->FindElementById(m_nLabelId);
        if (m_pLabel == nullptr || m_pLabel->GetClassTypeId() != kTypeIdChemText) {
            m_pLabel = nullptr;
            m_nLabelId = -1;
        }
    }
    std::vector<DWORD> arrIds;
    // Swapped out because AddBond appends to m_arrBondIds, which must not grow while it is walked.
    // AddBond also drops repeats: ids 5, 5 and 9, where 9 names no bond, leave one entry.
    arrIds.swap(m_arrBondIds);
    for (DWORD nId : arrIds) {
        CCDBase* pElement = m_pCollect->FindElementById(static_cast<LONG>(nId));
        if (pElement != nullptr && pElement->IsBond())
            AddBond(static_cast<CCDBondIF*>(pElement));
    }
}

// ---- Links

int CCDPointIF::AddBond(CCDBondIF* pBond)
{
    const int nIndex = IndexOfBond(pBond);
    // An index means the bond was already linked there; -1 means it was added now, or was null. So
    // -1 is not a sign of failure.
    if (nIndex >= 0 || pBond == nullptr)
        return nIndex;
    m_arrBonds.push_back(pBond);
    m_arrBondIds.push_back(static_cast<DWORD>(pBond->GetId()));
    return -1;
}

BOOL CCDPointIF::RemoveBond(CCDBondIF* pBond)
{
    return RemoveBondAt(IndexOfBond(pBond));
}

// RemoveBond passes -1 for a bond that is not linked, which ends in FALSE here. Both lists lose
// the same index, which keeps the pairs together.
BOOL CCDPointIF::RemoveBondAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetBondCount())
        return FALSE;
    m_arrBonds.erase(m_arrBonds.begin() + nIndex);
    m_arrBondIds.erase(m_arrBondIds.begin() + nIndex);
    return TRUE;
}

int CCDPointIF::IndexOfBond(const CCDBondIF* pBond) const
{
    auto it = std::find(m_arrBonds.begin(), m_arrBonds.end(), pBond);
    return it == m_arrBonds.end() ? -1 : static_cast<int>(it - m_arrBonds.begin());
}

// Searches the ids, so unlike IndexOfBond it also works between loading and ResolveLinks.
int CCDPointIF::IndexOfBondId(LONG nId) const
{
    auto it = std::find(m_arrBondIds.begin(), m_arrBondIds.end(), static_cast<DWORD>(nId));
    return it == m_arrBondIds.end() ? -1 : static_cast<int>(it - m_arrBondIds.begin());
}

// Pointer and id are set together, with -1 for no label. The kind is not checked here, while
// ResolveLinks keeps the link just for a text element.
BOOL CCDPointIF::SetLabel(CCDBase* pLabel)
{
    m_pLabel = pLabel;
    m_nLabelId = pLabel != nullptr ? pLabel->GetId() : -1;
    return TRUE;
}

void CCDPointIF::CollectBonds(std::vector<CCDBase*>* pList) const
{
    for (CCDBondIF* pBond : m_arrBonds) {
        // A bond that joins two atoms is met twice when both add to the same list; the search
        // keeps it to one entry.
        if (std::find(pList->begin(), pList->end(), pBond) == pList->end())
            pList->push_back(pBond);
    }
}

// ---- Geometry

void CCDPointIF::ComputeBounds(RECT* pRect)
{
    // A dot gives a square of twice its radius. Without one the box is 1 by 1, so that it is not
    // empty.
    if (m_nDotRadius > 0) {
        const int r = std::abs(HundredthsMmToDocUnits(m_nDotRadius));
        *pRect = RECT{m_pt.x - r, m_pt.y - r, m_pt.x + r, m_pt.y + r};
        return;
    }
    *pRect = RECT{m_pt.x, m_pt.y, m_pt.x + 1, m_pt.y + 1};
}

void CCDPointIF::ScaleStep(const RECT& rcOld, const RECT& rcNew)
{
    m_pt.x = ScaleChemCoordinate(m_ptSaved.x, rcOld.left, rcOld.right, rcNew.left, rcNew.right);
    m_pt.y = ScaleChemCoordinate(m_ptSaved.y, rcOld.top, rcOld.bottom, rcNew.top, rcNew.bottom);
}

void CCDPointIF::RotateStep(const ChemDragRecord& drag)
{
    m_pt = m_ptSaved;
    RotatePointAbout(drag.dTotalAngle, drag.ptCentre.x, drag.ptCentre.y, &m_pt);
}

int CCDPointIF::HitTest(POINT pt, UINT /*nFlags*/, int /*nExtra*/)
{
    const int nRadius = m_nDotRadius > 0 ? HundredthsMmToDocUnits(m_nDotRadius) : 0;
    return IsPointNearPoint(m_pt, pt, nRadius, chem_atom::kHitTolerance) ? kChemHit : 0;
}

// ---- Dragging

void CCDPointIF::BeginMove(const ChemDragRecord& drag)
{
    // Keeps the pointer's offset from the atom, so the atom does not jump: atom at 100, press at
    // 110, pointer later at 150 puts it at 140. Mode 1 adds steps instead and needs no offset.
    if (drag.nMode != 1)
        m_ptGrab = POINT{drag.ptCur.x - m_pt.x, drag.ptCur.y - m_pt.y};
    m_pSnapAtom = nullptr;
}

CCDPointIF* CCDPointIF::FindAtomUnder(POINT pt) const
{
    if (m_pCollect == nullptr)
        return nullptr;
    for (CCDBase* pElement : m_pCollect->Elements()) {
        if (pElement != this && pElement->GetClassTypeId() == kTypeIdChemAtom && pElement->HitTest(pt, 0, 0) != 0)
            return static_cast<CCDPointIF*>(pElement);
    }
    return nullptr;
}

// TRUE means m_pt now lies exactly on another atom. FALSE with *pbBlocked set means an atom is
// there but is itself selected or moving, so it is no fixed target; MoveStep then skips the bond
// constraint too.
BOOL CCDPointIF::SnapOnto(POINT pt, BOOL* pbBlocked)
{
    *pbBlocked = FALSE;
    CCDPointIF* pAtom = FindAtomUnder(pt);
    if (pAtom == nullptr)
        return FALSE;
    if (m_pCollect->IndexInSelection(pAtom) >= 0 || m_pCollect->IsMoving(pAtom)) {
        *pbBlocked = TRUE;
        return FALSE;
    }
    m_pSnapAtom = pAtom;
    DrawSnapMark();
    m_pt = pAtom->GetPos();
    return TRUE;
}

BOOL CCDPointIF::IsConstrainedBondEnd(int nFlags) const
{
    return (nFlags & kChemFlagFree) == 0 && m_pCollect != nullptr && m_pCollect->Selection().size() == 1 &&
                   m_pCollect->Selection().front() == this && m_arrBonds.size() == 1
               ? TRUE
               : FALSE;
}

void CCDPointIF::MoveStep(const ChemDragRecord& drag)
{
    if (drag.nMode == 1) {
        m_pt.x += drag.dxStep;
        m_pt.y += drag.dyStep;
        return;
    }
    POINT q = {drag.ptCur.x - m_ptGrab.x, drag.ptCur.y - m_ptGrab.y};
    if (drag.nMode == kChemDragNudge) {
        m_pt = q;
        return;
    }
    // The cross is drawn over the old atom once more before the pointer is cleared; after that
    // DrawSnapMark would do nothing.
    if (m_pSnapAtom != nullptr)
        DrawSnapMark();
    m_pSnapAtom = nullptr;
    BOOL bBlocked = FALSE;
    if (SnapOnto(q, &bBlocked))
        return;
    if (!bBlocked && IsConstrainedBondEnd(drag.nFlags)) {
        CCDBondIF* pBond = m_arrBonds.front();
        CCDPointIF* pFar = pBond->GetFirstAtom() == this ? pBond->GetSecondAtom() : pBond->GetFirstAtom();
        if (pFar != nullptr && pFar != this) {
            // q goes in as the wanted place and may come out changed, measured from the far atom.
            // It can then lie on an atom that the pointer itself missed, hence the second try.
            SnapBondEnd(&q, pFar->GetPos(), q);
            if (SnapOnto(q, &bBlocked))
                return;
        }
    }
    m_pt = q;
}

void CCDPointIF::EndMove(const ChemDragRecord& drag)
{
    if (drag.nMode == 1) {
        m_pt.x += drag.dxStep;
        m_pt.y += drag.dyStep;
    }
    UpdateBounds();
}

void CCDPointIF::DrawSnapMark() const
{
    if (m_pSnapAtom == nullptr)
        return;
    CDC* pDC = GetObjectViewLink()->GetTrackingDC();
    if (pDC == nullptr)
        return;
    // DrawChemSnapCross works in device units, so the position is converted first and the arms
    // keep their length at any scale.
    POINT pt = m_pSnapAtom->GetPos();
    ToDevice(nullptr, &pt, 1);
    DrawChemSnapCross(pDC, pt);
}

// ---- Drawing

BOOL CCDPointIF::GetDotDeviceRect(CUnitMapper* pMapper, RECT* pRect) const
{
    // Draw and DrawTracking rely on this FALSE to leave an atom without a dot undrawn; pRect is
    // not filled in then.
    if (m_nDotRadius <= 0)
        return FALSE;
    const int r = std::abs(HundredthsMmToDocUnits(m_nDotRadius));
    POINT corners[2] = {{m_pt.x - r, m_pt.y - r}, {m_pt.x + r, m_pt.y + r}};
    ToDevice(pMapper, corners, 2);
    *pRect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    return TRUE;
}

void CCDPointIF::Draw(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    RECT rc;
    if (pDC == nullptr || !GetDotDeviceRect(pMapper, &rc))
        return;
    DrawEllipseArcStyled(pDC, &rc, 0, 0, 0, &m_line, &m_fill);
}

void CCDPointIF::DrawPlain(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // Draw reads the line and fill from the members, so they must be restored on every way out.
    const LineAttr line = m_line;
    const SFillStyle fill = m_fill;
    LineAttr::AdjustForMaskRender(m_line);
    SFillStyle::AdjustForMaskRender(m_fill);
    Draw(pDC, pMapper, nFlags);
    m_line = line;
    m_fill = fill;
}

void CCDPointIF::DrawSelection(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    if (pDC == nullptr)
        return;
    // Works on a copy, since ToDevice converts in place and m_pt must stay in document units. The
    // handle is drawn with or without a dot.
    POINT pt = m_pt;
    ToDevice(pMapper, &pt, 1);
    DrawHandleMark(pDC, pt);
}

void CCDPointIF::DrawTracking(CDC* pDC)
{
    RECT rc;
    if (pDC == nullptr || !GetDotDeviceRect(nullptr, &rc))
        return;
    DrawEllipseArcAsBeziers(pDC, rc.left, rc.top, rc.right, rc.bottom, 0, 0, 0);
}
