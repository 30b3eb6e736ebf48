#pragma once
// The show runner: plays the full-screen slide show and the previews in the editing view.
// There is one, reached through GetAnimationAct; it lives from the program's start-up to its
// end. Before a slide plays, the runner turns the slide's builds and objects into an action
// list (one SXAnimationParam per effect, in start order) and a draw list (one SXObjectToDraw
// per thing the composition draws, in drawing order); while it plays, the running list holds
// the started actions in start order with a state per entry.
//
// Action lists and timing live in XAnimationAct*.cpp, the effect frames and the three show
// images in XAnimationActFrames*.cpp, the life cycle and the picture in XAnimationActShow*.cpp,
// slide entry and transitions in XAnimationActEntry*.cpp, the show input in
// XAnimationActInput*.cpp.

#include <memory>
#include <vector>

#include "animation/AnimationRecords.h"
#include "animation/CompositionChanges.h"
#include "animation/ShowBehavior.h"
#include "framework/IntArray.h"
#include "platform/base/Array.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "plugins/transition/TransState.h"

class CDC;
class CDocTextTables;
class CDrawableObj;
class CMediaObj;
class CPageView;
class CRichTextObj;
class CSelectTool;
class CUnitMapper;
class CShowBoardSite;
class CWnd;
struct AnimationEffect;
struct SCUSTOMSHOWINFO;
struct SXBuild;
struct MSG;

// What a run plays.
enum ShowMode {
    kShowFullScreen = 0,        // the full-screen show
    kShowTransitionPreview = 1, // the slide's transition alone, no actions
    kShowBuildsPreview = 2,     // a given list of builds
    kShowSlidePreview = 3,      // the slide with its animations
};

// How StartActionGroup starts actions.
constexpr int kStartGroupWithPrevious = 0;
constexpr int kStartGroupClick = 1;
constexpr int kStartGroupAfterPrevious = 2;

// A forced end moves the start this far into the past, so the frames compute to the last one.
constexpr LONG kForcedEndAge = 214748364;

// The history's answer while it is empty.
constexpr DWORD kNoLastViewed = 0x80000000u;

// The one code the show input leaves for the next step to apply.
enum PendingAction : LONG {
    kPendingNone = 0,
    kPendingEndTransition = 1,
    kPendingForward = 2,
    kPendingBackward = 3,
    kPendingPreviousSlide = 6,
    kPendingGoTo = 7,            // the position in m_nGoToPosition, hidden slides included
    kPendingFirst = 8,
    kPendingLast = 9,
    kPendingLeaveBlank = 10,
    kPendingWhiteScreen = 11,
    kPendingBlackScreen = 12,
    kPendingPause = 13,
    kPendingEndShow = 14,
    kPendingToggleInk = 15,
    kPendingEraseInk = 16,
};

// The screen while the show is blanked.
constexpr LONG kBlankNone = 0;
constexpr LONG kBlankWhite = 1;
constexpr LONG kBlankBlack = 2;

// Phases of the slide transition.
constexpr LONG kTransNone = 0;
constexpr LONG kTransPrepared = 1;
constexpr LONG kTransRunning = 2;

// Transition flag bit 2: the pointer shows during the slide.
constexpr WORD kTransFlagShowPointer = 0x0004;

// The advance time of a slide without automatic advance: never reached.
constexpr LONG kNoAdvanceTimeMs = 21474836;

// The runner's timer on the main frame and its tick.
constexpr UINT kShowTimerId = 112;
constexpr UINT kShowTimerIntervalMs = 15;
// The program-wide motion tick outside a run.
constexpr UINT kDefaultTickIntervalMs = 20;

// The context-menu commands of the show window that the runner takes.
constexpr UINT kIdShowPreviousPage = 35613;
constexpr UINT kIdShowNextPage = 35614;
constexpr UINT kIdShowLastViewed = 35615;
constexpr UINT kIdShowBlackScreen = 35616;
constexpr UINT kIdShowWhiteScreen = 35617;
constexpr UINT kIdShowToggleInk = 35618;
constexpr UINT kIdShowEnd = 35630;
constexpr UINT kIdShowPause = 36660;
// Go-to commands: the first names show position 0.
constexpr UINT kIdShowGoToFirst = 2024;
constexpr UINT kIdShowGoToLast = 22024;
constexpr UINT kShowGoToBase = 2024;

// What the runner recorded of a slide once it was left.
struct SPageObjAniRunned {
    LONG bRecorded = 0;       // 1 once the slide was left
    LONG nShowClock = 0;
    CDWordArray arrActions;   // action indexes in the order they had started
    CDWordArray arrReverse;
    CDWordArray arrRepeatCounters;
    CDWordArray arrStartTimes;

    SPageObjAniRunned() = default;
    SPageObjAniRunned(const SPageObjAniRunned&) = delete;
    SPageObjAniRunned& operator=(const SPageObjAniRunned&) = delete;
};

// What the still part of a frame was drawn from: the slide and the show's size, and what each
// draw item below the first one that changes from frame to frame draws.
struct SXStillItemKey {
    const SXObjectToDraw* pItem = nullptr;
    const CDrawableObj* pObject = nullptr;
    DWORD dwFlags = 0;
    LONG nType = 0;
    LONG nSubId = 0;
    std::vector<DWORD> arrParagraphs;

    bool operator==(const SXStillItemKey&) const = default;
};

struct SXStillLayerKey {
    LONG nSlide = -1;
    const CRichTextObj* pContainer = nullptr;
    RECT rcShow{0, 0, 0, 0};
    BOOL bPlayingMasters = FALSE;
    std::vector<SXStillItemKey> arrItems;

    bool operator==(const SXStillLayerKey& other) const
    {
        return nSlide == other.nSlide && pContainer == other.pContainer && ::EqualRect(&rcShow, &other.rcShow) &&
               bPlayingMasters == other.bPlayingMasters && arrItems == other.arrItems;
    }
};

class CXAnimationAct {
public:
    CXAnimationAct();
    virtual ~CXAnimationAct();
    CXAnimationAct(const CXAnimationAct&) = delete;
    CXAnimationAct& operator=(const CXAnimationAct&) = delete;

    // Show position and history.
    // The slide at the cursor; -1 just past the last position, -2 further on.
    LONG GetCurrentSlide() const { return m_order.GetCurrent(); }
    // The last position entered; kNoLastViewed while the history is empty.
    DWORD GetLastViewed() const;
    CShowBehavior& GetShowBehavior() { return m_order; }
    int GetShowMode() const { return m_nMode; }
    BOOL IsRunning() const { return m_bStopped == 0 ? TRUE : FALSE; }

    // Slide action lists (XAnimationActLists.cpp, XAnimationActDrawList.cpp), called in this
    // order when a slide is prepared.
    int AddPageActions(CRichTextObj* pContainer, const std::vector<CDrawableObj*>& arrPageObjects,
                       const std::vector<SXBuild*>& arrBuilds);
    // The new action's index, -1 when nothing was added.
    int AddAction(CRichTextObj* pContainer, CDrawableObj* pObject, const SXBuild* pBuild, BOOL bAutomatic);
    void AddAutomaticActions(const std::vector<CDrawableObj*>& arrPageObjects);
    void BuildDrawList(const std::vector<CDrawableObj*>& arrPageObjects);
    void RemoveHiddenMasterItems();
    BOOL IsMasterObjectShown(CDrawableObj* pObject);
    void PropagateTextOptions();
    void ExpandTextActions();
    void LinkActionsToDrawItems(BOOL bKeepVisibility);
    BOOL IsInitiallyVisible(LONG nObjectId, LONG nSubId, int nType);
    void MergeCarriedOver();
    SXObjectToDraw* NewDrawItem(CDrawableObj* pObject, int nType);
    // Every list-building step above in its order, over the objects and builds of a slide.
    void PrepareSlideLists(CRichTextObj* pContainer, const std::vector<CDrawableObj*>& arrPageObjects,
                           const std::vector<SXBuild*>& arrBuilds);
    // Stops every running entry, then frees the slide's lists (a slide change, the end).
    void StopAllActions();
    void ClearSlideLists();

    // Action timing (XAnimationActTiming.cpp, XAnimationActStop.cpp).
    void StartAction(int nIndex);
    int StartActionGroup(int nKind, int nIndex);
    // 1 when finished.
    int AdvanceAction(int nIndex);
    void StopAction(int nIndex, BOOL bForce);
    int FinishRunningActions(BOOL bAll);
    BOOL AreBlockingActionsDone(BOOL bIncludeTriggered);
    BOOL AreAllActionsComplete();
    int GetLastStartedClickAction();
    void UpdateReversePhase(SXAnimationParam* pAction);
    BOOL IsActionCycleDone(SXAnimationParam* pAction);
    // A media action that plays across slides (its stop value is above 0) while a run is active.
    BOOL IsCrossSlideMediaAction(const SXAnimationParam* pAction) const;
    // A cross-slide media action that has played on fewer slides than it should.
    BOOL HasSlidesLeftToPlay(const SXAnimationParam* pAction) const;

    // Special actions (XAnimationActFrameless.cpp, XAnimationActMedia.cpp).
    void ApplySpecialAction(SXAnimationParam* pAction);
    void EndSpecialAction(SXAnimationParam* pAction);
    void InitSpecialActionFrame(SXAnimationParam* pAction);
    void PlayMedia(SXAnimationParam* pAction);
    void PauseMedia(SXAnimationParam* pAction);
    void StopAndRewindMedia(SXAnimationParam* pAction);
    void StopMedia(SXAnimationParam* pAction);
    static LONG VolumeToAttenuation(int nVolume);
    void RestartStrokes(SXAnimationParam* pAction);
    void ShowAllStrokes(SXAnimationParam* pAction);
    void AdvanceStrokes(SXAnimationParam* pAction);
    void StopBoardMotion(SXAnimationParam* pAction);
    void StopBoardActions(SXAnimationParam* pAction);
    void MarkHideShowClicked(CDrawableObj* pBoard);
    BOOL IsStrokeActionVisible(SXAnimationParam* pAction);
    int FindSpecialAction(int nEffectIndex, LONG nObjectId, LONG nElementId);

    // Effect frames (XAnimationActFrames*.cpp).
    void PrepareActionFrames(SXAnimationParam* pAction, int nIndex);
    void ApplyEarlierEffects(SXAnimationParam* pAction);
    void ResetActionFrames(SXAnimationParam* pAction);
    void FreeActionFrames(SXAnimationParam* pAction);
    void BeginAni(SXAnimationParam* pAction);
    void CalcCurrentAniFrame(SXAnimationParam* pAction);
    void DrawAniFrame(SXAnimationParam* pAction);
    void EndAni(SXAnimationParam* pAction);
    void InitTextEmphasis(SXAnimationParam* pAction);
    void DrawTextEmphasisFrame(SXAnimationParam* pAction);
    void EndTextEmphasis(SXAnimationParam* pAction);
    // The stored size ratio (1/10000).
    int BuildEmphasisTextFormat(CDrawableObj* pObject, int nLastIndex, EmphasisTextFormat* pFormat);
    void DrawActionFrame(SXObjectToDraw* pItem);
    void CopyImage(DibSection* pDestination, const DibSection* pSource);
    // The memory DC with the composition selected; flushes GDI first and marks a flush due.
    // Unless the caller reports the area it draws (CompositionArea::Reported), the whole
    // composition counts as changed.
    CDC* GetMemoryDC(CompositionArea area = CompositionArea::Unknown);
    void ReleaseMemoryDC();
    // The three show-size images in the format of the show window's DC, and the memory DC
    // that holds the composition (a run's start); FALSE when they cannot be made. The still
    // layer is made beside them where it can be.
    BOOL CreateShowImages(CDC* pWindowDC);
    // The images and the memory DC go (a run's end).
    void ReleaseShowImages();
    // A library draws into the composition only while no DC holds it; as with GetMemoryDC, the
    // whole composition counts as changed unless the caller reports the area.
    void DeselectComposition(CompositionArea area = CompositionArea::Unknown);
    void SelectComposition();

    // The lists, for the slide entry, the picture and the input.
    int GetActionCount() const { return static_cast<int>(m_arrActions.GetSize()); }
    SXAnimationParam* GetAction(int nIndex) const { return m_arrActions.GetAt(nIndex); }
    int GetDrawItemCount() const { return static_cast<int>(m_arrDrawItems.GetSize()); }
    SXObjectToDraw* GetDrawItem(int nIndex) const { return m_arrDrawItems.GetAt(nIndex); }
    int GetRunningCount() const { return static_cast<int>(m_arrRunning.GetSize()); }
    // A bad entry raises the invalid-argument exception, as the lists' own indexes do.
    int GetRunningAction(int nEntry) const;
    int GetRunningState(int nEntry) const;
    LONG GetShowClock() const { return m_nShowClock; }
    void SetShowClock(LONG nClock) { m_nShowClock = nClock; }
    // Reads the tick count: the show clock grows by the ticks since the last reading unless a
    // transition runs (the show clock stands still then).
    void TickShowClock(BOOL bTransitionRunning);
    BOOL IsRepaintDue() const { return m_bRepaint != 0 ? TRUE : FALSE; }

    // One empty run state per slide and eight more, as a run starts with.
    void ResetRunStates(int nPageCount);

    // The run's setting as StartShow leaves it; previews and tests set it directly.
    void SetRunContext(CWnd* pWnd, const RECT& rcShow, int nMode, CRichTextObj* pContainer);

    // ---- Life cycle and timer step (XAnimationActShow*.cpp).
    // Starts a run on the window (the full-screen show window, or the editing view for a
    // preview) over the container's slides. pGivenBuilds: the builds a builds preview plays
    // (the runner takes them over when bOwnBuilds). FALSE when the run did not start (no slide
    // to show, no show images): the runner showed its message, and the caller hides its
    // windows.
    BOOL StartShow(CWnd* pWnd, const RECT& rcShow, int nMode, CRichTextObj* pContainer,
                   const std::vector<SXBuild*>* pGivenBuilds, BOOL bOwnBuilds);
    // Ends the run and returns the program to editing; nothing while no run is active.
    void EndShow();
    void StartTimer();
    void StopTimer();
    // One tick: input, clock, transition or actions, the picture. 0 when the run is to end.
    int Step();
    // A composition exists: between StartShow and EndShow.
    BOOL IsShowActive() const { return m_pComposition != nullptr ? TRUE : FALSE; }
    // The run plays in this window (the show window, or the view of a preview).
    BOOL IsRunningIn(const CWnd* pWnd) const;
    // Headless runs step the show themselves: nothing more happens until a click (no
    // transition, no action running or due by time, no automatic advance pending), or the
    // end frame is shown.
    BOOL IsWaitingForClick();
    // Pictures copied to the window since the run started.
    int GetPresentedFrameCount() const { return m_nPresentedFrames; }
    // -1 just past the last position (the end frame), -2 once the run left the order.
    BOOL IsAtEndFrame() const { return GetCurrentSlide() == kShowOrderJustPast ? TRUE : FALSE; }
    LONG GetBlankMode() const { return m_nBlank; }
    BOOL IsInkHidden() const { return m_bInkHidden != 0 ? TRUE : FALSE; }
    LONG GetTransitionPhase() const;
    LONG GetPendingAction() const { return m_nPendingAction; }
    const DibSection* GetComposition() const { return m_pComposition; }
    const RECT& GetShowRect() const { return m_rcShow; }

    // ---- Slide entry, transitions and the picture (XAnimationActEntry*.cpp).
    void PrepareSlide(int nSlide, BOOL bRestore);
    void ClearSlideActions(BOOL bEndOfShow);
    void BeginTrans();
    void CalcCurrentTransFrame();
    // 1 when the last frame was reached already.
    int DrawTransFrame();
    void EndTrans();
    void Next(int nKind);
    void Back();
    void UpdateMotionFlags();
    BOOL NeedsRepaint();
    void ComposeFrame();
    void AddDrawnArea(CDC* pDC, const RECT& rcDrawn);
    // The still part of the picture (XAnimationActShowStillLayer.cpp): the page and the leading draw
    // items that look the same from frame to frame, kept while something after them changes, so
    // that a frame draws only what follows them. A repaint request drops it: whoever changes how
    // an object draws asks for one.
    BOOL IsStillLayerKept() const { return m_bStillLayerKept; }
    void DropStillLayer() { m_bStillLayerKept = FALSE; }
    void Present();
    void GoToPosition(int nPosition, BOOL bIncludeHidden);
    void NextSlide();
    void RestartShowOrder();
    BOOL HasShowableSlideFrom(int nPosition) const;
    void PreviousSlide();
    void JumpToSlide(int nSlideLeft, int nTarget, BOOL bSearch);
    void RebuildSlide();
    void SaveSlideRunState(int nSlide);
    void RestoreSlideRunState(int nSlide);
    // The advance time of the current slide in ms (never reached without automatic advance).
    LONG GetAdvanceTime() const;

    // ---- Show input, triggers and navigation (XAnimationActInput*.cpp).
    // 1 when the runner took the message; the caller then drops it.
    BOOL TranslateShowInput(MSG* pMsg);
    // 1 when the run is to end.
    BOOL ApplyPendingAction();
    // The point in view coordinates; the number of actions started or toggled.
    int HandleShowClick(POINT point);
    BOOL HitTestShowObject(POINT point, CDrawableObj** ppObject, CDrawableObj** ppHit, LONG* pnElementId,
                           int* pnDrawItem);
    BOOL IsClickTarget(POINT point);
    BOOL IsHyperlinkUnder(int x, int y);
    BOOL HasHyperlinkAt(int nSlide, int x, int y);
    BOOL RunHyperlinkAt(int nSlide, int x, int y);

    // The geometry boards and motions the runner drives; null goes back to the program's own.
    static void SetBoardSite(CShowBoardSite* pSite);
    static CShowBoardSite* GetBoardSite();

private:
    int InsertActionByStart(SXAnimationParam* pAction);
    void RemoveActionAt(int nIndex);
    void FreeAction(SXAnimationParam* pAction);
    void FreeDrawItem(SXObjectToDraw* pItem);
    int FindDrawItem(const CDrawableObj* pObject, LONG nSubId) const;
    int FindRunningEntry(int nActionIndex) const;
    // The action's own running entry: its run index when that still names it, else the last.
    int RunningEntryOf(int nIndex) const;
    int FindActionIndex(const SXAnimationParam* pAction) const;
    int AddRunningEntry(int nActionIndex, int nState);
    void AdvanceFrames(SXAnimationParam* pAction);
    BOOL IsStrokeAnimationDone(SXAnimationParam* pAction);
    void TakeOverFrames(SXAnimationParam* pAction, SXAnimationParam* pEarlier);
    void ForceToEnd(SXAnimationParam* pAction);
    void ApplyFinishedEffects(int nIndex, SXAnimationParam* pAction);
    void StartNewCycle(SXAnimationParam* pAction);
    BOOL IsPastDelay(const SXAnimationParam* pAction) const;
    BOOL IsForcedToEnd(const SXAnimationParam* pAction) const;
    CMediaObj* GetMediaObject(const SXAnimationParam* pAction) const;
    BOOL IsPlayingMasters() const;
    CRichTextObj* GetSlideMasters() const;
    BOOL IsMasterObject(CDrawableObj* pObject) const;
    static BOOL IsHeaderFooterItemShown(CRichTextObj* pContainer, int nKind);
    void InsertCarriedAction(SXObjectToDraw* pCarried, SXAnimationParam* pAction);
    void ShiftActionIndexes(int nInsertedAt);
    // Effect frames (XAnimationActFrames*.cpp).
    void PrepareFramesFromPage(SXAnimationParam* pAction, const EmphasisTextFormat* pFormat);
    void InitActionFrames(SXAnimationParam* pAction);
    void PrepareTextEmphasisFrames(SXAnimationParam* pAction, int nIndex);
    void PrepareMotionPoints(SXAnimationParam* pAction);
    // The entry of the action in the running list, -1 when it is not running.
    int FindRunningEntryOf(const SXAnimationParam* pAction) const;
    // The effect shows its end state at once when the library cannot draw it.
    void ShowEndStateWithoutLibrary(SXAnimationParam* pAction);
    void DrawEndStateWithoutLibrary(SXAnimationParam* pAction);
    void DrawResizedEmphasisFrame(SXAnimationParam* pAction, AniFrameState* pFrame);
    // Slide entry and the picture.
    void MakeSlidePlayByItself();
    BOOL IsSlideHidden(LONG nSlide) const;
    void StartTransition();
    BOOL EndTransition();
    void StartFirstActions();
    void SetTransPhase(LONG nPhase);
    void SetTransStartTick(DWORD dwTick);
    DWORD GetTransStartTick() const;
    void SetAdvanceTime(LONG nMs);
    void ClickForward();
    void ForceRepeatToClickEnd(int nIndex);
    void ReplayAtEndState(int nIndex);
    void DrawComposedItem(CDC* pDC, SXObjectToDraw* pItem, CUnitMapper* pMapper);
    void DrawWholeObject(CDC* pDC, SXObjectToDraw* pItem, CUnitMapper* pMapper);
    void DrawStrokeElementItem(CDC* pDC, SXObjectToDraw* pItem, CUnitMapper* pMapper);
    void DrawItemText(CDC* pDC, SXObjectToDraw* pItem, CUnitMapper* pMapper);
    BOOL IsDrawnFromFrames(const SXObjectToDraw* pItem) const;
    BOOL IsFinishedEntrance(const SXObjectToDraw* pItem) const;
    void UseDocumentTablesForShow();
    void RestoreTablesAfterShow();
    std::vector<RECT> CollectVideoRects(BOOL bWithCarried);
    // A point of the show rectangle (composition pixels) in page units.
    POINT ShowPointToPage(POINT ptShow) const;
    void PresentEndFrame(CDC* pWindowDC);
    void PresentBlank(CDC* pWindowDC);
    void PresentComposition(CDC* pWindowDC);
    void DrawSlideUnderItems(CDC* pDC, const RECT* pPage, BOOL bTraceLayer);
    void StepBoardMotions();
    BOOL IsStillItem(const SXObjectToDraw* pItem) const;
    int CountStillItems() const;
    SXStillLayerKey MakeStillLayerKey(int nStillItems) const;
    BOOL RestoreStillLayer(const SXStillLayerKey& key);
    void KeepStillLayer(SXStillLayerKey key);
    void FreeCarriedOver();
    // Life cycle.
    BOOL FindFirstShownSlide();
    void ReleaseGivenBuilds();
    void FitViewToShow();
    void ReturnToEditing();
    // Input.
    LONG CodeForKey(UINT nKey) const;
    LONG CodeForCommand(const MSG* pMsg);
    BOOL TakeLeftButton(const MSG* pMsg);
    BOOL TakeTypedNumberKey(UINT nKey, LONG& nCode);
    BOOL IsInterruptingMessage(const MSG* pMsg) const;
    BOOL IsFullScreenWindow() const;
    int StartTriggeredActions(CDrawableObj* pObject, LONG nElementId);
    int TogglePlayAction(SXObjectToDraw* pItem, CDrawableObj* pObject, LONG nElementId);

public:
    // The run's state.
    UINT m_nTimerId = 0;
    LONG m_bStopped = 1;             // 1 while no run is active or the timer is stopped
    LONG m_nSavedInterval = 0;       // the program-wide tick interval before the run
    CWnd* m_pWnd = nullptr;          // the show window, or the editing view for previews
    RECT m_rcShow{};                 // in the window's client coordinates, normalised
    LONG m_nMode = kShowFullScreen;
    CRichTextObj* m_pContainer = nullptr;
    CShowBehavior m_order;
    std::vector<SXBuild*> m_arrGivenBuilds;   // owned when m_bOwnsGivenBuilds
    BOOL m_bOwnsGivenBuilds = FALSE;
    LONG m_nStartSlide = 0;
    LONG m_nSavedZoom = 0;
    LONG m_nSavedViewFlag = 0;
    // The text tables in force before the run; the run's document gives its own while it lasts.
    CDocTextTables* m_pTablesBeforeShow = nullptr;
    BOOL m_bShowTablesInForce = FALSE;
    TransState m_trans;              // transition state (slide entry)
    LONG m_nShowClock = -1;          // -1 until the first transition ends
    DWORD m_dwLastTick = 0;

    CTypedPtrArray<CPtrArray, SXObjectToDraw*> m_arrDrawItems;    // owned
    CTypedPtrArray<CPtrArray, SXAnimationParam*> m_arrActions;    // owned
    CIntArray m_arrRunning;          // action indexes in start order
    CIntArray m_arrRunStates;        // kRun... per running entry
    CTypedPtrArray<CPtrArray, SXAnimationParam*> m_arrCarriedActions;   // owned until merged
    CTypedPtrArray<CPtrArray, SXObjectToDraw*> m_arrCarriedItems;       // owned until merged
    CTypedPtrArray<CPtrArray, SPageObjAniRunned*> m_arrRunStatesOfPages;   // owned: one per slide
    CDWordArray m_arrHistory;        // show positions entered, in order

    LONG m_nPendingAction = 0;
    LONG m_nGoToPosition = 0;
    // The slide number being typed before Enter, and how many digits it has.
    LONG m_nTypedNumber = 0;
    int m_nTypedDigits = 0;

    // The show images: the composition (destination) and a transition's from and to.
    std::unique_ptr<CDC> m_pMemoryDC;    // holds the composition selected
    HBITMAP m_hOldBitmap = nullptr;      // selected before the composition; put back whenever a library draws
    DibSection* m_pComposition = nullptr;
    DibSection* m_pFrom = nullptr;
    DibSection* m_pTo = nullptr;
    BOOL m_bFlushDue = FALSE;
    // A copy of the composition with only its still part drawn; null when it could not be made.
    DibSection* m_pStillLayer = nullptr;
    BOOL m_bStillLayerKept = FALSE;   // m_pStillLayer holds what m_stillLayerKey describes
    CCompositionChanges m_changes;    // where the composition may differ from m_pStillLayer
    SXStillLayerKey m_stillLayerKey;

    LONG m_nBlank = 0;               // 0 none, 1 white, 2 black
    LONG m_bInkHidden = 0;
    LONG m_bRepaint = 0;             // the composition must be rebuilt and presented
    LONG m_bShowActive = 0;          // between a started StartShow and EndShow
    int m_nPresentedFrames = 0;
    CPageView* m_pView = nullptr;    // the view the run fitted its zoom into
};

// The main frame's timer 112: one step of a runner that is not stopped; the run ends when
// the step says so.
void OnAnimationTimer(CXAnimationAct* pRunner);

// The program-wide motion tick: 20 ms, 15 ms while a run is active.
UINT GetMotionTickInterval();
void SetMotionTickInterval(UINT nMs);

// The one runner; null before the start-up made it and after the end took it down.
CXAnimationAct* GetAnimationAct();
// Start-up and end of the program.
void CreateAnimationAct();
void DestroyAnimationAct();

// Editing-view services of the runner: the active view's selection is emptied (each object is
// told it lost the selection and the tool redraws); the tool's selection is copied into the
// array; a custom show's slide list is freed.
void ClearViewSelection();
void CopySelectionList(CSelectTool* pTool, CPtrArray* pObjects);
void ReleaseCustomShowEntry(SCUSTOMSHOWINFO* pEntry);

// The object of the list with that id; null when none.
CDrawableObj* FindObjectById(const std::vector<CDrawableObj*>& arrObjects, LONG nId);
// Moves the destination towards the colour under each frame state's end alpha map; the pixels it
// may change are added to pChanges when one is given.
void DrawDimmedAction(DibSection* pDestination, SXAnimationParam* pAction, COLORREF crColour,
                      CCompositionChanges* pChanges = nullptr);
// 30100, 35002 and 35004.
BOOL IsTextBoxTypeId(int nTypeId);
// 0 for a text box whose text is one empty paragraph, else 1.
BOOL TextBoxHasText(CDrawableObj* pObject);
