// The trace layer: a page-sized picture and mask that show on the page only where the mask is
// set, cleared for another page and made again for another page size.

#include "view/tests/PageViewFixture.h"

#include <vector>

#include "dibs/DibSection.h"
#include "mathkit/DibsLink.h"
#include "platform/gdi/GdiObject.h"

namespace page_view_trace_test {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// A page of 240 x 180 pixels at 25 %.
constexpr int kPageWidth = 240;
constexpr int kPageHeight = 180;
constexpr int kOrdinalCreate = 3;

// Draws into a DIB section through a memory DC.
class CDibDC {
public:
    // Borrows the section: pDib is read at once, so it must not be null, and it must outlive this
    // object.
    explicit CDibDC(DibSection* pDib)
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_hOld = m_dc.SelectObject(static_cast<HGDIOBJ>(pDib->bitmap));
    }
    // Puts the first bitmap back before m_dc goes. GDI lets a bitmap be selected into only one DC
    // at a time, so the section must be let go here before another CDibDC can take it.
    ~CDibDC() { m_dc.SelectObject(m_hOld); }
    CDC* operator->() { return &m_dc; }
    CDC* Get() { return &m_dc; }

private:
    CDC m_dc;
    HGDIOBJ m_hOld = nullptr;
};

// Looks the creating function up by ordinal and asks it for 32 bits per pixel. The result is null
// when the look-up fails, so callers check it.
DibSection* CreateDib(int nWidth, int nHeight)
{
    using PFN = DibSection* (*)(int, int, WORD);
    auto pfn = reinterpret_cast<PFN>(dibs_link::GetDibsFunction(kOrdinalCreate));
    return pfn != nullptr ? pfn(nWidth, nHeight, 32) : nullptr;
}

class PageViewTrace : public PageViewTest {
protected:
    void SetUp() override
    {
        PageViewTest::SetUp();
        MakeView(2, 400, 300, 250);
        m_pLayer = m_pView->GetTraceLayer();
        m_pMask = m_pView->GetTraceMask();
        ASSERT_NE(m_pLayer, nullptr);
        ASSERT_NE(m_pMask, nullptr);
        // A red trace over the whole layer whose mask is set only in (50, 50, 100, 100).
        CDibDC(m_pLayer)->FillSolidRect(0, 0, kPageWidth, kPageHeight, kRed);
        // FillSolidRect takes a width and a height, so this sets columns and rows 50 to 99. White
        // sets the bits of the 1-bit mask.
        CDibDC(m_pMask)->FillSolidRect(50, 50, 50, 50, kWhite);
    }
    void TearDown() override
    {
        // Only sections made through CreateDib are listed here. The layer and the mask come from
        // the view and are not deleted by the test.
        for (DibSection* pDib : m_arrDibs)
            DibsDeleteDibs(pDib);
        PageViewTest::TearDown();
    }
    DibSection* CreateDib(int nWidth, int nHeight)
    {
        m_arrDibs.push_back(page_view_trace_test::CreateDib(nWidth, nHeight));
        return m_arrDibs.back();
    }
    DibSection* m_pLayer = nullptr;
    DibSection* m_pMask = nullptr;
    std::vector<DibSection*> m_arrDibs;
};

TEST_F(PageViewTrace, ATraceShowsOnThePageOnlyWhereItsMaskIsSet)
{
    EXPECT_EQ(m_pLayer->info->bmiHeader.biWidth, kPageWidth);
    EXPECT_EQ(m_pMask->info->bmiHeader.biBitCount, 1);
    // A colour page to draw on, as the view's off-screen bitmap is.
    DibSection* pPage = CreateDib(kPageWidth, kPageHeight);
    ASSERT_NE(pPage, nullptr);
    CDibDC dc(pPage);
    dc->FillSolidRect(0, 0, kPageWidth, kPageHeight, kWhite);

    EXPECT_EQ(m_pView->DrawTraceLayer(dc.Get(), 0, 0, nullptr), 0) << "a layer not in use is not drawn";
    EXPECT_EQ(dc->GetPixel(60, 60), kWhite);

    m_pView->SetTraceLayerInUse(1);
    EXPECT_EQ(m_pView->DrawTraceLayer(dc.Get(), 0, 0, nullptr), 1);
    // Points on both sides of the mask's edge: 50 and 99 are the first and last set columns, 49
    // and 100 lie just outside.
    const struct {
        int x;
        int y;
        COLORREF cr;
    } kPixels[] = {{50, 50, kRed}, {99, 99, kRed}, {49, 60, kWhite}, {100, 60, kWhite}, {10, 10, kWhite}};
    for (const auto& p : kPixels) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(dc->GetPixel(p.x, p.y), p.cr);
    }
}

TEST_F(PageViewTrace, IntoAPictureTheTraceGoesThroughTheMaskAtTheOffset)
{
    DibSection* pClip = CreateDib(kPageWidth, kPageHeight);
    ASSERT_NE(pClip, nullptr);
    CDibDC(pClip)->FillSolidRect(0, 0, kPageWidth, kPageHeight, kWhite);
    m_pView->SetTraceLayerInUse(1);
    // With no DC the trace goes into pClip. The offset of 10 moves columns 50 to 99 to 60 to 109,
    // while rows stay at 50 to 99.
    EXPECT_EQ(m_pView->DrawTraceLayer(nullptr, 10, 0, pClip), 1);
    {
        CDibDC dc(pClip);
        EXPECT_EQ(dc->GetPixel(60, 50), kRed);
        EXPECT_EQ(dc->GetPixel(109, 99), kRed);
        EXPECT_EQ(dc->GetPixel(59, 60), kWhite);
        EXPECT_EQ(dc->GetPixel(110, 60), kWhite);
        EXPECT_EQ(dc->GetPixel(60, 49), kWhite);
    }
}

TEST_F(PageViewTrace, AnotherPageClearsTheLayerAndAnotherSizeMakesItAgain)
{
    VScroll(SB_BOTTOM);
    ASSERT_EQ(ContainerPage(), 1);
    // The same section is kept and only its pixels are wiped, in the layer and in the mask alike.
    EXPECT_EQ(m_pView->GetTraceLayer(), m_pLayer);
    EXPECT_EQ(CDibDC(m_pLayer)->GetPixel(60, 60), kBlack);
    EXPECT_EQ(CDibDC(m_pMask)->GetPixel(60, 60), kBlack);

    // Twice the zoom of SetUp, so the layer is 480 wide. It is fetched anew, because m_pLayer was
    // taken before the change.
    m_pView->SetZoom(500);
    DibSection* pLayer = m_pView->GetTraceLayer();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(pLayer->info->bmiHeader.biWidth, 2 * kPageWidth);
    m_pView->ReleaseTraceLayer();
    // Set after the release, so that the 0 below comes from the missing layer and not from a layer
    // out of use.
    m_pView->SetTraceLayerInUse(1);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_EQ(m_pView->DrawTraceLayer(&dc, 0, 0, nullptr), 0) << "a released layer draws nothing";
}

} // namespace page_view_trace_test
