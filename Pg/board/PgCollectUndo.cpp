// The board's parts of the undo and redo records: the coordinate system's part, the
// selection, draw-order and highlight lists framed by their end positions, shown, the label
// letter and suffix, and a part that depends on the record kind.

#include "Pg/board/PgCollect.h"

#include <algorithm>
#include <vector>

// FIXME: the board reaches the curves' crossing dots; needs an undo-restore interface the board declares for elements that rebuild their children.
#include "Pg/curves/PgAgCrossDotIF.h"
#include "Pg/board/PgBase.h"
#include "Pg/PgElementSites.h"
#include "Pg/board/PgInterface.h"
#include "Pg/PgStream.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "framework/UndoSelectionSite.h"
#include "framework/UndoSite.h"
#include "platform/base/Exception.h"

namespace pg_collect_undo {

// The undo part of this kind holds the elements to be deleted first and then the state of every
// element. The redo part goes the other way round: the states of the remaining elements, then the
// elements to delete again.
constexpr int kKindElementsDeletedInside = 14;
// Index 0 is the selection, 1 the draw order and 2 the highlights, in the order WriteJournalHead
// writes them and RebuildListsFromIds picks them up.
constexpr int kListCount = 3;

// Reads the next LONG and puts the position back, because the element found by this id reads its
// own record from the same place.
LONG PeekLong(CEasyFile* pFile)
{
    const ULONGLONG nAt = PgPosition(pFile);
    const LONG n = pFile->ReadLong();
    PgSeekTo(pFile, nAt);
    return n;
}

// The element listed once, however often a record names it.
void KeepOnce(std::vector<CPgBase*>& arrElements, CPgBase* pElement)
{
    // A second entry for the same element would make DeleteAllDependentsFirst pass an already
    // deleted pointer to DeleteObject.
    if (std::find(arrElements.begin(), arrElements.end(), pElement) == arrElements.end())
        arrElements.push_back(pElement);
}

// The elements a record takes away go only once every record is read, and the later listed
// (the ones built on the earlier) first: an element read meanwhile may look its parents up among
// the parts of the others, and none of them may hold a point already deleted.
void DeleteAllDependentsFirst(CPgCollect& board, const std::vector<CPgBase*>& arrElements)
{
    for (auto it = arrElements.rbegin(); it != arrElements.rend(); ++it)
        (void)board.DeleteObject(*it);
}

// A crossing's change record keeps no dots: its restore computes them again from the curves,
// whose paths are sampled at the board's present mapping, so a dot may land a pixel off. The
// board's record of a delete inside keeps the dots' own states after the crossing's.
void WriteDotStates(CEasyFile* pFile, CPgBase* pElement, BOOL bRedo)
{
    // The cast also gives null for an element without an implementation. Nothing is written for
    // anything but a crossing, so ReadDotStates must meet the same sort of element at this place
    // to stay in step.
    auto* pCrossing = dynamic_cast<CPgAgCrossDotIF*>(pElement->GetImpl());
    if (pCrossing == nullptr)
        return;
    // The end position is not known yet, so a 0 holds its place. With the frame at 100, the count
    // stands at 104 and the dots start at 108; if they take 60 bytes, 168 is written over the 0 at
    // 100.
    const ULONGLONG nAt = PgPosition(pFile);
    pFile->WriteLong(0);
    pFile->WriteLong(pCrossing->GetDotCount());
    for (int i = 0; i < pCrossing->GetDotCount(); ++i) {
        if (bRedo)
            pCrossing->GetDot(i)->SaveRedoState(kUndoKindChanged);
        else
            pCrossing->GetDot(i)->SaveUndoState(kUndoKindChanged);
    }
    const LONG nEnd = static_cast<LONG>(PgPosition(pFile));
    pFile->WriteAt(static_cast<int>(nAt), &nEnd, sizeof(nEnd));
}

// The dots come back in place when the crossing has as many as the record; otherwise the
// computed ones stay and the record is passed over.
void ReadDotStates(CEasyFile* pFile, CPgBase* pElement, BOOL bRedo)
{
    auto* pCrossing = dynamic_cast<CPgAgCrossDotIF*>(pElement->GetImpl());
    if (pCrossing == nullptr)
        return;
    // The end was stored as a LONG; going through DWORD keeps a value with the top bit set from
    // turning into a huge 64-bit position by sign extension.
    const ULONGLONG nEnd = static_cast<DWORD>(pFile->ReadLong());
    const LONG nCount = pFile->ReadLong();
    // An end that lies before the data just read can only come from a damaged record, and seeking
    // to it would read the same bytes again.
    if (nEnd < PgPosition(pFile))
        AfxThrowArchiveException(CArchiveException::badIndex);
    // If the record has 3 dots and the crossing now has 2, none is restored, since the dots are
    // matched by index alone.
    if (nCount == pCrossing->GetDotCount()) {
        for (int i = 0; i < nCount; ++i) {
            if (bRedo)
                pCrossing->GetDot(i)->RestoreRedoState(kUndoKindChanged);
            else
                pCrossing->GetDot(i)->RestoreUndoState(kUndoKindChanged);
        }
    }
    // Needed in both cases: whether the dots were read or not, the next element's record starts at
    // the stored end.
    PgSeekTo(pFile, nEnd);
}

} // namespace pg_collect_undo

// Stores a list as an end position followed by its ids. The end is patched in last, once the
// length of the list is known, and lets ReadFramedIds land behind the list whatever it read.
void CPgCollect::WriteFramedList(CEasyFile* pFile, const std::vector<CPgBase*>& list) const
{
    const ULONGLONG nAt = PgPosition(pFile);
    pFile->WriteLong(0);
    WriteIdList(pFile, list);
    const LONG nEnd = static_cast<LONG>(PgPosition(pFile));
    pFile->WriteAt(static_cast<int>(nAt), &nEnd, sizeof(nEnd));
}

// Delivers ids and not elements, because at this point of a restore some of the listed elements
// may not be back on the board yet.
void CPgCollect::ReadFramedIds(CEasyFile* pFile, std::vector<LONG>& arrIds)
{
    const ULONGLONG nEnd = static_cast<DWORD>(pFile->ReadLong());
    const LONG nCount = PgReadCount(pFile, sizeof(LONG));
    arrIds.clear();
    for (LONG i = 0; i < nCount; ++i)
        arrIds.push_back(pFile->ReadLong());
    if (nEnd < PgPosition(pFile))
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Bytes between the last id and the stored end are passed over.
    PgSeekTo(pFile, nEnd);
}

// Both SaveUndoState and SaveRedoState put this head before the part that depends on the kind.
// ReadJournalHead must take the same fields in the same order and widths, or everything after it
// is read out of place.
void CPgCollect::WriteJournalHead(CEasyFile* pFile) const
{
    WriteFramedList(pFile, m_arrSelection);
    WriteFramedList(pFile, m_arrDrawOrder);
    WriteFramedList(pFile, m_arrHighlights);
    pFile->Write(&m_byShown, 1);
    pFile->WriteWord(m_wLabelLetter);
    pFile->WriteLong(static_cast<LONG>(m_nLabelSuffix));
}

// The shown byte, letter and suffix go straight into the board, while the three lists are handed
// back as ids for RebuildListsFromIds. The caller's array must have kListCount entries.
void CPgCollect::ReadJournalHead(CEasyFile* pFile, std::vector<LONG>* pLists)
{
    for (int i = 0; i < pg_collect_undo::kListCount; ++i)
        ReadFramedIds(pFile, pLists[i]);
    BYTE byShown = 0;
    // Reads into a local first, so a record that ends early throws before m_byShown is changed.
    if (pFile->Read(&byShown, 1) != 1)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_byShown = byShown;
    m_wLabelLetter = pFile->ReadWord();
    m_nLabelSuffix = static_cast<DWORD>(pFile->ReadLong());
}

// The common tail of undo and redo: tracks and button series follow, and the lists come back
// from their stored ids.
void CPgCollect::RebuildListsFromIds(const std::vector<LONG>* pLists)
{
    // Runs after the kind's own part has restored or removed elements, so these two classes are
    // computed from the elements as they now stand. An element without an implementation counts as
    // class 0.
    for (CPgBase* pElement : m_arrObjects) {
        const int nClass = pElement->GetImpl() != nullptr ? pElement->GetImpl()->GetTypeId() : 0;
        if (nClass == kPgClassTrack || nClass == kPgClassButtonSeries)
            pElement->GetImpl()->Recompute();
    }
    m_arrHighlights.clear();
    for (LONG nId : pLists[2])
        AddUniquePtr(m_arrHighlights, FindObjectByIdInLists(nId));
    m_arrDrawOrder.clear();
    // The stored sequence is kept, and an id that no element of the board carries any more is
    // dropped.
    for (LONG nId : pLists[1]) {
        for (CPgBase* pElement : m_arrObjects) {
            if (pElement->GetObjectId() == nId) {
                AddUniquePtr(m_arrDrawOrder, pElement);
                break;
            }
        }
    }
    // The old selection has to go first, as AddToSelection would otherwise add to what was
    // selected before the undo or redo.
    ClearSelection();
    for (LONG nId : pLists[0])
        AddToSelection(FindObjectByIdInLists(nId));
    // A board that comes back with elements selected is itself selected in the view.
    if (!m_arrSelection.empty())
        SelectInActiveView();
}

// Goes from the document's journal to its site and on to the selection tool. If one of them is
// missing, the view is left as it is.
void CPgCollect::SelectInActiveView()
{
    CUndoRedo* pJournal = GetUndoRedo(GetDocument());
    CUndoSite* pSite = pJournal != nullptr ? pJournal->GetSite() : nullptr;
    if (CUndoSelectionSite* pTool = pSite != nullptr ? pSite->GetSelectTool() : nullptr)
        (void)pTool->Select(this);
}

// Writes the coordinate part, the head and then the kind's part, the sequence in which
// RestoreUndoState reads them. A kind without a case here adds nothing after the head.
void CPgCollect::SaveUndoState(int nRecordKind)
{
    CPgcCoord::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    WriteJournalHead(pFile);
    switch (nRecordKind) {
    case kUndoKindSelection:
        WriteMarkTextEditing(pFile);
        break;
    case kUndoKindInserted:
    case kUndoKindChanged:
        // No class is stored with these elements: they are still on the board when the record is
        // undone and are found by the id at the start of their own record.
        pFile->WriteLong(static_cast<LONG>(m_arrObjects.size()));
        for (CPgBase* pElement : m_arrObjects)
            pElement->SaveUndoState(nRecordKind);
        break;
    case kUndoKindDeleted:
        pFile->WriteLong(static_cast<LONG>(m_arrObjects.size()));
        for (CPgBase* pElement : m_arrObjects) {
            // Deleted elements no longer exist at undo time, so the class goes first and tells
            // RestoreStoredElement what to create.
            pFile->WriteWord(static_cast<WORD>(pElement->GetClassTypeId()));
            pElement->SaveUndoState(kUndoKindDeleted);
        }
        break;
    case pg_collect_undo::kKindElementsDeletedInside: {
        // The delete set is built in a copy, so the board's selection stays as it is. The record
        // has to be written before the delete, while the elements are still selected and present.
        std::vector<CPgBase*> arrSet = m_arrSelection;
        BuildDeleteSet(arrSet, FALSE);
        pFile->WriteLong(static_cast<LONG>(arrSet.size()));
        for (CPgBase* pElement : arrSet) {
            pFile->WriteWord(static_cast<WORD>(pElement->GetClassTypeId()));
            pElement->SaveUndoState(kUndoKindDeleted);
        }
        // This second list covers the whole board, including the elements just written as deleted.
        // It gives RestoreUndoState the states and also the order in which the elements stood.
        pFile->WriteLong(static_cast<LONG>(m_arrObjects.size()));
        for (CPgBase* pElement : m_arrObjects) {
            pElement->SaveUndoState(kUndoKindChanged);
            pg_collect_undo::WriteDotStates(pFile, pElement, FALSE);
        }
        break;
    }
    default:
        break;
    }
}

void CPgCollect::SaveRedoState(int nRecordKind)
{
    CPgcCoord::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    WriteJournalHead(pFile);
    if (nRecordKind == kUndoKindSelection)
        WriteMarkTextEditing(pFile);
    // For the changed, board-changed and deleted-inside kinds the element part of the redo record
    // is added by RestoreUndoState, while it still has the state to be redone. The head written
    // here must therefore be in the file before the undo runs.
    if (nRecordKind != kUndoKindCreated && nRecordKind != kUndoKindInserted)
        return;
    pFile->WriteLong(static_cast<LONG>(m_arrObjects.size()));
    for (CPgBase* pElement : m_arrObjects) {
        pFile->WriteWord(static_cast<WORD>(pElement->GetClassTypeId()));
        // Stored under the inserted kind for a created board too, because RestoreRedoState reads
        // both kinds with kUndoKindInserted.
        pElement->SaveRedoState(kUndoKindInserted);
    }
}

// Takes the board back and, for some kinds, writes the redo data on the way, as the state to be
// redone is gone afterwards. Without both files only the coordinate part is restored.
void CPgCollect::RestoreUndoState(int nRecordKind)
{
    using namespace pg_collect_undo;
    CPgcCoord::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    CEasyFile* pRedo = GetRedoStateFile(GetDocument());
    if (pFile == nullptr || pRedo == nullptr)
        return;
    std::vector<LONG> arrLists[kListCount];
    ReadJournalHead(pFile, arrLists);
    // The id is only peeked, since the element's restore reads it again. An unknown id ends the
    // restore with an exception: without the element nothing can read past its record.
    auto findPeeked = [&]() {
        CPgBase* pElement = FindObjectByIdInLists(PeekLong(pFile));
        if (pElement == nullptr)
            AfxThrowArchiveException(CArchiveException::badIndex);
        return pElement;
    };
    BOOL bMarkTextEditing = FALSE;
    switch (nRecordKind) {
    case kUndoKindSelection:
        bMarkTextEditing = ReadMarkTextEditing(pFile);
        break;
    case kUndoKindInserted: {
        const LONG n = PgReadCount(pFile, sizeof(LONG));
        std::vector<CPgBase*> arrGone;
        for (LONG i = 0; i < n; ++i) {
            CPgBase* pElement = findPeeked();
            // The element is about to be deleted, but its record must still be read so that the
            // file stands at the next one.
            pElement->RestoreUndoState(kUndoKindInserted);
            KeepOnce(arrGone, pElement);
        }
        DeleteAllDependentsFirst(*this, arrGone);
        UpdateBounds();
        break;
    }
    case kUndoKindDeleted: {
        const LONG n = PgReadCount(pFile, sizeof(WORD));
        for (LONG i = 0; i < n; ++i)
            (void)RestoreStoredElement(pFile, kUndoKindDeleted, FALSE);
        // Waits until the whole list is back, so that an element can find a parent that was stored
        // after it.
        ResolveLoaded();
        break;
    }
    case kUndoKindChanged: {
        const LONG n = PgReadCount(pFile, sizeof(LONG));
        pRedo->WriteLong(n);
        for (LONG i = 0; i < n; ++i) {
            CPgBase* pElement = findPeeked();
            // The redo state must be saved before the restore; the other way round, the redo
            // record would hold the old state and redo would change nothing.
            pElement->SaveRedoState(kUndoKindChanged);
            pElement->RestoreUndoState(kUndoKindChanged);
        }
        ResolveLoaded();
        ReattachAll();
        break;
    }
    case kUndoKindBoardChanged: {
        const LONG n = PgReadCount(pFile, sizeof(LONG));
        pRedo->WriteLong(n);
        std::vector<CPgBase*> arrGone;
        for (LONG i = 0; i < n; ++i) {
            CPgBase* pElement = findPeeked();
            pElement->RestoreUndoState(kUndoKindInserted);
            // Class and state go to the redo file while the element still exists. RestoreRedoState
            // creates it again from them, just as for an inserted element.
            pRedo->WriteWord(static_cast<WORD>(pElement->GetClassTypeId()));
            pElement->SaveRedoState(kUndoKindInserted);
            KeepOnce(arrGone, pElement);
        }
        DeleteAllDependentsFirst(*this, arrGone);
        ResolveLoaded();
        ReattachAll();
        UpdateBounds();
        break;
    }
    case kKindElementsDeletedInside: {
        // Only the elements that survived the delete are on the board here. If 3 of 10 were
        // deleted, 7 states are written now, the 3 come back below, and the last list then
        // restores all 10.
        pRedo->WriteLong(static_cast<LONG>(m_arrObjects.size()));
        for (CPgBase* pElement : m_arrObjects) {
            pElement->SaveRedoState(kUndoKindChanged);
            WriteDotStates(pRedo, pElement, TRUE);
        }
        const LONG d = PgReadCount(pFile, sizeof(WORD));
        // The redo side needs the count of the elements it deletes again: those brought back.
        const ULONGLONG nCountAt = PgPosition(pRedo);
        pRedo->WriteLong(0);
        LONG nRestored = 0;
        for (LONG i = 0; i < d; ++i) {
            // A null result means the id was already on the board. Such an element gets no redo
            // record and is not counted, so with 3 stored and 1 already held, the count patched in
            // is 2.
            if (CPgBase* pElement = RestoreStoredElement(pFile, kUndoKindDeleted, FALSE)) {
                pElement->SaveRedoState(kUndoKindDeleted);
                ++nRestored;
            }
        }
        pRedo->WriteAt(static_cast<int>(nCountAt), &nRestored, sizeof(nRestored));
        // The returned elements must be tied to their parents before the states of the whole board
        // are read below.
        ResolveLoaded();
        ReattachAll();
        // The elements brought back were appended; the list of every element the record keeps
        // stands in the order the board had, so a save writes them as before the delete.
        const LONG n = PgReadCount(pFile, sizeof(LONG));
        std::vector<LONG> arrOrder;
        // The first list has already brought the deleted elements back, so each id of the full
        // list can be found.
        for (LONG i = 0; i < n; ++i) {
            CPgBase* pElement = findPeeked();
            arrOrder.push_back(pElement->GetObjectId());
            pElement->RestoreUndoState(kUndoKindChanged);
            ReadDotStates(pFile, pElement, FALSE);
        }
        RestoreObjectOrder(arrOrder);
        ResolveLoaded();
        ReattachAll();
        break;
    }
    case kUndoKindBoardsMerged:
        // This kind has nothing to read after the head; the elements are computed again from the
        // mapping, which therefore comes first.
        UpdateMapping();
        RecomputeAll();
        break;
    default:
        break;
    }
    // Comes last for each kind, because the ids can only be looked up once the elements are back
    // or gone. Text editing resumes after that, when the selection is in place again.
    RebuildListsFromIds(arrLists);
    if (bMarkTextEditing)
        ResumeMarkTextEditing();
}

void CPgCollect::RestoreRedoState(int nRecordKind)
{
    using namespace pg_collect_undo;
    CPgcCoord::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    std::vector<LONG> arrLists[kListCount];
    ReadJournalHead(pFile, arrLists);
    auto findPeeked = [&]() {
        CPgBase* pElement = FindObjectByIdInLists(PeekLong(pFile));
        if (pElement == nullptr)
            AfxThrowArchiveException(CArchiveException::badIndex);
        return pElement;
    };
    BOOL bMarkTextEditing = FALSE;
    switch (nRecordKind) {
    case kUndoKindSelection:
        bMarkTextEditing = ReadMarkTextEditing(pFile);
        break;
    // The three kinds share one layout, a count and then class and inserted state per element,
    // whether SaveRedoState or RestoreUndoState wrote it.
    case kUndoKindCreated:
    case kUndoKindInserted:
    case kUndoKindBoardChanged: {
        const LONG n = PgReadCount(pFile, sizeof(WORD));
        for (LONG i = 0; i < n; ++i)
            (void)RestoreStoredElement(pFile, kUndoKindInserted, TRUE);
        ResolveLoaded();
        break;
    }
    case kUndoKindChanged: {
        const LONG n = PgReadCount(pFile, sizeof(LONG));
        for (LONG i = 0; i < n; ++i)
            findPeeked()->RestoreRedoState(kUndoKindChanged);
        ResolveLoaded();
        ReattachAll();
        break;
    }
    case kKindElementsDeletedInside: {
        const LONG n = PgReadCount(pFile, sizeof(LONG));
        // These are the elements that stayed through the delete. Their states come first, as
        // RestoreUndoState wrote them before bringing the others back.
        for (LONG i = 0; i < n; ++i) {
            CPgBase* pElement = findPeeked();
            pElement->RestoreRedoState(kUndoKindChanged);
            ReadDotStates(pFile, pElement, TRUE);
        }
        // This is the count patched in during undo, so it covers only the elements that undo
        // really brought back.
        const LONG d = PgReadCount(pFile, sizeof(LONG));
        std::vector<CPgBase*> arrGone;
        for (LONG i = 0; i < d; ++i) {
            CPgBase* pElement = findPeeked();
            pElement->RestoreRedoState(kKindElementsDeletedInside);
            KeepOnce(arrGone, pElement);
        }
        DeleteAllDependentsFirst(*this, arrGone);
        ResolveLoaded();
        ReattachAll();
        UpdateBounds();
        break;
    }
    default:
        break;
    }
    RebuildListsFromIds(arrLists);
    if (bMarkTextEditing)
        ResumeMarkTextEditing();
}

// Creates an element from its stored class and lets it read its state. If another element already
// has its id, the new one is deleted and null returned, but its record has been read, so the file
// stands at the next entry.
CPgBase* CPgCollect::RestoreStoredElement(CEasyFile* pFile, int nKind, BOOL bRedo)
{
    CPgBase* pElement = CreateStoredElement(pFile->ReadWord());
    if (pElement == nullptr)
        AfxThrowArchiveException(CArchiveException::badClass);
    if (bRedo)
        pElement->RestoreRedoState(nKind);
    else
        pElement->RestoreUndoState(nKind);
    const LONG nId = pElement->GetObjectId();
    const BOOL bHeld = std::any_of(m_arrObjects.begin(), m_arrObjects.end(), [&](CPgBase* pOther) {
        return pOther != pElement && pOther->GetObjectId() == nId;
    });
    if (!bHeld)
        return pElement;
    (void)DeleteObject(pElement);
    return nullptr;
}

// Puts the objects into the order of the ids. Unknown ids are skipped, and objects not named
// follow in their present order: ids 5, 9, 7 with objects 5, 7, 9, 12 give 5, 9, 7, 12.
void CPgCollect::RestoreObjectOrder(const std::vector<LONG>& arrIds)
{
    std::vector<CPgBase*> arrOrder;
    for (LONG nId : arrIds) {
        const auto it = std::find_if(m_arrObjects.begin(), m_arrObjects.end(),
                                     [nId](CPgBase* pElement) { return pElement->GetObjectId() == nId; });
        if (it != m_arrObjects.end())
            AddUniquePtr(arrOrder, *it);
    }
    for (CPgBase* pElement : m_arrObjects)
        AddUniquePtr(arrOrder, pElement);
    if (arrOrder == m_arrObjects)
        return;
    const BOOL bWasBusy = m_bListsBusy;
    // Stays set while elements are taken out and put back. The earlier value is restored at the
    // end, so a caller that had already set it finds it still set.
    m_bListsBusy = TRUE;
    // The group's list and the object list stand in the same order.
    for (size_t i = 0; i < arrOrder.size(); ++i) {
        (void)CDrawableGroup::DetachElement(arrOrder[i]);
        // Positions below i are already final, so the element just detached came from i or later
        // and the insert does not disturb them. A C B with the wanted order A B C is right after B
        // goes in at 1.
        InsertElementAt(i, arrOrder[i]);
    }
    m_arrObjects = std::move(arrOrder);
    m_bListsBusy = bWasBusy;
}

// Stores the board as it is now, so it must be called before the change it is meant to undo. Page
// index and object id go ahead of the state, between BeginRecord and CommitRecord.
void CPgCollect::RecordBoardUndo()
{
    CUndoRedo* pJournal = GetUndoRedo(GetDocument());
    if (pJournal == nullptr)
        return;
    pJournal->BeginRecord(kUndoKindChanged);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(m_nPageIndex);
    pFile->WriteLong(m_nObjectId);
    SaveUndoState(kUndoKindChanged);
    pJournal->CommitRecord();
}
