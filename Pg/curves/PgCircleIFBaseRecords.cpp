// The circle's records: after the base record the radius and the arc mode, and the four radius
// parts as handle records without class tags, in the document, copy, undo and redo forms. The
// parts are tied to this circle and its centre after reading, whatever ids a damaged record
// names.

#include "Pg/curves/PgCircleIFBase.h"

#include "Pg/board/PgBase.h"
#include "Pg/PgStream.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/Exception.h"

namespace pg_circle_records {

// The circle's own record belongs to undo states of deletions and changes. SaveUndoState and
// RestoreUndoState both ask here, so the reader looks for the record exactly where the writer put
// one.
BOOL RecordsForUndo(int nKind)
{
    return nKind == kUndoKindDeleted || nKind == kUndoKindChanged;
}

// Redo takes insertions where undo takes deletions: redoing an insertion has to bring back the
// radius and the arc mode.
BOOL RecordsForRedo(int nKind)
{
    return nKind == kUndoKindInserted || nKind == kUndoKindChanged;
}

// Throws on a bad mode instead of clamping it. The test needs kPgArcSector to stay the lowest mode
// and kPgArcFull the highest; a mode added outside them could be saved but not loaded.
short CheckedArcMode(short nMode)
{
    if (nMode < kPgArcSector || nMode > kPgArcFull)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return nMode;
}

} // namespace pg_circle_records

// Radius first, then the mode as a word. ReadCircleRecord must take them in the same order, and
// the document, copy, undo and redo forms share this pair.
void CPgCircleIFBase::WriteCircleRecord(CEasyFile* pFile) const
{
    pFile->WriteLong(m_nRadius);
    pFile->WriteWord(static_cast<WORD>(m_nArcMode));
}

void CPgCircleIFBase::ReadCircleRecord(CEasyFile* pFile)
{
    // A radius out of range is pulled back into the coordinate range, while a bad mode in the next
    // field ends the load.
    m_nRadius = PgClampCoordinate(pFile->ReadLong());
    m_nArcMode = pg_circle_records::CheckedArcMode(static_cast<short>(pFile->ReadWord()));
}

BOOL CPgCircleIFBase::LoadFromStream(CEasyFile* pFile)
{
    CPgInterface::LoadFromStream(pFile);
    ReadCircleRecord(pFile);
    return TRUE;
}

BOOL CPgCircleIFBase::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    WriteCircleRecord(pFile);
    return TRUE;
}

void CPgCircleIFBase::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    WriteCircleRecord(pFile);
}

void CPgCircleIFBase::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    ReadCircleRecord(pFile);
}

void CPgCircleIFBase::LoadRadiusParts(CEasyFile* pFile)
{
    // Tested before CreateEmptyRadiusParts, so data too short for the four records throws while
    // the present parts are still in place.
    if (PgBytesLeft(pFile) < kPgCircleRadiusPartsLeast)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    CreateEmptyRadiusParts();
    BOOL bLoaded = TRUE;
    // The call stands before the &&, so each part still reads its record after an earlier one has
    // failed; the failure is thrown after the loop.
    for (CPgBase* pHandle : {m_pFirstRadiusPoint, m_pSecondRadiusPoint, m_pFirstRadiusSegment, m_pSecondRadiusSegment})
        bLoaded = pHandle->LoadFromStream(pFile) && bLoaded;
    if (!bLoaded)
        AfxThrowArchiveException(CArchiveException::badIndex);
    BindRadiusParts();
}

// A record's place alone tells which part it belongs to, so this order must match the list in
// LoadRadiusParts. The four handles must exist, as none is tested for null.
void CPgCircleIFBase::SaveRadiusParts(CEasyFile* pFile)
{
    for (CPgBase* pHandle : {m_pFirstRadiusPoint, m_pSecondRadiusPoint, m_pFirstRadiusSegment, m_pSecondRadiusSegment})
        (void)pHandle->SaveToStream(pFile);
}

void CPgCircleIFBase::SaveRadiusPartsForCopy(CEasyFile* pFile)
{
    for (CPgBase* pHandle : {m_pFirstRadiusPoint, m_pSecondRadiusPoint, m_pFirstRadiusSegment, m_pSecondRadiusSegment})
        pHandle->SaveForCopy(pFile);
}

void CPgCircleIFBase::LoadRadiusPartsForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    if (PgBytesLeft(pFile) < kPgCircleRadiusPartsLeast)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    CreateEmptyRadiusParts();
    for (CPgBase* pHandle : {m_pFirstRadiusPoint, m_pSecondRadiusPoint, m_pFirstRadiusSegment, m_pSecondRadiusSegment})
        pHandle->LoadForPaste(pFile, dwFlags);
    BindRadiusParts();
}

void CPgCircleIFBase::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile != nullptr && pg_circle_records::RecordsForUndo(nRecordKind))
        WriteCircleRecord(pFile);
}

void CPgCircleIFBase::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && pg_circle_records::RecordsForRedo(nRecordKind))
        WriteCircleRecord(pFile);
}

void CPgCircleIFBase::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile != nullptr && pg_circle_records::RecordsForUndo(nRecordKind))
        ReadCircleRecord(pFile);
}

void CPgCircleIFBase::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && pg_circle_records::RecordsForRedo(nRecordKind))
        ReadCircleRecord(pFile);
}

// Writes the states of the parts one after another, with the centre first if bWithCentre asks for
// it. A missing handle is skipped without a mark, so ReadPartStates must be called with the same
// flag and go through the same order.
void CPgCircleIFBase::WritePartStates(int nRecordKind, BOOL bRedo, BOOL bWithCentre)
{
    for (CPgBase* pHandle : {bWithCentre ? m_pCentre : nullptr, m_pFirstRadiusPoint, m_pSecondRadiusPoint,
                             m_pFirstRadiusSegment, m_pSecondRadiusSegment}) {
        if (pHandle == nullptr)
            continue;
        if (bRedo)
            pHandle->SaveRedoState(nRecordKind);
        else
            pHandle->SaveUndoState(nRecordKind);
    }
}

void CPgCircleIFBase::ReadPartStates(int nRecordKind, BOOL bRedo, BOOL bWithCentre)
{
    // Undoing a deletion or redoing an insertion brings the circle back, so its parts are made
    // anew before their states are read into them. For a change the existing parts are kept,
    // unless there are none yet.
    if (m_pFirstRadiusPoint == nullptr || nRecordKind == (bRedo ? kUndoKindInserted : kUndoKindDeleted))
        CreateEmptyRadiusParts();
    for (CPgBase* pHandle : {bWithCentre ? m_pCentre : nullptr, m_pFirstRadiusPoint, m_pSecondRadiusPoint,
                             m_pFirstRadiusSegment, m_pSecondRadiusSegment}) {
        if (pHandle == nullptr)
            continue;
        if (bRedo)
            pHandle->RestoreRedoState(nRecordKind);
        else
            pHandle->RestoreUndoState(nRecordKind);
    }
    BindRadiusParts();
}
