// The slide commands in a document window of the started program: the side pane that belongs
// to the slides, the masters and the notes pages, and the page list's focus that the master
// commands act through.
#include <gtest/gtest.h>

#include <vector>

#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/tests/QLAppFixture.h"
#include "framework/UndoRedo.h"
#include "slides/PageRecords.h"
#include "slides/RichTextObj.h"
#include "view/PageGroupCtrl.h"
#include "view/QLView.h"
#include "view/QLViewSlideCommands.h"

namespace slide_commands_frame_test {

// Starts the whole program, finds its active document window and sends command messages to that
// window's view, then reads back the side pane, the view mode and the page records. Each test
// calls Open first, because the frame, view and document pointers are null until then. The master
// rename and the new slide act on the page list's focused page, so a click on that page comes
// before them. The rename prompt is answered from a queue instead of opening a dialog, and the
// prompts it was asked to show are counted.
class CNameDialogs : public CSlideCommandDialogs {
public:
    // The string goes both ways: it arrives holding the name the prompt would show, which is
    // recorded before the answer overwrites it. An empty queue answers FALSE, so a command that
    // keeps asking comes to an end.
    BOOL AskMasterName(CQLView*, CString* pstrName) override
    {
        arrShown.push_back(*pstrName);
        if (arrAnswers.empty())
            return FALSE;
        *pstrName = arrAnswers.front();
        arrAnswers.erase(arrAnswers.begin());
        return TRUE;
    }
    std::vector<CString> arrAnswers;
    std::vector<CString> arrShown;
};

class SlideCommandsFrameTest : public qlapp_start_test::QLAppStart {
protected:
    void TearDown() override
    {
        // The test's dialogs object is a local and is already gone here, so the registered pointer
        // is cleared before the program is torn down.
        SetSlideCommandDialogs(nullptr);
        QLAppStart::TearDown();
    }
    // Goes from the main frame to its active child, then to the view and its document, each step
    // needing the one before.
    void Open()
    {
        StartApp();
        auto* pFrame = dynamic_cast<CMainFrame*>(m_pApp->GetMainFrame());
        ASSERT_NE(pFrame, nullptr);
        m_pChild = dynamic_cast<CChildFrame*>(pFrame->MDIGetActive());
        ASSERT_NE(m_pChild, nullptr);
        m_pView = dynamic_cast<CQLView*>(m_pChild->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        m_pDoc = m_pView->GetQLDocument();
        ASSERT_NE(m_pDoc, nullptr);
    }
    void Command(UINT nID) { m_pView->SendMessage(WM_COMMAND, nID, 0); }
    BOOL PaneShown() const { return m_pChild->GetBriefBar().IsPaneVisible(); }
    CRichTextObj* Masters() const { return dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kContainerSlideMasters)); }
    // A click on the page's row of the page list, which takes the focus and the caret there.
    void ClickListPage(int nPage)
    {
        CPageGroupCtrl* pList = m_pView->GetPageGroupCtrl();
        ASSERT_NE(pList, nullptr);
        // Rows and pages are numbered separately, so the page index is turned into a row before
        // its rectangle is read.
        const int nItem = pList->ItemOfPage(nPage);
        ASSERT_GE(nItem, 0);
        const RECT& rc = pList->GetItems()[static_cast<size_t>(nItem)].rect;
        const LPARAM lPoint = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        pList->SetFocus();
        pList->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
        pList->SendMessage(WM_LBUTTONUP, 0, lPoint);
        // The commands under test read this focus, so a click that missed the row is caught here
        // and not as a wrong command result.
        ASSERT_EQ(m_pView->GetFocusedListPage(), nPage);
    }

    CChildFrame* m_pChild = nullptr;
    CQLView* m_pView = nullptr;
    CQLDoc* m_pDoc = nullptr;
};

TEST_F(SlideCommandsFrameTest, TheSidePaneStaysHiddenThroughTheNotesAndHandoutMastersBackToTheSlides)
{
    Open();
    ASSERT_TRUE(PaneShown());
    Command(kCmdSlideMasterView);
    EXPECT_TRUE(PaneShown()) << "the slide masters have the pane";
    Command(kCmdNotesMasterView);
    EXPECT_FALSE(PaneShown());
    Command(kCmdHandoutMasterView);
    EXPECT_FALSE(PaneShown());
    // Going back to the slides does not by itself bring the pane back: the notes and handout
    // masters hid it, and it stays hidden. After the sorter the same command does show it.
    Command(kCmdNormalView);
    EXPECT_EQ(m_pDoc->GetCurrentKind(), kContainerSlides);
    EXPECT_FALSE(PaneShown());
}

TEST_F(SlideCommandsFrameTest, TheSorterHidesThePaneAndTheNormalViewShowsItAgain)
{
    Open();
    ASSERT_TRUE(PaneShown());
    Command(kCmdSlideSorter);
    EXPECT_EQ(m_pView->GetViewMode(), kPageViewModeBrowse);
    EXPECT_FALSE(PaneShown());
    Command(kCmdNormalView);
    EXPECT_EQ(m_pView->GetViewMode(), kPageViewModeNormal);
    EXPECT_TRUE(PaneShown());
}

TEST_F(SlideCommandsFrameTest, RenamingAMasterToANameInUseAsksAgainAndTheNewNameUndoes)
{
    Open();
    CNameDialogs dialogs;
    SetSlideCommandDialogs(&dialogs);
    Command(kCmdSlideMasterView);
    ASSERT_EQ(m_pView->GetPageContainer(), Masters());
    const CString strOld(Masters()->GetPage(1)->GetDesignRecord()->szName);
    ClickListPage(1);
    // Two answers for one command: the first is the name already in use and is refused with a
    // message box, the second is accepted. That gives two prompts and one box.
    dialogs.arrAnswers = {strOld, u"第一单元"};
    Command(kCmdRenameMasterPair);

    ASSERT_EQ(dialogs.arrShown.size(), 2u);
    EXPECT_EQ(dialogs.arrShown[0], strOld);
    const auto arrBoxes = CHeadlessHost::Get().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_NE(arrBoxes[0].strText.Find(strOld.GetString()), -1);
    // Masters 0 and 1 form a pair, so one rename has to reach both, though only page 1 was
    // clicked.
    for (int nPage : {0, 1})
        EXPECT_EQ(CString(Masters()->GetPage(nPage)->GetDesignRecord()->szName), CString(u"第一单元"));

    m_pDoc->GetUndoJournal()->Undo();
    EXPECT_EQ(CString(Masters()->GetPage(1)->GetDesignRecord()->szName), strOld);

    // Without the list's focus the command does nothing.
    m_pView->SetFocus();
    // An answer is waiting, so a prompt that opened would be recorded and raise the count to
    // three.
    dialogs.arrAnswers = {u"其他"};
    Command(kCmdRenameMasterPair);
    EXPECT_EQ(dialogs.arrShown.size(), 2u);
}

TEST_F(SlideCommandsFrameTest, ANewSlideFromThePageListGoesAfterItsFocusedPage)
{
    Open();
    auto* pSlides = m_pView->GetPageContainer();
    ASSERT_NE(pSlides, nullptr);
    pSlides->InsertNewPage(0);
    pSlides->InsertNewPage(1);
    // Has the list laid out again after the two inserts, so that the row looked up by the click
    // belongs to the present pages.
    m_pView->SendMessage(kMsgBriefPaneRelayout, 0, 2);
    // The id stays with the page when indexes shift, so it shows that the new slide did not go in
    // front of this one.
    const LONG nFirst = pSlides->GetPage(0)->GetPageId();
    ClickListPage(0);
    Command(kCmdNewSlide);
    // One page at the start, two inserted and one from the command make four. The new one is
    // current at index 1, right after the focused page 0; added at the end it would be at index 3.
    ASSERT_EQ(pSlides->GetPageCount(), 4);
    EXPECT_EQ(pSlides->GetPage(0)->GetPageId(), nFirst);
    EXPECT_EQ(pSlides->GetCurPageIndex(), 1);
}

} // namespace slide_commands_frame_test
