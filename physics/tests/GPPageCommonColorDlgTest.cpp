/*
 * Checks the shared colour page, which shows up to eight captioned colour buttons. Entries are
 * added or set before the window is created, since creation decides which labels and buttons show.
 * The page holds pointers to the caller's colours, so a choice is read back from the test's own
 * variables, which must outlive the page.
 */
#include <gtest/gtest.h>

#include "graphics/tests/PropertyPageTestSupport.h"
#include "physics/GPPageCommonColorDlg.h"

namespace gp_colour_page_test {

constexpr UINT kIdcFirstLabel = 44000;
constexpr UINT kIdcFirstButton = 44100;
constexpr UINT kIdsBondColour = 221;
constexpr UINT kIdsWithoutText = 64999;

class GPPageCommonColorDlgTest : public pagetest::PageTest {};

TEST_F(GPPageCommonColorDlgTest, EightEntriesAtMostAndOnlyTheAddedOnesShow)
{
    COLORREF arrColours[9] = {};
    CGPPageCommonColorDlg full;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(full.AddColor(kIdsBondColour, &arrColours[i]), 1);
    // The ninth entry is refused with 0 and leaves the count at 8.
    EXPECT_EQ(full.AddColor(kIdsBondColour, &arrColours[8]), 0);
    EXPECT_EQ(full.GetColorCount(), 8);

    COLORREF crBond = RGB(10, 20, 30);
    COLORREF crOther = RGB(1, 2, 3);
    CGPPageCommonColorDlg page;
    EXPECT_EQ(page.AddColor(kIdsBondColour, &crBond), 1);
    // An id without a string still takes a slot: its label is empty but its button shows.
    EXPECT_EQ(page.AddColor(kIdsWithoutText, &crOther), 1);
    CreatePage(page, IDD_PAGE_COMMON_COLOR);
    const HWND h = page.m_hWnd;
    EXPECT_EQ(pagetest::ItemText(h, kIdcFirstLabel), CString(u"化学键颜色"));
    EXPECT_EQ(pagetest::ItemText(h, kIdcFirstLabel + 1), CString(u"")) << "a caption id without a string";
    EXPECT_TRUE(pagetest::IsShown(h, kIdcFirstButton + 1));
    EXPECT_FALSE(pagetest::IsShown(h, kIdcFirstLabel + 2));
    EXPECT_FALSE(pagetest::IsShown(h, kIdcFirstButton + 7));
    EXPECT_EQ(page.GetPicker(0).GetBackColour(), RGB(10, 20, 30));
    // A choice on the second button writes both targets from their buttons at once.
    ::SendMessageW(::GetDlgItem(h, kIdcFirstButton + 1), CPN_SELENDOK, RGB(0, 128, 255), 0);
    EXPECT_EQ(crOther, RGB(0, 128, 255));
    EXPECT_EQ(crBond, RGB(10, 20, 30));
    page.OnCancel();
    EXPECT_EQ(crOther, RGB(0, 128, 255)) << "the page keeps no copy; its owner applies on OK";
}

TEST_F(GPPageCommonColorDlgTest, OneEntryShowsOnlyTheFirstLabelAndButton)
{
    COLORREF crBond = 0;
    CGPPageCommonColorDlg page;
    // SetItems takes ready caption text, where AddColor takes a string id.
    COLOR_ITEM item;
    item.strCaption = u"化学键颜色";
    item.pColour = &crBond;
    page.SetItems(&item, 1);
    CreatePage(page, IDD_PAGE_COMMON_COLOR);
    const HWND h = page.m_hWnd;
    EXPECT_TRUE(pagetest::IsShown(h, kIdcFirstLabel));
    EXPECT_TRUE(pagetest::IsShown(h, kIdcFirstButton));
    for (UINT i = 1; i < 8; ++i) {
        EXPECT_FALSE(pagetest::IsShown(h, kIdcFirstLabel + i));
        EXPECT_FALSE(pagetest::IsShown(h, kIdcFirstButton + i));
    }
    EXPECT_NE(dynamic_cast<CGPPageCommonColorDlg*>(CreateCommonColourPage().get()), nullptr)
        << "the drawing defaults take this page";
}

} // namespace gp_colour_page_test
