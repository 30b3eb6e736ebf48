#pragma once
// The records of a transformed element: the element's own record followed by the
// transformation's part (the mix-in's record) in the document and copy forms, and the
// transformation's part first in the undo and redo journals. The element writes and reads that
// part; the form tells it which record it reads.

#include "Pg/board/PgInterface.h"
#include "framework/UndoRedo.h"

enum class PgTransformRecordForm { Stream, Copy, Journal };

template <class TBase>
class CPgTransformRecords : public TBase {
public:
    BOOL LoadFromStream(CEasyFile* pFile) override
    {
        const BOOL bLoaded = TBase::LoadFromStream(pFile);
        ReadTransformRecord(pFile, PgTransformRecordForm::Stream);
        return bLoaded;
    }
    BOOL SaveToStream(CEasyFile* pFile) override
    {
        const BOOL bSaved = TBase::SaveToStream(pFile);
        WriteTransformRecord(pFile);
        return bSaved;
    }
    void SaveForCopy(CEasyFile* pFile) override
    {
        TBase::SaveForCopy(pFile);
        WriteTransformRecord(pFile);
    }
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override
    {
        TBase::LoadForPaste(pFile, dwFlags);
        ReadTransformRecord(pFile, PgTransformRecordForm::Copy);
    }
    void SaveUndoState(int nRecordKind) override
    {
        if (CEasyFile* pFile = GetUndoStateFile(this->GetDocument()))
            WriteTransformRecord(pFile);
        TBase::SaveUndoState(nRecordKind);
    }
    void SaveRedoState(int nRecordKind) override
    {
        if (CEasyFile* pFile = GetRedoStateFile(this->GetDocument()))
            WriteTransformRecord(pFile);
        TBase::SaveRedoState(nRecordKind);
    }
    void RestoreUndoState(int nRecordKind) override
    {
        if (CEasyFile* pFile = GetUndoStateFile(this->GetDocument()))
            ReadTransformRecord(pFile, PgTransformRecordForm::Journal);
        TBase::RestoreUndoState(nRecordKind);
    }
    void RestoreRedoState(int nRecordKind) override
    {
        if (CEasyFile* pFile = GetRedoStateFile(this->GetDocument()))
            ReadTransformRecord(pFile, PgTransformRecordForm::Journal);
        TBase::RestoreRedoState(nRecordKind);
    }

protected:
    virtual void WriteTransformRecord(CEasyFile* pFile) const = 0;
    virtual void ReadTransformRecord(CEasyFile* pFile, PgTransformRecordForm form) = 0;
};
