/*
 * Builds the small MDI program that the workspace tests run, and the fixture that starts it.
 * InitInstance registers the resources, points the app at its profile, sets up the managers and
 * loads the frame; the frame's OnCreate then makes and docks the bars. StartWorkspace ends an
 * earlier run before beginning a new one, so a test can call it twice to see what the profile
 * carries over. OpenTwo needs a started app, because it opens the documents through m_pApp.
 */
#include "platform/ui/tests/WorkspaceTestApp.h"

#include <iterator>

#include "platform/base/Resource.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/MFCToolBarMenuButton.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/Menu.h"
#include "platform/ui/tests/BarsTestFrame.h"

namespace apptest {
namespace {

constexpr UINT kWorkspacePageIndicator = 9740;
constexpr UINT kWorkspaceSizeIndicator = 9741;
constexpr UINT kWorkspaceAngleIndicator = 9742;

const StringTableEntry kWorkspaceStrings[] = {
    {kWorkspacePageIndicator, u" 第 1 页       "},
    {kWorkspaceSizeIndicator, u"长宽[000.000,000.000mm]   "},
    {kWorkspaceAngleIndicator, u"角度 000.00 度   "},
};

// The position in this array is the pane's index. The angle indicator stands at index 3, which is
// kWorkspaceProgressPane, so moving an entry also moves the progress bar to another pane.
const UINT kWorkspaceIndicators[] = {ID_SEPARATOR,      kWorkspacePageIndicator, kWorkspaceSizeIndicator,
                                     kWorkspaceAngleIndicator, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                     ID_INDICATOR_SCRL, ID_INDICATOR_OVR};

void RegisterWorkspaceResources()
{
    // InitInstance runs once for each run of the program, but the static initialiser runs once per
    // process, so the strings and toolbars are registered a single time.
    static const bool bDone = [] {
        LumoraRegisterStrings(kWorkspaceStrings, std::size(kWorkspaceStrings));
        barstest::RegisterTestToolBars();
        return true;
    }();
    (void)bDone;
}

} // namespace

IMPLEMENT_DYNCREATE(CWorkspaceFrame, CTestMainFrame)

BEGIN_MESSAGE_MAP(CWorkspaceFrame, CTestMainFrame)
    ON_WM_CREATE()
END_MESSAGE_MAP()

std::vector<CBasePane*> CWorkspaceFrame::Panes()
{
    // BarPlaces uses these pointers as map keys. They are the addresses of members, so they hold
    // only as long as this frame does.
    return {&m_wndMenuBar, &m_wndToolBar, &m_wndToolBar2, &m_wndFloatingBar, &m_wndLeftPane, &m_wndTasksPane, &m_wndStatusBar};
}

// Any step that fails returns -1, which makes the window's creation fail; LoadFrame then reports
// it and InitInstance gives up.
int CWorkspaceFrame::OnCreate(LPCREATESTRUCT pcs)
{
    // The call names CMDIFrameWndEx and not the direct base, CTestMainFrame, so no creation step
    // of that class comes in between.
    if (CMDIFrameWndEx::OnCreate(pcs) == -1)
        return -1;
    // The frame must accept docking before the first DockPane below.
    EnableDocking(CBRS_ALIGN_ANY);
    EnableAutoHidePanes(CBRS_ALIGN_ANY);
    if (!m_wndMenuBar.CreateEx(this))
        return -1;
    m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
    // Docked before the toolbars, so the menu bar gets the top row to itself.
    DockPane(&m_wndMenuBar);
    if (!CreateToolBars() || !CreateStatusBar())
        return -1;
    if (!m_wndLeftPane.Create(u"Class View", this, CRect(0, 0, 160, 200), TRUE, kWorkspaceLeftPane,
                              WS_CHILD | WS_VISIBLE | CBRS_LEFT))
        return -1;
    m_wndLeftPane.EnableDocking(CBRS_ALIGN_ANY);
    DockPane(&m_wndLeftPane, AFX_IDW_DOCKBAR_LEFT);
    if (!m_wndTasksPane.Create(u"任务面板", this, CRect(0, 0, 180, 300), TRUE, kWorkspaceTasksPane,
                               WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | CBRS_RIGHT))
        return -1;
    const int nGroup = m_wndTasksPane.AddGroup(0, u"打开");
    // The recent files go in before the fixed task, so they take the first places in the group;
    // the state test reads them at 0 and 1.
    m_wndTasksPane.AddMRUFilesList(nGroup);
    m_wndTasksPane.AddTask(nGroup, u"其他文件...", -1, kWorkspaceOpenTask);
    m_wndTasksPane.EnableDocking(CBRS_ALIGN_ANY);
    DockPane(&m_wndTasksPane, AFX_IDW_DOCKBAR_RIGHT);
    return 0;
}

BOOL CWorkspaceFrame::CreateToolBars()
{
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, AFX_DEFAULT_TOOLBAR_STYLE | CBRS_TOOLTIPS, CRect(1, 1, 1, 1),
                               kWorkspaceToolBar) ||
        !m_wndToolBar.LoadToolBar(barstest::kBarA))
        return FALSE;
    // Buttons are found by command, not by position. Once replaced, this one carries kCmdRouted
    // and can no longer be found as kCmdFirst.
    m_wndToolBar.ReplaceButton(barstest::kCmdFirst, CMFCToolBarButton(kCmdRouted, 0, u"路由"));
    // The menu is needed only while the button is being made and is destroyed right after.
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, kWorkspaceMenuFirst, u"单页");
    ::AppendMenuW(hMenu, MF_STRING, kWorkspaceMenuFirst + 1, u"双页");
    m_wndToolBar.ReplaceButton(barstest::kCmdFirst + 1, CMFCToolBarMenuButton(barstest::kCmdFirst + 1, hMenu, 1, u"页面"));
    ::DestroyMenu(hMenu);
    CMFCColorMenuButton colour(barstest::kCmdFirst + 2, u"字体颜色");
    colour.EnableAutomaticButton(u"自动", RGB(0, 0, 0));
    colour.EnableOtherButton(u"其他颜色...", FALSE);
    m_wndToolBar.ReplaceButton(barstest::kCmdFirst + 2, colour);

    if (!m_wndToolBar2.Create(this, AFX_DEFAULT_TOOLBAR_STYLE, kWorkspaceToolBar2) || !m_wndToolBar2.LoadToolBar(barstest::kBarB))
        return FALSE;
    if (!m_wndFloatingBar.Create(this, AFX_DEFAULT_TOOLBAR_STYLE, kWorkspaceFloatingBar) ||
        !m_wndFloatingBar.LoadToolBar(barstest::kBarB))
        return FALSE;
    m_wndFloatingBar.SetWindowText(u"绘图");
    // Must come before the docking calls below.
    for (CMFCToolBar* pBar : {&m_wndToolBar, &m_wndToolBar2, &m_wndFloatingBar})
        pBar->EnableDocking(CBRS_ALIGN_ANY);
    // The second toolbar is docked first because DockPaneLeftOf needs a docked neighbour. The
    // first toolbar then joins its row and leads it.
    DockPane(&m_wndToolBar2);
    DockPaneLeftOf(&m_wndToolBar, &m_wndToolBar2);
    FloatPane(&m_wndFloatingBar, CRect(300, 300, 400, 340));
    return TRUE;
}

BOOL CWorkspaceFrame::CreateStatusBar()
{
    if (!m_wndStatusBar.Create(this) ||
        !m_wndStatusBar.SetIndicators(kWorkspaceIndicators, static_cast<int>(std::size(kWorkspaceIndicators))))
        return FALSE;
    m_wndStatusBar.EnablePaneProgressBar(kWorkspaceProgressPane, 100, TRUE);
    // 60 of 100, so the bar is partly filled and a pixel at its left end shows the progress
    // colour.
    m_wndStatusBar.SetPaneProgress(kWorkspaceProgressPane, 60);
    return TRUE;
}

BOOL CWorkspaceApp::InitInstance()
{
    // Has to precede LoadFrame, whose OnCreate loads the toolbars and sets the indicators.
    RegisterWorkspaceResources();
    // The key and base choose where the profile lives, so they are set before
    // LoadStdProfileSettings reads the recent files, four at most.
    SetRegistryKey(kLumoraRegistryKey);
    SetRegistryBase(u"UI");
    LoadStdProfileSettings(4);
    InitContextMenuManager();
    InitKeyboardManager();
    InitTooltipManager();
    AddDocTemplate(new CMultiDocTemplate(kIdrDocument, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CTextChild),
                                         RUNTIME_CLASS(CTextView)));
    auto* pFrame = new CWorkspaceFrame;
    // Set before LoadFrame, so code that runs during creation can already find the main window. On
    // failure it is cleared again, and Frame() returns null.
    m_pMainWnd = pFrame;
    if (!pFrame->LoadFrame(kIdrMainFrame)) {
        m_pMainWnd = nullptr;
        return FALSE;
    }
    CRect rcSaved;
    int nFlags = 0;
    int nShowCmd = 0;
    // Only a run without a saved placement gets the fixed 1000 by 700 size.
    if (!LoadWindowPlacement(rcSaved, nFlags, nShowCmd))
        pFrame->MoveWindow(0, 0, 1000, 700);
    pFrame->ShowWindow(SW_SHOW);
    pFrame->RecalcLayout();
    return TRUE;
}

void WorkspaceTest::SetUp()
{
    AppTest::SetUp();
    // The visual manager is shared by the whole process, so a look set by an earlier test would
    // otherwise still be in force here.
    CMFCVisualManager::SetDefaultManager(nullptr);
    WriteDocument(PathOf("a.lmd"), u"甲");
    WriteDocument(PathOf("b.lmd"), u"乙");
}

CWorkspaceApp& WorkspaceTest::StartWorkspace()
{
    EndApp();
    auto pApp = std::make_unique<CWorkspaceApp>();
    // The reference is taken before the move, which leaves pApp empty. The app is in m_pApp before
    // InitInstance runs, so the fixture can reach it from the start.
    CWorkspaceApp& app = *pApp;
    m_pApp = std::move(pApp);
    // An ASSERT would not compile here, as it returns without a value and this function returns a
    // reference.
    EXPECT_TRUE(app.InitInstance());
    return app;
}

void WorkspaceTest::OpenTwo()
{
    m_pDocA = m_pApp->OpenDocumentFile(PathOf("a.lmd"));
    m_pDocB = m_pApp->OpenDocumentFile(PathOf("b.lmd"));
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_NE(m_pDocA, nullptr);
    ASSERT_NE(m_pDocB, nullptr);
}

} // namespace apptest
