// The page view's layout and scroll bars: the vertical bar steps within a page and on into
// the next, the wheel scrolls or zooms, and the canvas follows the zoom and the margin.

#include "view/tests/PageViewFixture.h"

#include "platform/ui/WinMessages.h"

namespace page_view_scroll_test {

// A slide of the default size at 100 % on a 96 dpi screen, and the 4 mm margin in pixels.
constexpr int kSlidePixelsWide = 960;
constexpr int kSlidePixelsHigh = 720;
constexpr int kMarginPixels = 15;

TEST_F(PageViewTest, TheCanvasIsThePageGrownByTheMarginCentredOnTheClient)
{
    MakeView(3, 1100, 500);
    SIZE szPage;
    m_pView->GetPageSize(&szPage, /*bDevice=*/TRUE);
    EXPECT_EQ(szPage.cx, kSlidePixelsWide);
    EXPECT_EQ(szPage.cy, kSlidePixelsHigh);
    const CRect rcClient = Client();
    const CRect rcCanvas(m_pView->GetCanvasRect());
    EXPECT_EQ(rcCanvas.Width(), rcClient.Width());
    EXPECT_EQ(rcCanvas.Height(), kSlidePixelsHigh + 2 * kMarginPixels);
    EXPECT_EQ(rcCanvas.CenterPoint().y, rcClient.CenterPoint().y);

    // Three pages of one span each, and the end of the bar after the last.
    const SCROLLINFO si = Bar(SB_VERT);
    EXPECT_EQ(si.nMax + 1, 4 * Span());
    EXPECT_EQ(static_cast<int>(si.nPage), Span());
    EXPECT_EQ(si.nPos, (Span() - 1) / 2) << "the centre of page 0";
    // At the page's centre position the page sits in the middle of the client.
    EXPECT_EQ(m_pView->GetPageOrigin().y, rcClient.CenterPoint().y - kSlidePixelsHigh / 2);
    EXPECT_EQ(m_pView->GetPageOrigin().x, rcClient.CenterPoint().x - kSlidePixelsWide / 2);
}

TEST_F(PageViewTest, LineDownAtTheBottomOfAPageMovesIntoTheNextAndBack)
{
    MakeView(3, 1100, 500);
    const int nSpan = Span();
    ASSERT_GT(nSpan, 20);
    for (int nPage = 0; nPage < 2; ++nPage) {
        SCOPED_TRACE(nPage);
        while (VertPos() < nSpan * (nPage + 1) - 1)
            VScroll(SB_LINEDOWN);
        EXPECT_EQ(VertPos(), nSpan * (nPage + 1) - 1) << "line steps stop at the page's last position";
        EXPECT_EQ(ContainerPage(), nPage);
        VScroll(SB_LINEDOWN);
        EXPECT_EQ(VertPos(), nSpan * (nPage + 1)) << "the first position of the next page";
        EXPECT_EQ(ContainerPage(), nPage + 1) << "the container was told to show the next page";
    }
    // Line up at the top of page 2 lands on the last position of page 1.
    VScroll(SB_LINEUP);
    EXPECT_EQ(VertPos(), 2 * nSpan - 1);
    EXPECT_EQ(ContainerPage(), 1);
    // Each change moved the page and told the view.
    EXPECT_GT(m_pView->m_nViewportChanges, 0);
}

TEST_F(PageViewTest, TheLastPositionOfTheLastPageBecomesTheEndOfTheBar)
{
    MakeView(3, 1100, 500);
    const int nSpan = Span();
    VScroll(SB_BOTTOM);
    EXPECT_EQ(VertPos(), 3 * nSpan);
    EXPECT_EQ(ContainerPage(), 2);
    // Climbing back into the page and stepping down to its last position ends at the bar's end.
    VScroll(SB_LINEUP);
    EXPECT_EQ(VertPos(), 3 * nSpan - 10);
    VScroll(SB_LINEDOWN);
    EXPECT_EQ(VertPos(), 3 * nSpan);
    const int nChanges = m_pView->m_nViewportChanges;
    VScroll(SB_LINEDOWN);
    EXPECT_EQ(VertPos(), 3 * nSpan) << "nothing beyond the end";
    EXPECT_EQ(ContainerPage(), 2);
    EXPECT_EQ(m_pView->m_nViewportChanges, nChanges) << "no change leaves the window untouched";
}

TEST_F(PageViewTest, ACanvasThatFitsGivesEachPageOnePosition)
{
    MakeView(3, 1400, 1000, 500);
    EXPECT_EQ(Span(), 1);
    const SCROLLINFO si = Bar(SB_VERT);
    EXPECT_EQ(si.nMax, 2);
    EXPECT_EQ(VertPos(), 0);
    struct StepCase {
        UINT nCode;
        int nPage;
    };
    const StepCase kSteps[] = {
        {SB_LINEDOWN, 1}, {SB_PAGEDOWN, 2}, {SB_LINEDOWN, 2}, {SB_TOP, 0}, {SB_LINEUP, 0}, {SB_BOTTOM, 2}, {SB_PAGEUP, 1},
    };
    for (const StepCase& step : kSteps) {
        SCOPED_TRACE(step.nCode);
        VScroll(step.nCode);
        EXPECT_EQ(ContainerPage(), step.nPage);
        EXPECT_EQ(VertPos(), step.nPage);
    }
}

TEST_F(PageViewTest, CtrlWheelZoomsByAHundredPerNotchAndLaysOutOnce)
{
    MakeView(3, 1100, 500);
    const int nLayouts = m_pView->GetLayoutCount();
    m_pView->m_arrZooms.clear();
    m_pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, 2 * WHEEL_DELTA), 0);
    EXPECT_EQ(m_pView->m_arrZooms, (std::vector<int>{1100, 1200}));
    EXPECT_EQ(m_pView->GetZoom() & kZoomMask, 1200);
    EXPECT_EQ(m_pView->GetLayoutCount(), nLayouts + 1);
    SIZE szPage;
    m_pView->GetPageSize(&szPage, /*bDevice=*/TRUE);
    EXPECT_NEAR(szPage.cx, kSlidePixelsWide * 12 / 10, 1) << "laid out at the new zoom";

    // Less than a notch does nothing; a notch without Ctrl is a line down.
    m_pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA - 1), 0);
    EXPECT_EQ(m_pView->GetZoom() & kZoomMask, 1200);
    EXPECT_EQ(m_pView->GetLayoutCount(), nLayouts + 1);
    const int nPos = VertPos();
    m_pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(VertPos(), nPos + 10);
}

TEST_F(PageViewTest, FitModeAboveTenPercentMakesTheCanvasTheClient)
{
    MakeView(2, 600, 400);
    m_pView->SetZoom(kZoomFitFlag | 500);
    m_pView->UpdateScrollLayout();
    m_pView->UpdateScrollLayout();
    EXPECT_EQ(CRect(m_pView->GetCanvasRect()), Client());
    EXPECT_EQ(Span(), 1);

    // At 10 % fit mode lays out like any zoom: the page and its margin.
    m_pView->SetZoom(kZoomFitFlag | 100);
    m_pView->UpdateScrollLayout();
    const CRect rcCanvas(m_pView->GetCanvasRect());
    EXPECT_EQ(rcCanvas.Width(), std::max(Client().Width(), kSlidePixelsWide / 10 + 2 * kMarginPixels));
}

TEST_F(PageViewTest, TheMarginIsTheSamePixelsAtEveryZoomAndNoneInTeachingMode)
{
    MakeView(1, 400, 300, 2000);
    EXPECT_EQ(CRect(m_pView->GetCanvasRect()).Height(), 2 * kSlidePixelsHigh + 2 * kMarginPixels);
    SetPageOuterMargin(0, 0);
    m_pView->UpdateScrollLayout();
    EXPECT_EQ(CRect(m_pView->GetCanvasRect()).Height(), 2 * kSlidePixelsHigh);
    EXPECT_EQ(CRect(m_pView->GetCanvasRect()).Width(), 2 * kSlidePixelsWide);
}

TEST_F(PageViewTest, HorizontalScrollingIsHeldToTheBarAndMovesThePage)
{
    MakeView(1, 400, 300);
    const SCROLLINFO si = Bar(SB_HORZ);
    const int nLast = si.nMax - static_cast<int>(si.nPage) + 1;
    const int nOriginX = m_pView->GetPageOrigin().x;
    const int nPos = si.nPos;
    m_pView->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
    EXPECT_EQ(Bar(SB_HORZ).nPos, nPos + 10);
    EXPECT_EQ(m_pView->GetPageOrigin().x, nOriginX - 10);
    m_pView->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_RIGHT, 0), 0);
    EXPECT_EQ(Bar(SB_HORZ).nPos, nLast);
    m_pView->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGELEFT, 0), 0);
    m_pView->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGELEFT, 0), 0);
    m_pView->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGELEFT, 0), 0);
    m_pView->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGELEFT, 0), 0);
    EXPECT_EQ(Bar(SB_HORZ).nPos, 0);
}

TEST_F(PageViewTest, ShowingAPointScrollsItToTheCentreWithinThePage)
{
    MakeView(2, 400, 300);
    // A point already on screen moves nothing.
    CRect rcClient = Client();
    m_pView->ClientToPageRects(&rcClient, 1);
    POINT ptInside = rcClient.CenterPoint();
    const int nChanges = m_pView->m_nViewportChanges;
    m_pView->ScrollToShowPoint(&ptInside);
    EXPECT_EQ(m_pView->m_nViewportChanges, nChanges);

    // The page's top-left corner comes as near the centre as page 0's range allows.
    POINT ptCorner = {0, 0};
    m_pView->ScrollToShowPoint(&ptCorner);
    EXPECT_EQ(Bar(SB_HORZ).nPos, 0);
    EXPECT_EQ(VertPos(), 0);
    EXPECT_EQ(ContainerPage(), 0) << "the vertical position stays within the current page";
}

TEST_F(PageViewTest, BarsRedrawOnlyOutsideBatchesTeachingModeAndTheShow)
{
    MakeView(1, 400, 300);
    struct CShell : CPageViewShell {
        BOOL bTeaching = FALSE;
        BOOL bShow = FALSE;
        BOOL IsTeachingMode() override { return bTeaching; }
        BOOL IsShowWindowVisible() override { return bShow; }
    } shell;
    SetPageViewShell(&shell);
    struct RedrawCase {
        int nRedrawFlag;
        BOOL bTeaching;
        BOOL bShow;
        BOOL bRedraw;
    };
    const RedrawCase kCases[] = {{1, FALSE, FALSE, TRUE}, {0, FALSE, FALSE, FALSE}, {1, TRUE, FALSE, FALSE}, {1, FALSE, TRUE, FALSE}};
    for (const RedrawCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.nRedrawFlag << c.bTeaching << c.bShow);
        m_pDoc->GetDocData()->SetRedrawFlag(c.nRedrawFlag);
        shell.bTeaching = c.bTeaching;
        shell.bShow = c.bShow;
        EXPECT_EQ(m_pView->CanRedraw(), c.bRedraw);
    }
    SetPageViewShell(nullptr);
    m_pDoc->GetDocData()->SetRedrawFlag(1);
    EXPECT_TRUE(m_pView->CanRedraw()) << "without a main frame there is no teaching mode";
}

TEST_F(PageViewTest, ConversionsGoThroughTheConverterAndThePageOrigin)
{
    MakeView(1, 400, 300);
    POINT pt = {1024, 2048};
    m_pView->LogicalToDevicePoints(&pt, 1);
    EXPECT_EQ(pt.x, 96);
    EXPECT_EQ(pt.y, 192);
    m_pView->DeviceToLogicalPoints(&pt, 1);
    EXPECT_EQ(pt.x, 1024);
    EXPECT_EQ(pt.y, 2048);

    const POINT ptOrigin = m_pView->GetPageOrigin();
    RECT rc = {1, 2, 3, 4};
    EXPECT_EQ(m_pView->PageToClientRects(&rc, 1), 2);
    EXPECT_EQ(rc.left, 1 + ptOrigin.x);
    EXPECT_EQ(rc.bottom, 4 + ptOrigin.y);
    m_pView->ClientToPageRects(&rc, 1);
    EXPECT_EQ(CRect(rc), CRect(1, 2, 3, 4));
}

} // namespace page_view_scroll_test
