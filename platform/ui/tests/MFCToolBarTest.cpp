/*
 * Exercises toolbars from resource to registry: loading buttons and images, sending commands,
 * hiding disabled or overflowing buttons, tooltips, user toolbars, and saving and restoring
 * customised state. MakeDockedBar gives most tests a bar with id 59392 and the five entries of
 * resource A, while the frame records the commands, resets and menu requests that reach it. Input
 * is queued on the headless host and played by RunScript. The tests of saved state create a
 * CWinApp and set its registry key first, then use a second frame and bar as the next run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/Resource.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/MFCToolBarComboBoxButton.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/tests/BarsTestFrame.h"

namespace barstest {
namespace {

// The tooltip is the part after the line break, as for 701; a string without one, as for 702,
// serves whole.
const StringTableEntry kToolBarTestStrings[] = {{701, u"新建文档\n新建"}, {702, u"打开文档"}};
LUMORA_REGISTER_STRINGS(kToolBarTestStrings);

// Counts the OnReset calls, which come once from loading a resource and once more from restoring
// the original state.
class CCountingToolBar : public CMFCToolBar {
public:
    int m_nResets = 0;
    void OnReset() override { ++m_nResets; }
    // The tip object and its window are tested first, since either may not exist yet.
    BOOL IsTipShown() const { return m_pToolTip && m_pToolTip->m_hWnd && m_pToolTip->IsWindowVisible(); }
};

class MFCToolBarTest : public BarsTest {
protected:
    // A toolbar of resource A docked at the top of a fresh frame.
    CCountingToolBar* MakeDockedBar(CBarsTestFrame* pFrame)
    {
        // The fixture owns the bar object, so it outlives the frame window destroyed at the end of
        // a test. The checks below are EXPECT and not ASSERT because a fatal assertion needs a
        // function returning void.
        auto* pBar = new CCountingToolBar;
        m_arrBars.emplace_back(pBar);
        EXPECT_TRUE(pBar->CreateEx(pFrame, TBSTYLE_FLAT, AFX_DEFAULT_TOOLBAR_STYLE | CBRS_TOOLTIPS, CRect(1, 1, 1, 1), 59392));
        EXPECT_TRUE(pBar->LoadToolBar(kBarA));
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        pFrame->m_dockManager.DockPane(pBar);
        return pBar;
    }
    // Clicks the middle of a button.
    void ClickButton(CMFCToolBar* pBar, int iIndex)
    {
        // The button must be laid out: one that was dropped from the line has an empty rectangle
        // and cannot be hit.
        const CRect rc = pBar->GetButton(iIndex)->m_rect;
        CHeadlessHost::Get().QueueClickIn(pBar->m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
        RunScript();
    }
    std::vector<std::unique_ptr<CMFCToolBar>> m_arrBars;
};

TEST_F(MFCToolBarTest, AResourceGivesItsButtonsAndACommandKeepsOneImageOnEveryToolbar)
{
    CBarsTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    CCountingToolBar* pBar = MakeDockedBar(pFrame);
    // The separator counts as a button: the entries are 701, 702, separator, 703 and 704.
    ASSERT_EQ(pBar->GetCount(), 5);
    EXPECT_TRUE(pBar->GetButton(2)->IsSeparator());
    EXPECT_EQ(pBar->GetItemID(3), 703u);
    EXPECT_EQ(pBar->m_nResets, 1);
    EXPECT_EQ(pFrame->m_arrResets, std::vector<UINT>{kBarA});

    // Resource B names 703 again: the command keeps the image resource A gave it.
    CMFCToolBar barB;
    ASSERT_TRUE(barB.Create(pFrame, AFX_DEFAULT_TOOLBAR_STYLE, 59393));
    ASSERT_TRUE(barB.LoadToolBar(kBarB));
    EXPECT_EQ(barB.GetButton(0)->GetImage(), pBar->GetButton(3)->GetImage());
    const int i705 = CMFCToolBar::GetDefaultImage(705);
    // The index is used to read pixels below, so the test stops here if 705 has no image.
    ASSERT_GE(i705, 0);
    // Starts as the opposite of the expected answer, so the check fails if the call does not write
    // it.
    BOOL bTransparent = TRUE;
    EXPECT_EQ(LumoraImageListGetPixel(*CMFCToolBar::GetImages(), i705, 8, 8, &bTransparent), ImageColor(5));
    EXPECT_FALSE(bTransparent);
    LumoraImageListGetPixel(*CMFCToolBar::GetImages(), i705, 0, 0, &bTransparent);
    EXPECT_TRUE(bTransparent);  // the mask grey is see-through
    barB.DestroyWindow();
    pFrame->DestroyWindow();
}

TEST_F(MFCToolBarTest, AClickSendsTheCommandToTheFrameUnlessItsUpdateHandlerDisablesIt)
{
    CBarsTestFrame* pFrame = MakeFrame();
    CCountingToolBar* pBar = MakeDockedBar(pFrame);
    Flush();
    ClickButton(pBar, 0);
    EXPECT_EQ(pFrame->m_arrCommands, std::vector<UINT>{701});

    // The frame's list keeps growing, so it is emptied to see just what the next clicks send.
    pFrame->m_arrCommands.clear();
    pFrame->m_bDisable704 = TRUE;
    // Changing the frame's flag does not touch the button; the update pass asks the handler and
    // enables or disables it.
    pBar->OnUpdateCmdUI(pFrame, TRUE);
    EXPECT_FALSE(pBar->GetButton(4)->IsEnabled());
    ClickButton(pBar, 4);
    EXPECT_TRUE(pFrame->m_arrCommands.empty());
    pFrame->m_bDisable704 = FALSE;
    pBar->OnUpdateCmdUI(pFrame, TRUE);
    ClickButton(pBar, 4);
    // A single 704 shows that the click on the disabled button was dropped and not held back until
    // now.
    EXPECT_EQ(pFrame->m_arrCommands, std::vector<UINT>{704});
    pFrame->DestroyWindow();
}

TEST_F(MFCToolBarTest, DisabledButtonsAreLeftOutOnlyWhileDocked)
{
    CBarsTestFrame* pFrame = MakeFrame();
    CCountingToolBar* pBar = MakeDockedBar(pFrame);
    const CSize sizeAll = pBar->CalcSize(FALSE);
    const CSize sizeAllVert = pBar->CalcSize(TRUE);
    pBar->SetHideDisabledButtons(TRUE);
    pFrame->m_bDisable704 = TRUE;
    pBar->OnUpdateCmdUI(pFrame, TRUE);
    // One disabled button, 704, shortens the bar by exactly one button width, or by one button
    // height when vertical.
    EXPECT_EQ(pBar->CalcSize(FALSE).cx, sizeAll.cx - CMFCToolBar::GetButtonSize().cx);
    EXPECT_EQ(pBar->CalcSize(TRUE).cy, sizeAllVert.cy - CMFCToolBar::GetButtonSize().cy);
    ASSERT_TRUE(pFrame->m_dockManager.FloatPane(pBar, CRect(50, 50, 60, 60)));
    // 704 is still disabled and the hide option still on, yet the floating bar has its full width.
    EXPECT_EQ(pBar->CalcSize(FALSE).cx, sizeAll.cx);
    pFrame->DestroyWindow();
}

TEST_F(MFCToolBarTest, AResetBringsBackTheResourceButtonsAndTellsTheProgram)
{
    CBarsTestFrame* pFrame = MakeFrame();
    CCountingToolBar* pBar = MakeDockedBar(pFrame);
    // Customised: a button gone, one replaced by a combo box.
    ASSERT_TRUE(pBar->RemoveButton(0));
    // With 701 gone the entries are 702, separator, 703 and 704, so the combo box lands at index
    // 2. The return value is the number of buttons replaced, 0 for the unknown 999.
    EXPECT_EQ(pBar->ReplaceButton(703, CMFCToolBarComboBoxButton(703, -1, 0x0003, 80)), 1);
    EXPECT_EQ(pBar->ReplaceButton(999, CMFCToolBarButton(999, -1)), 0);
    ASSERT_NE(dynamic_cast<CMFCToolBarComboBoxButton*>(pBar->GetButton(2)), nullptr);
    // The lookup finds the combo box on the bar, not the temporary passed to ReplaceButton.
    EXPECT_EQ(CMFCToolBarComboBoxButton::GetByCmd(703), pBar->GetButton(2));
    ASSERT_TRUE(pBar->RestoreOriginalState());
    ASSERT_EQ(pBar->GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // A separator has the id 0. The combo box must be a plain button again, which the class
        // check below covers.
        EXPECT_EQ(pBar->GetItemID(i), std::vector<UINT>({701, 702, 0, 703, 704})[static_cast<size_t>(i)]);
        EXPECT_EQ(pBar->GetButton(i)->GetRuntimeClass(), i == 2 ? RUNTIME_CLASS(CMFCToolBarSeparator) : RUNTIME_CLASS(CMFCToolBarButton));
    }
    // One reset came from LoadToolBar and the second from RestoreOriginalState; the frame was told
    // of both with the resource id.
    EXPECT_EQ(pBar->m_nResets, 2);
    EXPECT_EQ(pFrame->m_arrResets, std::vector<UINT>({kBarA, kBarA}));
    pFrame->DestroyWindow();
}

TEST_F(MFCToolBarTest, TooltipsComeFromTheCommandsStringsAndTheCustomiseButtonSendsItsCommand)
{
    CBarsTestFrame* pFrame = MakeFrame();
    CCountingToolBar* pBar = MakeDockedBar(pFrame);
    EXPECT_EQ(pBar->GetButtonTooltip(0), CString(u"新建"));
    EXPECT_EQ(pBar->GetButtonTooltip(1), CString(u"打开文档"));
    EXPECT_EQ(pBar->GetButtonTooltip(2), CString());
    // A right click asks the frame for the toolbar menu at the screen point.
    CRect rcBar;
    pBar->GetWindowRect(&rcBar);
    CHeadlessHost::Get().QueueClick(rcBar.left + 30, rcBar.top + 5, 0x02);
    RunScript();
    EXPECT_EQ(pFrame->m_arrToolbarMenus, std::vector<CPoint>{CPoint(rcBar.left + 30, rcBar.top + 5)});
    // A button's own text takes precedence over the string table, and the ampersand that marks its
    // access key is left out of the tip.
    pBar->SetButtonText(1, u"打开(&O)");
    EXPECT_EQ(pBar->GetButtonTooltip(1), CString(u"打开(O)"));

    const int nWidth = pBar->CalcSize(FALSE).cx;
    pBar->EnableCustomizeButton(TRUE, 777, CString(u"自定义...."));
    EXPECT_GT(pBar->CalcSize(FALSE).cx, nWidth);
    pFrame->RecalcLayout();
    // Read after the frame's layout, so that the rectangle belongs to the bar as widened by the
    // customise button.
    const CRect rc = pBar->GetCustomizeButtonRect();
    // The answer is queued before the click because the menu opens and waits for it while the
    // click is handled.
    CHeadlessHost::Get().QueueMenuAnswer(777);
    CHeadlessHost::Get().QueueClickIn(pBar->m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
    RunScript();
    EXPECT_EQ(pFrame->m_arrCommands, std::vector<UINT>{777});
    pFrame->DestroyWindow();
}

// A docked line longer than its frame keeps the customise button in view: the buttons that
// would reach under it leave the line, the customise menu offers them and sends the one chosen;
// a wider frame takes them back.
TEST_F(MFCToolBarTest, ButtonsBeyondTheFramesEdgeAreOfferedByTheCustomiseMenu)
{
    CBarsTestFrame* pFrame = MakeFrame(CRect(0, 0, 800, 600));
    CCountingToolBar* pBar = MakeDockedBar(pFrame);
    pBar->EnableCustomizeButton(TRUE, 777, CString(u"自定义...."));
    pFrame->RecalcLayout();
    ASSERT_FALSE(pBar->GetButton(4)->m_rect.IsRectEmpty()) << "a wide frame shows every button";
    CRect rcBar;
    pBar->GetWindowRect(&rcBar);
    pFrame->ScreenToClient(&rcBar);
    CRect rcClient;
    pFrame->GetClientRect(&rcClient);
    // Room for the first two buttons and the customise button, not for the third.
    const int nFrame = 800 - rcClient.Width() + rcBar.left + pBar->GetButton(1)->m_rect.right + 14;
    // The width adds up the frame's borders (800 less the client width), the bar's left edge, the
    // right edge of the second button and 14 more pixels.
    pFrame->MoveWindow(0, 0, nFrame, 600);
    pFrame->GetClientRect(&rcClient);
    // The borders and the bar's offset cancel out, leaving the second button's right edge plus 14.
    // If that button ends at 48, the bar has 62 pixels to fit in.
    const int nFits = rcClient.right - rcBar.left;
    pBar->AdjustLayout();
    const CRect rcCustomize = pBar->GetCustomizeButtonRect();
    EXPECT_LE(rcCustomize.right, nFits) << "the customise button stays in view";
    int nHidden = 0;
    for (int i = 0; i < pBar->GetCount(); ++i) {
        // An empty rectangle marks a button that left the line. A button still shown must end
        // before the customise button starts.
        const CRect& rc = pBar->GetButton(i)->m_rect;
        EXPECT_TRUE(rc.IsRectEmpty() || rc.right <= rcCustomize.left) << i;
        // Separators are not counted, as losing one hides no command.
        nHidden += rc.IsRectEmpty() && !pBar->GetButton(i)->IsSeparator() ? 1 : 0;
    }
    EXPECT_GE(nHidden, 1);
    ASSERT_TRUE(pBar->GetButton(3)->m_rect.IsRectEmpty()) << "703 left the line";
    CHeadlessHost::Get().QueueMenuAnswer(703);
    CHeadlessHost::Get().QueueClickIn(pBar->m_hWnd, rcCustomize.CenterPoint().x, rcCustomize.CenterPoint().y);
    RunScript();
    EXPECT_EQ(pFrame->m_arrCommands, std::vector<UINT>{703});

    pFrame->MoveWindow(0, 0, 800, 600);
    pBar->AdjustLayout();
    EXPECT_FALSE(pBar->GetButton(3)->m_rect.IsRectEmpty()) << "room again brings the button back";
    pFrame->DestroyWindow();
}

// The tip waits for the pointer to rest on a button; a press or the pointer leaving the bar ends
// it, so a click that opens a menu or a picker leaves no tip to appear later over the slide.
TEST_F(MFCToolBarTest, APressOrLeavingTheBarEndsTheButtonsTip)
{
    CBarsTestFrame* pFrame = MakeFrame();
    CCountingToolBar* pBar = MakeDockedBar(pFrame);
    pFrame->RecalcLayout();
    // The tip is expected once this wait has passed, hence one millisecond more below.
    const DWORD dwWait = ::GetDoubleClickTime();
    // Gives screen coordinates, which the queued moves and clicks take, and works them out anew on
    // each call from the current layout.
    auto centre = [&](int i) {
        CPoint pt = pBar->GetButton(i)->m_rect.CenterPoint();
        pBar->ClientToScreen(&pt);
        return pt;
    };
    CHeadlessHost::Get().QueueMouseMove(centre(0).x, centre(0).y);
    RunScript();
    CHeadlessHost::Get().RunFor(dwWait + 1);
    EXPECT_TRUE(pBar->IsTipShown()) << "the tip shows after the pointer rests";
    // Keeps the x of the button and goes far down, so the pointer leaves through the bar's lower
    // edge.
    CHeadlessHost::Get().QueueMouseMove(centre(0).x, 590);
    RunScript();
    EXPECT_FALSE(pBar->IsTipShown()) << "the pointer left the bar";

    // Pressed before the wait is over: no tip comes, neither now nor after the wait.
    CHeadlessHost::Get().QueueClick(centre(1).x, centre(1).y);
    RunScript();
    // Three waits are long enough for a tip that was merely delayed to show up.
    CHeadlessHost::Get().RunFor(dwWait * 3);
    EXPECT_FALSE(pBar->IsTipShown());
    // The press ends the tip but still works as a click on the second button.
    EXPECT_EQ(pFrame->m_arrCommands, std::vector<UINT>{702});
    pFrame->DestroyWindow();
}

TEST_F(MFCToolBarTest, UserToolbarsTakeTheIdsOfTheirRangeUntilItIsUsedUp)
{
    CBarsTestFrame* pFrame = MakeFrame();
    // Both ends belong to the range: 59471 - 59456 + 1 gives the 16 ids used up by the loop.
    CMFCToolBar::SetUserToolbarRange(59456, 59471);
    std::vector<CMFCToolBar*> arrBars;
    for (int i = 0; i < 16; ++i) {
        CMFCToolBar* pBar = CMFCToolBar::CreateUserToolBar(pFrame, u"自定义 1");
        ASSERT_NE(pBar, nullptr);
        EXPECT_EQ(pBar->GetDlgCtrlID(), 59456 + i);
        EXPECT_TRUE(pBar->IsFloating());
        arrBars.push_back(pBar);
    }
    EXPECT_EQ(CMFCToolBar::CreateUserToolBar(pFrame, u"第十七"), nullptr);
    // Bar 3 holds 59456 + 3 = 59459, and deleting it frees that id for the next toolbar.
    ASSERT_TRUE(CMFCToolBar::DeleteUserToolBar(arrBars[3]));
    CMFCToolBar* pAgain = CMFCToolBar::CreateUserToolBar(pFrame, u"又一个");
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->GetDlgCtrlID(), 59459);
    // Replaces the pointer to the deleted toolbar, so the loop below deletes each toolbar once.
    arrBars[3] = pAgain;
    for (CMFCToolBar* p : arrBars)
        CMFCToolBar::DeleteUserToolBar(p);
    pFrame->DestroyWindow();
}

TEST_F(MFCToolBarTest, CustomisedAndUserToolbarsComeBackInTheNextRun)
{
    CWinApp app(u"Lumora");
    app.SetRegistryKey(u"Tavrel\\LumoraTest");
    CMFCToolBar::SetUserToolbarRange(59456, 59471);
    {
        CBarsTestFrame* pFrame = MakeFrame();
        CCountingToolBar* pBar = MakeDockedBar(pFrame);
        CMFCToolBarComboBoxButton zoom(702, -1, 0x0003, 90);
        zoom.AddItem(u" 100%", 100);
        zoom.AddItem(u" 50%", 50);
        zoom.SelectItem(1);
        // The bar keeps 701, the combo box, the separator and the colour button; with 704 removed
        // below, four entries are saved.
        pBar->ReplaceButton(702, zoom);
        CMFCColorMenuButton colour(703, u"字体颜色");
        colour.SetColor(RGB(0, 128, 0));
        pBar->ReplaceButton(703, colour);
        pBar->RemoveButton(4);
        CMFCToolBar* pUser = CMFCToolBar::CreateUserToolBar(pFrame, u"我的工具栏");
        ASSERT_NE(pUser, nullptr);
        pUser->InsertButton(CMFCToolBarButton(701, -1));
        ASSERT_TRUE(CMFCToolBar::SaveAllState(pFrame, u"UI"));
        // Deletes the live toolbar but not its saved state, from which LoadUserToolbars makes it
        // again below.
        CMFCToolBar::DeleteUserToolBar(pUser);
        pFrame->DestroyWindow();
    }
    CBarsTestFrame* pFrame = MakeFrame();
    CCountingToolBar* pBar = MakeDockedBar(pFrame);
    // The new bar has the id 59392 of the saved one, by which the state is found, and holds the
    // five plain buttons of the resource until this call.
    ASSERT_TRUE(pBar->LoadState(u"UI"));
    ASSERT_EQ(pBar->GetCount(), 4);
    auto* pZoom = dynamic_cast<CMFCToolBarComboBoxButton*>(pBar->GetButton(1));
    ASSERT_NE(pZoom, nullptr);
    EXPECT_EQ(pZoom->GetCount(), 2);
    EXPECT_EQ(pZoom->GetCurSel(), 1);
    // The item data comes back with the list: the selected second item carries 50.
    EXPECT_EQ(pZoom->GetItemData(), 50u);
    ASSERT_NE(pZoom->GetComboBox(), nullptr);  // the window is made again on the toolbar
    auto* pColour = dynamic_cast<CMFCColorMenuButton*>(pBar->GetButton(3));
    ASSERT_NE(pColour, nullptr);
    EXPECT_EQ(pColour->GetColor(), RGB(0, 128, 0));
    EXPECT_EQ(pColour->GetColors().size(), 40u);
    // Returns how many toolbars were made. The user toolbar gets its old id, the first of the
    // range, by which it is found below.
    EXPECT_EQ(CMFCToolBar::LoadUserToolbars(pFrame, u"UI"), 1);
    auto* pUser = dynamic_cast<CMFCToolBar*>(pFrame->m_dockManager.FindPaneByID(59456));
    ASSERT_NE(pUser, nullptr);
    CString strName;
    pUser->GetWindowText(strName);
    EXPECT_EQ(strName, CString(u"我的工具栏"));
    EXPECT_EQ(pUser->GetItemID(0), 701u);
    EXPECT_EQ(CMFCToolBar::LoadUserToolbars(pFrame, u"UI"), 0);  // already there

    // A damaged value leaves the toolbar as it is.
    BYTE damaged[] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    // Overwrites the very value LoadState reads; its key is made of the state name and the bar's
    // id.
    ASSERT_TRUE(app.WriteProfileBinary(CString(u"UI\\MFCToolBar-59392"), u"Buttons", damaged, sizeof(damaged)));
    EXPECT_FALSE(pBar->LoadState(u"UI"));
    // Four and not five: the bar keeps the customised buttons it had and does not fall back to its
    // resource.
    EXPECT_EQ(pBar->GetCount(), 4);
    CMFCToolBar::DeleteUserToolBar(pUser);
    pFrame->DestroyWindow();
}

// A bar whose resource changed since its state was saved shows the new resource: the saved
// buttons, made from the old one, would hide the new commands.
TEST_F(MFCToolBarTest, AStateSavedFromAnotherResourceGivesWayToTheBarsResource)
{
    CWinApp app(u"Lumora");
    app.SetRegistryKey(u"Tavrel\\LumoraTest");
    {
        CBarsTestFrame* pFrame = MakeFrame();
        CCountingToolBar* pBar = MakeDockedBar(pFrame);
        // Leaves four buttons in the saved state, a count that neither resource has, so the checks
        // below can tell which source was used.
        pBar->RemoveButton(4);
        ASSERT_TRUE(pBar->SaveState(u"UI"));
        pFrame->DestroyWindow();
    }
    CBarsTestFrame* pFrame = MakeFrame();
    // Built by hand because MakeDockedBar would load resource A. The id must stay 59392, or the
    // saved state would not be found at all.
    auto* pBar = new CCountingToolBar;
    m_arrBars.emplace_back(pBar);
    ASSERT_TRUE(pBar->CreateEx(pFrame, TBSTYLE_FLAT, AFX_DEFAULT_TOOLBAR_STYLE, CRect(1, 1, 1, 1), 59392));
    ASSERT_TRUE(pBar->LoadToolBar(kBarB));
    EXPECT_FALSE(pBar->LoadState(u"UI"));
    ASSERT_EQ(pBar->GetCount(), 3);
    EXPECT_EQ(pBar->GetItemID(1), 705u);
    pFrame->DestroyWindow();
    // Made from the same resource, the state comes back.
    CBarsTestFrame* pSame = MakeFrame();
    // The refusal above left the saved value in place, so a bar made from resource A still gets
    // its four buttons back.
    CCountingToolBar* pAgain = MakeDockedBar(pSame);
    EXPECT_TRUE(pAgain->LoadState(u"UI"));
    EXPECT_EQ(pAgain->GetCount(), 4);
    pSame->DestroyWindow();
}

// Saved toolbars that once broke the reader (widths past any screen, menus nested without end):
// refused, and the toolbar keeps its buttons.
TEST_F(MFCToolBarTest, ValuesThatOnceBrokeTheReaderLeaveTheToolbarAsItIs)
{
    CWinApp app(u"Lumora");
    app.SetRegistryKey(u"Tavrel\\LumoraTest");
    static const char* const kFiles[] = {"toolbar-combo-too-wide.bin", "toolbar-combo-negative-width.bin",
                                         "toolbar-combo-drop-too-high.bin", "toolbar-edit-too-wide.bin",
                                         "toolbar-menus-nested-too-deep.bin"};
    CBarsTestFrame* pFrame = MakeFrame();
    CCountingToolBar* pBar = MakeDockedBar(pFrame);
    // One bar serves all the files, so each refusal must leave it whole for the next one.
    for (const char* pszFile : kFiles) {
        SCOPED_TRACE(pszFile);
        std::ifstream file(std::string(LUMORA_TEST_DATA_DIR) + "/" + pszFile, std::ios::binary);
        ASSERT_TRUE(file) << "missing test data";
        // The extra parentheses around the first iterator keep the line from being read as a
        // function declaration.
        std::vector<BYTE> arrValue((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(app.WriteProfileBinary(CString(u"UI\\MFCToolBar-59392"), u"Buttons", arrValue.data(),
                                           static_cast<UINT>(arrValue.size())));
        EXPECT_FALSE(pBar->LoadState(u"UI"));
        ASSERT_EQ(pBar->GetCount(), 5);
        EXPECT_EQ(pBar->GetItemID(1), 702u);
        // The second button is still a plain one, so nothing of a partly read value reached the
        // bar.
        EXPECT_EQ(dynamic_cast<CMFCToolBarComboBoxButton*>(pBar->GetButton(1)), nullptr);
    }
    pFrame->DestroyWindow();
}

} // namespace
} // namespace barstest
