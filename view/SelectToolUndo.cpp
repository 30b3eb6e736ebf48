// The selection block that every undo entry carries: written when the entry opens and read
// back after the entry is replayed.

#include "view/SelectTool.h"

#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "framework/UndoSite.h"
#include "framework/EasyFile.h"
#include "framework/ObselMemFile.h"

void CSelectTool::WriteSelectionUndo(CUndoRedo* pJournal)
{
    WriteSelection(pJournal->GetCurrentFile(), pJournal->GetCurrentStream(), /*bRedo=*/FALSE);
}

void CSelectTool::WriteSelectionRedo(CUndoRedo* pJournal)
{
    WriteSelection(pJournal->GetRedoFile(), pJournal->GetRedoStream(), /*bRedo=*/TRUE);
}

void CSelectTool::RestoreSelectionUndo(CUndoRedo* pJournal)
{
    ReadSelection(pJournal, pJournal->GetCurrentFile(), pJournal->GetCurrentStream(), /*bRedo=*/FALSE);
}

void CSelectTool::RestoreSelectionRedo(CUndoRedo* pJournal)
{
    ReadSelection(pJournal, pJournal->GetRedoFile(), pJournal->GetRedoStream(), /*bRedo=*/TRUE);
}

void CSelectTool::WriteUndoSelection(CUndoRedo* pJournal, int /*nKind*/)
{
    WriteSelectionUndo(pJournal);
}

void CSelectTool::WriteRedoSelection(CUndoRedo* pJournal, int /*nKind*/)
{
    WriteSelectionRedo(pJournal);
}

void CSelectTool::ReadUndoSelection(CUndoRedo* pJournal, int /*nKind*/)
{
    RestoreSelectionUndo(pJournal);
}

void CSelectTool::ReadRedoSelection(CUndoRedo* pJournal, int /*nKind*/)
{
    RestoreSelectionRedo(pJournal);
}

void CSelectTool::WriteSelection(CEasyFile* pFile, CObselMemFile* pStream, BOOL bRedo)
{
    const ULONGLONG nStart = pStream->GetPosition();
    pFile->WriteLong(0);
    pFile->WriteLong(m_nRotateState);
    pFile->WriteLong(static_cast<LONG>(m_arrSelection.size()));
    for (CDrawableObj* pObject : m_arrSelection) {
        pFile->WriteLong(pObject->GetObjectId());
        if (bRedo)
            pObject->SaveRedoState(kUndoKindSelection);
        else
            pObject->SaveUndoState(kUndoKindSelection);
    }
    const ULONGLONG nEnd = pStream->GetPosition();
    pStream->SeekTo(nStart);
    pFile->WriteLong(static_cast<LONG>(nEnd));
    pStream->SeekTo(nEnd);
}

void CSelectTool::ReadSelection(CUndoRedo* pJournal, CEasyFile* pFile, CObselMemFile* pStream, BOOL bRedo)
{
    const LONG nEnd = pFile->ReadLong();
    const LONG nRotateState = pFile->ReadLong();
    const LONG nCount = pFile->ReadLong();
    // The selection is emptied without telling the objects twice: each one that is still
    // there is told again when it is selected.
    DeselectAll();
    for (LONG i = 0; i < nCount; ++i) {
        const LONG nId = pFile->ReadLong();
        CDrawableObj* pObject = DYNAMIC_DOWNCAST(CDrawableObj, pJournal->GetSite()->FindObjectById(nId));
        // The state of an object that is gone carries no length to step over: the rest of the
        // block is left unread and the stream goes to the block's end.
        if (pObject == nullptr)
            break;
        Select(pObject);
        if (bRedo)
            pObject->RestoreRedoState(kUndoKindSelection);
        else
            pObject->RestoreUndoState(kUndoKindSelection);
    }
    pStream->SeekTo(static_cast<ULONGLONG>(static_cast<DWORD>(nEnd)));
    m_nRotateState = nRotateState;
    RefreshSelection(TRUE);
}
