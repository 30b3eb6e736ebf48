/*
 * Checks how starts of one program share a single running instance. The test process plays the
 * first start: it acquires the place and names a target window, while later starts run as forked
 * children that hand over a request or raw bytes through the first one's socket. What gets through
 * ends in ReceiverProc, which fills g_received, and the tests read that record after Pump. The
 * test thread sits in waitpid while a child waits for its answer, so the answer has to come
 * without this thread's message loop. Environment variables pick the folder and the display, so
 * each test sets them before Acquire.
 */
#include "platform/ui/SingleInstance.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/ui/WinMessages.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace single_instance_test {

namespace fs = std::filesystem;
using lumora::CSingleInstance;
using lumora::HandOverKind;
using lumora::HandOverRequest;
using lumora::HandOverResult;
using lumora::InstanceRole;

// What the first instance's frame was sent.
struct Received {
    // Low word of wParam from each WM_COMMAND, in order of arrival.
    std::vector<UINT> arrCommands;
    std::vector<CString> arrPaths;
    // The dwData of each WM_COPYDATA; entry i belongs to arrPaths[i], as both grow in the same
    // branch.
    std::vector<ULONG_PTR> arrTags;
};
// Global because the window procedure has no other way to the running test. SetUp empties it. A
// forked child changes its own copy only, so the tests see just what reached the parent process.
Received g_received;

LRESULT ReceiverProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_COMMAND)
        g_received.arrCommands.push_back(LOWORD(wParam));
    if (nMsg == WM_COPYDATA) {
        const auto* pData = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        g_received.arrTags.push_back(pData->dwData);
        // cbData counts bytes while CString wants UTF-16 units: "/docs/b.lmd" comes as 22 bytes
        // and gives 11 units. With the length passed, no terminating zero is needed in the data.
        g_received.arrPaths.emplace_back(static_cast<const WCHAR*>(pData->lpData),
                                         static_cast<int>(pData->cbData / sizeof(WCHAR)));
        // TRUE tells the sender of WM_COPYDATA that the data was taken.
        return TRUE;
    }
    return DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

HWND MakeReceiver()
{
    WNDCLASSW wc{};
    // The class stays registered for the life of the process, so it is registered only by the
    // first test that asks for a window.
    if (!GetClassInfoW(nullptr, u"SingleInstanceReceiver", &wc)) {
        wc.lpfnWndProc = ReceiverProc;
        wc.lpszClassName = u"SingleInstanceReceiver";
        RegisterClassW(&wc);
    }
    return CreateWindowExW(0, u"SingleInstanceReceiver", u"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                           nullptr, nullptr, nullptr, nullptr);
}

// Runs f in a child process and gives its exit code (-signal when it was killed).
template <typename F>
int InChild(F f)
{
    // The child starts with a copy of the test's memory, a live first instance included. Leaving
    // through _exit skips the destructors of those copied objects, so the child does not tear down
    // what the parent still holds. Objects local to f are destroyed as usual when f returns.
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(f());
    int nStatus = 0;
    ::waitpid(pid, &nStatus, 0);
    // A normal end gives the exit code, of which only the low 8 bits survive. A child killed by
    // SIGKILL, signal 9, gives -9, so the two cases cannot be mixed up.
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -WTERMSIG(nStatus);
}

// A second start: 0 when the first accepted the request, 1 refused, 2 failed, 3 not second.
int SecondStart(const HandOverRequest& request)
{
    // The instance lives inside the child, and its destructor runs before the exit code is handed
    // on. Code 3 keeps a start that got another role apart from a hand-over that went wrong.
    CSingleInstance instance;
    if (instance.Acquire() != InstanceRole::Second)
        return 3;
    switch (instance.HandOver(request)) {
    case HandOverResult::Accepted: return 0;
    case HandOverResult::Refused: return 1;
    default: return 2;
    }
}

// Sends raw bytes to the first instance; the answer byte, or 0.
char SendRaw(const std::string& strSocket, const std::vector<unsigned char>& arrBytes)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, strSocket.c_str(), strSocket.size() + 1);
    // Stays 0 when the connection fails or the peer closes without an answer, so a caller can tell
    // silence from a refusal.
    char chAnswer = 0;
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that would
    // kill the child. Shutting down the write side marks the end of the request, so even an empty
    // one is seen as finished while this side can still read the answer.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
        (void)!::send(fd, arrBytes.data(), arrBytes.size(), MSG_NOSIGNAL);
        ::shutdown(fd, SHUT_WR);
        (void)!::recv(fd, &chAnswer, 1, 0);
    }
    ::close(fd);
    return chAnswer;
}

// Sets an environment variable for a scope, and puts back what it was.
class CEnvironmentValue {
public:
    // A null pszValue removes the variable for the scope instead of setting it.
    CEnvironmentValue(const char* pszName, const char* pszValue) : m_strName(pszName)
    {
        // The old value is copied before the variable changes, because setenv and unsetenv may
        // invalidate the pointer getenv gave.
        const char* pszOld = std::getenv(pszName);
        m_bHad = pszOld != nullptr;
        if (m_bHad)
            m_strOld = pszOld;
        if (pszValue != nullptr)
            ::setenv(pszName, pszValue, 1);
        else
            ::unsetenv(pszName);
    }
    ~CEnvironmentValue()
    {
        if (m_bHad)
            ::setenv(m_strName.c_str(), m_strOld.c_str(), 1);
        else
            ::unsetenv(m_strName.c_str());
    }
    // A copy would put the old value back a second time, at the end of its own scope.
    CEnvironmentValue(const CEnvironmentValue&) = delete;
    CEnvironmentValue& operator=(const CEnvironmentValue&) = delete;

private:
    std::string m_strName;
    std::string m_strOld;
    // Tells a variable that was unset from one that was empty; m_strOld means something only when
    // this is true.
    bool m_bHad = false;
};

class SingleInstanceTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        g_received = {};
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        // mkdtemp writes the unique name over the six X's in this very buffer, so strFolder holds
        // the real path afterwards. An empty LUMORA_TEST_ROOT counts as unset and gives /tmp.
        std::string strFolder = std::string(pszRoot != nullptr && *pszRoot ? pszRoot : "/tmp") + "/runtime-XXXXXX";
        ASSERT_NE(::mkdtemp(strFolder.data()), nullptr);
        m_strRuntime = strFolder;
        ::setenv("XDG_RUNTIME_DIR", m_strRuntime.c_str(), 1);
        // Without DISPLAY the names carry no display part, which is why the tests can expect plain
        // "Lumora.lock" and "Lumora.socket" on a machine that has an X display too.
        m_pDisplay = std::make_unique<CEnvironmentValue>("DISPLAY", nullptr);
    }
    void TearDown() override
    {
        m_pDisplay.reset();
        ::unsetenv("XDG_RUNTIME_DIR");
        UiTest::TearDown();
    }
    std::string m_strRuntime;
    // Held by pointer so that its scope can open in SetUp and close in TearDown.
    std::unique_ptr<CEnvironmentValue> m_pDisplay;
};

TEST_F(SingleInstanceTest, ASecondStartHandsItsPathToTheFirstAndEnds)
{
    CSingleInstance first;
    ASSERT_EQ(first.Acquire(), InstanceRole::First);
    struct stat st {};
    ASSERT_EQ(::stat(first.GetFolder().c_str(), &st), 0);
    // The low nine bits are the permissions: the owner may do everything, group and others
    // nothing.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    HWND hFrame = MakeReceiver();
    // Minimized on purpose, so that the IsIconic check at the end shows that a hand-over brings
    // the frame back.
    ShowWindow(hFrame, SW_MINIMIZE);
    first.SetTargetWindow(hFrame);

    EXPECT_EQ(InChild([] { return SecondStart({HandOverKind::Open, u"/docs/第一课.lmd"}); }), 0);
    EXPECT_EQ(InChild([] { return SecondStart({HandOverKind::New, u""}); }), 0);
    Pump();
    // The Open start arrives as one WM_COPYDATA tagged 35436 with the path, plus a command of the
    // same number. The New start has no path and adds only command 57600.
    EXPECT_EQ(g_received.arrTags, (std::vector<ULONG_PTR>{35436}));
    EXPECT_EQ(g_received.arrPaths, (std::vector<CString>{CString(u"/docs/第一课.lmd")}));
    EXPECT_EQ(g_received.arrCommands, (std::vector<UINT>{35436, 57600}));
    EXPECT_FALSE(IsIconic(hFrame));
}

TEST_F(SingleInstanceTest, OnlyWellFormedPathsBelow260UnitsAreTaken)
{
    CSingleInstance first;
    ASSERT_EQ(first.Acquire(), InstanceRole::First);
    first.SetTargetWindow(MakeReceiver());

    // The sender refuses to frame a path of 260 units; a receiver refuses one framed by hand.
    const CString strLong(u'a', 260);
    // Exit code 1 is HandOverResult::Refused as the second start itself sees it.
    EXPECT_EQ(InChild([&] { return SecondStart({HandOverKind::Open, strLong}); }), 1);
    std::vector<unsigned char> arrLong;
    // Starts from a valid message with the longest path, 259 units, and bends it by hand, since
    // the formatting is not expected to produce a longer one.
    ASSERT_TRUE(lumora::FormatHandOverMessage({HandOverKind::Open, CString(u'a', 259)}, arrLong));
    // Bytes 8 and 9 are the low bytes of the unit count, lowest first: 4 + 1 * 256 = 260.
    arrLong[8] = 4; // claims 260 units
    arrLong[9] = 1;
    // Puts one more 'a' in front of the two-byte terminator, so the text really has the 260 units
    // it claims and only its length is wrong.
    arrLong.insert(arrLong.end() - 2, {'a', 0});
    std::vector<unsigned char> arrUnterminated = arrLong;
    // Keeps the 12 header bytes and five units, 22 bytes in all. The count is set to 5 to match,
    // which leaves the missing terminator as the flaw.
    arrUnterminated.resize(12 + 2 * 5);
    arrUnterminated[8] = 5;
    arrUnterminated[9] = 0;
    const std::string strSocket = first.SocketPath();
    // The comparison is made in the child, so an exit code of 0 means the answer 'R' came; no
    // answer at all would give 1.
    EXPECT_EQ(InChild([&] { return SendRaw(strSocket, arrLong) == 'R' ? 0 : 1; }), 0);
    EXPECT_EQ(InChild([&] { return SendRaw(strSocket, arrUnterminated) == 'R' ? 0 : 1; }), 0);
    // A connection that ends without a single byte is refused with an answer too.
    EXPECT_EQ(InChild([&] { return SendRaw(strSocket, {}) == 'R' ? 0 : 1; }), 0);
    Pump();
    // Refused requests must leave no trace at the window, neither a command nor a path.
    EXPECT_TRUE(g_received.arrCommands.empty());
    EXPECT_TRUE(g_received.arrPaths.empty());

    // The other side of the limit: 259 units and the terminator make 260.
    const CString strLongest(u'a', 259);
    EXPECT_EQ(InChild([&] { return SecondStart({HandOverKind::Open, strLongest}); }), 0);
    Pump();
    EXPECT_EQ(g_received.arrPaths, (std::vector<CString>{strLongest}));
}

TEST_F(SingleInstanceTest, AHolderKilledOutrightLeavesItsPlaceToTheNextStart)
{
    // The child takes the first place and kills itself, so no destructor runs to clean up. Code 1
    // would mean it never was first, 2 that it outlived the signal.
    const int nStatus = InChild([] {
        CSingleInstance holder;
        if (holder.Acquire() != InstanceRole::First)
            return 1;
        ::raise(SIGKILL);
        return 2;
    });
    EXPECT_EQ(nStatus, -SIGKILL);
    const std::string strSocket = lumora::SingleInstanceFolder("Lumora") + "/Lumora.socket";
    EXPECT_TRUE(fs::exists(strSocket)); // left behind, with no one listening

    CSingleInstance next;
    // The leftover socket file must not make this start believe that a first instance is still
    // running.
    ASSERT_EQ(next.Acquire(), InstanceRole::First);
    next.SetTargetWindow(MakeReceiver());
    // The killed start is not counted along: the new first instance begins at 1.
    EXPECT_EQ(next.GetStartCounter(), 1);
    // Shows that the socket works again at the path where the dead one lay.
    EXPECT_EQ(InChild([] { return SecondStart({HandOverKind::Open, u"/docs/b.lmd"}); }), 0);
    Pump();
    EXPECT_EQ(g_received.arrPaths, (std::vector<CString>{CString(u"/docs/b.lmd")}));
}

// Without a runtime folder the service lives in the temporary folder; a first instance that
// ends takes its lock, counter and folder with it, and the next start is first again.
TEST_F(SingleInstanceTest, AnEndedFirstInstanceLeavesNoFilesInTheTemporaryFolder)
{
    ::unsetenv("XDG_RUNTIME_DIR");
    // The test's own runtime folder now plays the temporary folder, so what is created or left
    // behind can be looked for there.
    const CEnvironmentValue tmp("TMPDIR", m_strRuntime.c_str());
    // Declared outside the block because it is needed after the instance is gone.
    std::string strFolder;
    {
        CSingleInstance first;
        ASSERT_EQ(first.Acquire(), InstanceRole::First);
        strFolder = first.GetFolder();
        // rfind with position 0 can match only at the start, so this asks whether the folder lies
        // under TMPDIR.
        EXPECT_EQ(strFolder.rfind(m_strRuntime, 0), 0u) << strFolder;
        EXPECT_TRUE(fs::exists(strFolder + "/Lumora.lock"));
        // Runs while the first still holds the lock. The child ends through _exit, so its copy of
        // first removes nothing; the end of the block in this process does.
        EXPECT_EQ(InChild([] {
                      CSingleInstance second;
                      return second.Acquire() == InstanceRole::Second ? 0 : 1;
                  }),
                  0);
    }
    EXPECT_FALSE(fs::exists(strFolder)) << "left behind: the folder of the lock";
    {
        // Repeats the cycle to show that the folder can be made and removed again after a removal.
        CSingleInstance next;
        EXPECT_EQ(next.Acquire(), InstanceRole::First);
        EXPECT_EQ(next.GetStartCounter(), 1);
    }
    EXPECT_FALSE(fs::exists(strFolder));
}

// However deep the temporary folder, the socket is reached (through the folder's handle when
// its path is longer than a socket address holds), so the program stays one instance.
TEST_F(SingleInstanceTest, ADeepTemporaryFolderKeepsOneInstance)
{
    ::unsetenv("XDG_RUNTIME_DIR");
    std::string strDeep = m_strRuntime;
    // Each pass adds 26 characters. From a 19-character path such as /tmp/runtime-XXXXXX, seven
    // passes give 201.
    while (strDeep.size() < 200)
        strDeep += "/a-rather-long-folder-name";
    fs::create_directories(strDeep);
    const CEnvironmentValue tmp("TMPDIR", strDeep.c_str());
    CSingleInstance first;
    ASSERT_EQ(first.Acquire(), InstanceRole::First);
    // Guards the premise: if the path fitted a socket address, the test would pass without trying
    // the detour.
    ASSERT_GT(first.SocketPath().size(), sizeof(sockaddr_un::sun_path));
    first.SetTargetWindow(MakeReceiver());
    EXPECT_EQ(InChild([] { return SecondStart({HandOverKind::Open, u"/docs/deep.lmd"}); }), 0);
    Pump();
    EXPECT_EQ(g_received.arrPaths, (std::vector<CString>{CString(u"/docs/deep.lmd")}));
}

// A socket name that no address can hold is said on standard error, never passed over.
TEST_F(SingleInstanceTest, ASocketNameNoAddressHoldsIsReportedAndTheStartRunsAlone)
{
    // Here the name itself is too long, 120 characters against the 108 bytes of sun_path on Linux,
    // so going through a folder handle cannot shorten it enough.
    CSingleInstance instance(std::string(120, 'n'));
    // Capturing has to begin before Acquire, which is where the message is written.
    testing::internal::CaptureStderr();
    EXPECT_EQ(instance.Acquire(), InstanceRole::Alone);
    const std::string strError = testing::internal::GetCapturedStderr();
    EXPECT_NE(strError.find("too long"), std::string::npos) << strError;
}

// Each X display has its own first instance; the screen of a display is that display.
TEST_F(SingleInstanceTest, EachDisplayHasItsOwnFirstInstance)
{
    // Roles are as seen next to a first instance on ":91". The screen number is dropped, a host
    // name becomes part of the key with '_' for the colon, and no display gives an empty key.
    static const struct {
        const char* pszDisplay;
        const char* pszKey;
        InstanceRole role;
    } kCases[] = {
        {":91.0", "91", InstanceRole::Second},
        {":91", "91", InstanceRole::Second},
        {":92", "92", InstanceRole::First},
        {"remote:91.0", "remote_91", InstanceRole::First},
        {nullptr, "", InstanceRole::First},
    };
    // Replaces the unset DISPLAY of SetUp for this test; the destructor takes it away again before
    // TearDown runs.
    const CEnvironmentValue display("DISPLAY", ":91");
    CSingleInstance first;
    ASSERT_EQ(first.Acquire(), InstanceRole::First);
    EXPECT_EQ(fs::path(first.SocketPath()).filename(), "Lumora-91.socket");
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.pszDisplay != nullptr ? test.pszDisplay : "no display");
        const int nRole = InChild([&] {
            // Set inside the child, so the parent and the cases that follow keep ":91".
            const CEnvironmentValue other("DISPLAY", test.pszDisplay);
            // Code 9 reports a wrong key, so that it shows up as a mismatch with the expected
            // role.
            if (lumora::SingleInstanceDisplayKey() != test.pszKey)
                return 9;
            CSingleInstance instance;
            return static_cast<int>(instance.Acquire());
        });
        EXPECT_EQ(nRole, static_cast<int>(test.role));
    }
}

TEST_F(SingleInstanceTest, TheStartCounterIsSharedAndAFolderThatIsNoFolderIsNotUsed)
{
    CSingleInstance first;
    ASSERT_EQ(first.Acquire(), InstanceRole::First);
    EXPECT_EQ(InChild([] {
                  CSingleInstance second;
                  if (second.Acquire() != InstanceRole::Second)
                      return 1;
                  // Raised from 1 to 2 in the child and then read in the parent, which proves that
                  // the count lives outside the memory of either process. The second start's end
                  // does not take it back.
                  second.RaiseStartCounter();
                  return second.GetStartCounter() == 2 ? 0 : 1;
              }),
              0);
    EXPECT_EQ(first.GetStartCounter(), 2);
    first.ResetStartCounter();
    EXPECT_EQ(first.GetStartCounter(), 1);

    // A link in place of the folder is not trusted.
    const std::string strOther = m_strRuntime + "/elsewhere";
    ::mkdir(strOther.c_str(), 0700);
    ASSERT_EQ(::symlink(strOther.c_str(), (m_strRuntime + "/Linked").c_str()), 0);
    // The name picks the folder under the runtime folder, so "Linked" meets the link. Its target
    // is a proper folder with mode 0700, which leaves the link itself as the reason to run alone.
    CSingleInstance linked("Linked");
    EXPECT_EQ(linked.Acquire(), InstanceRole::Alone);
}

} // namespace single_instance_test
