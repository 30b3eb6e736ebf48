// The play window: the request of each button by the page it stands on, and Stop in Play's
// place.

#include "slides/TaskSlidePlayWnd.h"

#include <vector>

#include "animation/XAnimationAct.h"
#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/TypeRegistration.h"
#include "platform/base/Time.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/FrameWnd.h"
#include "slides/FullFrame.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"
#include "view/QLViewCommandMap.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowRender.h"
#include "slides/tests/FakeTaskPane.h"
#include "slides/tests/TaskpanSlideTransitionFixture.h"

using namespace transition_page_test;


// Puts the play window on the transition fixture's pane and links a fake task pane, whose
// m_bAnimationPage flag decides which page the buttons act for. The base fixture records the
// requests sent.
class SlidePlayWndTest : public CTransitionPageFixture {
protected:
    void SetUp() override
    {
        // The base comes first, because the play window is created as a child of its m_pane.
        CTransitionPageFixture::SetUp();
        ASSERT_TRUE(m_wnd.Create(CTaskSlidePlayWnd::IDD, &m_pane));
        GetSlidePanData()->SetTaskPane(&m_link);
    }
    void TearDown() override
    {
        // m_link is a member of the fixture, so the shared pane data must let go of it before the
        // fixture ends.
        GetSlidePanData()->SetTaskPane(nullptr);
        m_wnd.DestroyWindow();
        CTransitionPageFixture::TearDown();
    }
    HWND Button(UINT nId) const { return ::GetDlgItem(m_wnd.m_hWnd, static_cast<int>(nId)); }
    // Reads the button's own style bit. IsWindowVisible would also need visible parents, and most
    // tests here never show the pane.
    BOOL IsShown(UINT nId) const { return (::GetWindowLongW(Button(nId), GWL_STYLE) & WS_VISIBLE) != 0 ? TRUE : FALSE; }

    CTaskSlidePlayWnd m_wnd;
    slide_pane_test::CFakeTaskPane m_link;   // the custom animation page or the transition page
};

TEST_F(SlidePlayWndTest, EachButtonAsksForThePagesPreviewOrShow)
{
    struct Case {
        BOOL bAnimationPage;
        UINT nButton;
        WPARAM nCode;
    };
    // On the transition page Play sends 23 and Show 24; on the animation page the codes are 16 and
    // 17.
    const Case kCases[] = {{FALSE, kIdcSlidePlay, 23}, {FALSE, kIdcSlideShow, 24},
                           {TRUE, kIdcSlidePlay, 16}, {TRUE, kIdcSlideShow, 17}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nCode);
        // The record is emptied for each case, so exactly one request must come from the click.
        ClearSent();
        m_link.m_bAnimationPage = c.bAnimationPage;
        ::SendMessageW(Button(c.nButton), BM_CLICK, 0, 0);
        ASSERT_EQ(Sent().size(), 1u);
        EXPECT_EQ(Sent()[0].nCode, c.nCode);
        EXPECT_EQ(Sent()[0].lParam, 0);
    }
}

TEST_F(SlidePlayWndTest, StopSitsOnPlayAndShowsOnlyWhileSomethingPlays)
{
    CRect rcPlay, rcStop;
    ::GetWindowRect(Button(kIdcSlidePlay), &rcPlay);
    ::GetWindowRect(Button(kIdcSlideStop), &rcStop);
    // The two buttons share one rectangle, so at most one of them may be shown at a time.
    EXPECT_EQ(rcStop, rcPlay);
    EXPECT_TRUE(IsShown(kIdcSlidePlay));
    EXPECT_FALSE(IsShown(kIdcSlideStop));
    // Nothing plays: Stop ends nothing and the buttons stay.
    ::ShowWindow(Button(kIdcSlideStop), SW_SHOW);
    ::SendMessageW(Button(kIdcSlideStop), BM_CLICK, 0, 0);
    // Stop was shown by hand, so finding it hidden again proves that the click itself put the
    // buttons right.
    EXPECT_TRUE(IsShown(kIdcSlidePlay));
    EXPECT_FALSE(IsShown(kIdcSlideStop));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SlidePlayWndTest, TheButtonImagesAreSixCellsOnMagenta)
{
    CImageList images;
    ASSERT_TRUE(images.Create(kIdbSlidePlayButtons, kSlidePlayImageSize, 0, kSlidePlayImageMask));
    EXPECT_EQ(images.GetImageCount(), 6);
    CBitmap strip;
    ASSERT_TRUE(strip.LoadBitmap(kIdbSlidePlayButtons));
    BITMAP bm{};
    strip.GetBitmap(&bm);
    // Six cells of 16 pixels side by side: 6 * 16 = 96.
    EXPECT_EQ(bm.bmWidth, 96);
    EXPECT_EQ(bm.bmHeight, 16);
}

// The cell of the strip as the button gets it: drawn on the button face.
std::vector<COLORREF> CellPixels(CImageList& images, int nCell)
{
    // The bitmap is made to match the screen, not the new memory context, which starts with a
    // monochrome bitmap and would lose the colours.
    CClientDC dcScreen(nullptr);
    CDC dc;
    CBitmap bitmap;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that gives a result.
    EXPECT_TRUE(dc.CreateCompatibleDC(&dcScreen));
    EXPECT_TRUE(bitmap.CreateCompatibleBitmap(&dcScreen, kSlidePlayImageSize, kSlidePlayImageSize));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // Masked pixels are not drawn, so they keep this face colour. ShowsCell relies on it to tell
    // ink from surroundings.
    dc.FillSolidRect(0, 0, kSlidePlayImageSize, kSlidePlayImageSize, ::GetSysColor(COLOR_BTNFACE));
    images.Draw(&dc, nCell, CPoint(0, 0), ILD_TRANSPARENT);
    std::vector<COLORREF> arr;
    // Pixels are stored row by row, so the one at (x, y) has index y * kSlidePlayImageSize + x.
    for (int y = 0; y < kSlidePlayImageSize; ++y)
        for (int x = 0; x < kSlidePlayImageSize; ++x)
            arr.push_back(dc.GetPixel(x, y));
    // The old bitmap goes back in before the local one is destroyed, as a bitmap must not be
    // deleted while selected.
    dc.SelectObject(pOld);
    return arr;
}

// Whether the window shows the cell's ink somewhere, pixel for pixel (the face around it may
// carry the focus frame).
bool ShowsCell(HWND hWnd, const std::vector<COLORREF>& cell)
{
    // Brings the window's picture up to date; without it the pixels read below could show an
    // earlier state.
    LumoraRenderWindow(hWnd);
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    // Tries every offset at which the whole cell fits, the last one included. A window smaller
    // than the cell gives no offset, and the result is false.
    for (int y0 = 0; y0 + kSlidePlayImageSize <= rc.Height(); ++y0) {
        for (int x0 = 0; x0 + kSlidePlayImageSize <= rc.Width(); ++x0) {
            bool bSame = true;
            for (int i = 0; bSame && i < kSlidePlayImageSize * kSlidePlayImageSize; ++i) {
                const COLORREF clr = cell[static_cast<size_t>(i)];
                // Face-coloured pixels match anything and only ink is compared. The index is split
                // back into column and row: with 16 pixels a side, i = 18 is column 2 of row 1.
                bSame = clr == ::GetSysColor(COLOR_BTNFACE)
                        || LumoraGetWindowPixel(hWnd, x0 + i % kSlidePlayImageSize, y0 + i / kSlidePlayImageSize) == clr;
            }
            if (bSame)
                return true;
        }
    }
    return false;
}

TEST_F(SlidePlayWndTest, UnderThePointerAButtonShowsTheCellBeforeItsOwn)
{
    CImageList images;
    ASSERT_TRUE(images.Create(kIdbSlidePlayButtons, kSlidePlayImageSize, 0, kSlidePlayImageMask));
    const HWND hPlay = Button(kIdcSlidePlay);
    // Both the pane and the play window have to be shown, or the button inside them would not
    // count as visible.
    m_pane.ShowWindow(SW_SHOW);
    m_wnd.ShowWindow(SW_SHOW);
    ASSERT_TRUE(::IsWindowVisible(hPlay));
    // Play's own cell is 1, and the hot picture is the one before it, 0.
    const std::vector<COLORREF> arrNormal = CellPixels(images, 1);
    const std::vector<COLORREF> arrHot = CellPixels(images, 0);
    // If both cells were alike, the checks below could not tell the two states apart.
    ASSERT_NE(arrNormal, arrHot);
    EXPECT_TRUE(ShowsCell(hPlay, arrNormal));
    EXPECT_FALSE(ShowsCell(hPlay, arrHot));
    ::SendMessageW(hPlay, WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
    EXPECT_TRUE(ShowsCell(hPlay, arrHot));
    EXPECT_FALSE(ShowsCell(hPlay, arrNormal));
    ::SendMessageW(hPlay, WM_MOUSELEAVE, 0, 0);
    // The leave message is sent by hand, and the button must return to its own cell.
    EXPECT_TRUE(ShowsCell(hPlay, arrNormal));
}

// With a show running, Stop stands in Play's place and ends it.
class SlidePlayWndRunningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumora::SetManualClock(0);
        CHeadlessHost::Get().Reset();
        RegisterObjectTypes();
        // Creates the shared runner that GetAnimationAct gives; TearDown destroys it after the
        // document.
        CreateAnimationAct();
        m_pDoc = new CQLDoc;
        // The document outlives its frame, since TearDown deletes it.
        m_pDoc->m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_pDoc->GetDocData()->InitNewDocument());
        m_pDoc->SetReady(TRUE);
        auto* pSlides = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kContainerSlides));
        ASSERT_NE(pSlides, nullptr);
        // A show needs at least one slide to run.
        if (pSlides->GetPageCount() == 0)
            pSlides->InsertPageAfter(-1);
        // Through this context the frame creates a CQLView tied to the document while it is being
        // created itself.
        CCreateContext context{RUNTIME_CLASS(CQLView), m_pDoc};
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, u"doc", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 520), nullptr,
                                     nullptr, 0, &context));
        m_pFrame->InitialUpdateFrame(m_pDoc, TRUE);
        m_pView = dynamic_cast<CQLView*>(m_pFrame->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        SetActivePageView(m_pView);
        InstallViewCommandFamilyHandlers();
        ASSERT_TRUE(m_wnd.Create(CTaskSlidePlayWnd::IDD, m_pFrame));
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        RemoveViewCommandFamilyHandlers();
        // The show's own windows go before the frame and the document they present.
        GetFullFrame().DestroyWindows();
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        delete m_pDoc;
        DestroyAnimationAct();
        CHeadlessHost::Get().Reset();
        lumora::SetRealClock();
    }
    // Tests the style bit alone, so the visibility of the parents plays no part.
    BOOL IsShown(UINT nId) const
    {
        return (::GetWindowLongW(::GetDlgItem(m_wnd.m_hWnd, static_cast<int>(nId)), GWL_STYLE) & WS_VISIBLE) != 0;
    }

    CQLDoc* m_pDoc = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    CQLView* m_pView = nullptr;
    CTaskSlidePlayWnd m_wnd;
};

TEST_F(SlidePlayWndRunningTest, StopShowsWhileTheRunnerPlaysAndEndsIt)
{
    RunSlideShow(m_pView);
    ASSERT_TRUE(GetAnimationAct()->IsRunning());
    // The show was started directly and not by a button, so the window is told to look at the
    // runner again.
    m_wnd.UpdatePlayButtons();
    EXPECT_FALSE(IsShown(kIdcSlidePlay));
    EXPECT_TRUE(IsShown(kIdcSlideStop));

    ::SendMessageW(::GetDlgItem(m_wnd.m_hWnd, kIdcSlideStop), BM_CLICK, 0, 0);
    // The click both ends the show and swaps the buttons back, with no further UpdatePlayButtons
    // call from the test.
    EXPECT_FALSE(GetAnimationAct()->IsRunning());
    EXPECT_TRUE(IsShown(kIdcSlidePlay));
    EXPECT_FALSE(IsShown(kIdcSlideStop));
}
