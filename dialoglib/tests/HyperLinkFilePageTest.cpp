// The hyperlink export's file and web page on the headless host: the shell places it lists by
// full path (the current folder stays), entering and leaving folders in the look-in list, a
// favourite's and the home page's address, and typed addresses as the field code takes them.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialoglib/tests/AttribSheetScript.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "platform/base/Registry.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ShellNamespace.h"
#include "platform/ui/WinMessages.h"

namespace hyperlink_file_page_test {

using HyperLinkFn = int (*)(void*, WCHAR*, WCHAR*);
// Each buffer handed to the export holds 1024 WCHARs including the terminating zero, so the
// longest text it can carry is 1023 units.
constexpr int kUnits = 1024;
constexpr WCHAR kHomePageKey[] = u"Software\\Microsoft\\Internet Explorer\\Main";

HWND Dialog() { return ::GetActiveWindow(); }
HWND Item(int nID) { return attrib_sheet_script::FindControl(Dialog(), nID); }
// The handle is looked up again on each call and the result dereferenced unchecked, so this may be
// used only while the dialog is open, that is inside a queued step.
CListCtrl& List() { return *static_cast<CListCtrl*>(CWnd::FromHandle(Item(44300))); }
CComboBox& LookIn() { return *static_cast<CComboBox*>(CWnd::FromHandle(Item(44975))); }

std::string TextOf(int nID)
{
    WCHAR sz[kUnits] = {};
    ::GetWindowTextW(Item(nID), sz, kUnits);
    return Utf16ToUtf8(CString(sz));
}

// The command goes to the control's own parent, which need not be the top dialog when the control
// sits on a page. It is sent, not posted, so its effects can be read as soon as this returns.
void Press(int nID) { ::SendMessageW(::GetParent(Item(nID)), WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(Item(nID))); }

void DoubleClickItem(int nItem)
{
    // The notification header below carries no item index, so the selection has to be in place
    // first to tell which item was meant.
    List().SetItemState(nItem, LVIS_SELECTED, LVIS_SELECTED);
    NMHDR hdr{Item(44300), 44300, NM_DBLCLK};
    ::SendMessageW(::GetParent(Item(44300)), WM_NOTIFY, 44300, reinterpret_cast<LPARAM>(&hdr));
}

void ChooseLookIn(int nEntry)
{
    // Setting the selection from code raises no CBN_SELCHANGE, so the notification is sent by
    // hand. Without it the list would go on showing the former folder.
    LookIn().SetCurSel(nEntry);
    ::SendMessageW(::GetParent(Item(44975)), WM_COMMAND, MAKEWPARAM(44975, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(44975)));
}

std::vector<std::string> ListedTexts()
{
    std::vector<std::string> arr;
    for (int n = 0; n < List().GetItemCount(); ++n)
        arr.push_back(Utf16ToUtf8(List().GetItemText(n, 0)));
    return arr;
}

std::string CurrentFolder()
{
    char sz[4096] = {};
    return ::getcwd(sz, sizeof(sz)) != nullptr ? sz : "";
}

class HyperLinkFilePageTest : public OrvaneHeadlessTest {
protected:
    void SetUp() override
    {
        OrvaneHeadlessTest::SetUp();
        m_pfn = Export<HyperLinkFn>("KRVDLGGetHyperLinkURL");
        ASSERT_NE(m_pfn, nullptr);
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        m_root = std::filesystem::path(pszRoot != nullptr ? pszRoot : "/tmp") / "hyperlink-file-page";
        std::filesystem::remove_all(m_root);
        // The tests rely on this tree by index: in "desk" the items are a, b, c and x.txt, so item
        // 2 is "c", and "docs" has "sub" as item 0.
        for (const char* pszFolder : {"desk/a", "desk/b", "desk/c/inner", "docs/sub/deeper", "config", "data/Favorites/新闻"})
            std::filesystem::create_directories(m_root / pszFolder);
        std::ofstream(m_root / "desk/x.txt") << "x";
        // This file makes "desk" the desktop and "docs" the documents folder, so the first two
        // look-in entries show contents the tests know.
        std::ofstream(m_root / "config/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"" << (m_root / "desk").string()
                                                          << "\"\nXDG_DOCUMENTS_DIR=\"" << (m_root / "docs").string() << "\"\n";
        // The lower-case "url=" line comes first and must be passed over. The address itself
        // contains "URL=" again, which must survive when the prefix is removed.
        std::ofstream(m_root / "data/Favorites/新闻/a.url") << "[InternetShortcut]\r\nurl=http://no\r\nURL=https://a.example/URL=b\r\n";
        std::ofstream(m_root / "data/Favorites/empty.url") << "[InternetShortcut]\r\n";
        // Both values are saved before the setenv calls below replace them, since TearDown puts
        // them back for the rest of the process.
        Remember("XDG_CONFIG_HOME", m_strConfig);
        Remember("XDG_DATA_HOME", m_strData);
        ::setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
    }
    void TearDown() override
    {
        Restore("XDG_CONFIG_HOME", m_strConfig);
        Restore("XDG_DATA_HOME", m_strData);
        // A start page written by one test must not reach the next: one of them depends on the key
        // having no such value.
        RegDeleteTree(HKEY_CURRENT_USER, kHomePageKey);
        RegDeleteKey(HKEY_CURRENT_USER, kHomePageKey);
        std::filesystem::remove_all(m_root);
        OrvaneHeadlessTest::TearDown();
    }
    static void Remember(const char* pszName, std::string& str)
    {
        const char* psz = std::getenv(pszName);
        // A single zero character stands for "not set". An environment value cannot contain one,
        // so this stays distinct from a variable set to an empty text.
        str = psz != nullptr ? psz : std::string(1, '\0');
    }
    static void Restore(const char* pszName, const std::string& str)
    {
        if (str == std::string(1, '\0'))
            ::unsetenv(pszName);
        else
            ::setenv(pszName, str.c_str(), 1);
    }
    // Steps and answers have to be queued before this call, because it returns only once a step
    // has closed the dialog. The tests expect 1 after IDOK and 0 after IDCANCEL.
    int Run() { return m_pfn(nullptr, m_szCode, m_szDisplay); }
    std::string Code() const { return Utf16ToUtf8(CString(m_szCode)); }
    std::string Path(const char* pszRelative) const { return (m_root / pszRelative).string(); }

    HyperLinkFn m_pfn = nullptr;
    std::filesystem::path m_root;
    std::string m_strConfig, m_strData;
    // The buffers live as long as the test, so a second Run starts with what the first one left in
    // them.
    WCHAR m_szCode[kUnits] = {};
    WCHAR m_szDisplay[kUnits] = {};
};

TEST_F(HyperLinkFilePageTest, PlacesAreListedByFullPathAndEnteredFoldersJoinTheLookInList)
{
    const std::string strBefore = CurrentFolder();
    // The number of drives depends on the host, so the expected index is computed from it and not
    // fixed.
    const int nDrives = static_cast<int>(GetShellDrives().size());
    // The step only records, and the checks follow after Run. The starting values match no
    // expected result, so a step that never ran fails the test.
    std::vector<std::string> arrRoot, arrInner;
    std::string strPicked;
    int nAfterEntering = -1, nAfterUp = -1, nNested = -1, nNestedLevel = -1, nDeeperLevel = -1, nBackUp = -1;
    BOOL bUpAtRoot = TRUE;
    int nUpFromDrive = -1;
    CString strComputer;
    Host().QueueStep([&] {
        bUpAtRoot = ::IsWindowEnabled(Item(44101));
        // Up from the root drive goes to the computer.
        ChooseLookIn(3);
        Press(44101);
        nUpFromDrive = LookIn().GetCurSel();
        ChooseLookIn(0);
        arrRoot = ListedTexts();
        // Selecting alone must already put the full path into the address box; it is read before
        // the double-click enters the folder.
        List().SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        strPicked = TextOf(44051);
        DoubleClickItem(2);
        nAfterEntering = LookIn().GetCurSel();
        arrInner = ListedTexts();
        Press(44101);
        nAfterUp = LookIn().GetCurSel();
        // From the documents entry at 1, entering "sub" must insert it directly below at 2, with
        // level 2 as its item data.
        ChooseLookIn(1);
        DoubleClickItem(0);
        nNested = LookIn().GetCurSel();
        nNestedLevel = static_cast<int>(LookIn().GetItemData(nNested));
        // Read while "sub" occupies entry 2: the computer, found at 2 earlier, must have been
        // pushed down to 3.
        LookIn().GetLBText(3, strComputer);
        // One level further, "deeper" gets level 3, and going up from it must select "sub" at 2
        // again.
        DoubleClickItem(0);
        nDeeperLevel = static_cast<int>(LookIn().GetItemData(LookIn().GetCurSel()));
        Press(44101);
        nBackUp = LookIn().GetCurSel();
        ::SendMessageW(Dialog(), WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(bUpAtRoot);
    EXPECT_EQ(nUpFromDrive, 2);
    EXPECT_EQ(Utf16ToUtf8(strComputer), "我的电脑");
    EXPECT_EQ(arrRoot, (std::vector<std::string>{"a", "b", "c", "x.txt"}));
    EXPECT_EQ(strPicked, Path("desk/c"));
    // Three entries for desktop, documents and computer, then the drives, then "c" as the third of
    // a, b and c. With one drive that is index 6.
    EXPECT_EQ(nAfterEntering, 3 + nDrives + 2);
    EXPECT_EQ(arrInner, (std::vector<std::string>{"inner"}));
    EXPECT_EQ(nAfterUp, 0);
    EXPECT_EQ(nNested, 2);
    EXPECT_EQ(nNestedLevel, 2);
    EXPECT_EQ(nDeeperLevel, 3);
    EXPECT_EQ(nBackUp, 2);
    EXPECT_EQ(CurrentFolder(), strBefore);
}

TEST_F(HyperLinkFilePageTest, AFavouriteAndTheHomePageGiveTheirAddresses)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kHomePageKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr), ERROR_SUCCESS);
    const std::u16string strHome = u"https://home.example/";
    RegSetValueEx(hKey, u"Start Page", 0, REG_SZ, reinterpret_cast<const BYTE*>(strHome.c_str()),
                  static_cast<DWORD>((strHome.size() + 1) * sizeof(char16_t)));
    RegCloseKey(hKey);
    // The walk takes the subfolder first: its "a.url" is command 1, "empty.url" command 2.
    std::string strEmpty, strHomeShown;
    // This answer serves the first press of 44103. The second answer is queued inside the step,
    // just before the press that uses it.
    Host().QueueMenuAnswer(2);
    Host().QueueStep([&] {
        Press(44103);
        strEmpty = TextOf(44050);
        Press(44102);
        strHomeShown = TextOf(44051);
        // The favourite is chosen after the home page, so its address must replace the one already
        // shown.
        Host().QueueMenuAnswer(1);
        Press(44103);
        ::SendMessageW(Dialog(), WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(strEmpty, "no url");
    EXPECT_EQ(strHomeShown, "https://home.example/");
    EXPECT_EQ(Code(), "HYPERLINK \"https://a.example/URL=b\"");
    EXPECT_EQ(Utf16ToUtf8(CString(m_szDisplay)), "https://a.example/URL=b");
}

TEST_F(HyperLinkFilePageTest, AFileBrowsedAfterTheHomePageGivesTheCodeOfAFile)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kHomePageKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr), ERROR_SUCCESS);
    // The key now exists but has no "Start Page" value, which is the case under test.
    RegCloseKey(hKey);
    CommonDialogAnswer answer;
    answer.nResult = IDOK;
    answer.arrStrings = {Utf8ToUtf16(Path("desk/x.txt"))};
    // Different from the expected empty text, so the check cannot pass without the step having
    // run.
    std::string strHomeShown = "unset";
    Host().QueueStep([&] {
        // Without the value the button puts an empty text in.
        Press(44102);
        strHomeShown = TextOf(44051);
        Host().QueueCommonDialogAnswer(answer);
        Press(44104);
        ::SendMessageW(Dialog(), WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(strHomeShown, "");
    EXPECT_EQ(Code(), "HYPERLINK \"" + Path("desk/x.txt") + "\"");
    EXPECT_EQ(Utf16ToUtf8(CString(m_szDisplay)), Path("desk/x.txt"));
    const auto arrDialogs = Host().GetCommonDialogs();
    ASSERT_FALSE(arrDialogs.empty());
    EXPECT_EQ(arrDialogs.back().strKind, u"open");
}

TEST_F(HyperLinkFilePageTest, ATypedWebAddressIsEscapedAndAFileAddressWithABackslashIsRefused)
{
    BOOL bOkWithoutText = TRUE;
    Host().QueueStep([&] {
        ::SetWindowTextW(Item(44051), u"https://a.example/?q=\"1\"");
        ::SetFocus(Item(44051));
        ::SetFocus(Item(44050));
        // With an address but no display text, OK must be disabled.
        bOkWithoutText = ::IsWindowEnabled(Item(IDOK));
        ::SetWindowTextW(Item(44050), u"链接");
        ::SendMessageW(Dialog(), WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(Run(), 1);
    EXPECT_FALSE(bOkWithoutText);
    EXPECT_EQ(Code(), "HYPERLINK \"https://a.example/?q=%221%22\"");

    BOOL bStillOpen = FALSE;
    // The target has no web scheme and holds a backslash and a quotation mark. Put into the code
    // as it is, it could be read as a further switch.
    Host().QueueStep([&] {
        ::SetWindowTextW(Item(44050), u"a");
        ::SetWindowTextW(Item(44051), u"a\\L \"b1");
        ::SetFocus(Item(44051));
        ::SetFocus(Item(44050));
        ::SendMessageW(Dialog(), WM_COMMAND, IDOK, 0);
        // Still visible after IDOK means the dialog refused to close, so IDCANCEL must follow or
        // Run would not return.
        bStillOpen = ::IsWindowVisible(Dialog());
        ::SendMessageW(Dialog(), WM_COMMAND, IDCANCEL, 0);
    });
    // The first run left a code starting with "H". The marker shows that a cancelled run writes
    // nothing into the caller's buffer.
    m_szCode[0] = u'k';
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(m_szCode[0], u'k');
    const auto arrBoxes = Host().GetMessageBoxes();
    ASSERT_FALSE(arrBoxes.empty());
    EXPECT_NE(arrBoxes.back().strText.Find(u"反斜杠"), -1);
}

} // namespace hyperlink_file_page_test
