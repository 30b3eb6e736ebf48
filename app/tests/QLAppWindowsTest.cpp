// Start-up through the shell windows' interface: the auto-save timer, tiling after recovery
// and Escape in teaching mode.
#include "app/MainFrame.h"
#include "app/tests/QLAppFixture.h"
#include "app/SplashWnd.h"

namespace qlapp_windows_test {

using qlapp_start_test::OpenDocuments;

// A main frame that records the commands start-up and pre-translation send it.
class CRecordingFrame : public CMainFrame {
    DECLARE_DYNCREATE(CRecordingFrame)
public:
    std::vector<UINT> m_arrCommands;
    // ON_COMMAND_EX passes the command id in and takes the result as "handled". TRUE therefore
    // ends the routing here, and CMainFrame's own handling of the two mapped ids does not run; ids
    // outside the map go on to CMainFrame as usual.
    BOOL OnRecord(UINT nId)
    {
        m_arrCommands.push_back(nId);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRecordingFrame, CMainFrame)
BEGIN_MESSAGE_MAP(CRecordingFrame, CMainFrame)
    ON_COMMAND_EX(kIdTileHorizontally, OnRecord)
    ON_COMMAND_EX(kIdTeachingMode, OnRecord)
END_MESSAGE_MAP()

class CRecordingWindows : public CShellWindows {
public:
    CRuntimeClass* GetChildFrameClass() override { return GetStandInShellWindows().GetChildFrameClass(); }
    CRuntimeClass* GetViewClass() override { return GetStandInShellWindows().GetViewClass(); }
    CMDIFrameWndEx* CreateMainFrame() override
    {
        // The tests reach the frame through m_pFrame and never delete it. A failed LoadFrame
        // resets the pointer to null, so a test must check it before use.
        m_pFrame = new CRecordingFrame;
        if (!m_pFrame->LoadFrame(kIdrMainFrame))
            m_pFrame = nullptr;
        return m_pFrame;
    }
    // Only the interval, in milliseconds, is noted. No timer runs, so no auto-save can fire in the
    // middle of a test.
    void StartAutoSaveTimer(CMDIFrameWndEx&, int nIntervalMs) override { m_arrTimers.push_back(nIntervalMs); }
    BOOL IsTeachingMode(CMDIFrameWndEx&) override { return m_bTeaching; }
    CRecordingFrame* m_pFrame = nullptr;
    std::vector<int> m_arrTimers;
    BOOL m_bTeaching = FALSE;
};

class QLAppWindows : public qlapp_start_test::QLAppStart {
protected:
    // Ends an application the fixture may still hold before making the new one, then runs the real
    // InitInstance against the recording windows. The argument list holds the program name alone,
    // so no document path is opened.
    CQLApp& StartWith(CRecordingWindows& windows)
    {
        EndApp();
        const char* arrArgv[] = {"Lumora"};
        LumoraSetCommandLineArguments(1, arrArgv);
        m_pApp = std::make_unique<CQLApp>(&windows);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot stand
        // in a function that returns a reference.
        EXPECT_TRUE(m_pApp->InitInstance());
        // The keys below are meant for the frame, not for taking the splash down.
        if (CSplashWnd* pSplash = CSplashWnd::GetSplashWnd())
            pSplash->HideSplashScreen();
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
    // FALSE means the key was not consumed and goes on to the window that has it.
    EXPECT_FALSE(app.PreTranslateMessage(&msg));
    EXPECT_TRUE(windows.m_pFrame->m_arrCommands.empty());
    windows.m_bTeaching = TRUE;
    EXPECT_TRUE(app.PreTranslateMessage(&msg));
    EXPECT_EQ(windows.m_pFrame->m_arrCommands, (std::vector<UINT>{kIdTeachingMode}));
    // Teaching mode is still on here, so this shows that Escape alone is taken and other keys
    // pass.
    msg.wParam = 'A';
    EXPECT_FALSE(app.PreTranslateMessage(&msg));
    EXPECT_EQ(windows.m_pFrame->m_arrCommands.size(), 1u);
}

TEST_F(QLAppWindows, AutoSaveStartsTheTimerWithTheCorrectedIntervalAndRecoveredWindowsAreTiled)
{
    CWinAppProfile profile;
    apptest::SetUpLumoraProfile(profile);
    ASSERT_TRUE(profile.WriteProfileInt(u"Settings", u"EnableAutoSaveFile", 1));
    // 500 lies outside the accepted range. The start brings it down to 120 minutes, hands the
    // timer 120 * 60000 = 7200000 ms and writes 120 back to the profile. The settings must be
    // stored before StartWith, since InitInstance reads them.
    ASSERT_TRUE(profile.WriteProfileInt(u"Settings", u"AutoSaveTimeInterval", 500));
    // A copy with changes that the previous run listed.
    const std::string strCopy = DocPath("~qx0001.lmd");
    WriteDocument(strCopy, u"unsaved");
    // The record pairs the document's path with its copy. The reopened window is named after the
    // document, talk, and not after the copy's file name.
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

TEST_F(QLAppWindows, TheMainFrameKeepsOnlyAHandedOverPathThatFitsItsBuffer)
{
    CQLApp& app = StartApp();
    auto* pFrame = dynamic_cast<CMainFrame*>(app.GetMainFrame());
    ASSERT_NE(pFrame, nullptr);
    struct CopyCase {
        int nUnits;
        ULONG_PTR nTag;
        BOOL bKept;
    };
    // 259 units is the longest path kept and 260 is refused. An empty path is refused as well, and
    // so is a fitting one of 10 units under a foreign tag.
    const CopyCase kCases[] = {{259, kIdOpenHandedOverPath, TRUE}, {260, kIdOpenHandedOverPath, FALSE},
                               {0, kIdOpenHandedOverPath, FALSE}, {10, 1234, FALSE}};
    for (const CopyCase& c : kCases) {
        SCOPED_TRACE(c.nUnits);
        const CString strPath(u'p', c.nUnits);
        // The size counts bytes without a terminating zero, so 259 units give 518 bytes and the
        // receiver has to end the string itself.
        COPYDATASTRUCT data{c.nTag, static_cast<DWORD>(c.nUnits * sizeof(WCHAR)), const_cast<WCHAR*>(strPath.GetString())};
        EXPECT_EQ(pFrame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)) != 0, c.bKept != FALSE);
        // The first case leaves a path pending, so the empty result after the second shows that a
        // refused message also drops the path held before it.
        EXPECT_EQ(CString(pFrame->GetHandedOverPath()), c.bKept ? strPath : CString());
    }
    // The open command takes the pending path and clears it; a missing file opens nothing.
    apptest::Host().ClearMessageBoxes();
    const CString strMissing = Utf8ToUtf16(DocPath("missing.lmd"));
    COPYDATASTRUCT data{kIdOpenHandedOverPath, static_cast<DWORD>(strMissing.GetLength() * sizeof(WCHAR)),
                        const_cast<WCHAR*>(strMissing.GetString())};
    pFrame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    // The same id serves as the tag of the copied data and as the command that opens the path.
    pFrame->SendMessage(WM_COMMAND, kIdOpenHandedOverPath, 0);
    EXPECT_EQ(CString(pFrame->GetHandedOverPath()), CString());
    EXPECT_EQ(qlapp_start_test::FindDocument(app, DocPath("missing.lmd")), nullptr);
}

} // namespace qlapp_windows_test
