// The break-character and graphics library exports through the loaded library: the three
// breaks the shipped template offers, and the browser storing the item the host has just
// written: deleted on Cancel, left in place on OK when the chosen path differs only in case.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "dialoglib/BreakCharDlg.h"
#include "dialoglib/BreakLibraryRecords.h"
#include "dialoglib/KrvEngine.h"
#include "dialoglib/LibraryRelocation.h"
#include "app/TreeCtrlLib.h"
#include "dialoglib/tests/AttribSheetScript.h"
#include "dialoglib/tests/HostEngineTest.h"
#include "graphics/DlgLibrary.h"
#include "graphics/LibraryItemInfo.h"
#include "graphics/tests/LibraryItemBytes.h"
#include "platform/ui/WinUser.h"

namespace break_library_exports_test {

namespace fs = std::filesystem;
using attrib_sheet_script::ControlText;
using attrib_sheet_script::FindControl;

using PFN_Break = int (*)(BREAKCHAR*);
using PFN_Library = int (*)(const WCHAR*, WCHAR*, const WCHAR*, int, const WCHAR*);

// Calls two exports of the loaded library by name and checks their return codes, the records or
// path buffers they write, and the files on disk. A call that opens a dialog returns only once it
// closes, so the tests queue their steps and button presses on the headless host beforehand, in
// the order the modal loops will take them. The library tests add a scratch folder with one item
// file, rebuilt for each test. The engine test also installs callbacks that keep their path in a
// global string.
class BreakLibraryExportsTest : public OrvaneHostEngineTest {};

TEST_F(BreakLibraryExportsTest, PageNextPageAndContinuousGiveTheirBreakKinds)
{
    auto pfn = Export<PFN_Break>("KRVDLGGetBreakCharDlg");
    ASSERT_NE(pfn, nullptr);
    // Offsets 3 and 4 share break kind 14, so the section number, 0 or 1, is what tells them
    // apart.
    static const struct {
        UINT nButton;
        SHORT nBreak;
        LONG nSection;
    } kCases[] = {{IDC_BREAK_PAGE, 12, 0}, {IDC_BREAK_PAGE + 3, 14, 0}, {IDC_BREAK_PAGE + 4, 14, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nButton);
        // Neither -1 is an expected result, so the checks pass only if OK wrote both fields.
        BREAKCHAR record{-1, -1};
        Host().QueueStep([&] { ::CheckRadioButton(::GetActiveWindow(), IDC_BREAK_PAGE, IDC_BREAK_ODD_PAGE, c.nButton); });
        QueueButton(IDOK);
        EXPECT_EQ(pfn(&record), 1);
        EXPECT_EQ(record.nBreakKind, c.nBreak);
        EXPECT_EQ(record.nSectionKind, c.nSection);
    }
    // Each flag starts at the opposite of its expected value, so a step that did not run fails the
    // checks.
    BOOL bColumnEnabled = TRUE, bOddShown = TRUE, bPageChecked = FALSE;
    Host().QueueStep([&] {
        HWND hDlg = ::GetActiveWindow();
        bColumnEnabled = ::IsWindowEnabled(::GetDlgItem(hDlg, IDC_BREAK_PAGE + 1));
        bOddShown = ::IsWindowVisible(::GetDlgItem(hDlg, IDC_BREAK_ODD_PAGE));
        bPageChecked = ::IsDlgButtonChecked(hDlg, IDC_BREAK_PAGE) == BST_CHECKED;
    });
    QueueButton(IDCANCEL);
    BREAKCHAR untouched{7, 7};
    EXPECT_EQ(pfn(&untouched), 0);
    EXPECT_EQ(untouched.nBreakKind, 7);
    EXPECT_FALSE(bColumnEnabled);
    EXPECT_FALSE(bOddShown);
    EXPECT_TRUE(bPageChecked);
}

class KrvLibraryExportTest : public BreakLibraryExportsTest {
protected:
    void SetUp() override
    {
        BreakLibraryExportsTest::SetUp();
        // The process id keeps test processes running at once out of each other's folders.
        m_root = fs::temp_directory_path() / ("orvane-library-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "animals");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the dialog opens. The text is no valid item, which the folder test below relies on.
        std::ofstream(m_root / "new.lqh") << "item";
    }
    void TearDown() override
    {
        fs::remove_all(m_root);
        BreakLibraryExportsTest::TearDown();
    }
    CString Root() const { return Utf8ToUtf16(m_root.string()); }
    // The host's in/out path buffer holding the item it wrote.
    void FillItemPath(WCHAR* pszPath) const
    {
        const CString strItem = Root() + u"/new.lqh";
        std::copy_n(strItem.GetString(), strItem.GetLength() + 1, pszPath);
    }
    fs::path m_root;
};

TEST_F(KrvLibraryExportTest, StoringCancelledDeletesTheItemFile)
{
    auto pfn = Export<PFN_Library>("KRVDLGGetLibrary");
    ASSERT_NE(pfn, nullptr);
    WCHAR szPath[kKrvLibraryPathUnits] = {};
    FillItemPath(szPath);
    CString strCaption;
    BOOL bDescriptionEnabled = FALSE, bModifyEnabled = TRUE;
    Host().QueueStep([&] {
        HWND hDlg = ::GetActiveWindow();
        strCaption = ControlText(hDlg);
        bDescriptionEnabled = ::IsWindowEnabled(::GetDlgItem(hDlg, IDC_LIBRARY_DESCRIPTION));
        bModifyEnabled = ::IsWindowEnabled(::GetDlgItem(hDlg, IDC_LIBRARY_MODIFY));
    });
    QueueButton(IDCANCEL);
    EXPECT_EQ(pfn(Root(), szPath, u"保存到图形库", kKrvLibraryStore, nullptr), 0);
    EXPECT_FALSE(fs::exists(m_root / "new.lqh"));
    EXPECT_EQ(strCaption, CString(u"保存到图形库"));
    EXPECT_TRUE(bDescriptionEnabled);
    EXPECT_FALSE(bModifyEnabled);
}

TEST_F(KrvLibraryExportTest, AnEmptyTitleIsRefusedAndTheSamePathInOtherCaseMovesNothing)
{
    auto pfn = Export<PFN_Library>("KRVDLGGetLibrary");
    WCHAR szPath[kKrvLibraryPathUnits] = {};
    FillItemPath(szPath);
    // This first OK meets an empty title: the message box is recorded and the dialog stays open,
    // so the next step still finds it active and can type the name.
    QueueButton(IDOK);
    Host().QueueStep([] { ::SetWindowTextW(::GetDlgItem(::GetActiveWindow(), IDC_LIBRARY_NAME), u"NEW"); });
    QueueButton(IDOK);
    EXPECT_EQ(pfn(Root() + u"\\", szPath, u"保存", kKrvLibraryStore, nullptr), 1);
    const auto arrBoxes = Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, CString(u"请输入标题"));
    // The disk keeps the lower-case name while the buffer below returns the case typed. Telling
    // the two files apart needs a file system that heeds case.
    EXPECT_TRUE(fs::exists(m_root / "new.lqh"));
    EXPECT_FALSE(fs::exists(m_root / "NEW.lqh"));
    EXPECT_EQ(CString(szPath), Root() + u"\\NEW.lqh");
}

TEST_F(KrvLibraryExportTest, AnotherFolderTakesTheMovedItemAndNoRootWithoutAnEngineShowsNothing)
{
    auto pfn = Export<PFN_Library>("KRVDLGGetLibrary");
    WCHAR szPath[kKrvLibraryPathUnits] = {};
    FillItemPath(szPath);
    Host().QueueStep([] {
        HWND hDlg = ::GetActiveWindow();
        CTreeCtrlLib* pTree = static_cast<CDlgLibrary*>(CWnd::FromHandle(hDlg))->GetTree();
        HTREEITEM hFolder = pTree->GetChildItem(pTree->GetLibRoot());
        while (hFolder != nullptr && pTree->GetItemText(hFolder) != u"animals")
            hFolder = pTree->GetNextSiblingItem(hFolder);
        // A failure here leaves only this step, not the test: the OK queued below is still taken.
        ASSERT_TRUE(pTree->SelectItem(hFolder));
        ::SetWindowTextW(::GetDlgItem(hDlg, IDC_LIBRARY_NAME), u"cat");
    });
    QueueButton(IDOK);
    EXPECT_EQ(pfn(Root(), szPath, u"保存", kKrvLibraryStore, nullptr), 1);
    EXPECT_FALSE(fs::exists(m_root / "new.lqh"));
    EXPECT_TRUE(fs::exists(m_root / "animals" / "cat.lqh"));
    // Without the engine the description goes into the moved file, which is no item here:
    // the library says so in its own text, and the move stands.
    const auto arrBoxes = Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, CString(u"所选文件不是Lumora图形文件或者文件被破坏！"));

    // An empty root leaves the library folder to the engine, and none is installed here.
    ExpectShowsNothing([&] { return pfn(u"", szPath, u"保存", 0, nullptr); });
}

// Replaces the file with a valid item carrying strText as its description. Binary mode keeps the
// bytes from being translated on platforms that alter line ends.
void WriteItem(const fs::path& path, const std::u16string& strText)
{
    const std::vector<BYTE> bytes = LibraryItemBytes(strText);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(KrvLibraryExportTest, WithoutTheEngineTheMovedItemKeepsTheDescriptionTyped)
{
    auto pfn = Export<PFN_Library>("KRVDLGGetLibrary");
    // Overwrites the text file from SetUp, so the description can be stored without the message
    // box seen in the previous test.
    WriteItem(m_root / "new.lqh", u"旧的");
    WCHAR szPath[kKrvLibraryPathUnits] = {};
    FillItemPath(szPath);
    Host().QueueStep([] {
        HWND hDlg = ::GetActiveWindow();
        ::SetWindowTextW(::GetDlgItem(hDlg, IDC_LIBRARY_NAME), u"dog");
        ::SetWindowTextW(::GetDlgItem(hDlg, IDC_LIBRARY_DESCRIPTION), u"一只狗");
    });
    QueueButton(IDOK);
    EXPECT_EQ(pfn(Root(), szPath, u"保存", kKrvLibraryStore, nullptr), 1);
    EXPECT_TRUE(Host().GetMessageBoxes().empty());
    WCHAR szDescription[64] = {};
    ASSERT_EQ(GetLibraryItemDescription(Utf8ToUtf16((m_root / "dog.lqh").string()), szDescription, 64), 0);
    EXPECT_EQ(CString(szDescription), CString(u"一只狗"));
}

// Lambdas without captures serve as the engine's callbacks, so the path they share lives here; the
// test sets it before the export runs.
CString g_strEngineLibrary;

TEST_F(KrvLibraryExportTest, TheMoveButtonStartsAnEmptyLibraryThatTheEngineTakesAndTheTreeShows)
{
    auto pfn = Export<PFN_Library>("KRVDLGGetLibrary");
    KrvEngineInterface engine{};
    engine.pfnSetQVHLibPath = [](const WCHAR* pszPath) {
        g_strEngineLibrary = pszPath;
        return 1;
    };
    // Copies at most nChars - 1 units and ends them with a zero: with nChars 4 and /tmp/x, three
    // units, /tm, are copied and the zero goes to index 3.
    engine.pfnGetQVHLibPath = [](WCHAR* pszPath, int nChars) {
        const int n = std::min(nChars - 1, g_strEngineLibrary.GetLength());
        std::copy_n(g_strEngineLibrary.GetString(), n, pszPath);
        pszPath[n] = 0;
        return 1;
    };
    UseEngine(engine);
    // Beside the library: a folder inside it would change nothing.
    const fs::path other = m_root.string() + "-other";
    fs::create_directories(other);
    // The export is called with an empty root, so this is the folder the dialog starts from.
    g_strEngineLibrary = Root();
    CString strShown;
    // Posted, so that the choice dialog's own loop takes the next step.
    Host().QueueStep([] {
        ::PostMessageW(::GetActiveWindow(), WM_COMMAND, MAKEWPARAM(IDC_LIBRARY_MOVE_FOLDER, BN_CLICKED), 0);
    });
    Host().QueueStep([] { ::SendMessageW(::GetActiveWindow(), WM_COMMAND, IDC_RELOCATE_NEW, 0); });
    CommonDialogAnswer answer;
    answer.nResult = IDOK;
    answer.arrStrings = {Utf8ToUtf16(other.string())};
    // Answers the folder picker that the command above opens; it must be waiting before the export
    // is called.
    Host().QueueCommonDialogAnswer(answer);
    // The choice dialog has closed again by this step, so the active window is the library dialog
    // and the cast holds.
    Host().QueueStep([&] {
        auto* pDlg = static_cast<CDlgLibrary*>(CWnd::FromHandle(::GetActiveWindow()));
        strShown = pDlg->GetLibraryFolder();
    });
    QueueButton(IDCANCEL);
    WCHAR szPath[kKrvLibraryPathUnits] = {};
    EXPECT_EQ(pfn(u"", szPath, u"选择", 0, nullptr), 0);
    // The new library takes the old folder's own name: orvane-library-12 becomes
    // orvane-library-12-other/orvane-library-12.
    const CString strNew = Utf8ToUtf16((other / m_root.filename()).string());
    EXPECT_EQ(g_strEngineLibrary, strNew);
    EXPECT_EQ(strShown, strNew);
    EXPECT_TRUE(fs::is_directory(other / m_root.filename()));
    EXPECT_TRUE(fs::exists(m_root / "new.lqh"));
    // This folder lies beside m_root, so TearDown would not remove it.
    fs::remove_all(other);
}

} // namespace break_library_exports_test
