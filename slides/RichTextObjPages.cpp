// The pages of a container and the objects on them.

#include <algorithm>

#include "framework/ObjCreate.h"
#include "slides/RichTextObj.h"

CRichTextObj::~CRichTextObj()
{
    for (auto& pPage : m_arrPages) {
        for (CDrawableObj* pObject : pPage->arrObjects)
            DestroyDrawableObject(pObject);
    }
}

int CRichTextObj::InsertEmptyPage(int nAfter)
{
    const int nCount = GetPageCount();
    const int nIndex = nAfter < 0 ? 0 : std::min(nAfter + 1, nCount);
    m_arrPages.insert(m_arrPages.begin() + nIndex, std::make_unique<CPage>());
    return nIndex;
}

int CRichTextObj::GetCurPageIndex() const
{
    const int nCount = static_cast<int>(m_arrPages.size());
    if (nCount == 0)
        return 0;
    return std::clamp(m_nCurPage, 0, nCount - 1);
}

BOOL CRichTextObj::InsertObject(CDrawableObj* pObject)
{
    if (pObject == nullptr)
        return TRUE;
    const int nPage = pObject->GetPageIndex();
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    m_arrPages[static_cast<size_t>(nPage)]->arrObjects.push_back(pObject);
    pObject->SetParent(this);
    return TRUE;
}

BOOL CRichTextObj::RemoveChild(CDrawableObj* pObject)
{
    for (auto& pPage : m_arrPages) {
        auto it = std::find(pPage->arrObjects.begin(), pPage->arrObjects.end(), pObject);
        if (it == pPage->arrObjects.end())
            continue;
        pPage->arrObjects.erase(it);
        pObject->SetParent(nullptr);
        return TRUE;
    }
    return FALSE;
}

CDrawableObj* CRichTextObj::FindObjectById(LONG nId)
{
    if (GetObjectId() == nId)
        return this;
    for (auto& pPage : m_arrPages) {
        for (CDrawableObj* pObject : pPage->arrObjects) {
            if (pObject->GetObjectId() == nId)
                return pObject;
        }
    }
    return nullptr;
}

CDrawableObj* CRichTextObj::GetObjectAt(int nPage, int nIndex) const
{
    if (nPage < 0 || nPage >= static_cast<int>(m_arrPages.size()))
        return nullptr;
    const auto& arrObjects = m_arrPages[static_cast<size_t>(nPage)]->arrObjects;
    if (nIndex < 0 || nIndex >= static_cast<int>(arrObjects.size()))
        return nullptr;
    return arrObjects[static_cast<size_t>(nIndex)];
}

BOOL CRichTextObj::ContainsObject(const CDrawableObj* pObject) const
{
    for (const auto& pPage : m_arrPages) {
        if (std::find(pPage->arrObjects.begin(), pPage->arrObjects.end(), pObject) != pPage->arrObjects.end())
            return TRUE;
    }
    return FALSE;
}

LONG CRichTextObj::OnTakeChild(LPARAM lParam)
{
    InsertObject(reinterpret_cast<CDrawableObj*>(lParam));
    return 1;
}

LONG CRichTextObj::OnContainsObject(WPARAM wParam)
{
    return ContainsObject(reinterpret_cast<const CDrawableObj*>(wParam)) ? 1 : 0;
}

LONG CRichTextObj::OnGetPageRect(LPARAM lParam)
{
    RECT* pRect = reinterpret_cast<RECT*>(lParam);
    if (pRect == nullptr)
        return 0;
    *pRect = RECT{0, 0, kDefaultPageWidth, kDefaultPageHeight};
    return 1;
}

LONG CRichTextObj::OnCurrentPage()
{
    return GetCurPageIndex();
}
