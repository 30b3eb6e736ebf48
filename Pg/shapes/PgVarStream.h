#pragma once
// Byte and double fields of the variable and vector records; a stream that ends early throws
// the end-of-file archive exception, as the int32 readers do.

#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/Exception.h"

inline void PgWriteByte(CEasyFile* pFile, BYTE by)
{
    pFile->Write(&by, 1);
}

inline BYTE PgReadByte(CEasyFile* pFile)
{
    BYTE by = 0;
    if (pFile->Read(&by, 1) != 1)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    return by;
}

inline void PgWriteDouble(CEasyFile* pFile, double d)
{
    pFile->Write(&d, sizeof(d));
}

// Throws the end-of-file archive exception when the stream ends early.
double PgReadDouble(CEasyFile* pFile);

// The undo journal carries a record for deletions and changes, the redo stream for insertions
// and changes.
inline BOOL PgRecordsForUndo(int nKind)
{
    return nKind == kUndoKindDeleted || nKind == kUndoKindChanged ? TRUE : FALSE;
}

inline BOOL PgRecordsForRedo(int nKind)
{
    return nKind == kUndoKindInserted || nKind == kUndoKindChanged ? TRUE : FALSE;
}
