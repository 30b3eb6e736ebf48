// Deleting the selection as a whole: one undo group with the detached animations and one
// record of kind 10 that holds every deleted object's state, so that one Undo brings them back.

#include <vector>

#include "Pg/MotionList.h"
#include "framework/DrawableObj.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "slides/PagePlaceholderText.h"
#include "slides/RichTextObj.h"
#include "view/SelectTool.h"
#include "view/SelectToolSites.h"

namespace select_delete {

constexpr WORD kTypeIdSlidePicture = 35005;
constexpr int kPicturePlaceholderKind = 10;
constexpr int kUndoStateDeleted = 10;
constexpr int kPlaceholderKindMask = 0xFF;

// The defaults, flag 0 and kind -1, stand for an ordinary object that is to be removed. A non-zero
// flag makes DeleteSelection leave the object in the page.
struct PlaceholderMark {
    LONG nFlag = 0;
    LONG nKind = -1;
};

// A slide placeholder that its master records as deleted stays in the page; the record keeps
// only its kind.
PlaceholderMark MarkPlaceholder(CRichTextObj* pContainer, CDrawableObj* pObject)
{
    PlaceholderMark mark;
    if (pContainer == nullptr)
        return mark;
    if (pObject->GetTypeId() == kTypeIdTextPlaceholder) {
        if (const auto* pText = dynamic_cast<const CPagePlaceholderText*>(pObject)) {
            // Only the low byte is the kind: a value of 0x0205 gives 5.
            const int nKind = pText->GetPlaceholderKind() & kPlaceholderKindMask;
            // If the container does not take the mark, the defaults stay and the text is deleted
            // like any other object.
            if (pContainer->MarkPlaceholderDeleted(nKind))
                mark = PlaceholderMark{1, nKind};
        }
    } else if (pObject->GetTypeId() == kTypeIdSlidePicture) {
        mark = PlaceholderMark{1, kPicturePlaceholderKind};
        if (pContainer->IsMasterContainer())
            pContainer->MarkPlaceholderDeleted(kPicturePlaceholderKind);
    }
    return mark;
}

} // namespace select_delete

int CSelectTool::DeleteSelection()
{
    using namespace select_delete;
    CDrawableObj* pPrimary = GetPrimary();
    if (pPrimary == nullptr)
        return 0;
    // When the primary object lies in the text flow nothing is deleted or recorded; the selection
    // is merely dropped.
    if ((pPrimary->GetStateFlags() & kObjStateInTextFlow) != 0) {
        DeselectAll();
        RefreshSelection(TRUE);
        return 1;
    }
    CUndoRedo* pJournal = GetJournal();
    if (pJournal != nullptr)
        pJournal->BeginGroup();
    // A copy is needed because DeselectAll runs before the loop that still has to visit these
    // objects.
    const std::vector<CDrawableObj*> arrObjects = m_arrSelection;
    // Animations are detached while the objects still exist, inside the undo group but before the
    // deletion record is opened.
    if (m_pPageContainer != nullptr)
        m_pPageContainer->DetachObjectAnimations(arrObjects, /*bRemove=*/TRUE);
    CEasyFile* pFile = nullptr;
    if (pJournal != nullptr) {
        pJournal->BeginRecord(kUndoKindDeleted);
        pFile = pJournal->GetCurrentFile();
        // The record starts with the page and the number of objects, marked placeholders included.
        // Each object then adds its type, flag and kind, and its state only if the flag is 0. One
        // marked text of kind 3 and one ordinary object give page, 2, (type, 1, 3), (type, 0, -1,
        // state).
        pFile->WriteLong(pPrimary->GetPageIndex());
        pFile->WriteLong(static_cast<LONG>(arrObjects.size()));
    }
    DeselectAll();
    for (CDrawableObj* pObject : arrObjects) {
        const PlaceholderMark mark = MarkPlaceholder(m_pPageContainer, pObject);
        if (pFile != nullptr) {
            pFile->WriteWord(pObject->GetTypeId());
            pFile->WriteLong(mark.nFlag);
            pFile->WriteLong(mark.nKind);
        }
        if (mark.nFlag != 0)
            continue;
        // The state must be written before RemoveAndDeleteChild, after which pObject may no longer
        // be used.
        if (pFile != nullptr)
            pObject->SaveUndoState(kUndoStateDeleted);
        // Motions are stopped before the board they may be running on is destroyed.
        if (pObject->GetTypeId() == kTypeIdGeometryBoard)
            MotionList::StopAll();
        if (m_pPageContainer != nullptr)
            m_pPageContainer->RemoveAndDeleteChild(pObject);
    }
    if (pJournal != nullptr)
        pJournal->CommitRecord();
    GetSelectAnimationSite()->UpdatePaneData();
    if (pJournal != nullptr)
        pJournal->EndGroup();
    // No pointer to a deleted object may remain in the list when RefreshSelection runs.
    m_arrSelection.clear();
    RefreshSelection(TRUE);
    return 1;
}
