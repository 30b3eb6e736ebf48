// The program's start-up as a user meets it: one instance per user, hand-over of a second
// start, and the unsaved work of a killed run reopened by the next start. The first instance
// runs in this process; the other starts are child processes.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/QLApp.h"
#include "app/QLDoc.h"
#include "app/RecoveryList.h"
#include "app/ShellWindows.h"
#include "app/tests/AppTestSupport.h"
#include "framework/DocData.h"
#include "framework/DocFile.h"
#include "framework/TypeRegistration.h"
#include "mathkit/ProgramFolders.h"
#include "platform/base/Path.h"
#include "platform/base/Registry.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/MDIFrameWndEx.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/UiHost.h"
#include "platform/base/Memory.h"

extern char** environ;

namespace qlapp_start_test {

constexpr const char* kChildDocumentVariable = "LUMORA_TEST_CHILD_DOCUMENT";
constexpr const char* kChildReadyLine = "AUTOSAVED";
constexpr auto kChildTimeout = std::chrono::seconds(30);

std::vector<CQLDoc*> OpenDocuments(CQLApp& app)
{
    std::vector<CQLDoc*> arr;
    for (POSITION pos = app.GetFirstDocTemplatePosition(); pos != nullptr;) {
        CDocTemplate* pTemplate = app.GetNextDocTemplate(pos);
        for (POSITION docPos = pTemplate->GetFirstDocPosition(); docPos != nullptr;)
            if (auto* pDoc = dynamic_cast<CQLDoc*>(pTemplate->GetNextDoc(docPos)))
                arr.push_back(pDoc);
    }
    return arr;
}

CQLDoc* FindDocument(CQLApp& app, const std::string& strPath)
{
    for (CQLDoc* pDoc : OpenDocuments(app))
        if (pDoc->GetPathName() == Utf8ToUtf16(strPath))
            return pDoc;
    return nullptr;
}

void SetAuthor(CQLDoc& doc, const char16_t* pszAuthor)
{
    DOCSUMMARY& summary = doc.GetDocData()->GetSummary();
    std::char_traits<char16_t>::copy(summary.szAuthor, pszAuthor, std::char_traits<char16_t>::length(pszAuthor) + 1);
    doc.SetModifiedFlag(TRUE);
}

std::vector<char> ReadBytes(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

pid_t Spawn(const std::vector<std::string>& arrArguments, int fdStdout = -1)
{
    std::vector<char*> arrArgv;
    for (const std::string& str : arrArguments)
        arrArgv.push_back(const_cast<char*>(str.c_str()));
    arrArgv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (fdStdout >= 0)
        posix_spawn_file_actions_adddup2(&actions, fdStdout, STDOUT_FILENO);
    pid_t pid = -1;
    const int nError = posix_spawn(&pid, arrArgv[0], &actions, nullptr, arrArgv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return nError == 0 ? pid : -1;
}

// The child's exit code, or -1 when it did not end in time (it is then killed).
int WaitForExit(pid_t pid)
{
    const auto tEnd = std::chrono::steady_clock::now() + kChildTimeout;
    int nStatus = 0;
    while (::waitpid(pid, &nStatus, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > tEnd) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &nStatus, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

// Reads the child's output until the line comes; FALSE at its end or after the time-out.
BOOL WaitForLine(int fd, const std::string& strLine)
{
    std::string strRead;
    const auto tEnd = std::chrono::steady_clock::now() + kChildTimeout;
    while (std::chrono::steady_clock::now() < tEnd) {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, 100) <= 0)
            continue;
        char buffer[256];
        const ssize_t nRead = ::read(fd, buffer, sizeof(buffer));
        if (nRead <= 0)
            return FALSE;
        strRead.append(buffer, static_cast<size_t>(nRead));
        if (strRead.find(strLine) != std::string::npos)
            return TRUE;
    }
    return FALSE;
}

// Each test has its own user folders, so that the instance service, the registry and the
// recovery list are its own; child processes inherit them.
class QLAppStart : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        lumora::SetRealClock();
        RegisterObjectTypes();
        m_strRoot = apptest::MakeScratchFolder("qlapp");
        ASSERT_FALSE(m_strRoot.empty());
        for (const char* pszName : {"config", "data", "run", "temp", "docs"})
            ASSERT_EQ(::mkdir((m_strRoot + "/" + pszName).c_str(), 0700), 0);
        ::setenv(lumora::kEnvConfigFolder, (m_strRoot + "/config").c_str(), 1);
        ::setenv(lumora::kEnvUserDataFolder, (m_strRoot + "/data").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (m_strRoot + "/run").c_str(), 1);
        ::setenv(lumora::kEnvTempFolder, (m_strRoot + "/temp").c_str(), 1);
        ResetRegistryStore();
        ResetDataFolders();
    }
    void TearDown() override
    {
        EndApp();
        ResetRegistryStore();
        AppTest::TearDown();
    }
    std::string DocPath(const char* pszName) const { return m_strRoot + "/docs/" + pszName; }
    std::string ProgramPath() const { return Utf16ToUtf8(lumora::ProgramFolder()) + "/Lumora"; }

    void EnableAutoSave()
    {
        CWinAppProfile profile;
        apptest::SetUpLumoraProfile(profile);
        ASSERT_TRUE(profile.WriteProfileInt(u"Settings", u"EnableAutoSaveFile", 1));
    }
    void WriteDocument(const std::string& strPath, const char16_t* pszAuthor)
    {
        CQLDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        SetAuthor(doc, pszAuthor);
        ASSERT_TRUE(doc.DoSave(Utf8ToUtf16(strPath), TRUE));
    }
    // This process as the first instance, started with the arguments.
    CQLApp& StartApp(const std::vector<std::string>& arrArguments = {})
    {
        EndApp();
        std::vector<const char*> arrArgv = {"Lumora"};
        for (const std::string& str : arrArguments)
            arrArgv.push_back(str.c_str());
        LumoraSetCommandLineArguments(static_cast<int>(arrArgv.size()), arrArgv.data());
        m_pApp = std::make_unique<CQLApp>();
        EXPECT_TRUE(m_pApp->InitInstance());
        return *m_pApp;
    }
    void EndApp()
    {
        if (!m_pApp)
            return;
        m_pApp->CloseAllDocuments(TRUE);
        if (CWnd* pMain = m_pApp->m_pMainWnd; pMain != nullptr && pMain->m_hWnd != nullptr)
            pMain->DestroyWindow();
        m_pApp->ExitInstance();
        m_pApp.reset();
        LumoraResetMessageQueue();
        LumoraSetCommandLineArguments(0, nullptr);
    }
    std::string m_strRoot;
    std::unique_ptr<CQLApp> m_pApp;
};

TEST_F(QLAppStart, AFirstStartShowsTheFrameWithABlankDocument)
{
    CQLApp& app = StartApp();
    EXPECT_EQ(app.GetSingleInstance().GetRole(), lumora::InstanceRole::First);
    ASSERT_NE(app.GetMainFrame(), nullptr);
    EXPECT_TRUE(app.GetMainFrame()->IsWindowVisible());
    const std::vector<CQLDoc*> arrDocs = OpenDocuments(app);
    ASSERT_EQ(arrDocs.size(), 1u);
    EXPECT_TRUE(arrDocs[0]->IsReady());
    EXPECT_TRUE(arrDocs[0]->GetPathName().IsEmpty());
    EXPECT_EQ(app.GetReopenedCount(), 0);
    EXPECT_FALSE(app.GetAutoSave().IsEnabled());
}

TEST_F(QLAppStart, ASecondStartHandsItsPathToTheFirstAndEndsWithoutAWindow)
{
    const std::string strPath = DocPath("handed.lmd");
    WriteDocument(strPath, u"handed");
    CQLApp& app = StartApp();
    ASSERT_EQ(FindDocument(app, strPath), nullptr);

    const pid_t pid = Spawn({ProgramPath(), strPath});
    ASSERT_GT(pid, 0);
    EXPECT_EQ(WaitForExit(pid), 0);
    EXPECT_EQ(app.GetSingleInstance().GetStartCounter(), 1) << "the forwarding start set the counter back";
    EXPECT_EQ(app.GetSingleInstance().DeliverPendingRequests(), 1);
    CQLDoc* pDoc = FindDocument(app, strPath);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(CString(pDoc->GetDocData()->GetSummary().szAuthor), u"handed");
    // The untouched blank document of the start made room for it.
    EXPECT_EQ(OpenDocuments(app).size(), 1u);

    // A path of 260 units does not fit the hand-over: it is refused, and nothing opens.
    const std::string strFolder = m_strRoot + "/docs/";
    const std::string strLong = strFolder + std::string(260 - strFolder.size() - 4, 'n') + ".lmd";
    ASSERT_EQ(Utf8ToUtf16(strLong).GetLength(), 260);
    const pid_t pidLong = Spawn({ProgramPath(), strLong});
    ASSERT_GT(pidLong, 0);
    EXPECT_NE(WaitForExit(pidLong), 0) << "a refused hand-over is no success";
    EXPECT_EQ(app.GetSingleInstance().DeliverPendingRequests(), 0);
    EXPECT_EQ(OpenDocuments(app).size(), 1u);
}

// The killed run: opens the document it is given, edits it, writes its recovery copy once and
// waits to be killed. Only started by the test below.
TEST(QLAppChild, DISABLED_EditsAndAutoSavesThenWaits)
{
    const char* pszPath = std::getenv(kChildDocumentVariable);
    ASSERT_NE(pszPath, nullptr);
    RegisterObjectTypes();
    const char* arrArgv[] = {"Lumora", pszPath};
    LumoraSetCommandLineArguments(2, arrArgv);
    static CQLApp s_app;  // never ended: the process is killed
    ASSERT_TRUE(s_app.InitInstance());
    ASSERT_TRUE(s_app.GetAutoSave().IsEnabled());
    CQLDoc* pDoc = FindDocument(s_app, pszPath);
    ASSERT_NE(pDoc, nullptr);
    SetAuthor(*pDoc, u"edited before the crash");
    s_app.AutoSaveAllDocuments();
    std::printf("%s\n", kChildReadyLine);
    std::fflush(stdout);
    for (;;)
        ::pause();
}

TEST_F(QLAppStart, AfterAKillTheNextStartReopensTheCopyAsAModifiedRecoveredDocument)
{
    EnableAutoSave();
    const std::string strPath = DocPath("lesson.lmd");
    WriteDocument(strPath, u"as saved");
    const std::vector<char> arrSaved = ReadBytes(strPath);

    int fdPipe[2];
    ASSERT_EQ(::pipe(fdPipe), 0);
    ::setenv(kChildDocumentVariable, strPath.c_str(), 1);
    const pid_t pid = Spawn({"/proc/self/exe", "--gtest_filter=QLAppChild.DISABLED_EditsAndAutoSavesThenWaits",
                             "--gtest_also_run_disabled_tests"},
                            fdPipe[1]);
    ::unsetenv(kChildDocumentVariable);
    ::close(fdPipe[1]);
    ASSERT_GT(pid, 0);
    const BOOL bReady = WaitForLine(fdPipe[0], kChildReadyLine);
    ::close(fdPipe[0]);
    ::kill(pid, SIGKILL);
    int nStatus = 0;
    ::waitpid(pid, &nStatus, 0);
    ASSERT_TRUE(bReady) << "the child did not write its recovery copy";
    ASSERT_TRUE(WIFSIGNALED(nStatus));
    EXPECT_EQ(ReadBytes(strPath), arrSaved) << "auto-save never touches the document itself";

    CQLApp& app = StartApp();
    EXPECT_EQ(app.GetSingleInstance().GetRole(), lumora::InstanceRole::First) << "the dead holder's lock is gone";
    EXPECT_EQ(app.GetReopenedCount(), 1);
    CQLDoc* pRecovered = FindDocument(app, DocPath("lesson（恢复）.lmd"));
    ASSERT_NE(pRecovered, nullptr);
    EXPECT_TRUE(pRecovered->IsModified());
    EXPECT_TRUE(pRecovered->IsRecovered());
    EXPECT_EQ(CString(pRecovered->GetDocData()->GetSummary().szAuthor), u"edited before the crash");
    // The recovered name is no file, and it stays out of the recent-file list.
    EXPECT_NE(::access(DocPath("lesson（恢复）.lmd").c_str(), F_OK), 0);
    const CString strCopy = pRecovered->GetPreviousPathName();
    EXPECT_EQ(::access(Utf16ToUtf8(strCopy).c_str(), F_OK), 0) << "the copy stays until the run ends";

    // Saving it over the document ends its recovered state; a normal end then removes the
    // copies the list names.
    ASSERT_TRUE(pRecovered->DoSave(Utf8ToUtf16(strPath), TRUE));
    EXPECT_FALSE(pRecovered->IsRecovered());
    EXPECT_FALSE(pRecovered->IsModified());
    EXPECT_EQ(pRecovered->GetPathName(), Utf8ToUtf16(strPath));
    const std::vector<char> arrEdited = ReadBytes(strPath);
    EXPECT_NE(arrEdited, arrSaved);
    EndApp();
    EXPECT_NE(::access(Utf16ToUtf8(strCopy).c_str(), F_OK), 0);
    EXPECT_EQ(ReadBytes(strPath), arrEdited);
    CQLDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(Utf8ToUtf16(strPath)));
    EXPECT_EQ(CString(reread.GetDocData()->GetSummary().szAuthor), u"edited before the crash");
}

} // namespace qlapp_start_test

namespace qlapp_commands_test {

using qlapp_start_test::OpenDocuments;

// A print dialog that fails with a scripted error before it answers.
class CScriptedPrintDialog : public CPrintDialog {
public:
    CScriptedPrintDialog() : CPrintDialog(TRUE) {}
    std::vector<DWORD> m_arrErrors;  // one failed showing per entry, then OK
    std::vector<BOOL> m_arrHeldBlocks;  // whether the dialog was given printer blocks, per showing
    std::vector<short> m_arrOrientations;
    INT_PTR DoModal() override
    {
        m_arrHeldBlocks.push_back(m_pd.hDevMode != nullptr && m_pd.hDevNames != nullptr);
        if (m_pd.hDevMode != nullptr) {
            auto* pMode = static_cast<DEVMODEW*>(::GlobalLock(m_pd.hDevMode));
            m_arrOrientations.push_back(pMode->dmOrientation);
            ::GlobalUnlock(m_pd.hDevMode);
        }
        const size_t nShown = m_arrHeldBlocks.size();
        if (nShown <= m_arrErrors.size()) {
            lumora::commdlg::SetExtendedError(m_arrErrors[nShown - 1]);
            return 0;
        }
        lumora::commdlg::SetExtendedError(0);
        return IDOK;
    }
};

class QLAppCommands : public qlapp_start_test::QLAppStart {};

TEST_F(QLAppCommands, WebPagesGoToTheDesktopOpenerAndIgnoredCommandsAreTaken)
{
    CQLApp& app = StartApp();
    apptest::Host().ClearDesktopOpens();
    EXPECT_TRUE(app.OnCmdMsg(kIdContactUs, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(app.OnCmdMsg(kIdHelpOnWeb, CN_COMMAND, nullptr, nullptr));
    const auto arrOpens = apptest::Host().GetDesktopOpens();
    ASSERT_EQ(arrOpens.size(), 2u);
    EXPECT_EQ(arrOpens[0], (std::vector<std::string>{"xdg-open", Utf16ToUtf8(kContactPageAddress)}));
    EXPECT_EQ(arrOpens[1], (std::vector<std::string>{"xdg-open", Utf16ToUtf8(kOnlineHelpAddress)}));
    for (UINT nId : {kIdIgnored1, kIdIgnored2})
        EXPECT_TRUE(app.OnCmdMsg(nId, CN_COMMAND, nullptr, nullptr));
    // Nothing of the start asked the user anything (no Flash message, no OLE message).
    EXPECT_TRUE(apptest::Host().GetMessageBoxes().empty());
}

TEST_F(QLAppCommands, OpenTakesSeveralFilesInTheDialogsOrder)
{
    const char* arrNames[] = {"c.lmd", "a.lmd", "b.lmt"};
    for (const char* pszName : arrNames)
        WriteDocument(DocPath(pszName), Utf8ToUtf16(pszName));
    CQLApp& app = StartApp();
    CommonDialogAnswer answer;
    answer.nResult = IDOK;
    for (const char* pszName : arrNames)
        answer.arrStrings.push_back(Utf8ToUtf16(DocPath(pszName)));
    apptest::Host().QueueCommonDialogAnswer(answer);
    EXPECT_TRUE(app.OnCmdMsg(ID_FILE_OPEN, CN_COMMAND, nullptr, nullptr));
    const std::vector<CQLDoc*> arrDocs = OpenDocuments(app);
    ASSERT_EQ(arrDocs.size(), 3u) << "the blank document of the start made room";
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(arrDocs[i]->GetPathName(), Utf8ToUtf16(DocPath(arrNames[i])));
        EXPECT_EQ(CString(arrDocs[i]->GetDocData()->GetSummary().szAuthor), Utf8ToUtf16(arrNames[i]));
    }
    EXPECT_EQ(arrDocs[2]->GetKind(), kDocKindTemplate);
}

TEST_F(QLAppCommands, ThePrintDialogRetriesOnlyOnThePrinterChangeErrors)
{
    CQLApp& app = StartApp();
    {
        CScriptedPrintDialog dlg;
        dlg.m_pd.lCustData = 1;
        dlg.m_arrErrors = {kPrintRetryMismatch, kPrintRetryNotFound, kPrintRetryDefaultChanged};
        EXPECT_EQ(app.DoPrintDialog(&dlg), IDOK);
        EXPECT_EQ(dlg.m_arrHeldBlocks, (std::vector<BOOL>{TRUE, FALSE, FALSE, FALSE}))
            << "after a retryable error the dialog starts without the old printer";
        ASSERT_FALSE(dlg.m_arrOrientations.empty());
        EXPECT_EQ(dlg.m_arrOrientations[0], DMORIENT_LANDSCAPE);
    }
    {
        CScriptedPrintDialog dlg;
        dlg.m_arrErrors = {CDERR_DIALOGFAILURE};
        EXPECT_EQ(app.DoPrintDialog(&dlg), 0);
        EXPECT_EQ(dlg.m_arrHeldBlocks.size(), 1u) << "another error returns at once";
        ASSERT_FALSE(dlg.m_arrOrientations.empty());
        EXPECT_EQ(dlg.m_arrOrientations[0], DMORIENT_PORTRAIT);
    }
}

} // namespace qlapp_commands_test

namespace qlapp_windows_test {

using qlapp_start_test::OpenDocuments;

// A main frame that records the commands start-up and pre-translation send it.
class CRecordingFrame : public CStandInMainFrame {
    DECLARE_DYNCREATE(CRecordingFrame)
public:
    std::vector<UINT> m_arrCommands;
    BOOL OnRecord(UINT nId)
    {
        m_arrCommands.push_back(nId);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRecordingFrame, CStandInMainFrame)
BEGIN_MESSAGE_MAP(CRecordingFrame, CStandInMainFrame)
    ON_COMMAND_EX(kIdTileHorizontally, OnRecord)
    ON_COMMAND_EX(kIdTeachingMode, OnRecord)
END_MESSAGE_MAP()

class CRecordingWindows : public CShellWindows {
public:
    CRuntimeClass* GetChildFrameClass() override { return GetStandInShellWindows().GetChildFrameClass(); }
    CRuntimeClass* GetViewClass() override { return GetStandInShellWindows().GetViewClass(); }
    CMDIFrameWndEx* CreateMainFrame() override
    {
        m_pFrame = new CRecordingFrame;
        if (!m_pFrame->LoadFrame(kIdrMainFrame))
            m_pFrame = nullptr;
        return m_pFrame;
    }
    void StartAutoSaveTimer(CMDIFrameWndEx&, int nIntervalMs) override { m_arrTimers.push_back(nIntervalMs); }
    BOOL IsTeachingMode(CMDIFrameWndEx&) override { return m_bTeaching; }
    CRecordingFrame* m_pFrame = nullptr;
    std::vector<int> m_arrTimers;
    BOOL m_bTeaching = FALSE;
};

class QLAppWindows : public qlapp_start_test::QLAppStart {
protected:
    CQLApp& StartWith(CRecordingWindows& windows)
    {
        EndApp();
        const char* arrArgv[] = {"Lumora"};
        LumoraSetCommandLineArguments(1, arrArgv);
        m_pApp = std::make_unique<CQLApp>(&windows);
        EXPECT_TRUE(m_pApp->InitInstance());
        return *m_pApp;
    }
};

TEST_F(QLAppWindows, EscapeLeavesTeachingModeAndReachesTheViewOtherwise)
{
    CRecordingWindows windows;
    CQLApp& app = StartWith(windows);
    ASSERT_NE(windows.m_pFrame, nullptr);
    EXPECT_TRUE(windows.m_arrTimers.empty()) << "auto-save is off by default";
    MSG msg{};
    msg.hwnd = windows.m_pFrame->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_ESCAPE;
    EXPECT_FALSE(app.PreTranslateMessage(&msg));
    EXPECT_TRUE(windows.m_pFrame->m_arrCommands.empty());
    windows.m_bTeaching = TRUE;
    EXPECT_TRUE(app.PreTranslateMessage(&msg));
    EXPECT_EQ(windows.m_pFrame->m_arrCommands, (std::vector<UINT>{kIdTeachingMode}));
    msg.wParam = 'A';
    EXPECT_FALSE(app.PreTranslateMessage(&msg));
    EXPECT_EQ(windows.m_pFrame->m_arrCommands.size(), 1u);
}

TEST_F(QLAppWindows, AutoSaveStartsTheTimerWithTheCorrectedIntervalAndRecoveredWindowsAreTiled)
{
    CWinAppProfile profile;
    apptest::SetUpLumoraProfile(profile);
    ASSERT_TRUE(profile.WriteProfileInt(u"Settings", u"EnableAutoSaveFile", 1));
    ASSERT_TRUE(profile.WriteProfileInt(u"Settings", u"AutoSaveTimeInterval", 500));
    // A copy with changes that the previous run listed.
    const std::string strCopy = DocPath("~qx0001.lmd");
    WriteDocument(strCopy, u"unsaved");
    ASSERT_TRUE(CRecoveryList(InitRecoveryListPath()).AddRecoveryRecord(Utf8ToUtf16(DocPath("talk.lmd")),
                                                                        Utf8ToUtf16(strCopy)));
    CRecordingWindows windows;
    CQLApp& app = StartWith(windows);
    EXPECT_EQ(app.GetReopenedCount(), 1);
    EXPECT_EQ(windows.m_arrTimers, (std::vector<int>{120 * 60000}));
    EXPECT_EQ(profile.GetProfileInt(u"Settings", u"AutoSaveTimeInterval", 0), 120u);
    EXPECT_EQ(windows.m_pFrame->m_arrCommands, (std::vector<UINT>{kIdTileHorizontally}));
    EXPECT_NE(qlapp_start_test::FindDocument(app, DocPath("talk（恢复）.lmd")), nullptr);
}

} // namespace qlapp_windows_test
