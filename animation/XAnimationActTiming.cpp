// Starting actions and advancing them tick by tick: delay, start sound, frames, repeats,
// auto-reverse and the after-effects of a finished action.

#include "animation/XAnimationAct.h"

#include "animation/ActionBits.h"
#include "animation/EffectCode.h"
#include "graphics/MediaObj.h"
#include "mathkit/DibsLink.h"

namespace runner_timing {

// The option word of a special action is no set of options: a media play keeps the position
// it starts at there, and -1 (from the beginning) would read as every option.
BOOL IsAutoReverse(const SXAnimationParam* pAction)
{
    if (IsSpecialActionClass(pAction->GetEffectClass()))
        return FALSE;
    return (pAction->build.effect.dwOption & kOptionAutoReverse) != 0 ? TRUE : FALSE;
}

// The repeat words for "until the next click" and "until the end of the slide" are never
// reached by counting; a count of 0 from a damaged file plays once.
BOOL IsRepeatDone(const SXAnimationParam* pAction)
{
    // Only the bits under kRepeatCountMask hold the count or one of the two "until" words; the
    // rest of dwRepeat plays no part here.
    const DWORD dwCount = pAction->build.effect.dwRepeat & kRepeatCountMask;
    if (dwCount == kRepeatUntilClick || dwCount == kRepeatUntilSlideEnd)
        return FALSE;
    const LONG nCount = dwCount == 0 ? 1 : static_cast<LONG>(dwCount);
    // nRepeatCounter holds finished passes, and AdvanceAction raises it before asking. With a
    // count of 3 the first two passes give 1 and 2 and start again, and the third gives 3 >= 3.
    return pAction->nRepeatCounter >= nCount ? TRUE : FALSE;
}

// The end images and positions become the start ones again; end images of their own go.
void RewindFrames(SXAnimationParam* pAction)
{
    for (int f = 0; f < pAction->nFrameCount; ++f) {
        AniFrameState& frame = pAction->pFrames[f];
        // A frame without an end image of its own points at the start image, so deleting without
        // this test would free the picture that is kept.
        if (frame.pEndImage != frame.pStartImage)
            DibsDeleteDibs(frame.pEndImage);
        if (frame.pEndAlpha != frame.pStartAlpha)
            DibsDeleteDibs(frame.pEndAlpha);
        // From here both pointers share one image, so a second rewind finds nothing to delete.
        frame.pEndImage = frame.pStartImage;
        frame.pEndAlpha = frame.pStartAlpha;
        frame.nEndX = frame.nStartX;
        frame.nEndY = frame.nStartY;
    }
}

} // namespace runner_timing

using namespace runner_timing;

// Makes the action ready and enters it in the running list; AdvanceAction does the rest tick by
// tick. Earlier actions on the same target are stopped first, then their frames are taken over,
// and only then are the action's own frames prepared and reset.
void CXAnimationAct::StartAction(int nIndex)
{
    SXAnimationParam* pAction = GetAction(nIndex);
    if (GetRunningCount() > 0) {
        StopBoardMotion(pAction);
        StopBoardActions(pAction);
    }
    for (int e = 0; e < GetRunningCount(); ++e) {
        const int nRunning = GetRunningAction(e);
        SXAnimationParam* pRunning = GetAction(nRunning);
        if (!IsSameBuildTarget(&pRunning->build, &pAction->build))
            continue;
        // An unforced stop leaves media running that is meant to play on over further slides. When
        // the new action is such a play itself, the earlier one is therefore stopped by force.
        if (GetRunningState(e) != kRunEnded)
            StopAction(nRunning, IsCrossSlideMediaAction(pAction));
        // The new effect starts from the look the earlier one left.
        if (nRunning != nIndex)
            TakeOverFrames(pAction, pRunning);
    }
    SXObjectToDraw* pItem = pAction->pDrawItem;
    // The draw item names the action started last on it.
    if (pItem != nullptr)
        pItem->nActionIndex = nIndex;
    // This has to follow the loop above, so that frames taken over are already in place.
    PrepareActionFrames(pAction, nIndex);
    ResetActionFrames(pAction);
    // Cleared on every start, so the sound is heard again when an action is started a second time.
    pAction->bSoundPlayed = 0;
    // Without frames there is nothing to advance. The action still gets an entry, already ended,
    // so that later look-ups find it, but the flags of its draw item stay as they are.
    if (pAction->nFrameCount == 0) {
        pAction->nRunIndex = AddRunningEntry(nIndex, kRunEnded);
        pAction->nStartTime = m_nShowClock;
        pAction->nSlidesPlayed = 1;
        return;
    }
    // Delay, duration and forced end are all measured as the distance of the show clock from this
    // value.
    pAction->nStartTime = m_nShowClock;
    if (IsSpecialActionClass(pAction->GetEffectClass()))
        InitSpecialActionFrame(pAction);
    else
        BeginAni(pAction);
    pAction->nRunIndex = AddRunningEntry(nIndex, kRunRunning);
    pAction->nSlidesPlayed = 1;
    if (pItem != nullptr) {
        pItem->dwFlags |= kDrawRunning;
        if (pAction->GetEffectClass() == kEffectEntrance)
            pItem->dwFlags &= ~kDrawHidden;
    }
    // The click mark is used up by one start. The media is left paused here; a special action
    // applies its own effect later, when AdvanceFrames finds its frame below 0.
    if (pAction->bStartedByClick) {
        pAction->bStartedByClick = 0;
        if (CMediaObj* pMedia = GetMediaObject(pAction)) {
            pMedia->SetPlayState(kMediaPlaying);
            pMedia->SetPlayState(kMediaPaused);
        }
    }
}

// m_arrRunning and m_arrRunStates are parallel, so both must grow together; the index returned is
// valid for both. It is stored in nRunIndex as a short cut for RunningEntryOf.
int CXAnimationAct::AddRunningEntry(int nActionIndex, int nState)
{
    const int nEntry = m_arrRunning.Add(nActionIndex);
    m_arrRunStates.Add(nState);
    return nEntry;
}

// Moves the frames rather than copying them: afterwards the earlier action has none, so the images
// have a single owner and AdvanceAction reports that action as done. If the earlier action has no
// frames, the new one keeps what it had.
void CXAnimationAct::TakeOverFrames(SXAnimationParam* pAction, SXAnimationParam* pEarlier)
{
    if (pEarlier->pFrames == nullptr)
        return;
    if (pAction->pFrames != nullptr)
        FreeActionFrames(pAction);
    pAction->pFrames = pEarlier->pFrames;
    pAction->nFrameCount = pEarlier->nFrameCount;
    pEarlier->pFrames = nullptr;
    pEarlier->nFrameCount = 0;
    for (int f = 0; f < pAction->nFrameCount; ++f) {
        // Each frame points back at its action and build, and would otherwise still refer to the
        // earlier ones.
        pAction->pFrames[f].pOwner = pAction;
        pAction->pFrames[f].pBuild = &pAction->build;
    }
}

// Starts the action at nIndex and the unbroken row of with-previous actions behind it, and returns
// how many were started. For a click action followed by two with-previous ones and an
// after-previous one, it starts three and returns 3.
int CXAnimationAct::StartActionGroup(int nKind, int nIndex)
{
    if (nIndex < 0 || nIndex >= GetActionCount())
        return 0;
    const LONG nStart = GetAction(nIndex)->GetStart();
    // Only these two kinds demand a matching start type; with another kind the first action is
    // started whatever its type.
    if ((nKind == kStartGroupWithPrevious && nStart != kStartWithPrevious) ||
        (nKind == kStartGroupAfterPrevious && nStart != kStartAfterPrevious))
        return 0;
    StartAction(nIndex);
    int nStarted = 1;
    for (int i = nIndex + 1; i < GetActionCount() && GetAction(i)->GetStart() == kStartWithPrevious; ++i) {
        StartAction(i);
        ++nStarted;
    }
    return nStarted;
}

// An action is forced to its end by moving its nStartTime back by kForcedEndAge, as AdvanceFrames
// does for a preview, so no flag of its own is needed.
BOOL CXAnimationAct::IsForcedToEnd(const SXAnimationParam* pAction) const
{
    return m_nShowClock - pAction->nStartTime >= kForcedEndAge ? TRUE : FALSE;
}

// A delay of 0 is past at once. StartNewCycle moves nStartTime back by the same product, so the
// test also holds for repeats.
BOOL CXAnimationAct::IsPastDelay(const SXAnimationParam* pAction) const
{
    return m_nShowClock - pAction->nStartTime >= pAction->build.effect.nDelay * kDelayUnitMs ? TRUE : FALSE;
}

// One tick of one action: returns 1 when nothing is left to do and 0 while it waits or runs. The
// end of a pass is judged on the frames the previous tick left, before they are moved on.
int CXAnimationAct::AdvanceAction(int nIndex)
{
    SXAnimationParam* pAction = GetAction(nIndex);
    const int nEntry = RunningEntryOf(nIndex);
    if (nEntry < 0 || GetRunningState(nEntry) == kRunFinished)
        return 1;
    if (pAction->nFrameCount == 0)
        return 1;
    // The frame index alone is not enough: it is also -1 at the end of a reverse run and when a
    // special action starts its next pass. The counter and bReverse rule those out, so delay and
    // sound belong to the first pass only.
    const BOOL bBeforeFirstFrame =
        pAction->pFrames[0].nCurrentFrame == -1 && pAction->nRepeatCounter == 0 && !pAction->bReverse;
    if (bBeforeFirstFrame) {
        if (!IsPastDelay(pAction))
            return 0;
        if (!pAction->bSoundPlayed) {
            pAction->bSoundPlayed = 1;
            pAction->build.effect.sound.Play();
        }
    }
    // This must come before the cycle test, which never reports an auto-reverse action as done
    // until bReverse is set.
    UpdateReversePhase(pAction);
    // An action forced to its end ends now, whatever its repeats: one that repeats until the
    // next click would otherwise never end at the click.
    const BOOL bForced = IsForcedToEnd(pAction);
    if (bForced || IsActionCycleDone(pAction)) {
        ++pAction->nRepeatCounter;
        if (bForced || IsRepeatDone(pAction)) {
            ApplyFinishedEffects(nEntry, pAction);
            return 1;
        }
        // A new pass also gets its first advance in this same tick.
        StartNewCycle(pAction);
    }
    AdvanceFrames(pAction);
    return 0;
}

void CXAnimationAct::StartNewCycle(SXAnimationParam* pAction)
{
    // Backdated so that the delay counts as served: at clock 9000 with a delay of 500 ms the start
    // becomes 8500.
    pAction->nStartTime = m_nShowClock - pAction->build.effect.nDelay * kDelayUnitMs;
    pAction->bReverse = 0;
    // Frame -1 makes AdvanceFrames apply the special action once more; other effects work their
    // frame out from the clock.
    if (IsSpecialActionClass(pAction->GetEffectClass()))
        pAction->pFrames[0].nCurrentFrame = -1;
    else
        CalcCurrentAniFrame(pAction);
}

void CXAnimationAct::AdvanceFrames(SXAnimationParam* pAction)
{
    const DWORD dwClass = pAction->GetEffectClass();
    if (!IsSpecialActionClass(dwClass)) {
        CalcCurrentAniFrame(pAction);
        return;
    }
    // The effect is applied once per pass; later ticks only watch the media or write further
    // strokes.
    if (pAction->pFrames[0].nCurrentFrame < 0)
        ApplySpecialAction(pAction);
    const int nEffect = pAction->GetEffectIndex();
    // The counter test keeps the cut-off to one time, because the block itself raises the counter
    // to kRepeatUntilClick.
    if (dwClass == kEffectMedia && nEffect == kMediaPlay && m_nMode != kShowFullScreen &&
        pAction->nRepeatCounter < static_cast<LONG>(kRepeatUntilClick) &&
        m_nShowClock - pAction->nStartTime > pAction->build.effect.nSpeed * kDurationUnitMs) {
        // A preview plays a media action for its set duration only.
        pAction->nStartTime = m_nShowClock - kForcedEndAge;
        // The raised counter tells IsActionCycleDone not to wait for the media's end, and the
        // backdated start makes the next tick finish the action.
        pAction->nRepeatCounter = kRepeatUntilClick;
        pAction->pFrames[0].nCurrentFrame = pAction->pFrames[0].nFrameCount - 1;
        StopAndRewindMedia(pAction);
    }
    if (dwClass == kEffectStroke && nEffect == kStrokeWrite)
        AdvanceStrokes(pAction);
}

void CXAnimationAct::ApplyFinishedEffects(int nEntry, SXAnimationParam* pAction)
{
    m_arrRunStates.ElementAt(nEntry) = kRunFinished;
    m_bRepaint = 1;
    SXObjectToDraw* pItem = pAction->pDrawItem;
    const DWORD dwClass = pAction->GetEffectClass();
    const DWORD dwAfter = pAction->build.effect.dwAfterEffect & kAfterEffectMask;
    if (dwAfter == kAfterEffectHide && pItem != nullptr)
        pItem->dwFlags |= kDrawHidden;
    if (IsSpecialActionClass(dwClass))
        StopMedia(pAction);
    // The flash-once entrance counts with the exits, since its object is gone again when it is
    // over.
    const BOOL bTakesAway = dwClass == kEffectExit ||
                            (dwClass == kEffectEntrance && pAction->GetEffectIndex() == kEntranceFlashOnce);
    if (bTakesAway && pItem != nullptr)
        pItem->dwFlags |= kDrawHiddenAndTakenAway;
    if ((pAction->build.effect.dwOption & kOptionRewind) == 0)
        return;
    if (pItem != nullptr) {
        // A rewound entrance ends hidden, as it was before it began, and a rewound exit drops the
        // bits set just above.
        if (dwClass == kEffectEntrance)
            pItem->dwFlags |= kDrawHidden;
        else if (dwClass == kEffectExit)
            pItem->dwFlags &= ~kDrawHiddenAndTakenAway;
    }
    RewindFrames(pAction);
}

// Turns the action round only when every frame state is on its last step, so the slowest one
// decides. StartNewCycle clears bReverse for the next pass.
void CXAnimationAct::UpdateReversePhase(SXAnimationParam* pAction)
{
    if (!IsAutoReverse(pAction) || pAction->bReverse || pAction->nFrameCount == 0)
        return;
    for (int f = 0; f < pAction->nFrameCount; ++f) {
        const AniFrameState& frame = pAction->pFrames[f];
        if (frame.nCurrentFrame < frame.nFrameCount - 1)
            return;
    }
    pAction->bReverse = 1;
}

BOOL CXAnimationAct::IsActionCycleDone(SXAnimationParam* pAction)
{
    if (IsAutoReverse(pAction) && !pAction->bReverse)
        return FALSE;
    const int nEntry = RunningEntryOf(FindActionIndex(pAction));
    if (nEntry >= 0 && GetRunningState(nEntry) != kRunRunning)
        return TRUE;
    for (int f = 0; f < pAction->nFrameCount; ++f) {
        const AniFrameState& frame = pAction->pFrames[f];
        // With 10 steps a forward run is done at step 9 and a reverse run at -1, after step 0 has
        // been shown.
        const BOOL bDone = pAction->bReverse ? frame.nCurrentFrame < 0 : frame.nCurrentFrame >= frame.nFrameCount - 1;
        if (!bDone)
            return FALSE;
    }
    const DWORD dwClass = pAction->GetEffectClass();
    const int nEffect = pAction->GetEffectIndex();
    if (dwClass == kEffectMedia && nEffect == kMediaPlay) {
        // A play forced to its end has been stopped and rewound: it does not wait for the end.
        if (pAction->nRepeatCounter >= static_cast<LONG>(kRepeatUntilClick))
            return TRUE;
        CMediaObj* pMedia = GetMediaObject(pAction);
        // Without a media object there is no end to wait for, so the pass counts as done.
        return pMedia == nullptr || pMedia->IsAtEnd() ? TRUE : FALSE;
    }
    if (dwClass == kEffectStroke && nEffect == kStrokeWrite)
        return IsStrokeAnimationDone(pAction);
    return TRUE;
}

// Tries the stored entry first and checks that it still leads to this very action, then searches
// all actions; -1 if it is not among them.
int CXAnimationAct::FindActionIndex(const SXAnimationParam* pAction) const
{
    if (pAction->nRunIndex >= 0 && pAction->nRunIndex < GetRunningCount()) {
        const int nIndex = GetRunningAction(pAction->nRunIndex);
        if (nIndex >= 0 && nIndex < GetActionCount() && GetAction(nIndex) == pAction)
            return nIndex;
    }
    for (int i = 0; i < GetActionCount(); ++i) {
        if (GetAction(i) == pAction)
            return i;
    }
    return -1;
}

int CXAnimationAct::RunningEntryOf(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetActionCount())
        return -1;
    const LONG nRunIndex = GetAction(nIndex)->nRunIndex;
    if (nRunIndex >= 0 && nRunIndex < GetRunningCount() && GetRunningAction(nRunIndex) == nIndex)
        return nRunIndex;
    // Searched from the back, so that the latest entry wins when an action has been started more
    // than once.
    for (int e = GetRunningCount() - 1; e >= 0; --e) {
        if (GetRunningAction(e) == nIndex)
            return e;
    }
    return -1;
}

// Null when the action's object is missing or is no media object, so callers must test the result.
CMediaObj* CXAnimationAct::GetMediaObject(const SXAnimationParam* pAction) const
{
    return dynamic_cast<CMediaObj*>(pAction->pObject);
}
