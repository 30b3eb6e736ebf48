/*
 * Checks a colour menu button in three forms: the menu it builds, the popup dropped from it, and
 * the palette torn off as a toolbar of its own. A button is set up first and then put into the bar
 * in place of command 703; from there on the tests use the one the bar holds at index 3. Whether a
 * colour comes from a menu cell, the colour dialog or the palette, it is kept by the button and
 * command 703 goes to the frame. Menu and dialog answers are queued before the click that needs
 * them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/tests/MenuButtonTestFixture.h"

#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/MFCPopupMenu.h"
#include "platform/ui/Menu.h"

namespace barstest {
namespace {

TEST_F(MenuButtonTest, AColourButtonOffersFortyColoursAutomaticAndOtherAndKeepsTheChoice)
{
    CBarsTestFrame* pFrame = MakeFrame();
    CMFCToolBar* pBar = MakeBar(pFrame);
    CMFCColorMenuButton colour(703, u"字体颜色");
    colour.SetColumnsNumber(8);
    colour.EnableTearOff(35326, 5, 2);
    colour.EnableOtherButton(u"其他颜色...", FALSE);
    colour.EnableAutomaticButton(u"自动", RGB(0, 0, 0));
    // A static call, not tied to this button. It precedes CreateMenu, whose item text is expected
    // to carry the name.
    CMFCColorMenuButton::SetColorName(RGB(255, 0, 0), u"红色");
    ASSERT_EQ(colour.GetColors().size(), 40u);
    HMENU hMenu = colour.CreateMenu();
    // 40 colours plus the automatic and the other item make 42.
    EXPECT_EQ(::GetMenuItemCount(hMenu), 42);
    WCHAR szText[64] = {};
    ::GetMenuStringW(hMenu, CMFCColorMenuButton::kOtherItemID, szText, 64, MF_BYCOMMAND);
    EXPECT_EQ(CString(szText), CString(u"其他颜色..."));
    ::GetMenuStringW(hMenu, 0, szText, 64, MF_BYPOSITION);
    EXPECT_EQ(CString(szText), CString(u"自动"));
    ::GetMenuStringW(hMenu, CMFCColorMenuButton::kFirstColorItemID + 16, szText, 64, MF_BYCOMMAND);
    EXPECT_EQ(CString(szText), CString(u"红色"));
    // Every cell shows a sample of its colour, named or not.
    MENUITEMINFOW mii{};
    // GetMenuItemInfoW requires cbSize to be set, and fMask limits the query to the bitmap.
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_BITMAP;
    ASSERT_TRUE(::GetMenuItemInfoW(hMenu, CMFCColorMenuButton::kFirstColorItemID + 16, FALSE, &mii));
    ASSERT_NE(mii.hbmpItem, nullptr);
    // A bitmap's pixels are read through a device context it is selected into. The former object
    // is put back before the context is deleted.
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, mii.hbmpItem);
    EXPECT_EQ(::GetPixel(hdc, 10, 7), RGB(255, 0, 0));
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ::DestroyMenu(hMenu);
    ASSERT_EQ(pBar->ReplaceButton(703, colour), 1);
    // Lays the bar out again so that the new button has its place before it is clicked.
    pFrame->RecalcLayout();

    // A cell: the colour is kept and the button's command goes to the frame.
    CHeadlessHost::Get().QueueMenuAnswer(CMFCColorMenuButton::kFirstColorItemID + 16);
    ClickArrow(pBar, 3);
    EXPECT_EQ(pFrame->m_arrCommands, std::vector<UINT>{703});
    EXPECT_EQ(CMFCColorMenuButton::GetColorByCmdID(703), RGB(255, 0, 0));
    // The bar holds its own button, so the choice is read from that one and not from the local
    // colour.
    auto* pPlaced = dynamic_cast<CMFCColorMenuButton*>(pBar->GetButton(3));
    ASSERT_NE(pPlaced, nullptr);
    EXPECT_EQ(pPlaced->GetColor(), RGB(255, 0, 0));
    // The tear-off settings made before the replacement have to arrive in the placed button too.
    EXPECT_EQ(pPlaced->GetTearOffID(), 35326u);
    EXPECT_EQ(pPlaced->GetVertDockColumns(), 5);

    // Other colours: the colour dialog's answer; cancelled, nothing changes.
    CommonDialogAnswer answer;
    answer.nResult = IDOK;
    answer.dwValue = RGB(1, 2, 3);
    // Two answers are needed for one click: the menu answer picks the other item, which opens the
    // colour dialog, and the dialog takes this one.
    CHeadlessHost::Get().QueueCommonDialogAnswer(answer);
    CHeadlessHost::Get().QueueMenuAnswer(CMFCColorMenuButton::kOtherItemID);
    ClickArrow(pBar, 3);
    EXPECT_EQ(pPlaced->GetColor(), RGB(1, 2, 3));
    answer.nResult = IDCANCEL;
    CHeadlessHost::Get().QueueCommonDialogAnswer(answer);
    CHeadlessHost::Get().QueueMenuAnswer(CMFCColorMenuButton::kOtherItemID);
    // Emptied so that the check below shows that a cancelled dialog sends no command.
    pFrame->m_arrCommands.clear();
    ClickArrow(pBar, 3);
    EXPECT_EQ(pPlaced->GetColor(), RGB(1, 2, 3));
    EXPECT_TRUE(pFrame->m_arrCommands.empty());
    // Automatic.
    CHeadlessHost::Get().QueueMenuAnswer(CMFCColorMenuButton::kAutomaticItemID);
    ClickArrow(pBar, 3);
    EXPECT_EQ(pPlaced->GetColor(), RGB(0, 0, 0));
    pFrame->DestroyWindow();
}

// Dropped from its bar, the button's list is the one it makes: every colour with its sample,
// in columns of the palette's rows.
TEST_F(MenuButtonTest, TheDroppedListOfAColourButtonKeepsItsSamplesAndColumns)
{
    CBarsTestFrame* pFrame = MakeFrame();
    CMFCColorMenuButton colour(703, u"字体颜色");
    colour.SetColumnsNumber(8);
    colour.EnableAutomaticButton(u"自动", RGB(0, 0, 0));
    colour.EnableOtherButton(u"其他颜色...", FALSE);
    // The test owns the popup, and releases it below before the frame it was tracked on is
    // destroyed.
    std::unique_ptr<CMFCPopupMenu> pPopup(colour.CreatePopupMenu());
    HMENU hItems = colour.CreateMenu();
    CHeadlessHost::Get().QueueMenuAnswer(0);
    EXPECT_EQ(pPopup->Track(pFrame, 0, 0, hItems), 0u);
    ::DestroyMenu(hItems);
    // Read after hItems has been destroyed, so the popup must be showing a menu of its own.
    HMENU hShown = pPopup->GetHMenu();
    ASSERT_EQ(::GetMenuItemCount(hShown), 42);
    for (UINT nColour = 0; nColour < 40; ++nColour) {
        SCOPED_TRACE(nColour);
        MENUITEMINFOW mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_BITMAP | MIIM_FTYPE | MIIM_STATE;
        ASSERT_TRUE(::GetMenuItemInfoW(hShown, CMFCColorMenuButton::kFirstColorItemID + nColour, FALSE, &mii));
        EXPECT_NE(mii.hbmpItem, nullptr);
        // Each palette row of eight becomes one menu column, so a break stands at colours 8, 16,
        // 24 and 32. Colour 0 also divides evenly by 8 but starts no new column, hence the first
        // condition.
        EXPECT_EQ((mii.fType & MFT_MENUBARBREAK) != 0, nColour > 0 && nColour % 8 == 0);
        EXPECT_FALSE(mii.fState & MFS_GRAYED);
    }
    pPopup.reset();
    pFrame->DestroyWindow();
}

TEST_F(MenuButtonTest, TheTornOffPaletteFloatsInItsColumnsAndDocksInTheGivenLines)
{
    CBarsTestFrame* pFrame = MakeFrame(CRect(0, 0, 900, 600));
    CMFCToolBar* pBar = MakeBar(pFrame);
    CMFCColorMenuButton colour(703, u"字体颜色");
    // The 5 is the number of columns when docked at a side, the 2 the number of rows when docked
    // at the top or bottom.
    colour.EnableTearOff(35326, 5, 2);
    pBar->ReplaceButton(703, colour);
    auto* pPlaced = dynamic_cast<CMFCColorMenuButton*>(pBar->GetButton(3));
    ASSERT_NE(pPlaced, nullptr);
    CMFCToolBar* pPalette = pPlaced->TearOff(pFrame, CPoint(300, 200));
    ASSERT_NE(pPalette, nullptr);
    EXPECT_EQ(pPalette->GetDlgCtrlID(), 35326);
    ASSERT_TRUE(pPalette->IsFloating());
    const CSize cell = CMFCToolBar::GetButtonSize();
    // Floating: the palette's 8 columns and 5 rows.
    CRect rcClient;
    pPalette->GetClientRect(&rcClient);
    // 40 colours in 8 columns make 5 rows; the 2 is added once to the whole height, not per cell.
    EXPECT_EQ(rcClient.Height(), 5 * cell.cy + 2);
    // Docked at the left: 5 columns; at the top: 2 rows.
    pFrame->m_dockManager.DockPane(pPalette, AFX_IDW_DOCKBAR_LEFT);
    // TRUE asks for the vertical layout, where the 5 columns set the width; FALSE below asks for
    // the horizontal one, where the 2 rows set the height.
    EXPECT_EQ(pPalette->CalcSize(TRUE).cx, 5 * cell.cx + 2);
    pFrame->m_dockManager.DockPane(pPalette, AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(pPalette->CalcSize(FALSE).cy, 2 * cell.cy + 2);
    EXPECT_EQ(pPlaced->TearOff(pFrame, CPoint(10, 10)), pPalette);  // made once
    // A cell sets the colour of the command everywhere and sends the command.
    pFrame->RecalcLayout();
    // Taken after the layout is recalculated, because docking has moved the cells.
    const CRect rcCell = pPalette->GetButton(13)->m_rect;  // RGB(0, 0, 255)
    CHeadlessHost::Get().QueueClickIn(pPalette->m_hWnd, rcCell.CenterPoint().x, rcCell.CenterPoint().y);
    RunScript();
    EXPECT_EQ(pFrame->m_arrCommands, std::vector<UINT>{703});
    EXPECT_EQ(pPlaced->GetColor(), RGB(0, 0, 255));
    EXPECT_EQ(CMFCColorMenuButton::GetColorByCmdID(703), RGB(0, 0, 255));
    pFrame->DestroyWindow();
}

} // namespace
} // namespace barstest
