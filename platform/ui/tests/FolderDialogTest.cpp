/*
 * Checks LumoraBrowseForFolder and LumoraIsFolderUnder, mostly against real folders in the
 * temporary directory. Two tests queue a ready-made answer in the headless host and look at what
 * the function makes of it; the other two let the dialog window appear and drive it from queued
 * steps and keys. Answers and steps have to be queued before the call, since they are used up
 * while it runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/ui/FolderDialog.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

namespace fs = std::filesystem;

class FolderDialogTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The process id keeps test processes running side by side out of each other's tree. Tests
        // of one process share the path, so TearDown must remove it before the next SetUp.
        m_root = fs::temp_directory_path() / ("folder-dialog-" + std::to_string(::getpid()));
        fs::create_directories(m_root / "b-second");
        fs::create_directories(m_root / "a-first");
        // The temporary stream closes at the end of the statement, so the file is on disk before a
        // test body runs.
        std::ofstream(m_root / "file.txt") << "x";
    }
    void TearDown() override
    {
        fs::remove_all(m_root);
        UiTest::TearDown();
    }
    CString Root() const { return Utf8ToUtf16(m_root.string()); }
    static void QueueAnswer(int nResult, const CString& strFolder)
    {
        CommonDialogAnswer answer;
        answer.nResult = nResult;
        answer.arrStrings = {strFolder};
        CHeadlessHost::Get().QueueCommonDialogAnswer(answer);
    }
    fs::path m_root;
};

TEST_F(FolderDialogTest, TheHostsAnswerIsTakenOnlyWhenItNamesAnExistingFolder)
{
    // The trailing slash is dropped from the answer: "/a-first/" comes back as "/a-first".
    QueueAnswer(IDOK, Root() + u"/a-first/");
    EXPECT_EQ(LumoraBrowseForFolder(nullptr, Root(), u"选择"), Root() + u"/a-first");
    const auto arrDialogs = CHeadlessHost::Get().GetCommonDialogs();
    ASSERT_EQ(arrDialogs.size(), 1u);
    EXPECT_EQ(arrDialogs[0].strKind, u"folder");
    EXPECT_EQ(arrDialogs[0].strInitial, Root());
    // The path exists but is a file, so even IDOK yields an empty string.
    QueueAnswer(IDOK, Root() + u"/file.txt");
    EXPECT_TRUE(LumoraBrowseForFolder(nullptr, Root(), u"选择").IsEmpty());
    // This folder does exist, so only the IDCANCEL result can empty the answer.
    QueueAnswer(IDCANCEL, Root());
    EXPECT_TRUE(LumoraBrowseForFolder(nullptr, Root(), u"选择").IsEmpty());
}

// A root bounds the answer: the root and what lies inside it, by whole components.
TEST_F(FolderDialogTest, UnderARootOnlyTheRootAndItsFoldersAreAnswered)
{
    const CString strRoot = Root() + u"/a-first";
    QueueAnswer(IDOK, Root() + u"/b-second");
    EXPECT_TRUE(LumoraBrowseForFolder(nullptr, strRoot, u"选择", strRoot).IsEmpty());
    QueueAnswer(IDOK, strRoot + u"/");
    EXPECT_EQ(LumoraBrowseForFolder(nullptr, strRoot, u"选择", strRoot), strRoot);
    // No folder "x" is ever created: being under a root is decided from the path text. Slash and
    // backslash count as the same, and a trailing slash on the root does not matter.
    EXPECT_TRUE(LumoraIsFolderUnder(strRoot + u"/x", strRoot));
    EXPECT_TRUE(LumoraIsFolderUnder(u"C:\\lib\\x", u"C:/lib/"));
    // "a-first-more" starts with the text of the root, so a plain prefix comparison would wrongly
    // accept it.
    EXPECT_FALSE(LumoraIsFolderUnder(strRoot + u"-more", strRoot));
    EXPECT_FALSE(LumoraIsFolderUnder(Root(), strRoot));
}

// In the window "上一级" at the root stays there, and a typed folder outside is refused.
TEST_F(FolderDialogTest, TheWindowGoesNoHigherThanItsRoot)
{
    fs::create_directories(m_root / "a-first" / "inner");
    const CString strRoot = Root() + u"/a-first";
    CHeadlessHost::Get().SetShowsCommonDialogs(TRUE);
    CString strShown;
    // Runs while the call below waits. If IDOK accepted "b-second", the window would close with
    // that folder and the result would not be empty; IDCANCEL ends the dialog after the refusal.
    CHeadlessHost::Get().QueueStep([&] {
        HWND hDlg = ::GetActiveWindow();
        ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(1153, BN_CLICKED), 0);
        WCHAR sz[512] = {};
        ::GetDlgItemTextW(hDlg, 1152, sz, 512);
        strShown = sz;
        ::SetDlgItemTextW(hDlg, 1152, Root() + u"/b-second");
        ::SendMessageW(hDlg, WM_COMMAND, IDOK, 0);
        ::SendMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(LumoraBrowseForFolder(nullptr, strRoot, u"选择", strRoot).IsEmpty());
    EXPECT_EQ(strShown, strRoot);
}

TEST_F(FolderDialogTest, TheWindowListsSubfoldersOpensOneAndAnswersTheFolderShown)
{
    CHeadlessHost::Get().SetShowsCommonDialogs(TRUE);
    std::vector<CString> arrListed;
    CString strTitle;
    CHeadlessHost::Get().QueueStep([&] {
        HWND hDlg = ::GetActiveWindow();
        WCHAR sz[64] = {};
        ::GetWindowTextW(hDlg, sz, 64);
        strTitle = sz;
        // LB_SETCURSEL sends no notification by itself, so the step selects item 1 and then sends
        // the double-click message by hand.
        HWND hList = ::GetDlgItem(hDlg, 1120);
        const int nCount = static_cast<int>(::SendMessageW(hList, LB_GETCOUNT, 0, 0));
        for (int n = 0; n < nCount; ++n) {
            WCHAR szItem[64] = {};
            ::SendMessageW(hList, LB_GETTEXT, n, reinterpret_cast<LPARAM>(szItem));
            arrListed.push_back(szItem);
        }
        ::SendMessageW(hList, LB_SETCURSEL, 1, 0);
        ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(1120, LBN_DBLCLK), reinterpret_cast<LPARAM>(hList));
    });
    // Queued after the step, so Enter meets a window that already shows "b-second".
    CHeadlessHost::Get().QueueKey(VK_RETURN);
    EXPECT_EQ(LumoraBrowseForFolder(nullptr, Root(), u"选择新扩展图形库的路径"), Root() + u"/b-second");
    EXPECT_EQ(strTitle, CString(u"选择新扩展图形库的路径"));
    // "file.txt" is absent because it is no folder, and "a-first" leads although SetUp creates it
    // second.
    const std::vector<CString> arrExpected = {u"a-first", u"b-second"};
    EXPECT_EQ(arrListed, arrExpected);
}

} // namespace
