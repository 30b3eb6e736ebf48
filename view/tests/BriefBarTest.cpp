// The side bars: the navigation pane with its page group list, and the edit pane.

#include "view/tests/PageGroupCtrlFixture.h"

#include "platform/ui/Edit.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowRender.h"
#include "view/MDIChildWndEx1.h"
#include "view/SlideDemoBar.h"

namespace page_group_test {

// Puts a real CBriefBar on a frame and ties its list to the document's slides. A test calls
// MakePane before it uses List, which reads m_pPane unchecked.
class BriefBarTest : public PageGroupCtrlTest {
protected:
    void MakePane(int cx, int cy)
    {
        MakeDocument(4);
        m_pFrame = new CCommandFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, u"pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, cx + 40, cy + 40)));
        m_hFrame = m_pFrame->m_hWnd;
        m_app.m_pMainWnd = m_pFrame;
        m_pPane = std::make_unique<CBriefBar>();
        ASSERT_TRUE(m_pPane->Create(u"Class View", m_pFrame, CRect(0, 0, cx, cy), /*bHasGripper=*/FALSE, kIdBriefBar,
                                    kBriefBarStyle, kBriefBarTabbedStyle, kBriefBarPaneStyle));
        ASSERT_NE(List(), nullptr);
        // Docking shows a pane; here it stands alone.
        m_pPane->ShowWindow(SW_SHOW);
        // View, slides and list must be joined before the rebuild message is sent, and pumping
        // afterwards lets work that was only posted run before the test looks.
        m_view.m_pList = List();
        Slides()->SetView(&m_view);
        List()->SetContainer(Slides());
        List()->SendMessage(kMsgPageGroupRebuild, 0, -1);
        CHeadlessHost::Get().PumpMessages();
    }
    void TearDown() override
    {
        // The view still points at the list, which goes away with the pane, so it is detached from
        // the slides first.
        if (Slides() != nullptr)
            Slides()->SetView(nullptr);
        m_pPane.reset();
        PageGroupCtrlTest::TearDown();
    }
    CPageGroupCtrl* List() const { return m_pPane->GetContent(); }
    // Takes the list's screen rectangle into the pane's client coordinates, so that it can be
    // compared with the pane's client area.
    CRect ListRectInPane() const
    {
        CRect rc;
        List()->GetWindowRect(&rc);
        m_pPane->ScreenToClient(&rc);
        return rc;
    }
    // Hands the key straight to the pane without dispatching it. TRUE therefore means that the
    // pane dealt with the key itself.
    BOOL PreTranslateKey(UINT vk)
    {
        MSG msg{};
        msg.hwnd = List()->m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = vk;
        return m_pPane->PreTranslateMessage(&msg);
    }

    std::unique_ptr<CBriefBar> m_pPane;
};

TEST_F(BriefBarTest, ThePaneMakesItsListAndKeepsItOutlinedOnePixelInside)
{
    MakePane(160, 300);
    EXPECT_EQ(List()->GetDlgCtrlID(), static_cast<int>(kIdPageGroupCtrl));
    EXPECT_EQ(List()->GetStyle() & kPageGroupCtrlStyle, kPageGroupCtrlStyle);
    EXPECT_EQ(List()->GetParent(), m_pPane.get());
    // The pane grows, shrinks and grows again, so the list has to follow in both directions. A
    // client area of 240 by 420 leaves the list 1, 1, 239, 419.
    for (const CSize size : {CSize(240, 420), CSize(90, 200), CSize(150, 250)}) {
        SCOPED_TRACE(size.cx);
        m_pPane->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        CRect rcClient;
        m_pPane->GetClientRect(&rcClient);
        rcClient.DeflateRect(1, 1);
        EXPECT_EQ(ListRectInPane(), rcClient);
    }
    m_pPane->Invalidate();
    LumoraUpdateAllWindows();
    // The outline is the ring of pixels just outside the list. The right and bottom of a rectangle
    // are exclusive, hence the minus one for the last pixel.
    CRect rcOutline = ListRectInPane();
    rcOutline.InflateRect(1, 1);
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    EXPECT_EQ(LumoraGetWindowPixel(m_pPane->m_hWnd, rcOutline.left, rcOutline.top + 20), clrShadow);
    EXPECT_EQ(LumoraGetWindowPixel(m_pPane->m_hWnd, rcOutline.right - 1, rcOutline.bottom - 1), clrShadow);
}

TEST_F(BriefBarTest, ArrowsEnterAndBackspaceGoStraightToTheList)
{
    MakePane(160, 600);
    EXPECT_TRUE(PreTranslateKey(VK_DOWN));
    EXPECT_EQ(CurrentPage(), 1);
    EXPECT_TRUE(PreTranslateKey(VK_RIGHT));
    EXPECT_TRUE(PreTranslateKey(VK_UP));
    // Right and Up together leave the page where Down had put it, so one undoes the other.
    EXPECT_EQ(CurrentPage(), 1);
    EXPECT_TRUE(PreTranslateKey(VK_RETURN));
    EXPECT_TRUE(PreTranslateKey(VK_BACK));
    // Enter sends the first command and Backspace the second. The exact comparison also shows that
    // the arrow keys sent none.
    EXPECT_EQ(m_pFrame->m_arrCommands, std::vector<UINT>({35560, 35655}));
    // Other keys take the ordinary way.
    EXPECT_FALSE(PreTranslateKey(VK_TAB));
    EXPECT_FALSE(PreTranslateKey(VK_HOME));
    EXPECT_EQ(CurrentPage(), 1);
}

TEST_F(BriefBarTest, DestroyingThePaneDestroysItsList)
{
    MakePane(160, 300);
    // The handle is kept beforehand, because the list cannot be asked for it once the pane's
    // window is gone.
    const HWND hList = List()->m_hWnd;
    Slides()->SetView(nullptr);
    m_pPane->DestroyWindow();
    EXPECT_FALSE(::IsWindow(hList));
    m_pPane.reset();
}

TEST_F(BriefBarTest, TheEditPaneHoldsAMultiLineEditInsideItsOutline)
{
    // This test builds its own frame and bar without MakePane, so m_pPane stays null and TearDown
    // has no pane to remove.
    MakeDocument(1);
    m_pFrame = new CCommandFrame;
    ASSERT_TRUE(m_pFrame->Create(nullptr, u"pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300)));
    m_hFrame = m_pFrame->m_hWnd;
    CSlideDemoBar bar;
    ASSERT_TRUE(bar.Create(u"demo", m_pFrame, CRect(0, 0, 200, 150), /*bHasGripper=*/FALSE, 1, kBriefBarStyle));
    CEdit& edit = bar.GetEdit();
    EXPECT_EQ(edit.GetDlgCtrlID(), static_cast<int>(kIdSlideDemoEdit));
    EXPECT_EQ(edit.GetStyle() & (WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL), static_cast<DWORD>(WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL));
    CRect rcEdit;
    edit.GetWindowRect(&rcEdit);
    bar.ScreenToClient(&rcEdit);
    CRect rcClient;
    bar.GetClientRect(&rcClient);
    rcClient.DeflateRect(1, 1);
    EXPECT_EQ(rcEdit, rcClient);
    // The bar is a local object, so its window is destroyed here while the frame that holds it
    // still exists.
    bar.DestroyWindow();
}

} // namespace page_group_test
