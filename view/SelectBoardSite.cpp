#include "view/SelectBoardSite.h"

#include "Pg/PgBase.h"
#include "Pg/PgCollect.h"
#include "Pg/PgInterface.h"

void CPgSelectBoardSite::GetSelectedElements(CDrawableObj* pBoard, std::vector<CDrawableObj*>* pElements)
{
    if (pElements == nullptr)
        return;
    pElements->clear();
    if (auto* pCollect = dynamic_cast<CPgCollect*>(pBoard))
        pElements->assign(pCollect->GetSelection().begin(), pCollect->GetSelection().end());
}

BOOL CPgSelectBoardSite::IsElementRotatable(CDrawableObj* pElement)
{
    auto* pHandle = dynamic_cast<CPgBase*>(pElement);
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
    return pCollect == nullptr || pCollect->SelectionDeletesAll() ? TRUE : FALSE;
}

int CPgSelectBoardSite::GetHitKind(CDrawableObj* pBoard)
{
    auto* pCollect = dynamic_cast<CPgCollect*>(pBoard);
    return pCollect != nullptr ? pCollect->GetHitIndex() : 0;
}

CDrawableObj* CPgSelectBoardSite::GetElementBoard(CDrawableObj* pElement)
{
    return dynamic_cast<CPgBase*>(pElement) != nullptr ? FindPgCollect(pElement) : nullptr;
}
