// The program's start-up as a user meets it: one instance per user, hand-over of a second
// start, and the unsaved work of a killed run reopened by the next start. The first instance
// runs in this process; the other starts are child processes.
#include "app/tests/QLAppFixture.h"
#include "view/ToolResources.h"

namespace qlapp_start_test {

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
    EXPECT_NE(afxContextMenuManager, nullptr);
    EXPECT_NE(afxKeyboardManager, nullptr);
    EXPECT_NE(GetToolHandleBitmap(), nullptr) << "the selection feedback's resources are made";
    EXPECT_TRUE(apptest::Host().GetMessageBoxes().empty()) << "no Flash, OLE or sockets message";
    EndApp();
    EXPECT_EQ(afxContextMenuManager, nullptr);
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

    // A second start without arguments makes a new document in the first.
    const pid_t pidNew = Spawn({ProgramPath()});
    ASSERT_GT(pidNew, 0);
    EXPECT_EQ(WaitForExit(pidNew), 0);
    EXPECT_EQ(app.GetSingleInstance().DeliverPendingRequests(), 1);
    ASSERT_EQ(OpenDocuments(app).size(), 2u);
    EXPECT_TRUE(OpenDocuments(app)[1]->GetPathName().IsEmpty());

    // A path of 260 units does not fit the hand-over: it is refused, and nothing opens.
    const std::string strFolder = m_strRoot + "/docs/";
    const std::string strLong = strFolder + std::string(260 - strFolder.size() - 4, 'n') + ".lmd";
    ASSERT_EQ(Utf8ToUtf16(strLong).GetLength(), 260);
    const pid_t pidLong = Spawn({ProgramPath(), strLong});
    ASSERT_GT(pidLong, 0);
    EXPECT_NE(WaitForExit(pidLong), 0) << "a refused hand-over is no success";
    EXPECT_EQ(app.GetSingleInstance().DeliverPendingRequests(), 0);
    EXPECT_EQ(OpenDocuments(app).size(), 2u);
}

TEST_F(QLAppStart, AFirstStartWhoseFileCannotBeOpenedShows1308AndGoesOnWithNoDocument)
{
    const std::string strLesson = DocPath("lesson.lmd");
    WriteDocument(strLesson, u"text");
    const std::string strText = DocPath("notes.txt");
    ASSERT_EQ(::rename(strLesson.c_str(), strText.c_str()), 0);
    int fdPipe[2];
    ASSERT_EQ(::pipe(fdPipe), 0);
    const pid_t pid = Spawn({ProgramPath(), strText}, -1, fdPipe[1]);
    ::close(fdPipe[1]);
    ASSERT_GT(pid, 0);
    const BOOL bReported = WaitForLine(fdPipe[0], "文件被破坏或者文件格式不对，打开文件可能出错！");
    ::close(fdPipe[0]);
    EXPECT_TRUE(bReported);
    // The editor stays open on no document until the headless host has no more input for it.
    EXPECT_EQ(WaitForExit(pid), 0);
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
