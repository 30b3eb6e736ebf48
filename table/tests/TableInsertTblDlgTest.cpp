// The insert-table dialog driven as a user would: counts typed into its edits and the edits
// left, the check box clicked, OK or Cancel.

#include <gtest/gtest.h>

#include <string>

#include "platform/host/HeadlessHost.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "table/TableInsertTblDlg.h"

namespace table_insert_dialog_test {

// Runs the insert-table dialog on the headless host, where the call that shows it does not return
// until the dialog closes. Each test therefore queues a step first and opens the dialog
// afterwards; the step finds the window with GetActiveWindow, types, reads the edits back and
// posts IDOK or IDCANCEL to end it. What the step read is kept in locals captured by reference and
// checked after the call returns. The host is one shared object, so the fixture resets it before
// and after each test.
CHeadlessHost& Host() { return CHeadlessHost::Get(); }

class TableInsertDialogTest : public ::testing::Test {
protected:
    void SetUp() override { Host().Reset(); }
    void TearDown() override { Host().Reset(); }

    static std::u16string TextOf(HWND hDlg, UINT nID)
    {
        WCHAR szText[32] = {};
        GetDlgItemTextW(hDlg, static_cast<int>(nID), szText, 32);
        return std::u16string(szText);
    }
    // Types the text into the edit and moves the focus to the other one, as Tab would.
    static void TypeAndLeave(HWND hDlg, UINT nID, LPCWSTR pszText, UINT nNext)
    {
        // The edit takes the focus before its text is set, so that the last line really leaves it;
        // leaving is what makes the dialog check the count.
        SetFocus(GetDlgItem(hDlg, static_cast<int>(nID)));
        SetDlgItemTextW(hDlg, static_cast<int>(nID), pszText);
        SetFocus(GetDlgItem(hDlg, static_cast<int>(nNext)));
    }
};

TEST_F(TableInsertDialogTest, CountsAreLimitedWhenLeftAndOkCopiesThemBack)
{
    CREATETABLESTRUCT record{};
    record.nColumns = 5;
    record.nRows = 4;
    // A marker in a field the dialog has no control for, to show that OK does not write a fresh
    // record over the caller's.
    record.nReserved[0] = 7;
    std::u16string strColumns, strRows, strStart;
    Host().QueueStep([&] {
        HWND hDlg = GetActiveWindow();
        strStart = TextOf(hDlg, kIdcTableColumns) + u"," + TextOf(hDlg, kIdcTableRows);
        // 150 columns come back as 100 and 300 rows as 255, so the two edits have different upper
        // limits.
        TypeAndLeave(hDlg, kIdcTableColumns, u"150", kIdcTableRows);
        TypeAndLeave(hDlg, kIdcTableRows, u"300", kIdcTableColumns);
        strColumns = TextOf(hDlg, kIdcTableColumns);
        strRows = TextOf(hDlg, kIdcTableRows);
        Host().QueueClickCenter(GetDlgItem(hDlg, kIdcTableRemember));
        // OK is posted from a second step, queued behind the click, so that the check box has
        // changed before the dialog closes.
        Host().QueueStep([hDlg] { PostMessageW(hDlg, WM_COMMAND, IDOK, 0); });
    });
    ASSERT_TRUE(ShowInsertTableDialog(&record));
    EXPECT_EQ(strStart, u"5,4");
    EXPECT_EQ(strColumns, u"100");
    EXPECT_EQ(strRows, u"255");
    EXPECT_EQ(record.nColumns, 100);
    EXPECT_EQ(record.nRows, 255);
    EXPECT_EQ(record.bRemember, 1);
    EXPECT_EQ(record.nReserved[0], 7) << "the reserved fields keep what they came with";
}

TEST_F(TableInsertDialogTest, NoughtOrLessShowsAutomaticAndStoresNought)
{
    struct Case {
        LPCWSTR pszTyped;
        int nStored;
    };
    for (const Case& c : {Case{u"0", 0}, Case{u"-3", 0}, Case{u"abc", 0}, Case{u"12", 12}}) {
        SCOPED_TRACE(c.nStored);
        CREATETABLESTRUCT record{};
        record.nColumns = 5;
        record.nRows = 4;
        std::u16string strShown;
        Host().QueueStep([&] {
            HWND hDlg = GetActiveWindow();
            TypeAndLeave(hDlg, kIdcTableRows, c.pszTyped, kIdcTableColumns);
            strShown = TextOf(hDlg, kIdcTableRows);
            PostMessageW(hDlg, WM_COMMAND, IDOK, 0);
        });
        ASSERT_TRUE(ShowInsertTableDialog(&record));
        // A stored 0 is shown as the word for automatic, whether "0", "-3" or "abc" was typed; 12
        // stays as typed.
        EXPECT_EQ(strShown, c.nStored == 0 ? u"自动" : std::u16string(c.pszTyped));
        EXPECT_EQ(record.nRows, c.nStored);
        EXPECT_EQ(record.nColumns, 5);
    }
}

TEST_F(TableInsertDialogTest, CancelLeavesTheCallersRecordAsItWas)
{
    CREATETABLESTRUCT record{};
    record.nColumns = 5;
    record.nRows = 4;
    Host().QueueStep([&] {
        HWND hDlg = GetActiveWindow();
        TypeAndLeave(hDlg, kIdcTableColumns, u"9", kIdcTableRows);
        Host().QueueClickCenter(GetDlgItem(hDlg, kIdcTableRemember));
        Host().QueueStep([hDlg] { PostMessageW(hDlg, WM_COMMAND, IDCANCEL, 0); });
    });
    // The edit was left and the box clicked before Cancel, so unchanged fields show that the
    // dialog copies back on OK alone.
    EXPECT_FALSE(ShowInsertTableDialog(&record));
    EXPECT_EQ(record.nColumns, 5);
    EXPECT_EQ(record.nRows, 4);
    EXPECT_EQ(record.bRemember, 0);
}

} // namespace table_insert_dialog_test
