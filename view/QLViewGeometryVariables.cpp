// The shared frame of the variable, vector and motion commands: the command's dialog is asked
// once, before anything changes, then each pass merges the selected boards into the first in
// one journal record (kind 23) and lets the board make the element from the creation record.
// A cancelled dialog, an export that cannot be bound or a family the command does not take ends
// the command with the document and the journal as they were.

#include "view/QLViewGeometryVariables.h"

#include "Pg/AniBtnParam.h"
#include "Pg/PgBase.h"
#include "Pg/PgCollect.h"
#include "framework/EasyFile.h"
#include "framework/ObselMemFile.h"
#include "framework/UndoElementContainer.h"
#include "framework/UndoRedo.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Document.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"
#include "view/QLViewEditCommands.h"
#include "view/SelectTool.h"

VariableAnswer::VariableAnswer() = default;
VariableAnswer::~VariableAnswer() = default;

namespace qlview_geometry_variables {

// The selected objects that are geometry boards, the first selected first.
std::vector<CPgCollect*> SelectedBoards(CQLView* pView)
{
    std::vector<CPgCollect*> arrBoards;
    for (CDrawableObj* pObject : pView->GetSelectTool()->GetSelection()) {
        if (pObject->GetClassTypeId() != kTypeIdGeometryBoard)
            continue;
        if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject))
            arrBoards.push_back(pBoard);
    }
    return arrBoards;
}

// The selected geometry elements of the boards, each board's in the order they were picked.
std::vector<CPgBase*> SelectedElements(const std::vector<CPgCollect*>& arrBoards)
{
    std::vector<CPgBase*> arrElements;
    for (CPgCollect* pBoard : arrBoards)
        arrElements.insert(arrElements.end(), pBoard->GetSelectionOrder().begin(), pBoard->GetSelectionOrder().end());
    return arrElements;
}

// Opens the journal record of one pass: the board's page index, the place of the board's own
// part, and the merge of the other boards into the board; the board writes its part when it
// makes the element. Without a journal the boards merge all the same.
void MergeInConstructionRecord(CQLView* pView, CPgCollect* pBoard, const std::vector<CPgCollect*>& arrOthers)
{
    CUndoRedo* pJournal = GetUndoRedo(pBoard->GetDocument());
    std::vector<CDrawableGroup*> arrGroups{pBoard};
    arrGroups.insert(arrGroups.end(), arrOthers.begin(), arrOthers.end());
    CRichTextObj* pContainer = pView->GetPageContainer();
    if (pContainer != nullptr && !arrOthers.empty())
        pContainer->DetachObjectAnimations(std::vector<CDrawableObj*>(arrOthers.begin(), arrOthers.end()), /*bRemove=*/TRUE);
    if (pJournal == nullptr) {
        CViewEditCommands::MergeBoards(pContainer, arrGroups, nullptr);
        return;
    }
    pJournal->BeginRecord(kUndoKindMeasureFromBoard);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(pBoard->GetPageIndex());
    CObselMemFile* pStream = pJournal->GetCurrentStream();
    const ULONGLONG nSlot = pStream->GetPosition();
    pFile->WriteLong(0);
    CViewEditCommands::MergeBoards(pContainer, arrGroups, pFile);
    const ULONGLONG nBoardPart = pStream->GetPosition();
    pStream->SeekTo(nSlot);
    pFile->WriteLong(static_cast<LONG>(nBoardPart));
    pStream->SeekTo(nBoardPart);
}

// The pass made nothing: a merge still stands, so its record is closed with the board's state.
void CloseRecordWithoutElement(CPgCollect* pBoard, BOOL bMerged)
{
    CUndoRedo* pJournal = GetUndoRedo(pBoard->GetDocument());
    if (pJournal == nullptr || !bMerged)
        return;
    pJournal->GetCurrentFile()->WriteLong(pBoard->GetObjectId());
    pBoard->SaveUndoState(kUndoKindBoardChanged);
    pJournal->CommitRecord();
}

// One pass: the board with the pass's elements selected in it makes the element.
int RunPass(CQLView* pView, CPgCollect* pBoard, std::vector<CPgCollect*>* parrOthers,
            const std::vector<CPgBase*>& arrSelected, PgCreateParams* pParams)
{
    CSelectTool* pSelect = pView->GetSelectTool();
    pSelect->DeselectAll();
    const BOOL bMerged = !parrOthers->empty();
    MergeInConstructionRecord(pView, pBoard, *parrOthers);
    parrOthers->clear();
    pSelect->Select(pBoard);
    pBoard->ClearSelection();
    for (CPgBase* pElement : arrSelected)
        (void)pBoard->AddToSelection(pElement);
    const int nMade = pBoard->CreateFromSelection(pParams, -1);
    if (nMade == 0)
        CloseRecordWithoutElement(pBoard, bMerged);
    return nMade;
}

// The journal's group of the command, with its collecting mark; both end with the command.
class CCommandGroup {
public:
    explicit CCommandGroup(CUndoRedo* pJournal) : m_pJournal(pJournal)
    {
        if (m_pJournal == nullptr)
            return;
        m_pJournal->BeginGroup();
        m_pJournal->SetLock(1);
    }
    ~CCommandGroup()
    {
        if (m_pJournal == nullptr)
            return;
        m_pJournal->SetLock(0);
        m_pJournal->EndGroup();
    }
    CCommandGroup(const CCommandGroup&) = delete;
    CCommandGroup& operator=(const CCommandGroup&) = delete;

private:
    CUndoRedo* m_pJournal;
};

// The per-element commands make one element for each source, the centre (when the command has
// one) selected with it; every other command makes one element from the whole selection.
int RunPasses(CQLView* pView, UINT nID, std::vector<CPgCollect*> arrBoards, const std::vector<CPgBase*>& arrSources,
              CPgBase* pCentre, VariableAnswer* pAnswer)
{
    CPgCollect* pBoard = arrBoards.front();
    std::vector<CPgCollect*> arrOthers(arrBoards.begin() + 1, arrBoards.end());
    CCommandGroup group(GetUndoRedo(pBoard->GetDocument()));
    if (!IsPerElementCommand(nID)) {
        PgCreateParams params = pAnswer->fields;
        return RunPass(pView, pBoard, &arrOthers, arrSources, &params);
    }
    int nMade = 0;
    for (CPgBase* pSource : arrSources) {
        PgCreateParams params = pAnswer->fields;
        params.wImplClass = GetTransformedClass(nID, pSource, &params);
        CPtrArray definition;
        definition.Add(pSource);
        definition.Add(pCentre != nullptr ? pCentre : pAnswer->pVector);
        params.pTransformParents = &definition;
        std::vector<CPgBase*> arrSelected{pSource};
        if (pCentre != nullptr)
            arrSelected.push_back(pCentre);
        nMade += RunPass(pView, pBoard, &arrOthers, arrSelected, &params);
    }
    return nMade;
}

void FinishCommand(CQLView* pView, int nMade)
{
    pView->SetCurrentTool(pView->GetSelectTool(), 0);
    pView->GetSelectTool()->RefreshSelection(FALSE);
    if (nMade > 0) {
        if (CDocument* pDoc = pView->GetDocument())
            pDoc->SetModifiedFlag(TRUE);
    }
    if (pView->m_hWnd != nullptr)
        pView->Invalidate(/*bErase=*/FALSE);
}

// A per-element command whose sources include a family it does not take does nothing at all.
BOOL TakesEverySource(UINT nID, const std::vector<CPgBase*>& arrSources)
{
    if (!IsPerElementCommand(nID))
        return TRUE;
    if (arrSources.empty())
        return FALSE;
    for (CPgBase* pSource : arrSources) {
        PgCreateParams probe;
        if (GetTransformedClass(nID, pSource, &probe) == 0)
            return FALSE;
    }
    return TRUE;
}

} // namespace qlview_geometry_variables

void CQLView::OnVariableCommand(UINT nID)
{
    using namespace qlview_geometry_variables;
    WORD wClass = 0;
    if (!IsVariableCommand(nID) || !LookupCommandTypeId(static_cast<int>(nID), &wClass, /*bShowMessage=*/TRUE))
        return;
    if (nID == kCmdColorControl && EditExistingColorControl(this))
        return;
    const std::vector<CPgCollect*> arrBoards = SelectedBoards(this);
    if (arrBoards.empty())
        return;
    std::vector<CPgBase*> arrSources = SelectedElements(arrBoards);
    CPgBase* pCentre = nullptr;
    if (HasCentrePoint(nID) && !arrSources.empty()) {
        pCentre = arrSources.back();
        arrSources.pop_back();
    }
    VariableAnswer answer;
    answer.fields.wImplClass = wClass;
    if (!TakesEverySource(nID, arrSources) || !AskVariableDialog(this, nID, arrBoards.front(), arrSources, &answer)) {
        FinishCommand(this, 0);
        return;
    }
    FinishCommand(this, RunPasses(this, nID, arrBoards, arrSources, pCentre, &answer));
}

void CQLView::OnUpdateVariableCommand(CCmdUI* pCmdUI)
{
    using namespace qlview_geometry_variables;
    pCmdUI->Enable(FALSE);
    if (!LookupCommandTypeId(static_cast<int>(pCmdUI->m_nID), nullptr, /*bShowMessage=*/FALSE))
        return;
    const std::vector<CDrawableObj*>& arrSelection = GetSelectTool()->GetSelection();
    if (arrSelection.size() != 1 || arrSelection.front()->GetClassTypeId() != kTypeIdGeometryBoard)
        return;
    auto* pBoard = dynamic_cast<CPgCollect*>(arrSelection.front());
    if (pBoard != nullptr && IsVariableCommandEnabled(this, pCmdUI->m_nID, pBoard))
        pCmdUI->Enable(TRUE);
}
