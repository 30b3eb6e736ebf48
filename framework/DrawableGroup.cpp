/*
 * Keeps an owning list of elements and the links that point back from them to the group. Elements
 * join through InsertElementAt, which sets the links and then calls the added hook. Removing and
 * moving detach first and then call the removed hook, while DetachElement and ReleaseElements by
 * themselves call none. What is still listed at destruction is destroyed with the group.
 */
#include "framework/DrawableGroup.h"

#include <algorithm>
#include <cstddef>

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
    // Compares the ids of direct elements only; it does not search inside an element.
    return FindElementById(nId);
}

void CDrawableGroup::AddElement(CDrawableObj* pElement)
{
    if (pElement == nullptr)
        return;
    InsertElementAt(m_arrElements.size(), pElement);
}

void CDrawableGroup::InsertElementAt(size_t nIndex, CDrawableObj* pElement)
{
    if (pElement == nullptr)
        return;
    // The links are set before the hook runs, so an override sees the element as a full member.
    pElement->SetOwner(this);
    pElement->SetParent(this);
    // An index past the end appends: 9 in a list of three becomes 3.
    m_arrElements.insert(m_arrElements.begin() + static_cast<std::ptrdiff_t>(std::min(nIndex, m_arrElements.size())),
                         pElement);
    OnElementAdded(pElement);
}

BOOL CDrawableGroup::DetachElement(CDrawableObj* pElement)
{
    auto it = std::find(m_arrElements.begin(), m_arrElements.end(), pElement);
    if (it == m_arrElements.end())
        return FALSE;
    m_arrElements.erase(it);
    return TRUE;
}

std::vector<CDrawableObj*> CDrawableGroup::ReleaseElements()
{
    std::vector<CDrawableObj*> arrReleased;
    arrReleased.swap(m_arrElements);
    return arrReleased;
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
    if (!DetachElement(pElement))
        return FALSE;
    // The hook runs with the element already off the list but its owner and parent still set.
    OnElementRemoved(pElement);
    pElement->SetOwner(nullptr);
    pElement->SetParent(nullptr);
    return TRUE;
}

void CDrawableGroup::MoveElementTo(CDrawableObj* pElement, CDrawableGroup* pTarget)
{
    if (pTarget == nullptr || pTarget == this)
        return;
    if (!DetachElement(pElement))
        return;
    OnElementRemoved(pElement);
    // The links need no clearing, since the target overwrites them.
    pTarget->AddElement(pElement);
}

void CDrawableGroup::MergeElementsFrom(CDrawableGroup* pOther)
{
    if (pOther == nullptr || pOther == this)
        return;
    // Iterates over a copy, because each move erases from the other group's list.
    const std::vector<CDrawableObj*> arrMoved = pOther->m_arrElements;
    for (CDrawableObj* pElement : arrMoved)
        pOther->MoveElementTo(pElement, this);
}

void CDrawableGroup::Recompute()
{
    if (m_arrElements.empty())
        return;
    // Starts from a real element, as a zero rectangle would pull the origin into the union.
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
