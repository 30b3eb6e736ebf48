// The text frame in the undo and redo journals, and the two record forms of older files.

#include "text/TextRectObj.h"

#include "framework/EasyFile.h"
#include "framework/PoolArchive.h"
#include "framework/UndoRedo.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"

namespace text_rect_journal {

// Undo kinds whose records carry the inner text's own record.
constexpr int kUndoKindInsert2 = 2;
constexpr int kUndoKindInsert9 = 9;
constexpr int kUndoKindDelete = 10;
// A record of this kind stores no text in either direction; restoring it marks the rows for
// relayout instead.
constexpr int kUndoKindModify = 11;

// The two directions carry the text for opposite kinds: a redo record for 2 and 9, an undo record
// for 10. Writer and reader both ask here, so that they agree on whether text bytes follow the
// frame fields.
BOOL CarriesText(BOOL bRedo, int nRecordKind)
{
    return bRedo ? nRecordKind == kUndoKindInsert2 || nRecordKind == kUndoKindInsert9 : nRecordKind == kUndoKindDelete;
}

} // namespace text_rect_journal

using namespace text_rect_journal;

// ---- the journals

void CTextRectObj::WriteJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind)
{
    // The order is the base state, the frame fields and then the text, and ReadJournal takes them
    // back in the same order.
    if (bRedo)
        WriteRedoState(pFile, nRecordKind);
    else
        WriteUndoState(pFile, nRecordKind);
    WriteFrameFields(pFile);
    const BOOL bWithText = CarriesText(bRedo, nRecordKind);
    CTextEditObj* pText = bWithText ? GetInnerText() : nullptr;
    if (pText == nullptr)
        return;
    CPoolArchive ar(pFile->GetFile(), CArchive::store);
    (void)pText->Save(ar);
    // Closing flushes the archive's buffer, so that whatever is written to the file next lands
    // behind the text.
    ar.Close();
}

// Having no return value, this reports a short field block or a text that fails to load by
// throwing an archive exception.
void CTextRectObj::ReadJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind)
{
    if (bRedo)
        ReadRedoState(pFile, nRecordKind);
    else
        ReadUndoState(pFile, nRecordKind);
    if (!ReadFrameFields(pFile))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    const BOOL bWithText = CarriesText(bRedo, nRecordKind);
    CTextEditObj* pText = GetInnerText();
    if (bWithText && pText != nullptr) {
        // The journal's objects keep their stored ids.
        CTextLoadModeScope loadMode(GetDocument(), kTextLoadModeDocument);
        CPoolArchive ar(pFile->GetFile(), CArchive::load);
        if (!pText->Load(ar))
            AfxThrowArchiveException(CArchiveException::badIndex);
        ar.Close();
    }
    // The rows must be marked before Relayout runs, because a modify record brings back the
    // frame's fields but leaves the existing text rows in place.
    if (nRecordKind == kUndoKindModify)
        MarkRowsForRelayout();
    Relayout(TRUE);
}

// Without an undo file from the document nothing is recorded, and RestoreUndoState likewise does
// nothing.
void CTextRectObj::SaveUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteJournal(pFile, /*bRedo=*/FALSE, nRecordKind);
}

void CTextRectObj::SaveRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteJournal(pFile, /*bRedo=*/TRUE, nRecordKind);
}

void CTextRectObj::RestoreUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        ReadJournal(pFile, /*bRedo=*/FALSE, nRecordKind);
}

void CTextRectObj::RestoreRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        ReadJournal(pFile, /*bRedo=*/TRUE, nRecordKind);
}

// ---- the forms of older files

BOOL CTextRectObj::LoadOlderForm(CEasyFile* pFile, BOOL bWithStyles)
{
    // The old text goes first, so a load that fails at any later step leaves no earlier text
    // behind.
    DestroyInnerText();
    try {
        {
            CPoolArchive ar(pFile->GetFile(), CArchive::load);
            if (!CDrawableObj::Load(ar))
                return FailLoad();
            // The fields below are read from the file directly, so the archive must first hand
            // back what it buffered beyond the common record.
            ar.Close();
        }
        // Everything is read into locals first, so a short read leaves the corners, line and fill
        // as they were. The numbers are x, y pairs: corner 2 takes elements 4 and 5.
        LONG arrCorners[8] = {};
        LineAttr line;
        SFillStyle fill;
        if (pFile->Read(arrCorners, sizeof(arrCorners)) != sizeof(arrCorners))
            return FailLoad();
        if (bWithStyles && (pFile->Read(&line, sizeof(line)) != sizeof(line) || pFile->Read(&fill, sizeof(fill)) != sizeof(fill)))
            return FailLoad();
        for (int i = 0; i < 4; ++i)
            m_arrCorners[i] = POINT{arrCorners[2 * i], arrCorners[2 * i + 1]};
        if (bWithStyles) {
            m_line = line;
            m_fill = fill;
        }
        CTextEditObj* pText = GetInnerText();
        if (pText == nullptr || !pText->LoadFromStream(pFile))
            return FailLoad();
    } catch (CException*) {
        FailLoad();
        // The same exception goes on to the caller once the inner text is gone.
        throw;
    }
    Relayout(TRUE);
    return TRUE;
}

// This form has the line and fill but no margins, so m_arrMargins is left alone.
BOOL CTextRectObj::LoadWithoutMarginsFromStream(CEasyFile* pFile)
{
    return LoadOlderForm(pFile, /*bWithStyles=*/TRUE);
}

// Only the corners stand between the common record and the text here, so the line and fill keep
// their present values.
BOOL CTextRectObj::LoadOldestFromStream(CEasyFile* pFile)
{
    return LoadOlderForm(pFile, /*bWithStyles=*/FALSE);
}
