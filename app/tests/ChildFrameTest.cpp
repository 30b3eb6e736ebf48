// The document window: its style and first place, the side pane's visibility carried from
// window to window and run to run, when its command applies, and the page list it holds.
#include "app/ChildFrame.h"
#include "view/PageView.h"

#include <vector>

#include "app/MainFrame.h"
#include "app/tests/QLAppFixture.h"
#include "framework/CmdObject.h"
#include "framework/DocData.h"
#include "platform/ui/SystemMetrics.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "view/PageGroupCtrl.h"
#include "view/QLView.h"

namespace child_frame_test {

// Stands in for a menu item or button while a command is updated: instead of drawing anything, it
// keeps the state the handler sets so that a test can read it afterwards.
class CRecordingCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        // This override replaces the base Enable, so it has to note for itself that a handler has
        // decided the state.
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    // Starts as TRUE, so a handler that never calls Enable leaves the command reading as enabled;
    // only FALSE proves that a call was made.
    BOOL m_bEnabled = TRUE;
    // Neither 0 nor 1, so a handler that never sets the check cannot pass for one that did.
    int m_nCheck = -1;
};

class ChildFrameTest : public qlapp_start_test::QLAppStart {
protected:
    // Null when the main window is not a CMainFrame, or when no child is active or the active one
    // is of another type. Ask again after StartApp, a new document or a close, because the answer
    // follows the active window.
    CChildFrame* ActiveChild()
    {
        auto* pFrame = dynamic_cast<CMainFrame*>(m_pApp->GetMainFrame());
        return pFrame != nullptr ? dynamic_cast<CChildFrame*>(pFrame->MDIGetActive()) : nullptr;
    }
    // Opens through the first registered document template, which must exist, so StartApp has to
    // come first. The null path asks for a new, untitled document instead of a file.
    CQLDoc* NewDocument()
    {
        POSITION pos = m_pApp->GetFirstDocTemplatePosition();
        return dynamic_cast<CQLDoc*>(m_pApp->GetNextDocTemplate(pos)->OpenDocumentFile(nullptr));
    }
    // Sends the update through OnCmdMsg, as the framework does, so routing is tested along with
    // the handler: the expectation fails if nobody on the route takes the command.
    CRecordingCmdUI UpdateBriefBarCommand(CChildFrame& frame)
    {
        CRecordingCmdUI ui;
        ui.m_nID = kIdShowBriefBar;
        EXPECT_TRUE(frame.OnCmdMsg(kIdShowBriefBar, CN_UPDATE_COMMAND_UI, &ui, nullptr));
        return ui;
    }
};

TEST_F(ChildFrameTest, ADocumentWindowHasItsStyleNoEdgesAndItsBars)
{
    StartApp();
    CChildFrame* pFirst = ActiveChild();
    ASSERT_NE(pFirst, nullptr);
    // The client makes every document window clip the ones above it.
    EXPECT_EQ(pFirst->GetStyle(), kChildFrameStyle | WS_CLIPSIBLINGS);
    // Both edge bits are masked together, so zero means that neither is set.
    EXPECT_EQ(pFirst->GetExStyle() & (WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE), 0u);
    CWnd* pClient = pFirst->GetParent();
    ASSERT_NE(pClient, nullptr);
    EXPECT_EQ(pClient->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    EXPECT_TRUE(pFirst->GetHorzRuler().IsPaneVisible());
    EXPECT_TRUE(pFirst->GetVertRuler().IsPaneVisible());
    EXPECT_EQ(pFirst->GetBriefBar().GetCurrentAlignment(), CBRS_ALIGN_LEFT);
}

TEST_F(ChildFrameTest, TheSidePaneListsTheViewsSlidesAndFollowsItsPages)
{
    StartApp();
    CChildFrame* pChild = ActiveChild();
    ASSERT_NE(pChild, nullptr);
    CPageGroupCtrl* pList = pChild->GetBriefBar().GetContent();
    ASSERT_NE(pList, nullptr);
    auto* pView = dynamic_cast<CQLView*>(pChild->GetActiveView());
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetPageListWnd(), pList);
    CRichTextObj* pSlides = pList->GetContainer();
    ASSERT_NE(pSlides, nullptr);
    EXPECT_EQ(pSlides->GetKind(), kContainerSlides);
    // A new document's first slide starts the group "未命名组": its header, then the slides.
    ASSERT_TRUE(pSlides->GetPage(0)->IsGroupStart());
    // The extra item is the group header: a single slide makes two items.
    EXPECT_EQ(static_cast<int>(pList->GetItems().size()), pSlides->GetPageCount() + 1);

    // A new slide: the view tells the list the pages changed, the container which is current.
    pSlides->InsertNewPage(pSlides->GetPageCount() - 1);
    // The page went in after the last one, so it is now the last itself: with one slide before,
    // the count becomes 2 and the new index 1.
    const int nNew = pSlides->GetPageCount() - 1;
    // The last parameter names the page the list has to select once it has laid itself out again.
    pView->SendMessage(kMsgBriefPaneRelayout, 0, nNew);
    EXPECT_EQ(static_cast<int>(pList->GetItems().size()), pSlides->GetPageCount() + 1);
    EXPECT_EQ(pList->GetSelection(), std::vector<int>({nNew}));
    // This time only the container is told, and the selection in the list has to follow without a
    // message to the view.
    pSlides->SendObjectMessage(kObjMsgSetCurrentPage, 0, 0);
    EXPECT_EQ(pList->GetSelection(), std::vector<int>({0}));
}

TEST_F(ChildFrameTest, AFileReadIntoTheWindowShowsItsSlidesInTheSidePaneAndFitsTheWindowAgain)
{
    StartApp();
    WriteDocument(DocPath("read.lmd"), u"Ada");
    CChildFrame* pChild = ActiveChild();
    ASSERT_NE(pChild, nullptr);
    auto* pView = dynamic_cast<CQLView*>(pChild->GetActiveView());
    ASSERT_NE(pView, nullptr);
    auto* pDoc = dynamic_cast<CQLDoc*>(pView->GetDocument());
    ASSERT_NE(pDoc, nullptr);
    // Kept only to compare addresses after the read, which puts another container in its place; it
    // must not be dereferenced then.
    CRichTextObj* pOldSlides = pChild->GetBriefBar().GetContent()->GetContainer();
    constexpr int kDoubleSize = 2000;
    pView->SetZoom(kDoubleSize);
    // Without this check, the inequality at the end would also hold if the zoom had never been
    // set.
    ASSERT_EQ(pView->GetZoom(), kDoubleSize);
    ASSERT_TRUE(pDoc->OnOpenDocument(Utf8ToUtf16(DocPath("read.lmd"))));
    CRichTextObj* pSlides = pChild->GetBriefBar().GetContent()->GetContainer();
    EXPECT_NE(pSlides, pOldSlides);
    EXPECT_EQ(pSlides, pDoc->GetPageContainer(kPageKindSlides));
    // The zoom the user chose for the old document goes: the view follows its window again.
    EXPECT_NE(pView->GetZoom() & kZoomFlagMask, 0);
    EXPECT_NE(pView->GetZoom() & kZoomMask, kDoubleSize);
}

// Makes PreCreateWindow public, so the placement can be computed on a plain CREATESTRUCT without
// creating a window.
class CPlacementProbe : public CChildFrame {
public:
    using CChildFrame::PreCreateWindow;
};

TEST_F(ChildFrameTest, AWindowAtTheDefaultPlaceFillsTheClientOrCascadesFromTheActiveOne)
{
    StartApp();
    auto* pFrame = dynamic_cast<CMainFrame*>(m_pApp->GetMainFrame());
    ASSERT_NE(pFrame, nullptr);
    CRect rcClient;
    CWnd::FromHandle(pFrame->m_hWndMDIClient)->GetClientRect(&rcClient);
    auto placeDefault = [] {
        CREATESTRUCT cs{};
        // All four values are left to the frame, which is the case where it works out a place of
        // its own.
        cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
        CPlacementProbe probe;
        EXPECT_TRUE(probe.PreCreateWindow(cs));
        EXPECT_EQ(cs.style, static_cast<LONG>(kChildFrameStyle));
        // CREATESTRUCT holds a position and a size, while CRect wants edges, so the size is added
        // to the position.
        return CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy);
    };

    CChildFrame* pActive = ActiveChild();
    ASSERT_NE(pActive, nullptr);
    CRect rcActive;
    pActive->GetWindowRect(&rcActive);
    // GetWindowRect answers in screen coordinates, but a child window is placed relative to the
    // client, so the rectangle is converted before it is compared.
    CWnd::FromHandle(pFrame->m_hWndMDIClient)->ScreenToClient(&rcActive);
    const CRect rcCascaded = placeDefault();
    // The cascade steps right by an icon's width and down by a frame plus a caption. With an icon
    // 32 wide and the active window at left 10, the new one starts at 42.
    CPoint ptExpected(::GetSystemMetrics(SM_CXICON) + rcActive.left,
                      ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION) + rcActive.top);
    // Each axis returns to 0 on its own when less than the minimum window size would remain. In a
    // client 800 wide with a minimum of 120, an x of 681 becomes 0 while 680 stays.
    if (ptExpected.x > rcClient.Width() - ::GetSystemMetrics(SM_CXMINTRACK))
        ptExpected.x = 0;
    if (ptExpected.y > rcClient.Height() - ::GetSystemMetrics(SM_CYMINTRACK))
        ptExpected.y = 0;
    EXPECT_EQ(rcCascaded.TopLeft(), ptExpected);
    EXPECT_EQ(rcCascaded.Size(), rcActive.Size());

    // With no document window left there is nothing to cascade from, so the same request now fills
    // the client.
    m_pApp->CloseAllDocuments(TRUE);
    EXPECT_EQ(placeDefault(), CRect(0, 0, rcClient.Width(), rcClient.Height()));

    // A place the caller chose is kept.
    CREATESTRUCT cs{};
    cs.x = 5;
    cs.y = 6;
    cs.cx = 70;
    cs.cy = 80;
    CPlacementProbe probe;
    ASSERT_TRUE(probe.PreCreateWindow(cs));
    EXPECT_EQ(CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy), CRect(5, 6, 75, 86));
}

TEST_F(ChildFrameTest, HidingTheSidePaneHidesItInLaterWindowsAndTheNextRun)
{
    StartApp();
    CChildFrame* pFirst = ActiveChild();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->IsBriefBarShown(), 1);
    EXPECT_EQ(UpdateBriefBarCommand(*pFirst).m_nCheck, 1);

    pFirst->SendMessage(WM_COMMAND, kIdShowBriefBar, 0);
    EXPECT_EQ(pFirst->IsBriefBarShown(), 0);
    EXPECT_FALSE(pFirst->GetBriefBar().IsPaneVisible());
    // The fallback of 1 is the opposite of the expected value, so a missing entry fails the test.
    EXPECT_EQ(m_pApp->GetProfileInt(kBriefBarSection, kBriefBarEntry, 1), 0u);

    ASSERT_NE(NewDocument(), nullptr);
    CChildFrame* pSecond = ActiveChild();
    ASSERT_NE(pSecond, pFirst);
    EXPECT_EQ(pSecond->IsBriefBarShown(), 0);

    // The second start plays the next run. The pointers taken before it belong to the earlier run
    // and are not used again.
    StartApp();
    ASSERT_NE(ActiveChild(), nullptr);
    EXPECT_EQ(ActiveChild()->IsBriefBarShown(), 0);
    ActiveChild()->ShowBriefBar(TRUE);
    // Here the fallback is 0, so again only an entry that was really written can pass.
    EXPECT_EQ(m_pApp->GetProfileInt(kBriefBarSection, kBriefBarEntry, 0), 1u);
}

TEST_F(ChildFrameTest, TheSidePaneCommandAppliesToSlidesMastersAndNotesPagesOnly)
{
    StartApp();
    CChildFrame* pChild = ActiveChild();
    ASSERT_NE(pChild, nullptr);
    auto* pDoc = dynamic_cast<CQLDoc*>(pChild->GetActiveDocument());
    ASSERT_NE(pDoc, nullptr);
    struct KindCase {
        int nKind;
        BOOL bEnabled;
    };
    // Kinds 3 and 4 turn the command off. Ending on 5 also shows that it comes back on after them.
    const KindCase kCases[] = {{1, TRUE}, {2, TRUE}, {3, FALSE}, {4, FALSE}, {5, TRUE}};
    for (const KindCase& c : kCases) {
        SCOPED_TRACE(c.nKind);
        // The kind is set straight in the document's data, without switching the view, so the
        // command's answer has to come from the document.
        pDoc->GetDocData()->SetCurrentKind(c.nKind);
        const CRecordingCmdUI ui = UpdateBriefBarCommand(*pChild);
        EXPECT_EQ(ui.m_bEnabled, c.bEnabled);
        EXPECT_TRUE(pChild->GetBriefBar().IsPaneVisible()) << "the pane keeps its state";
    }
}

TEST_F(ChildFrameTest, WhileTheViewShowsThePageBrowserTheSidePaneCommandIsOffAndThePaneHidden)
{
    StartApp();
    CChildFrame* pChild = ActiveChild();
    ASSERT_NE(pChild, nullptr);
    auto* pView = dynamic_cast<CPageView*>(pChild->GetActiveView());
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(pChild->GetBriefBar().IsPaneVisible());
    pView->SetBrowseMode(TRUE);
    const CRecordingCmdUI ui = UpdateBriefBarCommand(*pChild);
    EXPECT_FALSE(ui.m_bEnabled);
    EXPECT_FALSE(pChild->GetBriefBar().IsPaneVisible());
    pView->SetBrowseMode(FALSE);
    EXPECT_TRUE(UpdateBriefBarCommand(*pChild).m_bEnabled) << "the normal view offers the pane again";
}

} // namespace child_frame_test
