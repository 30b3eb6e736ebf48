/*
 * Checks a menu bar that takes over its frame's menu, and a toolbar button that picks a table size
 * from a grid. In both, a menu answer is queued, the item is clicked at its laid-out rectangle,
 * and the script is run; the command then shows up in the frame's list. The menu must be attached
 * to the frame before the bar is created, since that is where the bar gets its items.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/MFCMenuBar.h"
#include "platform/ui/MFCToolBarMenuButton.h"
#include "platform/ui/MFCToolBarSizePickerButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/tests/MenuButtonTestFixture.h"

namespace barstest {
namespace {

TEST_F(MenuButtonTest, TheMenuBarTakesTheFramesMenuAndItsPopupsSendTheirCommands)
{
    CBarsTestFrame* pFrame = MakeFrame();
    HMENU hMenu = ::CreateMenu();
    HMENU hFile = ::CreatePopupMenu();
    ::AppendMenuW(hFile, MF_STRING, 701, u"新建(&N)");
    ::AppendMenuW(hFile, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hFile, MF_STRING, 704, u"关闭(&C)");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), u"文件(&F)");
    ::AppendMenuW(hMenu, MF_STRING, 702, u"帮助(&H)");
    ::SetMenu(pFrame->m_hWnd, hMenu);
    CMFCMenuBar bar;
    ASSERT_TRUE(bar.CreateEx(pFrame));
    EXPECT_EQ(::GetMenu(pFrame->m_hWnd), nullptr);  // the bar took it over
    CString strName;
    bar.GetWindowText(strName);
    EXPECT_EQ(strName, CString(u"菜单栏")) << "the toolbar lists name it in the program's language";
    bar.EnableDocking(CBRS_ALIGN_ANY);
    pFrame->m_dockManager.DockPane(&bar);
    ASSERT_EQ(bar.GetCount(), 2);
    auto* pFile = dynamic_cast<CMFCToolBarMenuButton*>(bar.GetButton(0));
    ASSERT_NE(pFile, nullptr);
    // The separator counts as a command entry, so the two named items make three.
    EXPECT_EQ(pFile->GetCommands().size(), 3u);
    EXPECT_TRUE(pFile->GetCommands()[1]->IsSeparator());
    EXPECT_EQ(bar.GetItemID(1), 702u);
    // Stretched over its row.
    CRect rcBar, rcClient;
    bar.GetWindowRect(&rcBar);
    pFrame->GetClientRect(&rcClient);
    EXPECT_EQ(rcBar.Width(), rcClient.Width());

    // A popup item of the bar reaches the frame as a command.
    CHeadlessHost::Get().QueueMenuAnswer(701);
    const CRect rc = bar.GetButton(0)->m_rect;
    // The click opens the popup, which takes the queued 701 as its choice.
    CHeadlessHost::Get().QueueClickIn(bar.m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
    RunScript();
    EXPECT_EQ(pFrame->m_arrCommands, std::vector<UINT>{701});
    ASSERT_EQ(CHeadlessHost::Get().GetPopupMenus().size(), 1u);
    // A plain item of the bar sends its command at once.
    pFrame->m_arrCommands.clear();
    // This item has no popup, so no menu answer is queued for it.
    const CRect rcHelp = bar.GetButton(1)->m_rect;
    CHeadlessHost::Get().QueueClickIn(bar.m_hWnd, rcHelp.CenterPoint().x, rcHelp.CenterPoint().y);
    RunScript();
    EXPECT_EQ(pFrame->m_arrCommands, std::vector<UINT>{702});

    // One button is left after this, so the count of 2 below shows that the item came back.
    bar.RemoveButton(1);
    ASSERT_TRUE(bar.RestoreOriginalState());
    EXPECT_EQ(bar.GetCount(), 2);
    pFrame->DestroyWindow();
}

TEST_F(MenuButtonTest, TheSizePickerGivesTheChosenCellsColumnsAndRows)
{
    CBarsTestFrame* pFrame = MakeFrame();
    CMFCToolBar* pBar = MakeBar(pFrame);
    // The button passed in is a temporary, so the bar must keep its own; that one is fetched by
    // index below.
    ASSERT_EQ(pBar->ReplaceButton(703, CMFCToolBarSizePickerButton(703, u"插入表格(&T)", 8, 10)), 1);
    pFrame->RecalcLayout();
    auto* pPicker = dynamic_cast<CMFCToolBarSizePickerButton*>(pBar->GetButton(3));
    ASSERT_NE(pPicker, nullptr);
    EXPECT_EQ(pPicker->GetMaxSize(), CSize(8, 10));
    // Row 2, column 4: four columns and three rows; the face opens the grid too.
    CHeadlessHost::Get().QueueMenuAnswer(CMFCToolBarSizePickerButton::CellItemID(2, 3, 8));
    const CRect rc = pPicker->m_rect;
    // Three pixels in from the left edge lies on the face, well away from the arrow.
    CHeadlessHost::Get().QueueClickIn(pBar->m_hWnd, rc.left + 3, rc.CenterPoint().y);
    RunScript();
    // The cell was given by zero-based row 2 and column 3; the size counts from one and puts
    // columns first, so it is (4, 3).
    EXPECT_EQ(pPicker->GetChosenSize(), CSize(4, 3));
    EXPECT_EQ(pFrame->m_arrCommands, std::vector<UINT>{703});
    // Limits are clamped: 100 columns come down to 32 and 0 rows go up to 1.
    EXPECT_EQ(CMFCToolBarSizePickerButton(1, u"", 100, 0).GetMaxSize(), CSize(32, 1));
    pFrame->DestroyWindow();
}

} // namespace
} // namespace barstest
