// The geometry drawing toolbar: its drop-downs after a reset, the rich popup items, the buttons
// it hides while docked and its tips.
#include "app/GraphicBar.h"

#include <memory>
#include <string>

#include "app/MFCToolBarMenuButtonEx.h"
#include "app/MainFrame.h"
#include "app/tests/QLAppFixture.h"
#include "graphics/LineStyleMenuItem.h"
#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/MFCToolBarComboBoxButton.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/MFCPopupMenu.h"
#include "platform/ui/PaneFrameWnd.h"
#include "platform/ui/MFCToolBarMenuButton.h"

namespace graphic_bar_test {

class GraphicBarTest : public qlapp_start_test::QLAppStart {
protected:
    template <class TButton>
    static TButton* ButtonOf(CMFCToolBar& bar, UINT nCommand)
    {
        const int nIndex = bar.CommandToIndex(nCommand);
        return nIndex >= 0 ? dynamic_cast<TButton*>(bar.GetButton(nIndex)) : nullptr;
    }
    // A popup holding plain items of the commands.
    static void Fill(CMFCPopupMenu& popup, std::initializer_list<UINT> commands)
    {
        for (UINT nCommand : commands) {
            CMFCToolBarButton button(nCommand, -1, u"item");
            popup.GetMenuBar()->InsertButton(button);
        }
    }
};

TEST_F(GraphicBarTest, AfterAResetSixButtonsAreDropDownsAndTheTipsFollowTheirStrings)
{
    CMainFrame& frame = StartFrame();
    CGraphicBar& bar = frame.GetGraphicBar();
    ASSERT_TRUE(bar.RestoreOriginalState());
    auto* pDraw = ButtonOf<CMFCToolBarMenuButtonEx>(bar, kIdGraphicDrawMenuButton);
    ASSERT_NE(pDraw, nullptr);
    EXPECT_EQ(pDraw->m_strText, CString(u"绘图(&D)"));
    EXPECT_EQ(pDraw->GetCommands().size(), 12u);   // nine categories, three separators
    EXPECT_FALSE(pDraw->m_bFixedImage);
    for (UINT nCommand : {kIdLineStyleButton, kIdArrowButton, kIdLineWidthButton})
        EXPECT_NE(ButtonOf<CMFCToolBarMenuButtonEx>(bar, nCommand), nullptr) << nCommand;
    EXPECT_EQ(ButtonOf<CMFCToolBarMenuButtonEx>(bar, kIdArrowButton)->m_strText, CString(u"箭头"));
    for (UINT nCommand : {kIdFillColorButton, kIdPenColorButton})
        EXPECT_NE(ButtonOf<CMFCColorMenuButton>(bar, nCommand), nullptr) << nCommand;
    // The label command's prompt and tooltip are two texts, with no "/n" shown in either.
    EXPECT_EQ(bar.GetButtonTooltip(bar.CommandToIndex(33177)), CString(u"标注对象"));
    CString strPrompt;
    frame.GetMessageString(33177, strPrompt);
    EXPECT_EQ(strPrompt, CString(u"标注对象"));
    EXPECT_EQ(bar.GetButtonTooltip(bar.CommandToIndex(35222)), CString(u"三维坐标"));
    EXPECT_TRUE(bar.GetButtonTooltip(bar.CommandToIndex(33924)).IsEmpty());
}

// Every button the bar names by a tip has a prompt for the status bar while it is pointed at;
// the construction commands' own tips once gave them an empty one ("\n画点").
TEST_F(GraphicBarTest, EveryButtonWithATipHasAStatusBarPrompt)
{
    CMainFrame& frame = StartFrame();
    CGraphicBar& bar = frame.GetGraphicBar();
    ASSERT_TRUE(bar.RestoreOriginalState());
    int nNamed = 0;
    for (int i = 0; i < bar.GetCount(); ++i) {
        const CMFCToolBarButton* pButton = bar.GetButton(i);
        if (pButton == nullptr || pButton->IsSeparator() || bar.GetButtonTooltip(i).IsEmpty())
            continue;
        CString strPrompt;
        frame.GetMessageString(pButton->m_nID, strPrompt);
        EXPECT_FALSE(strPrompt.IsEmpty()) << pButton->m_nID;
        ++nNamed;
    }
    EXPECT_GT(nNamed, 20);
    CString strPoint;
    frame.GetMessageString(32860, strPoint);
    EXPECT_EQ(strPoint, CString(u"画点"));
}

TEST_F(GraphicBarTest, PopupsGetCategoryPalettesAndDrawnLineItems)
{
    StartFrame();
    CMFCPopupMenu popup;
    Fill(popup, {40475, 40476, 35263, 42020, 42022, 35264});
    CGraphicBar::ReplacePopupItems(&popup);
    CMFCPopupMenuBar* pBar = popup.GetMenuBar();
    auto* pLinks = dynamic_cast<CMFCToolBarMenuButton*>(pBar->GetButton(pBar->CommandToIndex(40475)));
    ASSERT_NE(pLinks, nullptr);
    EXPECT_EQ(pLinks->GetCommands().size(), 5u);
    EXPECT_TRUE(pLinks->IsMenuPaletteMode());
    EXPECT_EQ(pLinks->GetPaletteRows(), 2);
    EXPECT_EQ(pLinks->GetTearOffID(), 40475u);
    auto* pAnalytic = dynamic_cast<CMFCToolBarMenuButton*>(pBar->GetButton(pBar->CommandToIndex(40476)));
    ASSERT_NE(pAnalytic, nullptr);
    EXPECT_EQ(pAnalytic->GetCommands().size(), 9u);
    EXPECT_EQ(pAnalytic->GetPaletteRows(), 3);
    auto* pRule = dynamic_cast<CLineStyleMenuItem*>(pBar->GetButton(pBar->CommandToIndex(ID_LINE_MENU_SEPARATOR)));
    ASSERT_NE(pRule, nullptr);
    auto* pThin = dynamic_cast<CLineWidthMenuItem*>(pBar->GetButton(pBar->CommandToIndex(42020)));
    auto* pThird = dynamic_cast<CLineWidthMenuItem*>(pBar->GetButton(pBar->CommandToIndex(42022)));
    ASSERT_NE(pThin, nullptr);
    ASSERT_NE(pThird, nullptr);
    EXPECT_EQ(pThin->m_nThickness, 1);
    EXPECT_EQ(pThird->m_nThickness, 2);
    EXPECT_NE(dynamic_cast<CLineArrowMenuItem*>(pBar->GetButton(pBar->CommandToIndex(35264))), nullptr);
}

TEST_F(GraphicBarTest, TheDrawingDropDownTakesTheImageOfTheLastChosenCommand)
{
    StartFrame();
    std::unique_ptr<CMFCToolBarMenuButtonEx> pDraw(CGraphicBar::CreateDrawMenuButton());
    ASSERT_NE(pDraw, nullptr);
    pDraw->OnChooseCommand(33258, nullptr);
    EXPECT_EQ(pDraw->m_nID, 33258u);
    EXPECT_EQ(pDraw->GetImage(), CMFCToolBar::GetDefaultImage(33258));
}

TEST_F(GraphicBarTest, DockedDisabledButtonsAndDoubledSeparatorsAreHiddenAndShownAgain)
{
    CMainFrame& frame = StartFrame();
    CGraphicBar& bar = frame.GetGraphicBar();
    ASSERT_TRUE(bar.RestoreOriginalState());
    ASSERT_FALSE(bar.IsFloating());
    bar.SetHideDisabledButtons(TRUE);
    // 35222 and 35223 stand between two separators: with both disabled one separator goes.
    for (UINT nCommand : {32804u, 35222u, 35223u})
        bar.GetButton(bar.CommandToIndex(nCommand))->m_nStyle |= TBBS_DISABLED;
    EXPECT_TRUE(bar.UpdateButtonVisibility());
    int nSeparatorsInARow = 0;
    int nMost = 0;
    CMFCToolBarButton* pLastShown = nullptr;
    for (CMFCToolBarButton* pButton : bar.GetAllButtons()) {
        if (!pButton->IsVisible())
            continue;
        nSeparatorsInARow = pButton->IsSeparator() ? nSeparatorsInARow + 1 : 0;
        nMost = std::max(nMost, nSeparatorsInARow);
        pLastShown = pButton;
    }
    EXPECT_EQ(nMost, 1);
    ASSERT_NE(pLastShown, nullptr);
    EXPECT_FALSE(pLastShown->IsSeparator());
    EXPECT_FALSE(bar.GetButton(bar.CommandToIndex(35223))->IsVisible());
    bar.GetButton(bar.CommandToIndex(35223))->m_nStyle &= ~TBBS_DISABLED;
    EXPECT_TRUE(bar.UpdateButtonVisibility());
    EXPECT_TRUE(bar.GetButton(bar.CommandToIndex(35223))->IsVisible());
    EXPECT_FALSE(bar.UpdateButtonVisibility());

    // With every button after the last separator disabled, that separator ends the bar and is
    // hidden; a pass that finds it so again changes nothing (and lays nothing out again).
    const std::vector<CMFCToolBarButton*> arrButtons(bar.GetAllButtons().begin(), bar.GetAllButtons().end());
    auto itLastSeparator = std::find_if(arrButtons.rbegin(), arrButtons.rend(),
                                        [](CMFCToolBarButton* p) { return p != nullptr && p->IsSeparator(); });
    ASSERT_NE(itLastSeparator, arrButtons.rend());
    for (auto it = arrButtons.rbegin(); it != itLastSeparator; ++it)
        (*it)->m_nStyle |= TBBS_DISABLED;
    (void)bar.UpdateButtonVisibility();
    EXPECT_FALSE((*itLastSeparator)->IsVisible());
    EXPECT_FALSE(bar.UpdateButtonVisibility());
}

// The frame's bar, docked at the bottom, closes up over what nothing selected disables (the 3-D
// general form among them) and tells where the rest stand; floating, it shows every button again
// in a small frame as long as the bar.
TEST_F(GraphicBarTest, TheFramesDockedBarLaysOutOnlyItsEnabledButtonsAndFloatingShowsThemAll)
{
    CMainFrame& frame = StartFrame();
    CGraphicBar& bar = frame.GetGraphicBar();
    ASSERT_TRUE(bar.IsHideDisabledButtons());
    ASSERT_TRUE(bar.IsDocked());
    bar.OnUpdateCmdUI(&frame, TRUE);
    const CMFCToolBarButton* pGeneralForm = bar.GetButton(bar.CommandToIndex(35223));
    ASSERT_FALSE(pGeneralForm->IsEnabled());
    EXPECT_TRUE(pGeneralForm->m_rect.IsRectEmpty());
    const CMFCToolBarButton* pPoint = bar.GetButton(bar.CommandToIndex(32860));
    ASSERT_TRUE(pPoint->IsEnabled());
    EXPECT_FALSE(pPoint->m_rect.IsRectEmpty());
    // The shown buttons stand side by side; where each stands is what the layout tells.
    const CMFCToolBarButton* pPrevious = nullptr;
    for (const CMFCToolBarButton* pButton : bar.GetAllButtons()) {
        if (pButton->m_rect.IsRectEmpty())
            continue;
        EXPECT_TRUE(pButton->IsSeparator() || pButton->IsEnabled()) << pButton->m_nID;
        if (pPrevious != nullptr)
            EXPECT_EQ(pButton->m_rect.left, pPrevious->m_rect.right) << pButton->m_nID;
        pPrevious = pButton;
    }
    const std::string strLayout = bar.DescribeLayout();
    EXPECT_EQ(strLayout.find("\n35223 "), std::string::npos);
    EXPECT_NE(strLayout.find("\n32860 "), std::string::npos);
    EXPECT_EQ(strLayout.rfind("33185 ", 0), 0u) << "the drawing drop-down comes first";

    ASSERT_TRUE(frame.FloatPane(&bar, CRect(100, 100, 400, 300)));
    ASSERT_TRUE(bar.IsFloating());
    // Its small frame is no child of the frame: the frame's idle update reaches it all the same.
    frame.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    int nShown = 0;
    for (const CMFCToolBarButton* pButton : bar.GetAllButtons())
        nShown += pButton->IsVisible() ? 1 : 0;
    EXPECT_EQ(nShown, bar.GetCount());
    EXPECT_FALSE(pGeneralForm->m_rect.IsRectEmpty());
    // Its small frame opened out with it.
    CRect rcFloating;
    bar.GetParentMiniFrame()->GetClientRect(&rcFloating);
    EXPECT_GE(rcFloating.Width(), bar.CalcFixedLayout(FALSE, TRUE).cx);
}

// Lines of buttons each as large as it asks: a separator that opens a line takes no room, wrapped
// rows stand a row height and the line offset apart, and the customise button counts only docked.
TEST_F(GraphicBarTest, ItsSizeTakesEachButtonInItsLinesAndTheCustomiseButtonOnlyWhileDocked)
{
    CGraphicBar bar;
    const CSize sizeButton = CMFCToolBar::GetButtonSize();
    EXPECT_EQ(bar.CalcSize(FALSE), sizeButton) << "no buttons: one button's size";
    bar.InsertButton(CMFCToolBarButton(32860, -1, u"a"));
    bar.InsertButton(CMFCToolBarButton(32861, -1, u"b"));
    bar.InsertSeparator();
    bar.InsertButton(CMFCToolBarComboBoxButton(32862, -1, CBS_DROPDOWNLIST, 4 * sizeButton.cx));
    CClientDC dc(nullptr);
    std::vector<CSize> arrAcross, arrDown;
    for (int i = 0; i < bar.GetCount(); ++i) {
        arrAcross.push_back(bar.GetButton(i)->OnCalculateSize(&dc, sizeButton, TRUE));
        arrDown.push_back(bar.GetButton(i)->OnCalculateSize(&dc, sizeButton, FALSE));
    }
    constexpr int kBorders = 2;
    const int nWide = arrAcross[3].cx;
    ASSERT_GT(nWide, arrAcross[0].cx + arrAcross[1].cx) << "the combo makes the second line the longer";
    EXPECT_EQ(bar.CalcSize(FALSE), CSize(kBorders + arrAcross[0].cx + arrAcross[1].cx + arrAcross[2].cx + nWide, kBorders + sizeButton.cy));

    bar.SetWrapLines(2, 2, 2);
    // Two lines of two: the separator opens the second, before the combo.
    EXPECT_EQ(bar.CalcSize(FALSE), CSize(kBorders + nWide, kBorders + 2 * sizeButton.cy + 5));
    EXPECT_EQ(bar.CalcSize(TRUE), CSize(kBorders + 2 * sizeButton.cx, kBorders + std::max(arrDown[0].cy + arrDown[1].cy, arrDown[3].cy)));

    bar.SetWrapLines(0, 0, 0);
    const CSize sizeWithout = bar.CalcSize(FALSE);
    bar.EnableCustomizeButton(TRUE, 35324, CString(u"自定义...."));
    EXPECT_EQ(bar.CalcSize(FALSE).cx, sizeWithout.cx + 12) << "docked or about to dock, it counts";
}

TEST_F(GraphicBarTest, AFloatingBarLeavesOutItsCustomiseButton)
{
    CMainFrame& frame = StartFrame();
    CGraphicBar& bar = frame.GetGraphicBar();
    ASSERT_TRUE(bar.IsCustomizeButtonEnabled());
    bar.AdjustLayout();
    EXPECT_FALSE(bar.GetCustomizeButtonRect().IsRectEmpty()) << "docked it shows";
    ASSERT_TRUE(frame.FloatPane(&bar, CRect(100, 100, 400, 300)));
    frame.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    bar.AdjustLayout();
    EXPECT_TRUE(bar.GetCustomizeButtonRect().IsRectEmpty());
    const CSize sizeFloating = bar.CalcSize(FALSE);
    bar.EnableCustomizeButton(FALSE, 0, CString());
    EXPECT_EQ(bar.CalcSize(FALSE), sizeFloating);
}

} // namespace graphic_bar_test
