// The update program against an update server on 127.0.0.1 (HTTPS with a certificate made by
// the test, a list signed with a key made by the test): what it installs, what it refuses, and
// what it tells the user.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "helpers/updater/Fenwold.h"
#include "helpers/updater/FileDigest.h"
#include "helpers/updater/GzipModule.h"
#include "helpers/updater/UpdateDlg.h"
#include "helpers/updater/UpdateInstall.h"
#include "helpers/updater/UpdateMessages.h"
#include "helpers/updater/tests/UpdateTestFiles.h"
#include "platform/base/tests/MappingChild.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/tests/SdlSmokeSupport.h"
#include "platform/ui/WinUser.h"
#include "tests/https/TestHttpsServer.h"

namespace fenwold_test {

using namespace fenwold;
namespace fs = std::filesystem;

using update_test_files::Contents;
using update_test_files::Write;

// A key pair made for the test: the list is signed with its private half.
class CSigningKey {
public:
    // A fresh Ed25519 pair for each object, so no private key has to be kept with the tests.
    CSigningKey() : m_pKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {}
    ~CSigningKey() { EVP_PKEY_free(m_pKey); }
    std::string PublicPem() const
    {
        BIO* pBio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(pBio, m_pKey);
        char* pData = nullptr;
        // pData points into the BIO's own buffer, so the text is copied into strPem before
        // BIO_free releases it.
        const long nLength = BIO_get_mem_data(pBio, &pData);
        std::string strPem(pData, static_cast<size_t>(nLength));
        BIO_free(pBio);
        return strPem;
    }
    std::string Sign(const std::string& strBytes) const
    {
        EVP_MD_CTX* pContext = EVP_MD_CTX_new();
        unsigned char signature[64];
        size_t nLength = sizeof signature;
        // The digest argument stays null because Ed25519 does its own hashing and signs the
        // message in one call. Its signature is 64 bytes long, which is the size of the buffer
        // above.
        EVP_DigestSignInit(pContext, nullptr, nullptr, nullptr, m_pKey);
        EVP_DigestSign(pContext, signature, &nLength, reinterpret_cast<const unsigned char*>(strBytes.data()), strBytes.size());
        EVP_MD_CTX_free(pContext);
        return std::string(reinterpret_cast<const char*>(signature), nLength);
    }

private:
    EVP_PKEY* m_pKey;
};

// One file for Publish to pack, serve and list. The last two members make the list disagree with
// what is served; left alone, the entry is a correct one.
struct Published {
    std::string strLocalName;
    std::string strContents;      // the file as it is to be installed
    std::string strLocalSub;      // "" or "sub\\"
    std::string strDigest = {};   // "" for the contents' own
    int nListedSizeDelta = 0;     // the list's packed size against the served one
};

// A child that maps strFile, given a moment to have mapped it.
pid_t StartMapper(const std::string& strFile, int& fdRelease)
{
    // The caller owns both results: the tests close fdRelease first and then wait for the child,
    // so that no child outlives its test.
    const pid_t nChild = testprocess::StartMappingChild(strFile, fdRelease);
    ::usleep(100000);
    return nChild;
}

// Gives each test its own program, temporary and lock folders, a running HTTPS server and a
// signing key. A test publishes a list, calls Run with the answers the user would give, and then
// compares the boxes shown, the files on disk and the requests the server saw.
class Fenwold : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The slash at the end lets the tests append file names directly.
        m_strDest = m_folder.Native("program") + "/";
        m_strTemp = m_folder.Native("temp");
        m_strRun = m_folder.Native("run");
        fs::create_directories(m_strDest);
        fs::create_directories(m_strTemp);
        // Mode 0700 keeps the lock folder private; the program refuses to lock in a folder that
        // others can write.
        ASSERT_EQ(::mkdir(m_strRun.c_str(), 0700), 0);
        m_pServer = std::make_unique<testhttps::CTestHttpsServer>(m_folder.Native());
        ASSERT_TRUE(m_pServer->IsRunning());
        // The host is one object for the whole process, so boxes and queued answers of an earlier
        // test would otherwise show up in this one.
        CHeadlessHost::Get().Reset();
    }
    void TearDown() override
    {
        m_pServer.reset();
        CHeadlessHost::Get().Reset();
    }

    // Builds a new setup on each call, so a test can change one member without touching later
    // runs. The server must exist by then, as its port and certificate go in.
    UpdaterSetup Setup() const
    {
        UpdaterSetup setup;
        setup.strHost = "127.0.0.1:" + std::to_string(m_pServer->Port());
        setup.strCaFile = m_pServer->CertificateFile();
        setup.strPublicKeyPem = m_key.PublicPem();
        setup.strDestination = m_strDest;
        setup.strTempRoot = m_strTemp;
        setup.strLockFolder = m_strRun;
        setup.nConnectTimeoutMs = 3000;
        return setup;
    }

    std::string Packed(const std::string& strContents)
    {
        const std::string strPath = m_folder.Native("packing.gz");
        EXPECT_TRUE(GzipPackBuffer(strPath, strContents.data(), strContents.size()));
        return Contents(strPath);
    }

    // The list's bytes for the files, each served packed as "<name>.gz_".
    std::string Publish(const std::vector<Published>& arrFiles)
    {
        std::u16string strText;
        for (const Published& file : arrFiles) {
            const std::string strPacked = Packed(file.strContents);
            // The digest is taken over the unpacked contents, while the size in the list is that
            // of the packed bytes.
            const std::string strDigest =
                file.strDigest.empty() ? Sha256BufferHex(file.strContents.data(), file.strContents.size()) : file.strDigest;
            std::string strServerSub = file.strLocalSub;
            std::replace(strServerSub.begin(), strServerSub.end(), '\\', '/');
            // A file "c.dat" in "data\" gives "c.dat.gz_,c.dat,<size>,data/,<digest>,data\,". The
            // comma at the end is the sixth, without which the reader would skip the line.
            const std::string strLine = file.strLocalName + ".gz_," + file.strLocalName + "," +
                                        std::to_string(static_cast<int>(strPacked.size()) + file.nListedSizeDelta) + "," +
                                        strServerSub + "," + strDigest + "," + file.strLocalSub + ",\r\n";
            // Widens byte by byte, which is right for ASCII names and no others.
            strText += std::u16string(strLine.begin(), strLine.end());
            m_pServer->Serve(std::string(kServerFolder) + strServerSub + file.strLocalName + ".gz_", {200, strPacked, {}, {}, false});
        }
        std::string strList("\xFF\xFE", 2);
        // Low byte first, as the mark FF FE announces: a comma becomes 2C 00.
        for (char16_t c : strText) {
            strList.push_back(static_cast<char>(c & 0xFF));
            strList.push_back(static_cast<char>(c >> 8));
        }
        // The signature covers the mark too, since it is made over exactly the bytes served.
        ServeList(strList, m_key.Sign(strList));
        return strList;
    }
    // Takes the signature apart from the list, so that a test can serve a pair that does not
    // match. Serving again replaces the answers given for both paths.
    void ServeList(const std::string& strList, const std::string& strSignature)
    {
        m_pServer->Serve(std::string(kServerFolder) + kListName, {200, strList, {}, {}, false});
        m_pServer->Serve(std::string(kServerFolder) + kSignatureName, {200, strSignature, {}, {}, false});
    }

    // Runs the program with these answers; the texts of the boxes it showed.
    std::vector<CString> Run(const UpdaterSetup& setup, std::initializer_list<int> answers,
                             const std::vector<std::string>& arrArguments = {})
    {
        // Boxes of an earlier Run in the same test are dropped, so the result holds this run's
        // alone.
        CHeadlessHost::Get().ClearMessageBoxes();
        for (int nAnswer : answers)
            CHeadlessHost::Get().QueueMessageBoxAnswer(nAnswer);
        m_nExitCode = RunFenwold(setup, arrArguments);
        std::vector<CString> arrTexts;
        for (const HeadlessMessageBox& box : CHeadlessHost::Get().GetMessageBoxes())
            arrTexts.push_back(box.strText);
        return arrTexts;
    }
    // What was asked for besides the list. The match is by substring, so any request whose path
    // contains the list's name is left out as well.
    std::vector<std::string> FileRequests() const
    {
        std::vector<std::string> arrFiles;
        for (const std::string& strTarget : m_pServer->Requests()) {
            if (strTarget.find(kListName) == std::string::npos)
                arrFiles.push_back(strTarget);
        }
        return arrFiles;
    }

    // Queues steps that watch the dialog for the programs it names as holders: the first text
    // goes to m_strNamed and leaves the dialog, as does a wait of some 4 s without one.
    void WatchForHolders()
    {
        m_strNamed.Empty();
        m_nWatchTries = 0;
        // The step queues itself again until it has a text or has tried 400 times at 10 ms, about
        // 4 s. A round in which the dialog does not exist yet counts as a try. It is kept in a
        // member because it must still be there after this function has returned.
        m_fnWatch = [this] {
            HWND hDlg = ::FindWindowW(nullptr, u"Tavrel 更新程序");
            WCHAR szText[256] = {};
            if (hDlg != nullptr)
                ::GetDlgItemTextW(hDlg, static_cast<int>(kIdcHolders), szText, 256);
            if (szText[0] != 0 || ++m_nWatchTries > 400) {
                // Empty when the tries ran out, which is how a test tells that no program was
                // named.
                m_strNamed = szText;
                if (hDlg != nullptr)
                    ::PostMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
                return;
            }
            ::usleep(10000);
            CHeadlessHost::Get().QueueStep(m_fnWatch);
        };
        CHeadlessHost::Get().QueueStep(m_fnWatch);
    }

    CScratchFolder m_folder;
    std::string m_strDest, m_strTemp, m_strRun;
    CString m_strNamed;
    int m_nWatchTries = 0;
    std::function<void()> m_fnWatch;
    std::unique_ptr<testhttps::CTestHttpsServer> m_pServer;
    CSigningKey m_key;
    // Set by Run; -1 marks that no run has ended yet.
    int m_nExitCode = -1;
};

TEST_F(Fenwold, AnOutdatedFileIsInstalledAndACurrentOneLeftAlone)
{
    Write(m_strDest + "a.dll", "old a");
    Write(m_strDest + "lib/b.so", "current b");
    // Taken before the run, to show later that the current file was not even rewritten with equal
    // contents.
    struct stat before {};
    ASSERT_EQ(::stat((m_strDest + "lib/b.so").c_str(), &before), 0);
    Publish({{"a.dll", "new a", ""}, {"b.so", "current b", "lib\\"}, {"c.dat", "brand new c", "data\\"}});

    const auto arrTexts = Run(Setup(), {IDYES, IDOK});
    EXPECT_EQ(arrTexts, (std::vector<CString>{kStrAskUpdate, kStrUpdateDone}));
    EXPECT_EQ(m_nExitCode, 0);
    EXPECT_EQ(Contents(m_strDest + "a.dll"), "new a");
    EXPECT_EQ(Contents(m_strDest + "data/c.dat"), "brand new c");
    struct stat after {};
    ASSERT_EQ(::stat((m_strDest + "lib/b.so").c_str(), &after), 0);
    // A file renamed into place would bring another inode, and a write in place another time, so
    // the two checks together rule out both.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    // Just the two outdated files are fetched, and the backslash of "data\" has become a slash in
    // the server's path.
    EXPECT_EQ(FileRequests(), (std::vector<std::string>{"/Lumora60Update/a.dll.gz_", "/Lumora60Update/data/c.dat.gz_"}));
    EXPECT_TRUE(fs::is_empty(m_strTemp) || !fs::exists(m_strTemp + "/QXUpdate")) << "no staging folder is left";

    // Now every file is current.
    EXPECT_EQ(Run(Setup(), {}), (std::vector<CString>{kStrNothingToUpdate}));
    // Declining installs nothing.
    Write(m_strDest + "a.dll", "old a");
    EXPECT_EQ(Run(Setup(), {IDNO}), (std::vector<CString>{kStrAskUpdate}));
    EXPECT_EQ(Contents(m_strDest + "a.dll"), "old a");
}

TEST_F(Fenwold, AListThatCannotBeTrustedOrReachedIsToldApartAndNothingIsFetched)
{
    Write(m_strDest + "a.dll", "old a");
    const std::string strList = Publish({{"a.dll", "new a", ""}});
    // A second server serves nothing here; it supplies a certificate that the first server's does
    // not match.
    testhttps::CTestHttpsServer other(m_folder.Native("other"));
    UpdaterSetup foreign = Setup();
    foreign.strCaFile = other.CertificateFile();

    std::string strChanged = strList;
    // The list ends in the bytes 2C 00 0D 00 0A 00, so this turns the carriage return into a "9"
    // after the sixth comma. That field is not read and the entry would parse as before, so it
    // takes the signature to notice the change.
    strChanged[strChanged.size() - 4] = '9';
    const std::string strSignature = m_key.Sign(strList);
    ServeList(strChanged, strSignature);
    EXPECT_EQ(Run(Setup(), {}), (std::vector<CString>{kStrBadSignature}));
    ServeList(strList, "");
    EXPECT_EQ(Run(Setup(), {}), (std::vector<CString>{kStrBadSignature}));
    ServeList(strList, strSignature);
    EXPECT_EQ(Run(foreign, {}), (std::vector<CString>{kStrBadCertificate}));
    // Stopped last, because the cases above need an answer from it.
    m_pServer->Stop();
    EXPECT_EQ(Run(Setup(), {}), (std::vector<CString>{kStrNoConnection}));
    EXPECT_EQ(m_nExitCode, 1);
    EXPECT_EQ(Contents(m_strDest + "a.dll"), "old a");
    EXPECT_TRUE(FileRequests().empty());
}

TEST_F(Fenwold, EntriesOutsideTheProgramFolderAreRefusedBeforeAnyDownload)
{
    fs::create_directories(m_folder.Native("elsewhere"));
    // A folder link inside the program folder that leads out of it.
    fs::create_directory_symlink(m_folder.Native("elsewhere"), m_strDest + "out");
    // The first two fail on their text, as a ".." part and as a root. "out\" is a plain relative
    // path and passes those checks, so it is refused for what is on disk.
    for (const char* pszSub : {"..\\", "/etc/", "out\\"}) {
        Publish({{"a.dll", "new a", pszSub}});
        EXPECT_EQ(Run(Setup(), {}), (std::vector<CString>{kStrUnsafeList})) << pszSub;
    }
    EXPECT_TRUE(FileRequests().empty());
    EXPECT_TRUE(fs::is_empty(m_folder.Native("elsewhere")));
}

TEST_F(Fenwold, AFileThatFailsToDownloadUnpackOrVerifyEndsTheRunWithNothingInstalled)
{
    Write(m_strDest + "a.dll", "old a");
    Write(m_strDest + "b.dll", "old b");
    // In each case "a.dll" is a good file and "b.dll" the bad one, so an unchanged "a.dll" shows
    // that nothing is installed until all files have passed. The 50000 equal characters pack to
    // little and exceed the limit of 20000 only when unpacked; the digest of 64 "a" is well formed
    // and fails only against the contents.
    const struct {
        std::vector<Published> arrFiles;
        bool bMissing;
        uint64_t nMaxUnpacked;
        const char* pszWhy;
    } cases[] = {
        {{{"a.dll", "new a", ""}, {"b.dll", "new b", ""}}, true, kMaxUnpackedBytes, "a 404"},
        {{{"a.dll", "new a", ""}, {"b.dll", "new b", "", "", 5}}, false, kMaxUnpackedBytes, "another size"},
        {{{"a.dll", "new a", ""}, {"b.dll", std::string(50000, 'b'), ""}}, false, 20000, "unpacked too large"},
        {{{"a.dll", "new a", ""}, {"b.dll", "new b", "", std::string(64, 'a')}}, false, kMaxUnpackedBytes, "a digest"},
    };
    for (const auto& c : cases) {
        Publish(c.arrFiles);
        // Must come after Publish, which serves the file with a 200.
        if (c.bMissing)
            m_pServer->Serve("/Lumora60Update/b.dll.gz_", {404, "gone", {}, {}, false});
        UpdaterSetup setup = Setup();
        setup.nMaxUnpacked = c.nMaxUnpacked;
        EXPECT_EQ(Run(setup, {IDYES, IDOK}), (std::vector<CString>{kStrAskUpdate, kStrNotCompleted})) << c.pszWhy;
        EXPECT_EQ(Contents(m_strDest + "a.dll"), "old a") << c.pszWhy;
        EXPECT_EQ(Contents(m_strDest + "b.dll"), "old b") << c.pszWhy;
    }
}

TEST_F(Fenwold, WhileAProgramMapsATargetTheDialogNamesItAndLeavingInstallsNothing)
{
    Write(m_strDest + "a.dll", std::string(8192, 'o'));
    Publish({{"a.dll", "new a", ""}});
    int fdRelease = -1;
    const pid_t nChild = StartMapper(m_strDest + "a.dll", fdRelease);
    ASSERT_GT(nChild, 0);

    WatchForHolders();
    // Only one answer is queued: the watching step leaves the dialog, and leaving shows no further
    // box.
    const auto arrTexts = Run(Setup(), {IDYES});
    // The child is released and waited for before the checks, so a failed check cannot leave it
    // running.
    const CString strNamed = m_strNamed;
    ::close(fdRelease);
    ::waitpid(nChild, nullptr, 0);
    EXPECT_EQ(arrTexts, (std::vector<CString>{kStrAskUpdate}));
    // The child is recognised by its process id, which the dialog's text has to contain.
    EXPECT_NE(strNamed.Find(CString(std::to_string(nChild).c_str())), -1) << "named: " << Utf16ToUtf8(strNamed);
    EXPECT_EQ(Contents(m_strDest + "a.dll"), std::string(8192, 'o'));
}

TEST_F(Fenwold, OneRunAtATimeAndOnlyForItsOwnFolder)
{
    Publish({{"a.dll", "new a", ""}});
    // A lock file another user made in the shared temporary folder stops nothing.
    const std::string strName = "/Fenwold-" + std::to_string(::getuid()) + ".lock";
    // A flock belongs to the open file, not to the process, so a lock held here stands in the way
    // of a second open of the same file even though the program runs in this very process.
    const int fdShared = ::open((m_strTemp + strName).c_str(), O_RDWR | O_CREAT, 0666);
    ASSERT_EQ(::flock(fdShared, LOCK_EX | LOCK_NB), 0);
    // Reaching the question shows that the lock in the temporary folder was not looked at.
    EXPECT_EQ(Run(Setup(), {IDNO}), (std::vector<CString>{kStrAskUpdate}));
    ::close(fdShared);

    const int fd = ::open((m_strRun + strName).c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(Run(Setup(), {}), (std::vector<CString>{kStrAlreadyRunning}));
    ::close(fd);
    // A lock folder others can write cannot hold the lock: that is told, not "already running".
    ASSERT_EQ(::chmod(m_strRun.c_str(), 0777), 0);
    EXPECT_EQ(Run(Setup(), {}), (std::vector<CString>{kStrLockUnavailable}));
    EXPECT_EQ(m_nExitCode, 1);
    // Made private again, or the runs below would end at the lock.
    ASSERT_EQ(::chmod(m_strRun.c_str(), 0700), 0);

    const size_t nAsked = m_pServer->Requests().size();
    // Another folder than the program's own gives one box and, as the next check shows, not a
    // single request.
    EXPECT_EQ(Run(Setup(), {}, {"/DstPath", m_folder.Native("elsewhere")}).size(), 1u);
    EXPECT_EQ(m_pServer->Requests().size(), nAsked);
    // The option is also taken with a dash, in lower case and with quotes round the path.
    EXPECT_EQ(Run(Setup(), {IDNO}, {"-dstpath", "\"" + m_strDest + "\""}), (std::vector<CString>{kStrAskUpdate}));
}

TEST_F(Fenwold, TheLockFolderIsTheRuntimeFolderOnlyWhenItIsPrivate)
{
    const std::string strData = m_folder.Native("data");
    EXPECT_EQ(PrivateLockFolder(m_strRun.c_str(), strData), m_strRun);
    ASSERT_EQ(::chmod(m_strRun.c_str(), 0777), 0);
    // With the runtime folder open to others, the choice falls on a folder of the program's own
    // below strData, created with mode 0700.
    const std::string strOwn = PrivateLockFolder(m_strRun.c_str(), strData);
    EXPECT_EQ(strOwn, strData + "/Fenwold");
    struct stat st {};
    ASSERT_EQ(::lstat(strOwn.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(PrivateLockFolder(nullptr, strData), strOwn);
    // A data folder whose lock folder others can write gives none.
    ASSERT_EQ(::chmod(strOwn.c_str(), 0770), 0);
    // Write permission for the group is enough to rule the folder out, and there is no further
    // place to fall back on, so the result is empty.
    EXPECT_EQ(PrivateLockFolder(nullptr, strData), "");
}

TEST_F(Fenwold, ATargetThatIsALinkIsRefusedAndNothingIsInstalledOrWeakened)
{
    Write(m_folder.Native("elsewhere/real.dll"), "real");
    ASSERT_EQ(::chmod(m_folder.Native("elsewhere/real.dll").c_str(), 0644), 0);
    fs::create_symlink(m_folder.Native("elsewhere/real.dll"), m_strDest + "a.dll");
    Write(m_strDest + "b.dll", "old b");
    // The ordinary file comes first in the list, so that its old contents afterwards show the link
    // was found before any file was replaced.
    Publish({{"b.dll", "new b", ""}, {"a.dll", "new a", ""}});

    // The question is not shown at all: the refusal comes before the user is asked.
    EXPECT_EQ(Run(Setup(), {IDYES, IDOK}), (std::vector<CString>{kStrUnsafeList}));
    EXPECT_EQ(m_nExitCode, 1);
    EXPECT_TRUE(fs::is_symlink(m_strDest + "a.dll"));
    EXPECT_EQ(Contents(m_folder.Native("elsewhere/real.dll")), "real");
    struct stat st {};
    ASSERT_EQ(::stat(m_folder.Native("elsewhere/real.dll").c_str(), &st), 0);
    // Opening up or changing the mode through the link would show here, on the file it points to.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(Contents(m_strDest + "b.dll"), "old b");
    EXPECT_TRUE(FileRequests().empty());
}

TEST_F(Fenwold, AFileOnlyTheUpdaterItselfMapsIsReplaced)
{
    const std::string strOld(8192, 'o');
    Write(m_strDest + "liblumora_core.so", strOld);
    Publish({{"liblumora_core.so", "new core", ""}});
    const int fd = ::open((m_strDest + "liblumora_core.so").c_str(), O_RDONLY);
    // The test process is the updater itself, as RunFenwold is called in it, so this stands for a
    // library the updater has loaded. The mapping stays valid after the descriptor is closed.
    void* pMapped = ::mmap(nullptr, strOld.size(), PROT_READ, MAP_PRIVATE, fd, 0);
    ASSERT_NE(pMapped, MAP_FAILED);
    ::close(fd);

    WatchForHolders();
    EXPECT_EQ(Run(Setup(), {IDYES, IDOK}), (std::vector<CString>{kStrAskUpdate, kStrUpdateDone}));
    const CString strNamed = m_strNamed;
    EXPECT_TRUE(strNamed.IsEmpty()) << "named: " << Utf16ToUtf8(strNamed);
    EXPECT_EQ(Contents(m_strDest + "liblumora_core.so"), "new core");
    // The rename gives the name a new file and leaves the old one alive for as long as it is
    // mapped; writing into the old file would have changed or cut off these pages.
    EXPECT_EQ(std::string(static_cast<const char*>(pMapped), 8), "oooooooo") << "the mapping keeps the old contents";
    ::munmap(pMapped, strOld.size());
}

TEST_F(Fenwold, ARunClearsWhatKilledRunsLeftAndLeavesOthersAlone)
{
    Write(m_strTemp + "/QXUpdate-Ab12Cd/a.dll.gz_", "half a download");
    Write(m_folder.Native("other/keep"), "keep");
    // Has the prefix of a staging folder but is a link: neither it nor what it leads to may be
    // removed.
    fs::create_directory_symlink(m_folder.Native("other"), m_strTemp + "/QXUpdate-Linked");
    Write(m_strTemp + "/QXUpdate-notmine.txt", "unrelated");
    // A kill after the first of two renames: the journal still lists both.
    Write(m_strDest + "a.dll", "new a");
    Write(m_strDest + ".fenwold-old-aaaaaa", "old a");
    Write(m_strDest + "b.dll", "old b");
    Write(m_strDest + ".fenwold-new-bbbbbb", "new b");
    std::string strJournal;
    // Three fields for each file, each ended by a NUL: target, new copy, old contents. The new
    // copy of "a.dll" no longer exists because it was renamed over its target, while "b.dll" still
    // has its new copy and an empty third field.
    for (const std::string& strField : {m_strDest + "a.dll", m_strDest + ".fenwold-new-aaaaaa", m_strDest + ".fenwold-old-aaaaaa",
                                        m_strDest + "b.dll", m_strDest + ".fenwold-new-bbbbbb", std::string()})
        strJournal += strField + std::string(1, '\0');
    Write(m_strDest + kInstallJournal, strJournal);
    Publish({{"a.dll", "new a", ""}, {"b.dll", "new b", ""}});

    // The user declines, so what is mended below is mended without an install being agreed to.
    EXPECT_EQ(Run(Setup(), {IDNO}), (std::vector<CString>{kStrAskUpdate}));
    EXPECT_FALSE(fs::exists(m_strTemp + "/QXUpdate-Ab12Cd"));
    EXPECT_TRUE(fs::is_symlink(m_strTemp + "/QXUpdate-Linked"));
    EXPECT_EQ(Contents(m_folder.Native("other/keep")), "keep");
    EXPECT_TRUE(fs::exists(m_strTemp + "/QXUpdate-notmine.txt"));
    EXPECT_EQ(Contents(m_strDest + "a.dll"), "old a");
    EXPECT_EQ(Contents(m_strDest + "b.dll"), "old b");
    // The journal's own name contains ".fenwold-" too, so this also checks that it is gone.
    for (const auto& entry : fs::directory_iterator(m_strDest))
        EXPECT_EQ(entry.path().filename().string().find(".fenwold-"), std::string::npos) << entry.path();
}

TEST_F(Fenwold, AnAnswerOfAnotherFormIsToldAsRefused)
{
    Write(m_strDest + "a.dll", "old a");
    const std::string strList = Publish({{"a.dll", "new a", ""}});
    const std::string strPath = std::string(kServerFolder) + kListName;
    // Three raw answers and a redirect: 5000000 bytes announced, 100 announced but 10 sent, a
    // chunked body without a length, and a 302 that must not be followed.
    const struct {
        testhttps::Response response;
        const char* pszWhy;
    } cases[] = {
        {{200, "", {}, "HTTP/1.1 200 OK\r\nContent-Length: 5000000\r\nConnection: close\r\n\r\nabc", true}, "over-size"},
        {{200, "", {}, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n" + strList.substr(0, 10), true}, "short"},
        {{200, "", {}, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n4\r\nabcd\r\n0\r\n\r\n", true}, "chunked"},
        {{302, "", {"Location: https://127.0.0.1:1/elsewhere"}, {}, false}, "redirected"},
    };
    for (const auto& c : cases) {
        m_pServer->Serve(strPath, c.response);
        EXPECT_EQ(Run(Setup(), {}), (std::vector<CString>{kStrAnswerRefused})) << c.pszWhy;
        EXPECT_EQ(m_nExitCode, 1) << c.pszWhy;
    }
    EXPECT_EQ(Contents(m_strDest + "a.dll"), "old a");
    EXPECT_TRUE(FileRequests().empty());
}

TEST_F(Fenwold, TheWindowShowsBeforeTheListAndASlowListEndsWithinItsTime)
{
    const std::string strList = Publish({{"a.dll", "new a", ""}});
    testhttps::Response slow{200, strList, {}, {}, false};
    // The list is some 180 bytes, so in blocks of 2 with 50 ms for each it would take over 4 s,
    // longer than the run is allowed below.
    slow.nPauseMs = 50;
    slow.nBlockBytes = 2;
    m_pServer->Serve(std::string(kServerFolder) + kListName, slow);
    UpdaterSetup setup = Setup();
    setup.time = {300, 100000};  // the list's size allows well under a second

    // The window is up with its quit button while the list is still on its way.
    bool bShownWhileFetching = false;
    CHeadlessHost::Get().QueueStep([&] {
        HWND hDlg = ::FindWindowW(nullptr, u"Tavrel 更新程序");
        // At most one request so far means that the window was up before anything beyond the first
        // file had been asked for.
        bShownWhileFetching = hDlg != nullptr && ::IsWindowVisible(hDlg) && ::IsWindowEnabled(::GetDlgItem(hDlg, IDCANCEL)) &&
                              m_pServer->Requests().size() <= 1;
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Run(setup, {}), (std::vector<CString>{kStrTooSlow}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_TRUE(bShownWhileFetching);

    // Leaving while the list comes ends the run at once, with nothing told.
    setup.time = {60000, 16384};
    CHeadlessHost::Get().QueueStep([&] {
        HWND hDlg = ::FindWindowW(nullptr, u"Tavrel 更新程序");
        if (hDlg != nullptr)
            ::PostMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    const auto left = std::chrono::steady_clock::now();
    EXPECT_TRUE(Run(setup, {}).empty());
    // Leaving counts as an ordinary end, unlike the failures above, which give 1.
    EXPECT_EQ(m_nExitCode, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - left, std::chrono::seconds(4));
}

// On the display: the dialog waiting for a program that holds a file names it, and a click on
// "退出" ends it with nothing installed.
class SdlSmoke : public Fenwold {};

// What the timer callbacks and the test body share. It is a global because a timer callback is a
// plain function that gets no pointer of the test's; each test resets it before starting its
// timer.
struct QuitClicker {
    CSdlHost* pHost = nullptr;
    int nTicks = 0;
    bool bClicked = false;
    int nInk = 0;
};
QuitClicker g_clicker;

// The dialog at a tick of the test's timer; null while there is none, and, after some 15 s,
// the timer stops and the dialog is left (the test then fails on bClicked).
HWND DialogAtTick(UINT_PTR nID)
{
    HWND hDlg = ::FindWindowW(nullptr, u"Tavrel 更新程序");
    // At one tick every 50 ms, 300 ticks make the 15 s.
    if (++g_clicker.nTicks <= 300)
        return hDlg;
    ::KillTimer(nullptr, nID);
    if (hDlg != nullptr)
        ::PostMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
    return nullptr;
}

// Once the dialog is on the display: stops the timer, takes its screenshot and clicks "退出"
// where it shows. False while SDL has no window for it yet.
bool ShootAndClickQuit(HWND hDlg, UINT_PTR nID, const char* pszShot, CImageData& shot)
{
    QuitClicker& c = g_clicker;
    // Draws first, so that SDL has a window to look up and the screenshot has something to show.
    c.pHost->Present();
    const Uint32 nWindowId = c.pHost->GetSdlWindowId(hDlg);
    // The timer is still running here, so the next tick tries again.
    if (nWindowId == 0)
        return false;
    ::KillTimer(nullptr, nID);
    RECT rcDialog, rcQuit;
    ::GetWindowRect(hDlg, &rcDialog);
    ::GetWindowRect(::GetDlgItem(hDlg, IDCANCEL), &rcQuit);
    // The centre of the button, moved from screen to dialog coordinates: a button from 300 to 380
    // in a dialog at 100 gives x = 240.
    const CPoint ptQuit((rcQuit.left + rcQuit.right) / 2 - rcDialog.left, (rcQuit.top + rcQuit.bottom) / 2 - rcDialog.top);
    sdlsmoke::TakeScreenshot(c.pHost, hDlg, pszShot, shot);
    // Checks that the button is visible at that point before the click is sent there.
    sdlsmoke::ExpectShows(shot, hDlg, ptQuit);
    sdlsmoke::PushClick(nWindowId, ptQuit.x, ptQuit.y);
    c.bClicked = true;
    return true;
}

void ClickQuitOnceProgramsAreNamed(HWND, UINT, UINT_PTR nID, DWORD)
{
    HWND hDlg = DialogAtTick(nID);
    WCHAR szText[256] = {};
    // A length of 0 means no program has been named yet; the timer goes on and a later tick looks
    // again.
    if (hDlg == nullptr || ::GetDlgItemTextW(hDlg, static_cast<int>(kIdcHolders), szText, 256) == 0)
        return;
    CImageData shot;
    if (!ShootAndClickQuit(hDlg, nID, "fenwold-sdl.png", shot))
        return;
    RECT rcDialog, rcNames;
    ::GetWindowRect(hDlg, &rcDialog);
    ::GetWindowRect(::GetDlgItem(hDlg, static_cast<int>(kIdcHolders)), &rcNames);
    for (int y = rcNames.top; y < rcNames.bottom; ++y)
        for (int x = rcNames.left; x < rcNames.right; ++x) {
            const DWORD px = shot.GetPixel(x - rcDialog.left, y - rcDialog.top);
            // Counts the dark pixels of the names' area, those with all three channels under 96:
            // 0x202020 counts, a pure red does not. The test wants more than 30, so an empty line
            // fails.
            g_clicker.nInk += ((px >> 16) & 0xFF) < 96 && ((px >> 8) & 0xFF) < 96 && (px & 0xFF) < 96 ? 1 : 0;
        }
}

TEST_F(SdlSmoke, TheUpdateDialogNamesTheProgramItWaitsForAndItsQuitButtonTakesAClick)
{
    if (!sdlsmoke::IsWanted())
        GTEST_SKIP() << sdlsmoke::kSkipReason;
    Write(m_strDest + "a.dll", std::string(8192, 'o'));
    Publish({{"a.dll", "new a", ""}});
    int fdRelease = -1;
    const pid_t nChild = StartMapper(m_strDest + "a.dll", fdRelease);
    ASSERT_GT(nChild, 0);
    g_clicker = QuitClicker{};
    // A fatal failure inside InstallHost would only leave that function; the macro ends the test
    // as well, before g_clicker.pHost is used.
    ASSERT_NO_FATAL_FAILURE(sdlsmoke::InstallHost(g_clicker.pHost));
    CUpdate update(Setup());
    // Works on CUpdate directly instead of RunFenwold, so there is no question box to answer on
    // the display.
    ASSERT_EQ(update.FetchUpdateList(), FetchOutcome::NeedsUpdate);
    ::SetTimer(nullptr, 0, 50, ClickQuitOnceProgramsAreNamed);
    // The timer has no window and fires from this thread's message loop, so it had to be set
    // before the dialog starts running here.
    const DialogOutcome outcome = RunUpdateDialog(update);
    LumoraUninstallSdlHost();
    ::close(fdRelease);
    ::waitpid(nChild, nullptr, 0);
    EXPECT_TRUE(g_clicker.bClicked);
    EXPECT_GT(g_clicker.nInk, 30) << "the waiting line shows on the display";
    EXPECT_EQ(outcome, DialogOutcome::Cancelled);
    EXPECT_EQ(Contents(m_strDest + "a.dll"), std::string(8192, 'o'));
}

// On the display: while a slow server still sends the list, the dialog is up with its "退出",
// and a click on it ends the run at once with nothing told and nothing fetched.
void ClickQuitWhileTheListComes(HWND, UINT, UINT_PTR nID, DWORD)
{
    HWND hDlg = DialogAtTick(nID);
    CImageData shot;
    // Needs no text in the dialog, unlike the other callback: the click goes out as soon as SDL
    // has the window.
    if (hDlg != nullptr)
        (void)ShootAndClickQuit(hDlg, nID, "fenwold-fetching-sdl.png", shot);
}

TEST_F(SdlSmoke, TheUpdateWindowShowsWhileTheListComesAndItsQuitButtonEndsTheRun)
{
    if (!sdlsmoke::IsWanted())
        GTEST_SKIP() << sdlsmoke::kSkipReason;
    Write(m_strDest + "a.dll", "old a");
    const std::string strList = Publish({{"a.dll", "new a", ""}});
    testhttps::Response slow{200, strList, {}, {}, false};
    // One byte at a time with long pauses, so the list is still coming when the dialog is drawn,
    // photographed and clicked.
    slow.nPauseMs = 200;
    slow.nBlockBytes = 1;
    m_pServer->Serve(std::string(kServerFolder) + kListName, slow);
    g_clicker = QuitClicker{};
    ASSERT_NO_FATAL_FAILURE(sdlsmoke::InstallHost(g_clicker.pHost));
    ::SetTimer(nullptr, 0, 50, ClickQuitWhileTheListComes);
    CHeadlessHost::Get().ClearMessageBoxes();
    const auto start = std::chrono::steady_clock::now();
    // The whole program runs here, so the exit code and the empty list of boxes are those a user
    // would get.
    const int nExitCode = RunFenwold(Setup(), {});
    LumoraUninstallSdlHost();
    EXPECT_TRUE(g_clicker.bClicked);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "the list alone takes a minute";
    EXPECT_EQ(nExitCode, 0);
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());
    EXPECT_TRUE(FileRequests().empty());
    EXPECT_EQ(Contents(m_strDest + "a.dll"), "old a");
}

}  // namespace fenwold_test
