// The main frame's bars after creation: the toolbar menu, the View > Toolbars popup, new user
// toolbars, the table button after a reset, saved visibility and the show's input filter.
#include "app/ChemDrawToolbar.h"
#include "app/MainFrame.h"

#include "app/tests/QLAppFixture.h"
#include "chemistry/structures/ChemTemplatePalettes.h"
#include "platform/ui/MFCPopupMenu.h"
#include "platform/ui/MFCToolBarMenuButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ToolBarMessages.h"

namespace main_frame_bars_test {

// Stands in for the show's side of the frame: it says whether a show runs, records each message
// offered to the filter and claims those equal to m_nConsumed.
class CFilterServices : public CMainFrameServices {
public:
    BOOL IsShowRunning() override { return m_bRunning; }
    BOOL TranslateShowInput(MSG* pMsg) override
    {
        // Recorded before the answer is worked out, so a message that is offered but refused is
        // still seen by the test.
        m_arrOffered.push_back(pMsg->message);
        return pMsg->message == m_nConsumed;
    }
    BOOL m_bRunning = FALSE;
    UINT m_nConsumed = 0;
    std::vector<UINT> m_arrOffered;
};

class MainFrameBarsTest : public qlapp_start_test::QLAppStart {
protected:
    // Command ids in bar order, without separators, so that a test can compare a whole bar or
    // popup with one expected list and catch a missing, extra or misplaced line.
    static std::vector<UINT> Commands(CMFCToolBar& bar)
    {
        std::vector<UINT> arr;
        for (const CMFCToolBarButton* pButton : bar.GetAllButtons())
            if (!pButton->IsSeparator())
                arr.push_back(pButton->m_nID);
        return arr;
    }
};

TEST_F(MainFrameBarsTest, TheToolbarsPlaceholderBecomesTheToolbarListWithTheUserToolbars)
{
    CMainFrame& frame = StartFrame();
    // The frame answers the message with the new bar's pointer packed in the result; zero means
    // that no bar was made.
    auto* pUserBar = reinterpret_cast<CMFCToolBar*>(
        frame.SendMessage(AFX_WM_CREATETOOLBAR, 0, reinterpret_cast<LPARAM>(u"我的工具栏")));
    ASSERT_NE(pUserBar, nullptr);
    EXPECT_TRUE(pUserBar->IsUserDefined());
    EXPECT_EQ(pUserBar->GetCustomizeCommand(), static_cast<int>(kIdCustomize));
    EXPECT_EQ(pUserBar->GetCustomizeText(), CString(u"自定义..."));

    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, kIdViewToolbarsPlaceholder, u"工具栏");
    CMFCPopupMenu popup;
    // Answer 0 closes the popup without a choice, so Track returns 0 and runs no command. The
    // popup's own menu bar keeps its items afterwards, which is why they can be read even once
    // hMenu is destroyed.
    apptest::Host().QueueMenuAnswer(0);
    EXPECT_EQ(popup.Track(&frame, 10, 10, hMenu), 0u);
    ::DestroyMenu(hMenu);
    const std::vector<UINT> arrCommands = Commands(*popup.GetMenuBar());
    // The user toolbar's line stands after the fixed bars and before the customise command. The
    // placeholder's id must be gone from the list.
    const std::vector<UINT> kExpected = {AFX_IDW_TOOLBAR, kIdFormatBar,       kIdEquationBar, kIdMathSymbolBar,
                                         kIdGraphicBar,   kIdChemistryBar,    kIdTaskPane,    AFX_IDW_STATUS_BAR,
                                         kIdTableBar,     kIdFirstUserToolbarCommand, kIdCustomize};
    EXPECT_EQ(arrCommands, kExpected);
    CMFCToolBarButton* pUserLine = popup.GetMenuBar()->GetButton(popup.GetMenuBar()->CommandToIndex(kIdFirstUserToolbarCommand));
    ASSERT_NE(pUserLine, nullptr);
    EXPECT_EQ(pUserLine->m_strText, CString(u"我的工具栏"));
}

// The menu bar's View > toolbars popup as the display opens it: a plain pop-up whose
// placeholder becomes the frame's bars, each checked while it shows, at every opening.
TEST_F(MainFrameBarsTest, TheMenuBarsToolbarsPopupListsTheBarsCheckedWhileTheyShow)
{
    CMainFrame& frame = StartFrame();
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, kIdViewToolbarsPlaceholder, u"工具栏");
    // Sends the message a menu gets just before it opens, then reads the ids back from the same
    // handle, which the frame has refilled in place. Separators have id 0 and are left out.
    const auto open = [&] {
        frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(0, FALSE));
        std::vector<UINT> arr;
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
            if (const UINT nID = ::GetMenuItemID(hMenu, i); nID != 0)
                arr.push_back(nID);
        return arr;
    };
    const auto checked = [&](UINT nID) { return (::GetMenuState(hMenu, nID, MF_BYCOMMAND) & MF_CHECKED) != 0; };
    const std::vector<UINT> kExpected = {AFX_IDW_TOOLBAR, kIdFormatBar, kIdEquationBar, kIdMathSymbolBar, kIdGraphicBar,
                                         kIdChemistryBar, kIdTaskPane,  AFX_IDW_STATUS_BAR, kIdTableBar, kIdCustomize};
    EXPECT_EQ(open(), kExpected);
    WCHAR szText[64] = {};
    ::GetMenuStringW(hMenu, AFX_IDW_TOOLBAR, szText, 64, MF_BYCOMMAND);
    EXPECT_NE(CString(szText), CString()) << "each bar's line has its name";
    // The starting state is read, not assumed, and then reversed, so the check mark is tested both
    // ways whichever state the bar starts in.
    const BOOL bShown = frame.GetFormatBar().IsWindowVisible();
    EXPECT_EQ(checked(kIdFormatBar), bShown != FALSE);
    frame.ShowPane(&frame.GetFormatBar(), !bShown, FALSE, FALSE);
    EXPECT_EQ(open(), kExpected) << "opened again, the list is made anew";
    EXPECT_EQ(checked(kIdFormatBar), bShown == FALSE);
    ::DestroyMenu(hMenu);
}

// The menu bar's View popup on the display: the toolbars popup is a menu button of it, whose
// placeholder becomes the frame's bars with the check marks of those shown.
// A popup that holds the chemistry bar's label and template library commands shows them as
// their menus; a plain item stays plain.
TEST_F(MainFrameBarsTest, APopupHoldingTheChemistryBarsMenuCommandsShowsTheirMenus)
{
    CMainFrame& frame = StartFrame();
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 35000, u"单键");
    ::AppendMenuW(hMenu, MF_STRING, kIdChemLabelButton, u"化学标注");
    ::AppendMenuW(hMenu, MF_STRING, kChemTemplateLibraryCommand, u"化学模板库");
    CMFCPopupMenu popup;
    apptest::Host().QueueMenuAnswer(0);
    EXPECT_EQ(popup.Track(&frame, 10, 10, hMenu), 0u);
    ::DestroyMenu(hMenu);
    CMFCPopupMenuBar* pItems = popup.GetMenuBar();
    // Null means either that the command is not in the popup or that its item is no menu button.
    // The two menu commands must therefore give a button, while the plain item 35000 gives null.
    const auto MenuAt = [pItems](UINT nCommand) {
        const int nIndex = pItems->CommandToIndex(nCommand);
        return nIndex >= 0 ? dynamic_cast<CMFCToolBarMenuButton*>(pItems->GetButton(nIndex)) : nullptr;
    };
    ASSERT_NE(MenuAt(kChemTemplateLibraryCommand), nullptr);
    EXPECT_EQ(MenuAt(kChemTemplateLibraryCommand)->GetCommands().size(), 12u);
    ASSERT_NE(MenuAt(kIdChemLabelButton), nullptr);
    EXPECT_FALSE(MenuAt(kIdChemLabelButton)->GetCommands().empty()) << "the label groups";
    EXPECT_EQ(MenuAt(35000), nullptr);
}

TEST_F(MainFrameBarsTest, TheViewPopupsToolbarsButtonListsTheBarsWithTheirCheckMarks)
{
    CMainFrame& frame = StartFrame();
    HMENU hView = ::CreatePopupMenu();
    // Once appended with MF_POPUP this menu belongs to hView, so the single DestroyMenu on hView
    // destroys both; destroying it separately would be a second release.
    HMENU hBars = ::CreatePopupMenu();
    ::AppendMenuW(hBars, MF_STRING, kIdViewToolbarsPlaceholder, u"工具栏");
    ::AppendMenuW(hView, MF_POPUP, reinterpret_cast<UINT_PTR>(hBars), u"工具栏(&T)");
    CMFCPopupMenu popup;
    apptest::Host().QueueMenuAnswer(0);
    EXPECT_EQ(popup.Track(&frame, 10, 10, hView), 0u);
    ::DestroyMenu(hView);
    auto* pButton = dynamic_cast<CMFCToolBarMenuButton*>(popup.GetMenuBar()->GetButton(0));
    ASSERT_NE(pButton, nullptr);
    std::vector<UINT> arrCommands;
    UINT nFormatStyle = 0;
    // One pass collects the ids and picks up the format bar's style, whose checked bit is compared
    // below with the bar's real visibility.
    for (const CMFCToolBarButton* pItem : pButton->GetCommands()) {
        if (pItem->IsSeparator())
            continue;
        arrCommands.push_back(pItem->m_nID);
        if (pItem->m_nID == kIdFormatBar)
            nFormatStyle = pItem->m_nStyle;
    }
    const std::vector<UINT> kExpected = {AFX_IDW_TOOLBAR, kIdFormatBar, kIdEquationBar, kIdMathSymbolBar, kIdGraphicBar,
                                         kIdChemistryBar, kIdTaskPane,  AFX_IDW_STATUS_BAR, kIdTableBar, kIdCustomize};
    EXPECT_EQ(arrCommands, kExpected);
    EXPECT_EQ((nFormatStyle & TBBS_CHECKED) != 0, frame.GetFormatBar().IsWindowVisible() != FALSE);
}

// The standard bar's and the status bar's lines are the frame's own bar toggles: enabled,
// checked while the bar shows, and each command hides or shows its bar; the view gets the
// status bar's strip while it is hidden.
TEST_F(MainFrameBarsTest, TheStandardAndStatusBarLinesToggleTheirBars)
{
    CMainFrame& frame = StartFrame();
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, kIdViewToolbarsPlaceholder, u"工具栏");
    // Reopens the popup on each call, so the state returned reflects the last command and not the
    // list as it was first built.
    const auto state = [&](UINT nID) {
        frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(0, FALSE));
        return ::GetMenuState(hMenu, nID, MF_BYCOMMAND);
    };
    (void)state(AFX_IDW_TOOLBAR);
    // Compares each line with the one before it, hence the start at 1. The call above has already
    // filled the menu; otherwise only the placeholder would be there.
    for (int i = 1; i < ::GetMenuItemCount(hMenu); ++i)
        EXPECT_FALSE((::GetMenuState(hMenu, i - 1, MF_BYPOSITION) & MF_SEPARATOR) &&
                     (::GetMenuState(hMenu, i, MF_BYPOSITION) & MF_SEPARATOR))
            << "no two separators stand together, at " << i;
    for (const UINT nID : {AFX_IDW_TOOLBAR, AFX_IDW_STATUS_BAR}) {
        // The bar's command id is also its child window id in the frame, so one number finds the
        // window, the menu line and the command.
        CWnd* pBar = CWnd::FromHandle(::GetDlgItem(frame.GetSafeHwnd(), static_cast<int>(nID)));
        ASSERT_NE(pBar, nullptr) << nID;
        ASSERT_TRUE(pBar->IsWindowVisible()) << nID;
        // Masking all three flags and expecting only MF_CHECKED proves in one comparison that the
        // line is checked and neither grayed nor disabled.
        EXPECT_EQ(state(nID) & (MF_GRAYED | MF_DISABLED | MF_CHECKED), static_cast<UINT>(MF_CHECKED)) << nID;
        // Laid out in a fixed 800 by 600 rectangle, so the height before and after hiding can be
        // compared whatever the frame's real size.
        CRect rcViewBefore = frame.LayoutDockedPanes(CRect(0, 0, 800, 600));
        frame.SendMessage(WM_COMMAND, nID);
        EXPECT_FALSE(pBar->IsWindowVisible()) << nID;
        EXPECT_EQ(state(nID) & MF_CHECKED, 0u) << nID;
        if (nID == AFX_IDW_STATUS_BAR)  // the standard bar shares its row with the format bar
            EXPECT_GT(frame.LayoutDockedPanes(CRect(0, 0, 800, 600)).Height(), rcViewBefore.Height());
        // The second command undoes the first, so the standard bar is back before the status bar's
        // turn and cannot affect its height comparison.
        frame.SendMessage(WM_COMMAND, nID);
        EXPECT_TRUE(pBar->IsWindowVisible()) << nID;
        EXPECT_EQ(state(nID) & MF_CHECKED, static_cast<UINT>(MF_CHECKED)) << nID;
    }
    ::DestroyMenu(hMenu);
}

TEST_F(MainFrameBarsTest, TheToolbarMenuOpensAtTheSignedPointForTheFrame)
{
    CMainFrame& frame = StartFrame();
    apptest::Host().QueueMenuAnswer(0);
    // The low word holds -5 as 65531. The frame must read it back as a signed 16-bit value, or the
    // menu would open far to the right; negative positions are normal on a monitor left of the
    // primary one.
    frame.SendMessage(AFX_WM_TOOLBARMENU, 0, MAKELPARAM(static_cast<WORD>(-5), 40));
    const std::vector<HeadlessPopupMenu> arrMenus = apptest::Host().GetPopupMenus();
    ASSERT_FALSE(arrMenus.empty());
    EXPECT_EQ(arrMenus.back().x, -5);
    EXPECT_EQ(arrMenus.back().y, 40);
    EXPECT_EQ(arrMenus.back().hWndOwner, frame.GetSafeHwnd());
}

// Restoring the original state rebuilds the bar's buttons, and the table command must come back as
// a menu button with its own text. The cast fails if only a plain button is there.
TEST_F(MainFrameBarsTest, AResetPutsTheTableButtonBackOnTheStandardBar)
{
    CMainFrame& frame = StartFrame();
    CMFCToolBar& bar = frame.GetStandardBar();
    ASSERT_TRUE(bar.RestoreOriginalState());
    const int nIndex = bar.CommandToIndex(kIdInsertTable);
    ASSERT_GE(nIndex, 0);
    auto* pButton = dynamic_cast<CMFCToolBarMenuButton*>(bar.GetButton(nIndex));
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->m_strText, CString(u"插入表格(&T)"));
    EXPECT_EQ(Commands(bar).front(), 57600u);
}

// Changes one bar in each direction, shown and hidden, so a second run that merely used one
// default for both would fail. The chemistry bar is not touched and must stay hidden.
TEST_F(MainFrameBarsTest, ABarShownInOneRunIsShownInTheNext)
{
    CMainFrame& first = StartFrame();
    first.ShowPane(&first.GetHeaderFooterBar(), TRUE, FALSE, FALSE);
    first.ShowPane(&first.GetGraphicBar(), FALSE, FALSE, FALSE);
    first.SendMessage(WM_CLOSE, 0, 0);  // the workspace is saved as the frame closes

    // A second start in the same test reads the workspace that the first wrote on closing. The
    // reference to the first frame is not used after its WM_CLOSE.
    CMainFrame& second = StartFrame();
    EXPECT_TRUE(second.GetHeaderFooterBar().IsPaneVisible());
    EXPECT_TRUE(second.GetHeaderFooterBar().IsWindowVisible());
    // Both the pane's own state and the window's are checked, since the saved flag and what is on
    // screen are separate things.
    EXPECT_FALSE(second.GetGraphicBar().IsPaneVisible());
    EXPECT_FALSE(second.GetGraphicBar().IsWindowVisible());
    EXPECT_FALSE(second.GetChemistryBar().IsPaneVisible());
}

TEST_F(MainFrameBarsTest, WhileTheShowRunsOnlyCommandsReachItsInputFilter)
{
    CMainFrame& frame = StartFrame();
    CFilterServices services;
    CMainFrameServices* pPrevious = SetMainFrameServices(&services);
    MSG msg{frame.GetSafeHwnd(), WM_KEYDOWN, 'A', 0, 0, {0, 0}};
    // The filter is set to claim the key, so with no show running the frame must offer it and
    // report it as handled.
    services.m_nConsumed = WM_KEYDOWN;
    EXPECT_TRUE(frame.PreTranslateMessage(&msg));
    // The filter would still claim the key, so FALSE here can only mean that the frame did not ask
    // it.
    services.m_bRunning = TRUE;
    EXPECT_FALSE(frame.PreTranslateMessage(&msg)) << "a key is not offered while the show runs";
    MSG command{frame.GetSafeHwnd(), WM_COMMAND, 1, 0, 0, {0, 0}};
    services.m_nConsumed = WM_COMMAND;
    EXPECT_TRUE(frame.PreTranslateMessage(&command));
    // Three messages went through the frame but only two were offered: the first key and the
    // command. The key sent during the show is absent.
    EXPECT_EQ(services.m_arrOffered, (std::vector<UINT>{WM_KEYDOWN, WM_COMMAND}));
    // The services object lives on this test's stack, so the previous one must be back before the
    // function returns, or the frame would keep a pointer to a dead object.
    SetMainFrameServices(pPrevious);
}

} // namespace main_frame_bars_test
