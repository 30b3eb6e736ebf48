/*
 * Runs the program's main window: it maps messages and commands to handlers, sets the window's
 * first size, dispatches timer ticks and shows the page number and progress in the status bar.
 * Each kind of timer has a slot with its id or -1; the Start and Stop methods change it, and
 * OnTimer compares the slots to find whose tick arrived. Work outside the window goes through a
 * replaceable services object, while two small adapters owned by the frame lead back to it, one
 * for sink messages and one for auto-save.
 */
#include "app/MainFrame.h"

#include <vector>

#include "Pg/shapes/MotionList.h"
#include "animation/AnimationPathManager.h"
#include "app/DlgAutoSaveTimeInterval.h"
#include "app/MainFrameCommands.h"
#include "app/MainFrameResources.h"
#include "app/QLApp.h"
#include "app/QLDoc.h"
#include "app/ShellWindows.h"
#include "app/SplashWnd.h"
#include "app/StatusIndicators.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/ToolBarMessages.h"
#include "platform/ui/View.h"
#include "platform/ui/WinAppEx.h"
#include "platform/ui/WinMessages.h"
#include "view/QLView.h"

namespace {

CMainFrameServices& DefaultServices()
{
    static CMainFrameServices s_services;
    return s_services;
}

// Null stands for the defaults. The pointer is borrowed: whoever sets an object must keep it alive
// until another is set.
CMainFrameServices* g_pServices = nullptr;

// Messages that reach the main window through the sink (long reads and writes) go to the
// frame's own message table.
class CFrameMessageSink : public CMainWindowSink {
public:
    explicit CFrameMessageSink(CMainFrame& frame) : m_frame(frame) {}
    LRESULT OnMainWindowMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        // Before the window's creation and after its destruction nothing can receive the message,
        // so the sender gets 0.
        if (m_frame.GetSafeHwnd() == nullptr)
            return 0;
        return m_frame.SendMessage(nMessage, wParam, lParam);
    }

private:
    CMainFrame& m_frame;
};

// Walks every document template and keeps the documents that are CQLDoc. The pointers are borrowed
// and hold only while the documents stay open, so take a new list for each use instead of storing
// one.
std::vector<CRecoveryDocument*> OpenRecoveryDocuments()
{
    std::vector<CRecoveryDocument*> arr;
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return arr;
    for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != nullptr;) {
        CDocTemplate* pTemplate = pApp->GetNextDocTemplate(pos);
        // GetNextDoc moves docPos on as it returns a document, so the loop advances even when the
        // cast fails.
        for (POSITION docPos = pTemplate->GetFirstDocPosition(); docPos != nullptr;)
            if (auto* pDoc = dynamic_cast<CQLDoc*>(pTemplate->GetNextDoc(docPos)))
                arr.push_back(pDoc);
    }
    return arr;
}

class CFrameAutoSaveSite : public CAutoSaveFrameSite {
public:
    explicit CFrameAutoSaveSite(CMainFrame& frame) : m_frame(frame) {}
    void StopAutoSaveTimer() override { m_frame.StopAutoSaveTimer(); }
    void StartAutoSaveTimer(UINT nMilliseconds) override { m_frame.StartAutoSaveTimer(kAutoSaveTimerId, nMilliseconds); }
    std::vector<CRecoveryDocument*> GetOpenDocuments() override { return OpenRecoveryDocuments(); }

private:
    CMainFrame& m_frame;
};

} // namespace

void PrepareAllRecoveryCopies()
{
    CAutoSave* pAutoSave = GetDocumentAutoSave();
    if (pAutoSave == nullptr)
        return;
    for (CRecoveryDocument* pDocument : OpenRecoveryDocuments())
        pAutoSave->PrepareRecoveryCopy(*pDocument);
}

// The old pointer lets a caller put the former services back later; it is null when the defaults
// were in force.
CMainFrameServices* SetMainFrameServices(CMainFrameServices* pServices)
{
    CMainFrameServices* pOld = g_pServices;
    g_pServices = pServices;
    return pOld;
}

void CMainFrameServices::StepMotionList()
{
    GetMotionList().Step();
}

BOOL CMainFrameServices::HasRunningMotions()
{
    const MotionList& list = GetMotionList();
    // The || binds tighter than the ?, so either a listed motion or a running series gives TRUE.
    // On FALSE, OnTimer puts the motion timer to sleep.
    return list.GetCount() > 0 || list.IsSeriesRunning(nullptr) != 0 ? TRUE : FALSE;
}

CMainFrameServices& GetMainFrameServices()
{
    return g_pServices != nullptr ? *g_pServices : DefaultServices();
}

void CMainFrameServices::ShowSplash(CWnd* pOver)
{
    CSplashWnd::ShowSplashScreen(pOver);
}

void CMainFrameServices::StepPathPreview(CView* pView)
{
    // The cast yields null for a null view too, so no view and a view of another class are both
    // ignored.
    auto* pEditingView = dynamic_cast<CQLView*>(pView);
    if (pEditingView != nullptr && pEditingView->GetAnimationPathManager() != nullptr)
        pEditingView->GetAnimationPathManager()->OnTimer();
}

CMainFrame* GetMainFrame()
{
    CWinApp* pApp = AfxGetApp();
    // The result is also null when the main window is of another class, so test it even where an
    // application surely exists.
    return pApp != nullptr ? dynamic_cast<CMainFrame*>(pApp->m_pMainWnd) : nullptr;
}

// Handlers shared by several commands take the id as a parameter, which only the range macros
// pass; that is why kIdFind and others stand as ranges with equal ends. The range from
// kIdDesignPage to kIdColorSchemePage, 35551 to 35553, also takes in kIdTemplatePage, 35552.
// kIdAnimationSchemePage, 35554, lies between the two page ranges and has its own entry with no
// effect.
IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWndEx)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWndEx)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_WM_COPYDATA()
    ON_WM_INITMENUPOPUP()
    ON_COMMAND(kIdOpenHandedOverPath, OnOpenHandedOverPath)
    ON_UPDATE_COMMAND_UI(kIdIndicatorPage, OnUpdateIndicator)
    ON_UPDATE_COMMAND_UI(kIdIndicatorSize, OnUpdateIndicator)
    ON_UPDATE_COMMAND_UI(kIdIndicatorAngle, OnUpdateIndicator)
    ON_UPDATE_COMMAND_UI(kIdIndicatorRowColumn, OnUpdateIndicator)
    ON_MESSAGE(kMsgProgressBegin, OnProgressMessage)
    ON_MESSAGE(kMsgProgressStep, OnProgressMessage)
    ON_MESSAGE(kMsgProgressSetPos, OnProgressMessage)
    ON_MESSAGE(kMsgProgressEnd, OnProgressMessage)
    ON_MESSAGE(kMsgForwardToView, OnForwardToView)
    ON_MESSAGE(kMsgTaskPaneUpdateViews, OnTaskPaneUpdateViews)
    ON_MESSAGE(kMsgSlideAction, OnSlideAction)
    ON_REGISTERED_MESSAGE(AFX_WM_TOOLBARMENU, OnToolbarContextMenu)
    ON_REGISTERED_MESSAGE(AFX_WM_RESETTOOLBAR, OnToolbarReset)
    ON_REGISTERED_MESSAGE(AFX_WM_CREATETOOLBAR, OnToolbarCreateNew)
    ON_COMMAND_RANGE(ID_VIEW_APPLOOK_WIN_2000, ID_VIEW_APPLOOK_OFF_2007_AQUA, OnApplicationLook)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_APPLOOK_WIN_2000, ID_VIEW_APPLOOK_OFF_2007_AQUA, OnUpdateApplicationLook)
    ON_COMMAND_EX(kIdFormatBar, OnToggleBar)
    ON_COMMAND_EX(kIdEquationBar, OnToggleBar)
    ON_COMMAND_EX(kIdMathSymbolBar, OnToggleBar)
    ON_COMMAND_EX(kIdGraphicBar, OnToggleBar)
    ON_COMMAND_EX(kIdChemistryBar, OnToggleBar)
    ON_COMMAND_EX(kIdTableBar, OnToggleBar)
    ON_UPDATE_COMMAND_UI(kIdFormatBar, OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI(kIdEquationBar, OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI(kIdMathSymbolBar, OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI(kIdGraphicBar, OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI(kIdChemistryBar, OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI(kIdTableBar, OnUpdateToggleBar)
    ON_COMMAND(kIdMotionControlBar, OnNoEffect)
    ON_COMMAND(kIdTaskPane, OnToggleTaskPane)
    ON_UPDATE_COMMAND_UI(kIdTaskPane, OnUpdateToggleTaskPane)
    ON_COMMAND(kIdNextWindow, OnNextWindow)
    ON_UPDATE_COMMAND_UI(kIdNextWindow, OnUpdateAlwaysEnabled)
    ON_COMMAND(kIdCloseAllWindows, OnCloseAllWindows)
    ON_COMMAND(kIdTeachingMode, OnTeachingMode)
    ON_UPDATE_COMMAND_UI(kIdTeachingMode, OnUpdateAlwaysEnabled)
    ON_COMMAND(kIdCustomize, OnCustomize)
    ON_UPDATE_COMMAND_UI(kIdFontNameCombo, OnUpdateFontName)
    ON_UPDATE_COMMAND_UI(kIdFontSizeCombo, OnUpdateFontSize)
    ON_UPDATE_COMMAND_UI(kIdZoomCombo, OnUpdateZoom)
    ON_CBN_DROPDOWN(kIdZoomCombo, OnZoomDropDown)
    ON_UPDATE_COMMAND_UI(kIdOutlineLevelCombo, OnUpdateOutlineLevel)
    ON_COMMAND_RANGE(32990, 32998, OnNoEffectRange)
    ON_UPDATE_COMMAND_UI_RANGE(32990, 32998, OnUpdateAlwaysEnabled)
    ON_COMMAND_RANGE(40700, 40714, OnNoEffectRange)
    ON_UPDATE_COMMAND_UI_RANGE(40700, 40714, OnUpdateAlwaysEnabled)
    ON_COMMAND_RANGE(40450, 40461, OnNoEffectRange)
    ON_UPDATE_COMMAND_UI_RANGE(40450, 40461, OnUpdateAlwaysEnabled)
    ON_COMMAND_RANGE(40470, 40478, OnNoEffectRange)
    ON_UPDATE_COMMAND_UI_RANGE(40470, 40478, OnUpdateAlwaysEnabled)
    ON_COMMAND(33185, OnNoEffect)
    ON_UPDATE_COMMAND_UI(33185, OnUpdateAlwaysEnabled)
    ON_COMMAND(35224, OnNoEffect)
    ON_UPDATE_COMMAND_UI(35224, OnUpdateAlwaysEnabled)
    ON_COMMAND(35438, OnNoEffect)
    ON_UPDATE_COMMAND_UI(35438, OnUpdateAlwaysEnabled)
    ON_COMMAND(kIdAnimationSchemePage, OnNoEffect)
    ON_UPDATE_COMMAND_UI(kIdAnimationSchemePage, OnUpdateTaskPanePage)
    ON_COMMAND_RANGE(kIdDesignPage, kIdColorSchemePage, OnTaskPanePage)
    ON_COMMAND_RANGE(kIdCustomAnimationPage, kIdTransitionPage, OnTaskPanePage)
    ON_COMMAND_RANGE(kIdMasterPage, kIdMasterPage, OnTaskPanePage)
    ON_COMMAND_RANGE(kIdFormulaPalettePage, kIdFormulaPalettePage, OnTaskPanePage)
    ON_UPDATE_COMMAND_UI_RANGE(kIdDesignPage, kIdColorSchemePage, OnUpdateTaskPanePage)
    ON_UPDATE_COMMAND_UI_RANGE(kIdCustomAnimationPage, kIdTransitionPage, OnUpdateTaskPanePage)
    ON_UPDATE_COMMAND_UI(kIdFormulaPalettePage, OnUpdateTaskPanePage)
    ON_COMMAND_RANGE(kIdFind, kIdFind, OnFindReplace)
    ON_COMMAND_RANGE(kIdReplace, kIdReplace, OnFindReplace)
    ON_COMMAND_RANGE(kIdGoTo, kIdGoTo, OnFindReplace)
    ON_UPDATE_COMMAND_UI(kIdFind, OnUpdateFindReplace)
    ON_UPDATE_COMMAND_UI(kIdReplace, OnUpdateFindReplace)
    ON_UPDATE_COMMAND_UI(kIdGoTo, OnUpdateFindReplace)
    ON_COMMAND(kIdInsertSymbol, OnInsertSymbol)
    ON_UPDATE_COMMAND_UI(kIdInsertSymbol, OnUpdateAlwaysEnabled)
    ON_COMMAND(kIdEditColorScheme, OnEditColorScheme)
    ON_UPDATE_COMMAND_UI(kIdEditColorScheme, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(kIdTableLineStyle, OnUpdateTableLine)
    ON_UPDATE_COMMAND_UI(kIdTableLineWidth, OnUpdateTableLine)
    ON_COMMAND(kIdTableBorderColor, OnTableBorderColor)
    ON_UPDATE_COMMAND_UI(kIdTableBorderColor, OnUpdateTableBorderColor)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
{
    // The menu of the frame's resource is loaded before the frame's creation runs.
    RegisterMainFrameResources();
    // Without a stored value GetInt gives the default, 36673; with an application of another class
    // the member keeps that same default.
    if (auto* pApp = dynamic_cast<CWinAppEx*>(AfxGetApp()))
        m_nAppLook = static_cast<UINT>(pApp->GetInt(u"ApplicationLook", static_cast<int>(kDefaultApplicationLook)));
    // Both adapters hold a reference to this frame and are owned by it, so they cannot outlive it.
    // They exist before the window does, which is why the sink tests the handle.
    m_pSink = std::make_unique<CFrameMessageSink>(*this);
    m_pAutoSaveSite = std::make_unique<CFrameAutoSaveSite>(*this);
}

CAutoSaveFrameSite& CMainFrame::GetAutoSaveFrameSite()
{
    return *m_pAutoSaveSite;
}

CMainFrame::~CMainFrame()
{
    // The former sink goes back only if this frame's is still the installed one; a sink set later
    // by someone else stays. This must happen in the destructor's body, because m_pSink is freed
    // right after it.
    if (GetMainWindowSink() == m_pSink.get())
        SetMainWindowSink(m_pPreviousSink);
    // The loop runs over the addresses of the members so that each can be set to null. A tool
    // window that was never made is null and passes through harmlessly; one whose handle is
    // already gone is only deleted.
    for (CWnd** ppWnd : {&m_pFindReplaceSheet, &m_pInsertSymbolDlg, &m_pMotionConsole}) {
        if (*ppWnd != nullptr && (*ppWnd)->GetSafeHwnd() != nullptr)
            (*ppWnd)->DestroyWindow();
        delete *ppWnd;
        *ppWnd = nullptr;
    }
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMDIFrameWndEx::PreCreateWindow(cs))
        return FALSE;
    // Only a window with no position or size chosen at all gets these values; a single explicit
    // one leaves all four as they came.
    if (cs.x == CW_USEDEFAULT && cs.y == CW_USEDEFAULT && cs.cx == CW_USEDEFAULT && cs.cy == CW_USEDEFAULT) {
        const int nFrame = ::GetSystemMetrics(SM_CYFRAME);
        cs.x = 0;
        cs.y = 0;
        // The maximised size includes the frame on both sides, hence twice the frame's thickness:
        // with a maximised width of 1936 and a frame of 8, cx is 1920.
        cs.cx = ::GetSystemMetrics(SM_CXMAXIMIZED) - 2 * nFrame;
        cs.cy = ::GetSystemMetrics(SM_CYMAXIMIZED) - 2 * nFrame;
    }
    return TRUE;
}

BOOL CMainFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CMDIFrameWndEx::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // The saved workspace set each pane's visibility; the windows follow it now.
    for (CBasePane* pBar : GetDockingManager()->GetPaneList()) {
        if (pBar->GetPaneKind() == PaneKind::StatusBar || pBar->GetSafeHwnd() == nullptr)
            continue;
        // Passing the pane its own visibility changes no setting; it only brings the window into
        // line with it.
        pBar->ShowPane(pBar->IsPaneVisible(), /*bDelay=*/FALSE, /*bActivate=*/FALSE);
    }
    RecalcLayout();
    return TRUE;
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    CMainFrameServices& services = GetMainFrameServices();
    // While the show runs full screen, only commands are offered to its input filter.
    const BOOL bOffer = !services.IsShowRunning() || pMsg->message == WM_COMMAND;
    // TRUE ends the message here, before the base class can turn it into an accelerator or a menu
    // key. With the default services the filter returns FALSE and everything goes on to the base.
    if (bOffer && services.TranslateShowInput(pMsg))
        return TRUE;
    return CMDIFrameWndEx::PreTranslateMessage(pMsg);
}

// ---- Timer slots

void CMainFrame::KillSlot(int& nSlot)
{
    // Without a window there is nothing to kill, since Windows drops a window's timers along with
    // it; the slot must still be emptied.
    if (nSlot != -1 && GetSafeHwnd() != nullptr)
        KillTimer(static_cast<UINT_PTR>(nSlot));
    nSlot = -1;
}

void CMainFrame::StartAutoSaveTimer(UINT nTimerId, UINT nIntervalMs)
{
    // The old timer goes first because the new id may differ; otherwise it would go on ticking
    // with no slot to stop it by.
    KillSlot(m_nAutoSaveTimer);
    m_nAutoSaveInterval = nIntervalMs;
    // If SetTimer fails the slot stays at -1, so OnTimer and OnClose treat the timer as not
    // running.
    if (SetTimer(nTimerId, nIntervalMs) != 0)
        m_nAutoSaveTimer = static_cast<int>(nTimerId);
}

void CMainFrame::StopAutoSaveTimer() { KillSlot(m_nAutoSaveTimer); }

UINT_PTR CMainFrame::StartRunnerTimer(UINT nTimerId, UINT nIntervalMs, void* pRunner)
{
    KillSlot(m_nRunnerTimer);
    // The frame does not own the runner; it only hands the pointer back at each tick. It is stored
    // even when the timer fails to start, so the caller must look for a return of 0.
    m_pRunner = pRunner;
    const UINT_PTR nId = SetTimer(nTimerId, nIntervalMs);
    if (nId != 0)
        m_nRunnerTimer = static_cast<int>(nTimerId);
    return nId;
}

void CMainFrame::StopRunnerTimer()
{
    KillSlot(m_nRunnerTimer);
    m_pRunner = nullptr;
}

void CMainFrame::StartMotionTimer(UINT nTimerId, UINT nIntervalMs)
{
    KillSlot(m_nMotionTimer);
    // A fresh timer is awake. A flag left over from the old one would let ResumeMotionTimer set
    // the timer again for no reason.
    m_bMotionTimerSleeping = FALSE;
    m_nMotionInterval = nIntervalMs;
    if (SetTimer(nTimerId, nIntervalMs) != 0)
        m_nMotionTimer = static_cast<int>(nTimerId);
}

void CMainFrame::StopMotionTimer()
{
    KillSlot(m_nMotionTimer);
    m_bMotionTimerSleeping = FALSE;
}

void CMainFrame::ResumeMotionTimer()
{
    // Safe to call at any time: it acts only on a slot that is filled and asleep, and then sets
    // the same id with the interval kept by StartMotionTimer, for example 113 at 20 ms.
    if (!m_bMotionTimerSleeping || m_nMotionTimer == -1 || GetSafeHwnd() == nullptr)
        return;
    m_bMotionTimerSleeping = FALSE;
    (void)SetTimer(static_cast<UINT_PTR>(m_nMotionTimer), m_nMotionInterval);
}

void CMainFrame::StartPathPreviewTimer(UINT nTimerId, UINT nIntervalMs)
{
    KillSlot(m_nPathPreviewTimer);
    if (SetTimer(nTimerId, nIntervalMs) != 0)
        m_nPathPreviewTimer = static_cast<int>(nTimerId);
}

void CMainFrame::StopPathPreviewTimer() { KillSlot(m_nPathPreviewTimer); }

// The first slot that matches takes the tick, so timers running together need different ids. An
// empty slot holds -1, which matches none of the frame's timer ids.
void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    const int nId = static_cast<int>(nIDEvent);
    CMainFrameServices& services = GetMainFrameServices();
    if (nId == m_nAutoSaveTimer) {
        if (CQLApp* pApp = GetQLApp())
            pApp->AutoSaveAllDocuments();
    } else if (nId == m_nRunnerTimer) {
        services.StepRunner(m_pRunner);
    } else if (nId == m_nMotionTimer) {
        // The list moves only while the console exists and the show window is hidden. The test for
        // running motions below is made either way, so motions held up by a visible show keep the
        // timer awake.
        if (!services.IsShowWindowVisible() && m_pMotionConsole != nullptr)
            services.StepMotionList();
        if (!services.HasRunningMotions()) {
            // KillSlot would also clear the id, and ResumeMotionTimer needs it to start the timer
            // again.
            KillTimer(static_cast<UINT_PTR>(m_nMotionTimer));
            m_bMotionTimerSleeping = TRUE;
        }
    } else if (nId == m_nPathPreviewTimer) {
        if (CView* pView = GetActiveChildView())
            services.StepPathPreview(pView);
    }
    // The base class gets every tick, including those handled above, as it may have timers of its
    // own.
    CMDIFrameWndEx::OnTimer(nIDEvent);
}

void CMainFrame::OnClose()
{
    // The ids are noted first because stopping sets the slots to -1. The intervals survive the
    // stop, so id and interval together are enough for a restart.
    const int nAutoSave = m_nAutoSaveTimer;
    const int nMotion = m_nMotionTimer;
    StopAutoSaveTimer();
    StopMotionTimer();
    // Closing can destroy the window and, with it, this object. The test after the base call
    // therefore uses a local copy of the handle, and no member may be touched until it has passed.
    HWND hWnd = m_hWnd;
    CMDIFrameWndEx::OnClose();
    if (!::IsWindow(hWnd))
        return;
    // The user kept the program open (a save prompt was cancelled): the recovery copies must
    // go on being written, and the console goes on running.
    if (nAutoSave != -1)
        StartAutoSaveTimer(static_cast<UINT>(nAutoSave), m_nAutoSaveInterval);
    // A sleeping timer still has its id in the slot and is restarted awake; its first tick with
    // nothing running puts it back to sleep.
    if (nMotion != -1)
        StartMotionTimer(static_cast<UINT>(nMotion), m_nMotionInterval);
}

// ---- The active document window

CView* CMainFrame::GetActiveChildView() const
{
    CMDIChildWnd* pChild = MDIGetActive();
    return pChild != nullptr ? pChild->GetActiveView() : nullptr;
}

CDocument* CMainFrame::GetActiveChildDocument() const
{
    CView* pView = GetActiveChildView();
    return pView != nullptr ? pView->GetDocument() : nullptr;
}

// ---- Status bar

BOOL CMainFrame::SetStatusPaneText(UINT nIndicatorId, LPCWSTR pszText)
{
    if (m_wndStatusBar.GetSafeHwnd() == nullptr)
        return FALSE;
    // Panes are found by command id, not by position, and a negative index means that the bar has
    // no such pane.
    const int nIndex = m_wndStatusBar.CommandToIndex(nIndicatorId);
    if (nIndex < 0)
        return FALSE;
    return m_wndStatusBar.SetPaneText(nIndex, pszText, /*bUpdate=*/TRUE);
}

void CMainFrame::OnUpdateIndicator(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    if (pCmdUI->m_nID != kIdIndicatorPage)
        return;
    // The page index counts from 0 and the display from 1: the first of five pages is shown as 1
    // and 5. With no editing view active the pane keeps its last text.
    if (auto* pView = dynamic_cast<CQLView*>(GetActiveChildView()))
        ShowPageIndicator(pView->GetCurrentPageIndex() + 1, pView->GetPageCount());
}

void CMainFrame::ShowProgressBar(BOOL bShow)
{
    if (m_wndStatusBar.GetSafeHwnd() == nullptr || m_wndStatusBar.GetCount() == 0)
        return;
    // Pane 0 carries the bar, with a range of 0 to 100 to match the percent set by
    // OnProgressMessage. A total of -1, as in the other branch, takes the bar away.
    if (bShow)
        m_wndStatusBar.EnablePaneProgressBar(0, 100, /*bDisplayText=*/FALSE, RGB(0, 255, 0), RGB(255, 255, 255),
                                             RGB(0, 0, 0));
    else
        m_wndStatusBar.EnablePaneProgressBar(0, -1);
}

LRESULT CMainFrame::OnProgressMessage(WPARAM wParam, LPARAM lParam)
{
    // Four messages share this handler and its parameters do not tell them apart, so the number is
    // taken from the message being dispatched.
    const MSG* pMsg = GetCurrentMessage();
    const UINT nMessage = pMsg != nullptr ? pMsg->message : 0;
    // Read before m_progress handles the message, so that the pane is redrawn only when the
    // percent has moved: a step that leaves it at 42 draws nothing.
    const int nShownBefore = m_progress.GetShownPercent();
    const LRESULT lResult = m_progress.OnMainWindowMessage(nMessage, wParam, lParam);
    if (nMessage == kMsgProgressBegin)
        ShowProgressBar(TRUE);
    else if (nMessage == kMsgProgressEnd)
        ShowProgressBar(FALSE);
    else if (m_progress.GetShownPercent() != nShownBefore && m_wndStatusBar.GetSafeHwnd() != nullptr &&
             m_wndStatusBar.HasPaneProgressBar(0))
        m_wndStatusBar.SetPaneProgress(0, m_progress.GetShownPercent(), /*bUpdate=*/TRUE);
    return lResult;
}
