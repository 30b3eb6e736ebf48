// The slide transition of a show position through the transition library, and the forward
// and backward steps of the show.

#include "animation/XAnimationAct.h"

#include <cstring>
#include <vector>

#include "animation/ActionBits.h"
#include "animation/EffectCode.h"
#include "animation/ShowBoardSite.h"
#include "animation/SXBuild.h"
#include "animation/TransitionLibrary.h"
#include "framework/AssertFailed.h"
#include "platform/base/Time.h"
#include "platform/gdi/Gdi.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"

namespace runner_transition {

// Units per step of the slide's stored advance time, so a stored 50 becomes 50 * 100 = 5000 ms in
// BeginTrans.
constexpr LONG kAdvanceUnitMs = 100;
// An ended transition is moved this far into the past, so its last frame is drawn.
constexpr DWORD kEndTransitionAge = 2000;

DWORD TicksSince(DWORD dwStart, DWORD dwNow)
{
    return dwNow >= dwStart ? dwNow - dwStart : dwNow - dwStart - 1;
}

} // namespace runner_transition

using namespace runner_transition;

// Sets up the move to the current slide: the old picture goes to m_pFrom, the new slide is
// composed and copied to m_pTo, and StartTransition then runs the transition between the two. When
// there is no valid slide or page it returns after the first copy and leaves the transition state
// as it was.
void CXAnimationAct::BeginTrans()
{
    GetBoardSite()->StopAllMotions();
    // The composition still holds the picture of the old slide here. ComposeFrame below overwrites
    // it, so this copy has to come first.
    CopyImage(m_pFrom, m_pComposition);
    const LONG nSlide = GetCurrentSlide();
    const CPageInfo* pPage = m_pContainer != nullptr ? m_pContainer->GetPage(nSlide) : nullptr;
    if (nSlide < 0 || pPage == nullptr)
        return;
    m_trans.pDestination = m_pComposition;
    m_trans.pOld = m_pFrom;
    m_trans.pNew = m_pTo;
    std::memset(m_trans.callerData, 0, sizeof(m_trans.callerData));
    m_trans.transition = pPage->GetTransition();
    m_trans.nLastDrawn = 0;
    m_trans.nFrameCount = 0;
    // With a count of 0 and a current frame of -1, the test in DrawTransFrame reads -1 >= -1. A
    // transition whose count stays 0 therefore reports itself finished at once.
    m_trans.nCurrentFrame = -1;
    const BOOL bAfterTime = (m_trans.transition.wFlags & kTransFlagAdvanceAfterTime) != 0 ? TRUE : FALSE;
    SetAdvanceTime(bAfterTime ? static_cast<LONG>(m_trans.transition.dwAdvanceTime) * kAdvanceUnitMs : kNoAdvanceTimeMs);
    // -1 marks a show clock that has not started. EndTransition sets it to 0 once the transition
    // is over.
    m_nShowClock = -1;
    m_dwLastTick = 0;
    m_nPendingAction = kPendingNone;
    if (m_bFlushDue) {
        ::GdiFlush();
        m_bFlushDue = FALSE;
    }
    m_nBlank = kBlankNone;
    m_bInkHidden = 0;
    // The slide has to be prepared before ComposeFrame, which draws it into the composition. The
    // copy to m_pTo follows, because the composition is also the transition's destination and will
    // be drawn over.
    PrepareSlide(static_cast<int>(nSlide), /*bRestore=*/TRUE);
    m_arrHistory.Add(static_cast<DWORD>(m_order.GetPosition()));
    ComposeFrame();
    CopyImage(m_pTo, m_pComposition);
    // StartTransition asserts and returns in any other phase, so this must be set before the call.
    SetTransPhase(kTransPrepared);
    StartTransition();
}

// Hands m_trans to the library, plays the slide's sound if it has one, and enters the running
// phase. DrawTransFrame is then called repeatedly and EndTransition closes the run.
void CXAnimationAct::StartTransition()
{
    if (GetTransitionPhase() != kTransPrepared) {
        AssertFailed(kAssertLevelFatal, kAssertFailedFormat, u"AnimationAct_Run", __LINE__);
        return;
    }
    CTransitionLibrary* pLibrary = GetTransitionLibrary();
    ::GdiFlush();
    // The library works on the composition through m_trans.pDestination, so the bitmap is taken
    // out of the memory DC for the call and put back afterwards, with GDI flushed on both sides.
    DeselectComposition();
    if (pLibrary->HasExport(kExportBeginTrans)) {
        (void)pLibrary->BeginTrans(&m_trans);
    } else {
        // Without the library the slide shows its to picture at once.
        CopyImage(m_pComposition, m_pTo);
        // One frame, already reached: 0 >= 1 - 1 holds, so DrawTransFrame has nothing left to
        // draw. The phase still becomes running, which lets EndTransition do its part.
        m_trans.nFrameCount = 1;
        m_trans.nCurrentFrame = 0;
    }
    ::GdiFlush();
    SelectComposition();
    SoundSetting sound;
    sound.dwFlags = m_trans.transition.dwSoundFlags;
    sound.nSound = m_trans.transition.nSoundFile;
    if (sound.GetKind() != 0)
        sound.Play();
    SetTransPhase(kTransRunning);
    // The start tick is taken last, so the time spent in the library's start and on the sound does
    // not count as transition time.
    SetTransStartTick(GetTickCount());
}

// Puts the frame for the elapsed time into m_trans. The builds preview and a library without this
// export go straight to the last frame.
void CXAnimationAct::CalcCurrentTransFrame()
{
    if (GetTransitionPhase() != kTransRunning)
        return;
    if (m_nMode == kShowBuildsPreview) {
        m_trans.nCurrentFrame = m_trans.nFrameCount - 1;
        return;
    }
    CTransitionLibrary* pLibrary = GetTransitionLibrary();
    if (!pLibrary->HasExport(kExportCalcCurrentTransFrame)) {
        m_trans.nCurrentFrame = m_trans.nFrameCount - 1;
        return;
    }
    const DWORD dwElapsed = TicksSince(GetTransStartTick(), GetTickCount());
    (void)pLibrary->CalcCurrentTransFrame(&m_trans, static_cast<double>(dwElapsed));
}

// Returns 1 when the last frame has been reached and 0 after drawing one. The test comes before
// the calculation, so the last frame is still drawn: with 10 frames, the call that arrives at
// frame 9 draws it and returns 0, and the next call returns 1.
int CXAnimationAct::DrawTransFrame()
{
    if (m_trans.nCurrentFrame >= m_trans.nFrameCount - 1)
        return 1;
    CalcCurrentTransFrame();
    CTransitionLibrary* pLibrary = GetTransitionLibrary();
    ::GdiFlush();
    DeselectComposition();
    if (pLibrary->HasExport(kExportDrawTransFrame))
        (void)pLibrary->DrawTransFrame(&m_trans);
    else
        CopyImage(m_pComposition, m_pTo);
    ::GdiFlush();
    SelectComposition();
    m_bRepaint = 1;
    Present();
    return 0;
}

// The first actions start only when a transition really ended here, so a repeated call does not
// start them again.
void CXAnimationAct::EndTrans()
{
    if (EndTransition())
        StartFirstActions();
}

// FALSE when no transition was running.
BOOL CXAnimationAct::EndTransition()
{
    if (GetTransitionPhase() != kTransRunning)
        return FALSE;
    // Transitions cut short get one more draw. Moving the start tick back makes the elapsed time
    // at least 2000 ms before the frame is calculated.
    if (m_trans.nCurrentFrame < m_trans.nFrameCount - 1) {
        SetTransStartTick(GetTransStartTick() - kEndTransitionAge);
        (void)DrawTransFrame();
    }
    CTransitionLibrary* pLibrary = GetTransitionLibrary();
    ::GdiFlush();
    DeselectComposition();
    if (pLibrary->HasExport(kExportEndTrans))
        (void)pLibrary->EndTrans(&m_trans);
    ::GdiFlush();
    SelectComposition();
    SetTransPhase(kTransNone);
    // A clock that already runs keeps its value; only the -1 from BeginTrans is replaced.
    if (m_nShowClock == -1)
        m_nShowClock = 0;
    m_dwLastTick = GetTickCount();
    return TRUE;
}

void CXAnimationAct::StartFirstActions()
{
    Next(kStartGroupWithPrevious);
    m_bRepaint = 1;
}

// Routes a step by show position and kind. Just past the last slide it goes to NextSlide, and
// below that value it does nothing. The with-previous and after-previous kinds start their group
// behind the last started click action, and any other kind counts as a click.
void CXAnimationAct::Next(int nKind)
{
    const LONG nSlide = GetCurrentSlide();
    if (nSlide == kShowOrderJustPast) {
        NextSlide();
        return;
    }
    if (nSlide < kShowOrderJustPast)
        return;
    if (nKind == kStartGroupWithPrevious || nKind == kStartGroupAfterPrevious) {
        (void)StartActionGroup(nKind, GetLastStartedClickAction() + 1);
        return;
    }
    ClickForward();
}

// A click: what runs is finished, what waits for this click ends, then the next click group
// starts; with nothing left the show goes to the next slide.
void CXAnimationAct::ClickForward()
{
    (void)FinishRunningActions(/*bAll=*/FALSE);
    // Counts what this click has already achieved by hiding an object or ending a repeat. Such a
    // click is used up and does not also turn the slide.
    int nChanged = 0;
    for (int e = 0; e < GetRunningCount(); ++e) {
        const int nIndex = GetRunningAction(e);
        SXAnimationParam* pAction = GetAction(nIndex);
        const int nState = GetRunningState(e);
        SXObjectToDraw* pItem = pAction->pDrawItem;
        // An action that no longer runs hides its object on this click. The IsHidden test keeps an
        // object hidden earlier from counting as a change again.
        if (nState != kRunRunning && (pAction->build.effect.dwAfterEffect & kAfterEffectMask) == kAfterEffectHideAtClick &&
            pItem != nullptr && !pItem->IsHidden()) {
            pItem->dwFlags |= kDrawHidden;
            ++nChanged;
            continue;
        }
        // An action may stand in the running list more than once. Comparing with RunningEntryOf
        // ends it for one entry and not for each of them.
        if (pAction->build.effect.dwRepeat == kRepeatUntilClick && nState == kRunRunning && RunningEntryOf(nIndex) == e) {
            ForceRepeatToClickEnd(nIndex);
            ++nChanged;
        }
    }
    for (int i = GetLastStartedClickAction() + 1; i < GetActionCount(); ++i) {
        if (GetAction(i)->GetStart() < 0) {
            (void)StartActionGroup(kStartGroupClick, i);
            return;
        }
    }
    // Reached when no click action is left. While something still runs the click has no further
    // effect, and the show stays on the slide.
    if (AreAllActionsComplete() && nChanged == 0)
        NextSlide();
}

// Ends an action that repeats until a click: its start is moved kForcedEndAge behind the clock and
// its repeat counter is set to the until-click value, so AdvanceAction meets it as used up.
// Special actions have no frames to calculate, so media is rewound and written strokes are
// completed instead.
void CXAnimationAct::ForceRepeatToClickEnd(int nIndex)
{
    SXAnimationParam* pAction = GetAction(nIndex);
    pAction->nStartTime = m_nShowClock - kForcedEndAge;
    pAction->nRepeatCounter = static_cast<LONG>(kRepeatUntilClick);
    const DWORD dwClass = pAction->GetEffectClass();
    if (!IsSpecialActionClass(dwClass))
        CalcCurrentAniFrame(pAction);
    else if (dwClass == kEffectMedia && pAction->GetEffectIndex() == kMediaPlay)
        StopAndRewindMedia(pAction);
    else if (dwClass == kEffectStroke && pAction->GetEffectIndex() == kStrokeWrite)
        ShowAllStrokes(pAction);
    (void)AdvanceAction(nIndex);
}

// Undoes the last click step by preparing the slide afresh and replaying what ran before that
// click. With running entries A (click), B, C (click), D the last click is entry 2, so A and B are
// replayed while C and D are undone. Without such a click the show goes to the previous slide.
void CXAnimationAct::Back()
{
    (void)FinishRunningActions(/*bAll=*/FALSE);
    int nLastClick = -1;
    for (int e = GetRunningCount() - 1; e >= 0 && nLastClick < 0; --e) {
        const SXAnimationParam* pAction = GetAction(GetRunningAction(e));
        // Actions on carried objects do not count as a click step that can be undone.
        const BOOL bCarried = pAction->pDrawItem != nullptr && pAction->pDrawItem->bCarried != 0;
        if (pAction->GetStart() == kStartOnClick && !bCarried)
            nLastClick = e;
    }
    if (nLastClick < 0 || GetCurrentSlide() < 0) {
        (void)FinishRunningActions(/*bAll=*/TRUE);
        PreviousSlide();
        m_dwLastTick = GetTickCount();
        return;
    }
    // The indices are copied first because the running list is emptied before the slide is
    // prepared and the replay starts.
    std::vector<int> arrReplay;
    for (int e = 0; e < nLastClick; ++e)
        arrReplay.push_back(GetRunningAction(e));
    m_arrRunning.RemoveAll();
    m_arrRunStates.RemoveAll();
    PrepareSlide(static_cast<int>(GetCurrentSlide()), /*bRestore=*/FALSE);
    for (int nIndex : arrReplay)
        ReplayAtEndState(nIndex);
    m_bRepaint = 1;
    m_dwLastTick = GetTickCount();
}

// Brings one action straight to its final look without playing it. Indices outside the action list
// are ignored.
void CXAnimationAct::ReplayAtEndState(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetActionCount())
        return;
    SXAnimationParam* pAction = GetAction(nIndex);
    // Media, stroke and OLE actions are not replayed; their draw item is merely detached from its
    // action.
    if (IsSpecialActionClass(pAction->GetEffectClass())) {
        if (pAction->pDrawItem != nullptr)
            pAction->pDrawItem->nActionIndex = -1;
        return;
    }
    StartAction(nIndex);
    // These values are set after StartAction so that they hold for the calculation below: all
    // repeats done, on the return run if the effect reverses, and started kForcedEndAge ago.
    pAction->nRepeatCounter = static_cast<LONG>(pAction->build.effect.dwRepeat & kRepeatCountMask);
    pAction->bReverse = (pAction->build.effect.dwOption & kOptionAutoReverse) != 0 ? 1 : 0;
    pAction->nStartTime = m_nShowClock - kForcedEndAge;
    CalcCurrentAniFrame(pAction);
    (void)AdvanceAction(nIndex);
}
