/*
 * Checks the life of a recovery copy: made beside its document, rewritten by auto-save, reopened
 * or dropped at the next start, and removed on closing. The tests drive a real CAutoSave against a
 * fake document and a fake host that reads copies from disk. The list file and the copies in a
 * scratch folder are the state they share, so the checks compare records and flags with what lies
 * on disk. Within a test the order of calls matters, since each step starts from the flag and copy
 * the one before left. The last tests cover the stored settings and where the list file lies.
 */
#include "app/AutoSave.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/RecoverySite.h"
#include "app/tests/AppTestSupport.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/base/Path.h"
#include "platform/base/PrivateFile.h"
#include "mathkit/ProgramFolders.h"
#include "platform/base/Registry.h"

namespace auto_save_test {

namespace fs = std::filesystem;

// The state is public, so a test sets it directly and reads back what CAutoSave changed through
// the setters.
class CFakeDocument : public CRecoveryDocument {
public:
    CString GetPathName() const override { return m_strPathName; }
    CString GetTitle() const override { return m_strTitle; }
    BOOL IsModified() override { return m_bModified; }
    void SetModifiedFlag(BOOL bModified) override { m_bModified = bModified; }
    BOOL IsRecovered() const override { return m_bRecovered; }
    void SetRecovered(BOOL bRecovered, LPCWSTR pszPrevious) override
    {
        m_bRecovered = bRecovered;
        // A null previous path keeps the stored one, so the flag can be changed without losing it.
        if (pszPrevious != nullptr)
            m_strPrevious = pszPrevious;
    }
    CString GetPreviousPathName() const override { return m_strPrevious; }
    CString GetRecoveryCopyPath() const override { return m_strCopy; }
    void SetRecoveryCopyPath(LPCWSTR psz) override { m_strCopy = psz; }
    void SetRecoveredPathName(LPCWSTR psz) override { m_strPathName = psz; }
    void WriteDocumentImage(CMemFile& file, BOOL bWithHeader) override
    {
        // Throws before a byte is written, so the caller gets no partial image.
        if (m_bFailWrite)
            AfxThrowFileException(CFileException::diskFull);
        // With the header, "deck" becomes "HDR:deck". CFakeHost recognises a document by this
        // prefix, so the two must change together.
        const std::string strImage = (bWithHeader ? "HDR:" : "") + m_strContent;
        file.Write(strImage.data(), static_cast<UINT>(strImage.size()));
    }

    CString m_strPathName;
    CString m_strTitle = u"Untitled";
    CString m_strPrevious;
    CString m_strCopy;
    BOOL m_bModified = FALSE;
    BOOL m_bRecovered = FALSE;
    bool m_bFailWrite = false;
    std::string m_strContent = "deck";
};

class CFakeHost : public CRecoveryHost {
public:
    CRecoveryDocument* OpenRecoveryCopy(LPCWSTR pszCopyPath) override
    {
        // Recorded before the file is read, so a copy that turns out to be no document still
        // counts as tried.
        m_arrOpened.push_back(pszCopyPath);
        std::ifstream in(lumora::NativePath(CString(pszCopyPath)));
        std::string strContent((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. An empty or missing file yields an empty string and fails it too.
        if (strContent.rfind("HDR:", 0) != 0)
            return nullptr; // not a document
        auto pDocument = std::make_unique<CFakeDocument>();
        // Drops the four characters of "HDR:", so "HDR:slides" gives "slides".
        pDocument->m_strContent = strContent.substr(4);
        m_arrDocuments.push_back(std::move(pDocument));
        // The host keeps ownership. The pointer stays good when the vector grows, because the
        // documents themselves are on the heap.
        return m_arrDocuments.back().get();
    }
    std::vector<CString> m_arrOpened;
    std::vector<std::unique_ptr<CFakeDocument>> m_arrDocuments;
};

class AutoSaveTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        apptest::AppTest::SetUp();
        m_folder = apptest::MakeScratchFolder("auto-save");
        // Set before any copy is prepared, so that the records go to the scratch folder.
        m_autoSave.GetRecoveryList().SetPath(Wide(m_folder / "AutoSave.asn"));
        m_autoSave.SetEnabled(TRUE);
        // No such file is created; the tests need only the path, which decides the folder of the
        // copy and the name in the list.
        m_document.m_strPathName = Wide(m_folder / "Deck.lmd");
        m_document.m_strTitle = u"Deck.lmd";
    }
    static CString Wide(const fs::path& path) { return lumora::PathFromNative(path.string()); }
    // Gives an empty string for a missing file as well as an empty one, so comparing with "" does
    // not prove that the file exists.
    static std::string Content(const CString& strPath)
    {
        std::ifstream in(lumora::NativePath(strPath));
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    fs::path m_folder;
    CAutoSave m_autoSave;
    CFakeDocument m_document;
};

TEST_F(AutoSaveTest, APreparedCopyLiesBesideTheDocumentPrivateAndListed)
{
    // Set beforehand so that the check below shows that preparing a copy clears it.
    m_document.m_bRecovered = TRUE;
    m_autoSave.PrepareRecoveryCopy(m_document);
    const CString strCopy = m_document.m_strCopy;
    ASSERT_TRUE(IsRecoveryCopyPath(strCopy));
    EXPECT_EQ(CString(strCopy.Left(strCopy.ReverseFind(u'/'))), Wide(m_folder));
    EXPECT_FALSE(m_document.m_bRecovered);
    struct stat st {};
    ASSERT_EQ(::stat(lumora::NativePath(strCopy).c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const auto arr = m_autoSave.GetRecoveryList().Read();
    ASSERT_EQ(arr.size(), 1u);
    EXPECT_EQ(arr[0].strDocumentPath, Wide(m_folder / "Deck.lmd"));
    EXPECT_EQ(arr[0].strCopyPath, strCopy);
    // A new record is flagged from the start, although its copy is still empty. A start after an
    // early crash can therefore meet a flagged copy of no length.
    EXPECT_EQ(arr[0].wFlag, 1);

    // Off, or while copies are reopened, nothing is prepared.
    CFakeDocument other;
    m_autoSave.SetEnabled(FALSE);
    m_autoSave.PrepareRecoveryCopy(other);
    EXPECT_TRUE(other.m_strCopy.IsEmpty());
}

TEST_F(AutoSaveTest, TheTimerWritesModifiedDocumentsAndFlagsTheRest)
{
    m_autoSave.PrepareRecoveryCopy(m_document);
    const CString strCopy = m_document.m_strCopy;
    // at(0) throws on an empty list, so a lost record fails the test instead of reading past the
    // end.
    auto flag = [&] { return m_autoSave.GetRecoveryList().Read().at(0).wFlag; };

    // The flag was 1 after preparing; with nothing to save it drops to 0 and the copy stays empty.
    m_autoSave.AutoSaveDocument(m_document); // unmodified
    EXPECT_EQ(flag(), 0);
    EXPECT_EQ(Content(strCopy), "");
    m_document.m_bModified = TRUE;
    m_autoSave.AutoSaveDocument(m_document);
    EXPECT_EQ(flag(), 1);
    EXPECT_EQ(Content(strCopy), "HDR:deck");

    // A failed write keeps the copy and the flag.
    m_autoSave.GetRecoveryList().SetRecoveryFlag(strCopy, 0);
    // Changed content would show up as "HDR:edited" if the write got through.
    m_document.m_strContent = "edited";
    m_document.m_bFailWrite = true;
    m_autoSave.AutoSaveDocument(m_document);
    EXPECT_EQ(flag(), 0);
    EXPECT_EQ(Content(strCopy), "HDR:deck");

    // A recovered document has no copy of its own and is skipped.
    m_document.m_bFailWrite = false;
    // The document is still modified and can be written again, so only the recovered state holds
    // the write back.
    m_document.m_bRecovered = TRUE;
    m_autoSave.AutoSaveDocument(m_document);
    EXPECT_EQ(Content(strCopy), "HDR:deck");
}

// A copy that cannot be written (a full disk) is said once while writes fail, and tried again
// at every tick; once one works, the next failure is said again.
TEST_F(AutoSaveTest, ACopyThatCannotBeWrittenIsToldOnceAndTriedAgain)
{
    m_autoSave.PrepareRecoveryCopy(m_document);
    const CString strCopy = m_document.m_strCopy;
    m_document.m_bModified = TRUE;
    m_document.m_bFailWrite = true;
    // Boxes are counted from here: two failing ticks give one, and the failure after a success
    // makes it two.
    apptest::Host().ClearMessageBoxes();
    m_autoSave.AutoSaveDocument(m_document);
    m_autoSave.AutoSaveDocument(m_document);
    const auto arrBoxes = apptest::Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 1u);
    // The text has to name the copy and say, in Chinese, that it cannot be written.
    EXPECT_NE(arrBoxes[0].strText.Find(strCopy), -1);
    EXPECT_NE(arrBoxes[0].strText.Find(u"不能写入"), -1);

    m_document.m_bFailWrite = false;
    // This success is what lets the next failure be told; the content shows that the write really
    // happened.
    m_autoSave.AutoSaveDocument(m_document);
    EXPECT_EQ(Content(strCopy), "HDR:deck");
    m_document.m_bFailWrite = true;
    m_autoSave.AutoSaveDocument(m_document);
    EXPECT_EQ(apptest::Host().GetMessageBoxes().size(), 2u);
}

// The end of a session keeps a modified document whether auto-save is on or not; the next start
// reopens it as modified. An unmodified one gets no copy.
TEST_F(AutoSaveTest, ASessionsEndKeepsModifiedDocumentsForTheNextStartWithAutoSaveOff)
{
    m_autoSave.SetEnabled(FALSE);
    m_document.m_bModified = TRUE;
    m_document.m_strContent = "unsaved work";
    CFakeDocument untouched;
    untouched.m_strPathName = Wide(m_folder / "Other.lmd");
    untouched.m_strTitle = u"Other.lmd";
    // No copy was prepared before, so this call has to make the file and its list record as well
    // as write the image.
    EXPECT_TRUE(m_autoSave.KeepForRecovery(m_document));
    // TRUE here means that nothing was left unsaved, not that a copy was written.
    EXPECT_TRUE(m_autoSave.KeepForRecovery(untouched));
    EXPECT_TRUE(untouched.m_strCopy.IsEmpty());
    ASSERT_TRUE(IsRecoveryCopyPath(m_document.m_strCopy));
    EXPECT_EQ(Content(m_document.m_strCopy), "HDR:unsaved work");
    // Keeping the document must not leave auto-save switched on as a side effect.
    EXPECT_FALSE(m_autoSave.IsEnabled());

    // Plays the next start: it shares only the list path, and through it the files on disk, with
    // the first object.
    CAutoSave next;
    next.GetRecoveryList().SetPath(m_autoSave.GetRecoveryList().GetPath());
    CFakeHost host;
    EXPECT_EQ(next.ReopenRecoveryCopies(host), 1);
    ASSERT_EQ(host.m_arrDocuments.size(), 1u);
    EXPECT_EQ(host.m_arrDocuments[0]->m_strContent, "unsaved work");
    EXPECT_TRUE(host.m_arrDocuments[0]->m_bModified);

    // A copy that cannot be written then puts up no box: nobody is there to answer it.
    m_document.m_bFailWrite = true;
    apptest::Host().ClearMessageBoxes();
    EXPECT_FALSE(m_autoSave.KeepForRecovery(m_document));
    EXPECT_TRUE(apptest::Host().GetMessageBoxes().empty());
}

TEST_F(AutoSaveTest, StartUpReopensFlaggedCopiesAsModifiedRecoveredDocumentsAndDeletesTheRest)
{
    CRecoveryList& list = m_autoSave.GetRecoveryList();
    const CString strFirst = Wide(m_folder / "~qx0001.lmd");
    const CString strSecond = Wide(m_folder / "~qx0002.lmd");
    // This file is never written, which gives the list a record whose copy is missing.
    const CString strThird = Wide(m_folder / "~qx0003.lmd");
    const CString strBroken = Wide(m_folder / "~qx0004.lmd");
    std::ofstream(lumora::NativePath(strFirst)) << "HDR:slides";
    std::ofstream(lumora::NativePath(strSecond)) << "HDR:old";
    std::ofstream(lumora::NativePath(strBroken)) << "garbage";
    ASSERT_TRUE(list.AddRecoveryRecord(Wide(m_folder / "Lesson.lmd"), strFirst));
    ASSERT_TRUE(list.AddRecoveryRecord(Wide(m_folder / "Old.lmd"), strSecond));
    ASSERT_TRUE(list.AddRecoveryRecord(Wide(m_folder / "Gone.lmd"), strThird));
    ASSERT_TRUE(list.AddRecoveryRecord(Wide(m_folder / "Broken.lmd"), strBroken));
    // Records are added with flag 1, so only the second is lowered; the other three remain
    // candidates for reopening.
    ASSERT_EQ(list.SetRecoveryFlag(strSecond, 0), 0);

    CFakeHost host;
    // Counts the documents reopened, not the records handled: four records give 1.
    EXPECT_EQ(m_autoSave.ReopenRecoveryCopies(host), 1);
    EXPECT_FALSE(m_autoSave.IsRecovering());
    ASSERT_EQ(host.m_arrDocuments.size(), 1u);
    const CFakeDocument& reopened = *host.m_arrDocuments[0];
    // The name comes from the listed document path, not from the copy. The mark for "recovered"
    // goes before the extension, so the path differs from the original's.
    EXPECT_EQ(reopened.m_strPathName, Wide(m_folder / "Lesson（恢复）.lmd"));
    EXPECT_TRUE(reopened.m_bModified);
    EXPECT_TRUE(reopened.m_bRecovered);
    EXPECT_EQ(reopened.m_strPrevious, strFirst);
    EXPECT_EQ(reopened.m_strContent, "slides");
    // The second is absent because its flag is 0. The broken one is present because only opening
    // it shows that it is no document.
    EXPECT_EQ(host.m_arrOpened, (std::vector<CString>{strFirst, strBroken})); // the missing third is not tried
    // The source copy stays on disk while its recovered document is open; the other copies are
    // deleted at once.
    EXPECT_TRUE(fs::exists(lumora::NativePath(strFirst)));
    EXPECT_FALSE(fs::exists(lumora::NativePath(strSecond)));
    EXPECT_FALSE(fs::exists(lumora::NativePath(strBroken)));
    std::vector<unsigned char> arrBytes;
    ASSERT_TRUE(lumora::ReadFileBytes((m_folder / "AutoSave.asn").string(), 1 << 20, arrBytes));
    // An emptied list is still a file, of two zero bytes. The reopened copy is no longer in it
    // either.
    EXPECT_EQ(arrBytes, (std::vector<unsigned char>{0, 0}));

    // Closing the recovered document leaves its source copy listed for deletion at exit.
    m_autoSave.OnDocumentClosed(*host.m_arrDocuments[0]);
    auto arr = list.Read();
    ASSERT_EQ(arr.size(), 1u);
    EXPECT_EQ(arr[0].strCopyPath, strFirst);
    EXPECT_EQ(arr[0].wFlag, 0);
    list.DeleteRecoveryCopies();
    EXPECT_FALSE(fs::exists(lumora::NativePath(strFirst)));
}

// A start after a crash that came before the first auto-save: the empty copy is no damaged
// file to report, it goes quietly; so do the save files dead writers left beside the copies
// and the list.
TEST_F(AutoSaveTest, StartUpDropsEmptyCopiesQuietlyAndTheLeftoversOfDeadWriters)
{
    CRecoveryList& list = m_autoSave.GetRecoveryList();
    const CString strEmpty = Wide(m_folder / "~qx0005.lmd");
    // Opening the stream creates the file, and nothing is written, so its length is 0.
    std::ofstream(lumora::NativePath(strEmpty)).flush();
    ASSERT_TRUE(list.AddRecoveryRecord(Wide(m_folder / "Blank.lmd"), strEmpty));
    // Yields the id of a process that has ended. Waiting for the child matters, since an unreaped
    // one still holds its id and would look alive.
    const pid_t nGone = ::fork();
    // _exit skips the exit handlers and the flushing of buffers copied from the parent, which
    // could print test output twice.
    if (nGone == 0)
        ::_exit(0);
    ::waitpid(nGone, nullptr, 0);
    const fs::path leftover = m_folder / (".lumora-save-" + std::to_string(nGone) + "-qwerty");
    std::ofstream(leftover) << "half a copy";

    CFakeHost host;
    EXPECT_EQ(m_autoSave.ReopenRecoveryCopies(host), 0);
    // Unlike the broken copy in the test above, an empty one is dropped before the host is asked.
    EXPECT_TRUE(host.m_arrOpened.empty()) << "nothing is offered to be opened and reported";
    EXPECT_FALSE(fs::exists(lumora::NativePath(strEmpty)));
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(list.Read().empty());
}

TEST_F(AutoSaveTest, SavingAndClosingLookAfterTheCopy)
{
    m_autoSave.PrepareRecoveryCopy(m_document);
    const CString strFirstCopy = m_document.m_strCopy;
    // The path is unchanged, so the copy is kept, and the flag falls from 1 to 0 because the
    // document itself now holds the work.
    m_autoSave.OnDocumentSaved(m_document, /*bPathChanged=*/FALSE);
    EXPECT_EQ(m_document.m_strCopy, strFirstCopy);
    EXPECT_EQ(m_autoSave.GetRecoveryList().Read().at(0).wFlag, 0);

    // Changed before the call, because the new record takes the document's current path.
    m_document.m_strPathName = Wide(m_folder / "Renamed.lmd");
    m_document.m_strTitle = u"Renamed.lmd";
    m_autoSave.OnDocumentSaved(m_document, /*bPathChanged=*/TRUE);
    EXPECT_NE(m_document.m_strCopy, strFirstCopy);
    EXPECT_FALSE(fs::exists(lumora::NativePath(strFirstCopy)));
    auto arr = m_autoSave.GetRecoveryList().Read();
    // Still one record: the old one is replaced along with its file.
    ASSERT_EQ(arr.size(), 1u);
    EXPECT_EQ(arr[0].strDocumentPath, Wide(m_folder / "Renamed.lmd"));

    const CString strSecondCopy = m_document.m_strCopy;
    // An ordinary document's copy and record go at once, while a recovered document's source waits
    // for the exit.
    m_autoSave.OnDocumentClosed(m_document);
    EXPECT_FALSE(fs::exists(lumora::NativePath(strSecondCopy)));
    EXPECT_TRUE(m_autoSave.GetRecoveryList().Read().empty());
}

class AutoSaveSettingsTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        apptest::AppTest::SetUp();
        apptest::UseFreshSettings("auto-save-config", m_profile);
    }
    void TearDown() override
    {
        // Runs before the base class cleans up, so the settings stored here do not reach later
        // tests.
        ResetRegistryStore();
        apptest::AppTest::TearDown();
    }
    CWinAppProfile m_profile;
};

TEST_F(AutoSaveSettingsTest, TheIntervalIsCorrectedAndWrittenBack)
{
    // Values below 1 fall back to 10 minutes and values above 120 are cut to 120; those between
    // stay as they are.
    const struct {
        int nStored;
        int nMinutes;
    } kCases[] = {{0, 10}, {-5, 10}, {1, 1}, {45, 45}, {120, 120}, {500, 120}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nStored);
        m_profile.WriteProfileInt(u"Settings", u"AutoSaveTimeInterval", c.nStored);
        const AUTOSAVESETTINGS settings = ReadAutoSaveSettings(m_profile);
        // The timer wants milliseconds: a stored 500 becomes 120 minutes, which is 7200000.
        EXPECT_EQ(settings.nIntervalMs, c.nMinutes * 60000);
        // The default of -1 matches no expected value, so a missing entry fails the check.
        EXPECT_EQ(static_cast<int>(m_profile.GetProfileInt(u"Settings", u"AutoSaveTimeInterval", -1)), c.nMinutes);
    }
    m_profile.WriteProfileInt(u"Settings", u"EnableAutoSaveFile", 1);
    const AUTOSAVESETTINGS settings = ReadAutoSaveSettings(m_profile);
    EXPECT_TRUE(settings.bEnabled);
    // Nothing here stores a backup setting, so this is its default.
    EXPECT_FALSE(settings.bBackup);
}

TEST(RecoveryListPath, LiesInTheMakersLumoraFolderOfTheUserData)
{
    const std::string strData = apptest::MakeScratchFolder("user-data");
    ::setenv("XDG_DATA_HOME", strData.c_str(), 1);
    // Must follow the change of the variable, so that the data folder is worked out again from it.
    ResetDataFolders();
    EXPECT_EQ(InitRecoveryListPath(), lumora::PathFromNative(strData + "/Tavrel/Lumora/AutoSave.asn"));
    // Asking for the path also creates the folders above the file.
    EXPECT_TRUE(fs::is_directory(strData + "/Tavrel/Lumora"));
    ResetDataFolders();
}

} // namespace auto_save_test
