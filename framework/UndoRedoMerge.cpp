// The replay of merged geometry boards and chemical structures, and of a measure made from a
// board, which carries a board merge inside it.

#include "framework/UndoRedo.h"

#include "framework/DrawableGroup.h"
#include "framework/ObjCreate.h"
#include "framework/UndoElementContainer.h"
#include "framework/UndoRedoReplay.h"
#include "framework/UndoSite.h"

namespace undo_merge {

// Same numbers as kObjMsgInvalidatePage and kObjMsgInvalidateObject in undo_kinds; a change to one
// pair must be made in the other.
constexpr UINT kObjMsgInvalidatePageRect = 2320;
constexpr UINT kObjMsgInvalidateObjectRect = 2322;

void InvalidateMerged(CDocObject* pContainer, CDrawableObj* pObject)
{
    pContainer->SendObjectMessage(kObjMsgInvalidateObjectRect, 0, reinterpret_cast<LPARAM>(pObject));
    pContainer->SendObjectMessage(kObjMsgInvalidatePageRect, static_cast<WPARAM>(pObject->GetPageIndex()), 0);
}

// Reads an absolute offset that must lie inside the rest of the entry.
ULONGLONG ReadInnerOffset(const CUndoRedo::ReplayEntry& entry)
{
    // Taken as unsigned, a negative LONG becomes a huge offset and fails the upper limit below.
    const DWORD nOffset = static_cast<DWORD>(entry.pIn->ReadLong());
    // Both limits are allowed: with the stream at 120 and the entry ending at 300, 120 and 300
    // pass while 119 and 301 throw. RunReplay catches the exception and disables the journals.
    if (nOffset < entry.pStream->GetPosition() || nOffset > entry.nEnd)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return nOffset;
}

} // namespace undo_merge

// The container methods below work on this same group; when it is null, the lookups return null or
// FALSE and the changes do nothing.
CDrawableObj* CUndoElementContainer::GetContainerDrawable()
{
    return GetElementGroup();
}

CDocObject* CUndoElementContainer::FindElement(LONG nId)
{
    CDrawableGroup* pGroup = GetElementGroup();
    return pGroup != nullptr ? pGroup->FindElementById(nId) : nullptr;
}

// The element is taken out but must stay alive: UndoStructuresMerged attaches it to the new
// structure next.
BOOL CUndoElementContainer::DetachUndoElement(CDocObject* pElement)
{
    CDrawableGroup* pGroup = GetElementGroup();
    auto* pDrawable = dynamic_cast<CDrawableObj*>(pElement);
    return pGroup != nullptr && pDrawable != nullptr ? pGroup->RemoveElement(pDrawable) : FALSE;
}

void CUndoElementContainer::AttachElement(CDocObject* pElement)
{
    if (CDrawableGroup* pGroup = GetElementGroup())
        pGroup->AddElement(dynamic_cast<CDrawableObj*>(pElement));
}

// Just the elements change hands; pOther itself stays behind for the caller to destroy.
void CUndoElementContainer::TakeElementsFrom(CUndoElementContainer* pOther)
{
    CDrawableGroup* pGroup = GetElementGroup();
    if (pGroup != nullptr && pOther != nullptr)
        pGroup->MergeElementsFrom(pOther->GetElementGroup());
}

void CUndoElementContainer::RecomputeElements()
{
    if (CDrawableGroup* pGroup = GetElementGroup())
        pGroup->Recompute();
}

void CUndoElementContainer::SetElementId(CDocObject* pElement, LONG nId)
{
    if (auto* pDrawable = dynamic_cast<CDrawableObj*>(pElement))
        pDrawable->SetObjectIdDirect(nId);
}

// Drawables go through DestroyDrawableObject. Anything else takes plain delete, and so does null,
// which delete ignores.
void CUndoElementContainer::DestroyElement(CDocObject* pElement)
{
    if (auto* pDrawable = dynamic_cast<CDrawableObj*>(pElement))
        DestroyDrawableObject(pDrawable);
    else
        delete pElement;
}

// Null covers three cases at once: no object, an object that is no element container, and one of
// another merge kind, so a structure is not taken for a board.
CUndoElementContainer* AsElementContainer(CDocObject* pObject, int nMergeKind)
{
    CUndoElementContainer* pContainer = dynamic_cast<CUndoElementContainer*>(pObject);
    return pContainer != nullptr && pContainer->GetMergeKind() == nMergeKind ? pContainer : nullptr;
}

// n, the surviving board's id and state 21, then per merged board its element ids and its
// state 21. Undo splits the merged boards off again as new boards.
BOOL CUndoRedo::UndoBoardsMerged(ReplayEntry& entry)
{
    const LONG nBoards = undo_io::ReadCount(entry.pIn, entry, sizeof(LONG));
    // The count includes the survivor: with 3, the loop from 1 splits off two boards, and the redo
    // body becomes the count, the survivor's id and two new ids.
    m_redoFile.WriteLong(nBoards);
    const LONG nSurvivorId = entry.pIn->ReadLong();
    CUndoElementContainer* pSurvivorSite = AsElementContainer(FindObject(nSurvivorId), kUndoKindBoardsMerged);
    if (pSurvivorSite == nullptr || entry.pContainer == nullptr)
        return FALSE;
    CDrawableGroup* pSurvivor = pSurvivorSite->GetElementGroup();
    CDocObject* pContainer = entry.pContainer->GetContainerObject();
    // RedoBoardsMerged reads the survivor's id right after the count, so this restore must not
    // write anything to the redo entry.
    pSurvivor->RestoreUndoState(kUndoKindBoardsMerged);
    m_redoFile.WriteLong(nSurvivorId);
    for (LONG i = 1; i < nBoards; ++i) {
        const LONG nElements = undo_io::ReadCount(entry.pIn, entry, sizeof(LONG));
        CDrawableObj* pCreated = CreateObjectOfType(kTypeIdGeometryBoard);
        CUndoElementContainer* pBoardSite = AsElementContainer(pCreated, kUndoKindBoardsMerged);
        // Creation failed or gave something other than a board. The object is in no container yet,
        // so it is destroyed here.
        if (pBoardSite == nullptr) {
            DestroyDrawableObject(pCreated);
            return FALSE;
        }
        CDrawableGroup* pBoard = pBoardSite->GetElementGroup();
        pBoard->SetParent(pContainer);
        for (LONG j = 0; j < nElements; ++j) {
            CDrawableObj* pElement = pSurvivor->FindElementById(entry.pIn->ReadLong());
            // Elements already moved, say the first two of five, go back to the survivor before
            // the half-filled board is destroyed.
            if (pElement == nullptr) {
                pSurvivor->MergeElementsFrom(pBoard);
                DestroyDrawableObject(pBoard);
                return FALSE;
            }
            pSurvivor->MoveElementTo(pElement, pBoard);
        }
        // The board's state follows its element ids in the entry, so it is read when the board
        // already holds those elements.
        pBoard->RestoreUndoState(kUndoKindBoardsMerged);
        AddObjectToContainer(pContainer, pBoard);
        pSurvivor->Recompute();
        m_redoFile.WriteLong(pBoard->GetObjectId());
    }
    return TRUE;
}

BOOL CUndoRedo::RedoBoardsMerged(ReplayEntry& entry)
{
    const LONG nBoards = undo_io::ReadCount(entry.pIn, entry, sizeof(LONG));
    CUndoElementContainer* pSurvivorSite =
        AsElementContainer(FindObject(entry.pIn->ReadLong()), kUndoKindBoardsMerged);
    if (pSurvivorSite == nullptr || entry.pContainer == nullptr)
        return FALSE;
    CDrawableGroup* pSurvivor = pSurvivorSite->GetElementGroup();
    for (LONG i = 1; i < nBoards; ++i) {
        CUndoElementContainer* pBoardSite =
            AsElementContainer(FindObject(entry.pIn->ReadLong()), kUndoKindBoardsMerged);
        CDrawableGroup* pBoard = pBoardSite != nullptr ? pBoardSite->GetElementGroup() : nullptr;
        // A survivor listed among its own merged boards would be merged into itself and then
        // destroyed, so such an entry is refused.
        if (pBoard == nullptr || pBoard == pSurvivor)
            return FALSE;
        // The elements must leave the board before it is destroyed in the next step.
        pSurvivor->MergeElementsFrom(pBoard);
        RemoveAndDestroy(entry.pContainer, pBoard);
    }
    // Once is enough here, after the last merge; the undo recomputes after each board it splits
    // off.
    pSurvivor->Recompute();
    undo_merge::InvalidateMerged(entry.pContainer->GetContainerObject(), pSurvivor);
    return TRUE;
}

// As kind 21 with structures and state 11; an element listed for a merged structure that the
// surviving one no longer holds is made anew from its type and takes its old id.
BOOL CUndoRedo::UndoStructuresMerged(ReplayEntry& entry)
{
    const LONG nStructures = undo_io::ReadCount(entry.pIn, entry, sizeof(LONG));
    m_redoFile.WriteLong(nStructures);
    const LONG nSurvivorId = entry.pIn->ReadLong();
    CUndoElementContainer* pSurvivor = AsElementContainer(FindObject(nSurvivorId), kUndoKindStructuresMerged);
    if (pSurvivor == nullptr || pSurvivor->GetContainerDrawable() == nullptr || entry.pContainer == nullptr)
        return FALSE;
    CDocObject* pContainer = entry.pContainer->GetContainerObject();
    // The container test goes by the merge kind, while the state is that of a plain change, hence
    // the two different kinds.
    pSurvivor->GetContainerDrawable()->RestoreUndoState(kUndoKindChanged);
    m_redoFile.WriteLong(nSurvivorId);
    for (LONG i = 1; i < nStructures; ++i) {
        // Each listed element takes 4 + 2 = 6 bytes, its id and its type.
        const LONG nElements = undo_io::ReadCount(entry.pIn, entry, sizeof(LONG) + sizeof(WORD));
        CDrawableObj* pCreated = CreateObjectOfType(kTypeIdChemStructure);
        CUndoElementContainer* pStructure = AsElementContainer(pCreated, kUndoKindStructuresMerged);
        if (pStructure == nullptr) {
            DestroyDrawableObject(pCreated);
            return FALSE;
        }
        pCreated->SetParent(pContainer);
        for (LONG j = 0; j < nElements; ++j) {
            const LONG nElementId = entry.pIn->ReadLong();
            // The type is read for elements that are found as well, though they do not need it, to
            // keep the stream in step.
            const WORD wType = entry.pIn->ReadWord();
            CDocObject* pElement = pSurvivor->FindElement(nElementId);
            if (pElement != nullptr) {
                // The element leaves the survivor before AttachElement below hands it to the new
                // structure, so it is not held by both.
                pSurvivor->DetachUndoElement(pElement);
            } else {
                pElement = pStructure->CreateElement(wType);
                // The elements collected so far return to the survivor, because the unfinished
                // structure is destroyed.
                if (pElement == nullptr) {
                    pSurvivor->TakeElementsFrom(pStructure);
                    DestroyDrawableObject(pCreated);
                    return FALSE;
                }
                // With its old id the new element can be found by lookups that still name it that
                // way.
                pStructure->SetElementId(pElement, nElementId);
            }
            pStructure->AttachElement(pElement);
        }
        pCreated->RestoreUndoState(kUndoKindChanged);
        AddObjectToContainer(pContainer, pCreated);
        pSurvivor->RecomputeElements();
        m_redoFile.WriteLong(pCreated->GetObjectId());
    }
    return TRUE;
}

BOOL CUndoRedo::RedoStructuresMerged(ReplayEntry& entry)
{
    const LONG nStructures = undo_io::ReadCount(entry.pIn, entry, sizeof(LONG));
    CUndoElementContainer* pSurvivor =
        AsElementContainer(FindObject(entry.pIn->ReadLong()), kUndoKindStructuresMerged);
    if (pSurvivor == nullptr || pSurvivor->GetContainerDrawable() == nullptr || entry.pContainer == nullptr)
        return FALSE;
    for (LONG i = 1; i < nStructures; ++i) {
        CUndoElementContainer* pStructure =
            AsElementContainer(FindObject(entry.pIn->ReadLong()), kUndoKindStructuresMerged);
        if (pStructure == nullptr || pStructure == pSurvivor || pStructure->GetContainerDrawable() == nullptr)
            return FALSE;
        pSurvivor->TakeElementsFrom(pStructure);
        // pStructure must not be used after this, since its drawable is destroyed here.
        RemoveAndDestroy(entry.pContainer, pStructure->GetContainerDrawable());
    }
    pSurvivor->RecomputeElements();
    undo_merge::InvalidateMerged(entry.pContainer->GetContainerObject(), pSurvivor->GetContainerDrawable());
    return TRUE;
}

// The undo entry: offset of part B, part A (a kind-21 body), part B (object id, state 13).
// The redo entry: offset of part A', part B' (object id, redo state 13), part A'.
BOOL CUndoRedo::UndoMeasureFromBoard(ReplayEntry& entry)
{
    const ULONGLONG nPartB = undo_merge::ReadInnerOffset(entry);
    // Once the offset is read the stream stands at part A, so the position is kept for later. Part
    // B is undone first, the reverse of the redo, which merges the boards and then restores the
    // object's state.
    const ULONGLONG nPartA = entry.pStream->GetPosition();
    entry.pStream->SeekTo(nPartB);
    const ULONGLONG nRedoOffset = m_pRedoStream->GetPosition();
    // Holds the place of part A's offset in the redo entry, unknown until part B' is written. With
    // this LONG at 400, the id at 404 and a state of 60 bytes, part A' starts at 468; 468 is then
    // written at 400 and the stream returns to 468.
    m_redoFile.WriteLong(0);
    const LONG nId = undo_io::CopyLong(entry.pIn, &m_redoFile);
    CDrawableObj* pObject = FindDrawable(nId);
    if (pObject == nullptr)
        return FALSE;
    pObject->SaveRedoState(kUndoKindBoardChanged);
    Deselect(pObject);
    pObject->RestoreUndoState(kUndoKindBoardChanged);
    // The patch relies on all that was written through m_redoFile having reached m_pRedoStream
    // when its position is read or moved.
    const ULONGLONG nRedoPartA = m_pRedoStream->GetPosition();
    m_pRedoStream->SeekTo(nRedoOffset);
    m_redoFile.WriteLong(static_cast<LONG>(nRedoPartA));
    m_pRedoStream->SeekTo(nRedoPartA);
    entry.pStream->SeekTo(nPartA);
    if (!UndoBoardsMerged(entry))
        return FALSE;
    // The parts were read out of order, so the stream is set to the entry's end, which
    // ReplayEntryAt takes as the end of the body.
    entry.pStream->SeekTo(entry.nEnd);
    return TRUE;
}

BOOL CUndoRedo::RedoMeasureFromBoard(ReplayEntry& entry)
{
    const ULONGLONG nPartA = undo_merge::ReadInnerOffset(entry);
    const ULONGLONG nPartB = entry.pStream->GetPosition();
    // Part A' lies last in the entry but is replayed first: the boards are merged again before the
    // object gets its redo state.
    entry.pStream->SeekTo(nPartA);
    if (!RedoBoardsMerged(entry))
        return FALSE;
    entry.pStream->SeekTo(nPartB);
    CDrawableObj* pObject = FindDrawable(entry.pIn->ReadLong());
    if (pObject == nullptr)
        return FALSE;
    pObject->RestoreRedoState(kUndoKindBoardChanged);
    entry.pStream->SeekTo(entry.nEnd);
    return TRUE;
}
