// The merge command (32977): the selected geometry boards, or the selected chemical
// structures, become the first of them, in one undo step. Structures drawn onto others merge
// the same way.

#include "view/QLViewEditCommands.h"

#include <functional>
#include <vector>

#include "Pg/board/PgCollect.h"
#include "framework/EasyFile.h"
#include "framework/UndoElementContainer.h"
#include "framework/UndoRedo.h"
#include "platform/ui/Document.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"
#include "view/SelectTool.h"
#include "view/SelectToolSites.h"

namespace qlview_merge_command {

// n, the surviving board's id and its state, then per merged board its elements and its
// state, as the journal replays them.
void WriteMergeRecord(CEasyFile* pFile, const std::vector<CDrawableGroup*>& arrGroups)
{
    pFile->WriteLong(static_cast<LONG>(arrGroups.size()));
    pFile->WriteLong(arrGroups.front()->GetObjectId());
    arrGroups.front()->SaveUndoState(kUndoKindBoardsMerged);
    for (size_t i = 1; i < arrGroups.size(); ++i) {
        CDrawableGroup* pGroup = arrGroups[i];
        pFile->WriteLong(pGroup->GetElementCount());
        for (int j = 0; j < pGroup->GetElementCount(); ++j)
            pFile->WriteLong(pGroup->GetElement(j)->GetObjectId());
        pGroup->SaveUndoState(kUndoKindBoardsMerged);
    }
}

std::vector<CDrawableGroup*> GroupsOf(const std::vector<CDrawableObj*>& arrObjects)
{
    std::vector<CDrawableGroup*> arrGroups;
    for (CDrawableObj* pObject : arrObjects) {
        if (auto* pGroup = dynamic_cast<CDrawableGroup*>(pObject))
            arrGroups.push_back(pGroup);
    }
    return arrGroups;
}

// The first object takes the rest in one undo step of the kind: the animation items of the
// objects that go are recorded and removed (the survivor keeps its own), the record holds the
// survivor's page index and what merge writes after it (merge gets no file without a journal),
// and the survivor is selected afterwards.
void MergeInOneStep(CQLView* pView, const std::vector<CDrawableObj*>& arrObjects, int nKind,
                    const std::function<void(CEasyFile*)>& merge)
{
    CRichTextObj* pContainer = pView->GetPageContainer();
    CDrawableObj* pSurvivor = arrObjects.front();
    const std::vector<CDrawableObj*> arrMerged(arrObjects.begin() + 1, arrObjects.end());
    if (CDocument* pDoc = pView->GetDocument())
        pDoc->SetModifiedFlag(TRUE);
    CUndoRedo* pJournal = GetUndoRedo(pContainer->GetDocument());
    if (pJournal != nullptr)
        pJournal->BeginGroup();
    pContainer->DetachObjectAnimations(arrMerged, /*bRemove=*/TRUE);
    CEasyFile* pFile = nullptr;
    if (pJournal != nullptr) {
        pJournal->BeginRecord(nKind);
        pFile = pJournal->GetCurrentFile();
        pFile->WriteLong(pSurvivor->GetPageIndex());
    }
    CSelectTool* pSelect = pView->GetSelectTool();
    pSelect->DeselectAll();
    merge(pFile);
    if (pJournal != nullptr) {
        pJournal->CommitRecord();
        pJournal->EndGroup();
    }
    pSelect->Select(pSurvivor);
    if (pView->m_hWnd != nullptr)
        pView->Invalidate(/*bErase=*/FALSE);
}

} // namespace qlview_merge_command

BOOL CViewEditCommands::CanMergeSelection(CQLView* pView)
{
    const std::vector<CDrawableObj*>& arrSelection = pView->GetSelectTool()->GetSelection();
    if (arrSelection.size() < 2)
        return FALSE;
    const int nClass = arrSelection.front()->GetClassTypeId();
    if (nClass != kTypeIdGeometryBoard && nClass != kTypeIdChemStructure)
        return FALSE;
    int nWithAxes = 0;
    for (CDrawableObj* pObject : arrSelection) {
        if (pObject->GetClassTypeId() != nClass)
            return FALSE;
        if (nClass == kTypeIdGeometryBoard && GetEditCommandSite()->HasCoordinateSystem(pObject))
            ++nWithAxes;
    }
    return nWithAxes <= 1;
}

void CViewEditCommands::MergeSelection(CQLView* pView)
{
    using namespace qlview_merge_command;
    if (pView->GetPageContainer() == nullptr || !CanMergeSelection(pView))
        return;
    CSelectTool* pSelect = pView->GetSelectTool();
    if (pSelect->GetPrimary()->GetClassTypeId() == kTypeIdChemStructure) {
        MergeStructures(pView, std::vector<CDrawableObj*>(pSelect->GetSelection()));
        return;
    }
    const std::vector<CDrawableGroup*> arrGroups = GroupsOf(pSelect->GetSelection());
    if (arrGroups.size() != pSelect->GetSelection().size())
        return;
    CRichTextObj* pContainer = pView->GetPageContainer();
    MergeInOneStep(pView, std::vector<CDrawableObj*>(arrGroups.begin(), arrGroups.end()), kUndoKindBoardsMerged,
                   [&](CEasyFile* pFile) {
                       if (pFile != nullptr)
                           WriteMergeRecord(pFile, arrGroups);
                       CDrawableGroup* pSurvivor = arrGroups.front();
                       for (size_t i = 1; i < arrGroups.size(); ++i) {
                           pSurvivor->MergeElementsFrom(arrGroups[i]);
                           pContainer->RemoveAndDeleteChild(arrGroups[i]);
                       }
                       pSurvivor->Recompute();
                   });
}

void CViewEditCommands::MergeStructures(CQLView* pView, const std::vector<CDrawableObj*>& arrStructures)
{
    if (pView->GetPageContainer() == nullptr || arrStructures.size() < 2)
        return;
    qlview_merge_command::MergeInOneStep(pView, arrStructures, kUndoKindStructuresMerged, [&](CEasyFile*) {
        GetSelectStructureSite()->MergeStructures(arrStructures);
    });
}
