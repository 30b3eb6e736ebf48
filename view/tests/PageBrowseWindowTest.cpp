// What the thumbnail grid does with its owner window: the caret that follows the insertion
// point only while the window has the focus, the auto-scroll of a drag at an edge, the
// context menu and the tool tips.

#include "view/tests/PageViewFixture.h"

#include <memory>
#include <vector>

#include "platform/ui/ContextMenuManager.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"

namespace page_browse_window_test {

// A main window that writes down the commands it is sent.
class CCommandRecordingWnd : public CWnd {
public:
    BOOL OnWndMsg(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // Noted before the message is passed on, so a command is listed whatever the base class
        // does with it.
        if (nMsg == WM_COMMAND)
            m_arrCommands.push_back(LOWORD(wParam));
        return CWnd::OnWndMsg(nMsg, wParam, lParam, pResult);
    }
    std::vector<UINT> m_arrCommands;
};

// A page view that writes down the commands routed to it.
class CCommandPageView : public CTestPageView {
    // Lets the frame create this view from the runtime class in the create context, as the last
    // test needs.
    DECLARE_DYNCREATE(CCommandPageView)
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // Other notifications, such as the queries for a command's state, come this way too; only
        // real commands are kept.
        if (nCode == CN_COMMAND)
            m_arrCommands.push_back(nID);
        return CTestPageView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    std::vector<UINT> m_arrCommands;
};

class PageBrowseWindowTest : public PageViewTest {
protected:
    void Browse(int nSlides, int cx, int cy)
    {
        MakeView(nSlides, cx, cy);
        SetFirstPageBrowse(FALSE);
        m_pView->SetBrowseMode(TRUE);
        // The small zoom of 250 lets several thumbnails fit into the test windows.
        Grid().SetThumbZoom(250);
        m_pView->SetFocus();
        CHeadlessHost::Get().PumpMessages();
    }
    CPageBrowse& Grid() { return m_pView->GetPageBrowse(); }
    POINT ItemCentre(int nItem)
    {
        RECT rc = Grid().GetItemRect(nItem);
        Grid().GridToClientRects(&rc, 1);
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    void Mouse(UINT nMsg, POINT pt, UINT nFlags = 0) { m_pView->SendMessage(nMsg, nFlags, MAKELPARAM(pt.x, pt.y)); }
    // Moves the pointer to a client point of the view as the user does.
    void MovePointer(POINT ptClient)
    {
        // The injected position is in screen pixels. Unlike Mouse(), which only sends the view a
        // message, this goes through the input layer, so the queue must be pumped before the view
        // has seen the move.
        m_pView->ClientToScreen(&ptClient);
        LumoraInjectMouseMove(ptClient.x, ptClient.y);
        CHeadlessHost::Get().PumpMessages();
    }
};

TEST_F(PageBrowseWindowTest, TheCaretMovesOnlyWhileItsWindowHasTheFocus)
{
    Browse(3, 700, 400);
    CRecordingWnd other;
    ASSERT_TRUE(other.Create(nullptr, u"other", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), m_pFrame, 901));
    CaretState caret;
    caret.pOwner = m_pView;
    other.SetFocus();
    // The caret now belongs to the other window, at a place the test can recognise later.
    other.CreateSolidCaret(1, 10);
    ::SetCaretPos(7, 7);
    // The owner lacks the focus, so the new place and size are only remembered, with flags for the
    // work still to be done.
    caret.Update(POINT{40, 30}, 1, 20);
    POINT pt = {0, 0};
    ::GetCaretPos(&pt);
    EXPECT_EQ(CPoint(pt), CPoint(7, 7)) << "another window's caret stays where it is";
    EXPECT_EQ(caret.flags, kCaretFlagRecreate | kCaretFlagMove);

    // With the focus back at the owner, Apply does the postponed work and clears the flags;
    // without it the move would stay pending.
    m_pView->SetFocus();
    caret.Apply();
    ::GetCaretPos(&pt);
    EXPECT_EQ(CPoint(pt), CPoint(40, 30));
    EXPECT_EQ(caret.flags, 0);
    // Shown twice, hidden once: the caret is hidden.
    caret.Show();
    // Show does not count: two calls and one Hide leave 0, not 1.
    caret.Show();
    caret.Hide();
    EXPECT_EQ(caret.shown, 0);
    // The window has to go before its object leaves the scope.
    other.DestroyWindow();
}

TEST_F(PageBrowseWindowTest, TheGridsCaretStandsInTheGapBeforeTheCaretItem)
{
    Browse(3, 700, 400);
    // Up from the first row clears the selection and puts the caret at code 0, the gap before item
    // 0.
    m_pView->SendMessage(WM_KEYDOWN, VK_UP, 0);
    ASSERT_TRUE(Grid().GetSelection().IsEmpty());
    POINT pt = {0, 0};
    ::GetCaretPos(&pt);
    // The gap before the first item: half the left margin in, 4 pixels above the row.
    EXPECT_EQ(CPoint(pt), CPoint(Grid().GetLeftMargin() / 2, 3));
    // Right and Left go from code 0 to 1 and back to 0, so the caret can return to the gap before
    // the first item.
    m_pView->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(Grid().GetCaretCode(), 1) << "from the gap Right lands on item 0";
    m_pView->SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(Grid().GetCaretCode(), 0) << "Left from the first item parks the caret before it";
    EXPECT_TRUE(Grid().GetSelection().IsEmpty());
}

TEST_F(PageBrowseWindowTest, ADragAtTheBottomEdgeScrollsOneLineAtATime)
{
    Browse(16, 320, 260);
    // Without a scroll range the checks of the position below would prove nothing.
    ASSERT_GT(Bar(SB_VERT).nMax, Client().Height()) << "the grid is taller than the window";
    // A rubber band from the empty left edge, then the pointer at the bottom edge.
    Mouse(WM_LBUTTONDOWN, POINT{1, 20}, MK_LBUTTON);
    // The move to the edge scrolls once by itself, and the position it leaves is taken as the size
    // of one step.
    MovePointer(POINT{Client().Width() / 2, Client().bottom - 5});
    const int nStep = VertPos();
    ASSERT_GT(nStep, 0);
    // The scroll range less one page is about the furthest position, so a jump to the end would
    // fail here.
    EXPECT_LT(nStep, Bar(SB_VERT).nMax - static_cast<int>(Bar(SB_VERT).nPage)) << "one step, not to the end";
    // While the pointer rests there the timer steps once a second.
    CHeadlessHost::Get().RunFor(1000);
    // One step came from the move and one from the timer, hence twice the first position.
    EXPECT_EQ(VertPos(), 2 * nStep);
    // Away from the edge the timer stops.
    MovePointer(POINT{Client().Width() / 2, Client().Height() / 2});
    // Read after the move away, so only scrolling by a timer still running could change it in the
    // next three seconds.
    const int nStopped = VertPos();
    CHeadlessHost::Get().RunFor(3000);
    EXPECT_EQ(VertPos(), nStopped);
    // Ends the band in the middle of the window; the pages selected by then are checked below.
    Mouse(WM_LBUTTONUP, POINT{Client().Width() / 2, Client().Height() / 2});
    EXPECT_FALSE(Grid().GetSelection().IsEmpty()) << "the band selected the pages it passed";
}

TEST_F(PageBrowseWindowTest, TheRightButtonSelectsTheItemAndShowsTheSlideMenu)
{
    Browse(3, 700, 400);
    CContextMenuManager menus;
    // The manager is a global pointer and this one is local. It is put back before the first
    // ASSERT, because a failing ASSERT leaves the function and the pointer would outlive its
    // object.
    CContextMenuManager* pSaved = afxContextMenuManager;
    afxContextMenuManager = &menus;
    Mouse(WM_LBUTTONDOWN, ItemCentre(0), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, ItemCentre(0));
    // Item 0 is selected first, so the change to item 2 shows that the right press selects. The
    // press alone opens the menu; no release is sent.
    Mouse(WM_RBUTTONDOWN, ItemCentre(2), MK_RBUTTON);
    afxContextMenuManager = pSaved;
    ASSERT_EQ(Grid().GetSelection().GetSize(), 1);
    EXPECT_EQ(Grid().GetSelection()[0], 2);
    const std::vector<HeadlessPopupMenu> arrMenus = CHeadlessHost::Get().GetPopupMenus();
    ASSERT_EQ(arrMenus.size(), 1u);
    // The menu is expected exactly at the pointer, and its position is kept in screen pixels.
    CPoint ptScreen = ItemCentre(2);
    m_pView->ClientToScreen(&ptScreen);
    EXPECT_EQ(CPoint(arrMenus[0].x, arrMenus[0].y), ptScreen);
    EXPECT_EQ(::GetFocus(), m_pView->m_hWnd);
}

TEST_F(PageBrowseWindowTest, TheDeleteKeysAskTheMainWindowToDeleteTheSelectedPages)
{
    Browse(3, 700, 400);
    CWinApp app(u"Lumora");
    CCommandRecordingWnd main;
    ASSERT_TRUE(main.Create(nullptr, u"main", WS_CHILD, CRect(0, 0, 10, 10), m_pFrame, 902));
    // The grid sends its delete commands to the application's main window, so the recorder takes
    // that place.
    app.m_pMainWnd = &main;
    // The keys are tried first with an empty selection, which Up produces, and then with page 0,
    // selected by Home.
    m_pView->SetFocus();
    m_pView->SendMessage(WM_KEYDOWN, VK_UP, 0);
    ASSERT_TRUE(Grid().GetSelection().IsEmpty());
    m_pView->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_TRUE(main.m_arrCommands.empty()) << "nothing selected, nothing to delete";
    m_pView->SendMessage(WM_KEYDOWN, VK_HOME, 0);
    m_pView->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    // The main window only records, so no page is gone after Delete, and Backspace finds the
    // selection still there.
    m_pView->SendMessage(WM_KEYDOWN, VK_BACK, 0);
    // The slide masters take their own delete command.
    auto* pMasters = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kContainerSlideMasters)->GetContainerDrawable());
    ASSERT_NE(pMasters, nullptr);
    Grid().SetContainer(pMasters);
    // Selects a master explicitly, since Delete does nothing without a selection.
    Grid().SelectItem(0, /*bSelect=*/TRUE);
    m_pView->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    // One command each for Delete and Backspace on the slides, then the different one for the
    // masters.
    EXPECT_EQ(main.m_arrCommands, (std::vector<UINT>{35655, 35655, 35654}));
    // Cleared before the window it points to is destroyed; the grid also gets its slides back.
    app.m_pMainWnd = nullptr;
    Grid().SetContainer(Slides());
    main.DestroyWindow();
}

TEST_F(PageBrowseWindowTest, FocusGoingToAnotherPageViewSelectsTheCurrentPageWhenNothingIs)
{
    Browse(3, 700, 400);
    // A second view of the document beside the first, in the same frame.
    auto* pOtherView = dynamic_cast<CView*>(RUNTIME_CLASS(CTestPageView)->CreateObject());
    ASSERT_NE(pOtherView, nullptr);
    // No view class is given, as the view already exists; the context only ties it to the same
    // document.
    CCreateContext context{nullptr, m_pDoc.get()};
    ASSERT_TRUE(pOtherView->Create(nullptr, u"other view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), m_pFrame, 904,
                                   &context));
    CRecordingWnd list;
    ASSERT_TRUE(list.Create(nullptr, u"list", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), m_pFrame, 903));

    // The current page differs from the caret's item 0, so the selection expected at the end can
    // only be the current page.
    Slides()->SetCurPageIndex(2);
    m_pView->SetFocus();
    m_pView->SendMessage(WM_KEYDOWN, VK_UP, 0);
    list.SetFocus();
    EXPECT_TRUE(Grid().GetSelection().IsEmpty()) << "another kind of window leaves the grid as it is";
    // Both halves start from a focused grid with nothing selected; only the kind of window that
    // takes the focus differs.
    m_pView->SetFocus();
    pOtherView->SetFocus();
    ASSERT_EQ(Grid().GetSelection().GetSize(), 1);
    EXPECT_EQ(Grid().GetSelection()[0], 2);
    // Makes the first view the active one again before the other is destroyed.
    SetActivePageView(m_pView);
    pOtherView->DestroyWindow();
    list.DestroyWindow();
}

TEST_F(PageBrowseWindowTest, TheViewButtonsTipsNameTheirViews)
{
    Browse(2, 700, 400);
    struct TipCase {
        UINT nId;
        const char16_t* pszText;
    };
    const TipCase kTips[] = {{35646, u"普通视图"}, {35647, u"幻灯片浏览视图"}, {35648, u"幻灯片放映（从当前幻灯片开始）"}};
    for (const TipCase& c : kTips) {
        SCOPED_TRACE(c.nId);
        // Zeroed, so the text pointer stays null unless the view fills it in.
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = m_pView->m_hWnd;
        info.hdr.idFrom = c.nId;
        info.hdr.code = TTN_NEEDTEXTW;
        // The structure is local, but the send returns only after the handler is done, so its
        // address is valid throughout.
        m_pView->SendMessage(WM_NOTIFY, c.nId, reinterpret_cast<LPARAM>(&info));
        // Checked first, because the comparison below reads through the pointer.
        ASSERT_NE(info.lpszText, nullptr);
        EXPECT_EQ(CString(info.lpszText), CString(c.pszText));
    }
}

TEST_F(PageBrowseWindowTest, EnterAndADoubleClickOnAPageAskTheViewForTheNormalView)
{
    // Builds the frame by hand, because this test needs the recording view class; the fixture's
    // own members are then set so that its helpers work as usual.
    MakeDocument(3);
    m_pFrame = new CFrameWnd;
    CCreateContext context{RUNTIME_CLASS(CCommandPageView), m_pDoc.get()};
    ASSERT_TRUE(m_pFrame->Create(nullptr, u"page view", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 400), nullptr,
                                 nullptr, 0, &context));
    m_hFrame = m_pFrame->m_hWnd;
    auto* pView = dynamic_cast<CCommandPageView*>(m_pFrame->GetActiveView());
    ASSERT_NE(pView, nullptr);
    m_pView = pView;
    SetFirstPageBrowse(FALSE);
    m_pView->SetBrowseMode(TRUE);
    Grid().SetThumbZoom(250);
    m_pView->SetFocus();

    // The lower left corner of the client lies beside the pages, so this double click hits none.
    Mouse(WM_LBUTTONDBLCLK, POINT{1, Client().bottom - 2}, MK_LBUTTON);
    EXPECT_TRUE(pView->m_arrCommands.empty()) << "a double click beside the pages opens none";
    Mouse(WM_LBUTTONDBLCLK, ItemCentre(1), MK_LBUTTON);
    EXPECT_EQ(Grid().GetCurrentIndex(), 1);
    m_pView->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    // One command from the double click on page 1 and one from Enter; the double click beside the
    // pages added nothing.
    EXPECT_EQ(pView->m_arrCommands, (std::vector<UINT>{kCmdPageNormalView, kCmdPageNormalView}));
}

// Completes the DECLARE_DYNCREATE above; without it RUNTIME_CLASS would have no class object to
// create the view from.
IMPLEMENT_DYNCREATE(CCommandPageView, CTestPageView)

} // namespace page_browse_window_test
