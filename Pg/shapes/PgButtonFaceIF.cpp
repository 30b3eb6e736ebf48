/*
 * Wraps each stream form of a button around one pair of virtual methods that derived classes
 * supply for their own part. The base record is handled first, then WriteButtonRecord or
 * ReadButtonRecord, and each path that reads ends in AfterRead. In the journals the button's part
 * is present only for the record kinds that the shared undo and redo tests accept.
 */
#include "Pg/shapes/PgButtonFaceIF.h"

#include "Pg/AniBtnParam.h"
#include "Pg/PgLabelDialogParams.h"
#include "Pg/shapes/PgVarStream.h"

IMPLEMENT_DYNAMIC(CPgButtonFaceIF, CPgFaceIF)

void CPgButtonFaceIF::FillSheetName(ANIBTNPARAM* pParam)
{
    LoadLabelDialogParams(pParam, this);
    CString strName;
    GetName(strName);
    // The names are filled in after the label part, so the button's current name is what both
    // fields end up with.
    CopyDialogText(pParam->szNameFound, strName);
    CopyDialogText(pParam->szName, strName);
    pParam->bGeometryCaller = 1;
}

void CPgButtonFaceIF::AfterRead()
{
    // The rectangle just read counts as the one the face was laid out for.
    m_rcLaidOut = m_rcBound;
}

BOOL CPgButtonFaceIF::LoadFromStream(CEasyFile* pFile)
{
    CPgInterface::LoadFromStream(pFile);
    // Only this path passes TRUE; paste, undo and redo read the same part with FALSE.
    ReadButtonRecord(pFile, TRUE);
    AfterRead();
    return TRUE;
}

BOOL CPgButtonFaceIF::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    WriteButtonRecord(pFile);
    return TRUE;
}

void CPgButtonFaceIF::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    WriteButtonRecord(pFile);
}

void CPgButtonFaceIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    ReadButtonRecord(pFile, FALSE);
    AfterRead();
}

void CPgButtonFaceIF::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile != nullptr && PgRecordsForUndo(nRecordKind))
        WriteButtonRecord(pFile);
}

void CPgButtonFaceIF::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && PgRecordsForRedo(nRecordKind))
        WriteButtonRecord(pFile);
}

void CPgButtonFaceIF::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr || !PgRecordsForUndo(nRecordKind))
        return;
    // Parents are resolved again once the record is in, since it has just replaced the button's
    // state.
    ReadButtonRecord(pFile, FALSE);
    (void)ResolveParents();
    AfterRead();
}

void CPgButtonFaceIF::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr || !PgRecordsForRedo(nRecordKind))
        return;
    ReadButtonRecord(pFile, FALSE);
    (void)ResolveParents();
    AfterRead();
}
