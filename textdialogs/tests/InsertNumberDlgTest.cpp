// The insert number dialog: the thirteen styles' texts and the dialog's OK, double click and
// Cancel.

#include "textdialogs/InsertNumberDlg.h"

#include "platform/ui/WinMessages.h"
#include "textdialogs/tests/FormatDialogTestSupport.h"

namespace {

using namespace format_dialog_test;

struct NumberCase {
    int nValue;
    int nStyle;
    const char16_t* pszText;
};

// What happens outside a range depends on the style: letters fall back to decimal (27 gives "27"),
// while stems, branches and the enclosed numbers give an empty text. Chinese numbers are written
// in groups of four digits: 20300 is 2 and 300, so 二万, then 零 because 300 does not fill its group,
// then 三百.
TEST(InsertNumberText, EachStyleWritesItsRangeAndGivesDecimalOrNothingOutsideIt)
{
    const NumberCase arrCases[] = {
        {0, 0, u"0"},          {-5, 0, u"-5"},         {0, 1, u"0"},           {26, 1, u"Z"},
        {27, 1, u"27"},        {3, 2, u"c"},           {0, 3, u""},            {1994, 3, u"MCMXCIV"},
        {1994, 4, u"mcmxciv"}, {4000, 3, u"MMMM"},     {49, 3, u"XLIX"},       {888, 3, u"DCCCLXXXVIII"},
        {10, 5, u"癸"},        {11, 5, u""},           {12, 6, u"亥"},         {13, 6, u""},
        {60, 7, u"癸亥"},      {61, 7, u""},           {11, 7, u"甲戌"},       {20, 10, u"⒇"},
        {21, 10, u""},         {10, 11, u"⑩"},         {11, 11, u""},          {5, 12, u"㈤"},
        {11, 12, u""},         {0, 9, u""},            {15, 9, u"十五"},       {110, 9, u"一百一十"},
        {1001, 9, u"一千零一"}, {150000, 9, u"十五万"}, {150000, 8, u"拾伍万"}, {20300, 9, u"二万零三百"},
        {20300, 8, u"贰万零叁佰"}, {100010, 9, u"十万零一十"}, {100015, 8, u"拾万零壹拾伍"}, {10, 9, u"十"}, {2000000000, 9, u"二十亿"},
        {100050000, 9, u"一亿零五万"}, {100000005, 9, u"一亿零五"}, {105000000, 9, u"一亿零五百万"},
        {2147483647, 9, u"二十一亿四千七百四十八万三千六百四十七"},
    };
    for (const NumberCase& c : arrCases)
        EXPECT_EQ(CInsertNumberDlg::FormatInStyle(c.nValue, c.nStyle), CString(c.pszText)) << c.nValue << " in style " << c.nStyle;
}

// The second argument picks the numerals: 0 the financial ones, 1 the plain ones. A group has at
// most four digits, so 9999 is the largest that gives a text.
TEST(InsertNumberText, AGroupIsEmptyForZeroAndForTenThousandOrMore)
{
    EXPECT_EQ(CInsertNumberDlg::FormatChineseGroup(0, 1), CString());
    EXPECT_EQ(CInsertNumberDlg::FormatChineseGroup(10000, 1), CString());
    EXPECT_EQ(CInsertNumberDlg::FormatChineseGroup(9999, 0), CString(u"玖仟玖佰玖拾玖"));
    EXPECT_EQ(CInsertNumberDlg::FormatChineseGroup(10, 1), CString(u"十"));
    EXPECT_EQ(CInsertNumberDlg::FormatChineseGroup(1010, 1), CString(u"一千零一十"));
}

class InsertNumberDialogTest : public DialogTest {
protected:
    // Looks in whichever window is active, so it works only while the dialog is up, that is, from
    // inside a queued step.
    static HWND Item(UINT nID) { return ::GetDlgItem(::GetActiveWindow(), static_cast<int>(nID)); }
    // LB_SETCURSEL sends the dialog no LBN_SELCHANGE, so the choice is made without the
    // notification that a user's click would cause.
    static void Choose(const char16_t* pszValue, int nStyle)
    {
        ::SetWindowTextW(Item(IDC_INSERT_NUMBER_VALUE), pszValue);
        ::SendMessageW(Item(IDC_INSERT_NUMBER_STYLES), LB_SETCURSEL, static_cast<WPARAM>(nStyle), 0);
    }
};

TEST_F(InsertNumberDialogTest, OkAndADoubleClickGiveTheTextAndCancelGivesNothing)
{
    int nStyles = 0;
    int nFirst = -1;
    // The step is queued first because RunInsertNumberDialog returns only after the dialog has
    // closed. The locals captured by reference are still alive when it runs.
    Host().QueueStep([&] {
        nStyles = static_cast<int>(::SendMessageW(Item(IDC_INSERT_NUMBER_STYLES), LB_GETCOUNT, 0, 0));
        nFirst = static_cast<int>(::SendMessageW(Item(IDC_INSERT_NUMBER_STYLES), LB_GETCURSEL, 0, 0));
        Choose(u"20300", 8);
        // Queued from inside the step, so the click comes after the value and the style are set.
        Host().QueueClickCenter(Item(IDOK));
    });
    EXPECT_EQ(RunInsertNumberDialog(), CString(u"贰万零叁佰"));
    EXPECT_EQ(nStyles, kInsertNumberStyles);
    EXPECT_EQ(nFirst, 0);

    Host().QueueStep([&] {
        Choose(u"1994", 3);
        // The double click is sent as the list's own notification and no OK click follows, so it
        // has to close the dialog by itself.
        HWND hList = Item(IDC_INSERT_NUMBER_STYLES);
        ::SendMessageW(::GetActiveWindow(), WM_COMMAND, MAKEWPARAM(IDC_INSERT_NUMBER_STYLES, LBN_DBLCLK),
                       reinterpret_cast<LPARAM>(hList));
    });
    EXPECT_EQ(RunInsertNumberDialog(), CString(u"MCMXCIV"));

    // A number beyond 32 bits counts as 0.
    Host().QueueStep([&] {
        Choose(u"99999999999", 0);
        Host().QueueClickCenter(Item(IDOK));
    });
    EXPECT_EQ(RunInsertNumberDialog(), CString(u"0"));

    Host().QueueStep([&] {
        // The number is valid, so the empty result can come only from Cancel.
        Choose(u"5", 0);
        Host().QueueClickCenter(Item(IDCANCEL));
    });
    EXPECT_EQ(RunInsertNumberDialog(), CString());
}

} // namespace
