// The structure's stored forms: the document stream, the clipboard state, the journal records
// and the bare element list of template and structure files.
#include "chemistry/structures/CDCollect.h"

#include <algorithm>

#include "chemistry/structures/CDBondIF.h"
#include "chemistry/structures/CDPointIF.h"
#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/MessageBox.h"

namespace chem_serialize {

// Writes and reads a structure's elements as a count followed by typed records, shared by the
// document, clipboard, element list and journal forms. Readers first create the elements, then
// resolve their links by id in ResolveAllLinks, since a record may refer to one that comes later.
// Journal records also hold the selection and the offset of the elements, so that reading can
// restore the elements first and the selection after them. Counts are checked against the bytes
// left, and broken data ends in an archive exception or a FALSE result.
constexpr UINT kIdsNewerVersion = 1394;
// The least bytes an element takes: its type id and the element record.
constexpr ULONGLONG kLeastElementBytes = sizeof(WORD) + 2 * sizeof(LONG);

// The element's document can load objects of the type: 1 yes, else no.
int CanLoadType(CDocumentSite* pDoc, WORD wType)
{
    // Without a document or its data there is no version to compare with, so loading is allowed.
    if (pDoc == nullptr || pDoc->GetDocData() == nullptr)
        return 1;
    return pDoc->GetDocData()->CanLoadObjectVersion(wType);
}

LONG ReadCount(CEasyFile* pFile, ULONGLONG nPerItem)
{
    const LONG nCount = pFile->ReadLong();
    // Bounds the count before a loop or a reserve relies on it. With 95 bytes left and 10 per
    // item, 9 passes and 10 throws. The negative test comes first because the cast would turn a
    // negative count into a huge one, and dividing avoids the overflow a product could have.
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > CCDCollect::BytesLeft(pFile) / nPerItem)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return nCount;
}

BOOL IsUndoElementKind(int nKind)
{
    // Undoing a deletion has to bring elements back, and undoing a change needs their old
    // contents; other kinds carry no elements for undo unless IsIdKind holds.
    return nKind == kUndoKindDeleted || nKind == kUndoKindChanged;
}

BOOL IsRedoElementKind(int nKind)
{
    // The mirror for redo: what was created or inserted must be made again from the record.
    return nKind == kUndoKindCreated || nKind == kUndoKindInserted || nKind == kUndoKindChanged;
}

BOOL IsIdKind(int nKind)
{
    return nKind == kUndoKindObject14 || nKind == kUndoKindObject15;
}

} // namespace chem_serialize

ULONGLONG CCDCollect::BytesLeft(CEasyFile* pFile)
{
    CFile* pStream = pFile->GetFile();
    if (pStream == nullptr)
        return 0;
    const ULONGLONG nLength = pStream->GetLength();
    const ULONGLONG nPosition = pStream->GetPosition();
    // The lengths are unsigned, so a position past the end must give 0 and not wrap round. A
    // missing stream also gives 0, and then ReadCount accepts only a count of zero.
    return nLength > nPosition ? nLength - nPosition : 0;
}

void CCDCollect::ResolveAllLinks()
{
    // Resolving adds and takes no element: one index serves every link, so that a structure of
    // n atoms resolves in time linear in n.
    std::unordered_map<LONG, CCDBase*> index;
    index.reserve(m_arrElements.size());
    // emplace keeps the first element if two share an id.
    for (CCDBase* pElement : m_arrElements)
        index.emplace(pElement->GetId(), pElement);
    m_pIdIndex = &index;
    try {
        for (CCDBase* pElement : m_arrElements)
            pElement->ResolveLinks();
    } catch (...) {
        // The index is a local of this method, so m_pIdIndex has to be reset on the failing path
        // too, or it would point at a destroyed map.
        m_pIdIndex = nullptr;
        throw;
    }
    m_pIdIndex = nullptr;
}

// With ids, each record is type, id, contents, the layout ReadElementsById expects. Without them
// it is type, contents, as read by ReadElements and the in-place branch of ReadJournalState.
// Writer and reader must agree, as nothing in the list tells which layout was used.
void CCDCollect::WriteElements(CEasyFile* pFile, BOOL bWithIds)
{
    pFile->WriteLong(GetElementCount());
    for (CCDBase* pElement : m_arrElements) {
        pFile->WriteWord(static_cast<WORD>(pElement->GetClassTypeId()));
        if (bWithIds)
            pFile->WriteLong(pElement->GetId());
        (void)pElement->SaveToStream(pFile);
    }
}

// Reads n typed element records and appends them. A type that is not an element class, or that
// the document holds in a newer version, ends the read with the system's message; a record
// that breaks off throws. Either way nothing read stays.
BOOL CCDCollect::ReadElements(CEasyFile* pFile, BOOL bCheckVersion, BOOL bSelectNonAtoms, BOOL bReport)
{
    using namespace chem_serialize;
    const size_t nBefore = m_arrElements.size();
    // Takes the list back to its old length from the end: with 5 elements before and 3 added,
    // indices 7, 6 and 5 go. The selection is cleared first because it may point at them; that
    // includes whatever was selected before the read.
    auto dropRead = [this, nBefore]() {
        ClearSelection();
        while (m_arrElements.size() > nBefore)
            DeleteElementAt(GetElementCount() - 1);
        m_arrCrossings.clear();
    };
    try {
        const LONG nCount = ReadCount(pFile, kLeastElementBytes);
        for (LONG i = 0; i < nCount; ++i) {
            const WORD wType = pFile->ReadWord();
            CCDBase* pElement = nullptr;
            if (!bCheckVersion || CanLoadType(GetDocument(), wType) == 1)
                pElement = CreateElementByType(wType, /*bNewId=*/FALSE, GetDocument(), this);
            if (pElement == nullptr) {
                dropRead();
                if (bReport)
                    AfxMessageBox(kIdsNewerVersion, MB_OK);
                return FALSE;
            }
            // Added before it is loaded, so that dropRead also removes an element whose record
            // fails or throws.
            AddElement(pElement);
            if (!pElement->LoadFromStream(pFile)) {
                dropRead();
                if (bReport)
                    AfxMessageBox(kIdsNewerVersion, MB_OK);
                return FALSE;
            }
            if (bSelectNonAtoms && pElement->GetClassTypeId() != kTypeIdChemAtom)
                m_arrSelection.push_back(pElement);
        }
    } catch (CException*) {
        dropRead();
        throw;
    }
    return TRUE;
}

// ---- Document stream

BOOL CCDCollect::SaveToStream(CEasyFile* pFile)
{
    if (!CDrawableObj::SaveToStream(pFile))
        return FALSE;
    WriteElements(pFile, /*bWithIds=*/FALSE);
    return TRUE;
}

BOOL CCDCollect::LoadFromStream(CEasyFile* pFile)
{
    // The old elements go before anything is read, so a failed load leaves the structure without
    // elements, not with the previous ones.
    DestroyAllElements();
    if (!CDrawableObj::LoadFromStream(pFile))
        return FALSE;
    if (!ReadElements(pFile, /*bCheckVersion=*/TRUE, /*bSelectNonAtoms=*/FALSE))
        return FALSE;
    ResolveAllLinks();
    // Element bounds come first, now that links are resolved, and the structure's own bounds after
    // them.
    for (CCDBase* pElement : m_arrElements)
        pElement->UpdateBounds();
    UpdateBounds();
    return TRUE;
}

// ---- Clipboard

void CCDCollect::WriteState(CEasyFile* pFile)
{
    CDrawableObj::WriteState(pFile);
    WriteElements(pFile, /*bWithIds=*/FALSE);
}

void CCDCollect::ReadState(CEasyFile* pFile, void* pContext)
{
    DestroyAllElements();
    CDrawableObj::ReadState(pFile, pContext);
    // There is no result to return here, so a refused type or record is raised as an exception.
    if (!ReadElements(pFile, /*bCheckVersion=*/FALSE, /*bSelectNonAtoms=*/FALSE))
        AfxThrowArchiveException(CArchiveException::badClass);
    // Must run before the renumbering: the links are looked up by the ids that were stored.
    ResolveAllLinks();
    // Pasted elements never share ids with the elements they were copied from.
    RenumberElements();
    UpdateBounds();
}

// ---- Element list files

void CCDCollect::WriteElementList(CEasyFile* pFile)
{
    WriteElements(pFile, /*bWithIds=*/FALSE);
}

// Appends to the elements already present, unlike the stream and clipboard readers, which empty
// the structure first. What is read, apart from the atoms, is added to the selection.
BOOL CCDCollect::ReadElementList(CEasyFile* pFile, BOOL bReport)
{
    if (!ReadElements(pFile, /*bCheckVersion=*/FALSE, /*bSelectNonAtoms=*/TRUE, bReport))
        return FALSE;
    ResolveAllLinks();
    for (CCDBase* pElement : m_arrElements)
        pElement->UpdateBounds();
    UpdateSelectionRect();
    UpdateBounds();
    return TRUE;
}

// ---- Journal records

void CCDCollect::WriteJournalState(CEasyFile* pFile, int nKind, BOOL bRedo)
{
    using namespace chem_serialize;
    if (pFile == nullptr)
        return;
    if (bRedo)
        WriteRedoState(pFile, nKind);
    else
        WriteUndoState(pFile, nKind);
    CFile* pStream = pFile->GetFile();
    // The elements' offset is not known until the selection is written, so a zero holds its place
    // and is overwritten below. With the placeholder at 200 and three selected elements, the
    // elements start at 200 + 4 + 4 + 12 = 220.
    const ULONGLONG nPlaceholder = pStream->GetPosition();
    pFile->WriteLong(0);
    pFile->WriteLong(static_cast<LONG>(m_arrSelection.size()));
    for (CCDBase* pElement : m_arrSelection)
        pFile->WriteLong(pElement->GetId());
    const LONG nElementsAt = static_cast<LONG>(pStream->GetPosition());
    pFile->WriteAt(static_cast<int>(nPlaceholder), &nElementsAt, sizeof(nElementsAt));
    if (IsIdKind(nKind))
        WriteElements(pFile, /*bWithIds=*/TRUE);
    else if (bRedo ? IsRedoElementKind(nKind) : IsUndoElementKind(nKind))
        WriteElements(pFile, /*bWithIds=*/FALSE);
}

// Elements by id: the one with the id is reused, else made anew; the list takes the order
// read, and elements the record does not name are deleted.
void CCDCollect::ReadElementsById(CEasyFile* pFile, BOOL /*bRedo*/)
{
    using namespace chem_serialize;
    const LONG nCount = ReadCount(pFile, kLeastElementBytes + sizeof(LONG));
    // From here arrOrdered holds the elements taken out of the list or newly made. If the elements
    // are 1, 2, 3 and the record names 3, 1, 4, then 3 and 1 are reused, 4 is made, 2 is destroyed
    // and the list becomes 3, 1, 4.
    std::vector<CCDBase*> arrOrdered;
    arrOrdered.reserve(static_cast<size_t>(nCount));
    try {
        for (LONG i = 0; i < nCount; ++i) {
            const WORD wType = pFile->ReadWord();
            const LONG nId = pFile->ReadLong();
            CCDBase* pElement = FindElementById(nId);
            // Reuse needs the same type and an element not yet taken by this record; a repeated id
            // gets a new element, so no pointer enters the list twice.
            if (pElement != nullptr && std::find(arrOrdered.begin(), arrOrdered.end(), pElement) == arrOrdered.end() &&
                pElement->GetClassTypeId() == wType) {
                DetachElementFromList(pElement);
            } else {
                pElement = CreateElementByType(wType, /*bNewId=*/FALSE, GetDocument(), this);
                if (pElement == nullptr)
                    AfxThrowArchiveException(CArchiveException::badClass);
            }
            arrOrdered.push_back(pElement);
            if (!pElement->LoadFromStream(pFile))
                AfxThrowArchiveException(CArchiveException::badIndex);
        }
    } catch (CException*) {
        // Puts the detached and new elements back, so that the structure still holds them when the
        // exception leaves.
        for (CCDBase* pElement : arrOrdered)
            AddElement(pElement);
        throw;
    }
    // Just the elements the record did not name are still in the list, as the reused ones were
    // detached.
    DestroyAllElements();
    for (CCDBase* pElement : arrOrdered)
        AddElement(pElement);
}

void CCDCollect::ReadJournalState(CEasyFile* pFile, int nKind, BOOL bRedo)
{
    using namespace chem_serialize;
    if (pFile == nullptr)
        return;
    if (bRedo)
        ReadRedoState(pFile, nKind);
    else
        ReadUndoState(pFile, nKind);
    CFile* pStream = pFile->GetFile();
    const ULONGLONG nSelectionAt = pStream->GetPosition();
    const DWORD nElementsAt = static_cast<DWORD>(pFile->ReadLong());
    // The offset comes from the record, so it must lie neither before the selection nor beyond the
    // end of the stream.
    if (nElementsAt < nSelectionAt || nElementsAt > pStream->GetLength())
        AfxThrowArchiveException(CArchiveException::badIndex);
    pStream->Seek(nElementsAt, CFile::begin);
    if (IsIdKind(nKind)) {
        ReadElementsById(pFile, bRedo);
    } else if (nKind == kUndoKindChanged) {
        const LONG nCount = ReadCount(pFile, kLeastElementBytes);
        if (nCount > GetElementCount())
            AfxThrowArchiveException(CArchiveException::badIndex);
        // A change is loaded into the existing elements by position, which keeps pointers to them
        // good. Types must match one by one, and the record may not hold more elements than the
        // structure.
        for (LONG i = 0; i < nCount; ++i) {
            if (pFile->ReadWord() != static_cast<WORD>(GetElement(i)->GetClassTypeId()))
                AfxThrowArchiveException(CArchiveException::badClass);
            if (!GetElement(i)->LoadFromStream(pFile))
                AfxThrowArchiveException(CArchiveException::badIndex);
        }
    } else if (bRedo ? IsRedoElementKind(nKind) : IsUndoElementKind(nKind)) {
        if (!ReadElements(pFile, /*bCheckVersion=*/FALSE, /*bSelectNonAtoms=*/FALSE))
            AfxThrowArchiveException(CArchiveException::badClass);
    }
    // Remembers the end of the record, since the selection lies before the elements and is read
    // last. For a kind without elements this is simply the place after the selection.
    const ULONGLONG nEnd = pStream->GetPosition();
    ResolveAllLinks();
    if (!bRedo)
        UpdateBounds();
    ClearSelection();
    pStream->Seek(static_cast<LONGLONG>(nSelectionAt), CFile::begin);
    (void)pFile->ReadLong();
    const LONG nSelected = ReadCount(pFile, sizeof(LONG));
    for (LONG i = 0; i < nSelected; ++i) {
        // Ids that match no element are passed over, so a selection entry without its element does
        // no harm to the rest.
        if (CCDBase* pElement = FindElementById(pFile->ReadLong()))
            SelectElement(pElement);
    }
    // Leaves the stream behind the whole record, where the next read has to start.
    pStream->Seek(static_cast<LONGLONG>(nEnd), CFile::begin);
    if (bRedo)
        UpdateBounds();
}

// The kind must be the same when the state is restored, as it decides whether elements are in the
// record and in which layout.
void CCDCollect::SaveUndoState(int nRecordKind)
{
    WriteJournalState(GetUndoStateFile(GetDocument()), nRecordKind, /*bRedo=*/FALSE);
}

void CCDCollect::SaveRedoState(int nRecordKind)
{
    WriteJournalState(GetRedoStateFile(GetDocument()), nRecordKind, /*bRedo=*/TRUE);
}

void CCDCollect::RestoreUndoState(int nRecordKind)
{
    ReadJournalState(GetUndoStateFile(GetDocument()), nRecordKind, /*bRedo=*/FALSE);
}

void CCDCollect::RestoreRedoState(int nRecordKind)
{
    ReadJournalState(GetRedoStateFile(GetDocument()), nRecordKind, /*bRedo=*/TRUE);
}
