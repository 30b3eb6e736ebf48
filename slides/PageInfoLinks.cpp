// The hyperlinks of whole objects and the associations of a page.
#include "slides/PageInfo.h"

#include <algorithm>

#include "framework/DrawableObj.h"

namespace page_info_links {

int Clamp(int nIndex, size_t nSize)
{
    return std::clamp(nIndex, 0, static_cast<int>(nSize));
}

} // namespace page_info_links

// The result points into the vector, so adding or removing a hyperlink can make it invalid. Use it
// before the list changes.
SXOBJECTHYPERLINK* CPageInfo::FindObjectHyperlink(const CDrawableObj* pObject)
{
    const LONG nId = pObject->GetObjectId();
    for (SXOBJECTHYPERLINK& link : m_arrHyperlinks) {
        if (link.nObjectId == nId)
            return &link;
    }
    return nullptr;
}

// Takes out the first entry with the object's id and returns the index it had, or -1. Later
// entries move down by one.
int CPageInfo::RemoveObjectHyperlink(const CDrawableObj* pObject)
{
    const LONG nId = pObject->GetObjectId();
    for (size_t i = 0; i < m_arrHyperlinks.size(); ++i) {
        if (m_arrHyperlinks[i].nObjectId == nId) {
            m_arrHyperlinks.erase(m_arrHyperlinks.begin() + static_cast<std::ptrdiff_t>(i));
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Replacing in place keeps the index of each entry. With three entries and an id not among them,
// the new one is appended and 3 is returned.
int CPageInfo::SetObjectHyperlink(const SXOBJECTHYPERLINK& link)
{
    for (size_t i = 0; i < m_arrHyperlinks.size(); ++i) {
        if (m_arrHyperlinks[i].nObjectId == link.nObjectId) {
            m_arrHyperlinks[i] = link;
            return static_cast<int>(i);
        }
    }
    m_arrHyperlinks.push_back(link);
    return GetObjectHyperlinkCount() - 1;
}

int CPageInfo::SetObjectHyperlinkText(LONG nObjectId, const WCHAR* pszCode)
{
    SXOBJECTHYPERLINK link;
    link.nObjectId = nObjectId;
    // Copies at most kHyperlinkTextUnits - 1 units and writes no terminator, so the text's end
    // relies on szLink starting out zeroed. A null text stores an entry with nothing copied into
    // it.
    for (int i = 0; pszCode != nullptr && i < kHyperlinkTextUnits - 1 && pszCode[i] != 0; ++i)
        link.szLink[i] = pszCode[i];
    // The whole entry is replaced, so other fields of an existing one are not carried over.
    return SetObjectHyperlink(link);
}

// ---- associations

CXAssociateObj* CPageInfo::GetAssociation(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetAssociationCount())
        return nullptr;
    return m_arrAssociations[static_cast<size_t>(nIndex)].get();
}

// Compares addresses, so an association equal in content but at another address is not found;
// AddAssociation compares content instead.
int CPageInfo::FindAssociation(const CXAssociateObj* pAssociation) const
{
    for (size_t i = 0; i < m_arrAssociations.size(); ++i) {
        if (m_arrAssociations[i].get() == pAssociation)
            return static_cast<int>(i);
    }
    return -1;
}

// The kind is tested as well as the id, since an object may have associations of other kinds.
CXAssociateObj* CPageInfo::FindHyperlinkAssociation(const CDrawableObj* pObject) const
{
    for (const auto& pAssociation : m_arrAssociations) {
        if (pAssociation->GetKind() == kAssociationHyperlink && pAssociation->GetObjectId() == pObject->GetObjectId())
            return pAssociation.get();
    }
    return nullptr;
}

// Goes the other way, from association to object, by id. Null means that no object on this page
// has that id, as after DetachObject, which leaves associations behind.
CDrawableObj* CPageInfo::FindAssociatedObject(const CXAssociateObj* pAssociation) const
{
    for (CDrawableObj* pObject : m_arrObjects) {
        if (pObject->GetObjectId() == pAssociation->GetObjectId())
            return pObject;
    }
    return nullptr;
}

// When an equal one is present, the parameter's destructor deletes the new association on return,
// so a raw pointer kept by the caller must not be used after FALSE.
BOOL CPageInfo::AddAssociation(std::unique_ptr<CXAssociateObj> pAssociation)
{
    for (const auto& pPresent : m_arrAssociations) {
        if (pPresent->IsEqual(*pAssociation))
            return FALSE;
    }
    m_arrAssociations.push_back(std::move(pAssociation));
    return TRUE;
}

// Does not compare with the associations present, unlike AddAssociation. An index of 9 in a list
// of three appends.
void CPageInfo::InsertAssociationAt(int nIndex, std::unique_ptr<CXAssociateObj> pAssociation)
{
    m_arrAssociations.insert(m_arrAssociations.begin() + page_info_links::Clamp(nIndex, m_arrAssociations.size()),
                             std::move(pAssociation));
}

std::unique_ptr<CXAssociateObj> CPageInfo::TakeAssociationAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetAssociationCount())
        return nullptr;
    // The move leaves a null pointer in the slot, and the erase removes it at once, because the
    // searches here use the list's entries without a null test.
    auto pAssociation = std::move(m_arrAssociations[static_cast<size_t>(nIndex)]);
    m_arrAssociations.erase(m_arrAssociations.begin() + nIndex);
    return pAssociation;
}

void CPageInfo::RemoveAssociation(const CXAssociateObj* pAssociation)
{
    if (pAssociation == nullptr) {
        m_arrAssociations.clear();
        return;
    }
    const int nIndex = FindAssociation(pAssociation);
    // Erasing the entry deletes the association, so pAssociation is dangling afterwards. One that
    // is not in the list is left alone.
    if (nIndex >= 0)
        m_arrAssociations.erase(m_arrAssociations.begin() + nIndex);
}
