#include "animation/ShowBoardSite.h"

#include "Pg/MotionList.h"
#include "Pg/PgBase.h"
#include "Pg/PgCollect.h"

CDrawableObj* CProgramBoardSite::FindElement(CDrawableObj* pBoard, LONG nElementId)
{
    auto* pCollect = dynamic_cast<CPgCollect*>(pBoard);
    return pCollect != nullptr ? pCollect->FindObjectByIdInLists(nElementId) : nullptr;
}

BOOL CProgramBoardSite::HasStrokeElements(CDrawableObj* /*pBoard*/)
{
    return FALSE;
}

void CProgramBoardSite::CollectStrokeElements(CDrawableObj* /*pBoard*/, std::vector<CDrawableObj*>* pElements)
{
    pElements->clear();
}

BOOL CProgramBoardSite::HasMovingElements(CDrawableObj* /*pBoard*/)
{
    return FALSE;
}

WORD CProgramBoardSite::GetStrokeStep(CDrawableObj* /*pElement*/)
{
    return kStrokeStepFinished;
}

void CProgramBoardSite::SetStrokeStep(CDrawableObj* /*pElement*/, WORD /*wStep*/) {}

int CProgramBoardSite::GetStrokeCount(CDrawableObj* /*pElement*/)
{
    return 0;
}

int CProgramBoardSite::GetStrokeSpeed(CDrawableObj* /*pElement*/)
{
    return 1;
}

void CProgramBoardSite::StopAllMotions()
{
    MotionList::StopAll();
}

void CProgramBoardSite::StepMotions() {}

BOOL CProgramBoardSite::IsRunningBoard(CDrawableObj* /*pBoard*/)
{
    return FALSE;
}

void CProgramBoardSite::StopBoard(CDrawableObj* /*pBoard*/) {}
