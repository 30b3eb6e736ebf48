/*
 * Exercises the page view as a window: tidying popup menus, zoom words and the fit zoom, page size
 * messages, input method characters and printing. The tests call the view or send it messages,
 * then read back its zoom, layout count, update region or what the fixture's tool received. Menu
 * items whose ids need routing are updated before the menu is cleaned, because the update is what
 * disables unhandled ids and cleaning then removes the disabled items.
 */
#include "view/QLView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/PageSetupInfo.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Imm.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/WinMessages.h"
#include "view/tests/QLViewFixture.h"

namespace qlview_window_test {

using qlview_test::QLViewTest;

// The menu's items as text: "s" a separator, else the id; "p" before an open popup.
std::vector<std::string> Describe(CMenu& menu)
{
    std::vector<std::string> arrItems;
    // Walks by position, so the result shows the order of the items and where each separator
    // stands, not only which ids are left.
    for (UINT nPos = 0; nPos < menu.GetMenuItemCount(); ++nPos) {
        const UINT nState = menu.GetMenuState(nPos, MF_BYPOSITION);
        if ((nState & MF_SEPARATOR) != 0)
            arrItems.push_back("s");
        else if ((nState & MF_POPUP) != 0)
            arrItems.push_back("p");
        else
            arrItems.push_back(std::to_string(menu.GetMenuItemID(static_cast<int>(nPos))));
    }
    return arrItems;
}

TEST_F(QLViewTest, APopupWhoseItemsAreAllDisabledOpensWithoutSeparators)
{
    // Ids that nothing in the view's routing handles are disabled by their update.
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 61001, u"a");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 61002, u"b");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 61003, u"c");
    CQLView::UpdatePopupItems(&menu, m_pView);
    CQLView::CleanPopupMenu(&menu);
    // Once the three items are gone no separator has anything to divide, so the two adjacent ones
    // go as well and the menu ends up empty.
    EXPECT_EQ(menu.GetMenuItemCount(), 0u);
    menu.DestroyMenu();
}

TEST_F(QLViewTest, AColourListsEntriesStayInAPopupTheViewUpdates)
{
    // The automatic entry and the colours of a colour button's list: no command handles them.
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 0xF6F0, u"自动");
    menu.AppendMenu(MF_STRING, 0xF700, u"黑色");
    // Also unhandled, but outside the colour entries' ids, so it is disabled and removed while the
    // two entries above stay.
    menu.AppendMenu(MF_STRING, 61001, u"nobody's");
    CQLView::UpdatePopupItems(&menu, m_pView);
    CQLView::CleanPopupMenu(&menu);
    EXPECT_EQ(Describe(menu), (std::vector<std::string>{std::to_string(0xF6F0), std::to_string(0xF700)}));
    menu.DestroyMenu();
}

TEST_F(QLViewTest, CleaningAPopupKeepsOneSeparatorBetweenKeptItemsOnly)
{
    CMenu empty;
    ASSERT_TRUE(empty.CreatePopupMenu());
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 101, u"kept");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 102, u"disabled");
    menu.AppendMenu(MF_SEPARATOR);
    // Detach gives up the handle, so the destructor of empty does not destroy a menu that now
    // hangs in the parent.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(empty.Detach()), u"empty");
    menu.AppendMenu(MF_STRING, 103, u"kept too");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 104, u"disabled at the end");
    CQLView::CleanPopupMenu(&menu);
    // Dropping 102, 104 and the empty popup leaves separator, 101, two separators, 103, separator.
    // The outer ones go and the inner pair becomes one.
    EXPECT_EQ(Describe(menu), (std::vector<std::string>{"101", "s", "103"}));
    menu.DestroyMenu();
}

TEST_F(QLViewTest, AZoomRequestEqualToTheCurrentWordDoesNotRepaint)
{
    m_pView->SetZoom(1500);
    ASSERT_EQ(m_pView->GetZoom(), 1500);
    const int nLayouts = m_pView->GetLayoutCount();
    // Clears the repaint caused by the first zoom, so any update found below must come from the
    // repeated request.
    m_pView->ValidateRect(nullptr);
    m_pView->SetZoom(1500);
    RECT rcUpdate{};
    EXPECT_FALSE(m_pView->GetUpdateRect(&rcUpdate));
    EXPECT_EQ(m_pView->GetLayoutCount(), nLayouts);

    m_pView->SetZoom(2000);
    EXPECT_TRUE(m_pView->GetUpdateRect(&rcUpdate));
    EXPECT_GT(m_pView->GetLayoutCount(), nLayouts);
}

TEST_F(QLViewTest, ZoomsAreClampedAndKeepTheirFlags)
{
    // A request of 50 is raised to 100 and 8100 is lowered to 8000, while 1200 is within range and
    // must come back with its 0x8000 flag still set.
    static const struct {
        int nRequest;
        int nWord;
    } kCases[] = {{50, 100}, {8100, 8000}, {0x8000 | 1200, 0x8000 | 1200}};
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.nRequest);
        m_pView->SetZoom(test.nRequest);
        EXPECT_EQ(m_pView->GetZoom(), test.nWord);
    }
}

// The margin the fitted page leaves on its tighter side, in pixels.
int FitMargin(CQLView* pView)
{
    CRect rcClient;
    pView->GetClientRect(&rcClient);
    SIZE szPage;
    pView->GetPageSize(&szPage, /*bDevice=*/TRUE);
    // The slack is halved because it is shared by two sides. A client of 800 by 600 with a page of
    // 700 by 560 leaves 100 and 40, so the margin is 20.
    return std::min(rcClient.Width() - szPage.cx, rcClient.Height() - szPage.cy) / 2;
}

TEST_F(QLViewTest, TheFitZoomKeepsTheSameMarginWhenTheWindowIsResized)
{
    m_pView->SetZoom(1000);
    m_pView->SetZoom(kZoomFitFlag | 1000);
    EXPECT_EQ(m_pView->GetZoom() & kZoomFlagMask, kZoomFitFlag);
    // The flags are masked off, so only the zoom values are compared before and after the resize.
    const int nZoomBefore = m_pView->GetZoom() & kZoomMask;
    const int nMargin = FitMargin(m_pView);
    EXPECT_GT(nMargin, 0);
    m_pFrame->MoveWindow(0, 0, 900, 700);
    EXPECT_GT(m_pView->GetZoom() & kZoomMask, nZoomBefore);
    // One pixel of tolerance allows for rounding in the zoom and in the halved slack.
    EXPECT_NEAR(FitMargin(m_pView), nMargin, 1);
}

TEST_F(QLViewTest, ThePageMessagesWriteTheLayoutAndTheSize)
{
    PAGESETUPINFO layout;
    ASSERT_EQ(m_pView->SendMessage(kMsgGetPageLayout, 0, reinterpret_cast<LPARAM>(&layout)), 1);
    POINT ptSize = {0, 0};
    ASSERT_EQ(m_pView->SendMessage(kMsgGetPageSize, 0, reinterpret_cast<LPARAM>(&ptSize)), 1);
    EXPECT_EQ(ptSize.x, layout.nWidth);
    EXPECT_EQ(ptSize.y, layout.nHeight);
    EXPECT_GT(ptSize.x, 0);
    // With no place to write the size, the message answers 0 instead of 1.
    EXPECT_EQ(m_pView->SendMessage(kMsgGetPageSize, 0, 0), 0);
    // The page at a y position sums the page heights.
    Slides()->InsertEmptyPage(-1);
    Slides()->InsertEmptyPage(-1);
    ASSERT_EQ(m_pView->GetPageCount(), 2);
    // Pages are stacked by height. With a height of 1000 and two pages, y 1001 is on page 1, y 0
    // on page 0, and y 2000 is just past the end, which gives -1.
    EXPECT_EQ(m_pView->GetPageAtY(layout.nHeight + 1), 1);
    EXPECT_EQ(m_pView->GetPageAtY(0), 0);
    EXPECT_EQ(m_pView->GetPageAtY(layout.nHeight * m_pView->GetPageCount()), -1);
}

TEST_F(QLViewTest, AnInputMethodCharacterReachesTheToolWithItsBytesSwapped)
{
    m_pDoc->SetModifiedFlag(FALSE);
    m_pView->SendMessage(WM_IME_CHAR, 0xB0A1, 0);
    m_pView->SendMessage(WM_IME_CHAR, u'x', 0);
    // 0xB0A1 arrives as 0xA1B0, but x fits in one byte and stays as it is; swapping it too would
    // give 0x7800.
    EXPECT_EQ(m_tool.strTyped, (std::u16string{char16_t(0xA1B0), u'x'}));
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(QLViewTest, TheCompositionWindowSpansThePageWidthFromTheTop)
{
    m_pView->SendMessage(WM_IME_STARTCOMPOSITION, 0, 0);
    const COMPOSITIONFORM form = LumoraGetImeCompositionForm();
    RECT rcPage;
    m_pView->GetPageRect(&rcPage, /*bDevice=*/TRUE);
    // The page rectangle is brought into client coordinates, which the composition form uses,
    // before the sides are compared.
    m_pView->PageToClientRects(&rcPage, 1);
    EXPECT_EQ(form.dwStyle, CFS_RECT);
    EXPECT_EQ(form.rcArea.left, rcPage.left);
    EXPECT_EQ(form.rcArea.right, rcPage.right);
    // Top and bottom do not follow the page: the area starts at the client's top edge and runs to
    // a fixed 100000.
    EXPECT_EQ(form.rcArea.top, 0);
    EXPECT_EQ(form.rcArea.bottom, 100000);
}

TEST_F(QLViewTest, AKeyReleaseTheToolLeavesDisarmsTheFormatPainter)
{
    m_pView->GetFormatPainter().bArmed = 1;
    m_pView->SendMessage(WM_KEYUP, 'A', 0);
    EXPECT_EQ(m_pView->GetFormatPainter().bArmed, 0);
}

TEST_F(QLViewTest, PrintingCountsSheetsByWhatIsPrinted)
{
    CRichTextObj* pSlides = Slides();
    while (pSlides->GetPageCount() < 7)
        pSlides->InsertEmptyPage(-1);
    CDocData* pData = m_pDoc->GetDocData();
    pData->SetHandoutsPerPage(3);
    static const struct {
        int nPrintWhat;
        UINT nPages;
    } kCases[] = {{0, 7}, {1, 3}};
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.nPrintWhat);
        pData->SetPrintWhat(test.nPrintWhat);
        CPrintInfo info;
        // No printer DC is passed, since this test looks only at the page count. Seven pages at
        // three to a sheet need three sheets, the last one holding a single page.
        m_pView->OnBeginPrinting(nullptr, &info);
        EXPECT_EQ(info.GetMaxPage(), test.nPages);
        m_pView->OnEndPrinting(nullptr, &info);
    }
}

// Printing on the PDF printer draws at the printer's resolution; the view comes back at the
// zoom and on the screen it had.
TEST_F(QLViewTest, PrintingLeavesTheViewsZoomAsItWas)
{
    m_pView->SetZoom(750);
    POINT ptBefore = {1000, 1000};
    m_pView->LogicalToDevicePoints(&ptBefore, 1);
    CDC printer;
    // Attach hands the new DC to the CDC object, whose destructor deletes it.
    ASSERT_TRUE(printer.Attach(::CreateDC(u"WINSPOOL", u"Lumora Printer", nullptr, nullptr)));
    CPrintInfo info;
    m_pView->OnBeginPrinting(&printer, &info);
    info.m_nCurPage = 1;
    m_pView->OnPrint(&printer, &info);
    m_pView->OnEndPrinting(&printer, &info);
    EXPECT_EQ(m_pView->GetZoom(), 750);
    POINT ptAfter = {1000, 1000};
    // The same logical point is converted before and after printing; equal results show that the
    // whole mapping came back, including the origin, and not just the zoom number.
    m_pView->LogicalToDevicePoints(&ptAfter, 1);
    EXPECT_EQ(ptAfter.x, ptBefore.x);
    EXPECT_EQ(ptAfter.y, ptBefore.y);
}

} // namespace qlview_window_test
