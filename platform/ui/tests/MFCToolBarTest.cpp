#include <gtest/gtest.h>

#include "platform/base/Resource.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/MFCToolBarComboBoxButton.h"
#include "platform/ui/tests/BarsTestFrame.h"

namespace barstest {
namespace {

const StringTableEntry kToolBarTestStrings[] = {{701, u"新建文档\n新建"}, {702, u"打开文档"}};
LUMORA_REGISTER_STRINGS(kToolBarTestStrings);

class CCountingToolBar : public CMFCToolBar {
public:
    int m_nResets = 0;
    void OnReset() override { ++m_nResets; }
};

class MFCToolBarTest : public BarsTest {
protected:
    // A toolbar of resource A docked at the top of a fresh frame.
    CCountingToolBar* MakeDockedBar(CBarsTestFrame* pFrame)
    {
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
    ASSERT_GE(i705, 0);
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

    pFrame->m_arrCommands.clear();
    pFrame->m_bDisable704 = TRUE;
    pBar->OnUpdateCmdUI(pFrame, TRUE);
    EXPECT_FALSE(pBar->GetButton(4)->IsEnabled());
    ClickButton(pBar, 4);
    EXPECT_TRUE(pFrame->m_arrCommands.empty());
    pFrame->m_bDisable704 = FALSE;
    pBar->OnUpdateCmdUI(pFrame, TRUE);
    ClickButton(pBar, 4);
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
    EXPECT_EQ(pBar->CalcSize(FALSE).cx, sizeAll.cx - CMFCToolBar::GetButtonSize().cx);
    EXPECT_EQ(pBar->CalcSize(TRUE).cy, sizeAllVert.cy - CMFCToolBar::GetButtonSize().cy);
    ASSERT_TRUE(pFrame->m_dockManager.FloatPane(pBar, CRect(50, 50, 60, 60)));
    EXPECT_EQ(pBar->CalcSize(FALSE).cx, sizeAll.cx);
    pFrame->DestroyWindow();
}

TEST_F(MFCToolBarTest, AResetBringsBackTheResourceButtonsAndTellsTheProgram)
{
    CBarsTestFrame* pFrame = MakeFrame();
    CCountingToolBar* pBar = MakeDockedBar(pFrame);
    // Customised: a button gone, one replaced by a combo box.
    ASSERT_TRUE(pBar->RemoveButton(0));
    EXPECT_EQ(pBar->ReplaceButton(703, CMFCToolBarComboBoxButton(703, -1, 0x0003, 80)), 1);
    EXPECT_EQ(pBar->ReplaceButton(999, CMFCToolBarButton(999, -1)), 0);
    ASSERT_NE(dynamic_cast<CMFCToolBarComboBoxButton*>(pBar->GetButton(2)), nullptr);
    EXPECT_EQ(CMFCToolBarComboBoxButton::GetByCmd(703), pBar->GetButton(2));
    ASSERT_TRUE(pBar->RestoreOriginalState());
    ASSERT_EQ(pBar->GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pBar->GetItemID(i), std::vector<UINT>({701, 702, 0, 703, 704})[static_cast<size_t>(i)]);
        EXPECT_EQ(pBar->GetButton(i)->GetRuntimeClass(), i == 2 ? RUNTIME_CLASS(CMFCToolBarSeparator) : RUNTIME_CLASS(CMFCToolBarButton));
    }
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
    pBar->SetButtonText(1, u"打开(&O)");
    EXPECT_EQ(pBar->GetButtonTooltip(1), CString(u"打开(O)"));

    const int nWidth = pBar->CalcSize(FALSE).cx;
    pBar->EnableCustomizeButton(TRUE, 777, CString(u"自定义...."));
    EXPECT_GT(pBar->CalcSize(FALSE).cx, nWidth);
    pFrame->RecalcLayout();
    const CRect rc = pBar->GetCustomizeButtonRect();
    CHeadlessHost::Get().QueueMenuAnswer(777);
    CHeadlessHost::Get().QueueClickIn(pBar->m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
    RunScript();
    EXPECT_EQ(pFrame->m_arrCommands, std::vector<UINT>{777});
    pFrame->DestroyWindow();
}

TEST_F(MFCToolBarTest, UserToolbarsTakeTheIdsOfTheirRangeUntilItIsUsedUp)
{
    CBarsTestFrame* pFrame = MakeFrame();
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
    ASSERT_TRUE(CMFCToolBar::DeleteUserToolBar(arrBars[3]));
    CMFCToolBar* pAgain = CMFCToolBar::CreateUserToolBar(pFrame, u"又一个");
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->GetDlgCtrlID(), 59459);
    arrBars[3] = pAgain;
    for (CMFCToolBar* p : arrBars)
        CMFCToolBar::DeleteUserToolBar(p);
    pFrame->DestroyWindow();
}

} // namespace
} // namespace barstest
