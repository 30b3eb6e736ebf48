/*
 * Answers the show runner's questions about geometry boards by casting the drawable it is handed
 * to CPgCollect, or looking up an element's stroke script, and forwarding the call. Stroke queries
 * on a drawable of another kind get a neutral answer: no elements, no strokes, or a finished
 * character. The site keeps no state of its own. Stroke frames live in the elements' scripts, and
 * movement is asked of the one motion list that the step and stop calls also drive.
 */
#include "animation/ShowBoardSite.h"

#include "Pg/shapes/MotionList.h"
#include "Pg/shapes/PgButtonClick.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/shapes/PgHanziScript.h"
#include "Pg/PgView.h"

CDrawableObj* CProgramBoardSite::FindElement(CDrawableObj* pBoard, LONG nElementId)
{
    // The cast gives null for a null board as well as for a drawable of another type, so one test
    // covers both.
    auto* pCollect = dynamic_cast<CPgCollect*>(pBoard);
    return pCollect != nullptr ? pCollect->FindObjectByIdInLists(nElementId) : nullptr;
}

BOOL CProgramBoardSite::HasStrokeElements(CDrawableObj* pBoard)
{
    const auto* pCollect = dynamic_cast<CPgCollect*>(pBoard);
    return pCollect != nullptr && pCollect->HasStrokeScript() ? TRUE : FALSE;
}

void CProgramBoardSite::CollectStrokeElements(CDrawableObj* pBoard, std::vector<CDrawableObj*>* pElements)
{
    // Cleared before the type test, so a drawable that is no board leaves an empty list and not
    // the elements of an earlier call.
    pElements->clear();
    const auto* pCollect = dynamic_cast<CPgCollect*>(pBoard);
    if (pCollect == nullptr)
        return;
    for (CPgBase* pElement : pCollect->GetObjects()) {
        if (PgHanziScriptOf(pElement) != nullptr)
            pElements->push_back(pElement);
    }
}

BOOL CProgramBoardSite::HasMovingElements(CDrawableObj* pBoard)
{
    return GetMotionList().IsObjectMoving(dynamic_cast<CPgCollect*>(pBoard)) != 0 ? TRUE : FALSE;
}

WORD CProgramBoardSite::GetStrokeStep(CDrawableObj* pElement)
{
    const CPgHanziScript* pScript = PgHanziScriptOf(pElement);
    // An element without a script reports the finished step, 0xFFFF, so it never looks like a
    // character still being written.
    return pScript != nullptr ? pScript->Stroke().GetFrame() : kStrokeStepFinished;
}

void CProgramBoardSite::SetStrokeStep(CDrawableObj* pElement, WORD wStep)
{
    if (CPgHanziScript* pScript = PgHanziScriptOf(pElement))
        pScript->Stroke().SetFrame(wStep);
}

// The runner counts 2 (n + 1) steps: n is the character's strokes times its flashes, so that
// it stops at the frame after the written character.
int CProgramBoardSite::GetStrokeCount(CDrawableObj* pElement)
{
    const CPgHanziScript* pScript = PgHanziScriptOf(pElement);
    // With 5 strokes and 2 flashes n is 10, and the runner counts 2 (10 + 1) = 22 steps.
    return pScript != nullptr ? pScript->Stroke().GetStrokeCount() * pScript->Stroke().GetFlashes() : 0;
}

int CProgramBoardSite::GetStrokeSpeed(CDrawableObj* pElement)
{
    const CPgHanziScript* pScript = PgHanziScriptOf(pElement);
    return pScript != nullptr ? pScript->Stroke().GetFrequency() : 1;
}

void CProgramBoardSite::DrawStrokeElement(CDrawableObj* pElement, CDC* pDC, CUnitMapper* pMapper)
{
    CPgHanziScript* pScript = PgHanziScriptOf(pElement);
    if (pScript == nullptr)
        return;
    // The scope object has to live until the draw call returns, so keep it a named local ahead of
    // the call.
    CPgDrawMapperScope scope(pMapper);
    pScript->DrawCharacterAtFrame(pDC, pMapper, pScript->Stroke().GetFrame());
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
    // *pbHideShow is handed on only when a button was found. On a miss it keeps the caller's
    // value, so the caller must set it beforehand.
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
    // The list serves only the emptiness test and is gathered again on each call; none of its
    // pointers are kept.
    std::vector<CPgInterface*> arrGifs;
    pCollect->CollectGifPictures(&arrGifs);
    return arrGifs.empty() ? FALSE : TRUE;
}
