// The pages of a container and the objects on them.

#include <algorithm>

#include "framework/CmdObject.h"
#include "framework/ObjCreate.h"
#include "framework/EasyFile.h"
#include "platform/base/Array.h"
#include "platform/base/Exception.h"
#include "slides/RichTextObj.h"
#include "slides/RichTextObjPagesSupport.h"

namespace rich_text_obj_pages {

// Keeps a container's ordered list of pages and finds, adds, removes and restacks the objects on
// them. The container owns its pages through unique pointers, and each object carries the index of
// its page. PageOf relies on that index, so changes that shift pages end in RenumberPages.
// InsertPageAfter and DeletePageRecord write an undo record before they change the list, while the
// primitives beneath them record nothing.
constexpr WORD kTypeIdGeometryBoard = 10000;

// Kinds that find their inner objects by message 2327.
bool FindsInnerByMessage(WORD wTypeId)
{
    return (wTypeId >= kTypeIdFormulaFirst && wTypeId <= kTypeIdFormulaLast) || wTypeId == kTypeIdTextFrame ||
           wTypeId == kTypeIdNoteText || wTypeId == kTypeIdSlideTextFrame || wTypeId == kTypeIdTable ||
           wTypeId == kTypeIdGeometryBoard;
}

// The objects that answer message 2327 take a request of two slots, the id and the answer,
// and write the answer into the second one.
CDocObject* FindInnerByMessage(CDrawableObj* pObject, LONG nId)
{
    // The answer slot starts at 0, so an object that ignores the message yields null and
    // FindObjectById goes on to ask it directly.
    LONG_PTR arrRequest[2] = {nId, 0};
    pObject->SendObjectMessage(kObjMsgFindEmbedded, static_cast<WPARAM>(nId), reinterpret_cast<LPARAM>(arrRequest));
    return reinterpret_cast<CDocObject*>(arrRequest[1]);
}

} // namespace rich_text_obj_pages

CRichTextObj::~CRichTextObj()
{
    DeleteAllPages();
}

void CRichTextObj::DeleteAllPages()
{
    // Clearing the list destroys the pages. m_nCurPage is left as it is; GetCurPageIndex returns
    // -1 while there are no pages.
    m_arrPages.clear();
}

void CRichTextObj::ResetToDefaultPages()
{
    // An older document's containers start as a new document's, with their placeholders.
    DeleteAllPages();
    InitNewContent();
}

void CRichTextObj::InsertNotesPageFor(int nSlide)
{
    // InsertEmptyPage takes the index to insert after, hence the - 1. With five pages, slide 3
    // puts the new page at index 3 and slide 7 puts it at the end, index 5.
    InsertEmptyPage(std::min(nSlide, GetPageCount()) - 1);
}

// The list keeps ownership. The pointer survives insertions and moves within the list, but not the
// deletion of its page.
CPageInfo* CRichTextObj::GetPage(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_arrPages.size()))
        return nullptr;
    return m_arrPages[static_cast<size_t>(nIndex)].get();
}

int CRichTextObj::InsertEmptyPage(int nAfter)
{
    const int nCount = GetPageCount();
    // A negative nAfter inserts at the front and one past the end appends: with three pages, 9
    // gives index 3.
    const int nIndex = nAfter < 0 ? 0 : std::min(nAfter + 1, nCount);
    auto pPage = std::make_unique<CPageInfo>();
    pPage->AssignNewPageId(GetPageIdCounter());
    m_arrPages.insert(m_arrPages.begin() + nIndex, std::move(pPage));
    RenumberPages();
    RefreshShowSlideEntries();
    return nIndex;
}

// Nothing shifts, so nothing is renumbered. Objects already on the page keep the page index and
// parent they came with.
int CRichTextObj::AppendPage(std::unique_ptr<CPageInfo> pPage)
{
    m_arrPages.push_back(std::move(pPage));
    return GetPageCount() - 1;
}

int CRichTextObj::GetCurPageIndex()
{
    const int nCount = GetPageCount();
    if (nCount == 0)
        return -1;
    // The stored page can lie beyond the end after deletions. With five pages a stored 7 is
    // reported as 4, and the member itself is not changed.
    return std::clamp(m_nCurPage, 0, nCount - 1);
}

int CRichTextObj::FindPageById(LONG nPageId) const
{
    // -1 stands for no page, so it is never compared with the pages' ids.
    if (nPageId == -1)
        return -1;
    for (size_t i = 0; i < m_arrPages.size(); ++i) {
        if (m_arrPages[i]->GetPageId() == nPageId)
            return static_cast<int>(i);
    }
    return -1;
}

// ---- the page list primitives

std::unique_ptr<CPageInfo> CRichTextObj::RemovePageAt(int nIndex)
{
    // Ownership of the page passes to the caller. The show's slide entries are not refreshed here;
    // DeletePageAt does that itself.
    if (nIndex < 0 || nIndex >= GetPageCount())
        AfxThrowInvalidArgException();
    std::unique_ptr<CPageInfo> pPage = std::move(m_arrPages[static_cast<size_t>(nIndex)]);
    m_arrPages.erase(m_arrPages.begin() + nIndex);
    RenumberPages();
    return pPage;
}

void CRichTextObj::InsertPageAt(int nIndex, std::unique_ptr<CPageInfo> pPage)
{
    // An index equal to the page count is allowed and appends.
    if (nIndex < 0 || nIndex > GetPageCount() || pPage == nullptr)
        AfxThrowInvalidArgException();
    // The page may arrive with another parent in its objects; their page indexes are set by
    // RenumberPages below.
    for (CDrawableObj* pObject : pPage->GetObjects())
        pObject->SetParent(this);
    m_arrPages.insert(m_arrPages.begin() + nIndex, std::move(pPage));
    RenumberPages();
}

void CRichTextObj::DeletePageAt(int nIndex)
{
    RemovePageAt(nIndex).reset();
    RefreshShowSlideEntries();
}

CPageInfo* CRichTextObj::InsertPageAfter(int nIndex)
{
    // -1 is valid and inserts before the first page.
    if (nIndex < -1 || nIndex >= GetPageCount())
        AfxThrowInvalidArgException();
    if (CUndoRedo* pJournal = rich_text_pages::JournalOf(this)) {
        pJournal->BeginRecord(kUndoKindPageProperties);
        CEasyFile* pFile = pJournal->GetCurrentFile();
        pFile->WriteLong(nIndex);
        pFile->WriteLong(GetObjectId());
        pFile->WriteLong(kPageUndoPageInserted);
        // This is the index InsertEmptyPage will return: after the check above, its clamping
        // cannot alter nIndex + 1.
        pFile->WriteLong(nIndex + 1);
        pJournal->CommitRecord();
    }
    return GetPage(InsertEmptyPage(nIndex));
}

// The record has the same four values as the one for an inserted page, but its last one is the
// deleted page's own index. It is committed while the page still exists.
void CRichTextObj::DeletePageRecord(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetPageCount())
        AfxThrowInvalidArgException();
    if (CUndoRedo* pJournal = rich_text_pages::JournalOf(this)) {
        pJournal->BeginRecord(kUndoKindPageProperties);
        CEasyFile* pFile = pJournal->GetCurrentFile();
        pFile->WriteLong(nIndex);
        pFile->WriteLong(GetObjectId());
        pFile->WriteLong(kPageUndoPageDeleted);
        pFile->WriteLong(nIndex);
        pJournal->CommitRecord();
    }
    DeletePageAt(nIndex);
}

// Restores the rule that an object's page index equals its page's position. Without it PageOf
// would look on the wrong page after an insertion or removal.
void CRichTextObj::RenumberPages()
{
    for (size_t i = 0; i < m_arrPages.size(); ++i) {
        for (CDrawableObj* pObject : m_arrPages[i]->GetObjects())
            pObject->SetPageIndex(static_cast<int>(i));
    }
}

// Trusts the stored index and does not check that the object is on that page. InsertObject uses
// this to find the target page of an object not yet added.
CPageInfo* CRichTextObj::PageOf(const CDrawableObj* pObject) const
{
    return pObject != nullptr ? GetPage(pObject->GetPageIndex()) : nullptr;
}

// The page index must be set beforehand. On FALSE the parent is unchanged and the caller still has
// to dispose of the object.
BOOL CRichTextObj::InsertObject(CDrawableObj* pObject)
{
    CPageInfo* pPage = PageOf(pObject);
    if (pPage == nullptr || !pPage->AddObject(pObject))
        return FALSE;
    pObject->SetParent(this);
    return TRUE;
}

BOOL CRichTextObj::RemoveAndDeleteChild(CDrawableObj* pObject)
{
    // A null object counts as already removed and reports no content change.
    if (pObject == nullptr)
        return TRUE;
    // Makes the stored index right before PageOf depends on it.
    RenumberPages();
    CPageInfo* pPage = PageOf(pObject);
    const BOOL bRemoved = pPage != nullptr ? pPage->DeleteObject(pObject) : FALSE;
    OnContentChanged(nullptr);
    return bRemoved;
}

// The object is detached, not deleted, so the caller must take care of it. Its parent is cleared
// only if it really was on the page.
void CRichTextObj::RemoveChild(CDrawableObj* pObject)
{
    CPageInfo* pPage = PageOf(pObject);
    if (pPage != nullptr && pPage->DetachObject(pObject))
        pObject->SetParent(nullptr);
}

// Checks the container itself, then page by page each object followed by what lies inside it; the
// first match wins.
CDocObject* CRichTextObj::FindObjectById(LONG nId)
{
    if (GetObjectId() == nId)
        return this;
    for (const auto& pPage : m_arrPages) {
        for (CDrawableObj* pObject : pPage->GetObjects()) {
            if (pObject->GetObjectId() == nId)
                return pObject;
            CDocObject* pFound = nullptr;
            if (rich_text_obj_pages::FindsInnerByMessage(pObject->GetTypeId()))
                pFound = rich_text_obj_pages::FindInnerByMessage(pObject, nId);
            // A kind that does not answer the message yet is asked directly.
            if (pFound == nullptr)
                pFound = pObject->FindObjectById(nId);
            if (pFound != nullptr)
                return pFound;
        }
    }
    return nullptr;
}

CDrawableObj* CRichTextObj::GetObjectAt(int nPage, int nIndex) const
{
    const CPageInfo* pPage = GetPage(nPage);
    return pPage != nullptr ? pPage->GetObjectAt(nIndex) : nullptr;
}

// Searches every page by pointer, so a wrong page index in the object does not matter.
BOOL CRichTextObj::ContainsObject(const CDrawableObj* pObject) const
{
    for (const auto& pPage : m_arrPages) {
        if (pPage->FindObject(pObject) >= 0)
            return TRUE;
    }
    return FALSE;
}

int CRichTextObj::GetPageObjects(int nPage, CPtrArray* pObjects) const
{
    const CPageInfo* pPage = GetPage(nPage);
    if (pPage == nullptr || pObjects == nullptr)
        return 0;
    // Adds to what the array already holds, whereas GetObjectsTopFirst empties it first. The
    // result counts this page's objects, not the array's entries.
    for (CDrawableObj* pObject : pPage->GetObjects())
        pObjects->Add(pObject);
    return pPage->GetObjectCount();
}

void CRichTextObj::GetObjectsTopFirst(int nPage, CPtrArray* pObjects) const
{
    pObjects->RemoveAll();
    const CPageInfo* pPage = GetPage(nPage);
    if (pPage == nullptr)
        return;
    const auto& arrObjects = pPage->GetObjects();
    // The page's list runs from bottom to top, so it is walked backwards.
    for (auto it = arrObjects.rbegin(); it != arrObjects.rend(); ++it)
        pObjects->Add(*it);
}

// ---- z-order for the journal

void CRichTextObj::BringObjectToTop(CDrawableObj* pObject)
{
    if (CPageInfo* pPage = PageOf(pObject))
        pPage->BringObjectToFront(pObject);
}

void CRichTextObj::SendObjectToBottom(CDrawableObj* pObject)
{
    if (CPageInfo* pPage = PageOf(pObject))
        pPage->SendObjectToBack(pObject);
}

void CRichTextObj::MoveObjectOneLayer(CDrawableObj* pObject, BOOL bDown)
{
    if (CPageInfo* pPage = PageOf(pObject))
        pPage->MoveObjectOneStep(pObject, bDown);
}

// The layer is the object's position in the page's list, 0 being the bottom; -1 means it is not
// there.
int CRichTextObj::GetObjectLayer(CDrawableObj* pObject)
{
    const CPageInfo* pPage = PageOf(pObject);
    return pPage != nullptr ? pPage->FindObject(pObject) : -1;
}

void CRichTextObj::MoveObjectToLayer(CDrawableObj* pObject, int nLayer)
{
    CPageInfo* pPage = PageOf(pObject);
    if (pPage == nullptr || pPage->FindObject(pObject) < 0)
        return;
    // The object returns to the same page at once, so its references are kept. nLayer counts in
    // the list without the object: moving A in A B C D to layer 2 leaves B C D, then gives B C A
    // D.
    pPage->DetachObjectKeepingReferences(pObject);
    pPage->InsertObjectAt(nLayer, pObject);
}
