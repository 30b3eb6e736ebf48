// The editing view shows a slide as the headless render draws it: the bulleted paragraphs of
// the sample's second slide keep their bullets in the view's window, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "framework/CmdObject.h"
#include "framework/DocPageContainer.h"
#include "framework/DrawableObj.h"
#include "framework/DrawingContext.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WindowDC.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/WindowRender.h"
#include "program/PageDrawing.h"
#include "samples/SampleDeck.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"

namespace editing_view_page_test {

const CRect kFrameRect(0, 0, 900, 760);
constexpr int kBulletSlide = 1;
constexpr int kFramedBoxSlide = 2;
constexpr DWORD kFrameRed = 0xC80000;   // the red box's border and words, 0x00RRGGBB
constexpr int kNear = 60;

int ChannelDistance(DWORD a, DWORD b)
{
    int nMax = 0;
    for (int nShift : {0, 8, 16})
        nMax = std::max(nMax, std::abs(static_cast<int>((a >> nShift) & 0xFF) - static_cast<int>((b >> nShift) & 0xFF)));
    return nMax;
}

// Pixels of the slide drawn at the size that are near the colour.
int InkOf(CQLDoc& doc, int nPage, int nWidth, int nHeight, DWORD dwColor)
{
    CImageData image;
    if (!DrawRenderPage(doc, RenderPage{kPageKindSlides, nPage}, nWidth, nHeight, image))
        return -1;
    int nInk = 0;
    for (int y = 0; y < image.m_nHeight; ++y)
        for (int x = 0; x < image.m_nWidth; ++x)
            nInk += ChannelDistance(image.GetPixel(x, y) & 0xFFFFFF, dwColor) <= kNear ? 1 : 0;
    return nInk;
}

class EditingViewPage : public e2e::RenderAppTest {
protected:
    void TearDown() override
    {
        SetActivePageView(nullptr);
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        RenderAppTest::TearDown();
    }

    // A view of the document in a frame of a fixed size, showing page nPage.
    CQLView* OpenView(CQLDoc* pDoc, int nPage)
    {
        CCreateContext context{RUNTIME_CLASS(CQLView), pDoc};
        m_pFrame = new CFrameWnd;
        if (!m_pFrame->Create(nullptr, u"view", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kFrameRect, nullptr, nullptr, 0, &context))
            return nullptr;
        m_pFrame->InitialUpdateFrame(pDoc, TRUE);
        auto* pView = dynamic_cast<CQLView*>(m_pFrame->GetActiveView());
        if (pView == nullptr)
            return nullptr;
        SetActivePageView(pView);
        if (auto* pSlides = dynamic_cast<CDrawableObj*>(pDoc->GetPageContainer(kPageKindSlides)))
            pSlides->SendObjectMessage(kObjMsgSetCurrentPage, static_cast<WPARAM>(nPage), 0);
        CHeadlessHost::Get().PumpMessages();
        return pView;
    }

    // The pixel of the view's client point as its window shows it now (0x00RRGGBB).
    DWORD ViewPixel(CQLView* pView, int x, int y) const
    {
        CPoint pt(x, y);
        pView->ClientToScreen(&pt);
        CRect rcFrame;
        m_pFrame->GetWindowRect(&rcFrame);
        const COLORREF cr = LumoraGetWindowPixel(m_pFrame->m_hWnd, pt.x - rcFrame.left, pt.y - rcFrame.top);
        return (static_cast<DWORD>(GetRValue(cr)) << 16) | (static_cast<DWORD>(GetGValue(cr)) << 8) | GetBValue(cr);
    }

    CFrameWnd* m_pFrame = nullptr;   // link: destroys itself with its window
};

TEST_F(EditingViewPage, ABulletedSlideShowsInTheViewAsTheRenderDrawsIt)
{
    const std::string strDeck = DocPath("Bullets.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    // The paragraph marks are the view's own; the render leaves them out.
    if (pDoc->IsShowingParagraphMarks())
        pDoc->ToggleParagraphMarks();
    CQLView* pView = OpenView(pDoc, kBulletSlide);
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(pView->GetCurrentPageIndex(), kBulletSlide);
    pView->Invalidate(/*bErase=*/FALSE);
    LumoraRenderWindow(m_pFrame->m_hWnd);
    CRect rcPage;
    pView->GetPageRect(&rcPage, /*bDevice=*/TRUE);
    ASSERT_GT(rcPage.Width(), 200);
    {
        // The page rectangle is the view's device space; the view's viewport puts it in the client.
        CClientDC dcView(pView);
        pView->OnPrepareDC(&dcView, nullptr);
        rcPage.OffsetRect(dcView.GetViewportOrg());
    }

    CClientDC screen(nullptr);
    CDC dcRender;
    CBitmap bitmap;
    ASSERT_TRUE(dcRender.CreateCompatibleDC(&screen));
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, rcPage.Width(), rcPage.Height()));
    CBitmap* pOld = dcRender.SelectObject(&bitmap);
    ASSERT_TRUE(DrawDocumentPage(*pDoc, kPageKindSlides, kBulletSlide, &dcRender, CRect(0, 0, rcPage.Width(), rcPage.Height())));

    int nDiffering = 0;
    int nBulletInk = 0;
    for (int y = 0; y < rcPage.Height(); ++y)
        for (int x = 0; x < rcPage.Width(); ++x) {
            const DWORD dwRender = dcRender.GetPixel(x, y) & 0xFFFFFF;
            const DWORD dwRendered = (GetRValue(dwRender) << 16) | (GetGValue(dwRender) << 8) | GetBValue(dwRender);
            nDiffering += dwRendered != ViewPixel(pView, rcPage.left + x, rcPage.top + y) ? 1 : 0;
            // The bullets stand in the left eighth of the page, below the title.
            nBulletInk += x < rcPage.Width() / 8 && y > rcPage.Height() / 4 && dwRendered == 0 ? 1 : 0;
        }
    dcRender.SelectObject(pOld);
    EXPECT_GT(nBulletInk, 20) << "the render draws the bullets";
    EXPECT_EQ(nDiffering, 0) << "of " << rcPage.Width() * rcPage.Height() << " pixels";
}

// A page drawn a quarter as wide (a thumbnail) draws its frames' borders a quarter as thick:
// the ink of the red box, border and words, shrinks with the area.
TEST_F(EditingViewPage, APageDrawnSmallerDrawsItsBordersThinner)
{
    const std::string strDeck = DocPath("Frames.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    const int nLarge = InkOf(*pDoc, kFramedBoxSlide, 1024, 768, kFrameRed);
    const int nSmall = InkOf(*pDoc, kFramedBoxSlide, 256, 192, kFrameRed);
    ASSERT_GT(nSmall, 0);
    // The area is a sixteenth; borders of at least a pixel keep a little more.
    EXPECT_GT(nLarge, nSmall * 10) << nLarge << " pixels at 1024 x 768, " << nSmall << " at 256 x 192";
}

} // namespace editing_view_page_test
