// The shared frame of the variable, vector and motion commands: the command's dialog is asked
// once, before anything changes, then each pass merges the selected boards into the first in
// one journal record (kind 23) and lets the board make the element from the creation record.
// A cancelled dialog, an export that cannot be bound or a family the command does not take ends
// the command with the document and the journal as they were.

#include "view/QLViewGeometryVariables.h"

#include "Pg/AniBtnParam.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "framework/UndoElementContainer.h"
#include "framework/UndoRedo.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Document.h"
#include "slides/RichTextObj.h"
#include "view/GeometryCommandDispatch.h"
#include "view/QLView.h"
#include "view/QLViewConstructions.h"
#include "view/QLViewEditCommands.h"
#include "view/SelectTool.h"

VariableAnswer::VariableAnswer() = default;
VariableAnswer::~VariableAnswer() = default;

namespace qlview_geometry_variables {

// One pass: the boards merge into the first in the pass's journal record (kind 23), and the
// board, with the pass's elements selected in it, makes the element and writes its part.
int RunPass(CQLView* pView, const std::vector<CPgCollect*>& arrBoards, const std::vector<CPgBase*>& arrSelected,
            PgCreateParams* pParams)
{
    CPgCollect* pBoard = arrBoards.front();
    CSelectTool* pSelect = pView->GetSelectTool();
    pSelect->DeselectAll();
    CUndoRedo* pJournal = GetUndoRedo(pBoard->GetDocument());
    CRichTextObj* pContainer = pView->GetPageContainer();
    if (arrBoards.size() > 1 && pContainer != nullptr)
        (void)pContainer->DetachObjectAnimations(std::vector<CDrawableObj*>(arrBoards.begin() + 1, arrBoards.end()),
                                                 /*bRemove=*/TRUE);
    if (pJournal != nullptr)
        pJournal->BeginRecord(kUndoKindMeasureFromBoard);
    WriteConstructionMerge(pJournal, arrBoards);
    pSelect->Select(pBoard);
    pBoard->ClearSelection();
    for (CPgBase* pElement : arrSelected)
        (void)pBoard->AddToSelection(pElement);
    pBoard->SetCreationClass(pParams->wImplClass);
    const int nMade = pBoard->CreateFromSelection(pParams, -1);
    if (nMade == 0 && arrBoards.size() > 1 && pJournal != nullptr)
        CommitConstructionMergeAlone(pJournal, pBoard);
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
// one) selected with it; every other command makes one element from the whole selection. The
// first pass merges the boards; the others find them merged.
int RunPasses(CQLView* pView, UINT nID, const std::vector<CPgCollect*>& arrBoards,
              const std::vector<CPgBase*>& arrSources, CPgBase* pCentre, VariableAnswer* pAnswer)
{
    CPgCollect* pBoard = arrBoards.front();
    CCommandGroup group(GetUndoRedo(pBoard->GetDocument()));
    if (!IsPerElementCommand(nID)) {
        PgCreateParams params = pAnswer->fields;
        return RunPass(pView, arrBoards, arrSources, &params);
    }
    int nMade = 0;
    std::vector<CPgCollect*> arrPassBoards = arrBoards;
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
        nMade += RunPass(pView, arrPassBoards, arrSelected, &params);
        arrPassBoards.resize(1);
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

BOOL RunVariableCommand(CQLView* pView, UINT nID)
{
    pView->OnVariableCommand(nID);
    return TRUE;
}

BOOL UpdateVariableCommand(CQLView* pView, CCmdUI* pCmdUI)
{
    pView->OnUpdateVariableCommand(pCmdUI);
    return TRUE;
}

const GeometryCommandRow kVariableCommandRows[] = {
    {kVariableCommandFirst, kVariableCommandLast, &RunVariableCommand, &UpdateVariableCommand},
};
GEOMETRY_COMMAND_ROWS(kVariableCommandRows);

} // namespace qlview_geometry_variables

void CQLView::OnVariableCommand(UINT nID)
{
    using namespace qlview_geometry_variables;
    WORD wClass = 0;
    if (!IsVariableCommand(nID) || !LookupCommandTypeId(static_cast<int>(nID), &wClass, /*bShowMessage=*/TRUE))
        return;
    if (nID == kCmdColorControl && EditExistingColorControl(this))
        return;
    const std::vector<CPgCollect*> arrBoards = GetSelectedGeometryBoards(this);
    if (arrBoards.empty())
        return;
    std::vector<CPgBase*> arrSources = GetSelectedGeometryElements(arrBoards);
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
