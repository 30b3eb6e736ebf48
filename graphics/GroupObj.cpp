#include "graphics/GroupObj.h"

#include <utility>

#include "framework/DrawableObjView.h"
#include "framework/IntArray.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "mathkit/GeoMath.h"
#include "platform/base/String.h"
#include "text/TextEffectPainter.h"

IMPLEMENT_DYNCREATE(CGroupObj, CDrawableObj)
BIND_OBJECT_TYPE(CGroupObj);
static_assert(CGroupObj::kTypeId == kTypeIdGroupObject, "the page container groups by this type id");
static_assert(CGroupObj::kTypeId == kTypeIdGroup, "the archive routines write groups inline");

CGroupObj::CGroupObj()
{
    m_nCapabilities = kGroupCapsInitial;
}

CGroupObj::~CGroupObj()
{
    DestroyChildren();
}

void CGroupObj::DestroyChildren()
{
    std::vector<CDrawableObj*> arrChildren;
    arrChildren.swap(m_arrChildren);
    for (CDrawableObj* pChild : arrChildren)
        DestroyDrawableObject(pChild);
}

void CGroupObj::AddChildren(const std::vector<CDrawableObj*>& arrChildren)
{
    for (CDrawableObj* pChild : arrChildren) {
        if (pChild == nullptr)
            continue;
        m_arrChildren.push_back(pChild);
        m_nCapabilities &= pChild->GetCapabilities();
    }
    UpdateBounds();
}

std::vector<CDrawableObj*> CGroupObj::TakeChildren()
{
    return std::exchange(m_arrChildren, {});
}

void CGroupObj::GetChildIds(CIntArray* pIds) const
{
    if (pIds == nullptr)
        return;
    for (CDrawableObj* pChild : m_arrChildren)
        pIds->Add(pChild->GetObjectId());
}

CDrawableObj* CGroupObj::FindDescendantById(LONG nId)
{
    for (CDrawableObj* pChild : m_arrChildren) {
        if (pChild->GetObjectId() == nId)
            return pChild;
        if (CDrawableObj* pFound = pChild->FindDescendantById(nId))
            return pFound;
    }
    return nullptr;
}

void CGroupObj::GetDisplayName(CString& strName) const
{
    CString strGroup;
    strGroup.LoadString(IDS_GROUP_OBJECT);
    strName.Format(u"%s %d", strGroup.GetString(), GetObjectId());
}

// ---- Forwarding to the children

void CGroupObj::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    for (CDrawableObj* pChild : m_arrChildren)
        pChild->Draw(pDC, pMapper, nFlags);
}

void CGroupObj::DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    const BOOL bWasMonochrome = IsMonochromeDrawing();
    SetMonochromeDrawing(TRUE);
    for (CDrawableObj* pChild : m_arrChildren)
        pChild->DrawForOutput(pDC, pMapper, nFlags);
    SetMonochromeDrawing(bWasMonochrome);
}

void CGroupObj::ResetTracking()
{
    for (CDrawableObj* pChild : m_arrChildren)
        pChild->ResetTracking();
}

void CGroupObj::SetPageIndex(int nPageIndex)
{
    CDrawableObj::SetPageIndex(nPageIndex);
    for (CDrawableObj* pChild : m_arrChildren)
        pChild->SetPageIndex(nPageIndex);
}

void CGroupObj::SetSelected(BOOL bSelected)
{
    ModifyFlags(bSelected ? kObjStateSelected : 0, kObjStateSelected);
    if (bSelected)
        ModifyFlags(kObjStateGroupNormal, kObjStateGroupNormal);
    for (CDrawableObj* pChild : m_arrChildren)
        pChild->SetSelected(bSelected);
}

void CGroupObj::BeginMoveTrack(LPARAM lDrag)
{
    for (CDrawableObj* pChild : m_arrChildren)
        pChild->BeginMoveTrack(lDrag);
}

void CGroupObj::TrackMove(LPARAM lDrag)
{
    for (CDrawableObj* pChild : m_arrChildren)
        pChild->TrackMove(lDrag);
    UpdateBounds();
}

void CGroupObj::EndMoveTrack(LPARAM lDrag)
{
    for (CDrawableObj* pChild : m_arrChildren)
        pChild->EndMoveTrack(lDrag);
    UpdateBounds();
}

void CGroupObj::BeginResizeTrack(LPARAM lDrag)
{
    for (CDrawableObj* pChild : m_arrChildren)
        pChild->BeginResizeTrack(lDrag);
}

void CGroupObj::TrackResize(LPARAM lDrag)
{
    for (CDrawableObj* pChild : m_arrChildren)
        pChild->TrackResize(lDrag);
    UpdateBounds();
}

void CGroupObj::EndResizeTrack(LPARAM lDrag)
{
    for (CDrawableObj* pChild : m_arrChildren)
        pChild->EndResizeTrack(lDrag);
    UpdateBounds();
}

void CGroupObj::TransformPoints(WPARAM wCode, LPARAM dx, LPARAM dy)
{
    for (CDrawableObj* pChild : m_arrChildren)
        pChild->TransformPoints(wCode, dx, dy);
    UpdateBounds();
}

void CGroupObj::OffsetBy(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    for (CDrawableObj* pChild : m_arrChildren)
        pChild->OffsetBy(dx, dy);
    RECT rc = m_rcBounds;
    ::OffsetRect(&rc, dx, dy);
    SetBounds(rc.left, rc.top, rc.right, rc.bottom);
}

// ---- Bounds and hits

void CGroupObj::GetBounds(RECT* pRect)
{
    if (m_arrChildren.empty()) {
        *pRect = RECT{0, 0, 0, 0};
        return;
    }
    m_arrChildren.front()->GetBounds(pRect);
    for (size_t i = 1; i < m_arrChildren.size(); ++i) {
        RECT rcChild = {0, 0, 0, 0};
        m_arrChildren[i]->GetBounds(&rcChild);
        UnionRectSkipEmpty(pRect, &rcChild);
    }
}

void CGroupObj::UpdateBounds()
{
    RECT rc = {0, 0, 0, 0};
    GetBounds(&rc);
    SetBounds(rc.left, rc.top, rc.right, rc.bottom);
}

int CGroupObj::HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lTolerance)
{
    int nHit = CDrawableObj::HitTestHandles(pPoint, nFlags, lTolerance);
    if (nHit == kHitMiss) {
        for (CDrawableObj* pChild : m_arrChildren) {
            if (pChild->HitTestHandles(pPoint, nFlags, lTolerance) != kHitMiss) {
                nHit = kHitGroupMove;
                break;
            }
        }
        if (nHit == kHitMiss)
            return kHitMiss;
    }
    return GetObjectViewLink()->IsObjectSelected(this) ? nHit : kHitGroupNotSelected;
}

BOOL CGroupObj::OnLButtonDblClk(WPARAM wFlags, LPARAM x, LPARAM y)
{
    const POINT pt = {static_cast<LONG>(x), static_cast<LONG>(y)};
    if (CDrawableObj::HitTestHandles(&pt, 0) != kHitMiss)
        return FALSE;
    for (CDrawableObj* pChild : m_arrChildren) {
        if (pChild->HitTestHandles(&pt, 0) != kHitMiss) {
            pChild->OnLButtonDblClk(wFlags, x, y);
            return TRUE;
        }
    }
    return FALSE;
}
