// The replay of the object kinds: created and inserted objects, object data (texts, page
// containers), deleted objects and changed objects.

#include "framework/UndoRedo.h"

#include "framework/CmdObject.h"
#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedoReplay.h"
#include "framework/UndoSelectionSite.h"
#include "framework/UndoSite.h"

namespace undo_kinds {

// Sent to a page container to invalidate an object and a page rectangle.
constexpr UINT kObjMsgInvalidatePage = 2320;
constexpr UINT kObjMsgInvalidateObject = 2322;

// The object pointer travels in the LPARAM of the first message, the page number in the WPARAM of
// the second. Call it once the object's state is restored, since the page index is read from the
// object here.
void InvalidateOnPage(CDocObject* pContainer, CDrawableObj* pObject)
{
    pContainer->SendObjectMessage(kObjMsgInvalidateObject, 0, reinterpret_cast<LPARAM>(pObject));
    pContainer->SendObjectMessage(kObjMsgInvalidatePage, static_cast<WPARAM>(pObject->GetPageIndex()), 0);
}

} // namespace undo_kinds

CDocObject* CUndoRedo::FindObject(LONG nId) const
{
    return m_pSite->FindObjectById(nId);
}

// Null stands for both an unknown id and an object of another class, because DYNAMIC_DOWNCAST
// yields null for either; the callers treat the two alike and fail the entry.
CDrawableObj* CUndoRedo::FindDrawable(LONG nId) const
{
    return DYNAMIC_DOWNCAST(CDrawableObj, m_pSite->FindObjectById(nId));
}

// The result belongs to the caller, who must check it for null and then either add it to a
// container or destroy it.
CDrawableObj* CUndoRedo::CreateObjectOfType(WORD wTypeId) const
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = m_pDocument;
    create.wTypeId = wTypeId;
    return CreateDrawableObject(m_pDocument, &create);
}

void CUndoRedo::Deselect(CDrawableObj* pObject) const
{
    CUndoSelectionSite* pTool = m_pSite->GetSelectTool();
    if (pTool != nullptr)
        pTool->Deselect(pObject);
}

void CUndoRedo::DeselectAll() const
{
    CUndoSelectionSite* pTool = m_pSite->GetSelectTool();
    if (pTool != nullptr)
        pTool->DeselectAll();
}

// The order matters: the selection lets go of the object, then the container, and the object is
// destroyed last, so that neither is left holding a dead pointer. pObject is invalid afterwards.
void CUndoRedo::RemoveAndDestroy(CUndoPageContainer* pContainer, CDrawableObj* pObject) const
{
    Deselect(pObject);
    pContainer->RemoveChild(pObject);
    DestroyDrawableObject(pObject);
}

// The stream must stand at the start of the body, behind the header that ReplayEntryAt reads.
// FALSE ends the whole replay, as RunReplay then calls DisableJournals. A kind added here needs
// its case in RedoBody too, or its redo ends in the default there.
BOOL CUndoRedo::UndoBody(ReplayEntry& entry)
{
    switch (entry.nKind) {
    // There is no body to replay: ReplayEntryAt applies the selection from its own block in the
    // header.
    case kUndoKindSelection:
        return TRUE;
    case kUndoKindCreated:
    case kUndoKindInserted:
        return UndoCreated(entry);
    // These kinds share one path; entry.nKind is handed on to the object, which is where they can
    // differ.
    case kUndoKindTyping:
    case kUndoKindTextFormat:
    case kUndoKindInsertSlide:
    case kUndoKindNewMaster:
    case kUndoKindPagesInserted:
    case kUndoKindDeleteSlide:
    case kUndoKindPageProperties:
    case kUndoKindPageRecords:
        return UndoObjectData(entry);
    case kUndoKindDeleted:
        return UndoDeleted(entry);
    case kUndoKindChanged:
    case kUndoKindBoardChanged:
    case kUndoKindObject14:
    case kUndoKindObject15:
    case kUndoKindObject16:
    case kUndoKindObject20:
    case kUndoKindTextFrameResized:
        return UndoChanged(entry);
    case kUndoKindSelectionChanged:
        return UndoSelectionChanged(entry);
    case kUndoKindGrouped:
        return UndoGrouped(entry);
    case kUndoKindUngrouped:
        return UndoUngrouped(entry);
    case kUndoKindBoardsMerged:
        return UndoBoardsMerged(entry);
    case kUndoKindStructuresMerged:
        return UndoStructuresMerged(entry);
    case kUndoKindMeasureFromBoard:
        return UndoMeasureFromBoard(entry);
    case kUndoKindZOrder:
        return UndoZOrder(entry);
    case kUndoKindAnimationsDetached:
        return UndoAnimationsDetached(entry);
    case kUndoKindElementsHidden:
    case kUndoKindElementsHighlighted:
        return UndoElementFlags(entry);
    default:
        // A kind no operation writes: the journal cannot be trusted beyond it.
        return FALSE;
    }
}

BOOL CUndoRedo::RedoBody(ReplayEntry& entry)
{
    switch (entry.nKind) {
    case kUndoKindSelection:
    // No body work is needed to redo these; TRUE lets ReplayEntryAt step both indexes as usual.
    case kUndoKindAnimationsDetached:
        return TRUE;
    case kUndoKindCreated:
    case kUndoKindInserted:
        return RedoCreated(entry);
    case kUndoKindTyping:
    case kUndoKindTextFormat:
    case kUndoKindInsertSlide:
    case kUndoKindNewMaster:
    case kUndoKindPagesInserted:
    case kUndoKindDeleteSlide:
    case kUndoKindPageProperties:
    case kUndoKindPageRecords:
        return RedoObjectData(entry);
    case kUndoKindDeleted:
        return RedoDeleted(entry);
    case kUndoKindChanged:
    case kUndoKindBoardChanged:
    case kUndoKindObject14:
    case kUndoKindObject15:
    case kUndoKindObject16:
    case kUndoKindObject20:
    case kUndoKindTextFrameResized:
        return RedoChanged(entry);
    case kUndoKindSelectionChanged:
        return RedoSelectionChanged(entry);
    case kUndoKindGrouped:
        return RedoGrouped(entry);
    case kUndoKindUngrouped:
        return RedoUngrouped(entry);
    case kUndoKindBoardsMerged:
        return RedoBoardsMerged(entry);
    case kUndoKindStructuresMerged:
        return RedoStructuresMerged(entry);
    case kUndoKindMeasureFromBoard:
        return RedoMeasureFromBoard(entry);
    case kUndoKindZOrder:
        return RedoZOrder(entry);
    case kUndoKindElementsHidden:
    case kUndoKindElementsHighlighted:
        return RedoElementFlags(entry);
    default:
        return FALSE;
    }
}

// Undo takes the object away: its type id and redo state go to the redo entry first.
BOOL CUndoRedo::UndoCreated(ReplayEntry& entry)
{
    while (entry.HasMore()) {
        CDrawableObj* pObject = FindDrawable(entry.pIn->ReadLong());
        // The container is checked inside the loop, so an entry without items succeeds even when
        // there is no container.
        if (pObject == nullptr || entry.pContainer == nullptr)
            return FALSE;
        // The type id goes in front of the state because RedoCreated must create the object before
        // the object can read its state. Both are written before RestoreUndoState alters the
        // object.
        m_redoFile.WriteWord(pObject->GetTypeId());
        pObject->SaveRedoState(entry.nKind);
        Deselect(pObject);
        pObject->RestoreUndoState(entry.nKind);
        RemoveAndDestroy(entry.pContainer, pObject);
    }
    return TRUE;
}

// A redone object must come back with the id it had, since a later undo returns to the same undo
// entry and looks the object up by that id.
BOOL CUndoRedo::RedoCreated(ReplayEntry& entry)
{
    while (entry.HasMore()) {
        const WORD wTypeId = entry.pIn->ReadWord();
        CDrawableObj* pObject = CreateObjectOfType(wTypeId);
        // An object with no container to join has no other owner yet, so it is destroyed here
        // before the entry fails.
        if (pObject == nullptr || entry.pContainer == nullptr) {
            DestroyDrawableObject(pObject);
            return FALSE;
        }
        CDocObject* pContainer = entry.pContainer->GetContainerObject();
        // Parent first, then state, then membership: the object can reach its parent while reading
        // its state, and the container receives it complete.
        pObject->SetParent(pContainer);
        pObject->RestoreRedoState(entry.nKind);
        AddObjectToContainer(pContainer, pObject);
        if (entry.nKind == kUndoKindCreated)
            undo_kinds::InvalidateOnPage(pContainer, pObject);
        ActivateObject(pObject, nullptr, TRUE);
    }
    return TRUE;
}

// The object restores its own data and writes its redo data itself.
BOOL CUndoRedo::UndoObjectData(ReplayEntry& entry)
{
    while (entry.HasMore()) {
        // The id is copied as it is read, so that in the redo entry it stands in front of whatever
        // the object writes during RestoreUndoState.
        const LONG nId = undo_io::CopyLong(entry.pIn, &m_redoFile);
        DeselectAll();
        CDocObject* pObject = FindObject(nId);
        if (pObject == nullptr)
            return FALSE;
        pObject->RestoreUndoState(entry.nKind);
    }
    return TRUE;
}

BOOL CUndoRedo::RedoObjectData(ReplayEntry& entry)
{
    while (entry.HasMore()) {
        DeselectAll();
        CDocObject* pObject = FindObject(entry.pIn->ReadLong());
        if (pObject == nullptr)
            return FALSE;
        // The loop takes the next id from wherever the stream stands, so the object has to consume
        // exactly its own redo data.
        pObject->RestoreRedoState(entry.nKind);
    }
    return TRUE;
}

// Items: WORD type id, int32 placeholder flag, int32 placeholder kind, and for a real object
// its state 10. The redo entry holds flag, kind and, for real objects, the new id and state.
BOOL CUndoRedo::UndoDeleted(ReplayEntry& entry)
{
    // The size passed is that of the smallest item, a placeholder: 2 + 4 + 4 = 10 bytes. The state
    // of a real object comes on top.
    const LONG nCount = undo_io::ReadCount(entry.pIn, entry, sizeof(WORD) + 2 * sizeof(LONG));
    m_redoFile.WriteLong(nCount);
    if (entry.pContainer == nullptr)
        return nCount == 0;
    CDocObject* pContainer = entry.pContainer->GetContainerObject();
    for (LONG i = 0; i < nCount; ++i) {
        const WORD wTypeId = entry.pIn->ReadWord();
        const LONG nFlag = undo_io::CopyLong(entry.pIn, &m_redoFile);
        const LONG nPlaceholderKind = undo_io::CopyLong(entry.pIn, &m_redoFile);
        // A placeholder has no object to create: its mark in the container is cleared, and the
        // item ends after the kind in both entries.
        if (nFlag != 0) {
            entry.pContainer->ClearPlaceholderDeleted(nPlaceholderKind);
            continue;
        }
        CDrawableObj* pObject = CreateObjectOfType(wTypeId);
        if (pObject == nullptr)
            return FALSE;
        pObject->SetParent(pContainer);
        pObject->RestoreUndoState(kUndoKindDeleted);
        AddObjectToContainer(pContainer, pObject);
        ActivateObject(pObject, nullptr, TRUE);
        // The id is taken after the object is restored and added, so the redo entry names the id
        // by which RedoDeleted will find it.
        m_redoFile.WriteLong(pObject->GetObjectId());
        pObject->SaveRedoState(kUndoKindDeleted);
    }
    return TRUE;
}

BOOL CUndoRedo::RedoDeleted(ReplayEntry& entry)
{
    // Redo items carry no type id, so the smallest is 4 + 4 = 8 bytes; a real object adds its id
    // and state.
    const LONG nCount = undo_io::ReadCount(entry.pIn, entry, 2 * sizeof(LONG));
    if (entry.pContainer == nullptr)
        return nCount == 0;
    for (LONG i = 0; i < nCount; ++i) {
        const LONG nFlag = entry.pIn->ReadLong();
        const LONG nPlaceholderKind = entry.pIn->ReadLong();
        if (nFlag != 0) {
            entry.pContainer->MarkPlaceholderDeleted(nPlaceholderKind);
            continue;
        }
        CDrawableObj* pObject = FindDrawable(entry.pIn->ReadLong());
        if (pObject == nullptr)
            return FALSE;
        Deselect(pObject);
        // The state is read although the object is about to go, because it lies between this item
        // and the next one in the stream.
        pObject->RestoreRedoState(kUndoKindDeleted);
        RemoveAndDestroy(entry.pContainer, pObject);
    }
    return TRUE;
}

BOOL CUndoRedo::UndoChanged(ReplayEntry& entry)
{
    while (entry.HasMore()) {
        const LONG nId = undo_io::CopyLong(entry.pIn, &m_redoFile);
        CDrawableObj* pObject = FindDrawable(nId);
        if (pObject == nullptr)
            return FALSE;
        // This must come before the restore: once the old state is back, the one that redo needs
        // is gone.
        pObject->SaveRedoState(entry.nKind);
        Deselect(pObject);
        pObject->RestoreUndoState(entry.nKind);
    }
    return TRUE;
}

BOOL CUndoRedo::RedoChanged(ReplayEntry& entry)
{
    DeselectAll();
    while (entry.HasMore()) {
        CDrawableObj* pObject = FindDrawable(entry.pIn->ReadLong());
        if (pObject == nullptr)
            return FALSE;
        pObject->RestoreRedoState(entry.nKind);
    }
    return TRUE;
}

BOOL CUndoRedo::UndoSelectionChanged(ReplayEntry& entry)
{
    // Unlike in UndoChanged, the body starts with a count, which is copied to the redo entry: for
    // 3 objects, redo reads 3 and then three ids, each with its state.
    const LONG nCount = undo_io::ReadCount(entry.pIn, entry, sizeof(LONG));
    m_redoFile.WriteLong(nCount);
    for (LONG i = 0; i < nCount; ++i) {
        const LONG nId = undo_io::CopyLong(entry.pIn, &m_redoFile);
        CDrawableObj* pObject = FindDrawable(nId);
        if (pObject == nullptr)
            return FALSE;
        // The state is handled as kUndoKindChanged, not entry.nKind; RedoSelectionChanged must use
        // the same kind to read back what is saved here.
        pObject->SaveRedoState(kUndoKindChanged);
        pObject->RestoreUndoState(kUndoKindChanged);
    }
    return TRUE;
}

BOOL CUndoRedo::RedoSelectionChanged(ReplayEntry& entry)
{
    DeselectAll();
    const LONG nCount = undo_io::ReadCount(entry.pIn, entry, sizeof(LONG));
    for (LONG i = 0; i < nCount; ++i) {
        CDrawableObj* pObject = FindDrawable(entry.pIn->ReadLong());
        if (pObject == nullptr)
            return FALSE;
        pObject->RestoreRedoState(kUndoKindChanged);
    }
    return TRUE;
}
