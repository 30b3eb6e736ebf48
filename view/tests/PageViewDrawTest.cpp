// The page view's frame: background, the framed page with its shadow, drawn through a bitmap
// of the clip box on the screen and straight onto printers.

#include "view/tests/PageViewFixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/GdiObject.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowRender.h"

namespace page_view_draw_test {

// Checks what the page view paints by reading pixels back from the rendered frame window, and
// which device context it paints through by calling OnDraw directly. The pixel tests render the
// whole window first, then invalidate a small box and compare it with the first result, since a
// partial repaint takes a different path through a bitmap. The other tests look at values the test
// view records while drawing, namely the last page drawn and the last device context used.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// An unset variable and an empty one both fall back to /tmp. The null check comes first because
// the second test reads through the pointer.
std::string TestRootPath(const char* pszName)
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    return std::string(pszRoot != nullptr && *pszRoot != 0 ? pszRoot : "/tmp") + "/" + pszName;
}

class PageViewDraw : public PageViewTest {
protected:
    // A pixel of the view's client area as the window shows it.
    COLORREF ViewPixel(int x, int y) const
    {
        // The rendered picture belongs to the frame window and is measured from its outer corner,
        // so the point goes from client to screen and then to frame coordinates. If the view's
        // client area starts at (110, 140) on the screen and the frame at (100, 100), view pixel
        // (0, 0) is frame pixel (10, 40).
        CPoint pt(x, y);
        m_pView->ClientToScreen(&pt);
        CRect rcFrame;
        m_pFrame->GetWindowRect(&rcFrame);
        return LumoraGetWindowPixel(m_hFrame, pt.x - rcFrame.left, pt.y - rcFrame.top);
    }
};

TEST_F(PageViewDraw, ThePageIsCentredFramedAndShadowedOnTheButtonShadowColour)
{
    // Three slides at 50 %: a 480 x 360 page that fits the client.
    MakeView(3, 800, 600, 500);
    m_pView->Invalidate();
    LumoraRenderWindow(m_hFrame);
    ASSERT_TRUE(LumoraSaveWindowPng(m_hFrame, TestRootPath("page-view.png").c_str()));

    const CRect rcClient = Client();
    const POINT O = m_pView->GetPageOrigin();
    // Half of the 480 x 360 page is 240 x 180, so the origin lies that far left of and above the
    // middle of the client area.
    EXPECT_EQ(O.x, rcClient.Width() / 2 - 240);
    EXPECT_EQ(O.y, rcClient.Height() / 2 - 180);
    const COLORREF crAround = GetSysColor(COLOR_BTNSHADOW);
    struct PixelCase {
        int x;
        int y;
        COLORREF cr;
        const char* pszWhere;
    };
    // The points sit on both sides of each edge. The page covers columns 0 to 479 from its origin,
    // the frame takes one pixel at -1 and at 480, and the shadow takes the four columns 481 to
    // 484. The rows follow the same pattern from 360 on. The shadow is set off from the page's
    // corner: it is absent at offset 1 and present at offset 3.
    const PixelCase kPixels[] = {
        {O.x + 10, O.y + 10, kWhite, "page"},
        {O.x + 479, O.y + 359, kWhite, "page's last pixel"},
        {O.x - 1, O.y + 100, kBlack, "left frame"},
        {O.x + 480, O.y + 100, kBlack, "right frame"},
        {O.x + 100, O.y - 1, kBlack, "top frame"},
        {O.x + 100, O.y + 360, kBlack, "bottom frame"},
        {O.x - 2, O.y + 100, crAround, "left of the frame"},
        {O.x + 100, O.y - 2, crAround, "above the frame"},
        {O.x + 481, O.y + 100, kBlack, "right shadow"},
        {O.x + 484, O.y + 100, kBlack, "right shadow's last column"},
        {O.x + 485, O.y + 100, crAround, "right of the shadow"},
        {O.x + 482, O.y + 1, crAround, "above the right shadow"},
        {O.x + 482, O.y + 3, kBlack, "the right shadow's top"},
        {O.x + 100, O.y + 361, kBlack, "bottom shadow"},
        {O.x + 100, O.y + 364, kBlack, "bottom shadow's last row"},
        {O.x + 100, O.y + 365, crAround, "below the shadow"},
        {O.x + 1, O.y + 362, crAround, "left of the bottom shadow"},
        {O.x + 3, O.y + 362, kBlack, "the bottom shadow's left end"},
        {2, 2, crAround, "client corner"},
    };
    for (const PixelCase& c : kPixels) {
        SCOPED_TRACE(c.pszWhere);
        EXPECT_EQ(ViewPixel(c.x, c.y), c.cr);
    }
    EXPECT_EQ(m_pView->m_nLastDrawnPage, 0);

    // A small repaint across the page's corner goes through a bitmap of that box only and
    // lands on the same pixels.
    const CRect rcBox(O.x - 7, O.y - 5, O.x + 9, O.y + 6);
    std::vector<COLORREF> arrBefore;
    for (int y = rcBox.top; y < rcBox.bottom; ++y)
        for (int x = rcBox.left; x < rcBox.right; ++x)
            arrBefore.push_back(ViewPixel(x, y));
    m_pView->InvalidateRect(&rcBox);
    LumoraRenderWindow(m_hFrame);
    // One running index works only because these loops visit the pixels in the same order as those
    // that filled arrBefore.
    size_t i = 0;
    for (int y = rcBox.top; y < rcBox.bottom; ++y)
        for (int x = rcBox.left; x < rcBox.right; ++x)
            EXPECT_EQ(ViewPixel(x, y), arrBefore[i++]) << x << "," << y;
}

TEST_F(PageViewDraw, PatternsOfAPartialRepaintLineUpWithThoseOfTheWholeWindow)
{
    MakeView(1, 800, 600, 500);
    m_pView->m_bHatchPage = TRUE;
    m_pView->Invalidate();
    LumoraRenderWindow(m_hFrame);
    // The hatch repeats from the brush origin of the device context it is drawn on. A bitmap that
    // begins at the box's corner would begin its pattern there too, so the drawing must allow for
    // the box's offset.
    const POINT O = m_pView->GetPageOrigin();
    // A box whose corner lies at no multiple of the pattern's size.
    const CRect rcBox(O.x + 13, O.y + 5, O.x + 42, O.y + 30);
    std::vector<COLORREF> arrWhole;
    for (int y = rcBox.top; y < rcBox.bottom; ++y)
        for (int x = rcBox.left; x < rcBox.right; ++x)
            arrWhole.push_back(ViewPixel(x, y));
    m_pView->InvalidateRect(&rcBox);
    LumoraRenderWindow(m_hFrame);
    size_t i = 0;
    // Mismatches are counted, so a shifted pattern gives one failure and not one for each of the
    // 29 x 25 = 725 pixels.
    int nDifferent = 0;
    for (int y = rcBox.top; y < rcBox.bottom; ++y)
        for (int x = rcBox.left; x < rcBox.right; ++x)
            nDifferent += ViewPixel(x, y) != arrWhole[i++];
    EXPECT_EQ(nDifferent, 0);
    // Two repaints without any hatch would also agree. Finding blue pixels rules that out.
    EXPECT_NE(std::count(arrWhole.begin(), arrWhole.end(), RGB(0, 0, 255)), 0) << "the hatch was drawn";
}

TEST_F(PageViewDraw, TheScreenDrawsThroughABitmapAndAPrinterStraight)
{
    MakeView(1, 400, 300);
    CDC dcScreen;
    ASSERT_TRUE(dcScreen.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dcScreen, 64, 64));
    CBitmap* pOld = dcScreen.SelectObject(&bitmap);
    m_pView->OnDraw(&dcScreen);
    ASSERT_NE(m_pView->m_pLastDrawDC, nullptr);
    EXPECT_NE(m_pView->m_pLastDrawDC, &dcScreen);

    // The device context stays the same and only the mapper's resolution changes, so the
    // resolution decides between the bitmap and direct drawing.
    m_pView->GetUnitMapper()->SetResolution(300, 300);
    m_pView->m_pLastDrawDC = nullptr;
    m_pView->OnDraw(&dcScreen);
    EXPECT_EQ(m_pView->m_pLastDrawDC, &dcScreen);
    // The old bitmap goes back before the locals are destroyed, because GDI does not delete a
    // bitmap that is still selected into a device context.
    dcScreen.SelectObject(pOld);
}

TEST_F(PageViewDraw, NothingIsDrawnWhileTheDocumentIsNotReady)
{
    MakeView(1, 400, 300);
    m_pDoc->SetDocumentReady(0);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 8, 8));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // The value -1 is no page index, so any drawing of a page would overwrite it.
    m_pView->m_nLastDrawnPage = -1;
    m_pView->OnDraw(&dc);
    EXPECT_EQ(m_pView->m_nLastDrawnPage, -1);
    dc.SelectObject(pOld);
}

} // namespace page_view_draw_test
