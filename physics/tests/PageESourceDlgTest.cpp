/*
 * Checks the property pages of the electric source and of the bell symbols. Each page is attached
 * to a block before its window is created, because it fills its controls from that block. Clicks
 * and typed text change the block at once, and OnCancel must bring back the values the page opened
 * with.
 */
#include <gtest/gtest.h>

#include "graphics/tests/PropertyPageTestSupport.h"
#include "physics/GPEBellIF.h"
#include "physics/PageESourceDlg.h"
#include "physics/PageEleBellDlg.h"

namespace page_esource_test {

using pagetest::IsEnabled;
using pagetest::IsShown;
using pagetest::ItemText;
using pagetest::Notify;

class SymbolTypePages : public pagetest::PageTest {
protected:
    // Setting the mark sends no notice by itself, so BN_CLICKED is sent after it, as a real click
    // would do.
    static void Click(HWND hPage, UINT nID)
    {
        ::CheckDlgButton(hPage, static_cast<int>(nID), BST_CHECKED);
        Notify(hPage, nID, BN_CLICKED);
    }
    static void Type(HWND hPage, UINT nID, LPCWSTR pszText)
    {
        ::SetDlgItemTextW(hPage, static_cast<int>(nID), pszText);
        Notify(hPage, nID, EN_CHANGE);
    }
};

TEST_F(SymbolTypePages, TheSourcesCellCountIsHeldTo1000AndCancelGivesTheBlockBack)
{
    SESourceBlock block;
    block.nCellSize = 141;
    CPageESourceDlg page;
    page.Attach(&block);
    CreatePage(page, IDD_PAGE_ESOURCE);
    const HWND h = page.m_hWnd;
    EXPECT_EQ(::IsDlgButtonChecked(h, IDC_ESRC_COUNTED), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(::IsDlgButtonChecked(h, IDC_ESRC_POSITIVE_LEFT), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(ItemText(h, IDC_ESRC_COUNT), CString(u"2 节"));
    EXPECT_EQ(block.nCellCount, 2);
    Type(h, IDC_ESRC_COUNT, u"5000");
    // Typed counts reach the block on the change notice: 5000 is held to the limit, and 3 is taken
    // before the field loses focus.
    EXPECT_EQ(block.nCellCount, kESourceMostCells);
    Type(h, IDC_ESRC_COUNT, u"3");
    EXPECT_EQ(block.nCellCount, 3);
    Notify(h, IDC_ESRC_COUNT, EN_KILLFOCUS);
    // Losing focus rewrites the bare 3 with its unit.
    EXPECT_EQ(ItemText(h, IDC_ESRC_COUNT), CString(u"3 节"));
    Click(h, IDC_ESRC_GROUP);
    EXPECT_EQ(block.byKind, kESourceGroup);
    // The cell count has no use for a group, so its field is disabled.
    EXPECT_FALSE(IsEnabled(h, IDC_ESRC_COUNT));
    Click(h, IDC_ESRC_POSITIVE_RIGHT);
    EXPECT_EQ(block.nPositiveLeft, 0);
    page.OnCancel();
    // Kind, count and polarity were all changed above, and one Cancel must restore all three.
    EXPECT_EQ(block.byKind, kESourceCells);
    EXPECT_EQ(block.nCellCount, 2);
    EXPECT_EQ(block.nPositiveLeft, 1);
}

TEST_F(SymbolTypePages, TheBellPageOffersOnlyTheFormsOfItsGroupAndKeepsTheSize)
{
    struct GroupCase {
        BYTE byVariant;
        UINT nChecked;       // 0: none
        // nEnabled is also the button clicked later, so it must name a form other than byVariant.
        // An nDisabled of 0 skips that check.
        UINT nEnabled, nDisabled;
    };
    static const GroupCase kCases[] = {
        {kBellAntenna, IDC_BELL_ANTENNA, IDC_BELL_GROUND, IDC_BELL_BELL},
        {kBellMinus, IDC_BELL_MINUS, IDC_BELL_CROSS, IDC_BELL_ANTENNA},
        {kBellSpeaker, 0, IDC_BELL_BELL, 0},
    };
    for (const GroupCase& c : kCases) {
        // The cast makes the trace show a number; a BYTE would print as a character.
        SCOPED_TRACE(int(c.byVariant));
        // Declared before the page so that it outlives the page attached to it.
        SBoxSymbolBlock block;
        block.byVariant = c.byVariant;
        block.s = 242;
        CPageEleBellDlg page;
        page.Attach(&block);
        CreatePage(page, IDD_PAGE_ELE_BELL);
        const HWND h = page.m_hWnd;
        if (c.nChecked != 0) {
            EXPECT_EQ(::IsDlgButtonChecked(h, c.nChecked), static_cast<UINT>(BST_CHECKED));
        }
        EXPECT_TRUE(IsEnabled(h, c.nEnabled));
        if (c.nDisabled != 0) {
            EXPECT_FALSE(IsEnabled(h, c.nDisabled));
        }
        EXPECT_FALSE(IsShown(h, IDC_BELL_SIZE));
        // Opening the page must leave the size alone, although its control is hidden.
        EXPECT_EQ(block.s, 242);
        Click(h, c.nEnabled);
        EXPECT_NE(block.byVariant, c.byVariant);
        page.OnCancel();
        EXPECT_EQ(block.byVariant, c.byVariant);
        // OnCancel is called directly here, so the window is destroyed by hand before the next
        // case creates its own.
        page.DestroyWindow();
    }
}

} // namespace page_esource_test
