#pragma once
// The copy and journal records of an element whose own record, after its base class's, names
// its parents: it goes with a copy, with a deletion's undo and an insertion's redo, and the
// parents are found again when those are restored. The element writes and reads the record.

#include "Pg/board/PgInterface.h"
#include "framework/UndoRedo.h"

template <class TBase>
class CPgParentRecords : public TBase {
public:
    void SaveForCopy(CEasyFile* pFile) override
    {
        TBase::SaveForCopy(pFile);
        WriteParentRecord(pFile);
    }
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override
    {
        TBase::LoadForPaste(pFile, dwFlags);
        ReadParentRecord(pFile);
    }
    void SaveUndoState(int nRecordKind) override
    {
        TBase::SaveUndoState(nRecordKind);
        if (CEasyFile* pFile = GetUndoStateFile(this->GetDocument()); pFile != nullptr && nRecordKind == kUndoKindDeleted)
            WriteParentRecord(pFile);
    }
    void SaveRedoState(int nRecordKind) override
    {
        TBase::SaveRedoState(nRecordKind);
        if (CEasyFile* pFile = GetRedoStateFile(this->GetDocument()); pFile != nullptr && nRecordKind == kUndoKindInserted)
            WriteParentRecord(pFile);
    }
    void RestoreUndoState(int nRecordKind) override
    {
        TBase::RestoreUndoState(nRecordKind);
        if (CEasyFile* pFile = GetUndoStateFile(this->GetDocument()); pFile != nullptr && nRecordKind == kUndoKindDeleted)
            ReadAndResolve(pFile);
    }
    void RestoreRedoState(int nRecordKind) override
    {
        TBase::RestoreRedoState(nRecordKind);
        if (CEasyFile* pFile = GetRedoStateFile(this->GetDocument()); pFile != nullptr && nRecordKind == kUndoKindInserted)
            ReadAndResolve(pFile);
    }

protected:
    virtual void WriteParentRecord(CEasyFile* pFile) const = 0;
    virtual void ReadParentRecord(CEasyFile* pFile) = 0;

private:
    void ReadAndResolve(CEasyFile* pFile)
    {
        ReadParentRecord(pFile);
        (void)this->ResolveParents();
    }
};
