/*
 * Drives a board's undo and redo code directly, with one document and one journal that last for
 * the whole process. To restore, the caller's bytes are put into a journal stream and the board is
 * told to read them; to record, the stream is emptied, the board saves into it and the bytes are
 * copied out. The calls share the journal's two streams, so each overwrites what an earlier call
 * left in the stream it uses.
 */
#include "fuzz/BoardFuzzSupport.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/ObjCreate.h"
#include "framework/ObselMemFile.h"
#include "framework/UndoRedo.h"
#include "framework/UndoSite.h"

namespace board_fuzz_support {

class CFuzzUndoSite : public CUndoSite {
public:
    explicit CFuzzUndoSite(CQLDoc* pDoc) : m_pDoc(pDoc) {}
    CDocumentSite* GetDocument() override { return m_pDoc; }
    int GetCurrentKind() override { return 1; }
    void SetCurrentKind(int /*nKind*/) override {}
    CUndoPageContainer* GetCurrentPageContainer() override { return nullptr; }
    CDocObject* FindObjectById(LONG /*nId*/) override { return nullptr; }
    CUndoSelectionSite* GetSelectTool() override { return nullptr; }
    void SetModifiedFlag() override {}

private:
    CQLDoc* m_pDoc;
};

std::vector<BYTE> BytesOfStream(CObselMemFile& stream)
{
    std::vector<BYTE> bytes(static_cast<size_t>(stream.GetLength()));
    stream.SeekToBegin();
    // An empty vector may give a null data pointer, so an empty stream is not read at all.
    if (!bytes.empty())
        stream.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The stream holds the bytes alone, read from its start.
void RefillStream(CObselMemFile& stream, const BYTE* pData, UINT nSize)
{
    // Cutting to zero first drops the old tail: 10 bytes written over a record of 100 would
    // otherwise leave 90 stale ones behind them.
    stream.SetLength(0);
    if (nSize > 0)
        stream.Write(pData, nSize);
    // Writing leaves the position at the end, where the board would find nothing to read.
    stream.SeekToBegin();
}

} // namespace board_fuzz_support

CQLDoc& BoardFuzzDocument()
{
    static CQLDoc* s_pDoc = [] {
        auto* pDoc = new CQLDoc;
        pDoc->m_bAutoDelete = FALSE;
        (void)pDoc->GetDocData()->InitNewDocument();
        return pDoc;
    }();
    return *s_pDoc;
}

CUndoRedo& BoardFuzzJournal()
{
    // The site is made before the journal that points to it, and statics are destroyed in reverse
    // order, so it outlives the journal.
    static board_fuzz_support::CFuzzUndoSite s_site(&BoardFuzzDocument());
    static CUndoRedo s_journal(&s_site, &BoardFuzzDocument());
    return s_journal;
}

CPgCollect* NewFuzzBoard()
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &BoardFuzzDocument();
    create.wTypeId = static_cast<WORD>(CPgCollect::kTypeId);
    // Null when creation fails or gives another type.
    return dynamic_cast<CPgCollect*>(CreateDrawableObject(&BoardFuzzDocument(), &create));
}

void RestoreBoardUndo(CPgCollect& board, int nKind, const BYTE* pData, UINT nSize)
{
    board_fuzz_support::RefillStream(*BoardFuzzJournal().GetCurrentStream(), pData, nSize);
    // Restoring a change writes its redo record, so the redo stream starts empty and holds nothing
    // from an earlier call.
    BoardFuzzJournal().GetRedoStream()->SetLength(0);
    board.RestoreUndoState(nKind);
}

std::vector<BYTE> BoardUndoRecord(CPgCollect& board, int nKind)
{
    CObselMemFile* pStream = BoardFuzzJournal().GetCurrentStream();
    pStream->SetLength(0);
    board.SaveUndoState(nKind);
    return board_fuzz_support::BytesOfStream(*pStream);
}

std::vector<BYTE> ElementUndoRecord(CPgBase& element, int nKind)
{
    CObselMemFile* pStream = BoardFuzzJournal().GetCurrentStream();
    pStream->SetLength(0);
    element.SaveUndoState(nKind);
    return board_fuzz_support::BytesOfStream(*pStream);
}

void RestoreBoardChange(CPgCollect& board, const BYTE* pData, UINT nSize)
{
    RestoreBoardUndo(board, kUndoKindChanged, pData, nSize);
}

void RestoreBoardRedo(CPgCollect& board, int nKind, const BYTE* pData, UINT nSize)
{
    board_fuzz_support::RefillStream(*BoardFuzzJournal().GetRedoStream(), pData, nSize);
    board.RestoreRedoState(nKind);
}

std::vector<BYTE> BoardRedoRecord(CPgCollect& board, int nKind)
{
    CObselMemFile* pRedo = BoardFuzzJournal().GetRedoStream();
    pRedo->SetLength(0);
    board.SaveRedoState(nKind);
    // A change (kind 11) gets its redo record while its undo record is restored, so one is saved
    // and restored at once. The board is called directly because RestoreBoardUndo would empty the
    // redo stream after SaveRedoState has used it.
    if (nKind == kUndoKindChanged) {
        const std::vector<BYTE> undo = BoardUndoRecord(board, nKind);
        // Copying the record out left the stream at its end; refilling it also rewinds it.
        board_fuzz_support::RefillStream(*BoardFuzzJournal().GetCurrentStream(), undo.data(),
                                         static_cast<UINT>(undo.size()));
        board.RestoreUndoState(nKind);
    }
    return board_fuzz_support::BytesOfStream(*pRedo);
}

std::vector<BYTE> BoardChangeRecord(CPgCollect& board)
{
    return BoardUndoRecord(board, kUndoKindChanged);
}
