// The frame's creation, step by step: the bars with their texts, docking sides, floating
// places and rows, customisation, the window list, full screen, the motion console and its timer.

#include <iterator>
#include <vector>

#include "app/MainFrame.h"
#include "app/DlgMotionControl.h"

#include "app/ChemDrawBar.h"
#include "app/MessageLibrary.h"
#include "app/ShellWindows.h"
#include "platform/base/Resource.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinAppEx.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinMessages.h"

namespace {

constexpr UINT kIdsStandardBar = 401;
constexpr UINT kIdsFormatBar = 35331;
constexpr UINT kIdsHeaderFooterBar = 35335;
constexpr UINT kIdsEquationBar = 403;
constexpr UINT kIdsChemistryBar = 35337;
constexpr UINT kIdsCustomize = 35370;
constexpr UINT kIdsTaskPane = 114;
constexpr UINT kIdsWindowList = 35327;
constexpr UINT kIdsMotionConsole = 36618;

constexpr DWORD kStandardBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                    CBRS_SIZE_DYNAMIC;
// The other bars also hide in place and have a 3-D border.
constexpr DWORD kBarStyle = kStandardBarStyle | CBRS_HIDE_INPLACE | CBRS_BORDER_3D;
constexpr DWORD kTaskPaneStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_RIGHT |
                                 CBRS_HIDE_INPLACE;
constexpr DWORD kTaskPanePaneStyle = AFX_CBRS_FLOAT | AFX_CBRS_CLOSE | AFX_CBRS_RESIZE | AFX_CBRS_AUTOHIDE;
constexpr int kTaskPaneSpacing = 2;

// The order gives the pane numbers. The leading separator makes pane 0 the stretching message
// pane, which also shows the progress of a long read.
const UINT kIndicators[] = {ID_SEPARATOR,     kIdIndicatorPage, kIdIndicatorSize, kIdIndicatorAngle,
                            ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL, ID_INDICATOR_OVR};

const UINT kImageCollectionResources[] = {412, 158, 336, 438, 419, 446, 424, 437, 376, 125, 378, 379, 380, 381,
                                          382, 383, 384, 385, 386, 280, 496, 389, 390, 495, 393, 506, 497, 498,
                                          500, 387, 501, 505, 397, 283, 302, 398, 399, 284, 313, 306, 308, 447};

// Both ends belong to the range, so a single command is written with the same number twice.
struct CommandRange {
    UINT nFirst;
    UINT nLast;
};
// Spread out in OnCreate, the ranges give 12 + 10 + 14 + 1 + 1 + 1 = 39 command IDs.
const CommandRange kNonPermittedCommands[] = {{42000, 42011}, {42020, 42029}, {35264, 35277},
                                              {35278, 35278}, {35368, 35368}, {35263, 35263}};

// The part of a command's string after its line feed (the whole string without one).
CString TextAfterLineFeed(UINT nID)
{
    // A command string holds the status bar prompt, a line feed and the short tip: "Open a
    // file\nOpen" gives "Open". Find returns -1 without a line feed.
    const CString str = LoadText(nID);
    const int nLineFeed = str.Find(u'\n');
    return nLineFeed >= 0 ? str.Mid(nLineFeed + 1) : str;
}

} // namespace

// The steps run in a fixed order: windows first, then docking, then what hides, customises or
// restores bars that already stand. A return of -1 makes Windows give up the creation of the
// frame.
int CMainFrame::OnCreate(LPCREATESTRUCT pcs)
{
    if (CMDIFrameWndEx::OnCreate(pcs) == -1)
        return -1;
    GetMainFrameServices().ShowSplash(this);
    // Alt+drag customisation of toolbar buttons is not offered by the platform's toolbars.
    ApplyApplicationLook(m_nAppLook);
    if (!CreateMenuBar() || !CreateToolBars() || !CreateStatusBar() || !CreateTaskPane())
        return -1;
    // Docking has to be enabled for the bars and the frame before DockBars places them.
    EnableBarDocking();
    SetFloatingRects();
    // The pairs share a row in DockBars; as siblings they offer their buttons in one common
    // customise menu.
    m_wndStandardBar.SetSiblingToolBar(&m_wndFormatBar);
    m_wndEquationBar.SetSiblingToolBar(&m_wndMathSymbolBar);
    DockBars();
    // Hidden only after docking, so each of these bars already has its docked place when it is
    // shown later.
    m_wndHeaderFooterBar.ShowPane(FALSE, /*bDelay=*/FALSE, /*bActivate=*/FALSE);
    m_wndChemistryBar.ShowPane(FALSE, /*bDelay=*/FALSE, /*bActivate=*/FALSE);
    // The table bar stands with the others, hidden until the toolbars menu shows it.
    m_wndTableBar.ShowPane(FALSE, /*bDelay=*/FALSE, /*bActivate=*/FALSE);
    SetUpCustomization();
    // The template palettes torn off in an earlier run come back before the bars' places are read.
    if (auto* pApp = dynamic_cast<CWinAppEx*>(AfxGetApp()))
        RestoreChemDrawBars(this, pApp->GetRegistryBase());
    EnableWindowsDialog(kIdWindowList, kIdsWindowList, /*bShowAlways=*/TRUE, /*bShowHelpButton=*/FALSE);
    for (UINT nResource : kImageCollectionResources)
        (void)CMFCToolBar::AddToolBarForImageCollection(nResource);
    std::vector<UINT> arrNonPermitted;
    for (const CommandRange& range : kNonPermittedCommands)
        for (UINT nID = range.nFirst; nID <= range.nLast; ++nID)
            arrNonPermitted.push_back(nID);
    CMFCToolBar::SetNonPermittedCommands(arrNonPermitted);
    EnableFullScreenMode(kIdTeachingMode);
    EnableFullScreenMainMenu(FALSE);
    StartMotionTimer(kMotionTimerId, kDefaultMotionIntervalMs);
    if (!CreateMotionConsole())
        return -1;
    // Done after the last step that can fail, so a refused creation leaves the earlier sink in
    // force. That sink is kept in m_pPreviousSink.
    m_pPreviousSink = SetMainWindowSink(m_pSink.get());
    // Last: the message server's page, when a server is set (none by default).
    if (CWinApp* pApp = AfxGetApp())
        GetMessageLibrary()->PopupMessageWindow(pApp->GetProfileString(kMessageServerSection, kMessageServerEntry), this);
    return 0;
}

BOOL CMainFrame::CreateMenuBar()
{
    if (!m_wndMenuBar.CreateEx(this, TBSTYLE_FLAT, AFX_DEFAULT_TOOLBAR_STYLE, CRect(1, 1, 1, 1), AFX_IDW_MENUBAR))
        return FALSE;
    m_wndMenuBar.SetPaneStyle(m_wndMenuBar.GetPaneStyle() | CBRS_SIZE_DYNAMIC);
    return TRUE;
}

BOOL CMainFrame::CreateToolBar(CMFCToolBar& bar, UINT nID, UINT nResource, LPCWSTR pszTitle, DWORD dwStyle)
{
    // The window, known by nID, has to exist before LoadToolBar can fill it from nResource.
    if (!bar.CreateEx(this, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID) || !bar.LoadToolBar(nResource))
        return FALSE;
    // The title is what the bar shows in its caption when it floats.
    bar.SetWindowText(pszTitle);
    bar.EnableCustomizeButton(TRUE, kIdCustomize, LoadText(kIdsCustomize));
    return TRUE;
}

BOOL CMainFrame::CreateToolBars()
{
    if (!CreateToolBar(m_wndStandardBar, AFX_IDW_TOOLBAR, kIdrStandardBar, LoadText(kIdsStandardBar),
                       kStandardBarStyle))
        return FALSE;
    // Placed ahead of the format bar so that the installed fonts are known when that bar is built.
    RefreshFontList();
    constexpr DWORD kStyle = kBarStyle;
    // The math symbol and geometry bars take the caption from the string of their own window ID, a
    // prompt and tip in one, hence TextAfterLineFeed.
    if (!CreateToolBar(m_wndFormatBar, kIdFormatBar, kIdrFormatBar, LoadText(kIdsFormatBar), kStyle) ||
        !CreateToolBar(m_wndHeaderFooterBar, kIdHeaderFooterBar, kIdrHeaderFooterBar, LoadText(kIdsHeaderFooterBar),
                       kStyle) ||
        !CreateToolBar(m_wndEquationBar, kIdEquationBar, kIdrEquationBar, LoadText(kIdsEquationBar), kStyle) ||
        !CreateToolBar(m_wndMathSymbolBar, kIdMathSymbolBar, kIdrMathSymbolBar, TextAfterLineFeed(kIdMathSymbolBar),
                       kStyle) ||
        !CreateToolBar(m_wndChemistryBar, kIdChemistryBar, kIdrChemistryBar, LoadText(kIdsChemistryBar), kStyle) ||
        !CreateToolBar(m_wndGraphicBar, kIdGraphicBar, kIdrGraphicBar, TextAfterLineFeed(kIdGraphicBar), kStyle) ||
        !CreateToolBar(m_wndTableBar, kIdTableBar, kIdrTableBar, LoadText(kIdsTableBar), kStyle))
        return FALSE;
    // Of all bars only the geometry bar closes up over its disabled buttons, and only while
    // docked: it holds far more buttons than a screen is wide, most of use with one selection.
    m_wndGraphicBar.SetHideDisabledButtons(TRUE);
    return TRUE;
}

BOOL CMainFrame::CreateStatusBar()
{
    CMFCVisualManagerOffice2003::SetStatusBarOfficeXPLook(FALSE);
    return m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) &&
           m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)));
}

BOOL CMainFrame::CreateTaskPane()
{
    // The 200 by 400 rectangle matches the size of the pane's floating place in SetFloatingRects,
    // 530 to 730 and 200 to 600.
    if (!m_wndTaskPane.Create(LoadText(kIdsTaskPane), this, CRect(0, 0, 200, 400), /*bHasGripper=*/TRUE, kIdTaskPane,
                              kTaskPaneStyle, AFX_CBRS_REGULAR_TABS, kTaskPanePaneStyle))
        return FALSE;
    m_wndTaskPane.EnableHistoryMenuButtons(TRUE);
    m_wndTaskPane.EnableAnimation(FALSE);
    // FALSE opens the groups; with collapsing switched off next, the user cannot fold them again.
    m_wndTaskPane.CollapseAllGroups(FALSE);
    m_wndTaskPane.EnableGroupCollapse(FALSE);
    m_wndTaskPane.SetVertMargin(kTaskPaneSpacing);
    m_wndTaskPane.SetHorzMargin(kTaskPaneSpacing);
    m_wndTaskPane.SetGroupVertOffset(kTaskPaneSpacing);
    m_wndTaskPane.SetTasksHorzOffset(kTaskPaneSpacing);
    m_wndTaskPane.EnableOffsetCustomControls(FALSE);
    return TRUE;
}

void CMainFrame::EnableBarDocking()
{
    for (CBasePane* pBar : std::initializer_list<CBasePane*>{&m_wndMenuBar, &m_wndStandardBar, &m_wndFormatBar,
                                                             &m_wndHeaderFooterBar, &m_wndChemistryBar,
                                                             &m_wndEquationBar, &m_wndMathSymbolBar, &m_wndTableBar})
        pBar->EnableDocking(CBRS_ALIGN_ANY);
    // The geometry bar stays horizontal while docked, since only the top and bottom take it.
    m_wndGraphicBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    m_wndTaskPane.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    // A bar docks at a side only when both the bar and the frame allow it, so the frame allows the
    // four sides and the narrower limits stand on the bars above.
    EnableDocking(CBRS_ALIGN_ANY);
    EnableAutoHidePanes(CBRS_ALIGN_ANY);
}

void CMainFrame::SetFloatingRects()
{
    struct FloatingPlace {
        CPane* pBar;
        RECT rc;
    };
    // A RECT holds corners, not a size: the geometry bar's place {465, 348, 738, 585} is 273 wide
    // and 237 high.
    const FloatingPlace kPlaces[] = {
        {&m_wndFormatBar, {40, 100, 2048, 2048}},    {&m_wndHeaderFooterBar, {60, 150, 2048, 2048}},
        {&m_wndStandardBar, {40, 160, 2048, 2048}},  {&m_wndEquationBar, {40, 220, 2048, 2048}},
        {&m_wndMathSymbolBar, {40, 280, 2048, 2048}}, {&m_wndChemistryBar, {40, 340, 2048, 2048}},
        {&m_wndMenuBar, {40, 400, 2048, 2048}},      {&m_wndTaskPane, {530, 200, 730, 600}},
        {&m_wndGraphicBar, {465, 348, 738, 585}},   {&m_wndTableBar, {80, 160, 2048, 2048}},
    };
    // Written straight into the pane's record of its last floating place, which is where it goes
    // when it is first floated.
    for (const FloatingPlace& place : kPlaces)
        place.pBar->m_recentDockInfo.m_rectRecentFloatingRect = place.rc;
}

void CMainFrame::DockBars()
{
    DockPane(&m_wndMenuBar);
    // DockPane starts a new row, and DockPaneLeftOf puts a bar in the row of one that is already
    // docked, so the right-hand bar comes first. The row of three is built from the right: header
    // and footer, then math symbols, then equations at the far left.
    DockPane(&m_wndFormatBar);
    DockPaneLeftOf(&m_wndStandardBar, &m_wndFormatBar);
    DockPane(&m_wndHeaderFooterBar);
    DockPaneLeftOf(&m_wndMathSymbolBar, &m_wndHeaderFooterBar);
    DockPaneLeftOf(&m_wndEquationBar, &m_wndMathSymbolBar);
    DockPane(&m_wndChemistryBar, AFX_IDW_DOCKBAR_LEFT);
    DockPane(&m_wndGraphicBar, AFX_IDW_DOCKBAR_BOTTOM);
    DockPane(&m_wndTableBar);
    // The task pane docks at the side its style aligns it to.
    DockPane(&m_wndTaskPane, AFX_IDW_DOCKBAR_RIGHT);
}

void CMainFrame::SetUpCustomization()
{
    CMFCToolBar::SetUserToolbarRange(kIdFirstUserToolbar, kIdLastUserToolbar);
    // Has to follow CreateToolBars, whose own call for this button would otherwise have the last
    // word. Quick customising adds the list that shows and hides single buttons.
    m_wndStandardBar.EnableCustomizeButton(TRUE, kIdCustomize, LoadText(kIdsCustomize), /*bQuickCustomize=*/TRUE);
}

BOOL CMainFrame::CreateMotionConsole()
{
    if (m_pMotionConsole != nullptr)
        return TRUE;
    auto pConsole = std::make_unique<CDlgMotionControl>(this);
    // If Create fails, the unique_ptr deletes the dialog and m_pMotionConsole stays null, which
    // the other console methods check for.
    if (!pConsole->Create(kIddMotionControl, this))
        return FALSE;
    pConsole->CenterWindow(this);
    BindMotionConsoleSite(pConsole.get());
    m_pMotionConsole = pConsole.release();
    return TRUE;
}
