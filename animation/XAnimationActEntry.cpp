// Entering a show position: the previous slide's lists go, the new ones are built, a slide
// entered again gets its run state back, and the moves between positions.

#include "animation/XAnimationAct.h"

#include <algorithm>
#include <vector>

#include "animation/ActionBits.h"
#include "animation/EffectCode.h"
#include "animation/ShowBoardSite.h"
#include "animation/SXBuild.h"
#include "graphics/MediaObj.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"

namespace runner_entry {

constexpr LONG kPreviewEmphasisDuration = 3000;
// The speed a media play action gets when the slide plays by itself (five seconds).
constexpr LONG kMediaPlaySpeed = 500;

// The vector holds pointers to the page's own builds, not copies, so it must not outlive them and
// a change through it changes the page.
std::vector<SXBuild*> BuildsOf(const CPageInfo* pPage)
{
    std::vector<SXBuild*> arrBuilds;
    for (PageBuild* pBuild : pPage->GetAnimationItems())
        arrBuilds.push_back(pBuild);
    return arrBuilds;
}

BOOL IsMediaPlayAction(const SXAnimationParam* pAction)
{
    return pAction->GetEffectClass() == kEffectMedia && pAction->GetEffectIndex() == kMediaPlay ? TRUE : FALSE;
}

} // namespace runner_entry

using namespace runner_entry;

// The order of steps matters: old lists are cleared, actions are added before the draw list that
// reads them, then come linking, restoring and merging.
void CXAnimationAct::PrepareSlide(int nSlide, BOOL bRestore)
{
    ClearSlideActions(/*bEndOfShow=*/FALSE);
    if (m_pContainer == nullptr)
        return;
    const BOOL bMasters = IsPlayingMasters();
    CRichTextObj* pMasters = bMasters ? m_pContainer : GetSlideMasters();
    // While the masters play, nSlide is already the number of a master page; otherwise the slide
    // names its master.
    const int nMasterPage = bMasters ? nSlide : m_pContainer->GetMasterIndexOfSlide(nSlide);
    const CPageInfo* pMaster = pMasters != nullptr ? pMasters->GetPage(nMasterPage) : nullptr;
    const CPageInfo* pSlidePage = bMasters ? nullptr : m_pContainer->GetPage(nSlide);
    // A preview of builds plays the given ones in place of those stored on the page.
    const BOOL bGiven = m_nMode == kShowBuildsPreview ? TRUE : FALSE;
    if (pMaster != nullptr) {
        if (bMasters) {
            (void)AddPageActions(m_pContainer, pMaster->GetObjects(), bGiven ? m_arrGivenBuilds : BuildsOf(pMaster));
            if (bGiven && !m_arrGivenBuilds.empty() && GetActionCount() > 0)
                GetAction(0)->build.effect.nStart = kStartWithPrevious;
        }
        // The master's items are built and thinned out first, so they stand in the list before the
        // slide's items.
        BuildDrawList(pMaster->GetObjects());
        RemoveHiddenMasterItems();
    }
    if (pSlidePage != nullptr) {
        (void)AddPageActions(m_pContainer, pSlidePage->GetObjects(), bGiven ? m_arrGivenBuilds : BuildsOf(pSlidePage));
        if (bGiven && !m_arrGivenBuilds.empty() && GetActionCount() > 0)
            GetAction(0)->build.effect.nStart = kStartWithPrevious;
        BuildDrawList(pSlidePage->GetObjects());
    }
    const CPageInfo* pTransitionPage = bMasters ? pMaster : pSlidePage;
    // A slide that advances after a time cannot wait for clicks, so it plays by itself even in a
    // full screen show.
    const BOOL bAutoAdvance =
        pTransitionPage != nullptr && (pTransitionPage->GetTransition().wFlags & kTransFlagAdvanceAfterTime) != 0;
    if (m_nMode != kShowFullScreen || bAutoAdvance)
        MakeSlidePlayByItself();
    PropagateTextOptions();
    ExpandTextActions();
    // Restoring reads pDrawItem of the actions, so they are linked before it.
    LinkActionsToDrawItems(/*bKeepVisibility=*/FALSE);
    // Restoring comes before the merge because the run state is recorded by action index, and a
    // carried action inserted first would move the actions those indexes name.
    if (bRestore)
        RestoreSlideRunState(nSlide);
    MergeCarriedOver();
    // Linked again because the merge has changed both lists. With bRestore the visibility set so
    // far is kept; otherwise it is worked out anew.
    LinkActionsToDrawItems(bRestore);
}

// What waits for a click follows on; what lasts to a click or the slide's end lasts three
// seconds; media play actions play for five seconds.
void CXAnimationAct::MakeSlidePlayByItself()
{
    if (GetActionCount() == 0)
        return;
    GetAction(0)->build.effect.nStart = kStartAfterPrevious;
    for (int i = 1; i < GetActionCount(); ++i) {
        if (GetAction(i)->GetStart() == kStartOnClick)
            GetAction(i)->build.effect.nStart = kStartAfterPrevious;
    }
    for (int i = 0; i < GetActionCount(); ++i) {
        SXAnimationParam* pAction = GetAction(i);
        AnimationEffect& effect = pAction->build.effect;
        // Actions with a start of 0 or more do not belong to the sequence that follows on by
        // itself and keep their speed.
        if (effect.nStart >= 0)
            continue;
        const BOOL bDuration = IsDurationEmphasis(pAction->GetEffectClass(), pAction->GetEffectIndex());
        // Without a click these two durations would have no end to wait for, and the actions after
        // them would be held up.
        if (bDuration && (effect.nSpeed == kDurationUntilClick || effect.nSpeed == kDurationUntilSlideEnd))
            effect.nSpeed = kPreviewEmphasisDuration;
        // Only the media play actions: other effects of index 1 keep their own speed.
        if (IsMediaPlayAction(pAction))
            effect.nSpeed = kMediaPlaySpeed;
    }
}

// Stops what runs, sets media that play on across slides aside with their items, and frees the
// rest. What is set aside stays owned by the carried arrays until MergeCarriedOver or
// FreeCarriedOver takes it. At the end of the show nothing is carried.
void CXAnimationAct::ClearSlideActions(BOOL bEndOfShow)
{
    // The transition ends without starting the slide's actions: the slide is being left.
    (void)EndTransition();
    // Stopping needs the actions and their items, so it comes before anything is freed.
    for (int e = 0; e < GetRunningCount(); ++e) {
        if (GetRunningState(e) != kRunEnded)
            StopAction(GetRunningAction(e), bEndOfShow);
    }
    const BOOL bPastEnd = GetCurrentSlide() < 0 ? TRUE : FALSE;
    const BOOL bMoved = static_cast<DWORD>(m_order.GetPosition()) != GetLastViewed() ? TRUE : FALSE;
    std::vector<SXAnimationParam*> arrKeptActions;
    for (int j = 0; j < GetDrawItemCount(); ++j) {
        SXObjectToDraw* pItem = GetDrawItem(j);
        const int nIndex = pItem->nActionIndex;
        if (bEndOfShow || bPastEnd || nIndex < 0 || nIndex >= GetActionCount())
            continue;
        SXAnimationParam* pAction = GetAction(nIndex);
        if (!IsCrossSlideMediaAction(pAction) || !HasSlidesLeftToPlay(pAction))
            continue;
        const int nEntry = FindRunningEntry(nIndex);
        // After a move, an action that is listed but no longer running is not taken along. When
        // the same position is built again it is kept, whatever its state.
        if (bMoved && nEntry >= 0 && GetRunningState(nEntry) != kRunRunning)
            continue;
        m_arrCarriedItems.Add(pItem);
        m_arrCarriedActions.Add(pAction);
        arrKeptActions.push_back(pAction);
        // The empty slot tells the loop below that the item is no longer the list's to free.
        // Removing it here would shift the items still to be visited.
        m_arrDrawItems.SetAt(j, nullptr);
    }
    for (int i = 0; i < GetActionCount(); ++i) {
        SXAnimationParam* pAction = GetAction(i);
        // Carried actions are neither stopped nor freed, which lets their media play on while the
        // slide changes.
        if (std::find(arrKeptActions.begin(), arrKeptActions.end(), pAction) != arrKeptActions.end())
            continue;
        if (pAction->GetEffectClass() == kEffectMedia && GetMediaObject(pAction) != nullptr)
            StopMedia(pAction);
        FreeAction(pAction);
    }
    m_arrActions.RemoveAll();
    for (int j = 0; j < GetDrawItemCount(); ++j) {
        SXObjectToDraw* pItem = GetDrawItem(j);
        if (pItem == nullptr)
            continue;
        // Elements are set to their finished step so that none stays half drawn on the board after
        // its action is gone. The item names the element, so this comes before it is freed.
        if (pItem->nType == kDrawItemElement && pItem->pObject != nullptr) {
            if (CDrawableObj* pElement = GetBoardSite()->FindElement(pItem->pObject, pItem->nSubId))
                GetBoardSite()->SetStrokeStep(pElement, kStrokeStepFinished);
        }
        FreeDrawItem(pItem);
    }
    m_arrDrawItems.RemoveAll();
    m_arrRunning.RemoveAll();
    m_arrRunStates.RemoveAll();
}

// For carried pairs that no slide will take over. Media are stopped while their action still
// exists, and with empty arrays nothing happens.
void CXAnimationAct::FreeCarriedOver()
{
    for (INT_PTR i = 0; i < m_arrCarriedActions.GetSize(); ++i) {
        SXAnimationParam* pAction = m_arrCarriedActions.GetAt(i);
        if (pAction->GetEffectClass() == kEffectMedia && GetMediaObject(pAction) != nullptr)
            StopMedia(pAction);
        FreeAction(pAction);
    }
    m_arrCarriedActions.RemoveAll();
    for (INT_PTR i = 0; i < m_arrCarriedItems.GetSize(); ++i)
        FreeDrawItem(m_arrCarriedItems.GetAt(i));
    m_arrCarriedItems.RemoveAll();
}

// Does nothing if the position is already the current one. Hidden slides are passed over going
// forward, unless bIncludeHidden is set.
void CXAnimationAct::GoToPosition(int nPosition, BOOL bIncludeHidden)
{
    if (nPosition == m_order.GetPosition())
        return;
    // Recorded while the order still stands on the slide being left; after the next line the
    // current slide is another one.
    SaveSlideRunState(GetCurrentSlide());
    // One position before the target, so that MoveNext lands on it: for position 5 the order is
    // set to 4. The loop then uses the same step to pass hidden slides.
    m_order.SetPosition(nPosition - 1);
    LONG nSlide = m_order.MoveNext();
    while (!bIncludeHidden && nSlide >= 0 && IsSlideHidden(nSlide))
        nSlide = m_order.MoveNext();
    if (nSlide < 0 || m_pContainer == nullptr || nSlide >= m_pContainer->GetPageCount()) {
        ClearSlideActions(/*bEndOfShow=*/FALSE);
        // The order named a slide the container cannot show. The position is put behind the last
        // entry, so the show counts as ended.
        if (nSlide >= 0)
            m_order.SetPosition(m_order.GetCount());
        return;
    }
    m_pContainer->SetCurPageIndex(nSlide);
    BeginTrans();
}

BOOL CXAnimationAct::IsSlideHidden(LONG nSlide) const
{
    const CPageInfo* pPage = m_pContainer != nullptr ? m_pContainer->GetPage(nSlide) : nullptr;
    return pPage != nullptr && pPage->IsHidden() ? TRUE : FALSE;
}

void CXAnimationAct::NextSlide()
{
    GoToPosition(m_order.GetPosition() + 1, /*bIncludeHidden=*/FALSE);
    // The order has to run off its end first; only then does a looping show begin again.
    if (m_order.m_bLoop && GetCurrentSlide() == kShowOrderJustPast)
        RestartShowOrder();
}

// A looping show leaves its last slide for its first instead of the end frame, until Esc.
void CXAnimationAct::RestartShowOrder()
{
    // With every slide hidden or out of range, starting again would only run to the end once more.
    if (!HasShowableSlideFrom(0))
        return;
    // Each pass plays its slides afresh, not at the state they were left in.
    for (INT_PTR i = 0; i < m_arrRunStatesOfPages.GetSize(); ++i)
        m_arrRunStatesOfPages.GetAt(i)->bRecorded = 0;
    // From behind the last entry, GoToPosition does not take position 0 for the current one, and
    // there is no current slide whose state it would record again after the clearing above.
    m_order.SetPosition(m_order.GetCount());
    GoToPosition(0, /*bIncludeHidden=*/FALSE);
}

// A negative start counts as 0. Entries naming a page the container does not have are ignored, in
// line with the test in GoToPosition.
BOOL CXAnimationAct::HasShowableSlideFrom(int nPosition) const
{
    for (int i = std::max(nPosition, 0); i < m_order.GetCount(); ++i) {
        const LONG nSlide = m_order.GetAt(i);
        if (m_pContainer != nullptr && nSlide >= 0 && nSlide < m_pContainer->GetPageCount() && !IsSlideHidden(nSlide))
            return TRUE;
    }
    return FALSE;
}

void CXAnimationAct::PreviousSlide()
{
    const int nPosition = m_order.GetPosition();
    if (nPosition != 0)
        GoToPosition(nPosition - 1, /*bIncludeHidden=*/FALSE);
}

// nTarget is a slide number, not a position in the order. Hidden slides are not passed over here.
// An invalid target leaves everything as it is.
void CXAnimationAct::JumpToSlide(int nSlideLeft, int nTarget, BOOL bSearch)
{
    if (m_pContainer == nullptr || nTarget < 0 || nTarget >= m_pContainer->GetPageCount())
        return;
    SaveSlideRunState(nSlideLeft);
    // Walks the order from its beginning to the first entry with this slide. If there is none, the
    // old position is put back and the show stays where it is. Without the search the position is
    // left unchanged.
    if (bSearch) {
        const int nSaved = m_order.GetPosition();
        m_order.SetPosition(-1);
        LONG nSlide = m_order.MoveNext();
        while (nSlide >= 0 && nSlide != nTarget)
            nSlide = m_order.MoveNext();
        if (nSlide != nTarget) {
            m_order.SetPosition(nSaved);
            return;
        }
    }
    m_pContainer->SetCurPageIndex(nTarget);
    BeginTrans();
}

void CXAnimationAct::RebuildSlide()
{
    PrepareSlide(GetCurrentSlide(), /*bRestore=*/FALSE);
}

// Records the run for RestoreSlideRunState. The four arrays are parallel, one place per recorded
// entry, so they must be filled together.
void CXAnimationAct::SaveSlideRunState(int nSlide)
{
    if (nSlide < 0 || nSlide >= m_arrRunStatesOfPages.GetSize())
        return;
    SPageObjAniRunned* pState = m_arrRunStatesOfPages.GetAt(nSlide);
    pState->bRecorded = 1;
    pState->nShowClock = m_nShowClock;
    pState->arrActions.RemoveAll();
    pState->arrReverse.RemoveAll();
    pState->arrRepeatCounters.RemoveAll();
    pState->arrStartTimes.RemoveAll();
    int nSkipped = 0;
    for (int e = 0; e < GetRunningCount(); ++e) {
        const int nIndex = GetRunningAction(e);
        if (nIndex < 0 || nIndex >= GetActionCount())
            continue;
        const SXAnimationParam* pAction = GetAction(nIndex);
        // Carried actions are left out, because they travel with the show and are merged into the
        // next slide on their own.
        if (pAction->pDrawItem != nullptr && pAction->pDrawItem->bCarried != 0) {
            ++nSkipped;
            continue;
        }
        pState->arrActions.Add(static_cast<DWORD>(nIndex - nSkipped));
        const BOOL bRunning = GetRunningState(e) == kRunRunning;
        // Entries that are not running get 0xFFFFFFFF as counter and start time, which reads back
        // as -1 and tells the restore to put the action at its end.
        pState->arrReverse.Add(bRunning ? static_cast<DWORD>(pAction->bReverse) : 1u);
        pState->arrRepeatCounters.Add(bRunning ? static_cast<DWORD>(pAction->nRepeatCounter) : 0xFFFFFFFFu);
        pState->arrStartTimes.Add(bRunning ? static_cast<DWORD>(pAction->nStartTime) : 0xFFFFFFFFu);
    }
}

void CXAnimationAct::RestoreSlideRunState(int nSlide)
{
    // Stays -1 if the slide has no recorded state.
    m_nShowClock = -1;
    if (nSlide < 0 || nSlide >= m_arrRunStatesOfPages.GetSize())
        return;
    const SPageObjAniRunned* pState = m_arrRunStatesOfPages.GetAt(nSlide);
    if (pState->bRecorded == 0)
        return;
    m_bRepaint = 1;
    m_nShowClock = pState->nShowClock;
    m_arrRunning.RemoveAll();
    m_arrRunStates.RemoveAll();
    for (INT_PTR k = 0; k < pState->arrActions.GetSize(); ++k) {
        const int nIndex = static_cast<int>(pState->arrActions.GetAt(k));
        if (nIndex < 0 || nIndex >= GetActionCount())
            continue;
        SXAnimationParam* pAction = GetAction(nIndex);
        // These classes are not started again. Their item loses its running flag, and the index -1
        // says that no action belongs to it.
        if (IsSpecialActionClass(pAction->GetEffectClass())) {
            if (SXObjectToDraw* pItem = pAction->pDrawItem) {
                pItem->dwFlags &= ~kDrawRunning;
                pItem->nActionIndex = -1;
            }
            continue;
        }
        // Started first, so that the recorded values below replace whatever the start sets.
        StartAction(nIndex);
        const BOOL bAutoReverse = (pAction->build.effect.dwOption & kOptionAutoReverse) != 0;
        pAction->bReverse = bAutoReverse ? static_cast<LONG>(pState->arrReverse.GetAt(k)) : 0;
        const LONG nStart = static_cast<LONG>(pState->arrStartTimes.GetAt(k));
        // A start time of -1 becomes one that lies kForcedEndAge before the clock, so the action
        // looks as if it had been running for that long.
        pAction->nStartTime = nStart == -1 ? m_nShowClock - kForcedEndAge : nStart;
        const LONG nRepeat = static_cast<LONG>(pState->arrRepeatCounters.GetAt(k));
        // A counter of -1 becomes the full repeat count of the effect, leaving no round still to
        // play.
        pAction->nRepeatCounter = nRepeat == -1 ? static_cast<LONG>(pAction->build.effect.dwRepeat & kRepeatCountMask) : nRepeat;
        // Uses the reverse flag, start time and counter, so all three have to be set by now.
        CalcCurrentAniFrame(pAction);
        AdvanceAction(nIndex);
    }
}
