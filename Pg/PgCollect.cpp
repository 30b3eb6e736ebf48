/*
 * Gives the board its element handles and its journal states. A handle owns its implementation,
 * which GetElementInterface fetches for the switch and state methods. The four save and restore
 * methods pick the undo or redo file and pass it to WriteBoardState or ReadBoardState. Those two
 * must keep the same field order: the board's record, then for kind 13 the element count and each
 * element's record and flags.
 */
#include "Pg/PgCollect.h"

#include "Pg/PgInterface.h"
#include "framework/EasyFile.h"
#include "framework/TypeRegistration.h"
#include "framework/UndoRedo.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CPgHandle, CDrawableObj)
IMPLEMENT_DYNCREATE(CPgCollect, CDrawableGroup)
BIND_OBJECT_TYPE(CPgCollect);
static_assert(CPgCollect::kTypeId == kTypeIdGeometryBoard, "the journal makes boards by this type id");

namespace pg_collect {

constexpr int kBoardChangedKind = 13;

} // namespace pg_collect

CPgHandle::CPgHandle() : m_pInterface(std::make_unique<CPgInterface>())
{
    // A plain pointer to what m_pInterface owns, so it is valid only as long as the handle keeps
    // that object.
    m_pLinkedObject = m_pInterface.get();
}

CPgHandle::~CPgHandle() = default;

CPgInterface* CPgCollect::GetElementInterface(CDrawableObj* pElement)
{
    CPgHandle* pHandle = DYNAMIC_DOWNCAST(CPgHandle, pElement);
    return pHandle != nullptr ? pHandle->GetInterface() : nullptr;
}

int CPgCollect::GetMergeKind() const
{
    return kUndoKindBoardsMerged;
}

BOOL CPgCollect::SetElementSwitch(CDrawableObj* pElement, ElementSwitch eSwitch, BOOL bOn)
{
    CPgInterface* pImpl = GetElementInterface(pElement);
    if (pImpl == nullptr)
        return FALSE;
    // Any value other than Hidden acts on the highlight, so a further switch needs its own branch
    // here.
    if (eSwitch == ElementSwitch::Hidden)
        pImpl->SetHidden(bOn);
    else
        pImpl->SetHighlighted(bOn);
    return TRUE;
}

void CPgCollect::WriteBoardState(CEasyFile* pFile, int nRecordKind, BOOL bRedo)
{
    if (pFile == nullptr)
        return;
    if (bRedo)
        WriteRedoState(pFile, nRecordKind);
    else
        WriteUndoState(pFile, nRecordKind);
    if (nRecordKind != pg_collect::kBoardChangedKind)
        return;
    pFile->WriteLong(GetElementCount());
    for (CDrawableObj* pElement : Elements()) {
        // Elements are written in undo form for redo entries too; bRedo chooses only the form of
        // the board's own record, and ReadBoardState does the same.
        pElement->WriteUndoState(pFile, nRecordKind);
        const CPgInterface* pImpl = GetElementInterface(pElement);
        // An element that is hidden and hit-disabled writes 1 + 4 = 5. One without an
        // implementation still writes 0, so that the reader finds a flag word after each element's
        // record.
        const LONG nFlags = pImpl == nullptr ? 0
                                             : (pImpl->IsHidden() ? 1 : 0) | (pImpl->IsHighlighted() ? 2 : 0) |
                                                   (pImpl->IsHitDisabled() ? 4 : 0);
        pFile->WriteLong(nFlags);
    }
}

void CPgCollect::ReadBoardState(CEasyFile* pFile, int nRecordKind, BOOL bRedo)
{
    if (pFile == nullptr)
        return;
    if (bRedo)
        ReadRedoState(pFile, nRecordKind);
    else
        ReadUndoState(pFile, nRecordKind);
    if (nRecordKind != pg_collect::kBoardChangedKind)
        return;
    // The entry was written for this board's elements; another count means it is not ours.
    if (pFile->ReadLong() != GetElementCount())
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (CDrawableObj* pElement : Elements()) {
        pElement->ReadUndoState(pFile, nRecordKind);
        const LONG nFlags = pFile->ReadLong();
        CPgInterface* pImpl = GetElementInterface(pElement);
        // The flags have been read by now, so skipping the element leaves the file at the next
        // record.
        if (pImpl == nullptr)
            continue;
        pImpl->SetHidden((nFlags & 1) != 0);
        pImpl->SetHighlighted((nFlags & 2) != 0);
        pImpl->SetHitDisabled((nFlags & 4) != 0);
    }
}

void CPgCollect::SaveUndoState(int nRecordKind)
{
    WriteBoardState(GetUndoStateFile(GetDocument()), nRecordKind, /*bRedo=*/FALSE);
}

void CPgCollect::SaveRedoState(int nRecordKind)
{
    WriteBoardState(GetRedoStateFile(GetDocument()), nRecordKind, /*bRedo=*/TRUE);
}

void CPgCollect::RestoreUndoState(int nRecordKind)
{
    ReadBoardState(GetUndoStateFile(GetDocument()), nRecordKind, /*bRedo=*/FALSE);
}

void CPgCollect::RestoreRedoState(int nRecordKind)
{
    ReadBoardState(GetRedoStateFile(GetDocument()), nRecordKind, /*bRedo=*/TRUE);
}
