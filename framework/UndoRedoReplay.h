#pragma once
// What the journal's own sources share: the entry being replayed and the checked reads of
// its counts. Not for use outside the journal.

#include "framework/EasyFile.h"
#include "framework/ObselMemFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/Exception.h"

class CUndoPageContainer;

struct CUndoRedo::ReplayEntry {
    int nKind = 0;
    // The stream the entry is read from, and where the entry ends in it.
    CEasyFile* pIn = nullptr;
    CObselMemFile* pStream = nullptr;
    ULONGLONG nEnd = 0;
    int nPageIndex = 0;
    // The current container of the entry's kind.
    CUndoPageContainer* pContainer = nullptr;

    BOOL HasMore() const { return pStream->GetPosition() < nEnd ? TRUE : FALSE; }
};

namespace undo_io {

// Copies an int32 from the entry into the redo entry and returns it.
inline LONG CopyLong(CEasyFile* pFrom, CEasyFile* pTo)
{
    const LONG nValue = pFrom->ReadLong();
    pTo->WriteLong(nValue);
    return nValue;
}

// A count read from an entry must fit in the bytes that are left of it.
inline LONG ReadCount(CEasyFile* pFile, const CUndoRedo::ReplayEntry& entry, UINT nItemBytes)
{
    const LONG nCount = pFile->ReadLong();
    const ULONGLONG nPos = entry.pStream->GetPosition();
    const ULONGLONG nLeft = entry.nEnd > nPos ? entry.nEnd - nPos : 0;
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) * nItemBytes > nLeft)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return nCount;
}

} // namespace undo_io
