/*
 * Implements a small document whose slides and notes hold simple objects and groups, so that an
 * undo journal has something real to record and replay. The editing methods open an entry, write
 * the page, ids and saved state, make the change and then commit. Replay reads those fields back
 * through the restore methods, so readers and writers must keep the same order. Pages own their
 * objects and groups own their children, so an object has to leave its page before it is
 * destroyed. Image turns the slides' content into bytes that tests can compare.
 */
#include "framework/tests/UndoTestDocument.h"

#include <algorithm>

#include "Pg/board/PgCollect.h"
#include "Pg/board/PgInterface.h"
#include "framework/CmdObject.h"
#include "framework/EasyFile.h"
#include "framework/IntArray.h"
#include "framework/ObjCreate.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"

namespace undotest {

// These runtime classes are what the tests register and what DYNAMIC_DOWNCAST checks in the code
// below.
IMPLEMENT_DYNCREATE(CUndoTestObject, CDrawableObj)
IMPLEMENT_DYNCREATE(CUndoTestGroup, CDrawableObj)

void WriteInt(CEasyFile* pFile, LONG nValue)
{
    pFile->Write(&nValue, sizeof(nValue));
}

LONG ReadTestInt(CEasyFile* pFile)
{
    LONG nValue = 0;
    // A short read throws instead of returning 0, so a damaged entry stops the replay and is not
    // taken for valid data.
    if (pFile->Read(&nValue, sizeof(nValue)) != sizeof(nValue))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    return nValue;
}

// In the helpers below this is the first field written after BeginRecord, ahead of ids and states.
void WritePageIndex(CUndoRedo* pJournal, int nPage)
{
    WriteInt(pJournal->GetCurrentFile(), nPage);
}

// ---- the test object

void CUndoTestObject::WriteTestState(CEasyFile* pFile, BOOL bRedo)
{
    // The base class writes its part first, then come the value and the text. ReadTestState must
    // read in exactly this order.
    if (bRedo)
        WriteRedoState(pFile, 0);
    else
        WriteUndoState(pFile, 0);
    WriteInt(pFile, m_nValue);
    pFile->WriteCString(m_strText);
}

void CUndoTestObject::ReadTestState(CEasyFile* pFile, int nRecordKind, BOOL bRedo)
{
    // The record kind matters only to the base class. Value and text are read for every kind.
    if (bRedo)
        ReadRedoState(pFile, nRecordKind);
    else
        ReadUndoState(pFile, nRecordKind);
    m_nValue = ReadTestInt(pFile);
    pFile->ReadCString(&m_strText);
}

// Saves the full state whatever the kind, which lets a test use one object for many kinds of
// entry.
void CUndoTestObject::SaveUndoState(int /*nRecordKind*/)
{
    WriteTestState(GetUndoStateFile(GetDocument()), /*bRedo=*/FALSE);
}

void CUndoTestObject::SaveRedoState(int /*nRecordKind*/)
{
    WriteTestState(GetRedoStateFile(GetDocument()), /*bRedo=*/TRUE);
}

void CUndoTestObject::RestoreUndoState(int nRecordKind)
{
    // A typing entry is saved before the first key, so the finished text exists only in the
    // object. It must go to the redo file before the read below overwrites it.
    if (nRecordKind == kUndoKindTyping)
        SaveRedoState(nRecordKind);
    ReadTestState(GetUndoStateFile(GetDocument()), nRecordKind, /*bRedo=*/FALSE);
}

void CUndoTestObject::RestoreRedoState(int nRecordKind)
{
    ReadTestState(GetRedoStateFile(GetDocument()), nRecordKind, /*bRedo=*/TRUE);
}

// ---- the group

CUndoTestGroup::~CUndoTestGroup()
{
    // Children still in the list die with the group. Code that wants to keep them must empty the
    // list first.
    for (CDrawableObj* pChild : m_arrChildren)
        DestroyDrawableObject(pChild);
}

// Looks at the group itself, then at each child and whatever lies below it, so members of nested
// groups are found too. Returns null if nothing matches.
CDocObject* CUndoTestGroup::FindObjectById(LONG nId)
{
    if (nId == m_nObjectId)
        return this;
    for (CDrawableObj* pChild : m_arrChildren) {
        if (pChild->GetObjectId() == nId)
            return pChild;
        if (CDocObject* pFound = pChild->FindObjectById(nId))
            return pFound;
    }
    return nullptr;
}

// ---- the page container

CUndoTestContainer::CUndoTestContainer() = default;

// Destroys the objects standing directly on the pages. Group members go with their group.
CUndoTestContainer::~CUndoTestContainer()
{
    for (auto& page : m_arrPages) {
        for (CDrawableObj* pObject : page)
            DestroyDrawableObject(pObject);
    }
}

LONG CUndoTestContainer::OnObjectMessage(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage == kObjMsgTakeChild) {
        // The object pointer travels in lParam, and the page owns the object from here on.
        AddToPage(reinterpret_cast<CDrawableObj*>(lParam));
        return 1;
    }
    if (nMessage == kObjMsgSetCurrentPage) {
        m_nCurrentPage = static_cast<int>(wParam);
        ++m_nSetPageMessages;
        return 1;
    }
    return CDrawableObj::OnObjectMessage(nMessage, wParam, lParam);
}

// Entries name objects by id, so this has to reach group members as well as the objects directly
// on a page.
CDocObject* CUndoTestContainer::FindObjectById(LONG nId)
{
    if (nId == m_nObjectId)
        return this;
    for (auto& page : m_arrPages) {
        for (CDrawableObj* pObject : page) {
            if (pObject->GetObjectId() == nId)
                return pObject;
            if (CDocObject* pFound = pObject->FindObjectById(nId))
                return pFound;
        }
    }
    return nullptr;
}

void CUndoTestContainer::RestoreUndoState(int nRecordKind)
{
    CEasyFile* pUndo = GetUndoStateFile(GetDocument());
    CEasyFile* pRedo = GetRedoStateFile(GetDocument());
    const LONG nPage = ReadTestInt(pUndo);
    WriteInt(pRedo, nPage);
    // The present title must be saved for redo before the next line replaces it with the old one.
    pRedo->WriteCString(m_strTitles[nPage]);
    pUndo->ReadCString(&m_strTitles[nPage]);
    (void)nRecordKind;
}

void CUndoTestContainer::RestoreRedoState(int /*nRecordKind*/)
{
    CEasyFile* pRedo = GetRedoStateFile(GetDocument());
    const LONG nPage = ReadTestInt(pRedo);
    pRedo->ReadCString(&m_strTitles[nPage]);
}

// The object's own page index decides which page is searched. Change that index only while the
// object is off its page, or later lookups will search the wrong list. An index out of range gives
// null.
std::vector<CDrawableObj*>* CUndoTestContainer::PageOf(CDrawableObj* pObject)
{
    const int nPage = pObject->GetPageIndex();
    if (nPage < 0 || nPage >= kTestPageCount)
        return nullptr;
    return &m_arrPages[nPage];
}

void CUndoTestContainer::AddToPage(CDrawableObj* pObject)
{
    std::vector<CDrawableObj*>* pPage = PageOf(pObject);
    if (pPage == nullptr)
        return;
    // The object joins at the end of the list, which is the top layer. With an invalid page index
    // it gets neither a parent nor a place.
    pObject->SetParent(this);
    pPage->push_back(pObject);
}

// Takes the object off the page without destroying it, so the caller must destroy it or place it
// elsewhere.
void CUndoTestContainer::RemoveChild(CDrawableObj* pObject)
{
    std::vector<CDrawableObj*>* pPage = PageOf(pObject);
    if (pPage != nullptr)
        pPage->erase(std::remove(pPage->begin(), pPage->end(), pObject), pPage->end());
}

// The group takes the place of its lowest child.
CDrawableObj* CUndoTestContainer::GroupObjects(CDrawableObj* const* ppObjects, int nCount, BOOL /*bNoUndo*/)
{
    if (nCount <= 0)
        return nullptr;
    // The page of the first object is used for all of them, so they must share one page.
    std::vector<CDrawableObj*>& page = *PageOf(ppObjects[0]);
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = GetDocument();
    create.wTypeId = kTestGroupTypeId;
    CUndoTestGroup* pGroup = static_cast<CUndoTestGroup*>(CreateDrawableObject(GetDocument(), &create));
    pGroup->SetPageIndex(ppObjects[0]->GetPageIndex());
    // Finds the lowest layer among the objects before any is removed. Grouping B and D in A, B, C,
    // D gives 1. Removal leaves A, C, and the group goes in at 1: A, group, C.
    size_t nAt = page.size();
    for (int i = 0; i < nCount; ++i) {
        auto it = std::find(page.begin(), page.end(), ppObjects[i]);
        nAt = std::min(nAt, static_cast<size_t>(it - page.begin()));
    }
    for (int i = 0; i < nCount; ++i) {
        page.erase(std::remove(page.begin(), page.end(), ppObjects[i]), page.end());
        // Children keep the caller's order, which need not be their layer order.
        pGroup->m_arrChildren.push_back(ppObjects[i]);
        ppObjects[i]->SetParent(pGroup);
    }
    pGroup->SetParent(this);
    page.insert(page.begin() + static_cast<std::ptrdiff_t>(std::min(nAt, page.size())), pGroup);
    return pGroup;
}

// Puts the children where the group stood. A, group, C with children B and D becomes A, B, D, C,
// so ungrouping does not bring back layers that lay apart before. An object that is not a group is
// left alone.
void CUndoTestContainer::UngroupObject(CDrawableObj* pObject, BOOL /*bNoUndo*/)
{
    CUndoTestGroup* pGroup = DYNAMIC_DOWNCAST(CUndoTestGroup, pObject);
    if (pGroup == nullptr)
        return;
    std::vector<CDrawableObj*>& page = *PageOf(pGroup);
    auto it = std::find(page.begin(), page.end(), pGroup);
    // Kept as an index because the erase makes the iterator invalid.
    const std::ptrdiff_t nAt = it - page.begin();
    page.erase(it);
    page.insert(page.begin() + nAt, pGroup->m_arrChildren.begin(), pGroup->m_arrChildren.end());
    for (CDrawableObj* pChild : pGroup->m_arrChildren)
        pChild->SetParent(this);
    // The children are on the page again. Without this, the group's destructor would destroy them.
    pGroup->m_arrChildren.clear();
    DestroyDrawableObject(pGroup);
}

// Appends to the caller's array, and adds nothing if the object is not a group.
void CUndoTestContainer::GetGroupChildIds(CDrawableObj* pObject, CIntArray* pIds)
{
    CUndoTestGroup* pGroup = DYNAMIC_DOWNCAST(CUndoTestGroup, pObject);
    if (pGroup == nullptr)
        return;
    for (CDrawableObj* pChild : pGroup->m_arrChildren)
        pIds->Add(pChild->GetObjectId());
}

BOOL CUndoTestContainer::MarkPlaceholderDeleted(int nKind)
{
    // One bit per kind: kind 3 sets 1 << 3 = 8. The mask is part of Image, so a flag left behind
    // makes two images differ.
    m_nPlaceholderDeleted |= 1u << nKind;
    return TRUE;
}

BOOL CUndoTestContainer::ClearPlaceholderDeleted(int nKind)
{
    m_nPlaceholderDeleted &= ~(1u << nKind);
    return TRUE;
}

// Reads a count and then that many values, and adds them to those already on the page. Image does
// not include them, so a test has to look at them directly.
void CUndoTestContainer::RestoreDetachedAnimations(int nPageIndex)
{
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    const LONG nCount = ReadTestInt(pFile);
    for (LONG i = 0; i < nCount; ++i)
        m_arrAnimations[nPageIndex].push_back(ReadTestInt(pFile));
}

void CUndoTestContainer::BringObjectToTop(CDrawableObj* pObject)
{
    // The last index is the top layer. It stays valid after the object is taken out, because
    // inserting at the end is allowed.
    MoveObjectToLayer(pObject, static_cast<int>(PageOf(pObject)->size()) - 1);
}

void CUndoTestContainer::SendObjectToBottom(CDrawableObj* pObject)
{
    MoveObjectToLayer(pObject, 0);
}

void CUndoTestContainer::MoveObjectOneLayer(CDrawableObj* pObject, BOOL bDown)
{
    const int nLayer = GetObjectLayer(pObject);
    const int nTarget = bDown ? nLayer - 1 : nLayer + 1;
    // At the top of three the upward target is 3, which is outside the page, so the object stays
    // where it is.
    if (nTarget >= 0 && nTarget < static_cast<int>(PageOf(pObject)->size()))
        MoveObjectToLayer(pObject, nTarget);
}

// Returns -1 both for an invalid page index and for an object missing from its page, such as a
// group member.
int CUndoTestContainer::GetObjectLayer(CDrawableObj* pObject)
{
    std::vector<CDrawableObj*>* pPage = PageOf(pObject);
    if (pPage == nullptr)
        return -1;
    auto it = std::find(pPage->begin(), pPage->end(), pObject);
    return it == pPage->end() ? -1 : static_cast<int>(it - pPage->begin());
}

void CUndoTestContainer::MoveObjectToLayer(CDrawableObj* pObject, int nLayer)
{
    std::vector<CDrawableObj*>* pPage = PageOf(pObject);
    if (pPage == nullptr || GetObjectLayer(pObject) < 0)
        return;
    // The layer counts positions after the object is taken out. Moving A to 2 in A, B, C leaves B,
    // C and inserts at 2, giving B, C, A. A negative layer becomes 0 and one too large means the
    // top.
    pPage->erase(std::remove(pPage->begin(), pPage->end(), pObject), pPage->end());
    const size_t nAt = std::min(static_cast<size_t>(std::max(nLayer, 0)), pPage->size());
    pPage->insert(pPage->begin() + static_cast<std::ptrdiff_t>(nAt), pObject);
}

namespace image {

// Writes the type and common state first, then what belongs to the actual class. Groups call this
// again for each child, so a difference at any depth changes the bytes.
void AppendObjectImage(CEasyFile& file, CDrawableObj* pObject)
{
    WriteInt(&file, pObject->GetTypeId());
    pObject->WriteState(&file);
    if (CUndoTestObject* pTest = DYNAMIC_DOWNCAST(CUndoTestObject, pObject)) {
        WriteInt(&file, pTest->m_nValue);
        file.WriteCString(pTest->m_strText);
    }
    if (CPgCollect* pBoard = DYNAMIC_DOWNCAST(CPgCollect, pObject)) {
        WriteInt(&file, pBoard->GetElementCount());
        for (int i = 0; i < pBoard->GetElementCount(); ++i) {
            CDrawableObj* pElement = pBoard->GetElement(i);
            pElement->WriteState(&file);
            const CPgInterface* pImpl = CPgCollect::GetElementInterface(pElement);
            // Packs both flags into one number: hidden and highlighted gives 1 + 2 = 3. An element
            // without an interface gets -1, which no pair of flags can produce.
            WriteInt(&file, pImpl != nullptr ? pImpl->IsHidden() + 2 * pImpl->IsHighlighted() : -1);
        }
    }
    if (CUndoTestGroup* pGroup = DYNAMIC_DOWNCAST(CUndoTestGroup, pObject)) {
        WriteInt(&file, static_cast<LONG>(pGroup->m_arrChildren.size()));
        for (CDrawableObj* pChild : pGroup->m_arrChildren)
            AppendObjectImage(file, pChild);
    }
}

} // namespace image

// The object count before each page keeps page borders visible, so moving an object from one page
// to the next changes the image. Layer order shows as well, because objects are written from
// bottom to top.
std::vector<BYTE> CUndoTestContainer::Image()
{
    CMemFile memFile;
    CEasyFile file(&memFile);
    for (int nPage = 0; nPage < kTestPageCount; ++nPage) {
        file.WriteCString(m_strTitles[nPage]);
        WriteInt(&file, static_cast<LONG>(m_arrPages[nPage].size()));
        for (CDrawableObj* pObject : m_arrPages[nPage])
            image::AppendObjectImage(file, pObject);
    }
    WriteInt(&file, static_cast<LONG>(m_nPlaceholderDeleted));
    std::vector<BYTE> bytes(static_cast<size_t>(memFile.GetLength()));
    // Writing left the position at the end, so the read must start again from the beginning.
    memFile.SeekToBegin();
    memFile.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// ---- the document

CUndoTestDocument::CUndoTestDocument()
{
    // Both containers get their document and id before the journal is created, so they can be
    // found by id as objects can.
    m_slides.SetDocument(this);
    m_slides.SetObjectIdDirect(NewObjectId());
    m_notes.SetDocument(this);
    m_notes.SetObjectIdDirect(NewObjectId());
    m_pJournal = std::make_unique<CUndoRedo>(this, this);
}

CUndoTestDocument::~CUndoTestDocument()
{
    // Runs before the containers, as members, destroy their objects, so neither the selection nor
    // the journal outlives what it refers to.
    m_tool.DeselectAll();
    m_pJournal.reset();
}

CDocObject* CUndoTestDocument::FindObjectById(LONG nId)
{
    if (CDocObject* pFound = m_slides.FindObjectById(nId))
        return pFound;
    return m_notes.FindObjectById(nId);
}

void CUndoTestDocument::GetFocusSelection(int /*nOwner*/, CIntArray* pItems, int* pCurrent)
{
    for (int nItem : m_arrBrowseItems)
        pItems->Add(nItem);
    *pCurrent = m_nBrowseCurrent;
}

void CUndoTestDocument::SetFocusSelection(int /*nOwner*/, const CIntArray* pItems, int nCurrent)
{
    // Replaces the whole list, so items from before the replay do not remain.
    m_arrBrowseItems.assign(pItems->GetData(), pItems->GetData() + pItems->GetSize());
    m_nBrowseCurrent = nCurrent;
}

// Creates an object without an entry and without a place on a page. Until AddToPage takes it, the
// caller owns it.
CUndoTestObject* CUndoTestDocument::NewObject(int nPage, LONG nValue)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = this;
    create.wTypeId = kTestObjectTypeId;
    CUndoTestObject* pObject = static_cast<CUndoTestObject*>(CreateDrawableObject(this, &create));
    pObject->SetPageIndex(nPage);
    pObject->m_nValue = nValue;
    // The bounds follow from the value: 5 gives 5, 5, 105, 55.
    pObject->SetBounds(nValue, nValue, nValue + 100, nValue + 50);
    return pObject;
}

CUndoTestObject* CUndoTestDocument::InsertObject(int nPage, LONG nValue)
{
    CUndoRedo& journal = *m_pJournal;
    journal.BeginRecord(kUndoKindInserted);
    WritePageIndex(&journal, nPage);
    CUndoTestObject* pObject = NewObject(nPage, nValue);
    m_slides.AddToPage(pObject);
    WriteInt(journal.GetCurrentFile(), pObject->GetObjectId());
    // Saved after the object is filled and placed, since an insertion has no earlier state to
    // record.
    pObject->SaveUndoState(kUndoKindInserted);
    journal.CommitRecord();
    return pObject;
}

void CUndoTestDocument::ChangeValue(CUndoTestObject* pObject, LONG nValue)
{
    m_pJournal->BeginRecord(kUndoKindChanged);
    WritePageIndex(m_pJournal.get(), pObject->GetPageIndex());
    WriteInt(m_pJournal->GetCurrentFile(), pObject->GetObjectId());
    // Must come before the two assignments below, or undo would restore the new value. The bounds
    // change as well, so undo has to bring back more than the number.
    pObject->SaveUndoState(kUndoKindChanged);
    pObject->m_nValue = nValue;
    pObject->SetBounds(nValue, 0, nValue + 10, 10);
    m_pJournal->CommitRecord();
}

void CUndoTestDocument::ChangeValues(const std::vector<CUndoTestObject*>& arrObjects, LONG nDelta)
{
    m_pJournal->BeginRecord(kUndoKindSelectionChanged);
    WritePageIndex(m_pJournal.get(), 0);
    // The count tells a reader how many pairs of id and state follow. All states are saved before
    // the first value changes.
    WriteInt(m_pJournal->GetCurrentFile(), static_cast<LONG>(arrObjects.size()));
    for (CUndoTestObject* pObject : arrObjects) {
        WriteInt(m_pJournal->GetCurrentFile(), pObject->GetObjectId());
        pObject->SaveUndoState(kUndoKindChanged);
    }
    for (CUndoTestObject* pObject : arrObjects)
        pObject->m_nValue += nDelta;
    m_pJournal->CommitRecord();
}

void CUndoTestDocument::DeleteObject(CUndoTestObject* pObject)
{
    m_pJournal->BeginRecord(kUndoKindDeleted);
    CEasyFile* pFile = m_pJournal->GetCurrentFile();
    WritePageIndex(m_pJournal.get(), pObject->GetPageIndex());
    WriteInt(pFile, 1);
    const WORD wType = pObject->GetTypeId();
    pFile->Write(&wType, sizeof(wType));
    WriteInt(pFile, 0);
    WriteInt(pFile, -1);
    // The last chance to save the state, as the object is destroyed before the commit. The type id
    // above lets undo create a matching object.
    pObject->SaveUndoState(kUndoKindDeleted);
    m_tool.Deselect(pObject);
    m_slides.RemoveChild(pObject);
    DestroyDrawableObject(pObject);
    m_pJournal->CommitRecord();
}

// The first key of a run opens the typing entry; the following ones extend it.
void CUndoTestDocument::TypeCharacter(CUndoTestObject* pObject, WCHAR ch)
{
    CUndoRedo& journal = *m_pJournal;
    // Only the kind is checked, not the object, so call Click before typing into another object.
    // Otherwise its text would join an entry that names the first one.
    if (journal.GetPendingKind() != kUndoKindTyping) {
        journal.BeginRecord(kUndoKindTyping);
        WritePageIndex(&journal, pObject->GetPageIndex());
        WriteInt(journal.GetCurrentFile(), pObject->GetObjectId());
        pObject->SaveUndoState(kUndoKindTyping);
        // Marks where the saved state ends while the entry stays open. Later keys write nothing to
        // the stream.
        journal.SetPendingEnd(static_cast<int>(journal.GetCurrentStream()->GetPosition()));
    }
    const WCHAR sz[2] = {ch, 0};
    pObject->m_strText += sz;
}

void CUndoTestDocument::Click()
{
    m_pJournal->CommitPendingTyping();
}

void CUndoTestDocument::ChangeZOrder(CUndoTestObject* pObject, WORD wCode)
{
    m_pJournal->BeginRecord(kUndoKindZOrder);
    WritePageIndex(m_pJournal.get(), pObject->GetPageIndex());
    // Has to run before the move, because undo needs the layer the object is leaving.
    m_pJournal->WriteZOrderItem(&m_slides, pObject, wCode);
    switch (wCode) {
    case kZOrderToTop:
        m_slides.BringObjectToTop(pObject);
        break;
    case kZOrderToBottom:
        m_slides.SendObjectToBottom(pObject);
        break;
    // Handles both single steps: kZOrderLayerDown passes true, and other codes move the object up.
    default:
        m_slides.MoveObjectOneLayer(pObject, wCode == kZOrderLayerDown);
        break;
    }
    m_pJournal->CommitRecord();
}

void CUndoTestDocument::SelectOnly(CUndoTestObject* pObject)
{
    // Opened before DeselectAll, because the entry must hold the former selection and nothing
    // below writes it.
    m_pJournal->BeginRecord(kUndoKindSelection);
    WritePageIndex(m_pJournal.get(), pObject->GetPageIndex());
    m_tool.DeselectAll();
    m_tool.Select(pObject);
    m_pJournal->CommitRecord();
}

} // namespace undotest
