// The view's commands on the show settings of its page container.

#include <gtest/gtest.h>

#include "platform/ui/WinMessages.h"
#include "slides/CustomPlayListDlg.h"
#include "slides/ShowSettingsCommands.h"
#include "slides/SlideShowSetupSheet.h"
#include "view/tests/QLViewFixture.h"

// Sends the slide show commands through the view's OnCmdMsg and checks what they leave in the show
// settings, the modified flag and the message queue. SetUp gives the page container two empty
// pages. Each test queues its answer to the dialog before it sends the command, because the test
// body goes on only after Command has returned.
class QLViewCommandsShowTest : public qlview_test::QLViewTest {
protected:
    void SetUp() override
    {
        QLViewTest::SetUp();
        Slides()->DeleteAllPages();
        Slides()->InsertEmptyPage(-1);
        Slides()->InsertEmptyPage(0);
        m_pView->SetPageContainer(Slides());
        // Cleared last, so that a later IsModified tells of the command and not of the set-up.
        m_pDoc->SetModifiedFlag(FALSE);
    }
    BOOL Command(UINT nID) { return m_pView->OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr); }
    // Presses the button of the dialog or sheet that is open when the step runs.
    static void PressInOpenWindow(UINT nButton)
    {
        // The window is looked up when the step runs, as no dialog is open while the step is being
        // queued.
        CHeadlessHost::Get().QueueStep([nButton] {
            HWND hWnd = ::GetActiveWindow();
            CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(hWnd, static_cast<int>(nButton)));
        });
    }
};

TEST_F(QLViewCommandsShowTest, SetupOkMarksTheDocumentAndCancelLeavesItAlone)
{
    // Cancel goes first, while the flag is still clear; after the OK round the flag would be set
    // either way.
    PressInOpenWindow(IDCANCEL);
    EXPECT_TRUE(Command(ID_SLIDE_SHOW_SETUP));
    EXPECT_FALSE(m_pDoc->IsModified());
    PressInOpenWindow(IDOK);
    EXPECT_TRUE(Command(ID_SLIDE_SHOW_SETUP));
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(QLViewCommandsShowTest, ShowInTheCustomShowsDialogSelectsTheShowAndPostsTheShowCommand)
{
    CShowSettings& settings = *Slides()->GetShowSettings();
    SCUSTOMSHOWINFO show;
    // The number 6 differs from the list row 0, so the check of m_nSelectedNumber can tell which
    // was stored.
    show.nNumber = 6;
    SetShowName(show.szName, u"复习");
    show.arrSlideIds = {Slides()->GetPage(1)->GetPageId()};
    settings.pList->m_arrShows = {show};
    CHeadlessHost::Get().QueueStep([] {
        HWND hDlg = ::GetActiveWindow();
        // LB_SETCURSEL sends no LBN_SELCHANGE, so the step sends that notification itself.
        HWND hList = ::GetDlgItem(hDlg, kIdcCustomShowList);
        ::SendMessageW(hList, LB_SETCURSEL, 0, 0);
        ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(kIdcCustomShowList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(hList));
        CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(hDlg, kIdcCustomShowPlay));
    });
    EXPECT_TRUE(Command(ID_SLIDE_SHOW_CUSTOM));
    EXPECT_EQ(Slides()->GetShowSettings()->nSlides, kShowSlidesCustom);
    EXPECT_EQ(Slides()->GetShowSettings()->pList->m_nSelectedNumber, 6);
    EXPECT_TRUE(m_pDoc->IsModified());
    MSG msg = {};
    // The show command is posted, not sent, so it still waits in the view's queue here.
    ASSERT_TRUE(::PeekMessageW(&msg, m_pView->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), ID_SLIDE_SHOW);
}
