#include "view/SelectTool.h"

#include <algorithm>

#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "framework/UndoSite.h"

IMPLEMENT_DYNAMIC(CSelectTool, CObjectTool)

void CSelectTool::Select(CDrawableObj* pObject)
{
    if (pObject == nullptr || IsSelected(pObject))
        return;
    m_arrSelected.push_back(pObject);
    ActivateObject(pObject, nullptr, TRUE);
}

void CSelectTool::Deselect(CDrawableObj* pObject)
{
    auto it = std::find(m_arrSelected.begin(), m_arrSelected.end(), pObject);
    if (it == m_arrSelected.end())
        return;
    m_arrSelected.erase(it);
    ActivateObject(pObject, nullptr, FALSE);
}

void CSelectTool::DeselectAll()
{
    std::vector<CDrawableObj*> arrOld;
    arrOld.swap(m_arrSelected);
    for (CDrawableObj* pObject : arrOld)
        ActivateObject(pObject, nullptr, FALSE);
}

BOOL CSelectTool::IsSelected(const CDrawableObj* pObject) const
{
    return std::find(m_arrSelected.begin(), m_arrSelected.end(), pObject) != m_arrSelected.end() ? TRUE : FALSE;
}

void CSelectTool::UpdateSelectionState()
{
    m_nCurrentPage = m_arrSelected.empty() ? -1 : m_arrSelected.front()->GetPageIndex();
}

void CSelectTool::WriteUndoSelection(CUndoRedo* pJournal, int /*nKind*/)
{
    WriteSelection(pJournal, pJournal->GetCurrentFile(), pJournal->GetCurrentStream(), /*bRedo=*/FALSE);
}

void CSelectTool::WriteRedoSelection(CUndoRedo* pJournal, int /*nKind*/)
{
    WriteSelection(pJournal, pJournal->GetRedoFile(), pJournal->GetRedoStream(), /*bRedo=*/TRUE);
}

void CSelectTool::ReadUndoSelection(CUndoRedo* pJournal, int /*nKind*/)
{
    ReadSelection(pJournal, pJournal->GetCurrentFile(), pJournal->GetCurrentStream(), /*bRedo=*/FALSE);
}

void CSelectTool::ReadRedoSelection(CUndoRedo* pJournal, int /*nKind*/)
{
    ReadSelection(pJournal, pJournal->GetRedoFile(), pJournal->GetRedoStream(), /*bRedo=*/TRUE);
}

void CSelectTool::WriteSelection(CUndoRedo* /*pJournal*/, CEasyFile* pFile, CObselMemFile* pStream, BOOL bRedo)
{
    const ULONGLONG nStart = pStream->GetPosition();
    pFile->WriteLong(0);
    pFile->WriteLong(m_nStateValue);
    pFile->WriteLong(static_cast<LONG>(m_arrSelected.size()));
    for (CDrawableObj* pObject : m_arrSelected) {
        pFile->WriteLong(pObject->GetObjectId());
        if (bRedo)
            pObject->SaveRedoState(kUndoKindSelection);
        else
            pObject->SaveUndoState(kUndoKindSelection);
    }
    const ULONGLONG nEnd = pStream->GetPosition();
    const LONG nEndOffset = static_cast<LONG>(nEnd);
    pStream->SeekTo(nStart);
    pFile->WriteLong(nEndOffset);
    pStream->SeekTo(nEnd);
}

void CSelectTool::ReadSelection(CUndoRedo* pJournal, CEasyFile* pFile, CObselMemFile* pStream, BOOL bRedo)
{
    DeselectAll();
    const LONG nEnd = pFile->ReadLong();
    m_nStateValue = pFile->ReadLong();
    const LONG nCount = pFile->ReadLong();
    for (LONG i = 0; i < nCount; ++i) {
        const LONG nId = pFile->ReadLong();
        CDrawableObj* pObject = DYNAMIC_DOWNCAST(CDrawableObj, pJournal->GetSite()->FindObjectById(nId));
        // The state of an object that is gone cannot be stepped over: the rest of the block
        // is left unread.
        if (pObject == nullptr)
            break;
        Select(pObject);
        if (bRedo)
            pObject->RestoreRedoState(kUndoKindSelection);
        else
            pObject->RestoreUndoState(kUndoKindSelection);
    }
    pStream->SeekTo(static_cast<ULONGLONG>(static_cast<DWORD>(nEnd)));
    UpdateSelectionState();
}
