// The replay of grouping, z-order, detached animation items and geometry element switches.

#include "framework/UndoRedo.h"

#include <vector>

#include "framework/DrawableGroup.h"
#include "framework/DrawableObj.h"
#include "framework/IntArray.h"
#include "framework/UndoElementContainer.h"
#include "framework/UndoRedoReplay.h"
#include "framework/UndoSite.h"

namespace undo_structure {

// Groups the listed objects again and gives the group the id it had.
BOOL RegroupObjects(CUndoPageContainer* pContainer, const std::vector<CDrawableObj*>& arrObjects, LONG nGroupId)
{
    // bNoUndo keeps the container from recording this grouping as a new entry while an old one is
    // being replayed.
    CDrawableObj* pGroup = pContainer->GroupObjects(arrObjects.data(), static_cast<int>(arrObjects.size()),
                                                    /*bNoUndo=*/TRUE);
    if (pGroup == nullptr)
        return FALSE;
    // Entries name objects by id, so another entry that mentions this group can find it only under
    // its former id.
    pGroup->SetObjectIdDirect(nGroupId);
    return TRUE;
}

// Carries out one recorded z-order command. A code outside the four cases leaves the object where
// it is.
void ApplyZOrderCode(CUndoPageContainer* pContainer, CDrawableObj* pObject, WORD wCode)
{
    switch (wCode) {
    case kZOrderToTop:
        pContainer->BringObjectToTop(pObject);
        break;
    case kZOrderToBottom:
        pContainer->SendObjectToBottom(pObject);
        break;
    case kZOrderLayerUp:
        pContainer->MoveObjectOneLayer(pObject, /*bDown=*/FALSE);
        break;
    case kZOrderLayerDown:
        pContainer->MoveObjectOneLayer(pObject, /*bDown=*/TRUE);
        break;
    default:
        break;
    }
}

// Swaps top with bottom and up with down; an unknown code gives 0. UndoZOrder needs it only for an
// item that has no former layer to return to.
WORD OppositeZOrderCode(WORD wCode)
{
    switch (wCode) {
    case kZOrderToTop:
        return kZOrderToBottom;
    case kZOrderToBottom:
        return kZOrderToTop;
    case kZOrderLayerUp:
        return kZOrderLayerDown;
    case kZOrderLayerDown:
        return kZOrderLayerUp;
    default:
        return 0;
    }
}

// Entries 31 record the hidden switch, entries 32 the highlighted one.
ElementSwitch SwitchOf(int nKind)
{
    // Whatever is not kUndoKindElementsHidden counts as the highlighted switch, so callers must
    // pass one of the two element kinds.
    return nKind == kUndoKindElementsHidden ? ElementSwitch::Hidden : ElementSwitch::Highlighted;
}

} // namespace undo_structure

// Undo of grouping: the redo entry keeps the group's id and its children's ids.
BOOL CUndoRedo::UndoGrouped(ReplayEntry& entry)
{
    const LONG nGroupId = entry.pIn->ReadLong();
    CDrawableObj* pGroup = FindDrawable(nGroupId);
    if (pGroup == nullptr || entry.pContainer == nullptr)
        return FALSE;
    CIntArray arrIds;
    // The child ids are collected before UngroupObject dissolves the group that lists them. The
    // redo entry becomes group id, count, ids: group 40 with children 7 and 9 is written as 40, 2,
    // 7, 9, the order in which RedoGrouped reads it.
    entry.pContainer->GetGroupChildIds(pGroup, &arrIds);
    m_redoFile.WriteLong(nGroupId);
    m_redoFile.WriteLong(arrIds.GetSize());
    for (int i = 0; i < arrIds.GetSize(); ++i)
        m_redoFile.WriteLong(arrIds[i]);
    // The group leaves the selection first, so that the selection does not hold on to an object
    // the ungrouping takes away.
    Deselect(pGroup);
    entry.pContainer->UngroupObject(pGroup, /*bNoUndo=*/TRUE);
    return TRUE;
}

// Reads what UndoGrouped wrote and looks up the whole child list before it changes the selection
// or the page. A child that cannot be found ends the replay with the objects still ungrouped.
BOOL CUndoRedo::RedoGrouped(ReplayEntry& entry)
{
    const LONG nGroupId = entry.pIn->ReadLong();
    const LONG nCount = undo_io::ReadCount(entry.pIn, entry, sizeof(LONG));
    std::vector<CDrawableObj*> arrObjects;
    for (LONG i = 0; i < nCount; ++i) {
        CDrawableObj* pObject = FindDrawable(entry.pIn->ReadLong());
        if (pObject == nullptr)
            return FALSE;
        arrObjects.push_back(pObject);
    }
    if (entry.pContainer == nullptr)
        return FALSE;
    DeselectAll();
    return undo_structure::RegroupObjects(entry.pContainer, arrObjects, nGroupId);
}

// Copies just the group's id into the redo entry, because RedoUngrouped can take the group apart
// without a child list. As in RedoGrouped, the children are looked up before anything on the page
// changes.
BOOL CUndoRedo::UndoUngrouped(ReplayEntry& entry)
{
    const LONG nGroupId = undo_io::CopyLong(entry.pIn, &m_redoFile);
    const LONG nCount = undo_io::ReadCount(entry.pIn, entry, sizeof(LONG));
    std::vector<CDrawableObj*> arrObjects;
    for (LONG i = 0; i < nCount; ++i) {
        CDrawableObj* pObject = FindDrawable(entry.pIn->ReadLong());
        if (pObject == nullptr)
            return FALSE;
        arrObjects.push_back(pObject);
    }
    if (entry.pContainer == nullptr)
        return FALSE;
    DeselectAll();
    return undo_structure::RegroupObjects(entry.pContainer, arrObjects, nGroupId);
}

// Relies on UndoUngrouped having given the rebuilt group its old id, the one value this entry
// holds.
BOOL CUndoRedo::RedoUngrouped(ReplayEntry& entry)
{
    CDrawableObj* pGroup = FindDrawable(entry.pIn->ReadLong());
    if (pGroup == nullptr || entry.pContainer == nullptr)
        return FALSE;
    Deselect(pGroup);
    entry.pContainer->UngroupObject(pGroup, /*bNoUndo=*/TRUE);
    return TRUE;
}

// Items: id, WORD code and the layer before the change. Undo puts the object back on that
// layer; the redo entry keeps the layer it leaves.
BOOL CUndoRedo::UndoZOrder(ReplayEntry& entry)
{
    // The items carry no count: each takes 4 + 2 + 4 = 10 bytes, and the loop runs until the
    // stream reaches the entry's end. An item whose object is not found stops the replay, with the
    // items before it already moved.
    while (entry.HasMore()) {
        const LONG nId = entry.pIn->ReadLong();
        const WORD wCode = entry.pIn->ReadWord();
        const LONG nFormerLayer = entry.pIn->ReadLong();
        CDrawableObj* pObject = FindDrawable(nId);
        if (pObject == nullptr || entry.pContainer == nullptr)
            return FALSE;
        m_redoFile.WriteLong(nId);
        m_redoFile.WriteWord(wCode);
        // The layer has to be asked for before the move below, or the redo entry would hold the
        // layer the object arrives at.
        m_redoFile.WriteLong(entry.pContainer->GetObjectLayer(pObject));
        // A negative layer is no position, as GetObjectLayer gives -1 for an object that is not on
        // its page, so the command is reversed instead. Layer 0 is a real position, the bottom.
        if (nFormerLayer >= 0)
            entry.pContainer->MoveObjectToLayer(pObject, nFormerLayer);
        else
            undo_structure::ApplyZOrderCode(entry.pContainer, pObject, undo_structure::OppositeZOrderCode(wCode));
    }
    return TRUE;
}

// Repeats the recorded commands in the entry's order. The stored layer is not used, but it must
// still be read, or the next item would start four bytes early.
BOOL CUndoRedo::RedoZOrder(ReplayEntry& entry)
{
    while (entry.HasMore()) {
        const LONG nId = entry.pIn->ReadLong();
        const WORD wCode = entry.pIn->ReadWord();
        (void)entry.pIn->ReadLong();
        CDrawableObj* pObject = FindDrawable(nId);
        if (pObject == nullptr || entry.pContainer == nullptr)
            return FALSE;
        undo_structure::ApplyZOrderCode(entry.pContainer, pObject, wCode);
    }
    return TRUE;
}

// The container reads its items from the entry onto the page the entry names.
BOOL CUndoRedo::UndoAnimationsDetached(ReplayEntry& entry)
{
    CUndoPageContainer* pContainer = dynamic_cast<CUndoPageContainer*>(FindObject(entry.pIn->ReadLong()));
    if (pContainer == nullptr)
        return FALSE;
    pContainer->RestoreDetachedAnimations(entry.nPageIndex);
    // However much the container read, the stream ends up at the entry's end, where whatever
    // follows the entry begins.
    entry.pStream->SeekTo(entry.nEnd);
    return TRUE;
}

// Boards, their elements and each element's switch before the change; undo sets the stored
// value, redo its opposite.
BOOL CUndoRedo::UndoElementFlags(ReplayEntry& entry)
{
    // A board needs at least 8 bytes, its id and its element count. With 20 bytes left, a count of
    // 3 would need 24 and throws before the loop starts.
    const LONG nBoards = undo_io::ReadCount(entry.pIn, entry, 2 * sizeof(LONG));
    m_redoFile.WriteLong(nBoards);
    for (LONG i = 0; i < nBoards; ++i) {
        CUndoElementContainer* pBoard =
            AsElementContainer(FindObject(undo_io::CopyLong(entry.pIn, &m_redoFile)), kUndoKindBoardsMerged);
        const LONG nElements = undo_io::ReadCount(entry.pIn, entry, 2 * sizeof(LONG));
        m_redoFile.WriteLong(nElements);
        if (pBoard == nullptr)
            return FALSE;
        for (LONG j = 0; j < nElements; ++j) {
            CDrawableObj* pElement =
                pBoard->GetElementGroup()->FindElementById(undo_io::CopyLong(entry.pIn, &m_redoFile));
            // The copied value is still the one from before the change, which is why redo has to
            // invert it. A stored 0 makes undo switch the element off and redo switch it on.
            const LONG nValue = undo_io::CopyLong(entry.pIn, &m_redoFile);
            if (!pBoard->SetElementSwitch(pElement, undo_structure::SwitchOf(entry.nKind), nValue != 0))
                return FALSE;
        }
    }
    return TRUE;
}

// Walks the same layout as UndoElementFlags without writing anything, and passes on the inverse of
// each stored value.
BOOL CUndoRedo::RedoElementFlags(ReplayEntry& entry)
{
    const LONG nBoards = undo_io::ReadCount(entry.pIn, entry, 2 * sizeof(LONG));
    for (LONG i = 0; i < nBoards; ++i) {
        CUndoElementContainer* pBoard =
            AsElementContainer(FindObject(entry.pIn->ReadLong()), kUndoKindBoardsMerged);
        const LONG nElements = undo_io::ReadCount(entry.pIn, entry, 2 * sizeof(LONG));
        if (pBoard == nullptr)
            return FALSE;
        for (LONG j = 0; j < nElements; ++j) {
            CDrawableObj* pElement = pBoard->GetElementGroup()->FindElementById(entry.pIn->ReadLong());
            const LONG nValue = entry.pIn->ReadLong();
            if (!pBoard->SetElementSwitch(pElement, undo_structure::SwitchOf(entry.nKind), nValue == 0))
                return FALSE;
        }
    }
    return TRUE;
}
