// The program's print preview: its toolbar, the count of open previews, and the preview
// commands that change the content, the handout arrangement and the page orientation.

#include <gtest/gtest.h>

#include "app/AppViewCommandServices.h"
#include "app/PreviewViewEx2.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/DockingManager.h"
#include "platform/ui/FrameWndEx.h"
#include "platform/ui/PreviewView.h"
#include "view/tests/QLViewFixture.h"

namespace print_preview_test {

using qlview_test::QLViewTest;

// What an update handler said of a command.
class CRecordingCmdUI : public CCmdUI {
public:
    explicit CRecordingCmdUI(UINT nID) { m_nID = nID; }
    // Setting m_bEnableChanged tells DoUpdate that a handler has decided the state, as the
    // standard implementation does.
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    // A radio mark is recorded as a check, so the tests read one field whichever of the two calls
    // a handler uses.
    void SetRadio(BOOL bOn) override { m_nCheck = bOn ? 1 : 0; }
    void SetText(LPCWSTR) override {}

    BOOL m_bEnabled = TRUE;
    // -1 means that no handler set a mark, which keeps that case apart from 0, an explicit
    // unchecked. In the same way m_bEnabled starts as TRUE and turns false only when a handler
    // says so.
    int m_nCheck = -1;
};

// Gives each test a document with at least three slides and slides as the content to print.
// Options and SlideSetup return pointers into the document, so a test sees what a preview command
// changed without fetching a copy.
class PrintPreviewTest : public QLViewTest {
protected:
    void SetUp() override
    {
        QLViewTest::SetUp();
        // The new page goes in after the last one. The count is read again on each pass, so the
        // loop ends once there are three.
        while (Slides()->GetPageCount() < 3)
            Slides()->InsertEmptyPage(Slides()->GetPageCount() - 1);
        Options()->nContent = kPrintContentSlides;
    }
    void TearDown() override
    {
        // Closes a preview that a test left open before the fixture takes down the frame and
        // document it draws from.
        if (m_pPreview != nullptr && ::IsWindow(m_pPreview->m_hWnd))
            m_pPreview->ClosePreview();
        RemoveAppViewCommandServices();
        QLViewTest::TearDown();
    }
    PRINTOPTIONS* Options() { return m_pDoc->GetDocData()->GetPrintOptions(); }
    PAGESETUPINFO* SlideSetup() { return m_pDoc->GetDocData()->GetPageLayout(kContainerSlides); }
    void OpenPreview()
    {
        // The state is allocated on the heap because the preview goes on using it after this
        // function has returned.
        ASSERT_TRUE(m_pView->DoPrintPreview(kIddPreviewDialogBar, m_pView, RUNTIME_CLASS(CPreviewViewEx2),
                                            new CPrintPreviewState));
        // The preview is found through the frame by its window ID, and the cast gives null if a
        // different view class was opened. A failed ASSERT leaves only this helper, not the test
        // that called it.
        m_pPreview = dynamic_cast<CPreviewViewEx2*>(m_pFrame->GetDlgItem(AFX_IDW_PREVIEW_VIEW));
        ASSERT_NE(m_pPreview, nullptr);
    }
    // SendMessage returns after the command has been handled, so a test can check the document on
    // the next line.
    void Command(UINT nID) { m_pPreview->SendMessage(WM_COMMAND, nID); }
    // Asks the preview's update handler for the state of a command. FALSE keeps DoUpdate from
    // disabling a command that has no handler, so the recorded state comes from the handler alone.
    CRecordingCmdUI Update(UINT nID)
    {
        CRecordingCmdUI cmdUI(nID);
        cmdUI.DoUpdate(m_pPreview, FALSE);
        return cmdUI;
    }

    CPreviewViewEx2* m_pPreview = nullptr;
};

TEST_F(PrintPreviewTest, LandscapeKeepsALandscapeSlideAndPortraitTurnsIt)
{
    OpenPreview();
    const int nWidth = SlideSetup()->nWidth;
    const int nHeight = SlideSetup()->nHeight;
    ASSERT_GT(nWidth, nHeight);
    // Drawing the page chose the printer's paper for it.
    CSize size;
    ASSERT_NE(m_pPreview->GetPageBits(1, &size), nullptr);
    EXPECT_GT(size.cx, size.cy);
    EXPECT_EQ(Update(kIdPreviewLandscape).m_nCheck, 1);
    EXPECT_EQ(Update(kIdPreviewPortrait).m_nCheck, 0);

    // The slide is landscape already, so its sides must stay. A command that simply swapped them
    // would fail here.
    Command(kIdPreviewLandscape);
    EXPECT_EQ(SlideSetup()->nWidth, nWidth);
    EXPECT_EQ(SlideSetup()->nHeight, nHeight);

    Command(kIdPreviewPortrait);
    EXPECT_EQ(SlideSetup()->nWidth, nHeight);
    EXPECT_EQ(SlideSetup()->nHeight, nWidth);
    // Fetching the page draws it again for the new orientation, and the new picture has to be
    // taller than wide as well.
    ASSERT_NE(m_pPreview->GetPageBits(1, &size), nullptr);
    EXPECT_LT(size.cx, size.cy);
    EXPECT_EQ(Update(kIdPreviewPortrait).m_nCheck, 1);
    EXPECT_EQ(Update(kIdPreviewLandscape).m_nCheck, 0);
}

TEST_F(PrintPreviewTest, TheOrderButtonsWorkOnlyForHandoutsOfFourOrMore)
{
    OpenPreview();
    struct OrderCase {
        int nContent;
        int nSlidesPerPage;
        bool bEnabled;
    };
    // The order buttons need both conditions: handouts as the content and at least four slides to
    // a page. Three slides are one too few, and a count of 9 or 6 does not help while slides or
    // notes are printed.
    static const OrderCase kCases[] = {{kPrintContentHandouts, 1, false}, {kPrintContentHandouts, 2, false},
                                       {kPrintContentHandouts, 3, false}, {kPrintContentHandouts, 4, true},
                                       {kPrintContentHandouts, 9, true},  {kPrintContentSlides, 9, false},
                                       {kPrintContentNotes, 6, false}};
    for (const OrderCase& test : kCases) {
        SCOPED_TRACE(std::to_string(test.nContent) + "/" + std::to_string(test.nSlidesPerPage));
        Options()->nContent = test.nContent;
        Options()->nSlidesPerPage = test.nSlidesPerPage;
        EXPECT_EQ(Update(kIdPreviewOrderAcross).m_bEnabled != FALSE, test.bEnabled);
        EXPECT_EQ(Update(kIdPreviewOrderDown).m_bEnabled != FALSE, test.bEnabled);
    }
    Options()->nContent = kPrintContentHandouts;
    Options()->nSlidesPerPage = 4;
    // Down is stored as 0 and across as 1.
    Command(kIdPreviewOrderDown);
    EXPECT_EQ(Options()->nHandoutOrder, 0);
    EXPECT_EQ(Update(kIdPreviewOrderDown).m_nCheck, 1);
    EXPECT_EQ(Update(kIdPreviewOrderAcross).m_nCheck, 0);
    Command(kIdPreviewOrderAcross);
    EXPECT_EQ(Options()->nHandoutOrder, 1);
}

TEST_F(PrintPreviewTest, TheContentButtonsSetTheContentAndTheSlidesPerPage)
{
    OpenPreview();
    // The offset is the button's place in the row of handout commands and not the number of
    // slides: the fifth button stands for six slides to a page.
    Command(kIdPreviewHandouts1 + 4);
    EXPECT_EQ(Options()->nContent, kPrintContentHandouts);
    EXPECT_EQ(Options()->nSlidesPerPage, 6);
    EXPECT_EQ(Update(kIdPreviewHandouts1 + 4).m_nCheck, 1);
    EXPECT_EQ(Update(kIdPreviewHandouts9).m_nCheck, 0);
    EXPECT_EQ(Update(kIdPreviewSlides).m_nCheck, 0);
    // Six slides to a page: the three slides make one page now.
    EXPECT_EQ(m_pPreview->GetLastPage(), 1u);

    Command(kIdPreviewNotes);
    EXPECT_EQ(Options()->nContent, kPrintContentHandouts);
    EXPECT_TRUE(Update(kIdPreviewNotes).m_bEnabled);

    Command(kIdPreviewSlides);
    EXPECT_EQ(Options()->nContent, kPrintContentSlides);
    EXPECT_EQ(Update(kIdPreviewSlides).m_nCheck, 1);
    // Back to one slide per page, the three slides take three pages, so the last page follows the
    // content at once.
    EXPECT_EQ(m_pPreview->GetLastPage(), 3u);
}

TEST_F(PrintPreviewTest, TheViewsPreviewCommandOpensOneProgramPreviewAtATime)
{
    // Installed before the command is sent, so that the view's preview command opens the program's
    // own preview class. TearDown removes the services again.
    InstallAppViewCommandServices();
    EXPECT_EQ(CPreviewViewEx2::GetOpenPreviewCount(), 0);
    m_pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    m_pPreview = dynamic_cast<CPreviewViewEx2*>(m_pFrame->GetDlgItem(AFX_IDW_PREVIEW_VIEW));
    ASSERT_NE(m_pPreview, nullptr);
    EXPECT_EQ(CPreviewViewEx2::GetOpenPreviewCount(), 1);

    // A second preview cannot open beside it.
    RunProgramPrintPreview(m_pView);
    ASSERT_EQ(CHeadlessHost::Get().GetMessageBoxes().size(), 1u);
    EXPECT_EQ(CHeadlessHost::Get().GetMessageBoxes()[0].strText, CString(u"命令失败。"));
    EXPECT_EQ(CPreviewViewEx2::GetOpenPreviewCount(), 1);

    m_pPreview->ClosePreview();
    // Messages are pumped before the count is read, so that whatever the close left in the queue
    // has been handled.
    CHeadlessHost::Get().PumpMessages();
    EXPECT_EQ(CPreviewViewEx2::GetOpenPreviewCount(), 0);
    // The closed preview's window is gone, and the pointer must not reach TearDown, which would
    // read its handle.
    m_pPreview = nullptr;
}


TEST_F(PrintPreviewTest, InADockingFrameThePreviewBringsItsOwnToolBar)
{
    // The context makes the frame create a CQLView on the fixture's document. This test needs a
    // frame of its own because the toolbar is docked through the frame's docking manager.
    CCreateContext context{RUNTIME_CLASS(CQLView), m_pDoc};
    auto* pFrame = new CFrameWndEx;
    ASSERT_TRUE(pFrame->Create(nullptr, u"doc", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr,
                               nullptr, 0, &context));
    pFrame->InitialUpdateFrame(m_pDoc, TRUE);
    auto* pView = dynamic_cast<CQLView*>(pFrame->GetActiveView());
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(CDockingManager::FromFrame(pFrame), nullptr);
    ASSERT_TRUE(pView->DoPrintPreview(kIddPreviewDialogBar, pView, RUNTIME_CLASS(CPreviewViewEx2), new CPrintPreviewState));
    auto* pPreview = dynamic_cast<CPreviewViewEx2*>(pFrame->GetDlgItem(AFX_IDW_PREVIEW_VIEW));
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->GetToolBar(), nullptr) << "the program's toolbar stands in for the standard one";
    CMFCToolBar* pBar = pPreview->GetPreviewToolBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsLocked());
    // CommandToIndex gives -1 for a command with no button on the bar. The loop below checks the
    // opposite, an index of zero or more, for the commands that must be there.
    EXPECT_EQ(pBar->CommandToIndex(kIdPreviewTwoPageImage), -1);
    for (UINT nID : {AFX_ID_PREVIEW_NEXT, AFX_ID_PREVIEW_PREV, AFX_ID_PREVIEW_PRINT, kIdPreviewSlides,
                     kIdPreviewHandouts9, kIdPreviewNotes, kIdPreviewLandscape, kIdPreviewOrderDown,
                     AFX_ID_PREVIEW_NUMPAGE, AFX_ID_PREVIEW_ZOOMOUT, AFX_ID_PREVIEW_CLOSE})
        EXPECT_GE(pBar->CommandToIndex(nID), 0) << nID;
    const CMFCToolBarButton* pPrint = pBar->GetButton(pBar->CommandToIndex(AFX_ID_PREVIEW_PRINT));
    // Print shows both a picture and its text, while Close shows text only.
    EXPECT_TRUE(pPrint->m_bText && pPrint->m_bImage);
    EXPECT_EQ(pPrint->m_strText, CString(u"打印(&P)"));
    const CMFCToolBarButton* pClose = pBar->GetButton(pBar->CommandToIndex(AFX_ID_PREVIEW_CLOSE));
    EXPECT_TRUE(pClose->m_bText && !pClose->m_bImage);
    EXPECT_EQ(pBar->GetButtonTooltip(pBar->CommandToIndex(kIdPreviewSlides)), CString(u"幻灯片"));

    // One page shown: the button offers two pages, and the other way round.
    CMFCToolBarButton* pNumPage = pBar->GetButton(pBar->CommandToIndex(AFX_ID_PREVIEW_NUMPAGE));
    const int nOnePageImage = pNumPage->GetImage();
    CRecordingCmdUI update(AFX_ID_PREVIEW_NUMPAGE);
    // The update handler changes the button's picture. The first update, with one page shown,
    // moves it away from the picture it was created with. After the command switches to two pages,
    // the next update brings that first picture back.
    update.DoUpdate(pPreview, FALSE);
    const int nTwoPageImage = pNumPage->GetImage();
    EXPECT_NE(nTwoPageImage, nOnePageImage);
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE);
    update.DoUpdate(pPreview, FALSE);
    EXPECT_EQ(pNumPage->GetImage(), nOnePageImage);

    pPreview->ClosePreview();
    CHeadlessHost::Get().PumpMessages();
    // Checked while the frame still exists, since the docking manager is reached through it. The
    // preview's toolbar must be gone from the manager once the preview has closed.
    EXPECT_EQ(CDockingManager::FromFrame(pFrame)->FindPaneByID(kIdrPreviewToolBar), nullptr);
    pFrame->DestroyWindow();
}

} // namespace print_preview_test
