/*
 * Draws pages, handout sheets and effect images, and checks the result in two ways: by reading
 * pixels back from a canvas, or by letting objects placed on the pages record each draw. The
 * recording objects write ids into the fixture's m_log, or keep lists of the state they saw, so a
 * test that draws several times clears the log between passes. Several tests also look at state
 * after the draw, such as the off-screen flag, the current page and the effect draw mode, because
 * drawing changes it for a while and has to put it back.
 */
#include "slides/RichTextObj.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "dibs/DibSection.h"
#include "framework/DocData.h"
#include "framework/PageSetupInfo.h"
#include "graphics/EffectDrawMode.h"
#include "graphics/FillEffect.h"
#include "platform/gdi/DC.h"
#include "slides/PageInfo.h"
#include "slides/PagePlaceholderText.h"
#include "slides/PageRenderingEffect.h"
#include "slides/PageRenderingHandout.h"
#include "slides/tests/PageDrawFixture.h"

namespace page_draw_test {

constexpr COLORREF kGreen = 0x00FF00;
// A COLORREF is laid out as 0x00BBGGRR, so this is red 0x12, green 0x34, blue 0x56. With three
// different bytes, a swap of channels would show up in the pixel comparison.
constexpr COLORREF kSchemeBackground = 0x563412;

// A master text placeholder that logs its draws with the values it was given.
class CLogPlaceholder : public CDrawableObj, public CPagePlaceholderText, public CPlaceholderDrawValues {
public:
    // The log is borrowed, not owned, and is written on every draw, so it has to be alive whenever
    // a page holding this object is drawn.
    CLogPlaceholder(int nKind, std::vector<LONG>* pLog) : m_nKind(nKind), m_pLog(pLog) {}
    WORD GetTypeId() const override { return kTypeIdTextPlaceholder; }
    int GetPlaceholderKind() const override { return m_nKind; }
    int CopyText(WCHAR* pszOut, int) const override
    {
        pszOut[0] = 0;
        return 0;
    }
    void SetSlideIndex(int nSlide) override { m_nSlide = nSlide; }
    // Hands back the previous kind so that the drawing code can set the kind for one draw and
    // restore it afterwards.
    int SetDrawContainerKind(int nKind) override
    {
        const int nOld = m_nContainerKind;
        m_nContainerKind = nKind;
        return nOld;
    }
    void Draw(CDC*, CUnitMapper*, int) override
    {
        m_pLog->push_back(GetObjectId());
        // The kind has to be copied here, during the draw: by the time a test can look,
        // m_nContainerKind is back at its old value.
        m_nKindWhileDrawn = m_nContainerKind;
    }
    int m_nKind;
    std::vector<LONG>* m_pLog;
    int m_nSlide = -1;
    int m_nContainerKind = 0;
    int m_nKindWhileDrawn = 0;
};

// Logs the effect draw mode and the view's effect flag of every drawing.
class CModeLogObj : public CDrawableObj {
public:
    CModeLogObj(CFakeDrawSite* pSite) : m_pSite(pSite) {}
    // Both drawing routes end in Log, so a draw is counted once whichever of the two the page code
    // takes.
    void Draw(CDC* pDC, CUnitMapper* pMapper, int) override { Log(pDC, pMapper); }
    void DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int) override { Log(pDC, pMapper); }
    void Log(CDC* pDC, CUnitMapper* pMapper)
    {
        // The mode is read from a global function, not from a parameter, so it has to be sampled
        // at the moment of drawing. Entry i of this list and entry i of m_arrEffectFlags belong to
        // the same draw.
        m_arrModes.push_back(GetEffectDrawMode());
        m_arrEffectFlags.push_back(m_pSite->m_nEffect);
        RECT rc = GetBoundsRect();
        pMapper->LogicalToDeviceRects(&rc, 1);
        pDC->FillSolidRect(&rc, 0xC08040);
    }
    CFakeDrawSite* m_pSite;
    std::vector<int> m_arrModes;
    std::vector<int> m_arrEffectFlags;
};

class PageRenderingTest : public PageDrawTest {
protected:
    CRichTextObj* Kind(int nKind) { return Container(*m_pDoc, nKind); }
    std::vector<LONG> m_log;
};

// Follows the order in which a page finds its background: its own fill, then its master's, then
// the scheme colour. Each case is checked twice, through the lookup's result and through the pixel
// that is really drawn.
TEST_F(PageRenderingTest, TheBackgroundComesFromThePageItsMasterOrTheScheme)
{
    EnsurePages(Slides(), 3);
    EnsurePages(Kind(kContainerNotesPages), 1);
    EnsurePages(Kind(kContainerNotesMasters), 1);
    SXCOLORSCHEME scheme;
    scheme.colors[0] = kSchemeBackground;
    for (int i = 0; i < 3; ++i) {
        Slides()->GetPage(i)->SetColorScheme(scheme);
        // Slides 0 and 1 use master 1, which becomes green below. Slide 2 uses master 0, which
        // gets no fill in this test, so only the scheme is left for it.
        Slides()->GetPage(i)->SetMasterIndex(i == 2 ? 0 : 1);
    }
    SetSolidBackground(Slides(), 0, kRed);
    SetSolidBackground(Masters(), 1, kGreen);
    SetSolidBackground(Kind(kContainerNotesMasters), 0, kRed);
    struct Case {
        CRichTextObj* pContainer;
        int nPage;
        COLORREF crExpected;
    };
    const Case kCases[] = {
        {Slides(), 0, kRed},                         // its own fill
        {Slides(), 1, kGreen},                       // its master's
        {Slides(), 2, kSchemeBackground},            // neither: colour 0 of its scheme
        {Kind(kContainerNotesPages), 0, kRed},       // notes master 0
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nPage);
        const SFillEffect* pFill = nullptr;
        const int nResult = c.pContainer->GetPageBackground(&pFill, c.nPage);
        // A result of -1 goes with a fill found on the page or its master. Slide 2 has neither and
        // must return something else.
        EXPECT_EQ(nResult == -1, c.crExpected != kSchemeBackground);
        CPageCanvas canvas(96, 72);
        c.pContainer->DrawPageInRect(canvas.DC(), RECT{0, 0, 96, 72}, c.nPage, TRUE);
        EXPECT_EQ(canvas.Pixel(48, 36), PixelOf(c.crExpected));
    }
}

// Master items are drawn underneath a slide, but the footer depends on three switches, and the
// master's title placeholder (502) must not appear in the log in any case.
TEST_F(PageRenderingTest, MasterFootersFollowBothContainersAndTheTitleSlide)
{
    EnsurePages(Slides(), 2);
    auto* pFooter = Place(Masters(), 0, new CLogPlaceholder(kPlaceholderFooter, &m_log), 501, RECT{0, 7000, 4000, 7600});
    Place(Masters(), 0, new CLogPlaceholder(kPlaceholderTitle, &m_log), 502, RECT{0, 0, 9000, 1000});
    Place(Masters(), 0, new CDrawLogObj(&m_log), 503, RECT{0, 0, 100, 100});
    for (int i = 0; i < 2; ++i)
        Slides()->GetPage(i)->SetMasterIndex(0);
    struct Case {
        int nSlide;
        BOOL bHiddenOnTitle;
        BOOL bSlidesShow;
        BOOL bMastersShow;
        BOOL bFooterDrawn;
    };
    // The footer needs both containers to show it, and hiding on the title slide affects slide 0
    // only. Rows one and two have the same flags, yet slide 0 loses the footer and slide 1 keeps
    // it. Row three turns hiding off and slide 0 gets it back; the last two rows each switch off
    // one container.
    static const Case kCases[] = {
        {0, TRUE, TRUE, TRUE, FALSE},
        {1, TRUE, TRUE, TRUE, TRUE},
        {0, FALSE, TRUE, TRUE, TRUE},
        {1, FALSE, TRUE, FALSE, FALSE},
        {1, FALSE, FALSE, TRUE, FALSE},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "slide " << c.nSlide << " hidden " << c.bHiddenOnTitle << " shown "
                                        << c.bSlidesShow << c.bMastersShow);
        Masters()->SetHiddenOnTitleSlide(c.bHiddenOnTitle);
        Slides()->ShowFooter(c.bSlidesShow);
        Masters()->ShowFooter(c.bMastersShow);
        // The log is shared by all cases, so ids of the previous case have to go before the next
        // draw.
        m_log.clear();
        CPageCanvas canvas(96, 72);
        const RECT rc = {0, 0, 96, 72};
        Slides()->DrawPage(canvas.DC(), &rc, c.nSlide, TRUE);
        // The graphic first, then the text items; the title is the slide's own.
        const std::vector<LONG> expected = c.bFooterDrawn ? std::vector<LONG>{503, 501} : std::vector<LONG>{503};
        EXPECT_EQ(m_log, expected);
        if (c.bFooterDrawn) {
            // The footer sits on the master, yet while drawn it must know the slide's index and
            // the slides container's kind, not those of the master.
            EXPECT_EQ(pFooter->m_nSlide, c.nSlide);
            EXPECT_EQ(pFooter->m_nKindWhileDrawn, kContainerSlides);
            EXPECT_EQ(pFooter->m_nContainerKind, 0) << "the kind is put back";
        }
    }
    EXPECT_EQ(m_site.m_nOffscreen, 0) << "the off-screen flag is put back";
}

// The page is fitted into the rectangle without distortion; the flag decides whether the space
// left over lies behind the page or on both sides of it.
TEST_F(PageRenderingTest, APageInARectangleLiesAtItsCornerOrCentred)
{
    SetSolidBackground(Slides(), 0, kRed);
    CPageCanvas atOrigin(400, 400);
    Slides()->DrawPageInRect(atOrigin.DC(), RECT{100, 50, 300, 350}, 0, /*bAtOrigin=*/TRUE);
    EXPECT_EQ(atOrigin.Pixel(100, 50), PixelOf(kRed));
    // One pixel to the left and one above the corner are still white, so the page starts exactly
    // at (100, 50) and not merely near it.
    EXPECT_EQ(atOrigin.Pixel(99, 50), kWhitePixel);
    EXPECT_EQ(atOrigin.Pixel(100, 49), kWhitePixel);

    CPageCanvas centred(200, 300);
    Slides()->DrawPageInRect(centred.DC(), RECT{0, 0, 200, 300}, 0, /*bAtOrigin=*/FALSE);
    int nTop = -1;
    int nBottom = -1;
    // Scans one column in the middle of the canvas: nTop keeps the first red row, and nBottom ends
    // as the last one.
    for (int y = 0; y < centred.Height(); ++y) {
        if (centred.Pixel(100, y) != PixelOf(kRed))
            continue;
        nTop = nTop < 0 ? y : nTop;
        nBottom = y;
    }
    // A 4:3 page 200 pixels wide is 150 high. That leaves 150 of the 300 rows free, half of them,
    // 75, above the page.
    EXPECT_EQ(nTop, 75);
    // The free rows above and below may differ by one, to allow for rounding in the mapping.
    EXPECT_LE(std::abs(nTop - (centred.Height() - 1 - nBottom)), 1) << nTop << " / " << nBottom;
    EXPECT_EQ(centred.DC()->GetViewportOrg(), CPoint(0, 0));
    EXPECT_EQ(Slides()->IsThumbnailDrawing(), 0);
}

// Columns and rows a layout takes: the distinct lefts and tops of its cells.
void GridOf(const std::vector<RECT>& arrCells, int* pnColumns, int* pnRows)
{
    // Counting distinct values works because cells of one column share the same left and cells of
    // one row the same top. An empty layout gives 0 columns and 0 rows.
    std::set<LONG> lefts;
    std::set<LONG> tops;
    for (const RECT& rc : arrCells) {
        lefts.insert(rc.left);
        tops.insert(rc.top);
    }
    *pnColumns = static_cast<int>(lefts.size());
    *pnRows = static_cast<int>(tops.size());
}

TEST(HandoutCells, EachCountHasItsGridAndOrder)
{
    const SIZE sizeSlide = {10240, 7680};
    struct Case {
        int nPerPage;
        RECT rcContent;
        int nColumns;
        int nRows;
    };
    // The shape of the content area turns the grid: two slides stand side by side on 900 x 600 but
    // one above the other on 600 x 900, and six change from 3 x 2 to 2 x 3. Five is no supported
    // count and yields no cells, so the checks per cell do not run for it.
    static const Case kCases[] = {
        {1, {0, 0, 900, 600}, 1, 1}, {2, {0, 0, 900, 600}, 2, 1}, {2, {0, 0, 600, 900}, 1, 2},
        {3, {0, 0, 900, 600}, 3, 1}, {3, {0, 0, 600, 900}, 1, 3}, {4, {0, 0, 900, 600}, 2, 2},
        {6, {0, 0, 900, 600}, 3, 2}, {6, {0, 0, 600, 900}, 2, 3}, {9, {0, 0, 900, 600}, 3, 3},
        {5, {0, 0, 900, 600}, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nPerPage);
        std::vector<RECT> arrCells;
        ComputeHandoutCells(c.nPerPage, TRUE, c.rcContent, sizeSlide, &arrCells);
        EXPECT_EQ(static_cast<int>(arrCells.size()), c.nColumns * c.nRows);
        int nColumns = 0;
        int nRows = 0;
        GridOf(arrCells, &nColumns, &nRows);
        EXPECT_EQ(nColumns, c.nColumns);
        EXPECT_EQ(nRows, c.nRows);
        for (const RECT& rc : arrCells) {
            EXPECT_GE(rc.left, c.rcContent.left);
            EXPECT_LE(rc.right, c.rcContent.right);
            EXPECT_GE(rc.top, c.rcContent.top);
            EXPECT_LE(rc.bottom, c.rcContent.bottom);
            // Cells keep the slide's 4:3 shape.
            EXPECT_NEAR((rc.right - rc.left) * 3, (rc.bottom - rc.top) * 4, 4);
        }
    }
    // Six on a landscape page: down the columns unless across is asked.
    std::vector<RECT> arrDown;
    ComputeHandoutCells(6, FALSE, RECT{0, 0, 900, 600}, sizeSlide, &arrDown);
    ASSERT_EQ(arrDown.size(), 6u);
    EXPECT_EQ(arrDown[1].left, arrDown[0].left);
    EXPECT_GT(arrDown[1].top, arrDown[0].top);
    // The grid has three columns of two rows. Going down, cells 0 and 1 fill the first column, so
    // cell 2 opens the second.
    EXPECT_GT(arrDown[2].left, arrDown[0].left);
    std::vector<RECT> arrAcross;
    ComputeHandoutCells(6, TRUE, RECT{0, 0, 900, 600}, sizeSlide, &arrAcross);
    EXPECT_EQ(arrAcross[1].top, arrAcross[0].top);
    EXPECT_GT(arrAcross[1].left, arrAcross[0].left);
}

// Handout pages count from 0, and each takes the next four slides: page 1 draws slides 4 to 7 (ids
// 104 to 107), and page 2 gets the remaining two, 8 and 9.
TEST_F(PageRenderingTest, AHandoutPageDrawsItsShareOfTheSlides)
{
    EnsurePages(Slides(), 10);
    EnsurePages(Kind(kContainerHandoutMasters), 1);
    for (int i = 0; i < 10; ++i) {
        Place(Slides(), i, new CDrawLogObj(&m_log), 100 + i, RECT{100, 100, 2000, 2000});
        SetSolidBackground(Slides(), i, kGreen);
    }
    m_pDoc->SetHandoutsPerPage(4);
    m_pDoc->SetHandoutOptions(0);  // a new document frames its handout cells
    // A current page other than 0 makes it visible if the handout code leaves the slides' index
    // changed after drawing them.
    Slides()->SetCurPageIndex(3);
    CRichTextObj* pHandouts = Kind(kContainerHandoutMasters);
    CPageCanvas canvas(400, 560);
    pHandouts->DrawHandoutPage(canvas.DC(), RECT{0, 0, 400, 560}, 1);
    EXPECT_EQ(m_log, (std::vector<LONG>{104, 105, 106, 107}));
    m_log.clear();
    pHandouts->DrawHandoutPage(canvas.DC(), RECT{0, 0, 400, 560}, 2);
    EXPECT_EQ(m_log, (std::vector<LONG>{108, 109}));
    EXPECT_EQ(Slides()->GetCurPageIndex(), 3) << "the slides' current page is put back";

    // With framing the cells get outlines in the default line style.
    m_pDoc->SetHandoutOptions(kHandoutFrameSlides);
    CPageCanvas framed(400, 560);
    pHandouts->DrawHandoutPage(framed.DC(), RECT{0, 0, 400, 560}, 2);
    framed.SavePng("handout_framed.png");
    auto CountBlack = [](const CPageCanvas& c) {
        int n = 0;
        // Counts pixels whose whole value is 0. The slides were filled with green, so black can be
        // taken as a sign of the frame lines.
        for (DWORD px : c.Pixels())
            n += px == 0 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(CountBlack(canvas), 0);
    // The bound is 2 slides x 4 sides x 50 pixels = 400, well away from a few stray dark pixels.
    EXPECT_GT(CountBlack(framed), 2 * 4 * 50) << "two framed slides";
}

// Calls PrepareEffectImages repeatedly on one run state and uses the object's list of draw modes
// to tell which images were drawn anew and which were reused.
TEST_F(PageRenderingTest, EffectImagesAreDrawnOncePerRunWithTheirVariants)
{
    auto* pObject = Place(Slides(), 0, new CModeLogObj(&m_site), 60, RECT{1024, 1024, 2048, 2048});
    SEffectRunState state;
    state.pObject = pObject;
    state.dwEffectCode = 0x1000 | 6;   // emphasis: change the fill colour
    SEffectUnitEntry entry;
    CPageCanvas canvas(960, 720);
    const RECT rcPage = {0, 0, 960, 720};
    Slides()->PrepareEffectImages(&state, canvas.DC(), &rcPage, &entry);

    ASSERT_EQ(state.arrFrameStates.size(), 1u);
    // This reference points into the state's vector. The checks after later calls index the vector
    // again, because a call that rebuilt it would leave the reference dangling.
    const AniFrameState& frame = state.arrFrameStates[0];
    EXPECT_TRUE(state.bPrepared);
    ASSERT_NE(frame.pStartImage, nullptr) << "the bitmap library draws the images";
    ASSERT_NE(frame.pStartAlpha, nullptr);
    ASSERT_NE(frame.pWorkAlpha, nullptr);
    EXPECT_EQ(frame.pWorkImage, nullptr);
    // The image covers the object's bounds widened by 13 logical units on every side. The widening
    // comes before the mapping to device units, so expected values must be computed in that order
    // too.
    RECT rcExpected = {1024 - 13, 1024 - 13, 2048 + 13, 2048 + 13};
    m_site.m_mapper.LogicalToDeviceRects(&rcExpected, 1);
    EXPECT_EQ(frame.nStartX, rcExpected.left);
    EXPECT_EQ(frame.nStartY, rcExpected.top);
    // The effect does not move the object, so the image ends where it starts.
    EXPECT_EQ(frame.nEndX, frame.nStartX);
    EXPECT_EQ(frame.nEndY, frame.nStartY);
    EXPECT_EQ(frame.pStartImage->info->bmiHeader.biWidth, rcExpected.right - rcExpected.left);
    // The plain map, the fill variant's map, then the image itself; all with the effect flag.
    EXPECT_EQ(pObject->m_arrModes, (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(pObject->m_arrEffectFlags, (std::vector<int>{1, 1, 1}));
    // Both the global draw mode and the site's off-screen flag have to be back to normal, or later
    // ordinary drawing would still run as effect drawing.
    EXPECT_EQ(GetEffectDrawMode(), kEffectDrawNormal);
    EXPECT_EQ(m_site.m_nOffscreen, 0);

    // Prepared: an entrance effect draws nothing again; the variant is drawn anew.
    DibSection* pImage = frame.pStartImage;
    state.dwEffectCode = 0x0001;
    Slides()->PrepareEffectImages(&state, canvas.DC(), &rcPage, &entry);
    // Still the three draws of the first call, so nothing was drawn for this effect.
    EXPECT_EQ(pObject->m_arrModes.size(), 3u);
    state.dwEffectCode = 0x1000 | 2;
    Slides()->PrepareEffectImages(&state, canvas.DC(), &rcPage, &entry);
    // Exactly one draw is added, in mode 1. The start image keeps its pointer and only the work
    // image is new.
    EXPECT_EQ(pObject->m_arrModes, (std::vector<int>{0, 2, 0, 1}));
    EXPECT_NE(state.arrFrameStates[0].pWorkImage, nullptr);
    EXPECT_EQ(state.arrFrameStates[0].pStartImage, pImage);

    // Word pieces need a run state without frame states; this one keeps what it has.
    entry.nUnit = kEffectUnitWords;
    Slides()->PrepareEffectImages(&state, canvas.DC(), &rcPage, &entry);
    EXPECT_EQ(state.arrFrameStates.size(), 1u);
    EXPECT_EQ(state.arrFrameStates[0].pStartImage, pImage);
    // The state holds the images until they are freed explicitly; afterwards its list of frame
    // states is empty.
    FreeEffectImages(&state);
    EXPECT_TRUE(state.arrFrameStates.empty());
}

// Uses the same effect code as the test before, but the item kind marks a paragraph. The draw in
// mode 2 drops out, leaving two plain draws, and no work map is made.
TEST_F(PageRenderingTest, AParagraphItemNeedsNoColourVariant)
{
    auto* pObject = Place(Slides(), 0, new CModeLogObj(&m_site), 61, RECT{1024, 1024, 2048, 2048});
    SEffectRunState state;
    state.pObject = pObject;
    state.dwItemKind = 0x20000003;
    state.dwEffectCode = 0x1000 | 6;
    SEffectUnitEntry entry;
    CPageCanvas canvas(960, 720);
    const RECT rcPage = {0, 0, 960, 720};
    Slides()->PrepareEffectImages(&state, canvas.DC(), &rcPage, &entry);
    EXPECT_EQ(pObject->m_arrModes, (std::vector<int>{0, 0}));
    ASSERT_EQ(state.arrFrameStates.size(), 1u);
    EXPECT_EQ(state.arrFrameStates[0].pWorkAlpha, nullptr);
    FreeEffectImages(&state);
}

} // namespace page_draw_test
