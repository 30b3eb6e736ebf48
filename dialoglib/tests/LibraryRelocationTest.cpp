// The graphics library's relocation: the path rules on Windows paths, and the command over
// real folders with the choice and the folder answered for the user and a test engine that
// takes or refuses the new path.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "dialoglib/DirDialog.h"
#include "dialoglib/KrvEngine.h"
#include "dialoglib/LibraryRelocation.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/WinUser.h"

extern "C" int KRVDLGSetEngineInterface(const KrvEngineInterface* pInterface);

namespace library_relocation_test {

namespace fs = std::filesystem;

// The table covers the borders of "inside": "pictures2" shares the library's leading text but lies
// beside it, letter case is ignored, and the library itself counts as inside. Its parent does not,
// although relocating there gives the library's present path again.
TEST(LibraryPathRules, TheRulesOnWindowsPaths)
{
    using namespace libpath;
    static const struct {
        LPCWSTR pszFolder;
        LPCWSTR pszLibrary;
        LPCWSTR pszRelocated;
        BOOL bInside;
    } kCases[] = {
        {u"D:\\new", u"C:\\lib\\pictures", u"D:\\new\\pictures", FALSE},
        {u"D:\\new\\", u"C:\\lib\\pictures\\", u"D:\\new\\pictures", FALSE},
        {u"C:\\lib\\pictures2", u"C:\\lib\\pictures", u"C:\\lib\\pictures2\\pictures", FALSE},
        {u"c:\\LIB\\Pictures", u"C:\\lib\\pictures\\", u"c:\\LIB\\Pictures\\pictures", TRUE},
        {u"C:\\lib\\pictures\\animals", u"C:\\lib\\pictures", u"C:\\lib\\pictures\\animals\\pictures", TRUE},
        {u"C:\\lib", u"C:\\lib\\pictures", u"C:\\lib\\pictures", FALSE},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(Utf16ToUtf8(c.pszFolder));
        EXPECT_EQ(RelocatedPath(c.pszFolder, c.pszLibrary), CString(c.pszRelocated));
        EXPECT_EQ(IsInsideLibrary(c.pszFolder, c.pszLibrary), c.bInside);
    }
    // Without a separator there is no last component, so the result is empty and not the text
    // itself.
    EXPECT_EQ(LastComponent(u"pictures"), CString());
    EXPECT_EQ(LastComponent(u"C:\\lib\\pictures\\"), CString(u"pictures"));
    // An empty path stays empty; a separator added to it would turn it into a root.
    EXPECT_EQ(EnsureTrailingSeparator(u"", u"\\"), CString());
    EXPECT_EQ(EnsureTrailingSeparator(u"D:\\new", u"\\"), CString(u"D:\\new\\"));
    // Only one separator is removed, even when two stand at the end.
    EXPECT_EQ(StripTrailingSeparator(u"D:\\new\\\\", u"\\"), CString(u"D:\\new\\"));
    EXPECT_EQ(StripTrailingSeparator(u"", u"\\"), CString());
}

// Takes the place of a browser window: it hands out the current library path, and the count of
// ShowLibrary calls tells whether the command really switched the library or left it.
class CTestBrowser : public CGraphicsLibraryBrowserSite {
public:
    CString GetLibraryPath() const override { return m_strPath; }
    void ShowLibrary(const CString& strPath) override
    {
        m_strPath = strPath;
        ++m_nRefills;
    }
    CWnd* GetOwnerWindow() override { return nullptr; }
    CString m_strPath;
    int m_nRefills = 0;
};

// What the test engine answered and was asked.
int g_nEngineAnswer = 1;
// The engine entry is a plain function pointer, so its lambda can capture nothing and has to keep
// its answer and what it was asked in globals.
CString g_strEngineAsked;

class LibraryRelocationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Host().Reset();
        // The process number in the name keeps test processes running at the same time out of each
        // other's folders.
        m_root = fs::temp_directory_path() / ("orvane-relocation-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "lib" / "pictures");
        // A sibling whose name begins with the library's name, for the case where a mere
        // comparison of leading text would wrongly take it as inside.
        fs::create_directories(m_root / "lib" / "pictures2");
        fs::create_directories(m_root / "new");
        std::ofstream(m_root / "lib" / "pictures" / "flower.lqh") << "item";
        m_browser.m_strPath = Path("lib/pictures");
        KrvEngineInterface engine{};
        engine.pfnSetQVHLibPath = [](const WCHAR* pszPath) {
            g_strEngineAsked = pszPath;
            return g_nEngineAnswer;
        };
        ASSERT_EQ(KRVDLGSetEngineInterface(&engine), 1);
        // The globals outlive each test, so the answer is set back to acceptance and the recorded
        // path emptied here.
        g_nEngineAnswer = 1;
        g_strEngineAsked.Empty();
    }
    void TearDown() override
    {
        // Registering an empty table unbinds the test's function, so later tests in the process do
        // not find it.
        const KrvEngineInterface none{};
        (void)KRVDLGSetEngineInterface(&none);
        fs::remove_all(m_root);
        Host().Reset();
    }
    static CHeadlessHost& Host() { return CHeadlessHost::Get(); }
    CString Path(const char* pszRelative) const { return Utf8ToUtf16((m_root / pszRelative).string()); }
    // Prepares both answers the command needs: the step presses the choice in the active dialog,
    // then the folder picker receives the folder. Call it before RelocateGraphicsLibrary, which
    // does not return while a dialog is waiting.
    void Answer(UINT nChoice, const CString& strFolder)
    {
        // The choice is captured by value because the step runs after this function has returned.
        Host().QueueStep([nChoice] { ::SendMessageW(::GetActiveWindow(), WM_COMMAND, nChoice, 0); });
        CommonDialogAnswer answer;
        answer.nResult = IDOK;
        answer.arrStrings = {strFolder};
        Host().QueueCommonDialogAnswer(answer);
    }
    fs::path m_root;
    CTestBrowser m_browser;
};

// The folder picker of the browsers: a root that is no folder fails before anything shows; a
// chosen folder gives its path and its folder icon's index; an empty title is "Select directory".
TEST_F(LibraryRelocationTest, TheDirDialogChoosesAFolderUnderItsRootWithItsIconIndex)
{
    // With a root that does not exist the call must fail without opening the picker, so no dialog
    // is recorded.
    CDirDialog missing;
    missing.m_strInitRoot = Path("nowhere");
    EXPECT_FALSE(missing.DoBrowse());
    EXPECT_TRUE(Host().GetCommonDialogs().empty());

    CDirDialog dlg;
    dlg.m_strInitRoot = Path("lib");
    dlg.m_strSelDir = Path("lib/pictures");
    CommonDialogAnswer answer;
    answer.nResult = IDOK;
    answer.arrStrings = {Path("new")};
    Host().QueueCommonDialogAnswer(answer);
    // The picker is answered with OK, but "new" lies outside the root "lib", so the choice must be
    // refused.
    EXPECT_FALSE(dlg.DoBrowse());
    answer.arrStrings = {Path("lib/pictures2")};
    Host().QueueCommonDialogAnswer(answer);
    ASSERT_TRUE(dlg.DoBrowse());
    EXPECT_EQ(dlg.m_strPath, Path("lib/pictures2"));
    EXPECT_GE(dlg.m_iImageIndex, 0);
    const auto arrDialogs = Host().GetCommonDialogs();
    // Two and not three, because the missing root never reached the picker. Index 1 is therefore
    // the accepted call.
    ASSERT_EQ(arrDialogs.size(), 2u);
    EXPECT_EQ(arrDialogs[1].strTitle, CString(u"Select directory"));
    // The refused choice before it must not have changed the folder from which the picker starts.
    EXPECT_EQ(arrDialogs[1].strInitial, Path("lib/pictures"));
}

TEST_F(LibraryRelocationTest, ACopyIntoAFolderBesideTheLibraryGoesOnAndTheEngineTakesTheNewPath)
{
    // The target lies beside the library and only its name begins alike, so the copy must not be
    // stopped as one into the library itself.
    Answer(IDC_RELOCATE_COPY, Path("lib/pictures2"));
    RelocateGraphicsLibrary(m_browser);
    EXPECT_TRUE(fs::exists(m_root / "lib" / "pictures2" / "pictures" / "flower.lqh"));
    // A copy leaves the original where it was.
    EXPECT_TRUE(fs::exists(m_root / "lib" / "pictures" / "flower.lqh"));
    EXPECT_EQ(g_strEngineAsked, Path("lib/pictures2/pictures"));
    EXPECT_EQ(m_browser.m_strPath, Path("lib/pictures2/pictures"));
    // The browser is to be filled again exactly once, after the engine has accepted the path.
    EXPECT_EQ(m_browser.m_nRefills, 1);
    const auto arrDialogs = Host().GetCommonDialogs();
    ASSERT_EQ(arrDialogs.size(), 1u);
    EXPECT_TRUE(Host().GetMessageBoxes().empty());
}

TEST_F(LibraryRelocationTest, AMoveTheEngineRefusesIsMovedBackAndTheUserTold)
{
    // An answer of 0 from the engine means it does not take the path. By then the folder has been
    // moved, so the command has to undo that.
    g_nEngineAnswer = 0;
    Answer(IDC_RELOCATE_MOVE, Path("new"));
    RelocateGraphicsLibrary(m_browser);
    // The engine must have been asked with the new path; otherwise the old folder would be in
    // place simply because nothing had been moved.
    EXPECT_EQ(g_strEngineAsked, Path("new/pictures"));
    EXPECT_TRUE(fs::exists(m_root / "lib" / "pictures" / "flower.lqh"));
    EXPECT_FALSE(fs::exists(m_root / "new" / "pictures"));
    // The browser still shows the old path, which is valid again after the move back, so it needs
    // no refill.
    EXPECT_EQ(m_browser.m_nRefills, 0);
    const auto arrBoxes = Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, CString(u"Error"));
}

TEST_F(LibraryRelocationTest, ANewLibraryIsAnEmptyFolderAndTheLibraryItselfOrAnUnboundEngineDoNothing)
{
    Answer(IDC_RELOCATE_NEW, Path("new"));
    RelocateGraphicsLibrary(m_browser);
    EXPECT_TRUE(fs::is_directory(m_root / "new" / "pictures"));
    EXPECT_FALSE(fs::exists(m_root / "new" / "pictures" / "flower.lqh"));
    EXPECT_EQ(m_browser.m_strPath, Path("new/pictures"));

    m_browser.m_strPath = Path("lib/pictures");
    // The first part recorded a path here. It is cleared so that the check below can tell whether
    // the engine was asked again.
    g_strEngineAsked.Empty();
    // Choosing the library as its own target counts as inside it, so nothing is copied and the
    // engine is not asked.
    Answer(IDC_RELOCATE_COPY, Path("lib/pictures"));
    RelocateGraphicsLibrary(m_browser);
    EXPECT_TRUE(g_strEngineAsked.IsEmpty());
    EXPECT_EQ(m_browser.m_strPath, Path("lib/pictures"));

    const KrvEngineInterface none{};
    ASSERT_EQ(KRVDLGSetEngineInterface(&none), 1);
    // Clears the dialogs recorded so far, so the two checks below speak only of the call with the
    // unbound engine, which must end before it asks the user anything.
    Host().Reset();
    RelocateGraphicsLibrary(m_browser);
    EXPECT_TRUE(Host().GetCommonDialogs().empty());
    EXPECT_TRUE(Host().GetMessageBoxes().empty());
}

} // namespace library_relocation_test
