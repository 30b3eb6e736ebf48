// Saves and auto-saves killed at random moments: the document on disk opens as the version
// before or the version after, and the next save, open or start in that folder leaves no file
// of the dead writer. LUMORA_SAVE_KILLS and LUMORA_AUTOSAVE_KILLS set how many kills each test
// makes (a few by default; the long fuzz run makes hundreds).

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/AutoSave.h"
#include "app/QLDoc.h"
#include "app/RecoverySite.h"
#include "app/tests/AppTestSupport.h"
#include "framework/DocData.h"
#include "framework/DocFile.h"
#include "platform/base/Path.h"
#include "platform/base/SaveTempFiles.h"

namespace save_kill_test {

constexpr int kDefaultSaveKills = 6;
constexpr int kDefaultAutoSaveKills = 4;

int KillCount(const char* pszVariable, int nDefault)
{
    const char* psz = std::getenv(pszVariable);
    const int n = psz != nullptr ? std::atoi(psz) : 0;
    return n > 0 ? n : nDefault;
}

void SetAuthor(CQLDoc& doc, const char16_t* pszAuthor)
{
    DOCSUMMARY& summary = doc.GetDocData()->GetSummary();
    std::char_traits<char16_t>::copy(summary.szAuthor, pszAuthor, std::char_traits<char16_t>::length(pszAuthor) + 1);
    doc.SetModifiedFlag(TRUE);
}

CString AuthorOf(CQLDoc& doc)
{
    return CString(doc.GetDocData()->GetSummary().szAuthor);
}

// The names in a folder, . and .. left out.
std::vector<std::string> NamesIn(const std::string& strFolder)
{
    std::vector<std::string> arrNames;
    if (DIR* pDir = ::opendir(strFolder.c_str())) {
        while (const dirent* pEntry = ::readdir(pDir)) {
            const std::string strName = pEntry->d_name;
            if (strName != "." && strName != "..")
                arrNames.push_back(strName);
        }
        ::closedir(pDir);
    }
    return arrNames;
}

std::string BytesOf(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

int SaveFilesIn(const std::string& strFolder)
{
    int nCount = 0;
    for (const std::string& strName : NamesIn(strFolder))
        nCount += lumora::IsSaveTempName(strName) ? 1 : 0;
    return nCount;
}

// Runs work in a child until it is killed, after the child has begun and a random wait up to
// nMaxMicroseconds; the child never returns.
template <typename Work>
void KillDuring(Work work, std::mt19937& random, long nMaxMicroseconds)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t nChild = ::fork();
    ASSERT_GE(nChild, 0);
    if (nChild == 0) {
        ::close(fds[0]);
        (void)!::write(fds[1], "g", 1);
        for (int i = 0;; ++i)
            work(i);
    }
    ::close(fds[1]);
    char ch = 0;
    (void)!::read(fds[0], &ch, 1);
    ::close(fds[0]);
    ::usleep(static_cast<useconds_t>(random() % static_cast<unsigned long>(nMaxMicroseconds + 1)));
    ::kill(nChild, SIGKILL);
    int nStatus = 0;
    ::waitpid(nChild, &nStatus, 0);
    EXPECT_TRUE(WIFSIGNALED(nStatus)) << "the child was killed, it did not end by itself";
}

class SaveKillTest : public apptest::DocumentFolderTest {
protected:
    SaveKillTest() : DocumentFolderTest("save-kill") {}
    // How long one save of the document takes, in microseconds: the kills fall within twice that.
    static long SaveMicroseconds(CQLDoc& doc, const CString& strPath)
    {
        const auto start = std::chrono::steady_clock::now();
        SetAuthor(doc, u"old");
        EXPECT_TRUE(doc.DoSave(strPath, TRUE));
        const auto elapsed = std::chrono::steady_clock::now() - start;
        return std::max<long>(100, static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()));
    }
};

// A document with a second hard link is saved in place: after a kill both names still show
// one whole version, and the next open, through either name and from either folder, finishes a
// copy the dead save had begun.
TEST_F(SaveKillTest, AKilledSaveLeavesTheOldOrTheNewDocumentAndTheNextSaveClearsItsFile)
{
    const std::string strNative = m_strFolder + "/deck.lmd";
    const std::string strOtherFolder = m_strFolder + "/elsewhere";
    ASSERT_EQ(::mkdir(strOtherFolder.c_str(), 0700), 0);
    const CString strPath = lumora::PathFromNative(strNative);
    CQLDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const long nSave = SaveMicroseconds(doc, strPath);
    std::mt19937 random(60);
    const int nKills = KillCount("LUMORA_SAVE_KILLS", kDefaultSaveKills);
    const std::set<CString> versions = {u"old", u"first", u"second"};
    const struct {
        const char* pszName;
        std::string strLink;  // empty: no second name
        std::vector<std::string> arrNames;
    } kCases[] = {
        {"one name", "", {"deck.lmd", "elsewhere"}},
        {"hard-linked", m_strFolder + "/deck-link.lmd", {"deck-link.lmd", "deck.lmd", "elsewhere"}},
        {"hard-linked from another folder, opened there", strOtherFolder + "/same-deck.lmd", {"deck.lmd", "elsewhere"}},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.pszName);
        if (!test.strLink.empty())
            ASSERT_EQ(::link(strNative.c_str(), test.strLink.c_str()), 0);
        // The third case opens through the name in the other folder, where no pending file lies.
        const bool bOpenElsewhere = test.strLink.rfind(strOtherFolder, 0) == 0;
        const CString strOpen = bOpenElsewhere ? lumora::PathFromNative(test.strLink) : strPath;
        int nLeftBehind = 0;
        for (int nKill = 0; nKill < nKills; ++nKill) {
            SCOPED_TRACE(nKill);
            KillDuring(
                [&](int i) {
                    SetAuthor(doc, i % 2 == 0 ? u"first" : u"second");
                    (void)doc.DoSave(strPath, TRUE);
                },
                random, 2 * nSave);
            nLeftBehind += SaveFilesIn(m_strFolder) != 0 ? 1 : 0;
            apptest::Host().ClearMessageBoxes();
            CQLDoc reopened;
            ASSERT_TRUE(reopened.OnOpenDocument(strOpen)) << "the document opens whole";
            EXPECT_EQ(versions.count(AuthorOf(reopened)), 1u);
            if (!test.strLink.empty())
                EXPECT_EQ(BytesOf(test.strLink), BytesOf(strNative)) << "both names show one version";
            SetAuthor(doc, u"old");
            ASSERT_TRUE(doc.DoSave(strPath, TRUE));
            std::vector<std::string> arrLeft = NamesIn(m_strFolder);
            std::sort(arrLeft.begin(), arrLeft.end());
            EXPECT_EQ(arrLeft, test.arrNames) << "nothing of the dead save is left";
        }
        std::printf("%d of %d kills came during a save\n", nLeftBehind, nKills);
        if (!test.strLink.empty())
            ASSERT_EQ(::unlink(test.strLink.c_str()), 0);
    }
}

// Opens each recovery copy as the program's start does, keeping the documents.
class CReopeningHost : public CRecoveryHost {
public:
    CRecoveryDocument* OpenRecoveryCopy(LPCWSTR pszCopyPath) override
    {
        auto pDoc = std::make_unique<CQLDoc>();
        if (!pDoc->OnOpenDocument(pszCopyPath))
            return nullptr;
        m_arrDocuments.push_back(std::move(pDoc));
        return m_arrDocuments.back().get();
    }
    std::vector<std::unique_ptr<CQLDoc>> m_arrDocuments;
};

TEST_F(SaveKillTest, AKilledAutoSaveLeavesACopyThatOpensAndTheNextStartClearsItsFiles)
{
    std::mt19937 random(61);
    const int nKills = KillCount("LUMORA_AUTOSAVE_KILLS", kDefaultAutoSaveKills);
    const std::string strDocs = m_strFolder + "/docs";
    const std::string strLists = m_strFolder + "/lists";
    for (int nKill = 0; nKill < nKills; ++nKill) {
        SCOPED_TRACE(nKill);
        std::filesystem::remove_all(strDocs);
        std::filesystem::remove_all(strLists);
        std::filesystem::create_directories(strDocs);
        std::filesystem::create_directories(strLists);
        CAutoSave autoSave;
        autoSave.GetRecoveryList().SetPath(lumora::PathFromNative(strLists + "/AutoSave.asn"));
        autoSave.SetEnabled(TRUE);
        CQLDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        doc.SetPathName(lumora::PathFromNative(strDocs + "/deck.lmd"), FALSE);
        autoSave.PrepareRecoveryCopy(doc);
        ASSERT_FALSE(doc.GetRecoveryCopyPath().IsEmpty());
        const auto start = std::chrono::steady_clock::now();
        SetAuthor(doc, u"first");
        autoSave.AutoSaveDocument(doc);
        const long nSave = std::max<long>(
            100, static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count()));
        KillDuring(
            [&](int i) {
                SetAuthor(doc, i % 2 == 0 ? u"second" : u"first");
                autoSave.AutoSaveDocument(doc);
            },
            random, 2 * nSave);

        CAutoSave nextStart;
        nextStart.GetRecoveryList().SetPath(lumora::PathFromNative(strLists + "/AutoSave.asn"));
        nextStart.SetEnabled(TRUE);
        CReopeningHost host;
        apptest::Host().ClearMessageBoxes();
        EXPECT_EQ(nextStart.ReopenRecoveryCopies(host), 1) << "the copy opens";
        for (const auto& pReopened : host.m_arrDocuments) {
            const CString strAuthor = AuthorOf(*pReopened);
            EXPECT_TRUE(strAuthor == u"first" || strAuthor == u"second");
        }
        EXPECT_TRUE(apptest::Host().GetMessageBoxes().empty()) << "no copy is reported damaged";
        EXPECT_EQ(SaveFilesIn(strDocs), 0);
        EXPECT_EQ(SaveFilesIn(strLists), 0);
    }
}

} // namespace save_kill_test
