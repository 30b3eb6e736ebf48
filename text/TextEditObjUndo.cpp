// The undo and redo records of editable texts: kind 3 (characters replaced) and kind 256
// (attributes changed).

#include "text/TextEditObj.h"

#include <algorithm>

#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/PoolArchive.h"
#include "framework/UndoRedo.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "text/TextDocSite.h"
#include "text/TextEditRow.h"
#include "text/TextState.h"
#include "text/TextStorage.h"

namespace text_undo {

// The parents whose texts do not record their pastes.
constexpr WORD kTypeNoRecordA = 30104;
constexpr WORD kTypeNoRecordB = 30105;

// Reads one number of a record; a truncated record throws instead of yielding a zero.
LONG ReadLong(CEasyFile* pFile)
{
    LONG n = 0;
    if (pFile->ReadInt32(&n) != sizeof(n))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    return n;
}

void WriteLong(CEasyFile* pFile, LONG n)
{
    pFile->Write(&n, sizeof(n));
}

ULONGLONG PositionOf(CEasyFile* pFile)
{
    return pFile->GetFile()->GetPosition();
}

// Copies from the start of pFrom, wherever it stood, to the current position of pTo. A file of
// 10000 bytes goes over as 4096, 4096 and 1808; the next read gives 0 and ends the loop.
void CopyFileBytes(CFile* pFrom, CEasyFile* pTo)
{
    constexpr UINT kChunk = 4096;
    BYTE buffer[kChunk];
    pFrom->SeekToBegin();
    for (UINT nRead = pFrom->Read(buffer, kChunk); nRead > 0; nRead = pFrom->Read(buffer, kChunk))
        pTo->Write(buffer, nRead);
}

} // namespace text_undo

void CTextEditObj::WriteFragmentToFile(CEasyFile* pFile, int nStart, int nCount, DWORD dwParts)
{
    CPoolArchive ar(pFile->GetFile(), CArchive::store);
    WriteFragmentBody(ar, nStart, nCount, dwParts);
    // Closed here so that the fragment is in the file before the caller writes or commits more.
    ar.Close();
}

int CTextEditObj::ReadFragmentFromFile(CEasyFile* pFile, int nStart, int nCount)
{
    // The load mode holds until the function returns, so it covers the whole read. The result is
    // the first row to lay out again.
    CTextLoadModeScope mode(GetDocument(), kTextLoadModeDocument);
    CPoolArchive ar(pFile->GetFile(), CArchive::load);
    const int nFirstRow = ReadFragmentAt(nStart, nCount, ar);
    ar.Close();
    return nFirstRow;
}

// Takes the removed characters from the text itself, so when nRemoved is not 0 it must be called
// before they are replaced.
void CTextEditObj::RecordTextReplaced(int nPos, int nRemoved, int nInserted)
{
    RecordTextReplacedWith(nPos, nRemoved, nInserted, nullptr);
}

// The removed characters' fragment is written from the text, or copied from pRemoved when the
// text has already changed (it holds the fragment as WriteFragmentToFile wrote it before).
void CTextEditObj::RecordTextReplacedWith(int nPos, int nRemoved, int nInserted, CFile* pRemoved)
{
    auto* pParent = dynamic_cast<CDrawableObj*>(GetParent());
    if (pParent == nullptr || pParent->GetTypeId() == text_undo::kTypeNoRecordA ||
        pParent->GetTypeId() == text_undo::kTypeNoRecordB)
        return;
    CUndoRedo* pJournal = GetUndoRedo(GetDocument());
    if (pJournal == nullptr)
        return;
    pJournal->BeginRecord(kUndoKindTyping);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    // RestoreUndoState starts reading at nPos, so the page index and object id must have been
    // consumed before it is called.
    text_undo::WriteLong(pFile, GetPageIndex());
    text_undo::WriteLong(pFile, GetObjectId());
    text_undo::WriteLong(pFile, nPos);
    text_undo::WriteLong(pFile, nRemoved);
    text_undo::WriteLong(pFile, nInserted);
    // With nothing removed no fragment is stored, and RestoreUndoState expects none when the count
    // is 0.
    if (nRemoved > 0 && pRemoved == nullptr)
        WriteFragmentToFile(pFile, nPos, nRemoved, kFragFull);
    else if (nRemoved > 0)
        text_undo::CopyFileBytes(pRemoved, pFile);
    pJournal->CommitRecord();
}

// Undoes one record and writes its counterpart for RestoreRedoState along the way. In each branch
// the current state goes to the redo file before the text changes, since afterwards it is gone.
void CTextEditObj::RestoreUndoState(int nRecordKind)
{
    CEasyFile* pUndo = GetUndoStateFile(GetDocument());
    CEasyFile* pRedo = GetRedoStateFile(GetDocument());
    if (pUndo == nullptr || pRedo == nullptr)
        return;
    // The length word is written now to hold its place. Its position is kept so that the length
    // after the undo can replace it at the end.
    const ULONGLONG nLengthAt = text_undo::PositionOf(pRedo);
    text_undo::WriteLong(pRedo, GetLength());
    int nFirstRow = 0;
    if (nRecordKind == kUndoKindTyping) {
        const LONG nStart = text_undo::ReadLong(pUndo);
        const LONG nRemoved = text_undo::ReadLong(pUndo);
        const LONG nInserted = text_undo::ReadLong(pUndo);
        // Subtracting avoids an overflow in nStart + nInserted. With 10 characters and a start of
        // 8, an insertion of 3 exceeds the 2 that remain and is damage.
        if (nStart < 0 || nInserted < 0 || nRemoved < 0 || nInserted > GetLength() - nStart)
            text_storage::ThrowDamage();
        // An active child inside the range about to go is released first. Its position goes into
        // the redo record so that redo can activate it again; -1 means there was none.
        LONG nChildPos = -1;
        for (IObNode* pNode = m_listObjects.GetHeadNode(); pNode != nullptr; pNode = pNode->pNext) {
            if (pNode->pObject == GetActiveChild() && pNode->nIndex >= nStart && pNode->nIndex < nStart + nInserted) {
                nChildPos = pNode->nIndex;
                SetActiveChild(nullptr);
            }
        }
        // The inserted count comes before the removed one here, the reverse of the undo record.
        // RestoreRedoState reads them in this order.
        text_undo::WriteLong(pRedo, nStart);
        text_undo::WriteLong(pRedo, nInserted);
        text_undo::WriteLong(pRedo, nRemoved);
        text_undo::WriteLong(pRedo, nChildPos);
        if (nInserted > 0)
            WriteFragmentToFile(pRedo, nStart, nInserted, kFragFull);
        // If 3 characters had replaced 2 at position 5, InsertFragment(5, 3, 2) puts the 2 old
        // ones back over the 3. If nothing had been removed, deleting the insertion is enough.
        if (nRemoved == 0) {
            nFirstRow = DeleteChars(nStart, nInserted);
        } else {
            CTextLoadModeScope mode(GetDocument(), kTextLoadModeDocument);
            CPoolArchive ar(pUndo->GetFile(), CArchive::load);
            nFirstRow = InsertFragment(nStart, nInserted, nRemoved, ar);
            ar.Close();
        }
    } else if (nRecordKind == kUndoKindTextFormat) {
        const LONG nStart = text_undo::ReadLong(pUndo);
        const LONG nCount = text_undo::ReadLong(pUndo);
        const DWORD dwParts = static_cast<DWORD>(text_undo::ReadLong(pUndo));
        if (nStart < 0 || nCount < 0 || nCount > GetLength() - nStart)
            text_storage::ThrowDamage();
        text_undo::WriteLong(pRedo, nStart);
        text_undo::WriteLong(pRedo, nCount);
        text_undo::WriteLong(pRedo, static_cast<LONG>(dwParts));
        // Saves the present attributes, limited to the same parts, before the older ones are read
        // over them.
        if (nCount > 0)
            WriteFragmentToFile(pRedo, nStart, nCount, dwParts);
        if (nCount > 0)
            nFirstRow = ReadFragmentFromFile(pUndo, nStart, nCount);
    } else {
        return;
    }
    // The cached rows describe the text before the change, so they are marked before the layout
    // runs.
    if (m_pState != nullptr)
        m_pState->MarkRowCacheStale();
    RelayoutFromRow(nFirstRow, 0);
    // Replaces the provisional length, so the redo record opens with the length that the undo left
    // behind.
    const LONG nLength = GetLength();
    pRedo->WriteAt(static_cast<int>(nLengthAt), &nLength, sizeof(nLength));
}

void CTextEditObj::RestoreRedoState(int nRecordKind)
{
    CEasyFile* pRedo = GetRedoStateFile(GetDocument());
    if (pRedo == nullptr)
        return;
    const LONG nStoredLength = text_undo::ReadLong(pRedo);
    // The undo left a single character but the text now has more, so all but the last are deleted.
    // With 8 characters, DeleteChars(0, 7) leaves one, and the recorded positions fit again.
    if (nStoredLength == 1 && nStoredLength != GetLength() && GetLength() > 1) {
        DeleteChars(0, GetLength() - 1);
        Relayout(0);
    }
    int nFirstRow = 0;
    if (nRecordKind == kUndoKindTyping) {
        const LONG nStart = text_undo::ReadLong(pRedo);
        const LONG nInserted = text_undo::ReadLong(pRedo);
        const LONG nRemoved = text_undo::ReadLong(pRedo);
        const LONG nChildPos = text_undo::ReadLong(pRedo);
        // The undo has put the removed characters back, so here it is nRemoved that must fit in
        // the text.
        if (nStart < 0 || nInserted < 0 || nRemoved < 0 || nRemoved > GetLength() - nStart)
            text_storage::ThrowDamage();
        // Mirrors the undo: in the case of 3 characters replacing 2 at position 5,
        // InsertFragment(5, 2, 3) swaps them forward again.
        if (nInserted == 0) {
            nFirstRow = DeleteChars(nStart, nRemoved);
        } else {
            CTextLoadModeScope mode(GetDocument(), kTextLoadModeDocument);
            CPoolArchive ar(pRedo->GetFile(), CArchive::load);
            nFirstRow = InsertFragment(nStart, nRemoved, nInserted, ar);
            ar.Close();
        }
        // The child is activated only if its position still holds an object mark and an object.
        if (nChildPos >= 0 && nChildPos < GetLength() && GetCharAt(nChildPos) == kObjectMark) {
            if (CDrawableObj* pChild = GetObjectAt(nChildPos))
                SetActiveChild(pChild);
        }
    } else if (nRecordKind == kUndoKindTextFormat) {
        const LONG nStart = text_undo::ReadLong(pRedo);
        const LONG nCount = text_undo::ReadLong(pRedo);
        // The parts word is read only to reach the fragment behind it.
        text_undo::ReadLong(pRedo);
        if (nStart < 0 || nCount < 0 || nCount > GetLength() - nStart)
            text_storage::ThrowDamage();
        if (nCount > 0)
            nFirstRow = ReadFragmentFromFile(pRedo, nStart, nCount);
    } else {
        return;
    }
    if (m_pState != nullptr)
        m_pState->MarkRowCacheStale();
    RelayoutFromRow(nFirstRow, 0);
}
