#pragma once
// The document's pair of journals. Every editing operation opens an entry before it changes
// anything, writes what it takes to change it back, and commits; Undo replays the newest step
// backwards and writes the mirror entries into the redo journal, from which Redo re-applies
// them. The journal frames entries and dispatches on their kind; what an object writes into
// an entry is the object's own undo state.
//
// An entry: int32 kind, container kind and focus owner, the focus block, the selection block,
// the int32 page index, then the kind's body. Entry i runs from the end of entry i-1 (0 for
// the first) to its own end offset; the streams are reused in place and never truncated.

#include <memory>

#include "framework/EasyFile.h"
#include "framework/ObselMemFile.h"
#include "platform/base/Array.h"

class CDocObject;
class CDrawableObj;
class CDocumentSite;
class CUndoPageContainer;
class CUndoSite;

// Record kinds.
constexpr int kUndoKindSelection = 1;
constexpr int kUndoKindCreated = 2;
constexpr int kUndoKindTyping = 3;
constexpr int kUndoKindInsertSlide = 5;
constexpr int kUndoKindNewMaster = 6;
constexpr int kUndoKindPagesInserted = 7;
constexpr int kUndoKindDeleteSlide = 8;
constexpr int kUndoKindInserted = 9;
constexpr int kUndoKindDeleted = 10;
constexpr int kUndoKindChanged = 11;
constexpr int kUndoKindSelectionChanged = 12;
constexpr int kUndoKindBoardChanged = 13;
constexpr int kUndoKindObject14 = 14;
constexpr int kUndoKindObject15 = 15;
constexpr int kUndoKindObject16 = 16;
constexpr int kUndoKindGrouped = 18;
constexpr int kUndoKindUngrouped = 19;
constexpr int kUndoKindObject20 = 20;
constexpr int kUndoKindBoardsMerged = 21;
constexpr int kUndoKindStructuresMerged = 22;
constexpr int kUndoKindMeasureFromBoard = 23;
constexpr int kUndoKindTextFrameResized = 24;
constexpr int kUndoKindZOrder = 26;
constexpr int kUndoKindPageProperties = 28;
constexpr int kUndoKindAnimationsDetached = 29;
constexpr int kUndoKindElementsHidden = 31;
constexpr int kUndoKindElementsHighlighted = 32;
constexpr int kUndoKindTextFormat = 256;
constexpr int kUndoKindPageRecords = 257;

// Z-order change codes of kind 26.
constexpr WORD kZOrderToTop = 10;
constexpr WORD kZOrderToBottom = 20;
constexpr WORD kZOrderLayerUp = 30;
constexpr WORD kZOrderLayerDown = 40;

// The commands the editing view binds to Undo and Redo; their prompts are string resources
// under the same ids.
constexpr UINT kIdEditUndo = 57643;
constexpr UINT kIdEditRedo = 57644;

// The tables grow by this many elements.
constexpr int kUndoTableGrowth = 256;

class CUndoRedo {
public:
    // The site outlives the journal; pDoc is the document whose objects record into it.
    CUndoRedo(CUndoSite* pSite, CDocumentSite* pDoc);
    virtual ~CUndoRedo();
    CUndoRedo(const CUndoRedo&) = delete;
    CUndoRedo& operator=(const CUndoRedo&) = delete;

    // Recording.
    void BeginRecord(int nKind);
    void CommitRecord();
    int BeginGroup();
    void EndGroup();
    void SetGroupSize(int nSize);
    int GetLock() const { return m_nLock; }
    void SetLock(int nValue) { m_nLock = nValue; }
    void SuspendRecording();
    void ResumeRecording();
    BOOL IsSuspended() const { return m_bSuspended; }

    // Where objects write and read their states: the scratch stream while suspended, else
    // the undo stream. Redo states always use the redo stream.
    CObselMemFile* GetCurrentStream() { return m_bSuspended ? m_pScratchStream.get() : m_pUndoStream.get(); }
    CEasyFile* GetCurrentFile() { return m_bSuspended ? &m_scratchFile : &m_undoFile; }
    CObselMemFile* GetRedoStream() { return m_pRedoStream.get(); }
    CEasyFile* GetRedoFile() { return &m_redoFile; }
    // The stream objects write their undo state into now: the redo stream while a redo record
    // is open (an undo is being replayed), else the current stream.
    CObselMemFile* GetActiveStream() { return !m_bRedoClosed ? m_pRedoStream.get() : GetCurrentStream(); }

    // Typing entries stay open while keys arrive; the text keeps the journal position after
    // its data in the pending end.
    int GetPendingKind() const { return m_nPendingKind; }
    void SetPendingKind(int nKind) { m_nPendingKind = nKind; }
    int GetPendingEnd() const { return m_nPendingEnd; }
    void SetPendingEnd(int nEnd) { m_nPendingEnd = nEnd; }
    // Closes an open typing entry (the view's mouse and key handlers, and Undo).
    void CommitPendingTyping();

    void BeginRedoRecord(int nKind);
    void EndRedoRecord();

    // The command bodies; enabled while the index in question is 0 or more.
    void Undo();
    void Redo();
    BOOL CanUndo() const { return m_nUndoIndex >= 0; }
    BOOL CanRedo() const { return m_nRedoIndex >= 0; }
    [[nodiscard]] BOOL UndoEntries(UINT nCount);
    [[nodiscard]] BOOL RedoEntries(UINT nCount);

    void WriteFocusState(int nOwner, BOOL bToUndo);
    void ReadFocusState(int nOwner, BOOL bFromUndo);

    // Kind 26 items: id, change code and the object's layer before the change, so that undo
    // can put the object back exactly where it was.
    void WriteZOrderItem(CUndoPageContainer* pContainer, CDrawableObj* pObject, WORD wCode);

    int GetUndoIndex() const { return m_nUndoIndex; }
    int GetRedoIndex() const { return m_nRedoIndex; }
    int GetGroupDepth() const { return m_nGroupDepth; }
    BOOL IsUndoEntryClosed() const { return m_bUndoClosed; }
    CUndoSite* GetSite() const { return m_pSite; }
    CDocumentSite* GetDocument() const { return m_pDocument; }

    // The entry a replay is working on; the journal's own sources define it.
    struct ReplayEntry;

private:

    // Both indexes -1: Undo and Redo are off until the next commit.
    void DisableJournals();
    void DropOpenEntry();
    ULONGLONG EntryStart(const CDWordArray& arrEnds, int nIndex) const;
    void WriteEntryHeader(CEasyFile* pFile, CObselMemFile* pStream, int nKind, BOOL bUndoSide);
    BOOL RunReplay(BOOL bUndo, UINT nCount);
    BOOL ReplayEntryAt(BOOL bUndo, BOOL bLastOfStep);
    void ShowEntryPage(int nContainerKind, int nPageIndex);

    // Bodies by kind; FALSE when an entry names an object that is gone.
    BOOL UndoBody(ReplayEntry& entry);
    BOOL RedoBody(ReplayEntry& entry);
    BOOL UndoCreated(ReplayEntry& entry);
    BOOL RedoCreated(ReplayEntry& entry);
    BOOL UndoObjectData(ReplayEntry& entry);
    BOOL RedoObjectData(ReplayEntry& entry);
    BOOL UndoDeleted(ReplayEntry& entry);
    BOOL RedoDeleted(ReplayEntry& entry);
    BOOL UndoChanged(ReplayEntry& entry);
    BOOL RedoChanged(ReplayEntry& entry);
    BOOL UndoSelectionChanged(ReplayEntry& entry);
    BOOL RedoSelectionChanged(ReplayEntry& entry);
    BOOL UndoGrouped(ReplayEntry& entry);
    BOOL RedoGrouped(ReplayEntry& entry);
    BOOL UndoUngrouped(ReplayEntry& entry);
    BOOL RedoUngrouped(ReplayEntry& entry);
    BOOL UndoZOrder(ReplayEntry& entry);
    BOOL RedoZOrder(ReplayEntry& entry);
    BOOL UndoAnimationsDetached(ReplayEntry& entry);
    BOOL UndoElementFlags(ReplayEntry& entry);
    BOOL RedoElementFlags(ReplayEntry& entry);
    BOOL UndoBoardsMerged(ReplayEntry& entry);
    BOOL RedoBoardsMerged(ReplayEntry& entry);
    BOOL UndoStructuresMerged(ReplayEntry& entry);
    BOOL RedoStructuresMerged(ReplayEntry& entry);
    BOOL UndoMeasureFromBoard(ReplayEntry& entry);
    BOOL RedoMeasureFromBoard(ReplayEntry& entry);

    // Object lookups of the replays.
    CDocObject* FindObject(LONG nId) const;
    CDrawableObj* FindDrawable(LONG nId) const;
    CDrawableObj* CreateObjectOfType(WORD wTypeId) const;
    void Deselect(CDrawableObj* pObject) const;
    void DeselectAll() const;
    void RemoveAndDestroy(CUndoPageContainer* pContainer, CDrawableObj* pObject) const;

    CUndoSite* m_pSite;
    CDocumentSite* m_pDocument;

    std::unique_ptr<CObselMemFile> m_pUndoStream;
    // The newest entry in effect; -1 when nothing can be undone.
    int m_nUndoIndex = -1;
    CDWordArray m_arrUndoEnds;
    // Per entry, how many entries form the undo step that ends with it.
    CDWordArray m_arrGroupSizes;
    std::unique_ptr<CObselMemFile> m_pRedoStream;
    int m_nRedoIndex = -1;
    CDWordArray m_arrRedoEnds;
    // Sizes of the undo steps taken, newest on top.
    CDWordArray m_arrUndoneSteps;
    int m_nUndoneTop = 0;
    BOOL m_bUndoClosed = TRUE;
    BOOL m_bRedoClosed = TRUE;
    int m_nGroupCounter = 0;
    int m_nGroupDepth = 0;
    int m_nPendingKind = 0;
    int m_nPendingEnd = 0;
    BOOL m_bSuspended = FALSE;
    // Saved by SuspendRecording.
    BOOL m_bSavedClosed = FALSE;
    int m_nSavedUndoIndex = 0;
    int m_nSavedGroupCounter = 0;
    int m_nSavedPosition = 0;
    int m_nSavedDepth = 0;
    int m_nLock = 0;
    // Receives what objects write while recording is suspended; never read.
    std::unique_ptr<CObselMemFile> m_pScratchStream;

    CEasyFile m_undoFile;
    CEasyFile m_redoFile;
    CEasyFile m_scratchFile;
};

// The journal of a document; null when the document has none.
CUndoRedo* GetUndoRedo(CDocumentSite* pDoc);
// The active stream of the journal of the document being drawn or edited; null without one.
CObselMemFile* GetActiveUndoStream();
// The streams an object of the document writes its states to and reads them from: the
// journal's current stream for undo states, the redo stream for redo states. Null when the
// document has no journal.
CEasyFile* GetUndoStateFile(CDocumentSite* pDoc);
CEasyFile* GetRedoStateFile(CDocumentSite* pDoc);
