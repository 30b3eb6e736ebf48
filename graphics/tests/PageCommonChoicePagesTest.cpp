// The check page and the ratio page: choices bound to the caller's variables.

#include "graphics/PageCommonCheckDlg.h"
#include "graphics/PageCommonRatioDlg.h"
#include "graphics/tests/PropertyPageTestSupport.h"

namespace page_common_choice_test {

using pagetest::IsShown;
using pagetest::ItemText;

class PageCommonChoicePagesTest : public pagetest::PageTest {
protected:
    // BM_CLICK toggles the button and notifies its parent as a real click would, so the page's own
    // handler runs.
    static void Click(HWND hPage, UINT nID)
    {
        ::SendDlgItemMessageW(hPage, static_cast<int>(nID), BM_CLICK, 0, 0);
    }
};

TEST_F(PageCommonChoicePagesTest, ACheckBoxWritesItsTargetAtOnceAndCancelPutsItBack)
{
    int a = 1, b = 0, c = 0;
    CString captions[3] = {u"显示网格", u"锁定", u"透明"};
    int* targets[3] = {&a, &b, &c};
    CPageCommonCheckDlg page;
    page.SetItems(captions, targets, 3);
    CreatePage(page, IDD_PAGE_COMMON_CHECK);
    HWND hPage = page.m_hWnd;
    EXPECT_EQ(ItemText(hPage, IDC_COMMON_CHECK_FIRST + 1), CString(u"锁定"));
    EXPECT_EQ(::IsDlgButtonChecked(hPage, IDC_COMMON_CHECK_FIRST), static_cast<UINT>(BST_CHECKED));
    // Three items use the boxes 1215 to 1217, and the remaining five of the eight must be hidden.
    for (UINT nID = 1218; nID <= 1222; ++nID)
        EXPECT_FALSE(IsShown(hPage, nID));
    Click(hPage, IDC_COMMON_CHECK_FIRST);
    Click(hPage, IDC_COMMON_CHECK_FIRST + 2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(c, 1);
    // The targets were written at each click, so cancelling has to restore the values they held
    // when the page opened.
    page.OnCancel();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 0);
}

// One item more than the eight boxes. The whole set is refused rather than cut to eight, so the
// count stays 0 and no box is shown.
TEST_F(PageCommonChoicePagesTest, NineCheckItemsSetNothing)
{
    int arr[9] = {};
    CString captions[9];
    int* targets[9];
    for (int i = 0; i < 9; ++i)
        targets[i] = &arr[i];
    CPageCommonCheckDlg page;
    page.SetItems(captions, targets, 9);
    EXPECT_EQ(page.GetCount(), 0);
    CreatePage(page, IDD_PAGE_COMMON_CHECK);
    for (UINT nID = 1215; nID <= 1222; ++nID)
        EXPECT_FALSE(IsShown(page.m_hWnd, nID));
}

TEST_F(PageCommonChoicePagesTest, ARatioChoiceWritesItsValueAndAnUnknownValueChecksNone)
{
    CString captions[3] = {u"1:1", u"4:3", u"16:9"};
    int values[3] = {100, 133, 178};
    // Matches none of 100, 133 and 178, so no button starts checked and the value must not be
    // moved to a nearby choice.
    int nTarget = 150;
    CPageCommonRatioDlg page;
    page.SetChoices(captions, values, &nTarget, 3);
    CreatePage(page, IDD_PAGE_COMMON_RATIO);
    HWND hPage = page.m_hWnd;
    for (UINT i = 0; i < 3; ++i) {
        EXPECT_TRUE(IsShown(hPage, IDC_COMMON_RADIO_FIRST + i));
        EXPECT_EQ(::IsDlgButtonChecked(hPage, static_cast<int>(IDC_COMMON_RADIO_FIRST + i)), static_cast<UINT>(BST_UNCHECKED));
    }
    EXPECT_FALSE(IsShown(hPage, IDC_COMMON_RADIO_FIRST + 3));
    // The third button carries the third value, so the target becomes 178.
    Click(hPage, IDC_COMMON_RADIO_FIRST + 2);
    EXPECT_EQ(nTarget, 178);
    page.OnCancel();
    // Even a value that no button stands for comes back on cancel.
    EXPECT_EQ(nTarget, 150);
}

} // namespace page_common_choice_test
