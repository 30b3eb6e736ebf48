#pragma once
// The program's one top-level window: the MDI frame that owns the menu bar, the toolbars, the
// status bar, the task pane and the modeless tool windows, and carries every periodic timer
// of the program (auto-save, the show runner, the motion console, the motion-path preview).
// The frame's commands live with the command handlers; this class is the window itself.

#include <memory>

#include "app/FormatBar.h"
#include "app/GraphicBar.h"
#include "app/MainFrameProgress.h"
#include "app/ChemDrawToolbar.h"
#include "app/MathSymbolBar.h"
#include "app/StandardBar.h"
#include "app/TableBar.h"
#include "formula/EquetionBar.h"
#include "platform/ui/MDIFrameWndEx.h"
#include "platform/ui/MFCMenuBar.h"
#include "platform/ui/MFCStatusBar.h"
#include "platform/ui/MFCToolBar.h"
#include "slides/SlideActionMessage.h"
#include "slides/TaskPane.h"

struct COPYDATASTRUCT;
class CAutoSaveFrameSite;
class CView;

// Window ids of the bars.
constexpr UINT kIdFormatBar = 35369;
constexpr UINT kIdHeaderFooterBar = 35527;
constexpr UINT kIdChemistryBar = 402;
constexpr UINT kIdGraphicBar = 32975;
constexpr UINT kIdEquationBar = 106;
constexpr UINT kIdMathSymbolBar = 107;
constexpr UINT kIdTaskPane = 35362;

// Toolbar resources.
constexpr UINT kIdrStandardBar = 119;
constexpr UINT kIdrFormatBar = 158;
constexpr UINT kIdrHeaderFooterBar = 446;
constexpr UINT kIdrEquationBar = 174;
constexpr UINT kIdrMathSymbolBar = 280;
constexpr UINT kIdrChemistryBar = 125;
constexpr UINT kIdrGraphicBar = 148;
constexpr UINT kIdrToolbarMenu = 400;

// Status bar indicators.
constexpr UINT kIdIndicatorPage = 318;
constexpr UINT kIdIndicatorSize = 165;
constexpr UINT kIdIndicatorAngle = 151;
constexpr UINT kIdIndicatorRowColumn = 142;

constexpr UINT kIdCustomize = 35324;
constexpr UINT kIdMotionControlBar = 36618;
constexpr UINT kIdNextWindow = 33192;
constexpr UINT kIdCloseAllWindows = 33901;
constexpr UINT kIdAnimationSchemePage = 35554;
constexpr UINT kIdDesignPage = 35551;
constexpr UINT kIdMasterPage = 35653;
constexpr UINT kIdTemplatePage = 35552;
constexpr UINT kIdColorSchemePage = 35553;
constexpr UINT kIdCustomAnimationPage = 35555;
constexpr UINT kIdTransitionPage = 35556;
constexpr UINT kIdFormulaPalettePage = 35637;
constexpr UINT kIdFind = 57636;
constexpr UINT kIdReplace = 57641;
constexpr UINT kIdGoTo = 33016;
constexpr UINT kIdInsertSymbol = 33513;
constexpr UINT kIdEditColorScheme = 35612;
constexpr UINT kIdTableLineStyle = 35507;
constexpr UINT kIdTableLineWidth = 35508;
constexpr UINT kIdTableBorderColor = 35509;
constexpr UINT kIdWindowList = 35361;
constexpr UINT kIdViewToolbarsPlaceholder = 35336;
constexpr UINT kIdFirstUserToolbarCommand = 35338;
constexpr UINT kIdLastUserToolbarCommand = 35347;
constexpr UINT kIdFirstUserToolbar = 59456;
constexpr UINT kIdLastUserToolbar = 59471;
constexpr UINT kIdInsertTable = 35450;
constexpr UINT kIdFontColor = 33438;
constexpr UINT kIddMotionConsole = 499;

// The frame's timers.
constexpr UINT kRunnerTimerId = 112;
constexpr UINT kMotionTimerId = 113;
constexpr UINT kPathPreviewTimerId = 114;
constexpr UINT kDefaultMotionIntervalMs = 20;

// Messages of the frame's own table (besides the progress messages).
constexpr UINT kMsgForwardToView = 0x0400 + 310;
constexpr UINT kMsgSlideAction = WM_SLIDE_ACTION;
constexpr UINT kMsgTaskPaneUpdateViews = 0x0400 + 1001;

constexpr UINT kDefaultApplicationLook = 36673;
constexpr int kHandedOverPathChars = 260;

// What the frame reaches in the subsystems that are not part of the shell: the show runner,
// its full-screen window and input filter, the motion console's motion list, the editing
// view's motion-path preview and the splash window. The defaults stand for "nothing runs".
// The show runner sets its own services at start-up (animation/ShowWindowSite.h): the timer step,
// the input filter and the show window's state.
// The splash window is the shell's own: ShowSplash shows it unless a test's services say
// otherwise.
class CMainFrameServices {
public:
    virtual ~CMainFrameServices() = default;
    virtual void StepRunner(void* /*pRunner*/) {}
    // The full-screen show window exists and is visible.
    virtual BOOL IsShowWindowVisible() { return FALSE; }
    // The full-screen show window exists and is in one of its two running states.
    virtual BOOL IsShowRunning() { return FALSE; }
    // TRUE when the running show consumed the message.
    virtual BOOL TranslateShowInput(MSG* /*pMsg*/) { return FALSE; }
    // One tick of the motion console's list.
    virtual void StepMotionList();
    // Whether the motion console has a motion or series running, which its timer steps.
    virtual BOOL HasRunningMotions();
    // The hold timer of the view's motion path editor: the view's editor is told.
    virtual void StepPathPreview(CView* pView);
    virtual void ShowSplash(CWnd* pOver);
};
// Returns the previous services; null restores the defaults.
CMainFrameServices* SetMainFrameServices(CMainFrameServices* pServices);
CMainFrameServices& GetMainFrameServices();

// What the slide show adds to every popup of the frame's bars before it shows (its ink-colour
// button), after the frame's own items; null for nothing.
using PopupMenuAdjuster = void (*)(CMFCPopupMenu* pMenuPopup);
void SetShowPopupMenuAdjuster(PopupMenuAdjuster pfnAdjust);

class CMainFrame : public CMDIFrameWndEx {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL OnShowPopupMenu(CMFCPopupMenu* pMenuPopup) override;
    // The menu bar's View > toolbars popup lists the frame's bars, refilled at each opening so
    // that bars made since show, before the items take their check marks.
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The timer slots: each holds the id of the timer that runs, or -1.
    void StartAutoSaveTimer(UINT nTimerId, UINT nIntervalMs);
    void StopAutoSaveTimer();
    UINT_PTR StartRunnerTimer(UINT nTimerId, UINT nIntervalMs, void* pRunner);
    void StopRunnerTimer();
    void StartMotionTimer(UINT nTimerId, UINT nIntervalMs);
    void StopMotionTimer();
    // The motion slot keeps its timer id while nothing moves, but its timer sleeps until a
    // motion starts and wakes it (a timer with nothing to do costs a wake-up every tick).
    void ResumeMotionTimer();
    BOOL IsMotionTimerSleeping() const { return m_bMotionTimerSleeping; }
    void StartPathPreviewTimer(UINT nTimerId, UINT nIntervalMs);
    void StopPathPreviewTimer();
    int GetAutoSaveTimer() const { return m_nAutoSaveTimer; }
    int GetRunnerTimer() const { return m_nRunnerTimer; }
    int GetMotionTimer() const { return m_nMotionTimer; }
    int GetPathPreviewTimer() const { return m_nPathPreviewTimer; }
    void* GetRunner() const { return m_pRunner; }
    // The auto-save slot and the open documents, for the auto-save settings command.
    CAutoSaveFrameSite& GetAutoSaveFrameSite();

    void ShowMotionConsole(BOOL bShow);
    BOOL IsMotionConsoleVisible() const;
    CWnd* GetMotionConsole() const { return m_pMotionConsole; }
    BOOL IsAnimationPageActive() const;
    // Sets the text of the status pane of an indicator and redraws it; FALSE without such a pane.
    BOOL SetStatusPaneText(UINT nIndicatorId, LPCWSTR pszText);
    // Teaching mode is the frame's full-screen mode.
    BOOL IsTeachingMode() const { return IsFullScreen(); }

    // The view of the active document window, its document, or null.
    CView* GetActiveChildView() const;
    CDocument* GetActiveChildDocument() const;

    // The path a second start handed over; empty when none is waiting.
    LPCWSTR GetHandedOverPath() const { return m_szHandedOverPath; }
    // Rebuilds the program's font list from the default printer (or the display); start-up
    // builds it before any frame exists.
    static void RefreshFontList();

    CMFCMenuBar& GetMenuBar() { return m_wndMenuBar; }
    CMFCStatusBar& GetStatusBar() { return m_wndStatusBar; }
    CMFCToolBar& GetStandardBar() { return m_wndStandardBar; }
    CMFCToolBar& GetFormatBar() { return m_wndFormatBar; }
    CMFCToolBar& GetHeaderFooterBar() { return m_wndHeaderFooterBar; }
    CChemDrawToolbar& GetChemistryBar() { return m_wndChemistryBar; }
    CGraphicBar& GetGraphicBar() { return m_wndGraphicBar; }
    CTableBar& GetTableBar() { return m_wndTableBar; }
    CMFCToolBar& GetEquationBar() { return m_wndEquationBar; }
    CMFCToolBar& GetMathSymbolBar() { return m_wndMathSymbolBar; }
    CTaskPane& GetTaskPane() { return m_wndTaskPane; }
    // Shows the find and replace sheet on page 0 (find) or 1 (replace), making it on first
    // use; the go-to command's page 2, which the sheet does not have, shows the find page.
    void ShowFindReplace(int nPage);
    // Null until the first find or replace command.
    CWnd* GetFindReplaceSheet() const { return m_pFindReplaceSheet; }
    CMainFrameProgress& GetProgress() { return m_progress; }
    // The visual style ("ApplicationLook", 36669..36676) read when the frame was made.
    UINT GetAppLook() const { return m_nAppLook; }

    // Installs the look of a visual style id and writes it to "ApplicationLook".
    void ApplyApplicationLook(UINT nID);

    // Saved by teaching mode while it runs.
    BOOL m_bSavedHorzRuler = TRUE;
    BOOL m_bSavedVertRuler = TRUE;
    DWORD m_dwSavedViewExStyle = 0;
    DWORD m_dwSavedScrollBars = WS_HSCROLL | WS_VSCROLL;
    int m_nSavedMarginX = 0;
    int m_nSavedMarginY = 0;

protected:
    // Creation, step by step (MainFrameCreate.cpp); each FALSE makes creation fail.
    BOOL CreateMenuBar();
    BOOL CreateToolBar(CMFCToolBar& bar, UINT nID, UINT nResource, LPCWSTR pszTitle, DWORD dwExtraStyle);
    BOOL CreateToolBars();
    BOOL CreateStatusBar();
    BOOL CreateTaskPane();
    void EnableBarDocking();
    void SetFloatingRects();
    void DockBars();
    void SetUpCustomization();
    BOOL CreateMotionConsole();
    // The first submenu of menu 400, with the toolbar list; null when the menu is missing.
    HMENU LoadToolbarMenu() const;

    int OnCreate(LPCREATESTRUCT pcs);
    void OnClose();
    void OnTimer(UINT_PTR nIDEvent);
    BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyData);
    // Opens the handed-over path and empties the buffer.
    void OnOpenHandedOverPath();
    void OnUpdateIndicator(CCmdUI* pCmdUI);
    LRESULT OnProgressMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnForwardToView(WPARAM wParam, LPARAM lParam);
    LRESULT OnTaskPaneUpdateViews(WPARAM wParam, LPARAM lParam);
    LRESULT OnSlideAction(WPARAM wParam, LPARAM lParam);
    LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnToolbarReset(WPARAM wParam, LPARAM lParam);
    LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam);

    // The frame's commands (MainFrameCommands.cpp).
    void OnApplicationLook(UINT nID);
    void OnUpdateApplicationLook(CCmdUI* pCmdUI);
    CBasePane* GetToggledBar(UINT nID);
    BOOL OnToggleBar(UINT nID);
    void OnUpdateToggleBar(CCmdUI* pCmdUI);
    void OnToggleTaskPane();
    void OnUpdateToggleTaskPane(CCmdUI* pCmdUI);
    void OnNoEffect();
    void OnNoEffectRange(UINT nID);
    void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);
    void OnNextWindow();
    void OnCloseAllWindows();
    void OnTeachingMode();
    void OnCustomize();
    void OnUpdateFontName(CCmdUI* pCmdUI);
    void OnUpdateFontSize(CCmdUI* pCmdUI);
    void OnUpdateZoom(CCmdUI* pCmdUI);
    void OnZoomDropDown();
    void OnUpdateOutlineLevel(CCmdUI* pCmdUI);
    void OnFindReplace(UINT nID);
    void OnUpdateFindReplace(CCmdUI* pCmdUI);
    void OnInsertSymbol();
    void OnEditColorScheme();
    void OnTaskPanePage(UINT nID);
    void OnUpdateTaskPanePage(CCmdUI* pCmdUI);
    void OnUpdateTableLine(CCmdUI* pCmdUI);
    void OnTableBorderColor();
    void OnUpdateTableBorderColor(CCmdUI* pCmdUI);

    // Kills the timer of a slot when one runs; the slot is -1 after.
    void KillSlot(int& nSlot);
    void ShowProgressBar(BOOL bShow);

    CMFCMenuBar m_wndMenuBar;
    CMFCStatusBar m_wndStatusBar;
    CStandardBar m_wndStandardBar;
    CFormatBar m_wndFormatBar;
    CMFCToolBar m_wndHeaderFooterBar;
    CChemDrawToolbar m_wndChemistryBar;
    CGraphicBar m_wndGraphicBar;
    CTableBar m_wndTableBar;
    CEquetionBar m_wndEquationBar;
    CMathSymbolBar m_wndMathSymbolBar;
    CTaskPane m_wndTaskPane;

    // Modeless tool windows, made on first use and destroyed with the frame.
    CWnd* m_pFindReplaceSheet = nullptr;
    CWnd* m_pInsertSymbolDlg = nullptr;
    CWnd* m_pMotionConsole = nullptr;

    int m_nAutoSaveTimer = -1;
    UINT m_nAutoSaveInterval = 0;
    int m_nRunnerTimer = -1;
    int m_nMotionTimer = -1;
    UINT m_nMotionInterval = 0;
    BOOL m_bMotionTimerSleeping = FALSE;  // the slot holds its id, its timer is killed
    int m_nPathPreviewTimer = -1;
    void* m_pRunner = nullptr;

    UINT m_nAppLook = kDefaultApplicationLook;
    CMainFrameProgress m_progress;
    // Routes the messages sent to the main window through the sink to this window.
    std::unique_ptr<CMainWindowSink> m_pSink;
    std::unique_ptr<CAutoSaveFrameSite> m_pAutoSaveSite;
    CMainWindowSink* m_pPreviousSink = nullptr;
    WCHAR m_szHandedOverPath[kHandedOverPathChars] = {};

    DECLARE_MESSAGE_MAP()
};

// The main frame of the running application, or null.
CMainFrame* GetMainFrame();
// Every open document of every document template gets a fresh recovery copy.
void PrepareAllRecoveryCopies();
