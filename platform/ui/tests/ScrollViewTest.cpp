/*
 * Checks a scrolling view by its position, its bar styles and the pixels it paints. The fixture
 * lets a frame create the view, whose OnInitialUpdate sets the document size, and pumps messages
 * before the test body starts. The tests then scroll by call or by message, and ViewPixel renders
 * the frame to find where the red mark has gone.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/FrameWnd.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

constexpr COLORREF kMark = RGB(200, 0, 0);

// A document of 1000 x 800 pixels with a red square at (150, 100).
class CBigView : public CScrollView {
    // The frame creates the view from its runtime class, which needs this macro and its IMPLEMENT
    // counterpart.
    DECLARE_DYNCREATE(CBigView)
public:
    void OnInitialUpdate() override { SetScrollSizes(MM_TEXT, CSize(1000, 800)); }
    void OnDraw(CDC* pDC) override { pDC->FillSolidRect(150, 100, 10, 10, kMark); }
};
IMPLEMENT_DYNCREATE(CBigView, CScrollView)

class ScrollViewTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        m_pFrame = new CFrameWnd;
        CCreateContext context{RUNTIME_CLASS(CBigView), nullptr};
        ASSERT_TRUE(m_pFrame->Create(nullptr, u"scroll", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr,
                                     nullptr, 0, &context));
        m_pView = static_cast<CBigView*>(m_pFrame->GetActiveView());
        Pump();
    }
    // Takes client coordinates of the view and turns them into offsets from the frame's outer
    // corner, since the pixel is read from the whole frame window. Rendering first makes the read
    // reflect the latest scroll.
    COLORREF ViewPixel(int x, int y) const
    {
        CPoint pt(x, y);
        m_pView->ClientToScreen(&pt);
        CRect rcFrame;
        m_pFrame->GetWindowRect(&rcFrame);
        LumoraRenderWindow(m_pFrame->m_hWnd);
        return LumoraGetWindowPixel(m_pFrame->m_hWnd, pt.x - rcFrame.left, pt.y - rcFrame.top);
    }

    CFrameWnd* m_pFrame = nullptr;
    CBigView* m_pView = nullptr;
};

TEST_F(ScrollViewTest, ScrollingMovesTheDocumentUnderTheWindowWithinItsRange)
{
    ASSERT_NE(m_pView, nullptr);
    CRect rcClient;
    m_pView->GetClientRect(&rcClient);
    EXPECT_TRUE(m_pView->GetStyle() & WS_VSCROLL);
    EXPECT_TRUE(m_pView->GetStyle() & WS_HSCROLL);
    EXPECT_EQ(ViewPixel(155, 105), kMark);

    m_pView->ScrollToPosition(CPoint(100, 50));
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(100, 50));
    // The document point (155, 105) less the scroll offset (100, 50) is (55, 55), still inside the
    // 10-pixel mark.
    EXPECT_EQ(ViewPixel(55, 55), kMark);
    EXPECT_NE(ViewPixel(155, 105), kMark);

    // Held to the range: the far edges meet the window's edges.
    m_pView->ScrollToPosition(CPoint(5000, 5000));
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(1000 - rcClient.Width(), 800 - rcClient.Height()));
    m_pView->ScrollToPosition(CPoint(0, 0));
    // A line is a hundredth, a page a tenth of the total.
    m_pView->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    // A hundredth of the height of 800 is 8.
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(0, 8));
    // SB_PAGEDOWN has the same value as SB_PAGERIGHT, so it pages the horizontal bar by a tenth of
    // 1000, which is 100.
    m_pView->SendMessage(WM_HSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(100, 8));
    m_pView->SendMessage(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(100, 0));
    m_pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    // One wheel notch towards the user moves three lines of 8, so y goes from 0 to 24 and x stays.
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(100, 24));

    // A document that fits needs no bars and sits at the origin.
    m_pView->SetScrollSizes(MM_TEXT, CSize(100, 100));
    EXPECT_FALSE(m_pView->GetStyle() & WS_VSCROLL);
    // The old offset (100, 24) must be dropped, or the small document would stay partly out of
    // view with no bar to bring it back.
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(0, 0));
}

TEST_F(ScrollViewTest, MetricUnitsBecomePixelsAndScaleToFitHasNoBars)
{
    int nMode = 0;
    SIZE sizeTotal{}, sizePage{}, sizeLine{};
    // 100 mm at 96 dots per inch.
    m_pView->SetScrollSizes(MM_LOMETRIC, CSize(1000, 1000));
    m_pView->GetDeviceScrollSizes(nMode, sizeTotal, sizePage, sizeLine);
    EXPECT_EQ(nMode, MM_LOMETRIC);
    // A unit is 0.1 mm, so 1000 units are 100 mm, and 100 / 25.4 * 96 is about 377.95. The
    // tolerance of 1 allows for rounding.
    EXPECT_NEAR(sizeTotal.cx, 378, 1);
    EXPECT_NEAR(sizeTotal.cy, 378, 1);
    m_pView->SetScaleToFitSize(CSize(2000, 1600));
    EXPECT_FALSE(m_pView->GetStyle() & (WS_VSCROLL | WS_HSCROLL));
    // Scaled to fit, the mark at (150, 100) of 2000 x 1600 lands near 7.5 % across.
    CRect rcClient;
    m_pView->GetClientRect(&rcClient);
    // Aims at the mark's centre because scaling shrinks it: in a client area 400 wide it covers
    // only 2 pixels, around 155 * 400 / 2000 = 31.
    EXPECT_EQ(ViewPixel(rcClient.Width() * 155 / 2000, rcClient.Height() * 105 / 1600), kMark);
}

} // namespace
