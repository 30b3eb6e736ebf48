/*
 * Records editing steps as entries in an undo stream and a redo stream. BeginRecord seeks to the
 * slot after the newest entry and writes its header, objects then add their state, and
 * CommitRecord stores the end offset and discards the redo entries. Between BeginGroup and
 * EndGroup commits are counted, and the count stored with the last entry makes them one step.
 * SuspendRecording sends object state to a scratch stream until ResumeRecording restores the saved
 * counters. Objects reach the journal through a map keyed by document.
 */
#include "framework/UndoRedo.h"

#include <unordered_map>

#include "framework/DrawableObj.h"
#include "framework/DrawingContext.h"
#include "framework/IntArray.h"
#include "framework/UndoRedoReplay.h"
#include "framework/UndoSelectionSite.h"
#include "framework/UndoSite.h"

namespace undo_redo {

// The journal of each document, for objects that reach it through their document.
std::unordered_map<CDocumentSite*, CUndoRedo*>& JournalsByDocument()
{
    static std::unordered_map<CDocumentSite*, CUndoRedo*> s_map;
    return s_map;
}

std::unique_ptr<CObselMemFile> MakeJournalStream()
{
    return std::make_unique<CObselMemFile>(kObselWindowUndo, kObselDefaultRatio, kObselDefaultRatio);
}

// Removes the elements from nIndex on and appends the end offset.
void SetEndFrom(CDWordArray& arrEnds, int nIndex, ULONGLONG nEnd)
{
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    // With ends {10, 20, 30}, index 1 and end 15 the table becomes {10, 15}: everything after the
    // rewritten entry is forgotten.
    if (nIndex < arrEnds.GetSize())
        arrEnds.SetSize(nIndex);
    arrEnds.Add(static_cast<DWORD>(nEnd));
}

} // namespace undo_redo

CUndoRedo::CUndoRedo(CUndoSite* pSite, CDocumentSite* pDoc)
    : m_pSite(pSite)
    , m_pDocument(pDoc)
    , m_pUndoStream(undo_redo::MakeJournalStream())
    , m_pRedoStream(undo_redo::MakeJournalStream())
    , m_pScratchStream(std::make_unique<CObselMemFile>())
{
    m_arrUndoEnds.SetSize(0, kUndoTableGrowth);
    m_arrGroupSizes.SetSize(0, kUndoTableGrowth);
    m_arrRedoEnds.SetSize(0, kUndoTableGrowth);
    m_arrUndoneSteps.SetSize(kUndoTableGrowth, kUndoTableGrowth);
    m_undoFile.Attach(m_pUndoStream.get());
    m_redoFile.Attach(m_pRedoStream.get());
    m_scratchFile.Attach(m_pScratchStream.get());
    if (m_pDocument != nullptr)
        undo_redo::JournalsByDocument()[m_pDocument] = this;
}

CUndoRedo::~CUndoRedo()
{
    if (m_pDocument != nullptr) {
        auto& map = undo_redo::JournalsByDocument();
        auto it = map.find(m_pDocument);
        // A journal made later for the same document takes over the map slot; that one must stay.
        if (it != map.end() && it->second == this)
            map.erase(it);
    }
    m_scratchFile.Detach();
    m_redoFile.Detach();
    m_undoFile.Detach();
}

CUndoRedo* GetUndoRedo(CDocumentSite* pDoc)
{
    auto& map = undo_redo::JournalsByDocument();
    auto it = map.find(pDoc);
    return it != map.end() ? it->second : nullptr;
}

// Follows an open redo record into the redo stream, which GetUndoStateFile does not: that one
// keeps to the undo or scratch file.
CObselMemFile* GetActiveUndoStream()
{
    CUndoRedo* pJournal = GetUndoRedo(GetCurrentDocument());
    return pJournal != nullptr ? pJournal->GetActiveStream() : nullptr;
}

CEasyFile* GetUndoStateFile(CDocumentSite* pDoc)
{
    CUndoRedo* pJournal = GetUndoRedo(pDoc);
    return pJournal != nullptr ? pJournal->GetCurrentFile() : nullptr;
}

CEasyFile* GetRedoStateFile(CDocumentSite* pDoc)
{
    CUndoRedo* pJournal = GetUndoRedo(pDoc);
    return pJournal != nullptr ? pJournal->GetRedoFile() : nullptr;
}

ULONGLONG CUndoRedo::EntryStart(const CDWordArray& arrEnds, int nIndex) const
{
    if (nIndex == 0)
        return 0;
    // Entry 3 starts at arrEnds[2], so the entry before it must have been committed.
    if (nIndex < 0 || nIndex - 1 >= arrEnds.GetSize())
        AfxThrowInvalidArgException();
    return arrEnds[nIndex - 1];
}

void CUndoRedo::WriteEntryHeader(CEasyFile* pFile, CObselMemFile* pStream, int nKind, BOOL bUndoSide)
{
    const int nOwner = m_pSite->GetFocusOwner();
    pFile->WriteLong(nKind);
    pFile->WriteLong(m_pSite->GetCurrentKind());
    pFile->WriteLong(nOwner);
    WriteFocusState(nOwner, bUndoSide);
    CUndoSelectionSite* pTool = m_pSite->GetSelectTool();
    if (pTool != nullptr) {
        if (bUndoSide)
            pTool->WriteUndoSelection(this, nKind);
        else
            pTool->WriteRedoSelection(this, nKind);
        return;
    }
    // Without a view the block still stands, empty, so that every entry has the same frame.
    const LONG nEnd = static_cast<LONG>(pStream->GetPosition() + 3 * sizeof(LONG));
    // The end offset counts its own LONG and the two zeros: a block that starts at 40 stores 52.
    pFile->WriteLong(nEnd);
    pFile->WriteLong(0);
    pFile->WriteLong(0);
}

void CUndoRedo::BeginRecord(int nKind)
{
    if (m_nPendingKind == kUndoKindTyping)
        CommitPendingTyping();
    if (m_bSuspended)
        return;
    m_nPendingKind = nKind;
    // An entry begun but not committed is overwritten. With entry 4 still open the index goes to 3
    // and back to 4; with entry 4 closed it goes on to 5.
    if (!m_bUndoClosed)
        --m_nUndoIndex;
    ++m_nUndoIndex;
    m_bUndoClosed = FALSE;
    m_pUndoStream->SeekTo(EntryStart(m_arrUndoEnds, m_nUndoIndex));
    WriteEntryHeader(&m_undoFile, m_pUndoStream.get(), nKind, /*bUndoSide=*/TRUE);
}

void CUndoRedo::CommitPendingTyping()
{
    if (m_nPendingKind != kUndoKindTyping)
        return;
    // CommitRecord takes the entry's end from the stream position, so this seek must come first.
    // The cast through DWORD keeps an offset of 0x80000000 or more, negative as an int, from being
    // sign-extended.
    GetCurrentStream()->SeekTo(static_cast<ULONGLONG>(static_cast<DWORD>(m_nPendingEnd)));
    m_nPendingKind = 0;
    CommitRecord();
}

void CUndoRedo::CommitRecord()
{
    if (m_bSuspended)
        return;
    if (m_nGroupDepth != 0)
        ++m_nGroupCounter;
    // A new edit makes the undone steps unreachable, so the redo side is emptied; its stream is
    // only rewound and gets overwritten later.
    m_arrUndoneSteps.RemoveAll();
    m_nUndoneTop = 0;
    m_nRedoIndex = -1;
    m_pRedoStream->SeekToBegin();
    m_arrRedoEnds.RemoveAll();
    SetGroupSize(1);
    undo_redo::SetEndFrom(m_arrUndoEnds, m_nUndoIndex, m_pUndoStream->GetPosition());
    m_bUndoClosed = TRUE;
    // A committed typing entry is closed for good: a later click must not commit it again at
    // a pending end that no longer belongs to it.
    if (m_nPendingKind == kUndoKindTyping)
        m_nPendingKind = 0;
    m_pSite->SetModifiedFlag();
}

void CUndoRedo::SetGroupSize(int nSize)
{
    if (m_bSuspended)
        return;
    // The size table is not cut back after an undo, so a reused index overwrites the old size
    // instead of appending.
    if (m_nUndoIndex >= 0 && m_nUndoIndex < m_arrGroupSizes.GetSize())
        m_arrGroupSizes[m_nUndoIndex] = static_cast<DWORD>(nSize);
    else
        m_arrGroupSizes.Add(static_cast<DWORD>(nSize));
}

int CUndoRedo::BeginGroup()
{
    // While locked, neither BeginGroup nor EndGroup touches the depth, so the lock must not change
    // between a pair of them.
    if (m_nLock != 0)
        return m_nLock;
    if (m_bSuspended)
        return 0;
    if (m_nGroupDepth == 0) {
        // Typing begun before the group is a step of its own, not the group's first entry.
        CommitPendingTyping();
        m_nGroupCounter = 0;
    }
    return ++m_nGroupDepth;
}

void CUndoRedo::DropOpenEntry()
{
    if (m_bUndoClosed)
        return;
    --m_nUndoIndex;
    m_bUndoClosed = TRUE;
}

void CUndoRedo::EndGroup()
{
    if (m_nLock != 0 || m_bSuspended)
        return;
    // Must come before the size is stored, because m_nUndoIndex has to name the last committed
    // entry. Three commits at 4, 5 and 6 leave the sizes 1, 1 and 3.
    DropOpenEntry();
    --m_nGroupDepth;
    if (m_nGroupDepth == 0) {
        // An empty group leaves the sizes alone, since the index then names an entry from before
        // the group.
        if (m_nGroupCounter > 0)
            SetGroupSize(m_nGroupCounter);
        m_bUndoClosed = TRUE;
    }
    if (m_nGroupDepth < 0)
        m_nGroupDepth = 0;
}

void CUndoRedo::SuspendRecording()
{
    m_pScratchStream->SeekToBegin();
    // Suspensions do not nest: a second call rewinds the scratch stream but keeps the first saved
    // state, and a single ResumeRecording ends them.
    if (m_bSuspended)
        return;
    m_bSavedClosed = m_bUndoClosed;
    m_nSavedUndoIndex = m_nUndoIndex;
    m_nSavedGroupCounter = m_nGroupCounter;
    m_nSavedPosition = static_cast<int>(m_pUndoStream->GetPosition());
    m_nSavedDepth = m_nGroupDepth;
    m_bSuspended = TRUE;
}

// Must follow SuspendRecording, because the saved fields are restored without a test. The stream
// position is restored too, so an entry open at suspension continues where it stopped.
void CUndoRedo::ResumeRecording()
{
    m_nUndoIndex = m_nSavedUndoIndex;
    m_bUndoClosed = m_bSavedClosed;
    m_nGroupCounter = m_nSavedGroupCounter;
    m_bSuspended = FALSE;
    m_pUndoStream->SeekTo(static_cast<ULONGLONG>(static_cast<DWORD>(m_nSavedPosition)));
    m_nGroupDepth = m_nSavedDepth;
    m_pScratchStream->SeekToBegin();
}

// Reuses an open slot as BeginRecord does. Until EndRedoRecord the open flag also directs
// GetActiveStream to the redo stream.
void CUndoRedo::BeginRedoRecord(int nKind)
{
    if (!m_bRedoClosed)
        --m_nRedoIndex;
    ++m_nRedoIndex;
    m_bRedoClosed = FALSE;
    m_pRedoStream->SeekTo(EntryStart(m_arrRedoEnds, m_nRedoIndex));
    WriteEntryHeader(&m_redoFile, m_pRedoStream.get(), nKind, /*bUndoSide=*/FALSE);
}

void CUndoRedo::EndRedoRecord()
{
    undo_redo::SetEndFrom(m_arrRedoEnds, m_nRedoIndex, m_pRedoStream->GetPosition());
    m_bRedoClosed = TRUE;
}

// The streams and tables keep their contents; the next commit, at index 0, cuts the old ends off.
void CUndoRedo::DisableJournals()
{
    m_nUndoIndex = -1;
    m_nRedoIndex = -1;
    m_bUndoClosed = TRUE;
    m_bRedoClosed = TRUE;
}

void CUndoRedo::WriteFocusState(int nOwner, BOOL bToUndo)
{
    CObselMemFile* pStream = bToUndo ? GetCurrentStream() : m_pRedoStream.get();
    CEasyFile* pFile = bToUndo ? GetCurrentFile() : &m_redoFile;
    const ULONGLONG nStart = pStream->GetPosition();
    // Holds the place of the block's end, filled in below once it is known. With two items, a
    // block at 20 holds end, count, both items and the current one, 20 bytes, so 40 is stored.
    pFile->WriteLong(0);
    if (nOwner == kFocusOwnerBrowseGrid || nOwner == kFocusOwnerPageList) {
        CIntArray arrItems;
        int nCurrent = -1;
        m_pSite->GetFocusSelection(nOwner, &arrItems, &nCurrent);
        pFile->WriteLong(arrItems.GetSize());
        for (int i = 0; i < arrItems.GetSize(); ++i)
            pFile->WriteLong(arrItems[i]);
        pFile->WriteLong(nCurrent);
        m_pSite->RestoreFocus(nOwner);
    }
    const ULONGLONG nEnd = pStream->GetPosition();
    pStream->SeekTo(nStart);
    pFile->WriteLong(static_cast<LONG>(nEnd));
    pStream->SeekTo(nEnd);
}

void CUndoRedo::ReadFocusState(int nOwner, BOOL bFromUndo)
{
    CObselMemFile* pStream = bFromUndo ? GetCurrentStream() : m_pRedoStream.get();
    CEasyFile* pFile = bFromUndo ? GetCurrentFile() : &m_redoFile;
    const LONG nEnd = pFile->ReadLong();
    if (nOwner == kFocusOwnerBrowseGrid || nOwner == kFocusOwnerPageList) {
        const ULONGLONG nLeft = static_cast<DWORD>(nEnd) > pStream->GetPosition()
                                    ? static_cast<DWORD>(nEnd) - pStream->GetPosition() : 0;
        const LONG nCount = pFile->ReadLong();
        // Checked before SetSize allocates: with 16 bytes left, a count of 5 needs 20 and throws.
        if (nCount < 0 || static_cast<ULONGLONG>(nCount) * sizeof(LONG) > nLeft)
            AfxThrowArchiveException(CArchiveException::badIndex);
        CIntArray arrItems;
        arrItems.SetSize(nCount);
        for (LONG i = 0; i < nCount; ++i)
            arrItems[i] = pFile->ReadLong();
        const int nCurrent = pFile->ReadLong();
        // The page list keeps its own selection; only the browse grid takes the stored one.
        if (nOwner == kFocusOwnerBrowseGrid)
            m_pSite->SetFocusSelection(nOwner, &arrItems, nCurrent);
        m_pSite->RestoreFocus(nOwner);
    }
    // Goes to the stored end however much was read, so the next read starts right behind the
    // block.
    pStream->SeekTo(static_cast<DWORD>(nEnd));
}

// Call it before the object moves, since the layer is read at the time of the call.
void CUndoRedo::WriteZOrderItem(CUndoPageContainer* pContainer, CDrawableObj* pObject, WORD wCode)
{
    CEasyFile* pFile = GetCurrentFile();
    pFile->WriteLong(pObject->GetObjectId());
    pFile->WriteWord(wCode);
    pFile->WriteLong(pContainer->GetObjectLayer(pObject));
}
