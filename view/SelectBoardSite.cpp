/*
 * Answers the select tool's questions about geometry boards by casting the generic object to a
 * board or element class and forwarding the call. A board call given an object of another class
 * does nothing or returns a fixed answer. No state is held here; it all lives in the boards and
 * elements.
 */
#include "view/SelectBoardSite.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/PgBoardServices.h"
#include "Pg/board/PgInterface.h"
#include "Pg/shapes/PgVarConstIF.h"
#include "framework/UndoRedo.h"

void CPgSelectBoardSite::GetSelectedElements(CDrawableObj* pBoard, std::vector<CDrawableObj*>* pElements)
{
    if (pElements == nullptr)
        return;
    // Appended: the select tool gathers the elements of every selected board into one list.
    if (auto* pCollect = dynamic_cast<CPgCollect*>(pBoard))
        pElements->insert(pElements->end(), pCollect->GetSelection().begin(), pCollect->GetSelection().end());
}

BOOL CPgSelectBoardSite::IsElementRotatable(CDrawableObj* pElement)
{
    auto* pHandle = dynamic_cast<CPgBase*>(pElement);
    // A handle without an implementation counts as not rotatable.
    return pHandle != nullptr && pHandle->GetImpl() != nullptr && pHandle->GetImpl()->IsRotatable() ? TRUE : FALSE;
}

void CPgSelectBoardSite::RecomputeAll(CDrawableObj* pBoard)
{
    if (auto* pCollect = dynamic_cast<CPgCollect*>(pBoard))
        pCollect->RecomputeAll();
}

BOOL CPgSelectBoardSite::HasHighlights(CDrawableObj* pBoard)
{
    auto* pCollect = dynamic_cast<CPgCollect*>(pBoard);
    return pCollect != nullptr && pCollect->HasTraces() ? TRUE : FALSE;
}

BOOL CPgSelectBoardSite::DeletesWholeBoard(CDrawableObj* pBoard)
{
    auto* pCollect = dynamic_cast<CPgCollect*>(pBoard);
    // An object that is not a geometry board has no inner selection, so Delete takes it whole; the
    // other board queries answer FALSE here.
    return pCollect == nullptr || pCollect->SelectionDeletesAll() ? TRUE : FALSE;
}

void CPgSelectBoardSite::EraseHighlights(CDrawableObj* pBoard, CDC* pDC)
{
    if (auto* pCollect = dynamic_cast<CPgCollect*>(pBoard))
        pCollect->DrawHighlights(pDC);
}

BOOL CPgSelectBoardSite::KeepsSelectionOnDelete(CDrawableObj* pBoard)
{
    auto* pCollect = dynamic_cast<CPgCollect*>(pBoard);
    return pCollect != nullptr && pCollect->IsSelectionKeptOnDelete() ? TRUE : FALSE;
}

BOOL CPgSelectBoardSite::IsEditingMarkText(CDrawableObj* pBoard)
{
    auto* pCollect = dynamic_cast<CPgCollect*>(pBoard);
    return pCollect != nullptr && pCollect->IsEditingMarkText() ? TRUE : FALSE;
}

int CPgSelectBoardSite::GetHitKind(CDrawableObj* pBoard)
{
    auto* pCollect = dynamic_cast<CPgCollect*>(pBoard);
    // Zero is also the answer for an object that is not a geometry board.
    return pCollect != nullptr ? pCollect->GetHitIndex() : 0;
}

CDrawableObj* CPgSelectBoardSite::GetElementBoard(CDrawableObj* pElement)
{
    // The cast comes first so that only board elements reach the search; others give null.
    return dynamic_cast<CPgBase*>(pElement) != nullptr ? FindPgCollect(pElement) : nullptr;
}

BOOL CPgSelectBoardSite::IsConstantVariable(CDrawableObj* pElement)
{
    auto* pHandle = dynamic_cast<CPgBase*>(pElement);
    // The test is on the implementation behind the handle, not on the handle's own class.
    return dynamic_cast<CPgVarConstIF*>(PgImplOf(pHandle)) != nullptr ? TRUE : FALSE;
}

void CPgSelectBoardSite::StepConstant(CDrawableObj* pElement, double dBySteps)
{
    if (auto* pConstant = dynamic_cast<CPgVarConstIF*>(PgImplOf(dynamic_cast<CPgBase*>(pElement))))
        pConstant->StepByKey(dBySteps);
}

void CPgSelectBoardSite::MergeBoards(const std::vector<CDrawableObj*>& arrBoards)
{
    // Other objects are dropped and the order is kept, so the first geometry board is the target:
    // a picture, board A and board B merge into A.
    std::vector<CPgCollect*> arrPgBoards;
    for (CDrawableObj* pObject : arrBoards) {
        if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject))
            arrPgBoards.push_back(pBoard);
    }
    // One board has nothing to merge with, and an empty list has no front element for the call
    // below.
    if (arrPgBoards.size() < 2)
        return;
    // The journal's open record (kind 21) receives the boards' part.
    (void)MergeBoardsIntoFirst(arrPgBoards, GetUndoStateFile(arrPgBoards.front()->GetDocument()));
}
