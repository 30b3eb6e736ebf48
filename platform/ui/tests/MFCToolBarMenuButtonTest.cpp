/*
 * Checks toolbar buttons that open menus: a palette popup laid out as a grid, the command sent for
 * a chosen cell, the popup torn off into a toolbar, and a command replaced inside a submenu. A
 * button is built from a menu handle, put on a bar by ReplaceButton and then looked up again on
 * the bar, where clicks act on it. Menu answers are queued before the popup opens, and an answer
 * of 0 dismisses it.
 */
#include <gtest/gtest.h>

#include "platform/ui/tests/MenuButtonTestFixture.h"

#include <cmath>

#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/MFCToolBarMenuButton.h"
#include "platform/ui/Menu.h"

namespace barstest {
namespace {

// Item i gets the id kCmdPaletteFirst + i, so the command sent tells which cell was chosen. The
// caller destroys the menu.
HMENU MakePalette(int nItems)
{
    HMENU hMenu = ::CreatePopupMenu();
    for (int i = 0; i < nItems; ++i)
        ::AppendMenuW(hMenu, MF_STRING, kCmdPaletteFirst + static_cast<UINT>(i), u"符号");
    return hMenu;
}

TEST_F(MenuButtonTest, APaletteButtonLaysItsItemsInRowsAndSendsTheChosenCell)
{
    CBarsTestFrame* pFrame = MakeFrame();
    CMFCToolBar* pBar = MakeBar(pFrame);
    // Rows as the truncated square root of the item count.
    struct Case {
        int nItems, nRows, nColumns;
    };
    // For 12 items the root 3.46 is cut to 3 rows, giving 4 columns; for 2 items 1.41 gives one
    // row of 2; for none the root is 0 and std::max raises it to one row.
    for (const Case& c : {Case{12, 3, 4}, Case{2, 1, 2}, Case{0, 1, 1}}) {
        SCOPED_TRACE(c.nItems);
        HMENU hMenu = MakePalette(c.nItems);
        CMFCToolBarMenuButton button(702, hMenu, -1, u"基础数学");
        button.SetMenuPaletteMode(TRUE, std::max(1, static_cast<int>(std::sqrt(c.nItems))));
        std::unique_ptr<CMFCPopupMenu> pPopup(button.CreatePopupMenu());
        CHeadlessHost::Get().QueueMenuAnswer(0);
        pPopup->Track(pFrame, 0, 0, hMenu);
        EXPECT_EQ(pPopup->GetPaletteGrid(), CSize(c.nColumns, c.nRows));
        ::DestroyMenu(hMenu);
    }

    HMENU hMenu = MakePalette(12);
    CMFCToolBarMenuButton palette(702, hMenu, -1, u"基础数学");
    palette.SetMenuPaletteMode(TRUE, 3);
    palette.SetTearOff(702);
    ::DestroyMenu(hMenu);
    // The menu is already destroyed here, so the popups opened later must come from items the
    // button keeps itself.
    ASSERT_EQ(pBar->ReplaceButton(702, palette), 1);
    pFrame->RecalcLayout();
    CHeadlessHost::Get().QueueMenuAnswer(kCmdPaletteFirst + 5);
    const int nPopupsBefore = pFrame->m_nPopups;
    ClickArrow(pBar, 1);
    EXPECT_EQ(pFrame->m_arrCommands, std::vector<UINT>{kCmdPaletteFirst + 5});
    // The bar holds its own button object, so the last choice is read from that one and not from
    // the local palette.
    auto* pPlaced = dynamic_cast<CMFCToolBarMenuButton*>(pBar->GetButton(1));
    ASSERT_NE(pPlaced, nullptr);
    EXPECT_EQ(pPlaced->GetLastChosenCommand(), kCmdPaletteFirst + 5);
    EXPECT_EQ(pFrame->m_nPopups, nPopupsBefore + 1);  // the frame saw the popup first
    // Dismissed, nothing is sent.
    pFrame->m_arrCommands.clear();
    CHeadlessHost::Get().QueueMenuAnswer(0);
    ClickArrow(pBar, 1);
    EXPECT_TRUE(pFrame->m_arrCommands.empty());

    // The palette torn off is a floating toolbar of its cells, made once.
    CMFCPopupMenu popup;
    popup.SetTearOffID(pPlaced->GetTearOffID());
    HMENU hItems = pPlaced->CreateMenu();
    CHeadlessHost::Get().QueueMenuAnswer(0);
    popup.Track(pFrame, 0, 0, hItems);
    ::DestroyMenu(hItems);
    CMFCToolBar* pTorn = popup.TearOff(pFrame, CPoint(300, 300), u"基础数学");
    ASSERT_NE(pTorn, nullptr);
    EXPECT_TRUE(pTorn->IsFloating());
    EXPECT_EQ(pTorn->GetCount(), 12);
    EXPECT_EQ(popup.TearOff(pFrame, CPoint(310, 310), u"基础数学"), pTorn);
    pFrame->m_dockManager.DockPane(pTorn, AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(pTorn->GetCurrentAlignment(), CBRS_ALIGN_LEFT);
    pFrame->DestroyWindow();
}

TEST(MenuButtonItems, AReplacedItemOfASubmenuTakesTheNewButtonsPlace)
{
    HMENU hOptions = ::CreatePopupMenu();
    ::AppendMenuW(hOptions, MF_STRING, 736, u"圆珠笔(&B)");
    ::AppendMenuW(hOptions, MF_STRING, 737, u"墨迹颜色(&C)");
    // Appending hOptions as a popup hands it to hMenu, so destroying hMenu destroys both.
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 735, u"下一页(&N)");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hOptions), u"指针选项(&O)");
    CMFCToolBarMenuButton button(0, hMenu, -1);
    ::DestroyMenu(hMenu);
    const CMFCColorMenuButton ink(737, u"墨迹颜色");
    EXPECT_EQ(button.ReplaceCommand(737, ink), 1);
    EXPECT_EQ(button.ReplaceCommand(799, ink), 0);
    // A colour cell of the submenu stands for the new button; the other items are as they were.
    UINT nCommand = 0;
    // The id of a colour cell is translated to 737, the command of the button that owns the cells.
    // 736 is a plain item that needs no translation, hence FALSE below.
    EXPECT_TRUE(button.TranslateMenuChoice(CMFCColorMenuButton::kFirstColorItemID + 1, nCommand));
    EXPECT_EQ(nCommand, 737u);
    EXPECT_FALSE(button.TranslateMenuChoice(736, nCommand));
    ASSERT_EQ(button.GetCommands().size(), 2u);
    auto* pOptions = dynamic_cast<CMFCToolBarMenuButton*>(button.GetCommands()[1]);
    ASSERT_NE(pOptions, nullptr);
    ASSERT_EQ(pOptions->GetCommands().size(), 2u);
    EXPECT_EQ(pOptions->GetCommands()[0]->m_nID, 736u);
    EXPECT_NE(dynamic_cast<CMFCColorMenuButton*>(pOptions->GetCommands()[1]), nullptr);
}

} // namespace
} // namespace barstest
