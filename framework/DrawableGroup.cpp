#include "framework/DrawableGroup.h"

#include <algorithm>

#include "framework/ObjCreate.h"

IMPLEMENT_DYNAMIC(CDrawableGroup, CDrawableObj)

CDrawableGroup::~CDrawableGroup()
{
    for (CDrawableObj* pElement : m_arrElements)
        DestroyDrawableObject(pElement);
}

CDocObject* CDrawableGroup::FindObjectById(LONG nId)
{
    if (nId == m_nObjectId)
        return this;
    return FindElementById(nId);
}

void CDrawableGroup::AddElement(CDrawableObj* pElement)
{
    if (pElement == nullptr)
        return;
    pElement->SetOwner(this);
    pElement->SetParent(this);
    m_arrElements.push_back(pElement);
}

CDrawableObj* CDrawableGroup::FindElementById(LONG nId) const
{
    for (CDrawableObj* pElement : m_arrElements) {
        if (pElement->GetObjectId() == nId)
            return pElement;
    }
    return nullptr;
}

BOOL CDrawableGroup::RemoveElement(CDrawableObj* pElement)
{
    auto it = std::find(m_arrElements.begin(), m_arrElements.end(), pElement);
    if (it == m_arrElements.end())
        return FALSE;
    m_arrElements.erase(it);
    pElement->SetOwner(nullptr);
    pElement->SetParent(nullptr);
    return TRUE;
}

void CDrawableGroup::MoveElementTo(CDrawableObj* pElement, CDrawableGroup* pTarget)
{
    if (pTarget == nullptr || pTarget == this)
        return;
    auto it = std::find(m_arrElements.begin(), m_arrElements.end(), pElement);
    if (it == m_arrElements.end())
        return;
    m_arrElements.erase(it);
    pTarget->AddElement(pElement);
}

void CDrawableGroup::MergeElementsFrom(CDrawableGroup* pOther)
{
    if (pOther == nullptr || pOther == this)
        return;
    std::vector<CDrawableObj*> arrMoved;
    arrMoved.swap(pOther->m_arrElements);
    for (CDrawableObj* pElement : arrMoved)
        AddElement(pElement);
}

void CDrawableGroup::Recompute()
{
    if (m_arrElements.empty())
        return;
    RECT rc = m_arrElements.front()->GetBoundsRect();
    for (CDrawableObj* pElement : m_arrElements) {
        const RECT& rcElement = pElement->GetBoundsRect();
        rc.left = std::min(rc.left, rcElement.left);
        rc.top = std::min(rc.top, rcElement.top);
        rc.right = std::max(rc.right, rcElement.right);
        rc.bottom = std::max(rc.bottom, rcElement.bottom);
    }
    m_rcBounds = rc;
}
