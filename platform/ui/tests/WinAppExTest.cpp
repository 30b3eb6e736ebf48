/*
 * Checks what the application object does around its documents: which messages restart idle work,
 * how workspace values and the main frame's place are stored, and what a shell command opens.
 * Tests on the fixture start a full application, while the idle filter and the work area clamp are
 * tested without one. The stored place is checked across two runs inside one test, by ending the
 * application and starting another.
 */
#include "platform/ui/WinAppEx.h"

#include "platform/ui/CommandLineInfo.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/tests/AppTestFixture.h"

namespace apptest {
namespace {

class WinAppExTest : public AppTest {};

// The idle update runs again after input and commands, not after paints or timer ticks: a
// timer that ticks all the time would otherwise keep the idle work running.
TEST(WinThreadIdle, PaintsAndTimerTicksDoNotStartTheIdleWorkAgain)
{
    CWinThread thread;
    const struct {
        UINT nMsg;
        BOOL bIdle;
    } arrCases[] = {{WM_PAINT, FALSE}, {WM_TIMER, FALSE}, {0x0118, FALSE}, {WM_KEYDOWN, TRUE},
                    {WM_CHAR, TRUE},   {WM_COMMAND, TRUE}, {WM_LBUTTONDOWN, TRUE}};
    for (const auto& c : arrCases) {
        MSG msg{nullptr, c.nMsg, 0, 0, 0, {0, 0}};
        // The message number is printed on failure, because the loop would not otherwise show
        // which case went wrong.
        EXPECT_EQ(thread.IsIdleMessage(&msg), c.bIdle) << "message " << c.nMsg;
    }
}

TEST_F(WinAppExTest, WorkspaceValuesLiveUnderTheRegistryBase)
{
    CTestApp& app = StartApp();
    EXPECT_EQ(app.GetRegistryBase(), CString(u"UI"));
    // Nothing has been stored yet, so the default comes back.
    EXPECT_EQ(app.GetInt(u"ApplicationLook", 36673), 36673);
    EXPECT_TRUE(app.WriteInt(u"ApplicationLook", 36671));
    EXPECT_TRUE(app.WriteSectionString(u"Settings", u"Name", u"课件"));
    // Reading through the plain profile functions shows where the values really go: the registry
    // base serves as the section name, and a named section is joined to it with a backslash, as in
    // "UI\Settings".
    EXPECT_EQ(app.GetProfileInt(u"UI", u"ApplicationLook", 0), 36671u);
    EXPECT_EQ(app.GetProfileString(u"UI\\Settings", u"Name", u""), CString(u"课件"));
    EXPECT_EQ(app.GetSectionString(u"Settings", u"Name"), CString(u"课件"));
}

TEST_F(WinAppExTest, TheFramesPlaceIsSavedAndRestoredAndAForeignRecordIsIgnored)
{
    StartApp();
    // MoveWindow takes a width and a height, so the rectangle expected after the restart is 30 +
    // 640 = 670 and 40 + 480 = 520.
    MainFrame()->MoveWindow(30, 40, 640, 480);
    // Closing the main frame saves its place; the next run's frame comes back there.
    MainFrame()->SendMessage(WM_CLOSE);
    EndApp();
    CTestApp& next = StartApp();
    CRect rc;
    MainFrame()->GetWindowRect(&rc);
    EXPECT_EQ(rc, CRect(30, 40, 670, 520));
    // A placement record of another size is not taken.
    BYTE bad[5] = {1, 2, 3, 4, 5};
    // Overwrites the valid record under the same name. Loading must then fail instead of reading
    // five bytes as a placement.
    next.WriteSectionBinary(u"MainFrame", u"WindowPlacement", bad, sizeof(bad));
    CRect rcRead;
    int nFlags = 0, nShow = 0;
    EXPECT_FALSE(next.LoadWindowPlacement(rcRead, nFlags, nShow));
    // CleanState forgets the workspace.
    next.StoreWindowPlacement(CRect(1, 2, 300, 400), 0, SW_SHOWNORMAL);
    // A good record was stored just before, so the failed load after this call comes from
    // CleanState and not from the bad bytes.
    EXPECT_TRUE(next.CleanState());
    EXPECT_FALSE(next.LoadWindowPlacement(rcRead, nFlags, nShow));
}

TEST(FramePlacement, APlaceSavedOnALargerScreenIsFittedIntoTheWorkArea)
{
    const RECT rcWork{0, 0, 1280, 770};
    // The size is limited to the work area first and the frame is then shifted inside it. The
    // third case is 600 by 300, so its left edge moves to 1280 - 600 = 680 and its top to 770 -
    // 300 = 470. The last is 1600 by 1000, too large both ways, and fills the whole area.
    const struct {
        CRect rcSaved;
        CRect rcPlaced;
    } kCases[] = {
        {CRect(100, 50, 700, 450), CRect(100, 50, 700, 450)},      // fits: unchanged
        {CRect(0, 0, 1600, 1000), CRect(0, 0, 1280, 770)},         // larger than the screen
        {CRect(900, 600, 1500, 900), CRect(680, 470, 1280, 770)},  // beyond the right and bottom
        {CRect(-300, -40, 300, 400), CRect(0, 0, 600, 440)},       // beyond the left and top
        {CRect(200, 100, 1800, 1100), CRect(0, 0, 1280, 770)},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(testing::Message() << test.rcSaved.left << "," << test.rcSaved.top);
        EXPECT_EQ(ClampFrameToWorkArea(test.rcSaved, rcWork), test.rcPlaced);
    }
}

TEST_F(WinAppExTest, ARestoredFrameStaysInsideTheWorkArea)
{
    CTestApp& app = StartApp();
    RECT rcWork{};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0));
    // Wider than the work area by 400 - 40 = 360 and taller by 300 - 30 = 270, so the restored
    // frame must cover exactly the work area, whatever size the host reports.
    const CRect rcWide(rcWork.left + 40, rcWork.top + 30, rcWork.right + 400, rcWork.bottom + 300);
    ASSERT_TRUE(app.StoreWindowPlacement(rcWide, 0, SW_SHOWNORMAL));
    ASSERT_TRUE(app.LoadFramePlacement(MainFrame()));
    CRect rc;
    MainFrame()->GetWindowRect(&rc);
    EXPECT_EQ(rc, CRect(rcWork));
}

TEST_F(WinAppExTest, TheShellCommandMakesOrOpensTheFirstDocument)
{
    CTestApp& app = StartApp();
    CCommandLineInfo info;
    // A command line without arguments asks for a new document.
    EXPECT_TRUE(app.ProcessShellCommand(info));
    EXPECT_EQ(app.GetOpenDocumentCount(), 1);
    WriteDocument(PathOf("c.lmd"), u"丙");
    info.m_nShellCommand = CCommandLineInfo::FileOpen;
    info.m_strFileName = PathOf("c.lmd");
    EXPECT_TRUE(app.ProcessShellCommand(info));
    EXPECT_EQ(MainFrame()->GetActiveDocument()->GetPathName(), PathOf("c.lmd"));
    info.m_strFileName = PathOf("missing.lmd");
    // A missing file makes the command fail and leaves no document behind.
    EXPECT_FALSE(app.ProcessShellCommand(info));
    info.m_nShellCommand = CCommandLineInfo::FileNothing;
    EXPECT_TRUE(app.ProcessShellCommand(info));
    // The new document and c.lmd; the failed open and FileNothing added none.
    EXPECT_EQ(app.GetOpenDocumentCount(), 2);
}

} // namespace
} // namespace apptest
