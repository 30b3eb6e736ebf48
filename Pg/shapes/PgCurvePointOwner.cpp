/*
 * Passes one owned point's record on to the point's own stream, undo or redo method, so that a
 * curve can treat the three forms alike.
 */
#include "Pg/shapes/PgCurvePointOwner.h"

#include "Pg/board/PgBase.h"
#include "platform/base/Exception.h"

void PgWritePointRecord(CPgBase* pPoint, CEasyFile* pFile, int nRecordKind, BOOL bRedo)
{
    // The file is used in the stream form only; the journal methods are given just the record
    // kind.
    if (nRecordKind == kPgPointStreamForm)
        (void)pPoint->SaveToStream(pFile);
    else if (bRedo)
        pPoint->SaveRedoState(nRecordKind);
    else
        pPoint->SaveUndoState(nRecordKind);
}

void PgReadPointRecord(CPgBase* pPoint, CEasyFile* pFile, int nRecordKind, BOOL bRedo)
{
    // A missing point cannot consume its record, so reading stops with an error.
    if (pPoint == nullptr)
        AfxThrowArchiveException(CArchiveException::badIndex);
    if (nRecordKind == kPgPointStreamForm) {
        if (!pPoint->LoadFromStream(pFile))
            AfxThrowArchiveException(CArchiveException::badIndex);
    } else if (bRedo) {
        pPoint->RestoreRedoState(nRecordKind);
    } else {
        pPoint->RestoreUndoState(nRecordKind);
    }
}
