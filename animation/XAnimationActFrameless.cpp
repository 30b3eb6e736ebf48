// The special actions, which have no frame images: media play, pause and stop, the stroke
// characters of geometry boards, and OLE objects that are not drawn while their action runs.

#include "animation/XAnimationAct.h"

#include <algorithm>

#include "animation/ActionBits.h"
#include "animation/EffectCode.h"
#include "animation/ShowBoardSite.h"
#include "animation/ShowObjectTypes.h"
#include "framework/AssertFailed.h"
#include "framework/DrawableObj.h"
#include "graphics/MediaObj.h"

namespace runner_special {

constexpr WCHAR kSourceSpecialAction[] = u"AnimationAct_SpecialAction";
constexpr WCHAR kSourceResource[] = u"AnimationAct_resource";
// One step per this many milliseconds at a speed of r steps per second: (1000 + r / 2) / r.
constexpr int kStepRoundingMs = 1000;

// Null counts as no board, so callers can pass an action's object without checking it.
BOOL IsBoard(const CDrawableObj* pObject)
{
    return pObject != nullptr && pObject->GetClassTypeId() == kShowTypeGeometryBoard ? TRUE : FALSE;
}

// The last step of a character with n strokes.
int LastStrokeStep(int nStrokes)
{
    return 2 * (std::max(nStrokes, 0) + 1);
}

} // namespace runner_special

using namespace runner_special;

// Puts a special action before its start: one frame with current index -1, which
// ApplySpecialAction later raises to 0. Stroke characters also return to step 0. An action without
// frames is left alone.
void CXAnimationAct::InitSpecialActionFrame(SXAnimationParam* pAction)
{
    if (pAction->nFrameCount == 0)
        return;
    AniFrameState& frame = pAction->pFrames[0];
    frame.nFrameCount = 1;
    frame.nCurrentFrame = -1;
    pAction->nTickTime = pAction->nStartTime;
    pAction->dSpare = 1.0;
    if (pAction->GetEffectClass() == kEffectStroke && pAction->pElement != nullptr)
        GetBoardSite()->SetStrokeStep(pAction->pElement, 0);
}

// Carries out the start of a special action and marks its draw item active for its class.
// EndSpecialAction clears the same mark.
void CXAnimationAct::ApplySpecialAction(SXAnimationParam* pAction)
{
    SXObjectToDraw* pItem = pAction->pDrawItem;
    const int nEffect = pAction->GetEffectIndex();
    switch (pAction->GetEffectClass()) {
    case kEffectMedia:
        if (pItem != nullptr)
            pItem->dwFlags |= kDrawMediaActive;
        if (nEffect == kMediaPlay)
            PlayMedia(pAction);
        else if (nEffect == kMediaPause)
            PauseMedia(pAction);
        else if (nEffect == kMediaStop)
            StopAndRewindMedia(pAction);
        break;
    case kEffectStroke:
        if (pItem != nullptr)
            pItem->dwFlags |= kDrawStrokeActive;
        if (nEffect == kStrokeWrite)
            RestartStrokes(pAction);
        else if (nEffect == kStrokeShowAll)
            ShowAllStrokes(pAction);
        break;
    case kEffectOle:
        // An OLE action does nothing here beyond the mark on its draw item.
        if (pItem != nullptr)
            pItem->dwFlags |= kDrawOleActive;
        break;
    default:
        break;
    }
    // With the single frame of a special action this gives index 0, meaning applied. It must
    // follow the switch, because RestartStrokes reads the old value to tell a first start from a
    // later one.
    if (pAction->nFrameCount > 0)
        pAction->pFrames[0].nCurrentFrame = pAction->pFrames[0].nFrameCount - 1;
}

// Leaves each special action in its final state, even when it is ended halfway. Media is stopped
// and rewound whichever media effect the action has, and its player is hidden.
void CXAnimationAct::EndSpecialAction(SXAnimationParam* pAction)
{
    SXObjectToDraw* pItem = pAction->pDrawItem;
    switch (pAction->GetEffectClass()) {
    case kEffectMedia:
        StopAndRewindMedia(pAction);
        if (CMediaObj* pMedia = GetMediaObject(pAction))
            pMedia->HidePlayer();
        if (pItem != nullptr)
            pItem->dwFlags &= ~kDrawMediaActive;
        break;
    case kEffectStroke:
        // A character still being written jumps to its finished form, so an early end leaves no
        // partial strokes.
        if (pAction->GetEffectIndex() == kStrokeWrite)
            ShowAllStrokes(pAction);
        if (pItem != nullptr)
            pItem->dwFlags &= ~kDrawStrokeActive;
        break;
    case kEffectOle:
        if (pItem != nullptr)
            pItem->dwFlags &= ~kDrawOleActive;
        break;
    default:
        break;
    }
}

void CXAnimationAct::RestartStrokes(SXAnimationParam* pAction)
{
    if (pAction->pElement == nullptr)
        return;
    // Step 0 is set for an action not yet applied. One applied before has a current frame of 0 and
    // continues from the step it had reached.
    if (pAction->nFrameCount == 0 || pAction->pFrames[0].nCurrentFrame < 0)
        GetBoardSite()->SetStrokeStep(pAction->pElement, 0);
    // The wait for the next step begins now, in both cases.
    pAction->nTickTime = m_nShowClock;
}

// Sets the finished mark instead of a counted step, so the number of strokes need not be known.
// AdvanceStrokes and IsStrokeAnimationDone both recognise the mark.
void CXAnimationAct::ShowAllStrokes(SXAnimationParam* pAction)
{
    if (pAction->pElement != nullptr)
        GetBoardSite()->SetStrokeStep(pAction->pElement, kStrokeStepFinished);
}

// Moves a character on by at most one step per call, once its step time has passed on the show
// clock.
void CXAnimationAct::AdvanceStrokes(SXAnimationParam* pAction)
{
    CDrawableObj* pElement = pAction->pElement;
    if (pElement == nullptr)
        return;
    CShowBoardSite* pSite = GetBoardSite();
    // A speed below 1 would divide by zero; such a character writes one step a second.
    const int nSpeed = std::max(pSite->GetStrokeSpeed(pElement), 1);
    // Half the speed is added so that the division rounds to the nearest millisecond: 6 steps per
    // second give (1000 + 3) / 6 = 167 ms, where plain division would give 166.
    const int nStepMs = (kStepRoundingMs + nSpeed / 2) / nSpeed;
    // The step time must be exceeded: at 167 ms per step, the step comes when 168 ms have passed.
    if (m_nShowClock - pAction->nTickTime <= nStepMs)
        return;
    const WORD wStep = pSite->GetStrokeStep(pElement);
    const int nLast = LastStrokeStep(pSite->GetStrokeCount(pElement));
    // The finished mark is tested by itself so that it is never counted up like an ordinary step.
    if (wStep != kStrokeStepFinished && wStep < nLast)
        pSite->SetStrokeStep(pElement, static_cast<WORD>(wStep + 1));
    // The new wait starts from the current clock and not from the due time, so a late call does
    // not cause a burst of steps to catch up.
    pAction->nTickTime = m_nShowClock;
}

// An action without an element counts as done, so nothing waits for strokes that cannot be
// written.
BOOL CXAnimationAct::IsStrokeAnimationDone(SXAnimationParam* pAction)
{
    CDrawableObj* pElement = pAction->pElement;
    if (pElement == nullptr)
        return TRUE;
    CShowBoardSite* pSite = GetBoardSite();
    const WORD wStep = pSite->GetStrokeStep(pElement);
    return wStep == kStrokeStepFinished || wStep >= LastStrokeStep(pSite->GetStrokeCount(pElement)) ? TRUE : FALSE;
}

void CXAnimationAct::StopBoardMotion(SXAnimationParam* pAction)
{
    if (!IsBoard(pAction->pObject))
        return;
    CShowBoardSite* pSite = GetBoardSite();
    // The stop call depends on the board running, but the moving mark below is cleared either way.
    if (pSite->IsRunningBoard(pAction->pObject))
        pSite->StopBoard(pAction->pObject);
    if (pAction->pDrawItem != nullptr)
        pAction->pDrawItem->dwFlags &= ~kDrawBoardMoving;
}

// Stops the stroke actions at work on this action's board. They are found through the draw items,
// since one board can have several of them.
void CXAnimationAct::StopBoardActions(SXAnimationParam* pAction)
{
    if (!IsBoard(pAction->pObject))
        return;
    for (int j = 0; j < GetDrawItemCount(); ++j) {
        const SXObjectToDraw* pItem = GetDrawItem(j);
        if (pItem->pObject != pAction->pObject || (pItem->dwFlags & kDrawStrokeActive) == 0)
            continue;
        // A draw item can be without an action, as after ReplayAtEndState sets -1, so the index is
        // checked before use.
        const int nIndex = pItem->nActionIndex;
        if (nIndex < 0 || nIndex >= GetActionCount() || GetAction(nIndex)->GetEffectClass() != kEffectStroke)
            continue;
        const int nEntry = RunningEntryOf(nIndex);
        // An action missing from the running list or already ended there is not stopped again.
        if (nEntry >= 0 && GetRunningState(nEntry) != kRunEnded)
            StopAction(nIndex, /*bForce=*/FALSE);
    }
}

// Marks each draw item that shows this board, not just the first one found.
void CXAnimationAct::MarkHideShowClicked(CDrawableObj* pBoard)
{
    for (int j = 0; j < GetDrawItemCount(); ++j) {
        SXObjectToDraw* pItem = GetDrawItem(j);
        if (pItem->pObject == pBoard)
            pItem->dwFlags |= kDrawHideShowClicked;
    }
}

// A stroke action is visible unless its own draw item is hidden or the item for the whole object
// is. Other classes assert and count as not visible.
BOOL CXAnimationAct::IsStrokeActionVisible(SXAnimationParam* pAction)
{
    if (pAction->GetEffectClass() != kEffectStroke) {
        AssertFailed(kAssertLevelFatal, kAssertFailedFormat, kSourceSpecialAction, __LINE__);
        return FALSE;
    }
    const SXObjectToDraw* pOwn = pAction->pDrawItem;
    if (pOwn != nullptr && pOwn->IsHidden())
        return FALSE;
    for (int j = 0; j < GetDrawItemCount(); ++j) {
        const SXObjectToDraw* pItem = GetDrawItem(j);
        // Hiding the whole object also hides its parts, although their own items may not carry the
        // hidden mark.
        if (pItem != pOwn && pItem->pObject == pAction->pObject && pItem->nSubId == kSubIdWholeObject && pItem->IsHidden())
            return FALSE;
    }
    return TRUE;
}

// Returns the index of the last matching action, or -1 when none matches. A negative element id
// looks for media.
int CXAnimationAct::FindSpecialAction(int nEffectIndex, LONG nObjectId, LONG nElementId)
{
    int nFound = -1;
    int nAutomatic = 0;
    int nUserMade = 0;
    for (int i = 0; i < GetActionCount(); ++i) {
        const SXAnimationParam* pAction = GetAction(i);
        const SXBuild& build = pAction->build;
        if (pAction->GetEffectIndex() != nEffectIndex || build.nObjectId != nObjectId)
            continue;
        // A click on a stroke element looks for its stroke action, any other click for media.
        const DWORD dwClass = pAction->GetEffectClass();
        const BOOL bMatches = nElementId < 0 ? dwClass == kEffectMedia
                                             : dwClass == kEffectStroke && build.nParagraphId == nElementId;
        if (!bMatches)
            continue;
        nFound = i;
        if (pAction->bAutomatic)
            ++nAutomatic;
        else
            ++nUserMade;
    }
    // The runner adds an action of its own only where the slide has none.
    if (nAutomatic > 1 || (nAutomatic > 0 && nUserMade > 0))
        AssertFailed(kAssertLevelFatal, kAssertFailedFormat, kSourceResource, __LINE__);
    return nFound;
}
