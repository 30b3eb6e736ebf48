// The presentation style dialog: its rows follow the switch and the records, Cancel puts
// everything back, and restoring the built-in styles ends it without taking the switch.

#include "formula/EquStyleDlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/AppViewCommandServices.h"
#include "framework/DocData.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

namespace {

// Runs the modal style dialog without a screen, using steps and clicks queued on the headless host
// before the dialog opens. A step finds the dialog as the active window, and a step queued inside
// it runs after the clicks queued before it, so it sees their effect and can then post the closing
// command. The dialog edits the program's one style table in place, so the fixture refills that
// table before and after each test.
CHeadlessHost& Host() { return CHeadlessHost::Get(); }

class EquStyleDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Host().Reset();
        // Profile values, such as the table that a restore stores, go under a key of the test's
        // own.
        m_app.SetRegistryKey(u"Tavrel\\LumoraFormulaDialogTest");
        FillBuiltInEquationStyle(GetEquationStyleTable(), 936);
    }
    void TearDown() override
    {
        FillBuiltInEquationStyle(GetEquationStyleTable(), 936);
        Host().Reset();
    }
    static BOOL IsEnabled(HWND hDlg, UINT nID) { return IsWindowEnabled(GetDlgItem(hDlg, static_cast<int>(nID))); }

    CWinApp m_app{u"Lumora"};
};

TEST_F(EquStyleDlgTest, RestoringTheBuiltInStylesEndsWithThreeAndKeepsTheDocumentsSwitch)
{
    // Marks the table as changed; the built-in row has 0 here, so the mark disappears only if the
    // restore really refills the table.
    GetEquationStyleRow(3)->bBold = 1;
    CDocData data;
    data.SetAutoFormulaStyle(1);
    int nResult = 0;
    Host().QueueStep([&] {
        HWND hDlg = GetActiveWindow();
        // The switch goes off first; the restore must not hand that to the document.
        Host().QueueClickCenter(GetDlgItem(hDlg, kIdcEquationStyleAuto));
        // The command is posted from a nested step so that the click on the switch is handled
        // first. The handle is captured by value because the outer step's local is gone by the
        // time this one runs.
        Host().QueueStep([hDlg] { PostMessageW(hDlg, WM_COMMAND, kIdEquationStyleRestore, 0); });
    });
    CEquStyleDlg dlg;
    // The dialog works on this copy of the switch, so the click changes nFlag and not the
    // document.
    int nFlag = data.GetAutoFormulaStyle();
    dlg.Attach(&nFlag, GetEquationStyleTable(), kEquationStyleCount);
    nResult = static_cast<int>(dlg.DoModal());
    EXPECT_EQ(nResult, kEquationStyleRestored);
    EXPECT_EQ(GetEquationStyleRow(3)->bBold, 0) << "the built-in table is back";

    // Through the view's command service the document keeps its switch as well.
    Host().QueueStep([&] {
        HWND hDlg = GetActiveWindow();
        Host().QueueClickCenter(GetDlgItem(hDlg, kIdcEquationStyleAuto));
        Host().QueueStep([hDlg] { PostMessageW(hDlg, WM_COMMAND, kIdEquationStyleRestore, 0); });
    });
    CAppViewCommandServices services;
    // A restore counts as no change to the document: the service returns FALSE and the switch
    // stays 1, although it was clicked off in the dialog.
    EXPECT_FALSE(services.EditFormulaStyles(nullptr, &data));
    EXPECT_EQ(data.GetAutoFormulaStyle(), 1);
    LPBYTE pStored = nullptr;
    UINT nBytes = 0;
    // GetProfileBinary allocates the buffer with new[] and hands it to the caller, who deletes it;
    // the byte count stays usable afterwards.
    ASSERT_TRUE(m_app.GetProfileBinary(u"DefaultInitParam", u"DefEquStyle", &pStored, &nBytes));
    delete[] pStored;
    EXPECT_EQ(nBytes, kEquationStyleBytes) << "restoring stores the table";
}

TEST_F(EquStyleDlgTest, TheGridFollowsTheSwitchAndTheAutomaticBoxes)
{
    GetEquationStyleRow(5)->bAuto = 0;
    int nFlag = 0;
    // Starts as TRUE because the loop ANDs every control into it. The other three start as FALSE,
    // so they fail if the steps do not run.
    BOOL bAllOffAtFirst = TRUE;
    BOOL bAutoBoxOn = FALSE;
    BOOL bManualRowFaceOff = FALSE;
    BOOL bAutoRowFaceOn = FALSE;
    Host().QueueStep([&] {
        HWND hDlg = GetActiveWindow();
        for (int nRow = 0; nRow < kEquationStyleCount; ++nRow) {
            const EquationStyleRowControls& row = GetEquationStyleRowControls(nRow);
            for (UINT nID : {row.nCombo, row.nBold, row.nItalic, row.nAuto})
                bAllOffAtFirst = bAllOffAtFirst && !IsEnabled(hDlg, nID);
        }
        Host().QueueClickCenter(GetDlgItem(hDlg, kIdcEquationStyleAuto));
        Host().QueueStep([&, hDlg] {
            // A row's face list needs both the switch and the row's own automatic box. Row 5 was
            // made manual, so just its automatic box comes on, while row 6 is automatic and gets
            // its list.
            bAutoBoxOn = IsEnabled(hDlg, GetEquationStyleRowControls(5).nAuto);
            bManualRowFaceOff = !IsEnabled(hDlg, GetEquationStyleRowControls(5).nCombo);
            bAutoRowFaceOn = IsEnabled(hDlg, GetEquationStyleRowControls(6).nCombo);
            // A picture of the dialog is saved only when this environment variable is set.
            if (const char* pszShot = std::getenv("LUMORA_FORMULA_DIALOG_PNG"))
                (void)Host().SaveWindowPng(hDlg, pszShot);
            PostMessageW(hDlg, WM_COMMAND, IDOK, 0);
        });
    });
    EXPECT_TRUE(ShowEquationStyleDialog(&nFlag, GetEquationStyleTable(), kEquationStyleCount));
    EXPECT_TRUE(bAllOffAtFirst) << "with the switch off the whole grid is disabled";
    EXPECT_TRUE(bAutoBoxOn);
    EXPECT_TRUE(bManualRowFaceOff) << "a record that is not automatic keeps its face and boxes";
    EXPECT_TRUE(bAutoRowFaceOn);
    EXPECT_EQ(nFlag, 1);
}

TEST_F(EquStyleDlgTest, CancelAfterSeveralEditsRestoresEveryRowAndTheSwitch)
{
    EquationStyleRecord before[kEquationStyleCount];
    std::memcpy(before, GetEquationStyleTable(), kEquationStyleBytes);
    int nFlag = 1;
    Host().QueueStep([&] {
        HWND hDlg = GetActiveWindow();
        Host().QueueClickCenter(GetDlgItem(hDlg, GetEquationStyleRowControls(0).nBold));
        Host().QueueClickCenter(GetDlgItem(hDlg, GetEquationStyleRowControls(6).nItalic));
        Host().QueueClickCenter(GetDlgItem(hDlg, GetEquationStyleRowControls(9).nAuto));
        // The switch goes last: turning it off disables the whole grid, and the row boxes would no
        // longer take the clicks above.
        Host().QueueClickCenter(GetDlgItem(hDlg, kIdcEquationStyleAuto));
        Host().QueueStep([&, hDlg] {
            // The records already hold the edits while the dialog is open, so Cancel has to put
            // back saved values; it cannot just drop pending ones.
            EXPECT_EQ(GetEquationStyleRow(0)->bBold, 1) << "edits are live";
            EXPECT_EQ(GetEquationStyleRow(6)->bItalic, 0);
            EXPECT_EQ(GetEquationStyleRow(9)->bAuto, 0);
            EXPECT_EQ(nFlag, 0);
            PostMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
        });
    });
    EXPECT_FALSE(ShowEquationStyleDialog(&nFlag, GetEquationStyleTable(), kEquationStyleCount));
    EXPECT_EQ(std::memcmp(before, GetEquationStyleTable(), kEquationStyleBytes), 0);
    EXPECT_EQ(nFlag, 1);
}

TEST_F(EquStyleDlgTest, AChosenFaceIsStoredAndCutToThirtyOneUnits)
{
    int nFlag = 1;
    const std::u16string strLong(40, u'F');
    Host().QueueStep([&] {
        HWND hDlg = GetActiveWindow();
        HWND hCombo = GetDlgItem(hDlg, static_cast<int>(GetEquationStyleRowControls(1).nCombo));
        // The returned index is used for the selection, since a sorted list may not put the new
        // entry at the end.
        const auto nIndex = SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strLong.c_str()));
        SendMessageW(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
        // CB_SETCURSEL does not notify the parent, so the selection change is sent by hand. Being
        // sent and not posted, it is handled before the IDOK below.
        SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(GetEquationStyleRowControls(1).nCombo, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(hCombo));
        PostMessageW(hDlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(ShowEquationStyleDialog(&nFlag, GetEquationStyleTable(), kEquationStyleCount));
    // The left string ends at the record's terminating zero, so equality also shows that the zero
    // directly follows the 31st of the 40 units.
    EXPECT_EQ(std::u16string(GetEquationStyleRow(1)->szFace), strLong.substr(0, 31));
}

} // namespace
