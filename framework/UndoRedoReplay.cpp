// The Undo and Redo commands and the frame of their replays: reading an entry's header,
// switching the document to the entry's container kind, the mirror entry of an undo, and
// the focus and selection blocks after each entry.

#include "framework/UndoRedo.h"

#include <algorithm>

#include "framework/DocumentSite.h"
#include "framework/CmdObject.h"
#include "framework/DocObject.h"
#include "framework/UndoRedoReplay.h"
#include "framework/UndoReplayListener.h"
#include "framework/UndoSelectionSite.h"
#include "framework/UndoSite.h"

namespace undo_replay {

// Puts the document's current container kind back when the entry is done, also when the
// replay of the entry fails.
class CCurrentKindScope {
public:
    // The old kind is read in the initializer list, before the body sets the new one.
    CCurrentKindScope(CUndoSite* pSite, int nKind) : m_pSite(pSite), m_nSavedKind(pSite->GetCurrentKind())
    {
        m_pSite->SetCurrentKind(nKind);
    }
    ~CCurrentKindScope() { m_pSite->SetCurrentKind(m_nSavedKind); }
    // A copy would put the saved kind back a second time.
    CCurrentKindScope(const CCurrentKindScope&) = delete;
    CCurrentKindScope& operator=(const CCurrentKindScope&) = delete;

private:
    CUndoSite* m_pSite;
    int m_nSavedKind;
};

int ClampedCurrentPage(CUndoPageContainer* pContainer)
{
    if (pContainer == nullptr)
        return 0;
    const int nLast = pContainer->GetPageCount() - 1;
    // Page 7 of 5 pages gives 4. An empty container has nLast = -1, which the outer max turns into
    // 0.
    return std::max(0, std::min(pContainer->GetCurPageIndex(), nLast));
}

// A block begins with the absolute offset of its end. An empty block ends right behind that LONG;
// an end before that point or beyond the entry throws.
void SkipBlock(CUndoRedo::ReplayEntry& entry)
{
    const LONG nEnd = entry.pIn->ReadLong();
    if (static_cast<DWORD>(nEnd) < entry.pStream->GetPosition() || static_cast<DWORD>(nEnd) > entry.nEnd)
        AfxThrowArchiveException(CArchiveException::badIndex);
    entry.pStream->SeekTo(static_cast<DWORD>(nEnd));
}

} // namespace undo_replay

void CUndoRedo::Undo()
{
    CommitPendingTyping();
    m_nLock = 0;
    // EndGroup does nothing while suspended; the depth is cleared below in any case.
    for (int nLevels = m_nGroupDepth; nLevels > 0 && m_nGroupDepth > 0; --nLevels)
        EndGroup();
    m_nGroupDepth = 0;
    m_pSite->PrepareReplay();
    NotifyUndoReplayListeners();
    m_pSite->SetProgressReporting(FALSE);
    DropOpenEntry();
    if (m_nUndoIndex >= 0) {
        if (m_nUndoIndex >= m_arrGroupSizes.GetSize())
            AfxThrowInvalidArgException();
        // The size of a step is looked up at its newest entry: with index 9 and size 3, entries 9,
        // 8 and 7 are undone and the index ends at 6.
        const DWORD nSteps = m_arrGroupSizes[m_nUndoIndex];
        // m_nUndoneTop is the real height of this stack; slots at or above it hold sizes of steps
        // already redone and are overwritten.
        if (m_nUndoneTop < m_arrUndoneSteps.GetSize())
            m_arrUndoneSteps[m_nUndoneTop] = nSteps;
        else
            m_arrUndoneSteps.Add(nSteps);
        ++m_nUndoneTop;
        (void)UndoEntries(nSteps);
    }
    // A damaged entry still leads here, since RunReplay turns a CException into FALSE.
    m_pSite->SetProgressReporting(TRUE);
    m_pSite->FinishReplay();
}

void CUndoRedo::Redo()
{
    m_pSite->SetProgressReporting(FALSE);
    if (m_nRedoIndex >= 0) {
        // Takes back the size that Undo stored last: after undone steps of 3 and then 1 entries,
        // the first redo replays 1 and the next 3.
        --m_nUndoneTop;
        if (m_nUndoneTop < 0 || m_nUndoneTop >= m_arrUndoneSteps.GetSize()) {
            m_nUndoneTop = 0;
            AfxThrowInvalidArgException();
        }
        (void)RedoEntries(m_arrUndoneSteps[m_nUndoneTop]);
    }
    m_pSite->SetProgressReporting(TRUE);
    m_pSite->FinishReplay();
}

BOOL CUndoRedo::UndoEntries(UINT nCount)
{
    if (nCount == 0)
        return FALSE;
    return RunReplay(/*bUndo=*/TRUE, nCount);
}

BOOL CUndoRedo::RedoEntries(UINT nCount)
{
    if (nCount == 0)
        return FALSE;
    // Undo notifies the listeners itself before it calls UndoEntries; for redo it happens here.
    NotifyUndoReplayListeners();
    return RunReplay(/*bUndo=*/FALSE, nCount);
}

BOOL CUndoRedo::RunReplay(BOOL bUndo, UINT nCount)
{
    // Objects read back during a replay keep the ids stored in the entries.
    CLoadModeScope loadMode(m_pDocument, kLoadModeDocument);
    try {
        for (UINT i = 0; i < nCount; ++i) {
            // The index is read again on each pass because ReplayEntryAt moves it. Running out of
            // entries ends the step but does not disable the journals.
            if ((bUndo ? m_nUndoIndex : m_nRedoIndex) < 0)
                return FALSE;
            if (!ReplayEntryAt(bUndo, /*bLastOfStep=*/i + 1 == nCount)) {
                DisableJournals();
                return FALSE;
            }
        }
    } catch (CException* e) {
        // A damaged entry stops the replay like a missing object: nothing more is replayed.
        e->Delete();
        DisableJournals();
        return FALSE;
    }
    CUndoSelectionSite* pTool = m_pSite->GetSelectTool();
    if (pTool != nullptr)
        pTool->UpdateSelectionState();
    return TRUE;
}

BOOL CUndoRedo::ReplayEntryAt(BOOL bUndo, BOOL bLastOfStep)
{
    const int nIndex = bUndo ? m_nUndoIndex : m_nRedoIndex;
    const CDWordArray& arrEnds = bUndo ? m_arrUndoEnds : m_arrRedoEnds;
    if (nIndex >= arrEnds.GetSize())
        AfxThrowInvalidArgException();
    ReplayEntry entry;
    entry.pIn = bUndo ? &m_undoFile : &m_redoFile;
    entry.pStream = bUndo ? m_pUndoStream.get() : m_pRedoStream.get();
    entry.nEnd = arrEnds[nIndex];
    entry.pStream->SeekTo(EntryStart(arrEnds, nIndex));
    entry.nKind = entry.pIn->ReadLong();
    const int nContainerKind = entry.pIn->ReadLong();
    // Taken before the container kind is switched, so it belongs to the container that was current
    // until now.
    const int nRememberedPage = undo_replay::ClampedCurrentPage(m_pSite->GetCurrentPageContainer());
    ULONGLONG nFocusBlock = 0;
    int nOwner = 0;
    {
        undo_replay::CCurrentKindScope kindScope(m_pSite, nContainerKind);
        nOwner = entry.pIn->ReadLong();
        nFocusBlock = entry.pStream->GetPosition();
        // Focus and selection are passed over for now, as they may name objects that the body has
        // yet to bring back.
        undo_replay::SkipBlock(entry);
        undo_replay::SkipBlock(entry);
        entry.nPageIndex = entry.pIn->ReadLong();
        entry.pContainer = m_pSite->GetCurrentPageContainer();
        if (bUndo) {
            BeginRedoRecord(entry.nKind);
            // Redo reads this LONG as its page index and so shows the page that was current before
            // the undo.
            m_redoFile.WriteLong(nRememberedPage);
        }
        if (!(bUndo ? UndoBody(entry) : RedoBody(entry)))
            return FALSE;
        if (bUndo) {
            EndRedoRecord();
            --m_nUndoIndex;
        } else {
            // Redo writes no undo entry: the one undone earlier is still in the journal, and
            // raising the index makes it current again.
            ++m_nUndoIndex;
            --m_nRedoIndex;
        }
    }
    const ULONGLONG nBodyEnd = entry.pStream->GetPosition();
    // This runs after kindScope has ended, so its destructor cannot reset the view switch made
    // here.
    if (bLastOfStep)
        ShowEntryPage(nContainerKind, entry.nPageIndex);
    entry.pStream->SeekTo(nFocusBlock);
    // The selection block follows the focus block, so the tool reads on from where this call
    // leaves the stream.
    ReadFocusState(nOwner, bUndo);
    CUndoSelectionSite* pTool = m_pSite->GetSelectTool();
    if (pTool != nullptr) {
        if (bUndo)
            pTool->ReadUndoSelection(this, entry.nKind);
        else
            pTool->ReadRedoSelection(this, entry.nKind);
    }
    entry.pStream->SeekTo(nBodyEnd);
    return TRUE;
}

void CUndoRedo::ShowEntryPage(int nContainerKind, int nPageIndex)
{
    m_pSite->SwitchViewKind(nContainerKind);
    CUndoPageContainer* pContainer = m_pSite->GetCurrentPageContainer();
    if (pContainer == nullptr || pContainer->GetPageCount() <= 0)
        return;
    // With 5 pages, 12 becomes 4 and -1 becomes 0. The return above keeps out a count of 0, whose
    // upper limit would be -1.
    const int nPage = std::max(0, std::min(nPageIndex, pContainer->GetPageCount() - 1));
    pContainer->GetContainerObject()->SendObjectMessage(kObjMsgSetCurrentPage, static_cast<WPARAM>(nPage), 0);
    m_pSite->ShowPage(nPage);
}
