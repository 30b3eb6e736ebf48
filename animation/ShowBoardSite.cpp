#include "animation/ShowBoardSite.h"

#include "Pg/MotionList.h"
#include "Pg/PgButtonClick.h"
#include "Pg/PgBase.h"
#include "Pg/PgCollect.h"
#include "Pg/PgView.h"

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

BOOL CProgramBoardSite::HasMovingElements(CDrawableObj* pBoard)
{
    return GetMotionList().IsObjectMoving(dynamic_cast<CPgCollect*>(pBoard)) != 0 ? TRUE : FALSE;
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
    GetMotionList().StopAll();
}

void CProgramBoardSite::StepMotions()
{
    GetMotionList().Step();
}

BOOL CProgramBoardSite::IsRunningBoard(CDrawableObj* pBoard)
{
    return GetMotionList().IsObjectMoving(dynamic_cast<CPgCollect*>(pBoard)) != 0 ? TRUE : FALSE;
}

void CProgramBoardSite::StopBoard(CDrawableObj* pBoard)
{
    if (const auto* pCollect = dynamic_cast<CPgCollect*>(pBoard))
        GetMotionList().StopForBoard(pCollect);
}

BOOL CProgramBoardSite::OfferShowClick(CDrawableObj* pBoard, POINT ptPage, BOOL* pbHideShow)
{
    CPgBase* pButton = FindPgButtonAt(dynamic_cast<CPgCollect*>(pBoard), ptPage, nullptr);
    return pButton != nullptr && RunPgButtonClick(pButton, pbHideShow) ? TRUE : FALSE;
}

BOOL CProgramBoardSite::IsBoardButtonAt(CDrawableObj* pBoard, POINT ptPage)
{
    return FindPgButtonAt(dynamic_cast<CPgCollect*>(pBoard), ptPage, nullptr) != nullptr ? TRUE : FALSE;
}

void CProgramBoardSite::SetShowPlaying(BOOL bPlaying)
{
    PgSetShowPlaying(bPlaying);
}

BOOL CProgramBoardSite::HasAnimatedPictures(CDrawableObj* pBoard)
{
    const auto* pCollect = dynamic_cast<const CPgCollect*>(pBoard);
    if (pCollect == nullptr)
        return FALSE;
    std::vector<CPgInterface*> arrGifs;
    pCollect->CollectGifPictures(&arrGifs);
    return arrGifs.empty() ? FALSE : TRUE;
}
