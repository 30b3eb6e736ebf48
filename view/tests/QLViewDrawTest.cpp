/*
 * Draws small probe objects through the view onto memory surfaces, then checks either the pixels
 * left there or what the probe noted while it was being drawn. A probe fills its bounds with one
 * flat colour, so reading one pixel on each side of an edge tells exactly where an image ends. The
 * set-up gives the shared probe a known pixel size at a set zoom, and the expected positions are
 * worked out from that size. Several tests change state reached through free functions, such as
 * the show site, the thumbnail window and the print-through-bitmap switch, and they put it back
 * because other drawing goes through the same state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Pg/board/PgCollect.h"
#include "framework/DrawableObj.h"
#include "framework/DocPageContainer.h"
#include "framework/DrawableObjView.h"
#include "framework/ObjCreate.h"
#include "framework/UnitMapper.h"
#include "slides/RichTextObj.h"
#include "slides/RichTextObjDrawSite.h"
#include "text/TextDocSite.h"
#include "text/TextShowSite.h"
#include "view/SelectTool.h"
#include "view/tests/QLViewFixture.h"
#include "view/tests/ViewTestSurface.h"

namespace {

// The three channels differ, so a swap of red and blue between a COLORREF and a raw pixel would
// make the comparisons fail.
constexpr COLORREF kFill = RGB(10, 120, 230);
// The surface reads and fills raw pixels (red in the high byte).
constexpr DWORD kMarker = 0x010203;
// A COLORREF keeps red in its low byte, so the channels change places here: RGB(10, 120, 230) is
// 0xE6780A as a COLORREF and 0x0A78E6 as a surface pixel.
constexpr DWORD kFillPixel = (DWORD{GetRValue(kFill)} << 16) | (DWORD{GetGValue(kFill)} << 8) | GetBValue(kFill);

// Fills its bounds; remembers which drawing operation ran and on which DC.
class CProbeObj : public CDrawableObj {
public:
    void Draw(CDC* pDC, CUnitMapper* pMapper, int) override
    {
        ++nDraws;
        pLastDC = pDC;
        Fill(pDC, pMapper);
    }
    // Leaves pLastDC alone, so after an output draw that field still names the DC of the last
    // Draw.
    void DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int) override
    {
        ++nOutputDraws;
        Fill(pDC, pMapper);
    }
    // Maps the two corners of the bounds to device pixels and fills between them. The right and
    // bottom edges are not filled, so a probe 40 pixels wide that starts at 0 covers columns 0 to
    // 39.
    void Fill(CDC* pDC, CUnitMapper* pMapper)
    {
        POINT pts[2] = {{m_rcBounds.left, m_rcBounds.top}, {m_rcBounds.right, m_rcBounds.bottom}};
        pMapper->LogicalToDevicePoints(pts, 2);
        const RECT rc = {pts[0].x, pts[0].y, pts[1].x, pts[1].y};
        pDC->FillSolidRect(&rc, kFill);
    }

    int nDraws = 0;
    int nOutputDraws = 0;
    CDC* pLastDC = nullptr;
};

// Notes whether hidden geometry points would show where it is drawn.
class CHiddenPointsProbe : public CProbeObj {
public:
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override
    {
        CProbeObj::Draw(pDC, pMapper, nFlags);
        // Has to be asked while the drawing runs: the same question gets another answer once the
        // window's paint is over.
        bHiddenPointsShown = GetObjectViewLink()->AreHiddenPointsShown();
    }
    // Neither TRUE nor FALSE, so a check for either value fails if the probe was never drawn.
    BOOL bHiddenPointsShown = -1;
};

// Notes whether the editing aids of texts (an empty slot's box) would show where it is drawn.
class CEditingAidsProbe : public CProbeObj {
public:
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override
    {
        CProbeObj::Draw(pDC, pMapper, nFlags);
        bEditingAids = GetTextViewSite()->IsEditingWindowPainted();
    }
    // Starts outside TRUE and FALSE for the same reason as in the probe above.
    BOOL bEditingAids = -1;
};

// Answers only whether a show is running; the rest of the site's behaviour is inherited.
class CRunningShow : public CTextShowSite {
public:
    BOOL IsShowRunning() override { return TRUE; }
};

// The probe is a member of the test and belongs to no page, so the tests hand it straight to the
// view. Tests that need an object on a page make their own and give it away.
class QLViewDrawTest : public qlview_test::QLViewTest {
protected:
    void SetUp() override
    {
        QLViewTest::SetUp();
        // The zoom comes before the conversion, because the logical size that makes 40 x 20 pixels
        // depends on it.
        m_pView->SetZoom(1000);
        // An object 40 x 20 pixels at the view's zoom.
        POINT ptSize = {40, 20};
        m_pView->DeviceToLogicalPoints(&ptSize, 1);
        m_probe.SetBounds(0, 0, ptSize.x, ptSize.y);
        // Converts the size back to prove that rounding loses nothing. If it came out as 39 or 41,
        // the edge checks in the tests would be off by one, so the set-up stops here instead.
        POINT ptCheck = {ptSize.x, ptSize.y};
        m_pView->LogicalToDevicePoints(&ptCheck, 1);
        ASSERT_EQ(ptCheck.x, 40);
        ASSERT_EQ(ptCheck.y, 20);
    }

    CProbeObj m_probe;
};

TEST_F(QLViewDrawTest, AnObjectImageIsAlignedInItsTargetOrStretchedOverIt)
{
    struct AlignCase {
        int nAlign;
        POINT ptImage;   // where the 40 x 20 image lands in the 100 x 80 target at (10, 10)
    };
    // The target spans 10 to 110 across and 10 to 90 down. Right gives x = 110 - 40 = 70, bottom
    // gives y = 90 - 20 = 70, and centre gives 10 + (100 - 40) / 2 = 40 across and 10 + (80 - 20)
    // / 2 = 40 down. Right keeps the top edge and bottom keeps the left edge.
    static const AlignCase kCases[] = {
        {kImageAlignLeft, {10, 10}},
        {kImageAlignRight, {70, 10}},
        {kImageAlignCentre, {40, 40}},
        {kImageAlignBottom, {10, 70}},
    };
    for (const AlignCase& c : kCases) {
        SCOPED_TRACE(c.nAlign);
        view_test::CTestSurface surface(120, 100);
        // The marker differs from both the fill and white, so a pixel the view left alone can be
        // told from one it painted in any of its colours.
        surface.Fill(kMarker);
        m_pView->RenderObjectImage(&m_probe, surface.DC(), 10, 10, 100, 80, SRCCOPY, c.nAlign);
        EXPECT_EQ(surface.At(c.ptImage.x, c.ptImage.y), kFillPixel);
        EXPECT_EQ(surface.At(c.ptImage.x + 39, c.ptImage.y + 19), kFillPixel);
        // Offsets 39 and 19 are the last ones covered, 40 and 20 the first ones outside. These
        // neighbours can lie within the target, so the check also shows that the unstretched image
        // leaves the rest of the target as it was.
        EXPECT_EQ(surface.At(c.ptImage.x + 40, c.ptImage.y + 19), kMarker);
        EXPECT_EQ(surface.At(c.ptImage.x + 39, c.ptImage.y + 20), kMarker);
        EXPECT_EQ(surface.At(c.ptImage.x - 1, c.ptImage.y), kMarker);
    }
    view_test::CTestSurface surface(120, 100);
    surface.Fill(kMarker);
    m_pView->RenderObjectImage(&m_probe, surface.DC(), 10, 10, 100, 80, SRCCOPY, kImageAlignStretch);
    EXPECT_EQ(surface.At(10, 10), kFillPixel);
    // Stretched, the image covers 10 to 109 across and 10 to 89 down, so (109, 89) is its last
    // pixel and (110, 90) the first one beyond it.
    EXPECT_EQ(surface.At(109, 89), kFillPixel);
    EXPECT_EQ(surface.At(110, 90), kMarker);
    // The object is where it was, and the selection drawing is back on.
    EXPECT_EQ(m_probe.GetBoundsRect().left, 0);
    EXPECT_FALSE(m_pView->IsSuppressSelection());
}

// One probe serves all three draws and its counters are not reset: nDraws goes to 1, stays there
// during the output draw and reaches 2 when printing.
TEST_F(QLViewDrawTest, EmbeddedObjectsDrawForTheScreenForOutputOrThroughABitmapWhenPrinting)
{
    view_test::CTestSurface surface(80, 60);
    m_pView->DrawEmbeddedObject(&m_probe, surface.DC(), m_pView->GetUnitMapper(), 0);
    EXPECT_EQ(m_probe.nDraws, 1);
    EXPECT_EQ(m_probe.pLastDC, surface.DC());

    m_pView->SetOutputRendering(TRUE);
    m_pView->DrawEmbeddedObject(&m_probe, surface.DC(), m_pView->GetUnitMapper(), 0);
    EXPECT_EQ(m_probe.nOutputDraws, 1);
    // Switched off so that the third draw is decided by the printing flag and the bitmap switch
    // alone.
    m_pView->SetOutputRendering(FALSE);

    // Printing with the bitmap switch on: drawn into a white bitmap that is copied over.
    surface.Fill(kMarker);
    surface.DC()->m_bPrinting = TRUE;
    SetPrintEmbeddedThroughBitmap(TRUE);
    m_pView->DrawEmbeddedObject(&m_probe, surface.DC(), m_pView->GetUnitMapper(), 0);
    SetPrintEmbeddedThroughBitmap(FALSE);
    surface.DC()->m_bPrinting = FALSE;
    EXPECT_EQ(m_probe.nDraws, 2);
    // The probe saw a DC other than the surface's, yet its colour is on the surface below: the
    // pixels came by way of the copy. Column 40 keeps the marker, so the copy is no wider than the
    // object.
    EXPECT_NE(m_probe.pLastDC, surface.DC());
    EXPECT_EQ(surface.At(0, 0), kFillPixel);
    EXPECT_EQ(surface.At(39, 19), kFillPixel);
    EXPECT_EQ(surface.At(40, 19), kMarker);
    EXPECT_FALSE(m_pView->IsSuppressSelection());
}

TEST_F(QLViewDrawTest, HiddenPointsShowInTheEditingWindowOnlyNeverInAnObjectImage)
{
    auto* pSlides = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kPageKindSlides));
    ASSERT_NE(pSlides, nullptr);
    pSlides->InsertEmptyPage(-1);
    pSlides->SetCurPageIndex(0);
    m_pView->SetCurrentTool(m_pView->GetSelectTool(), 0);
    auto pOwned = std::make_unique<CHiddenPointsProbe>();
    pOwned->SetBounds(0, 0, 400, 300);
    pOwned->SetPageIndex(0);
    // The page is given the raw pointer first and the unique_ptr lets go only after the insertion
    // succeeded; a failed assertion returns early and the probe is still freed.
    ASSERT_TRUE(pSlides->InsertObject(pOwned.get()));
    CHiddenPointsProbe* pProbe = pOwned.release();   // the page's now
    CSelectTool* pTool = m_pView->GetSelectTool();
    // The switch must be on to begin with, or the FALSE answers further down would prove nothing
    // about where the probe was drawn.
    ASSERT_TRUE(pTool->AreHiddenPointsShown());
    view_test::CTestSurface window(200, 150);
    m_pView->OnDraw(window.DC());
    EXPECT_EQ(pProbe->bHiddenPointsShown, TRUE) << "the editing window";
    view_test::CTestSurface image(120, 100);
    m_pView->RenderObjectImage(pProbe, image.DC(), 0, 0, 100, 80, SRCCOPY, kImageAlignLeft);
    EXPECT_EQ(pProbe->bHiddenPointsShown, FALSE) << "an object image";
    // The switch is still on here, so FALSE shows that the answer also depends on the window's own
    // paint being under way.
    pProbe->Draw(image.DC(), m_pView->GetUnitMapper(), 0);
    EXPECT_EQ(pProbe->bHiddenPointsShown, FALSE) << "outside the window's paint";
    pTool->ToggleHiddenPoints();
    m_pView->OnDraw(window.DC());
    EXPECT_EQ(pProbe->bHiddenPointsShown, FALSE) << "switched off";
    pTool->ToggleHiddenPoints();
}

// A slot's placeholder box and the like belong to the editing window: a page drawn for a
// render, an object image and a thumbnail leave them out.
TEST_F(QLViewDrawTest, EditingAidsShowInTheEditingWindowOnly)
{
    Slides()->InsertEmptyPage(-1);
    Slides()->SetCurPageIndex(0);
    auto pOwned = std::make_unique<CEditingAidsProbe>();
    pOwned->SetBounds(0, 0, 400, 300);
    pOwned->SetPageIndex(0);
    ASSERT_TRUE(Slides()->InsertObject(pOwned.get()));
    CEditingAidsProbe* pProbe = pOwned.release();   // the page's now
    view_test::CTestSurface window(200, 150);
    m_pView->OnDraw(window.DC());
    EXPECT_EQ(pProbe->bEditingAids, TRUE) << "the editing window";
    const RECT rcPage = {0, 0, 80, 60};
    view_test::CTestSurface page(80, 60);
    // Calls the page drawing directly, without going through OnDraw as the window does.
    m_pView->DrawPage(page.DC(), &rcPage, 0);
    EXPECT_EQ(pProbe->bEditingAids, FALSE) << "a page drawn outside the window's paint, as a render draws it";
    view_test::CTestSurface image(120, 100);
    m_pView->RenderObjectImage(pProbe, image.DC(), 0, 0, 100, 80, SRCCOPY, kImageAlignLeft);
    EXPECT_EQ(pProbe->bEditingAids, FALSE) << "an object image";
    // The OnDraw call that follows is the one that gave TRUE at the start; the thumbnail window is
    // the only difference, so the changed answer comes from it.
    SetThumbnailDrawWnd(m_pView);
    m_pView->OnDraw(window.DC());
    SetThumbnailDrawWnd(nullptr);
    EXPECT_EQ(pProbe->bEditingAids, FALSE) << "a thumbnail being drawn";
}

TEST_F(QLViewDrawTest, WhileTheShowRunsThePageDrawsNothing)
{
    Slides()->InsertEmptyPage(-1);
    const RECT rcPage = {0, 0, 80, 60};
    CRunningShow show;
    SetTextShowSite(&show);
    view_test::CTestSurface surface(80, 60);
    surface.Fill(kMarker);
    m_pView->DrawPage(surface.DC(), &rcPage, 0);
    // The site is a local object, so it is taken out before it goes out of scope.
    SetTextShowSite(nullptr);
    EXPECT_EQ(surface.At(40, 30), kMarker);
    // The same call again with no show running. It paints the centre pixel, which proves that the
    // untouched marker before it was due to the show and not to a page with nothing to draw.
    m_pView->DrawPage(surface.DC(), &rcPage, 0);
    EXPECT_NE(surface.At(40, 30), kMarker);
}

TEST_F(QLViewDrawTest, TheTrackingDcIsKeptAndDrawsInExclusiveOr)
{
    CDC* pDC = m_pView->GetTrackingDC();
    ASSERT_NE(pDC, nullptr);
    // Asking twice must give the same DC, so what was set on it for tracking stays in force.
    // Exclusive-or lets an outline be removed by drawing it a second time in the same place.
    EXPECT_EQ(m_pView->GetTrackingDC(), pDC);
    EXPECT_EQ(pDC->GetROP2(), R2_XORPEN);
}

} // namespace

namespace {

// Goes through the two global sites and compares each answer with the view or the document. Every
// switch that is toggled here is toggled back, since the later steps use the same view.
TEST_F(QLViewDrawTest, TheActiveViewIsWhatTextsAndThePageDrawingReach)
{
    CTextViewSite* pSite = GetTextViewSite();
    EXPECT_EQ(pSite->GetWindowHandle(), m_pView->m_hWnd);
    EXPECT_EQ(pSite->GetUnitMapper(), m_pView->GetUnitMapper());
    EXPECT_EQ(GetPageDrawSite()->GetDrawingMapper(), m_pView->GetUnitMapper());
    // Page pixels and client pixels differ by the page origin.
    const POINT ptOrigin = m_pView->GetPageOrigin();
    const POINT ptClient = pSite->PageToClient(POINT{5, 7});
    EXPECT_EQ(ptClient.x, ptOrigin.x + 5);
    EXPECT_EQ(ptClient.y, ptOrigin.y + 7);
    EXPECT_EQ(pSite->ClientToPage(ptClient).x, 5);
    // Insert mode is the document's.
    EXPECT_TRUE(pSite->IsInsertMode());
    pSite->ToggleInsertMode();
    EXPECT_FALSE(m_pDoc->IsInsertMode());
    pSite->ToggleInsertMode();
    // Selection as the view holds it.
    m_pView->GetSelectTool()->Select(&m_probe);
    EXPECT_TRUE(pSite->IsObjectSelected(&m_probe));
    EXPECT_TRUE(GetPageDrawSite()->IsObjectSelected(&m_probe));
    pSite->EndEditing();
    EXPECT_FALSE(m_pView->IsObjectSelected(&m_probe));
    // The page drawing's off-screen switch is the view's suppress-selection flag.
    GetPageDrawSite()->SetOffscreenDrawing(1);
    EXPECT_TRUE(m_pView->IsSuppressSelection());
    GetPageDrawSite()->SetOffscreenDrawing(0);
    EXPECT_FALSE(m_pView->IsSuppressSelection());
    // Paragraph marks show on the page being edited, not in a thumbnail being drawn.
    ASSERT_TRUE(m_pDoc->IsShowingParagraphMarks());
    EXPECT_TRUE(pSite->IsShowMarks());
    SetThumbnailDrawWnd(m_pView);
    EXPECT_FALSE(pSite->IsShowMarks());
    SetThumbnailDrawWnd(nullptr);
    EXPECT_TRUE(pSite->IsShowMarks());
}

} // namespace

namespace {

TEST_F(QLViewDrawTest, ABoardThatShowsItsAxesIsImagedWithItsOriginAtTheTargetsCentre)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = m_pDoc;
    create.wTypeId = static_cast<WORD>(CPgCollect::kTypeId);
    auto* pBoard = dynamic_cast<CPgCollect*>(CreateDrawableObject(m_pDoc, &create));
    ASSERT_NE(pBoard, nullptr);
    pBoard->SetRect(RECT{0, 0, 3000, 1500});
    pBoard->SetShown(TRUE);
    pBoard->UpdateMapping();
    pBoard->RecomputeAll();
    view_test::CTestSurface surface(200, 160);
    surface.Fill(kMarker);
    // The centre of the target is 20 + 160 / 2 = 100 across and 20 + 120 / 2 = 80 down, which is
    // where the origin is looked for.
    m_pView->RenderObjectImage(pBoard, surface.DC(), 20, 20, 160, 120, SRCCOPY, kImageAlignCentre);
    // The axes cross at the centre of the target; what the image does not cover is white.
    EXPECT_NE(surface.At(100, 80), 0xFFFFFFu);
    EXPECT_NE(surface.At(100, 80), kMarker);
    // Same row as the origin but 40 pixels to its left, so a lone mark at the centre would not be
    // enough to pass.
    EXPECT_NE(surface.At(60, 80), 0xFFFFFFu) << "the x axis runs through the centre row";
    EXPECT_EQ(surface.At(19, 19), kMarker) << "nothing outside the target";
    EXPECT_NE(surface.At(21, 21), kMarker);
    // The board was never put on a page, so the test destroys it itself.
    DestroyDrawableObject(pBoard);
}

} // namespace
