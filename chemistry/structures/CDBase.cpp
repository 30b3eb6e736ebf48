/*
 * Gives every structure element its stored record, normalised bounds, conversion to device pixels
 * and creation by type id. Bounds are recalculated through UpdateBounds, which asks the virtual
 * ComputeBounds for a rectangle and stores it with SetBounds, so a derived element only supplies
 * the measuring. Derived records may begin with the one kept here, so loading and saving must keep
 * the same field order.
 */
#include "chemistry/structures/CDBase.h"

#include <algorithm>

#include "chemistry/structures/CDCollect.h"
#include "framework/DrawableObjView.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/ModuleObjectMap.h"
#include "framework/TypeRegistration.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"

IMPLEMENT_DYNCREATE(CCDBase, CDocObject)
BIND_OBJECT_TYPE(CCDBase);

namespace chem_base {

constexpr int kPaddedMargin = 100;

BOOL IsElementType(WORD wTypeId)
{
    // The ring template id is absent, so CreateElementByType answers null for it.
    return wTypeId == kTypeIdChemBond || wTypeId == kTypeIdChemText || wTypeId == kTypeIdChemAtom ||
                   wTypeId == kTypeIdChemEllipse
               ? TRUE
               : FALSE;
}

} // namespace chem_base

BOOL CCDBase::LoadFromStream(CEasyFile* pFile)
{
    m_dwPacked = static_cast<DWORD>(pFile->ReadLong());
    m_nId = pFile->ReadLong();
    return TRUE;
}

BOOL CCDBase::SaveToStream(CEasyFile* pFile)
{
    pFile->WriteLong(static_cast<LONG>(m_dwPacked));
    pFile->WriteLong(m_nId);
    return TRUE;
}

void CCDBase::SetBounds(int x1, int y1, int x2, int y2)
{
    m_rcBounds = RECT{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void CCDBase::GetPaddedBounds(RECT* pRect) const
{
    GetBounds(pRect);
    ::InflateRect(pRect, chem_base::kPaddedMargin, chem_base::kPaddedMargin);
}

void CCDBase::UpdateBounds()
{
    // Starting from the current bounds means an override that leaves the rectangle alone changes
    // nothing.
    RECT rc = m_rcBounds;
    ComputeBounds(&rc);
    SetBounds(rc.left, rc.top, rc.right, rc.bottom);
}

void CCDBase::ToDevice(CUnitMapper* pMapper, POINT* pPoints, int nCount) const
{
    if (pMapper != nullptr) {
        pMapper->LogicalToDevicePoints(pPoints, nCount);
        return;
    }
    GetObjectViewLink()->PageToDevicePoints(pPoints, nCount, m_pCollect != nullptr ? m_pCollect->GetPageIndex() : 0);
}

int CCDBase::LengthToDevice(CUnitMapper* pMapper, int nLength) const
{
    const CUnitMapper& mapper = pMapper != nullptr ? *pMapper : GetObjectViewLink()->GetUnitMapper();
    return mapper.LogicalToDeviceLength(nLength, kAxisX);
}

CCDBase* CreateElementByType(WORD wTypeId, BOOL bNewId, CDocumentSite* pDoc, CCDCollect* pCollect)
{
    if (!chem_base::IsElementType(wTypeId))
        return nullptr;
    CObjectEx* pObject = CreateObjectByTypeId(wTypeId);
    CCDBase* pElement = dynamic_cast<CCDBase*>(pObject);
    // When no object was created, the cast gives null and deleting null does nothing.
    if (pElement == nullptr || pElement->GetClassTypeId() != wTypeId) {
        delete pObject;
        return nullptr;
    }
    pElement->SetDocument(pDoc);
    // Without a document there is no source of ids, and the element keeps the one it was
    // constructed with.
    if (bNewId && pDoc != nullptr)
        pElement->SetId(pDoc->NewObjectId());
    pElement->SetCollect(pCollect);
    return pElement;
}

int ScaleChemCoordinate(int nSaved, LONG nOldLow, LONG nOldHigh, LONG nNewLow, LONG nNewHigh)
{
    // A rectangle without extent on this axis gives no scale: the coordinate stays.
    if (nOldHigh == nOldLow)
        return nSaved;
    // Saved 150 in an old range of 100 to 200, mapped to 0 to 50, has scale 0.5 and lands on 25.
    // Widening to double before subtracting avoids integer overflow.
    const double dScale = (static_cast<double>(nNewHigh) - nNewLow) / (static_cast<double>(nOldHigh) - nOldLow);
    return nNewLow + RoundToInt(dScale * (static_cast<double>(nSaved) - nOldLow));
}
