/*
 * Checks the property page that edits a table of integers through formatted text fields, and its
 * read-only variant. Each test fills EDIT_ITEM entries with a caption, a print format, a divisor
 * and a pointer to an int that the test owns, passes them to SetItems and only then creates the
 * page. Typed text reaches the int at once, the field is formatted again when the focus leaves it,
 * and OnCancel puts the earlier values back.
 */
#include "graphics/PageCommonEditDlg.h"

#include "graphics/tests/PropertyPageTestSupport.h"

namespace page_common_edit_test {

using pagetest::IsShown;
using pagetest::ItemText;
using pagetest::Notify;
using pagetest::Type;

class PageCommonEditDlgTest : public pagetest::PageTest {};

TEST_F(PageCommonEditDlgTest, AScaledItemShowsItsUnitAndStoresTheTypedNumberTimesTheDivisor)
{
    int nLength = 250;
    int nCount = 7;
    EDIT_ITEM items[2] = {{u"长度", u"%.2f 毫米", 100, &nLength}, {u"个数", u"%.0f", 1, &nCount}};
    CPageCommonEditDlg page;
    page.SetItems(items, 2);
    CreatePage(page, IDD_PAGE_COMMON_EDIT);
    HWND hPage = page.m_hWnd;
    EXPECT_EQ(ItemText(hPage, IDC_COMMON_EDIT_FIRST), CString(u"2.50 毫米"));
    EXPECT_EQ(ItemText(hPage, IDC_COMMON_LABEL_FIRST + 1), CString(u"个数"));
    EXPECT_TRUE(IsShown(hPage, IDC_COMMON_EDIT_FIRST + 1));
    EXPECT_FALSE(IsShown(hPage, IDC_COMMON_EDIT_FIRST + 2));
    EXPECT_FALSE(IsShown(hPage, IDC_COMMON_LABEL_FIRST + 7));

    // 1.234 times the divisor 100 is 123.4, which is stored as 123. The unit returns to the text
    // only with EN_KILLFOCUS, so the notification has to come before the next check.
    Type(hPage, IDC_COMMON_EDIT_FIRST, u"1.234");
    EXPECT_EQ(nLength, 123);
    Notify(hPage, IDC_COMMON_EDIT_FIRST, EN_KILLFOCUS);
    EXPECT_EQ(ItemText(hPage, IDC_COMMON_EDIT_FIRST), CString(u"1.23 毫米"));
    Type(hPage, IDC_COMMON_EDIT_FIRST + 1, u"12");
    EXPECT_EQ(nCount, 12);

    page.OnCancel();
    EXPECT_EQ(nLength, 250);
    EXPECT_EQ(nCount, 7);
}

TEST_F(PageCommonEditDlgTest, MoreThanEightItemsShowTheFirstEightAndRestoreNothing)
{
    int arrValues[9] = {};
    EDIT_ITEM items[9];
    for (int i = 0; i < 9; ++i)
        items[i] = {u"项", u"%.0f", 1, &arrValues[i]};
    CPageCommonEditDlg page;
    page.SetItems(items, 9);
    // Set after SetItems, when the value was still 0: a restore would bring back the 0, so the 5
    // that survives OnCancel shows that nine items are not restored.
    arrValues[0] = 5;
    CreatePage(page, IDD_PAGE_COMMON_EDIT);
    EXPECT_TRUE(IsShown(page.m_hWnd, IDC_COMMON_EDIT_FIRST + 7));
    page.OnCancel();
    EXPECT_EQ(arrValues[0], 5);
}

TEST_F(PageCommonEditDlgTest, TheReadOnlyPageShowsTheValuesAndNeverWrites)
{
    int nValue = 1500;
    EDIT_ITEM item = {u"面积", u"%.2f", 100, &nValue};
    CPageCommonReadOnlyEditDlg page;
    page.SetItems(&item, 1);
    CreatePage(page, IDD_PAGE_COMMON_EDIT);
    HWND hEdit = ::GetDlgItem(page.m_hWnd, IDC_COMMON_EDIT_FIRST);
    EXPECT_TRUE(::GetWindowLongPtrW(hEdit, GWL_STYLE) & ES_READONLY);
    EXPECT_EQ(ItemText(page.m_hWnd, IDC_COMMON_EDIT_FIRST), CString(u"15.00"));
    EXPECT_EQ(nValue, 1500);
}

} // namespace page_common_edit_test
