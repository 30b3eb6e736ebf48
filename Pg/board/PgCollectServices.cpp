// The board's queries, its enumerators for the dialog library and the merge of boards.

#include "Pg/board/PgCollect.h"

#include "Pg/board/PgBase.h"
#include "Pg/PgBoardServices.h"
#include "Pg/PgElementSites.h"
// FIXME: the board reaches the variable element; needs a variable-value interface the board declares (what a dependent point or transform reads of a variable).
#include "Pg/shapes/PgVarIF.h"
#include "framework/CmdObject.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "mathkit/FormulaFunctionVariable.h"
#include "mathkit/GeoMath.h"

namespace pg_collect_services {

constexpr UINT kObjMsgInvalidatePage = 2320;
constexpr UINT kObjMsgInvalidateObject = 2322;

// Answers 1 because a 0 would end the walk in ForEachVector.
int CountOne(CPgBase* /*pHandle*/, CPgInterface* /*pImpl*/, void* pUser)
{
    ++*static_cast<int*>(pUser);
    return 1;
}

// The record's variable slots hold what the variable enumerator handed the library: element
// handles.
double ReadVariableValue(const CPgVarIF* pSlot)
{
    // The slot is typed as a variable but must not be used as one: it is turned back into the
    // handle that EnumVariables stored in param.pVariable. A handle that is no variable reads as
    // 0.0.
    const CPgVarIF* pVariable = PgVarOf(reinterpret_cast<const CPgBase*>(pSlot));
    return pVariable != nullptr ? pVariable->GetValue() : 0.0;
}

} // namespace pg_collect_services

// Walks the element list from its end to its start. A callback answer of 0 stops the walk;
// otherwise the last answer is returned, so 0 can also mean that the board has no vectors.
int CPgCollect::ForEachVector(VectorCallback pfnCallback, void* pUser) const
{
    int nResult = 0;
    for (auto it = m_arrObjects.rbegin(); it != m_arrObjects.rend(); ++it) {
        CPgInterface* pImpl = (*it)->GetImpl();
        if (pImpl->GetFamilyId() != kPgFamilyVector)
            continue;
        nResult = pfnCallback(*it, pImpl, pUser);
        if (nResult == 0)
            return 0;
    }
    return nResult;
}

int CPgCollect::CountVectors() const
{
    int nCount = 0;
    (void)ForEachVector(&pg_collect_services::CountOne, &nCount);
    return nCount;
}

// Adds to the caller's map without clearing it, so one map can gather several boards, while the
// return value counts this board alone.
int CPgCollect::CountElementsByType(std::map<int, int>* pCounts) const
{
    int nCounted = 0;
    for (CPgBase* pEntry : m_arrDrawOrder) {
        if (pEntry == nullptr)
            continue;
        ++(*pCounts)[pEntry->GetClassTypeId()];
        ++nCounted;
    }
    return nCounted;
}

int CPgCollect::EnumVariables(ENUMPGVARITEMFUNC pfnItem, void* pUser) const
{
    const auto* pUserRecord = static_cast<const PGVARENUMUSER*>(pUser);
    // pUser is read here as a PGVARENUMUSER and also handed on, so it must be that record or null.
    // Ids are compared as unsigned numbers: for a current id of 12, variable 11 is offered and 12
    // is not, and a current id of -1 ranks as the highest.
    const auto* pCurrent = pUserRecord != nullptr ? static_cast<const CPgBase*>(pUserRecord->pCurrent) : nullptr;
    int nResult = 0;
    for (auto it = m_arrObjects.rbegin(); it != m_arrObjects.rend(); ++it) {
        CPgVarIF* pVariable = PgVarOf(*it);
        if (pVariable == nullptr)
            continue;
        // A variable is offered only to elements made after it.
        if (pCurrent != nullptr &&
            static_cast<DWORD>((*it)->GetObjectId()) >= static_cast<DWORD>(pCurrent->GetObjectId()))
            continue;
        CString strName;
        pVariable->GetName(strName);
        PGVARPARAM param;
        param.dValue = pVariable->GetValue();
        param.pVariable = *it;
        param.byUnit = pVariable->GetDisplayFlags();
        param.byFlags = static_cast<BYTE>(pVariable->GetKind());
        // The record and the name are locals of this pass, so a callback that wants them later
        // must copy them. An answer of 0 ends the walk.
        nResult = pfnItem(&param, &strName, pUser);
        if (nResult == 0)
            return 0;
    }
    return nResult;
}

int CPgCollect::EnumVectors(ENUMPGVECTORITEMFUNC pfnItem, void* pUser) const
{
    int nResult = 0;
    for (auto it = m_arrObjects.rbegin(); it != m_arrObjects.rend(); ++it) {
        CPgInterface* pImpl = (*it)->GetImpl();
        if (pImpl->GetFamilyId() != kPgFamilyVector)
            continue;
        CString strName;
        pImpl->GetCaption(strName);
        nResult = pfnItem(*it, &strName, pUser);
        if (nResult == 0)
            return 0;
    }
    return nResult;
}

// pBoard must have been made from a CDrawableObj pointer, since it is cast back to that type
// before the dynamic_cast tests for a board. A drawable that is not a board gives 0.
int EnumPgVarCallback(void* pBoard, ENUMPGVARITEMFUNC pfnItem, void* pUser)
{
    const auto* pCollect = dynamic_cast<const CPgCollect*>(static_cast<CDrawableObj*>(pBoard));
    return pCollect != nullptr && pfnItem != nullptr ? pCollect->EnumVariables(pfnItem, pUser) : 0;
}

int EnumPgVectorCallback(void* pBoard, ENUMPGVECTORITEMFUNC pfnItem, void* pUser)
{
    const auto* pCollect = dynamic_cast<const CPgCollect*>(static_cast<CDrawableObj*>(pBoard));
    return pCollect != nullptr && pfnItem != nullptr ? pCollect->EnumVectors(pfnItem, pUser) : 0;
}

// Merges the later boards into the first, gathers the area to redraw and tells the first board's
// parent. With a file it records the board count and the first id, then the element ids of each
// merged board, and saves undo states. Without a parent nothing is redrawn and the result is 0.
LRESULT MergeBoardsIntoFirst(const std::vector<CPgCollect*>& arrBoards, CEasyFile* pFile)
{
    using namespace pg_collect_services;
    if (arrBoards.empty())
        return 0;
    CPgCollect* pFirst = arrBoards.front();
    if (pFile != nullptr) {
        pFile->WriteLong(static_cast<LONG>(arrBoards.size()));
        pFile->WriteLong(pFirst->GetObjectId());
        pFirst->SaveUndoState(kUndoKindBoardsMerged);
    }
    RECT rcAll = {0, 0, 0, 0};
    pFirst->GetBounds(&rcAll);
    CDocObject* pOwner = pFirst->GetParent();
    for (size_t i = 1; i < arrBoards.size(); ++i) {
        CPgCollect* pBoard = arrBoards[i];
        if (pBoard == nullptr || pBoard == pFirst)
            continue;
        if (pFile != nullptr) {
            pFile->WriteLong(static_cast<LONG>(pBoard->GetObjects().size()));
            // Written before MergeBoard runs, while the list still tells which elements belong to
            // this board.
            for (CPgBase* pElement : pBoard->GetObjects())
                pFile->WriteLong(pElement->GetObjectId());
            pBoard->SaveUndoState(kUndoKindBoardsMerged);
        }
        RECT rcBoard = {0, 0, 0, 0};
        pBoard->GetBounds(&rcBoard);
        UnionRectSkipEmpty(&rcAll, &rcBoard);
        pFirst->MergeBoard(pBoard);
        if (pOwner != nullptr)
            pOwner->SendObjectMessage(kObjMsgRemoveChild, 0, reinterpret_cast<LPARAM>(pBoard));
    }
    RECT rcFirst = {0, 0, 0, 0};
    // Asked again after the merge, so that the redrawn area covers the first board both before and
    // after it.
    pFirst->GetBounds(&rcFirst);
    UnionRectSkipEmpty(&rcAll, &rcFirst);
    if (pOwner == nullptr)
        return 0;
    pOwner->SendObjectMessage(kObjMsgInvalidateObject, 0, reinterpret_cast<LPARAM>(pFirst));
    return pOwner->SendObjectMessage(kObjMsgInvalidatePage, static_cast<WPARAM>(pFirst->GetPageIndex()),
                                     reinterpret_cast<LPARAM>(&rcAll));
}

void BindFunctionVariableValues()
{
    SetFunctionVariableValueReader(&pg_collect_services::ReadVariableValue);
}
