// The main frame's commands: visual styles and their bar colours across a restart, the bars'
// check marks, teaching mode, closing all windows, and the box services the view reads.
#include "app/MainFrameCommands.h"

#include <cstdlib>

#include "app/ChildFrame.h"
#include "app/MFCVisualManagerOffice2007Ex.h"
#include "app/MainFrame.h"
#include "app/QLDoc.h"
#include "app/ToolBarHelpers.h"
#include "app/tests/QLAppFixture.h"
#include "framework/PageSetupInfo.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DockingManager.h"
#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/MFCToolBarComboBoxButton.h"
#include "platform/ui/MFCToolBarsCustomizeDialog.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WindowRender.h"
#include "view/PageGroupCtrl.h"
#include "view/QLView.h"
#include "view/QLViewCommandMap.h"

namespace main_frame_commands_test {

// Drives the main frame through its own command routing and checks the result in pane visibility,
// window styles, box contents and painted pixels. Tests on the fixture call StartFrame first and
// then work on the frame, its active view and its document; the plain TEST cases need no frame.
// Update sends a CRecordingCmdUI through the frame's handlers and hands back what they set on it,
// while Command runs the command itself, so several tests alternate the two. The visual style is
// static and outlives a test, so the test that sets it directly ends by setting another one.
class CRecordingCmdUI : public CCmdUI {
public:
    // Replaces the base method without calling it, as there is no menu item or control behind this
    // object to grey out.
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        // The base class keeps this flag to tell that a handler has decided the state; since its
        // Enable is bypassed here, it has to be set by hand.
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    // Radio marks and check marks land in the same field, so a test reads m_nCheck whichever of
    // the two the handler uses.
    void SetRadio(BOOL bOn) override { m_nCheck = bOn ? 1 : 0; }
    // Starts as TRUE, so a command counts as enabled until a handler says otherwise.
    BOOL m_bEnabled = TRUE;
    // -1 means no handler set a mark, which keeps "never asked" apart from an explicit 0.
    int m_nCheck = -1;
};

class MainFrameCommandsTest : public qlapp_start_test::QLAppStart {
protected:
    // Returns the recorder by value once the handlers have run, so each call starts from fresh
    // defaults and nothing carries over from an earlier update.
    static CRecordingCmdUI Update(CMainFrame& frame, UINT nID)
    {
        CRecordingCmdUI ui;
        // A handler that serves several commands tells them apart by this id, so it must match the
        // id being routed.
        ui.m_nID = nID;
        (void)frame.OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui;
    }
    // SendMessage returns only after the handler has finished, so the effects can be checked on
    // the next line. A zero high word and a zero lParam make it look like a menu choice.
    static void Command(CMainFrame& frame, UINT nID) { frame.SendMessage(WM_COMMAND, nID, 0); }
    // A pixel of the standard bar's background, in frame coordinates: the top-left corner of
    // its first button, where the image does not reach.
    static COLORREF BarBackground(CMainFrame& frame)
    {
        // A fixed size and a fresh layout come before the redraw, so the button's rectangle is
        // current when it is read.
        frame.MoveWindow(0, 0, 1024, 700);
        frame.RecalcLayout();
        // RDW_UPDATENOW paints before the call returns; without it the pixel could still show the
        // previous style.
        frame.RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        CMFCToolBar& bar = frame.GetStandardBar();
        CRect rcButton = bar.GetButton(0)->m_rect;
        // The button's rectangle is relative to the bar and the pixel is read relative to the
        // frame window, so both go through screen coordinates. A button at screen x 110 in a frame
        // starting at x 100 is read at 110 - 100 + 1 = 11, one pixel inside its corner.
        bar.ClientToScreen(&rcButton);
        CRect rcFrame;
        frame.GetWindowRect(&rcFrame);
        return LumoraGetWindowPixel(frame.GetSafeHwnd(), rcButton.left - rcFrame.left + 1,
                                    rcButton.top - rcFrame.top + 1);
    }
};

TEST(MainFrameCommandServices, ZoomChoicesFollowTheirItemAndClampToTheMode)
{
    struct Case {
        int nItem;
        const char16_t* pszText;
        BOOL bBrowse;
        int nZoom;
    };
    // Zooms are in thousandths, so 100% is 1000. Page mode clamps to 100..8000: " 5%" would be 50
    // and becomes 100, "900%" would be 9000 and becomes 8000. Browse mode clamps to 250..1000,
    // which lifts 200 to 250 and cuts 3000 to 1000. 12.55% is 125.5 and loses its fraction. Item 9
    // means best fit whatever number its text lacks, and no item with no text gives 1000.
    const Case kCases[] = {
        {9, u" 最佳大小", FALSE, kZoomBestFit}, {0, u" 5%", FALSE, 100},   {1, u"900%", FALSE, 8000},
        {-1, nullptr, FALSE, 1000},             {3, u" 100%", FALSE, 1000}, {0, u" 300%", TRUE, 1000},
        {5, u" 20%", TRUE, 250},                {4, u" 66%", FALSE, 660},   {2, u" 12.55%", FALSE, 125},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(ZoomOfChoice(c.nItem, c.pszText, c.bBrowse), c.nZoom) << c.nItem;
}

TEST(MainFrameCommandServices, TextsOfZoomsAndFontSizes)
{
    // Both texts start with a space, as the box's own items do; a comparison without it would
    // fail.
    EXPECT_EQ(FormatZoomText(1255), CString(u" 125.5%"));
    EXPECT_EQ(FormatZoomText(500), CString(u" 50%"));
    // A stored size of 1024 is 72 points, so 192 gives 192 * 72 / 1024 = 13.5.
    EXPECT_EQ(CString(FormatFontSize(192)), CString(u"13.5"));
    // 720 tenths of a point are written without a decimal.
    EXPECT_EQ(CString(FormatFontSize(1024)), CString(u"72"));
}

TEST_F(MainFrameCommandsTest, WithoutAChoiceTheZoomIs1000AndTheCurrentZoomIsTheViewsWithoutFlags)
{
    CMainFrame& frame = StartFrame();
    CMFCToolBarComboBoxButton* pZoom = FindZoomCombo();
    ASSERT_NE(pZoom, nullptr);
    // Selecting without notification changes only the box, so the choice is read before any
    // handler can react to it.
    pZoom->SelectItem(-1, /*bNotify=*/FALSE);
    EXPECT_EQ(GetChosenZoom(), kZoomNothingChosen);
    pZoom->SelectItem(kZoomBestFitItem, /*bNotify=*/FALSE);
    EXPECT_EQ(GetChosenZoom(), kZoomBestFit);

    auto* pView = dynamic_cast<CQLView*>(frame.GetActiveChildView());
    ASSERT_NE(pView, nullptr);
    CString strText;
    const int nZoom = GetCurrentZoom(&strText);
    // The view keeps flags in the same number as its zoom; the mask leaves just the thousandths
    // that GetCurrentZoom reports.
    EXPECT_EQ(nZoom, pView->GetZoom() & kZoomPerMilleMask);
    EXPECT_EQ(strText, FormatZoomText(nZoom));

    // With the focus in the page list, the list's thumbnail zoom.
    auto* pList = dynamic_cast<CPageGroupCtrl*>(pView->GetPageListWnd());
    ASSERT_NE(pList, nullptr);
    pList->SetFocus();
    ASSERT_GT(pList->GetThumbZoom(), 0);
    EXPECT_EQ(GetCurrentZoom(nullptr), pList->GetThumbZoom());
}

TEST_F(MainFrameCommandsTest, TheZoomBoxAndTheFontColourButtonReachTheEditingView)
{
    CMainFrame& frame = StartFrame();
    auto* pView = dynamic_cast<CQLView*>(frame.GetActiveChildView());
    ASSERT_NE(pView, nullptr);
    CMFCToolBarComboBoxButton* pZoom = FindZoomCombo();
    ASSERT_NE(pZoom, nullptr);
    // Item 6 of the box reads " 50%".
    constexpr int kHalfItem = 6;
    ASSERT_EQ(CString(pZoom->GetItem(kHalfItem)), CString(u" 50%"));
    pZoom->SelectItem(kHalfItem, /*bNotify=*/FALSE);
    // The selection above was silent, so this notification alone makes the view take over the
    // box's choice: " 50%" becomes 500.
    ASSERT_TRUE(pView->OnCmdMsg(kIdZoomCombo, CBN_SELCHANGE, nullptr, nullptr));
    EXPECT_EQ(pView->GetZoom(), 500);

    COLORREF crColour = 0;
    CViewCommandServices* pServices = GetViewCommandServices();
    // The colour is set on the command rather than on one button, and the service must find it
    // again by the same id.
    CMFCColorMenuButton::SetColorOfCommand(kIdFontColor, RGB(10, 20, 30));
    ASSERT_TRUE(pServices->GetGalleryColour(kIdFontColor, &crColour));
    EXPECT_EQ(crColour, RGB(10, 20, 30));
    EXPECT_FALSE(pServices->GetGalleryColour(35511, &crColour)) << "no button of that command";
}

TEST_F(MainFrameCommandsTest, ADocumentSizeMissingFromTheListIsAddedOnceAndSelected)
{
    CMainFrame& frame = StartFrame();
    auto* pDoc = dynamic_cast<CQLDoc*>(frame.GetActiveChildDocument());
    ASSERT_NE(pDoc, nullptr);
    pDoc->SetDefaultFontSize(192);
    CMFCToolBarComboBoxButton* pSize = FindFontSizeCombo();
    ASSERT_NE(pSize, nullptr);
    // Counted before the first update, because it is the update handler that adds the missing
    // size.
    const INT_PTR nBefore = pSize->GetCount();
    // The first update adds 13.5 for the document's 192 and the second must find it there, so the
    // count grows by one and not by two.
    EXPECT_TRUE(Update(frame, kIdFontSizeCombo).m_bEnabled);
    (void)Update(frame, kIdFontSizeCombo);
    ASSERT_EQ(pSize->GetCount(), nBefore + 1);
    EXPECT_EQ(CString(pSize->GetItem(pSize->GetCurSel())), CString(u"13.5"));
    EXPECT_EQ(pSize->GetItemData(pSize->GetCurSel()), 192u);
    int nRequest = 0;
    // Starts at a value other than the expected 0, so the check proves that GetChosenFontSize
    // writes it.
    int nFlag = 7;
    GetChosenFontSize(nRequest, nFlag);
    EXPECT_EQ(nRequest, 192);
    EXPECT_EQ(nFlag, 0);
}

TEST_F(MainFrameCommandsTest, StylesPaintTheBarsFlatAndTheLastOneIsKeptForTheNextRun)
{
    CMainFrame& frame = StartFrame();
    Command(frame, ID_VIEW_APPLOOK_OFF_2007_BLUE);
    EXPECT_EQ(BarBackground(frame), RGB(218, 228, 243));
    EXPECT_EQ(Update(frame, ID_VIEW_APPLOOK_OFF_2007_BLUE).m_nCheck, 1);
    Command(frame, ID_VIEW_APPLOOK_OFF_2007_BLACK);
    EXPECT_EQ(BarBackground(frame), RGB(185, 185, 185));
    // The styles exclude each other: choosing black must also take the mark off blue.
    EXPECT_EQ(Update(frame, ID_VIEW_APPLOOK_OFF_2007_BLUE).m_nCheck, 0);
    // Saves a picture of the frame if the variable names a file; the checks do not depend on it.
    if (const char* pszKeep = std::getenv("LUMORA_KEEP_PNG"); pszKeep != nullptr && *pszKeep != 0)
        (void)LumoraSaveWindowPng(frame.GetSafeHwnd(), pszKeep);
    // The cast succeeds only if the program's own manager is installed, not just the platform's
    // base class.
    auto* pLook = dynamic_cast<CMFCVisualManagerOffice2007Ex*>(CMFCVisualManager::GetInstance());
    ASSERT_NE(pLook, nullptr);
    EXPECT_FALSE(pLook->IsCaptionTextCentered());

    // Starts the program again without choosing a style, so black can only come from what the
    // first run stored.
    CMainFrame& again = StartFrame();
    EXPECT_EQ(again.GetAppLook(), ID_VIEW_APPLOOK_OFF_2007_BLACK);
    EXPECT_EQ(BarBackground(again), RGB(185, 185, 185));
}

TEST(MFCVisualManagerOffice2007Ex, AquaKeepsThePlatformsColoursAndTheOthersFillTheClientWithTheCaption)
{
    // Set before either manager updates its colours, so both work from the same style and any
    // difference would come from the subclass.
    CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_Aqua);
    CMFCVisualManagerOffice2007 platform;
    platform.OnUpdateSystemColors();
    CMFCVisualManagerOffice2007Ex own;
    own.OnUpdateSystemColors();
    EXPECT_EQ(own.m_clrToolBarGradientLight, platform.m_clrToolBarGradientLight);
    EXPECT_EQ(own.m_clrMenuBarGradientDark, platform.m_clrMenuBarGradientDark);
    EXPECT_EQ(own.GetCaptionBrush().GetSafeHandle(), nullptr);

    CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_Silver);
    // Changing the style does not by itself refresh an existing manager; its colours follow on
    // this call.
    own.OnUpdateSystemColors();
    EXPECT_EQ(own.m_clrCustomizeButtonGradientDark, RGB(249, 249, 250));
    EXPECT_FALSE(own.m_bBarBorder);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    // A new memory DC holds a one-pixel monochrome bitmap, so a 32-bit one is needed to read back
    // a real colour.
    ASSERT_TRUE(bitmap.CreateBitmap(8, 8, 1, 32, nullptr));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    EXPECT_TRUE(own.OnEraseMDIClientArea(&dc, CRect(0, 0, 8, 8)));
    EXPECT_EQ(dc.GetPixel(3, 3), RGB(203, 207, 212));
    // The bitmap is declared after the DC and destroyed before it, so it must be deselected first.
    dc.SelectObject(pOld);
    // Leaves the static style at blue so that later tests in the process do not inherit silver.
    CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_LunaBlue);
}

TEST_F(MainFrameCommandsTest, BarCommandsToggleTheBarAndItsCheckMark)
{
    CMainFrame& frame = StartFrame();
    EXPECT_EQ(Update(frame, kIdFormatBar).m_nCheck, 1);
    Command(frame, kIdFormatBar);
    EXPECT_FALSE(frame.GetFormatBar().IsPaneVisible());
    EXPECT_EQ(Update(frame, kIdFormatBar).m_nCheck, 0);
    Command(frame, kIdFormatBar);
    EXPECT_TRUE(frame.GetFormatBar().IsPaneVisible());

    EXPECT_EQ(Update(frame, kIdChemistryBar).m_nCheck, 0);
    // The pane's starting state is not assumed; the command only has to reverse it.
    const BOOL bTaskPane = frame.GetTaskPane().IsPaneVisible();
    Command(frame, kIdTaskPane);
    EXPECT_NE(frame.GetTaskPane().IsPaneVisible(), bTaskPane);
    for (UINT nPalette : {40700u, 40714u, 32990u, 35224u})
        EXPECT_TRUE(Update(frame, nPalette).m_bEnabled) << nPalette;
}

TEST_F(MainFrameCommandsTest, TeachingModeTwiceRestoresRulersScrollBarsEdgesAndMargins)
{
    CMainFrame& frame = StartFrame();
    auto* pView = dynamic_cast<CQLView*>(frame.GetActiveChildView());
    auto* pChild = dynamic_cast<CChildFrame*>(frame.MDIGetActive());
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(pChild, nullptr);
    SetPageOuterMargin(40, 40);
    // Hiding one ruler beforehand lets the test tell restoring from simply showing everything:
    // afterwards the horizontal ruler must be back and the vertical one still hidden.
    pChild->GetVertRuler().ShowPane(FALSE, FALSE, FALSE);
    pView->ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    // Taken after the edge is added and before the mode starts, since this is the state the second
    // command has to bring back.
    const DWORD dwExStyle = pView->GetExStyle();
    const DWORD dwStyle = pView->GetStyle() & (WS_HSCROLL | WS_VSCROLL);

    Command(frame, kIdTeachingMode);
    EXPECT_TRUE(frame.IsTeachingMode());
    EXPECT_EQ(GetPageOuterMargin().cx, 0);
    EXPECT_FALSE(pChild->GetHorzRuler().IsPaneVisible());
    EXPECT_EQ(pView->GetExStyle() & WS_EX_CLIENTEDGE, 0u);

    Command(frame, kIdTeachingMode);
    EXPECT_FALSE(frame.IsTeachingMode());
    EXPECT_EQ(GetPageOuterMargin().cx, 40);
    EXPECT_EQ(GetPageOuterMargin().cy, 40);
    EXPECT_TRUE(pChild->GetHorzRuler().IsPaneVisible());
    EXPECT_FALSE(pChild->GetVertRuler().IsPaneVisible());
    EXPECT_EQ(pView->GetExStyle(), dwExStyle);
    EXPECT_EQ(pView->GetStyle() & (WS_HSCROLL | WS_VSCROLL), dwStyle);
}

TEST_F(MainFrameCommandsTest, CloseAllStopsAtAWindowThatStaysOpen)
{
    CMainFrame& frame = StartFrame();
    CDocument* pDoc = frame.GetActiveChildDocument();
    ASSERT_NE(pDoc, nullptr);
    pDoc->SetModifiedFlag(TRUE);
    // Queued before the command, because the question about the modified document comes up while
    // the command is still running.
    apptest::Host().QueueMessageBoxAnswer(IDCANCEL);
    Command(frame, kIdCloseAllWindows);
    EXPECT_NE(frame.MDIGetActive(), nullptr);
    EXPECT_EQ(apptest::Host().GetMessageBoxes().size(), 1u);

    // An unmodified document closes without a question, so no further answer is queued.
    pDoc->SetModifiedFlag(FALSE);
    Command(frame, kIdCloseAllWindows);
    EXPECT_EQ(frame.MDIGetActive(), nullptr);
}

TEST_F(MainFrameCommandsTest, CustomisationOpensModelessWithTheProgramsBoxes)
{
    CMainFrame& frame = StartFrame();
    Command(frame, kIdCustomize);
    // The command has already returned here, so customising still being on shows that the dialog
    // does not hold the caller.
    EXPECT_TRUE(CMFCToolBarsCustomizeDialog::IsCustomizing());
}

TEST_F(MainFrameCommandsTest, TheZoomListHoldsTheStepsOfTheModeAndSelectsTheCurrentZoom)
{
    CMainFrame& frame = StartFrame();
    auto* pView = dynamic_cast<CQLView*>(frame.GetActiveChildView());
    ASSERT_NE(pView, nullptr);
    CMFCToolBarComboBoxButton* pZoom = FindZoomCombo();
    ASSERT_NE(pZoom, nullptr);
    ASSERT_NE(pZoom->GetComboBox(), nullptr);
    const LPARAM lCombo = reinterpret_cast<LPARAM>(pZoom->GetComboBox()->GetSafeHwnd());
    // Emptied first, so the items counted below can only come from the drop-down handler.
    pZoom->RemoveAllItems();
    // The box tells its toolbar, which passes the drop-down on to the frame.
    frame.GetStandardBar().SendMessage(WM_COMMAND, MAKEWPARAM(kIdZoomCombo, CBN_DROPDOWN), lCombo);
    EXPECT_EQ(pZoom->GetCount(), 10);
    CString strZoom;
    (void)GetCurrentZoom(&strZoom);
    EXPECT_EQ(CString(pZoom->GetText()), strZoom);

    pView->SetBrowseMode(TRUE);
    frame.GetStandardBar().SendMessage(WM_COMMAND, MAKEWPARAM(kIdZoomCombo, CBN_DROPDOWN), lCombo);
    // Browse mode goes no higher than 1000, so its shorter list starts at " 100%". The count is
    // asserted first because item 0 is read next.
    ASSERT_EQ(pZoom->GetCount(), 6);
    EXPECT_EQ(CString(pZoom->GetItem(0)), CString(u" 100%"));
    pView->SetBrowseMode(FALSE);
    EXPECT_EQ(frame.GetDockingManager()->GetDockingMode(), DT_SMART);
}

TEST_F(MainFrameCommandsTest, ThePagePaneShowsTheViewsPageOfItsCount)
{
    CMainFrame& frame = StartFrame();
    auto* pView = dynamic_cast<CQLView*>(frame.GetActiveChildView());
    ASSERT_NE(pView, nullptr);
    // Cleared so that a text left from an earlier update cannot pass for the one written by the
    // update below.
    frame.SetStatusPaneText(kIdIndicatorPage, u"");
    EXPECT_TRUE(Update(frame, kIdIndicatorPage).m_bEnabled);
    // A new document without slides yet has no count to show.
    CString strExpected;
    if (pView->GetPageCount() >= 1)
        strExpected.Format(u"第 %d/%d 页", pView->GetCurrentPageIndex() + 1, pView->GetPageCount());
    else
        strExpected.Format(u"第 %d 页", pView->GetCurrentPageIndex() + 1);
    CMFCStatusBar& bar = frame.GetStatusBar();
    EXPECT_EQ(bar.GetPaneText(bar.CommandToIndex(kIdIndicatorPage)), strExpected);
}

TEST_F(MainFrameCommandsTest, FindReplaceAndGoToNeedAViewAndTaskPanePagesOpenAClosedPane)
{
    CMainFrame& frame = StartFrame();
    // The go-to command asks for a third page; the sheet shows its find page.
    const std::pair<UINT, int> kPages[] = {{kIdFind, 0}, {kIdReplace, 1}, {kIdGoTo, 0}};
    for (const auto& [nID, nPage] : kPages) {
        EXPECT_TRUE(Update(frame, nID).m_bEnabled) << nID;
        Command(frame, nID);
        auto* pSheet = dynamic_cast<CPropertySheet*>(frame.GetFindReplaceSheet());
        ASSERT_NE(pSheet, nullptr);
        EXPECT_EQ(pSheet->GetActiveIndex(), nPage) << nID;
    }
    // Kept for the end of the test, where the sheet is checked after the document window has gone.
    CWnd* pSheet = frame.GetFindReplaceSheet();

    // Closed first, so the page command has to open the pane as well as switch its page.
    frame.GetTaskPane().ShowPane(FALSE, FALSE, FALSE);
    EXPECT_TRUE(Update(frame, kIdTransitionPage).m_bEnabled);
    Command(frame, kIdTransitionPage);
    EXPECT_TRUE(frame.GetTaskPane().IsPaneVisible());
    EXPECT_EQ(frame.GetTaskPane().GetActivePage(), frame.GetTaskPane().GetTransitionPage());
    // With its page already showing, the command has nothing left to do and is disabled.
    EXPECT_FALSE(Update(frame, kIdTransitionPage).m_bEnabled);
    // The animation scheme command leads to the same page as the transition command.
    Command(frame, kIdAnimationSchemePage);
    EXPECT_EQ(frame.GetTaskPane().GetActivePage(), frame.GetTaskPane().GetTransitionPage());

    // Without a document window none of them applies.
    frame.GetActiveChildDocument()->SetModifiedFlag(FALSE);
    Command(frame, kIdCloseAllWindows);
    ASSERT_EQ(frame.GetActiveChildView(), nullptr);
    EXPECT_FALSE(Update(frame, kIdFind).m_bEnabled);
    EXPECT_FALSE(Update(frame, kIdFontNameCombo).m_bEnabled);
    EXPECT_FALSE(Update(frame, kIdTableBorderColor).m_bEnabled);
    // Hidden before the command, so a find command that still got through would show itself by
    // bringing the sheet back.
    pSheet->ShowWindow(SW_HIDE);
    Command(frame, kIdFind);
    EXPECT_FALSE(pSheet->IsWindowVisible());
}

} // namespace main_frame_commands_test
