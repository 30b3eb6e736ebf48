// Stopping actions, bringing them to their end, and the questions the show step asks about
// the running list before it moves on.

#include "animation/XAnimationAct.h"

#include <algorithm>

#include "animation/ActionBits.h"
#include "animation/EffectCode.h"

namespace runner_stop {

BOOL IsRepeatingToSlideEnd(const SXAnimationParam* pAction)
{
    return (pAction->build.effect.dwRepeat & kRepeatCountMask) == kRepeatUntilSlideEnd ? TRUE : FALSE;
}

BOOL IsDurationEmphasisAction(const SXAnimationParam* pAction)
{
    return IsDurationEmphasis(pAction->GetEffectClass(), pAction->GetEffectIndex());
}

// The speed field is compared with the until-slide-end value only for a duration emphasis; for
// other effects the same value does not count.
BOOL LastsToSlideEnd(const SXAnimationParam* pAction)
{
    return IsDurationEmphasisAction(pAction) && pAction->build.effect.nSpeed == kDurationUntilSlideEnd ? TRUE : FALSE;
}

} // namespace runner_stop

using namespace runner_stop;

// Once m_bStopped is set no media action qualifies, so stopping and finishing then treat media
// like the other actions.
BOOL CXAnimationAct::IsCrossSlideMediaAction(const SXAnimationParam* pAction) const
{
    return m_bStopped == 0 && pAction->GetEffectClass() == kEffectMedia && pAction->build.effect.nMediaStop > 0
               ? TRUE
               : FALSE;
}

// With nMediaStop at 3, the answer is TRUE while nSlidesPlayed is 0, 1 or 2 and FALSE from 3 on.
BOOL CXAnimationAct::HasSlidesLeftToPlay(const SXAnimationParam* pAction) const
{
    return IsCrossSlideMediaAction(pAction) && pAction->nSlidesPlayed < pAction->build.effect.nMediaStop ? TRUE : FALSE;
}

// Backdates the start so that the action's age on the show clock equals kForcedEndAge, then
// recalculates the current frames from it. Special classes get only the new start time; callers
// follow with AdvanceAction to apply the result.
void CXAnimationAct::ForceToEnd(SXAnimationParam* pAction)
{
    pAction->nStartTime = m_nShowClock - kForcedEndAge;
    if (!IsSpecialActionClass(pAction->GetEffectClass()))
        CalcCurrentAniFrame(pAction);
}

// Takes an index into the action list, not into the running list. An action that is not in the
// running list, or has already ended, is left alone, so a repeated call does nothing.
void CXAnimationAct::StopAction(int nIndex, BOOL bForce)
{
    const int nEntry = RunningEntryOf(nIndex);
    if (nEntry < 0 || GetRunningState(nEntry) == kRunEnded)
        return;
    SXAnimationParam* pAction = GetAction(nIndex);
    const BOOL bUnfinished = GetRunningState(nEntry) == kRunRunning;
    // Media that plays on over the next slides keeps playing.
    if (bUnfinished && !bForce && HasSlidesLeftToPlay(pAction))
        return;
    // An entry already in the finished state skips this and goes straight to the cleanup below.
    if (bUnfinished) {
        ForceToEnd(pAction);
        AdvanceAction(nIndex);
    }
    m_arrRunStates.ElementAt(nEntry) = kRunEnded;
    // Without the running flag and an action index, the draw item is no longer drawn from effect
    // frames and draws itself; -1 fails the range checks made before an action is looked up.
    if (SXObjectToDraw* pItem = pAction->pDrawItem) {
        pItem->dwFlags &= ~kDrawRunning;
        pItem->nActionIndex = -1;
    }
    if (IsSpecialActionClass(pAction->GetEffectClass()))
        EndSpecialAction(pAction);
    else
        EndAni(pAction);
}

// Brings running entries to their end and returns how many, without the cleanup StopAction does.
// bAll also includes effects that last or repeat until the slide ends, but media with slides left
// to play is passed over even then.
int CXAnimationAct::FinishRunningActions(BOOL bAll)
{
    int nFinished = 0;
    for (int e = 0; e < GetRunningCount(); ++e) {
        if (GetRunningState(e) != kRunRunning)
            continue;
        const int nIndex = GetRunningAction(e);
        SXAnimationParam* pAction = GetAction(nIndex);
        const BOOL bDuration = IsDurationEmphasisAction(pAction);
        if ((bDuration && LastsToSlideEnd(pAction) && !bAll) || (IsRepeatingToSlideEnd(pAction) && !bAll) ||
            HasSlidesLeftToPlay(pAction))
            continue;
        ForceToEnd(pAction);
        // A duration emphasis shows its changed look to the end: its first frame state (and
        // only that one, whatever its place in the running list) shows at least frame 1.
        if (bDuration && pAction->nFrameCount > 0) {
            AniFrameState& frame = pAction->pFrames[0];
            // The mark is the lower of 1 and the last frame index: 5 frames give 1, while 1 or 0
            // frames give 0. A current frame already past the mark is kept.
            const LONG nMark = std::min<LONG>(1, std::max<LONG>(0, frame.nFrameCount - 1));
            frame.nCurrentFrame = std::max(frame.nCurrentFrame, nMark);
        }
        const int nEffect = pAction->GetEffectIndex();
        if (pAction->GetEffectClass() == kEffectMedia && nEffect == kMediaPlay)
            StopAndRewindMedia(pAction);
        if (pAction->GetEffectClass() == kEffectStroke && nEffect == kStrokeWrite)
            ShowAllStrokes(pAction);
        AdvanceAction(nIndex);
        ++nFinished;
    }
    return nFinished;
}

// Searches from the newest running entry back, whatever its state, so ended actions count as
// started. Returns -1 when none matches.
int CXAnimationAct::GetLastStartedClickAction()
{
    for (int e = GetRunningCount() - 1; e >= 0; --e) {
        const int nIndex = GetRunningAction(e);
        const SXAnimationParam* pAction = GetAction(nIndex);
        if (pAction->GetStart() < 0 && !pAction->bStartedByClick)
            return nIndex;
    }
    return -1;
}

BOOL CXAnimationAct::AreBlockingActionsDone(BOOL bIncludeTriggered)
{
    for (int e = 0; e < GetRunningCount(); ++e) {
        if (GetRunningState(e) != kRunRunning)
            continue;
        const SXAnimationParam* pAction = GetAction(GetRunningAction(e));
        // Actions with a start value of zero or more hold the show up only when the caller asks
        // for them.
        if (pAction->GetStart() >= 0 && !bIncludeTriggered)
            continue;
        if (IsCrossSlideMediaAction(pAction) || IsRepeatingToSlideEnd(pAction))
            continue;
        // Outside full-screen mode an emphasis lasting to the slide's end still blocks.
        if (m_nMode == kShowFullScreen && LastsToSlideEnd(pAction))
            continue;
        return FALSE;
    }
    return TRUE;
}

BOOL CXAnimationAct::AreAllActionsComplete()
{
    const int nCount = GetActionCount();
    if (nCount == 0)
        return TRUE;
    // If the last of 5 actions has a negative start value and the newest match is index 2, then 2
    // < 4 and the slide is not complete; -1 gives the same answer.
    if (GetAction(nCount - 1)->GetStart() < 0 && GetLastStartedClickAction() < nCount - 1)
        return FALSE;
    return AreBlockingActionsDone(TRUE);
}

// Forcing stops media that would otherwise play on over later slides; finished entries are cleaned
// up too.
void CXAnimationAct::StopAllActions()
{
    for (int e = 0; e < GetRunningCount(); ++e) {
        if (GetRunningState(e) != kRunEnded)
            StopAction(GetRunningAction(e), /*bForce=*/TRUE);
    }
}

// The running list holds indices into the action list, and the run states are parallel to it, so
// all are emptied together.
void CXAnimationAct::ClearSlideLists()
{
    for (int i = 0; i < GetActionCount(); ++i)
        FreeAction(GetAction(i));
    m_arrActions.RemoveAll();
    for (int j = 0; j < GetDrawItemCount(); ++j)
        FreeDrawItem(GetDrawItem(j));
    m_arrDrawItems.RemoveAll();
    m_arrRunning.RemoveAll();
    m_arrRunStates.RemoveAll();
}

// Actions are linked to draw items only after hidden master items are removed and text actions
// expanded; carried-over items are merged last.
void CXAnimationAct::PrepareSlideLists(CRichTextObj* pContainer, const std::vector<CDrawableObj*>& arrPageObjects,
                                       const std::vector<SXBuild*>& arrBuilds)
{
    AddPageActions(pContainer, arrPageObjects, arrBuilds);
    BuildDrawList(arrPageObjects);
    RemoveHiddenMasterItems();
    PropagateTextOptions();
    ExpandTextActions();
    LinkActionsToDrawItems(/*bKeepVisibility=*/FALSE);
    MergeCarriedOver();
}
