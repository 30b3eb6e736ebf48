// The field exports as a host engine calls them: the bookmark dialog over a fake document, the
// INDEX and TOC codes the pages build, and the modeless index-entry dialog.

#include <gtest/gtest.h>

#include <string>

#include "dialoglib/FieldBookMarkDlg.h"
#include "dialoglib/tests/AttribSheetScript.h"
#include "dialoglib/tests/NoteFieldFakeEngine.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "platform/ui/WinUser.h"

namespace field_dialogs_test {

using note_field_fake::g_document;

// The bookmark, INDEX and TOC dialogs block, so their tests queue steps first; the index-entry
// dialog is modeless and is driven directly.
class FieldDialogsTest : public note_field_fake::CFakeEngineTest {
protected:
    void TearDown() override
    {
        // The modeless index-entry dialog outlives the call that shows it, so it is destroyed
        // before the fake document goes. The handle is null once a test has unloaded the library
        // itself, and no export can be looked up then.
        if (m_hOrvane != nullptr)
            (void)Export<int (*)()>("KRVDLGDestroyFieldXEDlg")();
        CFakeEngineTest::TearDown();
    }
    static HWND Item(int nID) { return attrib_sheet_script::FindControlAnyState(::GetActiveWindow(), nID); }
    // Sends the command straight to the dialog, past the button, so a disabled button does not
    // stop it; tests check Enabled separately. Click goes through the control and toggles check
    // boxes.
    static void Press(int nID) { ::SendMessageW(::GetActiveWindow(), WM_COMMAND, static_cast<WPARAM>(nID), 0); }
    static void Click(int nID) { ::SendMessageW(Item(nID), BM_CLICK, 0, 0); }
    static bool Enabled(int nID) { return ::IsWindowEnabled(Item(nID)) != FALSE; }
    // The entries of a list, in order.
    static std::vector<CString> Entries(int nID)
    {
        std::vector<CString> arr;
        const LRESULT nCount = ::SendMessageW(Item(nID), CB_GETCOUNT, 0, 0);
        for (LRESULT n = 0; n < nCount; ++n) {
            // The message carries no buffer size, so entries have to stay below 80 units.
            WCHAR sz[80] = {};
            ::SendMessageW(Item(nID), CB_GETLBTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(sz));
            arr.emplace_back(sz);
        }
        return arr;
    }
    int ShowBookmarks() const
    {
        return Export<int (*)(void*)>("KRVDLGGetInsertBookmarkDlg")(note_field_fake::DocumentHandle());
    }
    CString Code(const char* pszExport) const
    {
        WCHAR szCode[64];
        // The buffer holds no zero of its own, so the terminator has to come from the export; a
        // wrong length would show as # signs in the code.
        std::fill(std::begin(szCode), std::end(szCode), u'#');
        // Any result but 1 counts as cancelled and the buffer is not looked at.
        if (Export<int (*)(WCHAR*)>(pszExport)(szCode) != 1)
            return u"<cancelled>";
        return szCode;
    }
};

TEST(FieldBookMarkName, LettersAndLaterDigitsOrLowLinesAndCharactersFromU0100AreValid)
{
    // Blanks around the name are ignored but not inside it. é is U+00E9, below U+0100, and is
    // refused, while the Chinese characters lie above it. A low line may follow a letter but not
    // start a typed name.
    static const struct {
        const char16_t* pszName;
        BOOL bValid;
    } kCases[] = {
        {u"x9", TRUE},  {u"书签", TRUE}, {u"a_1", TRUE},  {u"  ab  ", TRUE}, {u"9x", FALSE}, {u"é1", FALSE},
        {u"_a", FALSE}, {u"a b", FALSE}, {u"a-b", FALSE}, {u"", FALSE},      {u"   ", FALSE},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(CString(test.pszName));
        EXPECT_EQ(CFieldBookMarkDlg::IsValidName(test.pszName), test.bValid);
    }
}

TEST_F(FieldDialogsTest, BookmarksListByNameOrPlaceHiddenOnesOnlyWhenAskedAndTheSelectionStays)
{
    // Each record is id, name, start and length. The order by name differs from the order by
    // place, and _toc5 counts as hidden because of its leading low line.
    g_document.arrBookmarks = {{11, u"beta", 5, 3}, {12, u"_toc5", 1, 2}, {13, u"alpha", 40, 4}, {14, u"gamma", 20, 6}};
    std::vector<CString> arrByName, arrWithHidden, arrByPlace;
    bool bDeleteAtStart = true, bGoToAfter = false;
    CString strKept;
    Host().QueueStep([&] {
        arrByName = Entries(44250);
        bDeleteAtStart = Enabled(44101);
        ::SendMessageW(Item(44250), CB_SETCURSEL, 2, 0);  // gamma
        ::SendMessageW(::GetActiveWindow(), WM_COMMAND, MAKEWPARAM(44250, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(Item(44250)));
        // CB_SETCURSEL does not notify the parent, so the step sends CBN_SELCHANGE itself; without
        // it the buttons would keep their starting state.
        bGoToAfter = Enabled(44102);
        Click(44150);
        arrWithHidden = Entries(44250);
        Click(44201);
        arrByPlace = Entries(44250);
        // gamma is at index 2 by name, 3 once the hidden entry is shown and 2 again by place, so
        // the text is compared and not the index.
        const LRESULT n = ::SendMessageW(Item(44250), CB_GETCURSEL, 0, 0);
        WCHAR sz[40] = {};
        ::SendMessageW(Item(44250), CB_GETLBTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(sz));
        strKept = sz;
        // Go to leaves the dialog open, which is why Cancel follows and the export returns 0.
        Press(44102);
        Press(IDCANCEL);
    });
    EXPECT_EQ(ShowBookmarks(), 0);
    EXPECT_EQ(arrByName, (std::vector<CString>{u"alpha", u"beta", u"gamma"}));
    EXPECT_FALSE(bDeleteAtStart);
    EXPECT_TRUE(bGoToAfter);
    EXPECT_EQ(arrWithHidden, (std::vector<CString>{u"_toc5", u"alpha", u"beta", u"gamma"}));
    EXPECT_EQ(arrByPlace, (std::vector<CString>{u"_toc5", u"beta", u"gamma", u"alpha"}));
    EXPECT_EQ(strKept, CString(u"gamma"));
    // Go to selects the bookmarked text: from its start to its end.
    EXPECT_EQ(g_document.nMovedTo, 20);
    // Start 20 plus length 6.
    EXPECT_EQ(g_document.nSelectedTo, 26);
    EXPECT_TRUE(g_document.arrInserted.empty());
}

TEST_F(FieldDialogsTest, EnterAddsATypedValidNameDeleteRemovesAFieldAndAnInvalidNameLeavesEnterDoingNothing)
{
    g_document.arrBookmarks = {{21, u"old", 5, 3}};
    bool bAddForInvalid = true;
    Host().QueueStep([&] {
        ::SendMessageW(Item(44250), CB_SETCURSEL, 0, 0);
        ::SendMessageW(::GetActiveWindow(), WM_COMMAND, MAKEWPARAM(44250, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(Item(44250)));
        // Deletes the selected bookmark 21 at once and keeps the dialog open for the rest of the
        // step.
        Press(44101);
        ::SetWindowTextW(Item(44250), u"9x");
        ::SendMessageW(::GetActiveWindow(), WM_COMMAND, MAKEWPARAM(44250, CBN_EDITCHANGE),
                       reinterpret_cast<LPARAM>(Item(44250)));
        bAddForInvalid = Enabled(44100);
    });
    // The name is invalid at this point, so Enter must not close the dialog; the next step still
    // needs it as the active window.
    Host().QueueKey(VK_RETURN);
    Host().QueueStep([] {
        ::SetWindowTextW(Item(44250), u" 书签1 ");
        ::SendMessageW(::GetActiveWindow(), WM_COMMAND, MAKEWPARAM(44250, CBN_EDITCHANGE),
                       reinterpret_cast<LPARAM>(Item(44250)));
    });
    // Now the name is valid, so Enter adds it and closes with 1.
    Host().QueueKey(VK_RETURN);
    EXPECT_EQ(ShowBookmarks(), 1);
    EXPECT_FALSE(bAddForInvalid);
    EXPECT_EQ(g_document.arrRemoved, std::vector<int>{21});
    // One entry only: 9x was never inserted, and the blanks around 书签1 are gone from the code.
    EXPECT_EQ(g_document.arrInserted, std::vector<std::u16string>{u"BOOKMARK 书签1"});
}

TEST_F(FieldDialogsTest, TheIndexCodeTakesColumnsAlignmentAndLeaderAndClampsTheColumns)
{
    Host().QueueStep([] {
        ::SetWindowTextW(Item(44050), u"3");
        ::SendMessageW(Item(44253), CB_SETCURSEL, 2, 0);
        ::SendMessageW(::GetParent(Item(44253)), WM_COMMAND, MAKEWPARAM(44253, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(Item(44253)));
        Press(IDOK);
    });
    // The alignment was not touched, so \r comes from its starting state; the third leader entry,
    // index 2, gives \l "2".
    EXPECT_EQ(Code("KRVDLGGetIndexFieldCode"), CString(u"INDEX \\c \"3\"\\r \\l \"2\""));

    static const struct {
        const char16_t* pszTyped;
        const char16_t* pszCode;
    } kColumns[] = {{u"0", u"INDEX \\c \"1\""}, {u"25", u"INDEX \\c \"10\""}, {u"-4", u"INDEX \\c \"10\""}};
    // The columns are held between 1 and 10. 0 goes up to 1, but -4 ends at 10 and not at the
    // lower limit.
    for (const auto& test : kColumns) {
        SCOPED_TRACE(CString(test.pszTyped));
        CString strShown;
        Host().QueueStep([&] {
            // Turning off the alignment drops both \r and \l, which leaves the column switch alone
            // in the expected codes.
            Click(44150);
            ::SetWindowTextW(Item(44050), test.pszTyped);
            ::SendMessageW(::GetParent(Item(44050)), WM_COMMAND, MAKEWPARAM(44050, EN_KILLFOCUS),
                           reinterpret_cast<LPARAM>(Item(44050)));
            // Read after the EN_KILLFOCUS sent by hand, since setting the text moves no focus. The
            // edit must already show the clamped number that the code will carry.
            strShown = attrib_sheet_script::ControlText(Item(44050));
            Press(IDOK);
        });
        const CString strCode = Code("KRVDLGGetIndexFieldCode");
        EXPECT_EQ(strCode, CString(test.pszCode));
        EXPECT_EQ(u"INDEX \\c \"" + strShown + u"\"", strCode);
    }

    Host().QueueStep([] { Press(IDCANCEL); });
    EXPECT_EQ(Code("KRVDLGGetIndexFieldCode"), CString(u"<cancelled>"));
}

TEST_F(FieldDialogsTest, TheTocCodeFollowsTheSwitchesAndNotTheLevels)
{
    Host().QueueStep([] { Press(IDOK); });
    // The code of an untouched dialog; the cases below change one or two switches against it.
    EXPECT_EQ(Code("KRVDLGGetTocFieldCode"), CString(u"TOC \\E 1 \\O \"1-9\""));

    Host().QueueStep([] {
        Click(44153);
        Click(44154);
        Press(IDOK);
    });
    // The two clicks turn \O "1-9" off and \F on, while \E 1 stays.
    EXPECT_EQ(Code("KRVDLGGetTocFieldCode"), CString(u"TOC \\E 1 \\F"));

    // Clearing the page numbers disables the alignment, which stays ticked: no \P switch.
    bool bAlignEnabled = true, bLeadersEnabled = true;
    CString strRow;
    Host().QueueStep([&] {
        Click(44150);
        bAlignEnabled = Enabled(44151);
        bLeadersEnabled = Enabled(44250);
        ::SetWindowTextW(Item(44052), u"0");
        ::SendMessageW(::GetParent(Item(44052)), WM_COMMAND, MAKEWPARAM(44052, EN_KILLFOCUS),
                       reinterpret_cast<LPARAM>(Item(44052)));
        // The level typed as 0 shows in this row's text only; the code below still has the \O
        // "1-9" of the untouched dialog.
        strRow = attrib_sheet_script::ControlText(Item(44002));
        Press(IDOK);
    });
    EXPECT_EQ(Code("KRVDLGGetTocFieldCode"), CString(u"TOC \\N \\E 1 \\O \"1-9\""));
    EXPECT_FALSE(bAlignEnabled);
    EXPECT_FALSE(bLeadersEnabled);
    EXPECT_EQ(strRow, CString(u"\u3000 标题 3"));

    Host().QueueStep([] {
        Click(44151);
        ::SendMessageW(Item(44250), CB_SETCURSEL, 0, 0);
        Press(IDOK);
    });
    // Each call opens a fresh dialog, so the earlier clicks do not count. With page numbers on and
    // the alignment cleared, \P with a blank appears, and \E is gone with the first leader entry
    // chosen.
    EXPECT_EQ(Code("KRVDLGGetTocFieldCode"), CString(u"TOC \\P \" \" \\O \"1-9\""));
}

class FieldXEDialogTest : public FieldDialogsTest {
protected:
    HWND Show() const
    {
        // Returns at once with the dialog left open, so the tests send messages to it without
        // queueing steps.
        EXPECT_EQ(Export<int (*)(void*)>("KRVDLGShowFieldXEDlg")(note_field_fake::DocumentHandle()), 1);
        return ::GetActiveWindow();
    }
    static void Set(HWND hDlg, int nID, const char16_t* pszText) { ::SetDlgItemTextW(hDlg, nID, pszText); }
};

TEST_F(FieldXEDialogTest, MarkingTheSelectedEntryInsertsItsXECodeAndTheDialogStaysForTheNext)
{
    // Set before showing, because the dialog takes its main entry from the selection when it
    // opens.
    g_document.strSelection = u"光合作用";
    const HWND hDlg = Show();
    ASSERT_NE(hDlg, nullptr);
    EXPECT_EQ(attrib_sheet_script::ControlText(::GetDlgItem(hDlg, 44050)), CString(u"光合作用"));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hDlg, IDOK)));
    EXPECT_EQ(::IsDlgButtonChecked(hDlg, 44200), static_cast<UINT>(BST_CHECKED));
    Set(hDlg, 44051, u"guanghe");
    Set(hDlg, 44052, u"叶绿体");
    Set(hDlg, 44053, u"yelüti");
    ::CheckDlgButton(hDlg, 44150, BST_CHECKED);
    ::CheckDlgButton(hDlg, 44151, BST_CHECKED);
    ::SendMessageW(hDlg, WM_COMMAND, IDOK, 0);
    // Stops the test before element 0 of an empty list is read.
    ASSERT_EQ(g_document.arrInserted.size(), 1u);
    // Main and sub entry are joined by a colon, and so are their readings after \y. The \t text is
    // the dialog's own default, as no test step filled it, and the two ticked boxes give \b and
    // \i.
    EXPECT_EQ(g_document.arrInserted[0], u"XE 光合作用:叶绿体 \\y guanghe:yelüti \\t 请参阅 \\b \\i");
    EXPECT_TRUE(::IsWindowVisible(hDlg));

    // Cancel hides; a second call shows the same dialog again.
    ::SendMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(::IsWindowVisible(hDlg));
    // The same window handle shows that Cancel hid the dialog instead of destroying it, so its
    // state can carry over to the next showing.
    EXPECT_EQ(Show(), hDlg);
    EXPECT_TRUE(::IsWindowVisible(hDlg));
    // Only this export really ends the dialog. TearDown calls it once more and ignores the result.
    ASSERT_EQ(Export<int (*)()>("KRVDLGDestroyFieldXEDlg")(), 1);
    EXPECT_FALSE(::IsWindow(hDlg));
}

TEST_F(FieldXEDialogTest, EntriesThatWouldBreakTheCodeOrMakeItTooLongAreRefusedAndNothingIsInserted)
{
    g_document.strSelection = u"x";
    const HWND hDlg = Show();
    ASSERT_NE(hDlg, nullptr);
    // 1100 characters make the code too long, quotes and backslashes would be read as part of the
    // field's syntax, and an empty main entry has nothing to mark. The empty case has to stay last
    // for the check after the loop.
    static const struct {
        int nID;
        std::u16string strText;
    } kCases[] = {
        {44050, std::u16string(1100, u'长')},
        {44050, u"a\"b"},
        {44051, u"pin\\yin"},
        {44054, u"see \"x\""},
        {44050, u""},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.nID);
        // Clears the recorded boxes, so that exactly one per case can be expected.
        Host().Reset();
        // The dialog stays open across the cases and keeps its texts, so the valid values are put
        // back before one of them is spoiled.
        Set(hDlg, 44050, u"x");
        Set(hDlg, 44051, u"");
        Set(hDlg, 44054, u"请参阅");
        Set(hDlg, test.nID, test.strText.c_str());
        ::SendMessageW(hDlg, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(g_document.arrInserted.empty());
        EXPECT_EQ(Host().GetMessageBoxes().size(), 1u);
    }
    // Only the box of the last case is left after the resets, the one for the empty main entry.
    EXPECT_EQ(Host().GetMessageBoxes()[0].strText, CString(u"请输入主索引项！"));
}

TEST_F(FieldXEDialogTest, TheDialogGoesWhenTheLibraryIsUnloaded)
{
    const HWND hDlg = Show();
    ASSERT_TRUE(::IsWindow(hDlg));
    // Unloaded while the dialog is still open, without the destroy export being called first.
    FreeLibrary(m_hOrvane);
    // Keeps TearDown from looking up an export in the library that has just been released.
    m_hOrvane = nullptr;
    EXPECT_FALSE(::IsWindow(hDlg));
}

} // namespace field_dialogs_test
