/*
 * Drives an MDI frame with two open documents through window messages and checks activation,
 * layout, drawing, closing and command routing. Each test calls OpenTwo first, which starts the
 * application, writes both files, opens them and fills in the document and child pointers used by
 * the test body. Answers to message boxes, menus and dialogs are queued on the headless host
 * before the call that raises them, because that call returns only once the prompt has been
 * answered. Results are then read back from window state, menu text, pixels, the recorded message
 * boxes or the saved file.
 */
#include "platform/ui/MDIFrameWnd.h"

#include "platform/base/Archive.h"
#include "platform/base/File.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MFCWindowsManagerDialog.h"
#include "platform/ui/MFCStatusBar.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowRender.h"

#include <cstdlib>
#include <functional>
#include <string>
#include "platform/ui/tests/AppTestFixture.h"

namespace apptest {
namespace {

class MDIFrameWndTest : public AppTest {
protected:
    // Two documents open in the frame, "a" then "b".
    void OpenTwo()
    {
        // The application has to run first: the opens below go through m_pApp, and the rect and
        // menu helpers go through MainFrame().
        StartApp();
        WriteDocument(PathOf("a.lmd"), u"甲");
        WriteDocument(PathOf("b.lmd"), u"乙");
        m_pDocA = static_cast<CTextDoc*>(m_pApp->OpenDocumentFile(PathOf("a.lmd")));
        m_pDocB = static_cast<CTextDoc*>(m_pApp->OpenDocumentFile(PathOf("b.lmd")));
        ASSERT_NE(m_pDocA, nullptr);
        ASSERT_NE(m_pDocB, nullptr);
        m_pChildA = FrameOf(m_pDocA);
        m_pChildB = FrameOf(m_pDocB);
    }
    static CMDIChildWnd* FrameOf(CDocument* pDoc)
    {
        // Looks at the first view only. A document without a view, or a view whose parent frame is
        // not an MDI child, gives null.
        POSITION pos = pDoc->GetFirstViewPosition();
        CView* pView = pDoc->GetNextView(pos);
        return pView ? dynamic_cast<CMDIChildWnd*>(pView->GetParentFrame()) : nullptr;
    }
    // Gives the child's window rectangle in MDI client coordinates, so it compares directly with
    // ClientRect, whose origin is (0, 0).
    CRect ChildRect(CWnd* pChild) const
    {
        CRect rc;
        pChild->GetWindowRect(&rc);
        // GetWindowRect answers in screen coordinates; without this step the result would depend
        // on where the frame stands on the screen.
        CWnd::FromHandle(MainFrame()->m_hWndMDIClient)->ScreenToClient(&rc);
        return rc;
    }
    CRect ClientRect() const
    {
        CRect rc;
        ::GetClientRect(MainFrame()->m_hWndMDIClient, &rc);
        return rc;
    }
    CString WindowMenuText(int nIndex) const
    {
        // The Window menu is the popup at position 1 of the frame's menu. Its entries are looked
        // up by command id, counted up from AFX_IDM_FIRST_MDICHILD, so other items in the menu do
        // not shift nIndex.
        HMENU hWindow = ::GetSubMenu(::GetMenu(MainFrame()->m_hWnd), 1);
        // Zeroed, so an id the menu does not hold yields an empty string.
        WCHAR sz[128] = {};
        ::GetMenuStringW(hWindow, AFX_IDM_FIRST_MDICHILD + static_cast<UINT>(nIndex), sz, 128, MF_BYCOMMAND);
        return sz;
    }

    // The fixture never deletes these. Once a test has closed a child its pointers must not be
    // used again, which is why the closing tests keep the HWND instead.
    CTextDoc* m_pDocA = nullptr;
    CTextDoc* m_pDocB = nullptr;
    CMDIChildWnd* m_pChildA = nullptr;
    CMDIChildWnd* m_pChildB = nullptr;
};

TEST_F(MDIFrameWndTest, TwoDocumentsOpenInChildrenOfTheFrameTheLastOneActive)
{
    OpenTwo();
    // An ASSERT inside OpenTwo ends only that helper, and it does not check the children, so they
    // are checked here before use.
    ASSERT_NE(m_pChildA, nullptr);
    ASSERT_NE(m_pChildB, nullptr);
    // An MDI child's parent is the MDI client window, not the frame itself.
    EXPECT_EQ(m_pChildA->GetParent()->m_hWnd, MainFrame()->m_hWndMDIClient);
    EXPECT_EQ(MainFrame()->MDIGetActive(), m_pChildB);
    EXPECT_EQ(MainFrame()->GetActiveDocument(), m_pDocB);
    EXPECT_EQ(m_pDocA->m_strText, CString(u"甲"));
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 2);
    CString strTitle;
    MainFrame()->GetWindowText(strTitle);
    EXPECT_EQ(strTitle, CString(u"b.lmd - Lumora"));
    // The window list names both, the active one checked.
    EXPECT_EQ(WindowMenuText(0), CString(u"&1 a.lmd"));
    EXPECT_EQ(WindowMenuText(1), CString(u"&2 b.lmd"));
    HMENU hWindow = ::GetSubMenu(::GetMenu(MainFrame()->m_hWnd), 1);
    // GetMenuState returns a set of flags, so the check mark is masked out. "b.lmd" is the second
    // child, hence the first id plus one.
    EXPECT_TRUE(::GetMenuState(hWindow, AFX_IDM_FIRST_MDICHILD + 1, MF_BYCOMMAND) & MF_CHECKED);
    // Choosing the first item activates it; the title follows.
    MainFrame()->SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD);
    EXPECT_EQ(MainFrame()->MDIGetActive(), m_pChildA);
    MainFrame()->GetWindowText(strTitle);
    EXPECT_EQ(strTitle, CString(u"a.lmd - Lumora"));
    // A click in the other child's view activates that child.
    MainFrame()->MDITile(MDITILE_VERTICAL);
    // Child A is active at this point; tiling first keeps it from covering the spot clicked in B.
    CHeadlessHost::Get().QueueClickIn(m_pChildB->GetActiveView()->m_hWnd, 40, 40);
    // The click is only queued until messages are pumped; the loop runs until AfxPumpMessage
    // returns FALSE.
    while (AfxPumpMessage()) {
    }
    EXPECT_EQ(MainFrame()->MDIGetActive(), m_pChildB);
    // Activation has to carry the keyboard focus to the view inside the child, not just to the
    // child frame.
    EXPECT_EQ(::GetFocus(), m_pChildB->GetActiveView()->m_hWnd);
    // A is made active again so that the next open has a visible effect; B would otherwise be
    // active already.
    MainFrame()->MDIActivate(m_pChildA);
    // Opening an open file activates it rather than opening it twice.
    EXPECT_EQ(m_pApp->OpenDocumentFile(PathOf("b.lmd")), m_pDocB);
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 2);
    EXPECT_EQ(MainFrame()->MDIGetActive(), m_pChildB);
}

TEST_F(MDIFrameWndTest, TileCascadeAndNextArrangeTheChildren)
{
    OpenTwo();
    const CRect rcClient = ClientRect();
    MainFrame()->SendMessage(WM_COMMAND, ID_WINDOW_TILE_VERT);
    // Side by side, each half the width and the full height.
    CRect rcA = ChildRect(m_pChildA);
    CRect rcB = ChildRect(m_pChildB);
    // The first opened child takes the left half and the second the remainder. For a client 801
    // wide, 801 / 2 = 400, so A spans 0 to 400 and B 400 to 801, with no gap at an odd width.
    EXPECT_EQ(rcA, CRect(0, 0, rcClient.Width() / 2, rcClient.Height()));
    EXPECT_EQ(rcB, CRect(rcClient.Width() / 2, 0, rcClient.Width(), rcClient.Height()));
    // Horizontal tiling stacks them.
    MainFrame()->SendMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ);
    EXPECT_EQ(ChildRect(m_pChildA), CRect(0, 0, rcClient.Width(), rcClient.Height() / 2));
    EXPECT_EQ(ChildRect(m_pChildB), CRect(0, rcClient.Height() / 2, rcClient.Width(), rcClient.Height()));
    // Cascade steps each one down and right, the active one last and on top.
    MainFrame()->SendMessage(WM_COMMAND, ID_WINDOW_CASCADE);
    rcA = ChildRect(m_pChildA);
    rcB = ChildRect(m_pChildB);
    EXPECT_EQ(rcA.TopLeft(), CPoint(0, 0));
    // The size of the step is left open: it must be positive, the same on both axes, and leave
    // both children equally large.
    EXPECT_GT(rcB.left, 0);
    EXPECT_EQ(rcB.left, rcB.top);
    EXPECT_EQ(rcA.Size(), rcB.Size());
    // GW_CHILD returns the child at the top of the Z order, so this checks stacking apart from
    // position.
    EXPECT_EQ(::GetWindow(MainFrame()->m_hWndMDIClient, GW_CHILD), m_pChildB->m_hWnd);
    // Next and previous go round the two.
    MainFrame()->MDINext();
    // With two children, going on from B wraps round to A, and going back from A wraps round to B.
    EXPECT_EQ(MainFrame()->MDIGetActive(), m_pChildA);
    MainFrame()->MDIPrev();
    EXPECT_EQ(MainFrame()->MDIGetActive(), m_pChildB);
    // Maximised, the child's client fills the MDI client; the next child takes the state over.
    MainFrame()->MDIMaximize(m_pChildB);
    CRect rcInner;
    m_pChildB->GetClientRect(&rcInner);
    // The client areas are compared because a maximised child's caption and borders lie outside
    // the visible area.
    EXPECT_EQ(rcInner.Size(), rcClient.Size());
    MainFrame()->MDINext();
    // MDIGetActive reports the maximised state of the active child through this pointer.
    BOOL bMaximized = FALSE;
    EXPECT_EQ(MainFrame()->MDIGetActive(&bMaximized), m_pChildA);
    EXPECT_TRUE(bMaximized);
}

TEST_F(MDIFrameWndTest, TiledDocumentsAndTheStatusBarRenderSideBySide)
{
    OpenTwo();
    CMFCStatusBar bar;
    ASSERT_TRUE(bar.Create(MainFrame()));
    // Ids repeat in this list, so the calls below address a pane by index: index 3 is the first
    // ID_INDICATOR_SCRL, and its progress stands at 40 of 100.
    const UINT kPanes[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL,
                           ID_INDICATOR_OVR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    ASSERT_TRUE(bar.SetIndicators(kPanes, 8));
    bar.EnablePaneProgressBar(3, 100, TRUE, RGB(0, 255, 0), RGB(255, 255, 255), RGB(0, 0, 0));
    bar.SetPaneProgress(3, 40);
    MainFrame()->MDITile(MDITILE_VERTICAL);
    // getenv returns null when the variable is unset, and a std::string must not be built from
    // null, hence the fallback folder.
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    const std::string strPng = std::string(pszRoot ? pszRoot : "/tmp") + "/mdi-two-documents.png";
    ASSERT_TRUE(CHeadlessHost::Get().SaveWindowPng(MainFrame()->m_hWnd, strPng.c_str()));
    // Each child's view shows its document's text: ink in the top left corner of each view.
    CRect rcFrame;
    // Pixels are read relative to the frame window's top left corner, so each screen coordinate
    // below has this origin subtracted.
    MainFrame()->GetWindowRect(&rcFrame);
    for (CMDIChildWnd* pChild : {m_pChildA, m_pChildB}) {
        CWnd* pView = pChild->GetActiveView();
        ASSERT_NE(pView, nullptr);
        CPoint ptOrigin(0, 0);
        pView->ClientToScreen(&ptOrigin);
        // Counts the pixels that are not white in a 16 by 16 patch, 4 to 19 on both axes. More
        // than 5 of the 256 must differ, so a few stray pixels do not pass for text.
        int nInk = 0;
        for (int y = 4; y < 20; ++y)
            for (int x = 4; x < 20; ++x)
                nInk += LumoraGetWindowPixel(MainFrame()->m_hWnd, ptOrigin.x - rcFrame.left + x, ptOrigin.y - rcFrame.top + y) !=
                                RGB(255, 255, 255) ? 1 : 0;
        EXPECT_GT(nInk, 5);
    }
    // Only the active child's caption shows active.
    auto captionColour = [&](CWnd* pChild) {
        // Samples the caption at the child's horizontal middle, halfway between the window's top
        // edge and the top of its client area. With these at 100 and 130 on the screen, the row is
        // 115, less the frame's top.
        CRect rc;
        pChild->GetWindowRect(&rc);
        CPoint ptClient(0, 0);
        pChild->ClientToScreen(&ptClient);
        return LumoraGetWindowPixel(MainFrame()->m_hWnd, rc.CenterPoint().x - rcFrame.left, (rc.top + ptClient.y) / 2 - rcFrame.top);
    };
    EXPECT_EQ(captionColour(m_pChildB), ::GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(captionColour(m_pChildA), ::GetSysColor(COLOR_INACTIVECAPTION));
    // The bar is a local object, so its window is destroyed while both the object and the parent
    // frame still exist.
    bar.DestroyWindow();
}

TEST_F(MDIFrameWndTest, ClosingAModifiedChildAsksAndCancelKeepsIt)
{
    OpenTwo();
    auto& host = CHeadlessHost::Get();
    m_pDocB->m_strText = u"乙改";
    // The text is assigned straight to the member, so the flag is set by hand; it is what makes
    // closing ask.
    m_pDocB->SetModifiedFlag();
    // Taken while the child exists, because m_pChildB cannot be read once the window is gone.
    const HWND hChildB = m_pChildB->m_hWnd;

    // Must be queued first: the question comes up inside SendMessage.
    host.QueueMessageBoxAnswer(IDCANCEL);
    m_pChildB->SendMessage(WM_CLOSE);
    ASSERT_EQ(host.GetMessageBoxes().size(), 1u);
    const HeadlessMessageBox box = host.GetMessageBoxes()[0];
    // Find returns -1 when the text is absent, so this requires the question to name the file.
    EXPECT_NE(box.strText.Find(u"b.lmd"), -1);
    EXPECT_EQ(box.arrButtons, std::vector<int>({IDYES, IDNO, IDCANCEL}));
    EXPECT_TRUE(::IsWindow(hChildB));
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 2);

    // Yes saves before the window goes; the other child becomes active.
    host.QueueMessageBoxAnswer(IDYES);
    // After the cancel the document is still modified, so a second WM_CLOSE asks again.
    m_pChildB->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hChildB));
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 1);
    EXPECT_EQ(MainFrame()->MDIGetActive(), m_pChildA);
    {
        // Reads the text back from disk to show that Yes wrote it. The archive is declared after
        // the file, so it is destroyed first, while the file it reads from is still there.
        CFile file(PathOf("b.lmd"), CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        CString strText;
        ar >> strText;
        EXPECT_EQ(strText, CString(u"乙改"));
    }
    // An unmodified document closes without a question.
    host.ClearMessageBoxes();
    m_pChildA->SendMessage(WM_CLOSE);
    EXPECT_TRUE(host.GetMessageBoxes().empty());
    EXPECT_EQ(MainFrame()->MDIGetActive(), nullptr);
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 0);
}

TEST_F(MDIFrameWndTest, ClosingTheMainFrameAsksForEachModifiedDocument)
{
    OpenTwo();
    auto& host = CHeadlessHost::Get();
    m_pDocA->SetModifiedFlag();
    m_pDocB->SetModifiedFlag();
    const HWND hMain = MainFrame()->m_hWnd;
    // The answers are used in order, one per modified document. The Cancel at the second question
    // stops the whole close, so even the document answered with No stays open.
    host.QueueMessageBoxAnswer(IDNO);
    host.QueueMessageBoxAnswer(IDCANCEL);
    MainFrame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(host.GetMessageBoxes().size(), 2u);
    EXPECT_TRUE(::IsWindow(hMain));
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 2);
    // Close all of the frame asks the same way; No to both closes everything.
    host.QueueMessageBoxAnswer(IDNO);
    // The cancelled close left both documents modified, so two fresh answers are needed.
    host.QueueMessageBoxAnswer(IDNO);
    EXPECT_TRUE(MainFrame()->CloseAllChildren());
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 0);
    EXPECT_TRUE(::IsWindow(hMain));
}

TEST_F(MDIFrameWndTest, TheWindowListDialogClosesAndActivatesTheChosenWindows)
{
    // The same id is given to EnableWindowsDialog and sent as WM_COMMAND below; the two must
    // agree.
    constexpr UINT kCmdWindows = 35361;
    OpenTwo();
    ASSERT_TRUE(MainFrame()->EnableWindowsDialog(kCmdWindows, u"窗口列表(&W)...", TRUE));
    HMENU hWindow = ::GetSubMenu(::GetMenu(MainFrame()->m_hWnd), 1);
    WCHAR sz[64] = {};
    ::GetMenuStringW(hWindow, kCmdWindows, sz, 64, MF_BYCOMMAND);
    EXPECT_EQ(CString(sz), CString(u"窗口列表(&W)..."));
    // The last item of the menu, after the windows.
    EXPECT_EQ(::GetMenuItemID(hWindow, ::GetMenuItemCount(hWindow) - 1), kCmdWindows);

    auto& host = CHeadlessHost::Get();
    using Dlg = CMFCWindowsManagerDialog;
    // Queues a step to run inside the dialog. The window handle is looked up when the step runs,
    // since the dialog does not exist yet, and f is captured by value because the parameter is
    // gone by then.
    auto inDialog = [&](std::function<void(HWND)> f) { host.QueueStep([f] { f(::GetActiveWindow()); }); };
    // LB_SETSEL with index -1 applies to every item, so the first message clears whatever was
    // selected before item 0 is chosen.
    inDialog([](HWND hDlg) {
        // "a.lmd" alone chosen, then closed.
        ::SendDlgItemMessageW(hDlg, Dlg::kIdList, LB_SETSEL, FALSE, -1);
        ::SendDlgItemMessageW(hDlg, Dlg::kIdList, LB_SETSEL, TRUE, 0);
    });
    inDialog([&](HWND hDlg) { host.QueueClickCenter(::GetDlgItem(hDlg, Dlg::kIdCloseWindows)); });
    inDialog([&](HWND hDlg) {
        // With "a.lmd" closed one entry remains, so index 0 now means "b.lmd".
        EXPECT_EQ(::SendDlgItemMessageW(hDlg, Dlg::kIdList, LB_GETCOUNT, 0, 0), 1);
        ::SendDlgItemMessageW(hDlg, Dlg::kIdList, LB_SETSEL, TRUE, 0);
        host.QueueClickCenter(::GetDlgItem(hDlg, Dlg::kIdActivate));
    });
    const HWND hChildA = m_pChildA->m_hWnd;
    // The dialog is modal: the queued steps run within this call, which is also why they may hold
    // references to locals.
    MainFrame()->SendMessage(WM_COMMAND, kCmdWindows);
    EXPECT_FALSE(::IsWindow(hChildA));
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 1);
    EXPECT_EQ(MainFrame()->MDIGetActive(), m_pChildB);
}

TEST_F(MDIFrameWndTest, CommandsRouteViewDocumentChildMainFrameApplication)
{
    OpenTwo();
    MainFrame()->SendMessage(WM_COMMAND, kCmdRouted);
    // The command goes from the innermost target outwards, and all five record it in that order.
    EXPECT_EQ(Route(), std::vector<std::string>({"view", "document", "child frame", "main frame", "application"}));
    // The view's update handler disables a command: it does nothing from a menu, an
    // accelerator or a bar, and its menu item shows greyed.
    Route().clear();
    MainFrame()->SendMessage(WM_COMMAND, kCmdDisabled);
    EXPECT_TRUE(Route().empty());
    // Both items are appended enabled, so any greying found later was done while the menu was
    // being shown.
    HMENU hPopup = ::CreatePopupMenu();
    ::AppendMenuW(hPopup, MF_STRING, kCmdDisabled, u"禁用");
    ::AppendMenuW(hPopup, MF_STRING, kCmdRouted, u"路由");
    // Zero answers the menu without choosing anything; only the state left in the items matters
    // here.
    CHeadlessHost::Get().QueueMenuAnswer(0);
    ::TrackPopupMenu(hPopup, TPM_RETURNCMD, 0, 0, 0, MainFrame()->m_hWnd, nullptr);
    EXPECT_TRUE(::GetMenuState(hPopup, kCmdDisabled, MF_BYCOMMAND) & MF_GRAYED);
    // The routed command shares the popup and stays enabled, so the greying applies to the one
    // item alone.
    EXPECT_FALSE(::GetMenuState(hPopup, kCmdRouted, MF_BYCOMMAND) & MF_GRAYED);
    ::DestroyMenu(hPopup);
    // Without a child the route starts at the main frame.
    MainFrame()->CloseAllChildren();
    // Cleared after the children are closed, so the list holds only what the next command records.
    Route().clear();
    MainFrame()->SendMessage(WM_COMMAND, kCmdRouted);
    EXPECT_EQ(Route(), std::vector<std::string>({"main frame", "application"}));
}

} // namespace
} // namespace apptest
