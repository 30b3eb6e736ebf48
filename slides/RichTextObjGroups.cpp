// Grouping the objects of a page into one group object and taking a group apart, each with
// its undo records (the animation items and associations first, then the group itself).

#include <algorithm>
#include <vector>

#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/IntArray.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "platform/ui/Document.h"
#include "slides/PageGroup.h"
#include "slides/RichTextObj.h"

namespace rich_text_groups {

// Views redraw everything after grouping, the selection after ungrouping.
constexpr LPARAM kHintGrouped = 6;
constexpr LPARAM kHintUngrouped = 4;

// An empty rectangle adds nothing, so a union can start from all zeros. Joining {0, 0, 0, 0} with
// {50, 60, 90, 80} gives {50, 60, 90, 80}; a plain minimum would pull the corner to the origin.
// Two empty ones give the second.
RECT UnionSkipEmpty(const RECT& a, const RECT& b)
{
    const bool bEmptyA = a.left >= a.right || a.top >= a.bottom;
    const bool bEmptyB = b.left >= b.right || b.top >= b.bottom;
    if (bEmptyA)
        return b;
    if (bEmptyB)
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

} // namespace rich_text_groups

void CRichTextObj::MarkModifiedAndUpdate(LPARAM lHint)
{
    CDocumentSite* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    // The modified flag belongs to CDocument, and a site that is not one is left unmarked; its
    // views are still updated.
    if (auto* pDocument = dynamic_cast<CDocument*>(pDoc))
        pDocument->SetModifiedFlag();
    UpdatePaneData(-1);
    pDoc->UpdateViews(nullptr, lHint, nullptr);
}

// Moves the objects from their pages into a new group and returns it, or null. All the checks come
// before the first object is detached, so a null result leaves the pages as they were.
CDrawableObj* CRichTextObj::GroupObjects(CDrawableObj* const* ppObjects, int nCount, BOOL bNoUndo)
{
    if (ppObjects == nullptr || nCount <= 0 || PageOf(ppObjects[0]) == nullptr)
        return nullptr;
    const std::vector<CDrawableObj*> arrObjects(ppObjects, ppObjects + nCount);
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = GetDocument();
    create.wTypeId = kTypeIdGroupObject;
    CDrawableObj* pGroup = CreateDrawableObject(GetDocument(), &create);
    auto* pChildren = dynamic_cast<CPageGroupChildren*>(pGroup);
    if (pChildren == nullptr) {
        DestroyDrawableObject(pGroup);
        return nullptr;
    }
    pGroup->SetParent(this);
    // A null journal stands for no undo in the rest of the method. The animation items are
    // detached only when there is a journal.
    CUndoRedo* pJournal = bNoUndo ? nullptr : GetUndoRedo(GetDocument());
    if (pJournal != nullptr) {
        pJournal->BeginGroup();
        DetachObjectAnimations(arrObjects, /*bRemove=*/TRUE);
        pJournal->BeginRecord(kUndoKindGrouped);
    }
    RECT rcUnion = {0, 0, 0, 0};
    for (CDrawableObj* pObject : arrObjects) {
        // Only the first object was checked for a page, so a later one may have none and is then
        // just added to the group.
        if (CPageInfo* pPage = PageOf(pObject))
            pPage->DetachObject(pObject);
        rcUnion = rich_text_groups::UnionSkipEmpty(rcUnion, pObject->GetBoundsRect());
    }
    pChildren->AddChildren(arrObjects);
    pGroup->SetBounds(rcUnion.left, rcUnion.top, rcUnion.right, rcUnion.bottom);
    // AddObjectToContainer is given no page, so the group must carry its index beforehand. It
    // lands on the first object's page.
    pGroup->SetPageIndex(arrObjects.front()->GetPageIndex());
    AddObjectToContainer(this, pGroup);
    ActivateObject(pGroup, nullptr, TRUE);
    if (m_pView != nullptr) {
        m_pView->ReturnToSelectionTool();
        m_pView->SelectOnly(pGroup);
    }
    if (pJournal != nullptr) {
        CEasyFile* pFile = pJournal->GetCurrentFile();
        // The record body is the page index, then the group's id; code that reads kUndoKindGrouped
        // depends on this order.
        pFile->WriteLong(pGroup->GetPageIndex());
        pFile->WriteLong(pGroup->GetObjectId());
        pJournal->CommitRecord();
        pJournal->EndGroup();
    }
    MarkModifiedAndUpdate(rich_text_groups::kHintGrouped);
    return pGroup;
}

// Puts the children back on the group's page and destroys the group, so the caller's pointer is
// dead afterwards. An object that is no group, or has no page, is left alone.
void CRichTextObj::UngroupObject(CDrawableObj* pGroup, BOOL bNoUndo)
{
    auto* pChildren = dynamic_cast<CPageGroupChildren*>(pGroup);
    CPageInfo* pPage = PageOf(pGroup);
    if (pChildren == nullptr || pPage == nullptr)
        return;
    // Read now because the group is destroyed before the children need it.
    const int nPage = pGroup->GetPageIndex();
    CUndoRedo* pJournal = bNoUndo ? nullptr : GetUndoRedo(GetDocument());
    if (pJournal != nullptr) {
        pJournal->BeginGroup();
        DetachObjectAnimations(std::vector<CDrawableObj*>{pGroup}, /*bRemove=*/TRUE);
        // The record stays open across the whole operation: the group's id has to be written while
        // the group exists, the children's ids follow once they are back. Group 12 on page 3 with
        // children 7 and 8 gives 3, 12, 2, 7, 8.
        pJournal->BeginRecord(kUndoKindUngrouped);
        pJournal->GetCurrentFile()->WriteLong(nPage);
        pJournal->GetCurrentFile()->WriteLong(pGroup->GetObjectId());
    }
    pPage->DetachObject(pGroup);
    // The selection is cleared before the group is destroyed, so the view does not go on holding
    // it as selected.
    if (m_pView != nullptr) {
        m_pView->DeselectAll();
        m_pView->ReturnToSelectionTool();
    }
    // The children must leave the group before it is destroyed, as they live on as objects of the
    // page.
    const std::vector<CDrawableObj*> arrChildren = pChildren->TakeChildren();
    DestroyDrawableObject(pGroup);
    for (CDrawableObj* pChild : arrChildren) {
        pChild->SetPageIndex(nPage);
        pChild->SetParent(this);
        AddObjectToContainer(this, pChild);
        if (m_pView != nullptr)
            m_pView->Select(pChild);
    }
    if (pJournal != nullptr) {
        CEasyFile* pFile = pJournal->GetCurrentFile();
        pFile->WriteLong(static_cast<LONG>(arrChildren.size()));
        for (CDrawableObj* pChild : arrChildren)
            pFile->WriteLong(pChild->GetObjectId());
        pJournal->CommitRecord();
        pJournal->EndGroup();
    }
    // Comes after the undo group is closed and the children are selected, so the views redraw the
    // finished state.
    MarkModifiedAndUpdate(rich_text_groups::kHintUngrouped);
}

// Anything but a group, or a null list, leaves the list untouched.
void CRichTextObj::GetGroupChildIds(CDrawableObj* pGroup, CIntArray* pIds)
{
    if (const auto* pChildren = dynamic_cast<const CPageGroupChildren*>(pGroup); pChildren != nullptr && pIds != nullptr)
        pChildren->GetChildIds(pIds);
}
