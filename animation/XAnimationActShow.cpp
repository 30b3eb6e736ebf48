// The life cycle of a run: its start on a window, the timer that steps it every 15 ms, the
// step itself and the end that returns the program to editing.

#include "animation/XAnimationAct.h"

#include <algorithm>

#include "animation/ActionBits.h"
#include "animation/EffectCode.h"
#include "animation/ShowBoardSite.h"
#include "animation/SXBuild.h"
#include "animation/ShowEditorSite.h"
#include "animation/ShowWindowSite.h"
#include "app/MainFrame.h"
#include "framework/AssertFailed.h"
#include "framework/DocData.h"
#include "framework/DrawingContext.h"
#include "framework/UnitMapper.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Time.h"
#include "platform/gdi/DC.h"
#include "platform/media/PlaySound.h"
#include "platform/ui/Wnd.h"
#include "slides/PageInfo.h"
#include "slides/PageRenderingSupport.h"
#include "slides/RichTextObj.h"
#include "text/DocTextTables.h"
#include "view/PageView.h"
#include "view/QLView.h"

namespace runner_show {

// The system's own text when the order holds no slide that may be shown.
constexpr WCHAR kNoSlideToShow[] =
    u"No slide can be showed!\nCheck: all slides are hidden? There is no slide in user defined show?";
constexpr int kMastersContainerKind = 2;
// The object message that makes a slide the container's current page.
constexpr UINT kMsgSetCurrentPage = 2332;

// A run can play the slides or their masters. For any other container StartShow goes over to the
// slides of the same document.
BOOL IsPlayableContainer(const CRichTextObj* pContainer)
{
    const int nKind = pContainer->GetContainerKind();
    return nKind == kSlidesContainerKind || nKind == kMastersContainerKind ? TRUE : FALSE;
}

// The slides of the container's document, for a run started on another container.
CRichTextObj* SlidesOf(CRichTextObj* pContainer)
{
    CDocData* pData = pContainer->GetDocData();
    if (pData == nullptr)
        return nullptr;
    return dynamic_cast<CRichTextObj*>(pData->GetContainer(kSlidesContainerKind));
}

// A page that does not exist counts as not hidden, so callers must check the range themselves.
BOOL IsHiddenSlide(CRichTextObj* pContainer, LONG nSlide)
{
    const CPageInfo* pPage = pContainer->GetPage(nSlide);
    return pPage != nullptr && pPage->IsHidden() ? TRUE : FALSE;
}

} // namespace runner_show

using namespace runner_show;

// Sets up a run and leaves it to the timer. TRUE means that the first transition has begun and
// steps will follow; FALSE means that there was no container to play, no slide to show or no image
// to draw on.
BOOL CXAnimationAct::StartShow(CWnd* pWnd, const RECT& rcShow, int nMode, CRichTextObj* pContainer,
                               const std::vector<SXBuild*>* pGivenBuilds, BOOL bOwnBuilds)
{
    // The old run must end before anything below is set, because EndShow deletes the old builds by
    // the old ownership flag and reads the old container, mode and view.
    if (IsShowActive())
        EndShow();
    if (pContainer == nullptr)
        return FALSE;
    if (!IsPlayableContainer(pContainer)) {
        CRichTextObj* pSlides = SlidesOf(pContainer);
        if (pSlides == nullptr)
            return FALSE;
        pContainer = pSlides;
        GetShowEditorSite().SwitchToPageContainer(dynamic_cast<CPageView*>(GetActivePageView()), kSlidesContainerKind);
    }
    m_bOwnsGivenBuilds = bOwnBuilds && pGivenBuilds != nullptr ? TRUE : FALSE;
    SetRunContext(pWnd, rcShow, nMode, pContainer);
    const int nPageCount = pContainer->GetPageCount();
    // std::clamp needs an upper bound no lower than the lower one. An empty container would give
    // -1, so the inner max lifts it to 0 and the start slide becomes 0.
    m_nStartSlide = std::clamp(pContainer->GetCurPageIndex(), 0, std::max(nPageCount - 1, 0));
    m_bStopped = 1;
    m_nPendingAction = kPendingNone;
    m_nTypedNumber = 0;
    m_nTypedDigits = 0;
    m_arrGivenBuilds.clear();
    if (pGivenBuilds != nullptr)
        m_arrGivenBuilds = *pGivenBuilds;
    ResetRunStates(nPageCount);
    m_nBlank = kBlankNone;
    m_bInkHidden = 0;
    GetBoardSite()->StopAllMotions();
    m_arrHistory.RemoveAll();
    FreeCarriedOver();
    m_nPresentedFrames = 0;

    if (!FindFirstShownSlide()) {
        AfxMessageBox(kNoSlideToShow, MB_OK);
        ReleaseGivenBuilds();
        return FALSE;
    }
    GetBoardSite()->SetShowPlaying(TRUE);
    // The images are made to match the window's device context, or a screen-compatible one when
    // the run has no window. The window's context is given back right after, whether or not the
    // images could be made.
    CDC* pWindowDC = m_pWnd != nullptr ? m_pWnd->GetDC() : nullptr;
    CDC screenDC;
    if (pWindowDC == nullptr)
        (void)screenDC.CreateCompatibleDC(nullptr);
    const BOOL bImages = CreateShowImages(pWindowDC != nullptr ? pWindowDC : &screenDC);
    if (pWindowDC != nullptr)
        m_pWnd->ReleaseDC(pWindowDC);
    if (!bImages) {
        ReleaseGivenBuilds();
        return FALSE;
    }
    CRect rcFill(0, 0, m_rcShow.right - m_rcShow.left, m_rcShow.bottom - m_rcShow.top);
    // The whole area is marked as changed and the memory image painted black, so the first frame
    // covers everything. The rectangle starts at 0,0 because the image has the size of the show
    // rectangle, not its place on the screen.
    m_changes.AddAll();
    m_pMemoryDC->FillSolidRect(&rcFill, RGB(0, 0, 0));
    UseDocumentTablesForShow();
    pContainer->SetCurPageIndex(GetCurrentSlide());
    FitViewToShow();
    m_bShowActive = 1;

    BeginTrans();
    if (m_nMode == kShowFullScreen) {
        const CPageInfo* pPage = pContainer->GetPage(GetCurrentSlide());
        const BOOL bPointer = pPage != nullptr && (pPage->GetTransition().wFlags & kTransFlagShowPointer) != 0;
        GetShowWindowSite().ShowMouseCursor(bPointer);
    }
    if (m_pWnd != nullptr)
        m_pWnd->Invalidate(/*bErase=*/FALSE);
    // The timer comes last, since a step needs the images, the current slide and the transition
    // that were set up above.
    StartTimer();
    return TRUE;
}

// Walks the order from the cursor over hidden slides; FALSE when no slide is left.
BOOL CXAnimationAct::FindFirstShownSlide()
{
    if (m_order.GetPosition() < 0)
        m_order.SetPosition(0);
    const int nPageCount = m_pContainer->GetPageCount();
    LONG nSlide = m_order.GetCurrent();
    // With slides 0, 1 and 2 in order and the first two hidden, the cursor stops on 2. Running off
    // the order yields a value outside the page range, which ends the loop and makes the result
    // FALSE.
    while (nSlide >= 0 && nSlide < nPageCount && IsHiddenSlide(m_pContainer, nSlide))
        nSlide = m_order.MoveNext();
    return nSlide >= 0 && nSlide < nPageCount ? TRUE : FALSE;
}

// The view draws at the zoom that fits the slide into the show rectangle while the run lasts.
void CXAnimationAct::FitViewToShow()
{
    m_pView = dynamic_cast<CPageView*>(GetActivePageView());
    if (m_pView == nullptr)
        return;
    // Saved before the early returns below, because ReturnToEditing sets this zoom again whenever
    // it is above zero.
    m_nSavedZoom = m_pView->GetZoom();
    const SIZE sizePage = page_rendering::PageSizeOf(m_pContainer);
    CUnitMapper* pMapper = m_pView->GetUnitMapper();
    if (pMapper == nullptr || sizePage.cx <= 0 || sizePage.cy <= 0)
        return;
    const LONG nPixelsX = MulDiv(sizePage.cx, pMapper->GetDpiX(), kDocUnitsPerInch);
    const LONG nPixelsY = MulDiv(sizePage.cy, pMapper->GetDpiY(), kDocUnitsPerInch);
    if (nPixelsX <= 0 || nPixelsY <= 0)
        return;
    const LONG nZoomX = MulDiv(m_rcShow.right - m_rcShow.left, kDefaultZoom, nPixelsX);
    const LONG nZoomY = MulDiv(m_rcShow.bottom - m_rcShow.top, kDefaultZoom, nPixelsY);
    // The smaller ratio wins so that the whole slide fits. A slide of 960 by 720 pixels in a
    // rectangle of 1920 by 1080 gives ratios of 2 and 1.5, so the zoom is 1.5 times kDefaultZoom,
    // held within the allowed limits.
    pMapper->SetZoom(std::clamp<LONG>(std::min(nZoomX, nZoomY), kMinZoom, kMaxZoom));
}

void CXAnimationAct::StartTimer()
{
    // The editing interval has to be read before it is replaced, as StopTimer puts it back.
    m_nSavedInterval = static_cast<LONG>(GetMotionTickInterval());
    SetMotionTickInterval(kShowTimerIntervalMs);
    m_bStopped = 0;
    if (CMainFrame* pFrame = GetMainFrame())
        m_nTimerId = static_cast<UINT>(pFrame->StartRunnerTimer(kShowTimerId, kShowTimerIntervalMs, this));
}

void CXAnimationAct::StopTimer()
{
    m_bStopped = 1;
    SetMotionTickInterval(m_nSavedInterval > 0 ? static_cast<UINT>(m_nSavedInterval) : kDefaultTickIntervalMs);
    // The id is cleared once the timer is stopped, so a second call does not stop a timer that
    // this run no longer has.
    if (m_nTimerId != 0) {
        if (CMainFrame* pFrame = GetMainFrame())
            pFrame->StopRunnerTimer();
        m_nTimerId = 0;
    }
}

// The boards' motions take one step. The trails they leave go into the editing view's trace
// layer at the show's fitted page and mapping, where the frame composes the layer.
void CXAnimationAct::StepBoardMotions()
{
    CPageView* pView = m_pView != nullptr && ::IsWindow(m_pView->GetSafeHwnd()) ? m_pView : nullptr;
    // A copy of the fitted mapping: the motions themselves step at the view's own zoom.
    CUnitMapper showMapper;
    RECT rcPage = {0, 0, 0, 0};
    BOOL bFitted = FALSE;
    if (pView != nullptr && m_pContainer != nullptr) {
        page_rendering::CFittedMapper mapper;
        const SIZE sizePage = page_rendering::PageSizeOf(m_pContainer);
        bFitted = mapper.FitTo(sizePage, m_rcShow.right - m_rcShow.left, m_rcShow.bottom - m_rcShow.top);
        if (bFitted) {
            showMapper.Copy(*mapper.Get());
            rcPage = mapper.PageRectInPixels(sizePage);
        }
    }
    // The trace frame is in force only while the motions step. Rectangle and mapper are locals, so
    // the frame is withdrawn before they go out of scope. Without a view the motions still step,
    // but no frame is set.
    if (bFitted)
        pView->SetShowTraceFrame(&rcPage, &showMapper);
    GetBoardSite()->StepMotions();
    if (pView != nullptr)
        pView->SetShowTraceFrame(nullptr, nullptr);
}

// One timer tick. A pending action, the end frame, a blanked screen and a running transition each
// end the step early, so actions advance only on a slide that is fully shown. It returns 0 when
// the run is inactive or over, and also for the tick that carried out a pending action.
int CXAnimationAct::Step()
{
    if (!IsShowActive())
        return 0;
    if (ApplyPendingAction())
        return 0;
    if (GetCurrentSlide() == kShowOrderJustPast) {
        Present();
        return 1;
    }
    if (m_nBlank != kBlankNone) {
        // Neither clock nor actions move while the screen is blanked. Renewing the tick base
        // leaves no long gap behind for the step that follows.
        m_dwLastTick = GetTickCount();
        return 1;
    }
    const LONG nPhase = GetTransitionPhase();
    TickShowClock(nPhase != kTransNone ? TRUE : FALSE);
    if (nPhase == kTransPrepared)
        AssertFailed(kAssertLevelFatal, kAssertFailedFormat, u"AnimationAct_Run", __LINE__);
    if (nPhase == kTransRunning) {
        if (DrawTransFrame() != 0)
            EndTrans();
        return 1;
    }
    // The slide changes by itself only in full screen, and only once the clock has gone past the
    // advance time, not when it is equal to it.
    if (m_nMode == kShowFullScreen && m_nShowClock > GetAdvanceTime()) {
        NextSlide();
        return GetCurrentSlide() == kShowOrderFarPast ? 0 : 1;
    }
    StepBoardMotions();
    UpdateMotionFlags();
    for (int e = 0; e < GetRunningCount(); ++e) {
        // Finished entries are still advanced; only ended ones are left out.
        if (GetRunningState(e) != kRunEnded)
            AdvanceAction(GetRunningAction(e));
    }
    // This comes after all entries have advanced, so a group that finishes in this tick lets the
    // next one start at once. Next can also run past the last slide, hence the check before
    // anything is presented.
    if (AreBlockingActionsDone(/*bIncludeTriggered=*/FALSE))
        Next(kStartGroupAfterPrevious);
    if (GetCurrentSlide() == kShowOrderFarPast)
        return 0;
    Present();
    // A preview ends itself when its actions are complete, while a full-screen run stays on the
    // slide.
    if (m_nMode != kShowFullScreen && AreAllActionsComplete())
        return 0;
    return 1;
}

void CXAnimationAct::EndShow()
{
    // Calling this again after the run has ended does nothing, which lets StartShow and other
    // callers end a run freely.
    if (!IsShowActive() && m_bShowActive == 0)
        return;
    // Ticks stop first, so that no step can meet actions or images that are already released.
    StopTimer();
    ReleaseGivenBuilds();
    ClearSlideActions(/*bEndOfShow=*/TRUE);
    FreeCarriedOver();
    for (INT_PTR i = 0; i < m_arrRunStatesOfPages.GetSize(); ++i)
        delete m_arrRunStatesOfPages.GetAt(i);
    m_arrRunStatesOfPages.RemoveAll();
    m_arrHistory.RemoveAll();
    m_nPendingAction = kPendingNone;
    ReleaseShowImages();
    m_nBlank = kBlankNone;
    m_bInkHidden = 0;
    m_bShowActive = 0;
    GetBoardSite()->StopAllMotions();
    GetBoardSite()->SetShowPlaying(FALSE);
    LumoraStopAllSounds();
    if (m_nMode == kShowFullScreen)
        GetShowWindowSite().ShowMouseCursor(TRUE);
    // The tables go back before the view is refreshed, so the editing view does not draw with
    // those of the show.
    RestoreTablesAfterShow();
    ReturnToEditing();
}

// The run draws its slides with the fonts and bullets of the document it plays, as its page
// drawing does.
void CXAnimationAct::UseDocumentTablesForShow()
{
    CDocData* pData = m_pContainer != nullptr ? m_pContainer->GetDocData() : nullptr;
    // Once the tables are in force a second call must do nothing, or it would save the show's own
    // tables as the ones to return to.
    if (pData == nullptr || m_bShowTablesInForce)
        return;
    m_pTablesBeforeShow = GetActiveDocTextTables();
    SetActiveDocTextTables(pData);
    m_bShowTablesInForce = TRUE;
}

void CXAnimationAct::RestoreTablesAfterShow()
{
    if (!m_bShowTablesInForce)
        return;
    SetActiveDocTextTables(m_pTablesBeforeShow);
    m_pTablesBeforeShow = nullptr;
    m_bShowTablesInForce = FALSE;
}

void CXAnimationAct::ReleaseGivenBuilds()
{
    // Builds are deleted only if the run was given ownership; otherwise just the list of pointers
    // is dropped. Clearing list and flag makes a repeated call harmless.
    if (m_bOwnsGivenBuilds) {
        for (SXBuild* pBuild : m_arrGivenBuilds)
            delete pBuild;
    }
    m_arrGivenBuilds.clear();
    m_bOwnsGivenBuilds = FALSE;
}

// The view gets its zoom back and shows the slide the run ended on.
void CXAnimationAct::ReturnToEditing()
{
    CPageView* pView = m_pView;
    m_pView = nullptr;
    if (pView != nullptr && pView->GetUnitMapper() != nullptr && m_nSavedZoom > 0)
        pView->GetUnitMapper()->SetZoom(m_nSavedZoom);
    LONG nReturnTo = GetCurrentSlide();
    // An order cursor that stands on no slide can be negative; the slide the run started from is
    // used then.
    if (nReturnTo < 0)
        nReturnTo = m_nStartSlide;
    GetShowWindowSite().ShowFullFrame(FALSE);
    if (m_pContainer == nullptr)
        return;
    const int nPageCount = m_pContainer->GetPageCount();
    if (pView != nullptr && ::IsWindow(pView->GetSafeHwnd())) {
        pView->SetFocus();
        // SendMessage returns only after the view has handled it, so the page index read below
        // already reflects any change it made.
        pView->SendMessage(kMsgBriefPaneShowPage, 0, static_cast<LPARAM>(nReturnTo));
    }
    const int nCurrent = std::clamp(m_pContainer->GetCurPageIndex(), 0, std::max(nPageCount - 1, 0));
    if (nCurrent == m_nStartSlide) {
        if (pView != nullptr && ::IsWindow(pView->GetSafeHwnd()))
            pView->Invalidate(/*bErase=*/FALSE);
    } else {
        ClearViewSelection();
        m_pContainer->SendObjectMessage(kMsgSetCurrentPage, static_cast<WPARAM>(nReturnTo), 0);
    }
    if (m_nMode == kShowFullScreen) {
        m_pContainer->UpdatePaneData(-1);
        GetShowEditorSite().ResetPathEditor();
    }
}

// A running entry that only a click (or the slide's end) stops does not keep the show busy.
BOOL CXAnimationAct::IsWaitingForClick()
{
    if (!IsShowActive() || m_nPendingAction != kPendingNone)
        return FALSE;
    if (IsAtEndFrame() || m_nBlank != kBlankNone)
        return TRUE;
    if (GetCurrentSlide() < 0 || GetTransitionPhase() != kTransNone || m_nMode != kShowFullScreen)
        return FALSE;
    for (int e = 0; e < GetRunningCount(); ++e) {
        if (GetRunningState(e) != kRunRunning)
            continue;
        const SXAnimationParam* pAction = GetAction(GetRunningAction(e));
        const AnimationEffect& effect = pAction->build.effect;
        const DWORD dwRepeat = effect.dwRepeat & kRepeatCountMask;
        const BOOL bDuration = IsDurationEmphasis(pAction->GetEffectClass(), pAction->GetEffectIndex());
        const BOOL bUntilClickOrEnd = dwRepeat == kRepeatUntilClick || dwRepeat == kRepeatUntilSlideEnd ||
                                      (bDuration && (effect.nSpeed == kDurationUntilClick || effect.nSpeed == kDurationUntilSlideEnd));
        // Triggered actions, media that plays on across slides and effects repeating until a click
        // or the slide's end are passed over; any other running action means the show is busy.
        if (pAction->GetStart() >= 0 || IsCrossSlideMediaAction(pAction) || bUntilClickOrEnd)
            continue;
        return FALSE;
    }
    // Looks at the action behind the last one started. After index 2 that is 3, and if it starts
    // after the previous one it needs no click, so the show is not waiting.
    const int nNext = GetLastStartedClickAction() + 1;
    if (nNext < GetActionCount() && GetAction(nNext)->GetStart() == kStartAfterPrevious)
        return FALSE;
    return GetAdvanceTime() == kNoAdvanceTimeMs ? TRUE : FALSE;
}
