/*
 * Runs the whole application inside the test process and gives helpers to inspect its documents
 * and to drive child processes. SetUp points the environment at fresh folders and resets the
 * stores; after that StartApp sets the command line, creates the application and initialises it,
 * and StartFrame adds the main frame. The application is held in m_pApp, so there is one at a
 * time: StartApp ends the one before, and references from an earlier start are then dead. TearDown
 * ends whatever still runs. Spawn, WaitForLine and WaitForExit are meant to be used in that order
 * on a child.
 */
#pragma once
// The application's start-up tests share this: a scratch set of user folders per test (the
// instance service, the registry and the recovery list are the test's own, and child
// processes inherit them), this process as the first instance, and child process helpers.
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

#include "app/MainFrame.h"
#include "app/QLApp.h"
#include "app/QLDoc.h"
#include "app/DocumentDialogs.h"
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
#include "platform/ui/Clipboard.h"
#include "platform/ui/ContextMenuManager.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/UiHost.h"
#include "platform/base/Memory.h"

// POSIX leaves this declaration to the program. Spawn passes it on, which is how a child sees the
// folders set in SetUp.
extern char** environ;

namespace qlapp_start_test {

inline constexpr const char* kChildDocumentVariable = "LUMORA_TEST_CHILD_DOCUMENT";
inline constexpr const char* kChildReadyLine = "AUTOSAVED";
// Each wait sets its own deadline from this, so waiting for a line and then for the exit may take
// twice as long.
constexpr auto kChildTimeout = std::chrono::seconds(30);

// Lists template by template and by position within each, so the result is not ordered by time of
// opening across templates. Documents of other classes are left out.
inline std::vector<CQLDoc*> OpenDocuments(CQLApp& app)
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

inline CQLDoc* FindDocument(CQLApp& app, const std::string& strPath)
{
    // The path must match exactly as the document holds it; a relative form of the same path is
    // not found.
    for (CQLDoc* pDoc : OpenDocuments(app))
        if (pDoc->GetPathName() == Utf8ToUtf16(strPath))
            return pDoc;
    return nullptr;
}

inline void SetAuthor(CQLDoc& doc, const char16_t* pszAuthor)
{
    DOCSUMMARY& summary = doc.GetDocData()->GetSummary();
    // The added 1 copies the terminator. The length is not limited here, so the caller passes a
    // text that fits in szAuthor.
    std::char_traits<char16_t>::copy(summary.szAuthor, pszAuthor, std::char_traits<char16_t>::length(pszAuthor) + 1);
    doc.SetModifiedFlag(TRUE);
}

inline std::vector<char> ReadBytes(const std::string& strPath)
{
    // A file that cannot be opened reads as empty, so the caller cannot tell it from an empty one.
    std::ifstream in(strPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline pid_t Spawn(const std::vector<std::string>& arrArguments, int fdStdout = -1, int fdStderr = -1)
{
    std::vector<char*> arrArgv;
    // The pointers go into the caller's strings, which stay alive for the whole call; argv has to
    // end with a null pointer.
    for (const std::string& str : arrArguments)
        arrArgv.push_back(const_cast<char*>(str.c_str()));
    arrArgv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A descriptor of -1 means no redirection: the child then shares this process's stream.
    if (fdStdout >= 0)
        posix_spawn_file_actions_adddup2(&actions, fdStdout, STDOUT_FILENO);
    if (fdStderr >= 0)
        posix_spawn_file_actions_adddup2(&actions, fdStderr, STDERR_FILENO);
    pid_t pid = -1;
    // The first argument must be a path, as posix_spawn does not search PATH. Failure comes back
    // as the return value and not in errno.
    const int nError = posix_spawn(&pid, arrArgv[0], &actions, nullptr, arrArgv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return nError == 0 ? pid : -1;
}

// The child's exit code, or -1 when it did not end in time (it is then killed).
inline int WaitForExit(pid_t pid)
{
    const auto tEnd = std::chrono::steady_clock::now() + kChildTimeout;
    int nStatus = 0;
    // With WNOHANG the result is 0 as long as the child runs. The pid must come from a successful
    // Spawn, because -1 would mean any child.
    while (::waitpid(pid, &nStatus, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > tEnd) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &nStatus, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A child ended by a signal has no exit code and gives -1 as well.
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

// Reads the child's output until the line comes; FALSE at its end or after the time-out.
inline BOOL WaitForLine(int fd, const std::string& strLine)
{
    std::string strRead;
    const auto tEnd = std::chrono::steady_clock::now() + kChildTimeout;
    while (std::chrono::steady_clock::now() < tEnd) {
        // Waits at most 100 ms at a time, so that a silent child cannot hold the loop past its
        // deadline.
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, 100) <= 0)
            continue;
        char buffer[256];
        const ssize_t nRead = ::read(fd, buffer, sizeof(buffer));
        if (nRead <= 0)
            return FALSE;
        // Output is gathered over all reads, because a line may arrive in pieces, such as "AUTO"
        // and then "SAVED". The text is found anywhere in it, not just as a whole line.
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
        // The resets follow the variables, so that what is looked up afresh from here on is looked
        // up in the new folders.
        ResetRegistryStore();
        ResetDataFolders();
    }
    void TearDown() override
    {
        // Ends the program while its folders are still set, and does nothing if the test has
        // already ended it.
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
        // A document on its own, outside any template, so it never appears among those
        // OpenDocuments lists.
        CQLDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        SetAuthor(doc, pszAuthor);
        ASSERT_TRUE(doc.DoSave(Utf8ToUtf16(strPath), TRUE));
    }
    // This process as the first instance, started with the arguments.
    CQLApp& StartApp(const std::vector<std::string>& arrArguments = {})
    {
        EndApp();
        // The program name takes the place of argument 0, so the count passed on is one more than
        // the arguments given.
        std::vector<const char*> arrArgv = {"Lumora"};
        for (const std::string& str : arrArguments)
            arrArgv.push_back(str.c_str());
        LumoraSetCommandLineArguments(static_cast<int>(arrArgv.size()), arrArgv.data());
        m_pApp = std::make_unique<CQLApp>();
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a
        // function that returns a reference.
        EXPECT_TRUE(m_pApp->InitInstance());
        return *m_pApp;
    }
    // The program started as above, with its main frame.
    CMainFrame& StartFrame()
    {
        CQLApp& app = StartApp();
        auto* pFrame = dynamic_cast<CMainFrame*>(app.GetMainFrame());
        EXPECT_NE(pFrame, nullptr);
        return *pFrame;
    }
    void EndApp()
    {
        if (!m_pApp)
            return;
        // Documents go first, then the window, then ExitInstance, and only then the object, as
        // each step still needs the ones after it. The window may already be gone, hence the
        // checks on its handle.
        m_pApp->CloseAllDocuments(TRUE);
        if (CWnd* pMain = m_pApp->m_pMainWnd; pMain != nullptr && pMain->m_hWnd != nullptr)
            pMain->DestroyWindow();
        m_pApp->ExitInstance();
        m_pApp.reset();
        // Messages left over from this run must not reach the next application started in the same
        // process.
        LumoraResetMessageQueue();
        LumoraSetCommandLineArguments(0, nullptr);
    }
    std::string m_strRoot;
    std::unique_ptr<CQLApp> m_pApp;
};
} // namespace qlapp_start_test
