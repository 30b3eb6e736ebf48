// The lists of a page: objects, animation items, hyperlinks and associations.
#include "slides/PageInfo.h"

#include <algorithm>
#include <cstring>

#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "slides/SlidePanData.h"

namespace page_info {

template <typename T>
int IndexOf(const std::vector<T>& arr, const T& value)
{
    const auto it = std::find(arr.begin(), arr.end(), value);
    return it == arr.end() ? -1 : static_cast<int>(it - arr.begin());
}

// The size itself is allowed, since inserting there appends. For three elements, -1 becomes 0 and
// 9 becomes 3.
int Clamp(int nIndex, size_t nSize)
{
    return std::clamp(nIndex, 0, static_cast<int>(nSize));
}

} // namespace page_info

CPageInfo::CPageInfo()
{
    m_arrObjects.reserve(5);
}

// The raw pointers in the object and item lists are freed by hand, while the associations,
// background and design record go with their members. The slide pane data is given the list's
// address while the vector still exists.
CPageInfo::~CPageInfo()
{
    for (CDrawableObj* pObject : m_arrObjects)
        DestroyDrawableObject(pObject);
    RemoveAnimationItem(nullptr);
    GetSlidePanData()->ForgetAnimationList(&m_arrBuilds);
}

CDrawableObj* CPageInfo::GetObjectAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetObjectCount())
        return nullptr;
    return m_arrObjects[static_cast<size_t>(nIndex)];
}

// The cast only makes the pointer type match the vector's elements for the search; the object is
// not changed.
int CPageInfo::FindObject(const CDrawableObj* pObject) const
{
    return page_info::IndexOf(m_arrObjects, const_cast<CDrawableObj*>(pObject));
}

// After TRUE the page owns the object and destroys it in its destructor. The test for presence
// matters because an object listed twice would be destroyed twice.
BOOL CPageInfo::AddObject(CDrawableObj* pObject)
{
    if (pObject == nullptr || FindObject(pObject) >= 0)
        return FALSE;
    m_arrObjects.push_back(pObject);
    return TRUE;
}

// Unlike AddObject, this does not look for null or for an object already listed, so the caller
// must make sure of both.
void CPageInfo::InsertObjectAt(int nIndex, CDrawableObj* pObject)
{
    m_arrObjects.insert(m_arrObjects.begin() + page_info::Clamp(nIndex, m_arrObjects.size()), pObject);
}

// References are matched by object id, not by pointer, so the object must still be alive and carry
// the id its references were stored with.
void CPageInfo::RemoveObjectReferences(const CDrawableObj* pObject, BOOL bAssociations)
{
    const LONG nId = pObject->GetObjectId();
    // Going from the end keeps the indexes still to be visited valid after an erase. The items
    // that remain keep their play order.
    for (size_t i = m_arrBuilds.size(); i-- > 0;) {
        if (GetBuildObjectId(*m_arrBuilds[i]) == nId) {
            delete m_arrBuilds[i];
            m_arrBuilds.erase(m_arrBuilds.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    std::erase_if(m_arrHyperlinks, [nId](const SXOBJECTHYPERLINK& link) { return link.nObjectId == nId; });
    if (bAssociations)
        std::erase_if(m_arrAssociations, [nId](const auto& p) { return p->GetObjectId() == nId; });
}

BOOL CPageInfo::DeleteObject(CDrawableObj* pObject)
{
    const int nIndex = FindObject(pObject);
    if (nIndex < 0)
        return FALSE;
    // This comes before the object is destroyed, because the id is read from it.
    RemoveObjectReferences(pObject, /*bAssociations=*/TRUE);
    m_arrObjects.erase(m_arrObjects.begin() + nIndex);
    DestroyDrawableObject(pObject);
    return TRUE;
}

// The associations stay in the page and still name the object's id, so a caller that puts the
// object back finds them again.
BOOL CPageInfo::DetachObject(CDrawableObj* pObject)
{
    const int nIndex = FindObject(pObject);
    if (nIndex < 0)
        return FALSE;
    RemoveObjectReferences(pObject, /*bAssociations=*/FALSE);
    m_arrObjects.erase(m_arrObjects.begin() + nIndex);
    return TRUE;
}

BOOL CPageInfo::DetachObjectKeepingReferences(CDrawableObj* pObject)
{
    const int nIndex = FindObject(pObject);
    if (nIndex < 0)
        return FALSE;
    m_arrObjects.erase(m_arrObjects.begin() + nIndex);
    return TRUE;
}

// An object that was not on the list is added by this, so it then belongs to the page.
// BringObjectToFront behaves the same way.
void CPageInfo::SendObjectToBack(CDrawableObj* pObject)
{
    std::erase(m_arrObjects, pObject);
    m_arrObjects.insert(m_arrObjects.begin(), pObject);
}

void CPageInfo::BringObjectToFront(CDrawableObj* pObject)
{
    std::erase(m_arrObjects, pObject);
    m_arrObjects.push_back(pObject);
}

BOOL CPageInfo::MoveObjectOneStep(CDrawableObj* pObject, BOOL bBackward)
{
    const int nIndex = FindObject(pObject);
    if (nIndex < 0)
        return FALSE;
    m_arrObjects.erase(m_arrObjects.begin() + nIndex);
    // The target counts in the list without the object. Moving index 1 of three forward inserts at
    // 2, the new top; for the top object, index 2, the target 3 is clamped to 2 and it stays where
    // it was.
    const int nTarget = bBackward ? std::max(nIndex - 1, 0) : nIndex + 1;
    InsertObjectAt(nTarget, pObject);
    return TRUE;
}

void CPageInfo::ClearAll()
{
    // The references are dropped while the objects are still listed, because their ids come from
    // the objects. Afterwards nobody here holds the pointers, so the caller must have kept them,
    // for instance by copying GetObjects().
    for (CDrawableObj* pObject : m_arrObjects)
        RemoveObjectReferences(pObject, /*bAssociations=*/FALSE);
    m_arrObjects.clear();
    RemoveAnimationItem(nullptr);
    m_arrHyperlinks.clear();
    m_arrAssociations.clear();
}

// ---- animation items

PageBuild* CPageInfo::GetAnimationItem(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetAnimationItemCount())
        return nullptr;
    return m_arrBuilds[static_cast<size_t>(nIndex)];
}

// Adding an item twice gives the index it already has, so the list does not hold it twice and the
// destructor does not delete it twice.
int CPageInfo::AddAnimationItem(PageBuild* pItem)
{
    const int nIndex = FindAnimationItem(pItem);
    if (nIndex >= 0)
        return nIndex;
    m_arrBuilds.push_back(pItem);
    return GetAnimationItemCount() - 1;
}

int CPageInfo::FindAnimationItem(const PageBuild* pItem) const
{
    return page_info::IndexOf(m_arrBuilds, const_cast<PageBuild*>(pItem));
}

// Returns the index the item had before it was deleted, which lets a caller adjust its own
// positions. An item that is not in the list gives -1 and is not deleted.
int CPageInfo::RemoveAnimationItem(PageBuild* pItem)
{
    if (pItem == nullptr) {
        for (PageBuild* p : m_arrBuilds)
            delete p;
        m_arrBuilds.clear();
        return -1;
    }
    const int nIndex = FindAnimationItem(pItem);
    if (nIndex >= 0) {
        m_arrBuilds.erase(m_arrBuilds.begin() + nIndex);
        delete pItem;
    }
    return nIndex;
}

// The page owns the item from here on. Presence is not checked, so the item must not be in the
// list already.
void CPageInfo::InsertAnimationItemAt(int nIndex, PageBuild* pItem)
{
    m_arrBuilds.insert(m_arrBuilds.begin() + page_info::Clamp(nIndex, m_arrBuilds.size()), pItem);
}

// An index out of range gives null and leaves the list alone.
PageBuild* CPageInfo::TakeAnimationItemAt(int nIndex)
{
    PageBuild* pItem = GetAnimationItem(nIndex);
    if (pItem != nullptr)
        m_arrBuilds.erase(m_arrBuilds.begin() + nIndex);
    return pItem;
}

// Appends in play order without emptying the outputs first. When both are given and start out
// empty, entry k of pIndexes is the list position of entry k of pItems. The pointers still belong
// to the page.
void CPageInfo::CollectAnimationItems(const CDrawableObj* pObject, std::vector<PageBuild*>* pItems,
                                      std::vector<int>* pIndexes) const
{
    const LONG nId = pObject->GetObjectId();
    for (size_t i = 0; i < m_arrBuilds.size(); ++i) {
        if (GetBuildObjectId(*m_arrBuilds[i]) != nId)
            continue;
        pItems->push_back(m_arrBuilds[i]);
        if (pIndexes != nullptr)
            pIndexes->push_back(static_cast<int>(i));
    }
}

void CPageInfo::RemapObjectIds(const std::vector<CDrawableObj*>& arrOld, const std::vector<CDrawableObj*>& arrNew)
{
    // Old and new objects are paired by position, and the longer list's surplus is ignored. If old
    // object 7 is paired with new object 12, items naming 7 name 12 afterwards; items with other
    // ids stay as they are.
    const size_t nCount = std::min(arrOld.size(), arrNew.size());
    for (size_t i = 0; i < nCount; ++i) {
        const LONG nOldId = arrOld[i]->GetObjectId();
        for (PageBuild* pItem : m_arrBuilds) {
            if (GetBuildObjectId(*pItem) == nOldId)
                SetBuildObjectId(*pItem, arrNew[i]->GetObjectId());
        }
    }
}

// Does for the associations what RemapObjectIds does for the animation items; a caller that needs
// both has to call both.
void CPageInfo::RemapAssociationIds(const std::vector<CDrawableObj*>& arrOld,
                                    const std::vector<CDrawableObj*>& arrNew)
{
    const size_t nCount = std::min(arrOld.size(), arrNew.size());
    for (size_t i = 0; i < nCount; ++i) {
        const LONG nOldId = arrOld[i]->GetObjectId();
        for (auto& pAssociation : m_arrAssociations) {
            if (pAssociation->GetObjectId() == nOldId)
                pAssociation->SetObjectId(arrNew[i]->GetObjectId());
        }
    }
}

// ---- settings

void CPageInfo::SetBackgroundFill(const SFillEffect* pFill)
{
    if (pFill == nullptr) {
        m_pBackground.reset();
        return;
    }
    // The record is allocated once and then overwritten, so a pointer from GetBackgroundFill
    // survives a change of fill but not a call with null.
    if (m_pBackground == nullptr)
        m_pBackground = std::make_unique<SFillEffect>();
    *m_pBackground = *pFill;
}

void CPageInfo::SetDesignRecord(const SXMASTERDESIGN* pDesign)
{
    if (pDesign == nullptr) {
        m_pDesign.reset();
        return;
    }
    // As with the background, an existing record is overwritten in place and its address stays the
    // same.
    if (m_pDesign == nullptr)
        m_pDesign = std::make_unique<SXMASTERDESIGN>();
    *m_pDesign = *pDesign;
}

// Only the hidden bit changes; the flag word's other bits belong to the transition and are kept.
void CPageInfo::SetHidden(BOOL bHidden)
{
    if (bHidden)
        m_transition.wFlags |= kTransFlagHiddenSlide;
    else
        m_transition.wFlags &= static_cast<std::uint16_t>(~kTransFlagHiddenSlide);
}

void CPageInfo::SetGroupName(const WCHAR* pszName)
{
    // The whole buffer is cleared first, so nothing of a longer old title remains and the copy
    // needs no terminator of its own. The loop leaves at least the last unit zero; a null name
    // gives an empty title.
    std::memset(m_szGroupTitle, 0, sizeof(m_szGroupTitle));
    for (int i = 0; pszName != nullptr && i < kGroupTitleUnits - 1 && pszName[i] != 0; ++i)
        m_szGroupTitle[i] = pszName[i];
}
