// The main frame as start-up makes it: its first placement, its bars after a first start, its
// timer slots, the hand-over buffer, the messages it passes to the editing view and its
// headless picture.
#include "app/MainFrame.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "app/ChildFrame.h"
#include "app/CommandImages.h"
#include "app/DlgAutoSaveTimeInterval.h"
#include "app/tests/CommandImageTestSupport.h"
#include "app/tests/QLAppFixture.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/ui/Menu.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowRender.h"

namespace main_frame_test {

// A view that answers the frame's forwarded messages, as the editing view does.
class CAnsweringView : public CStandInView {
    DECLARE_DYNCREATE(CAnsweringView)
public:
    static inline LRESULT s_lSlideAnswer = 0;
    static inline std::vector<WPARAM> s_arrSlideCodes;
    LRESULT OnSlideAction(WPARAM wParam, LPARAM)
    {
        s_arrSlideCodes.push_back(wParam);
        return s_lSlideAnswer;
    }
    LRESULT OnForwarded(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam + lParam); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CAnsweringView, CStandInView)
BEGIN_MESSAGE_MAP(CAnsweringView, CStandInView)
    ON_MESSAGE(kMsgSlideAction, OnSlideAction)
    ON_MESSAGE(kMsgForwardToView, OnForwarded)
END_MESSAGE_MAP()

class CAnsweringWindows : public CShellWindows {
public:
    CRuntimeClass* GetChildFrameClass() override { return GetStandInShellWindows().GetChildFrameClass(); }
    CRuntimeClass* GetViewClass() override { return RUNTIME_CLASS(CAnsweringView); }
    CMDIFrameWndEx* CreateMainFrame() override { return GetStandInShellWindows().CreateMainFrame(); }
    void StartAutoSaveTimer(CMDIFrameWndEx& frame, int nIntervalMs) override
    {
        GetStandInShellWindows().StartAutoSaveTimer(frame, nIntervalMs);
    }
    BOOL IsTeachingMode(CMDIFrameWndEx& frame) override { return GetStandInShellWindows().IsTeachingMode(frame); }
};

// Records what the frame's timers and pre-translation reach.
class CRecordingServices : public CMainFrameServices {
public:
    void StepRunner(void* pRunner) override { m_arrSteps.push_back(pRunner == &m_nRunner ? "runner" : "runner?"); }
    BOOL IsShowWindowVisible() override { return m_bShowVisible; }
    void StepMotionList() override { m_arrSteps.push_back("motion"); }
    void StepPathPreview(CView*) override { m_arrSteps.push_back("preview"); }
    std::vector<std::string> m_arrSteps;
    BOOL m_bShowVisible = FALSE;
    int m_nRunner = 0;
};

class MainFrameTest : public qlapp_start_test::QLAppStart {
protected:
    void SetUp() override
    {
        QLAppStart::SetUp();
        m_pPreviousServices = SetMainFrameServices(&m_services);
    }
    void TearDown() override
    {
        QLAppStart::TearDown();
        SetMainFrameServices(m_pPreviousServices);
    }
    CMainFrame& StartFrameWithAnsweringView()
    {
        EndApp();
        const char* arrArgv[] = {"Lumora"};
        LumoraSetCommandLineArguments(1, arrArgv);
        m_pApp = std::make_unique<CQLApp>(&m_windows);
        EXPECT_TRUE(m_pApp->InitInstance());
        return *dynamic_cast<CMainFrame*>(m_pApp->GetMainFrame());
    }
    CRecordingServices m_services;
    CMainFrameServices* m_pPreviousServices = nullptr;
    CAnsweringWindows m_windows;
};

TEST_F(MainFrameTest, WithoutASavedPlacementTheFrameFillsTheMaximisedAreaLessTwoFrameBorders)
{
    CMainFrame& frame = StartFrame();
    CRect rc;
    frame.GetWindowRect(&rc);
    const int nBorder = ::GetSystemMetrics(SM_CYFRAME);
    EXPECT_EQ(rc.TopLeft(), CPoint(0, 0));
    EXPECT_EQ(rc.Width(), ::GetSystemMetrics(SM_CXMAXIMIZED) - 2 * nBorder);
    EXPECT_EQ(rc.Height(), ::GetSystemMetrics(SM_CYMAXIMIZED) - 2 * nBorder);
}

TEST_F(MainFrameTest, AfterAFirstStartTheBarsSitWhereTheFramePutThem)
{
    CMainFrame& frame = StartFrame();
    EXPECT_EQ(frame.GetMenuBar().GetCount(), 10) << "the menu of resource 119, one button per top-level item";
    EXPECT_FALSE(frame.GetHeaderFooterBar().IsPaneVisible());
    EXPECT_FALSE(frame.GetChemistryBar().IsPaneVisible());
    EXPECT_FALSE(frame.GetHeaderFooterBar().IsWindowVisible());
    EXPECT_TRUE(frame.GetStandardBar().IsPaneVisible());
    EXPECT_TRUE(frame.GetGraphicBar().IsPaneVisible());

    CDockingManager& dock = *frame.GetDockingManager();
    struct LeftOfCase {
        CBasePane* pLeft;
        CBasePane* pRight;
    };
    const LeftOfCase kCases[] = {{&frame.GetStandardBar(), &frame.GetFormatBar()},
                                 {&frame.GetEquationBar(), &frame.GetMathSymbolBar()}};
    for (const LeftOfCase& c : kCases) {
        EXPECT_EQ(dock.GetPaneRow(c.pLeft), dock.GetPaneRow(c.pRight));
        CRect rcLeft, rcRight;
        c.pLeft->GetWindowRect(&rcLeft);
        c.pRight->GetWindowRect(&rcRight);
        EXPECT_LE(rcLeft.right, rcRight.left);
    }
    EXPECT_EQ(frame.GetGraphicBar().GetCurrentAlignment(), CBRS_ALIGN_BOTTOM);
    EXPECT_EQ(frame.GetTaskPane().GetCurrentAlignment(), CBRS_ALIGN_RIGHT);
    EXPECT_EQ(frame.GetStandardBar().GetSiblingToolBar(), &frame.GetFormatBar());

    // Titles, the eight indicator panes and the customise buttons.
    CString strTitle;
    frame.GetMathSymbolBar().GetWindowText(strTitle);
    EXPECT_EQ(strTitle, CString(u"数学符号工具栏"));
    frame.GetGraphicBar().GetWindowText(strTitle);
    EXPECT_EQ(strTitle, CString(u"几何作图工具栏"));
    EXPECT_EQ(frame.GetStatusBar().GetCount(), 8);
    EXPECT_EQ(frame.GetStatusBar().GetItemID(1), kIdIndicatorPage);
    // The angle pane: the opened document's selection tool shows zeros with nothing selected.
    EXPECT_EQ(frame.GetStatusBar().GetPaneText(3), CString(u"  0.00 度"));
    EXPECT_EQ(frame.GetFormatBar().GetCustomizeCommand(), static_cast<int>(kIdCustomize));
    EXPECT_TRUE(CMFCToolBar::IsUserToolbarID(59456));
    EXPECT_TRUE(CMFCToolBar::IsUserToolbarID(59471));
    EXPECT_FALSE(CMFCToolBar::IsUserToolbarID(59472));
    EXPECT_FALSE(CMFCToolBar::IsCommandPermitted(42005));
    EXPECT_TRUE(CMFCToolBar::IsCommandPermitted(42012));

    // The motion console exists hidden and its timer runs.
    ASSERT_NE(frame.GetMotionConsole(), nullptr);
    EXPECT_FALSE(frame.IsMotionConsoleVisible());
    EXPECT_EQ(frame.GetMotionTimer(), static_cast<int>(kMotionTimerId));
    frame.ShowMotionConsole(TRUE);
    EXPECT_TRUE(frame.IsMotionConsoleVisible());
}

TEST(MainFrameMenuTest, TheTableMenuFollowsTheFormatMenuWithTheTableCommandsAndItsPropertiesLast)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(119));
    CString strTitle;
    menu.GetMenuString(5, strTitle, MF_BYPOSITION);
    EXPECT_EQ(strTitle, CString(u"表格(&A)"));
    CMenu* pTable = menu.GetSubMenu(5);
    ASSERT_NE(pTable, nullptr);
    std::vector<UINT> arrIds;
    for (int i = 0; i < pTable->GetMenuItemCount(); ++i)
        if (pTable->GetMenuItemID(i) != 0)
            arrIds.push_back(pTable->GetMenuItemID(i));
    const std::vector<UINT> arrExpected{35457, 35458, 35459, 35460, 35461, 35462, 35463, 35464, 35465, 35467, 35468,
                                        35469, 35470, 35451, 35452, 35474, 35475, 35480, 35478, 35481, 35456};
    EXPECT_EQ(arrIds, arrExpected);
    EXPECT_EQ(pTable->GetMenuItemCount(), static_cast<int>(arrExpected.size()) + 4) << "four separators";
}

TEST_F(MainFrameTest, TimersReachTheirSlotsOnlyAndRestartingASlotKillsItsOldTimer)
{
    CMainFrame& frame = StartFrame();
    const HWND hWnd = frame.GetSafeHwnd();
    EXPECT_EQ(frame.StartRunnerTimer(kRunnerTimerId, 15, &m_services.m_nRunner), kRunnerTimerId);
    frame.StartPathPreviewTimer(kPathPreviewTimerId, 800);

    struct TimerCase {
        UINT nId;
        std::vector<std::string> arrSteps;
    };
    // Start-up opened a new document, whose view the preview steps.
    const TimerCase kCases[] = {{999, {}}, {kRunnerTimerId, {"runner"}}, {kMotionTimerId, {"motion"}},
                                {kPathPreviewTimerId, {"preview"}}};
    for (const TimerCase& c : kCases) {
        SCOPED_TRACE(c.nId);
        m_services.m_arrSteps.clear();
        frame.SendMessage(WM_TIMER, c.nId, 0);
        EXPECT_EQ(m_services.m_arrSteps, c.arrSteps);
    }
    m_services.m_bShowVisible = TRUE;
    m_services.m_arrSteps.clear();
    frame.SendMessage(WM_TIMER, kMotionTimerId, 0);
    EXPECT_TRUE(m_services.m_arrSteps.empty()) << "the console rests while the show is on screen";

    frame.StartMotionTimer(120, 40);
    EXPECT_FALSE(::KillTimer(hWnd, kMotionTimerId)) << "the old motion timer was killed";
    EXPECT_EQ(frame.GetMotionTimer(), 120);
    frame.StopRunnerTimer();
    EXPECT_EQ(frame.GetRunnerTimer(), -1);
    EXPECT_EQ(frame.GetRunner(), nullptr);
    EXPECT_FALSE(::KillTimer(hWnd, kRunnerTimerId));

    frame.StartAutoSaveTimer(111, 60000);
    frame.SendMessage(WM_CLOSE, 0, 0);  // no document asks to be saved: the frame goes
    EXPECT_FALSE(::IsWindow(hWnd));
}

TEST_F(MainFrameTest, TheAutoSaveSiteDrivesSlot111AndCopiesEveryOpenDocument)
{
    EnableAutoSave();
    CMainFrame& frame = StartFrame();
    EXPECT_EQ(frame.GetAutoSaveTimer(), 111) << "start-up started the auto-save slot";
    CAutoSaveFrameSite& site = frame.GetAutoSaveFrameSite();
    const std::vector<CRecoveryDocument*> arrDocs = site.GetOpenDocuments();
    ASSERT_EQ(arrDocs.size(), 1u);
    arrDocs[0]->SetRecoveryCopyPath(u"");
    PrepareAllRecoveryCopies();
    EXPECT_FALSE(arrDocs[0]->GetRecoveryCopyPath().IsEmpty());

    site.StopAutoSaveTimer();
    EXPECT_EQ(frame.GetAutoSaveTimer(), -1);
    EXPECT_FALSE(::KillTimer(frame.GetSafeHwnd(), 111));
    site.StartAutoSaveTimer(60000);
    EXPECT_EQ(frame.GetAutoSaveTimer(), 111);
}

TEST_F(MainFrameTest, ACloseTheUserCancelsKeepsAutoSaveRunning)
{
    EnableAutoSave();
    CMainFrame& frame = StartFrame();
    const std::vector<CQLDoc*> arrDocs = qlapp_start_test::OpenDocuments(*m_pApp);
    ASSERT_EQ(arrDocs.size(), 1u);
    arrDocs[0]->SetModifiedFlag(TRUE);
    apptest::Host().QueueMessageBoxAnswer(IDCANCEL);
    frame.SendMessage(WM_CLOSE, 0, 0);
    ASSERT_TRUE(::IsWindow(frame.GetSafeHwnd()));
    EXPECT_EQ(frame.GetAutoSaveTimer(), 111);
    EXPECT_EQ(frame.GetMotionTimer(), static_cast<int>(kMotionTimerId));
    EXPECT_TRUE(::KillTimer(frame.GetSafeHwnd(), 111));
    arrDocs[0]->SetModifiedFlag(FALSE);
}

TEST_F(MainFrameTest, TheHandOverBufferKeepsOnlyTerminatedPathsOfItsOwnTag)
{
    CMainFrame& frame = StartFrame();
    auto send = [&](ULONG_PTR nTag, const CString& strPath) {
        COPYDATASTRUCT data{nTag, static_cast<DWORD>(strPath.GetLength() * sizeof(WCHAR)),
                            const_cast<WCHAR*>(strPath.GetString())};
        frame.SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    };
    const CString str259(u'p', 259);
    send(kIdOpenHandedOverPath, str259);
    EXPECT_EQ(CString(frame.GetHandedOverPath()), str259);
    send(1234, CString(u"other"));
    EXPECT_EQ(CString(frame.GetHandedOverPath()), str259) << "another tag leaves the buffer as it was";
    send(kIdOpenHandedOverPath, CString(u'q', 260));
    EXPECT_EQ(CString(frame.GetHandedOverPath()), CString()) << "a path without room for its end is refused";
    send(kIdOpenHandedOverPath, CString(u"short"));
    send(kIdOpenHandedOverPath, CString(u"ab"));
    EXPECT_EQ(CString(frame.GetHandedOverPath()), CString(u"ab")) << "the buffer is cleared before each copy";
}

TEST_F(MainFrameTest, ViewMessagesGoToTheActiveViewAndDebugCodesShowNothing)
{
    CMainFrame& frame = StartFrameWithAnsweringView();
    m_pApp->CloseAllDocuments(TRUE);
    EXPECT_EQ(frame.SendMessage(kMsgForwardToView, 3, 4), 0) << "no view";
    CAnsweringView::s_arrSlideCodes.clear();
    EXPECT_EQ(frame.SendMessage(kMsgSlideAction, 6, 0), 0);
    EXPECT_TRUE(CAnsweringView::s_arrSlideCodes.empty());

    POSITION pos = m_pApp->GetFirstDocTemplatePosition();
    ASSERT_NE(m_pApp->GetNextDocTemplate(pos)->OpenDocumentFile(nullptr), nullptr);
    ASSERT_NE(frame.GetActiveChildView(), nullptr);
    EXPECT_EQ(frame.SendMessage(kMsgForwardToView, 3, 4), 7);
    EXPECT_EQ(frame.SendMessage(kMsgTaskPaneUpdateViews, 0, 0), 0);

    apptest::Host().ClearMessageBoxes();
    CAnsweringView::s_lSlideAnswer = 1;
    for (WPARAM nCode : {0, 1, 6, 12, 15, 17, 21, 25, 28, 40}) {
        SLIDEACTIONRECORD record{nullptr, 0, nullptr};
        EXPECT_EQ(frame.SendMessage(kMsgSlideAction, nCode, reinterpret_cast<LPARAM>(&record)), 0);
    }
    CAnsweringView::s_lSlideAnswer = 0;
    EXPECT_EQ(CAnsweringView::s_arrSlideCodes.size(), 10u);
    EXPECT_TRUE(apptest::Host().GetMessageBoxes().empty());
}

TEST_F(MainFrameTest, ProgressMessagesDriveTheBarInTheFirstPane)
{
    CMainFrame& frame = StartFrame();
    CMFCStatusBar& bar = frame.GetStatusBar();
    EXPECT_EQ(SendMainWindowMessage(kMsgProgressBegin, 8, 0), 0);
    EXPECT_TRUE(bar.HasPaneProgressBar(0));
    SendMainWindowMessage(kMsgProgressSetPos, 4, 0);
    EXPECT_EQ(bar.GetPaneProgress(0), 50);
    SendMainWindowMessage(kMsgProgressStep, 0, 0);
    EXPECT_EQ(bar.GetPaneProgress(0), 62);
    SendMainWindowMessage(kMsgProgressSetPos, 9, 0);
    EXPECT_EQ(bar.GetPaneProgress(0), 62) << "a position above the total leaves the bar";
    SendMainWindowMessage(kMsgProgressSetPos, 8, 0);
    EXPECT_EQ(bar.GetPaneProgress(0), 100);
    SendMainWindowMessage(kMsgProgressEnd, 0, 0);
    EXPECT_FALSE(bar.HasPaneProgressBar(0));
}

TEST_F(MainFrameTest, TheFrameRendersItsMenuToolbarsAndStatusBar)
{
    CMainFrame& frame = StartFrame();
    frame.MoveWindow(0, 0, 1024, 700);
    frame.RecalcLayout();
    const std::string strPng = m_strRoot + "/main-frame.png";
    ASSERT_TRUE(LumoraSaveWindowPng(frame.GetSafeHwnd(), strPng.c_str()));
    struct stat info{};
    ASSERT_EQ(::stat(strPng.c_str(), &info), 0);
    EXPECT_GT(info.st_size, 1000);

    // The standard bar's new-document image shows on its button: the icon theme's, where the
    // build rendered one, else the drawn one (a white page framed in black).
    CMFCToolBar& bar = frame.GetStandardBar();
    CRect rcButton = bar.GetButton(0)->m_rect;
    bar.ClientToScreen(&rcButton);
    CRect rcFrame;
    frame.GetWindowRect(&rcFrame);
    rcButton.OffsetRect(-rcFrame.left, -rcFrame.top);
    CommandImage theme;
    if (LoadThemeCommandImage(57600, RGB(192, 192, 192), RGB(240, 240, 240), theme)) {
        EXPECT_GE(apptest::MostImagePixelsShown(frame.GetSafeHwnd(), theme, RGB(192, 192, 192), rcButton), 40) << "the theme's image stands on the button";
    } else {
        int nWhite = 0, nBlack = 0;
        for (int y = rcButton.top; y < rcButton.bottom; ++y)
            for (int x = rcButton.left; x < rcButton.right; ++x) {
                const COLORREF clr = LumoraGetWindowPixel(frame.GetSafeHwnd(), x, y);
                nWhite += clr == RGB(255, 255, 255);
                nBlack += clr == RGB(0, 0, 0);
            }
        EXPECT_GE(nWhite, 40);
        EXPECT_GE(nBlack, 40);
    }
    const char* pszKeep = std::getenv("LUMORA_KEEP_PNG");
    if (pszKeep != nullptr && *pszKeep != 0)
        (void)LumoraSaveWindowPng(frame.GetSafeHwnd(), pszKeep);
}

} // namespace main_frame_test
