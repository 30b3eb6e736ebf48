/*
 * Draws pages into memory canvases and checks the pixels together with the animation labels that
 * the drawing leaves behind. A test places objects and items, sets the fake site to play the
 * view's state, calls DrawPage and then reads the canvas and the container's label list. The
 * labels and their validity mark outlive a draw, so the order of draws, pane switches and hit
 * tests within a test is part of what it checks.
 */
#include "slides/RichTextObj.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "framework/ObjCreate.h"
#include "graphics/FillEffect.h"
#include "platform/gdi/DC.h"
#include "slides/PageBuild.h"
#include "slides/PageInfo.h"
#include "slides/tests/PageDrawFixture.h"
#include "text/TextEditObj.h"
#include "text/TextState.h"

namespace page_draw_test {

// A COLORREF holds red in its low byte, so this is red 0x40, green 0x80, blue 0xC0, and the canvas
// stores it as 0x004080C0.
constexpr COLORREF kFillBlue = 0xC08040;

// An object whose paragraphs have no line rectangles (the paragraph was deleted).
class CNoLinesObj : public CDrawableObj, public CParagraphLineSource {
public:
    // The list is emptied and not just left alone, so rectangles from an earlier paragraph cannot
    // remain in it.
    void GetParagraphLineRects(int, std::vector<RECT>* pRects) override { pRects->clear(); }
};

BOOL IsDark(DWORD px)
{
    // All three channels must be below 0x80. The blue fill, the label fill and white each fail in
    // at least one, so a count of dark pixels measures the black text drawn over them.
    return (px & 0xFF) < 0x80 && ((px >> 8) & 0xFF) < 0x80 && (px >> 16) < 0x80 ? TRUE : FALSE;
}

// With the default paragraph of -1 the item stands for the whole object. Items are appended, so
// the order of calls gives the list indexes that the labels carry.
void AddItem(CRichTextObj* pContainer, int nPage, LONG nObjectId, LONG nParagraph = -1)
{
    std::unique_ptr<PageBuild> pItem = NewPageBuild();
    SetBuildObjectId(*pItem, nObjectId);
    pItem->nParagraphId = nParagraph;
    pContainer->GetPage(nPage)->AddAnimationItem(pItem.release());
}

TEST_F(PageDrawTest, AWideRectangleLeavesWhiteBandsBesideTheCentredPage)
{
    SetSolidBackground(Slides(), 0, kRed);
    CPageCanvas canvas(400, 100);
    const RECT rc = {0, 0, 400, 100};
    ASSERT_EQ(Slides()->DrawPage(canvas.DC(), &rc, 0, /*bThumbnail=*/TRUE), 1);
    canvas.SavePng("page_draw_wide.png");

    int nFirst = 0;
    int nLast = 0;
    canvas.InkSpan(50, &nFirst, &nLast);
    ASSERT_GT(nFirst, 100) << "a white band on the left";
    const int nLeftBand = nFirst;
    // Both bands are counted in white columns. One pixel of difference is allowed, since an odd
    // remainder cannot be halved.
    const int nRightBand = canvas.Width() - 1 - nLast;
    EXPECT_LE(std::abs(nLeftBand - nRightBand), 1) << nLeftBand << " / " << nRightBand;
    // The page keeps its 4:3 shape and fills the height.
    const int nPageWidth = nLast - nFirst + 1;
    // The 4:3 rule is multiplied out to avoid fractions: with a height of 98 the target is 392,
    // and the tolerance of 6 accepts widths from 129 to 132.
    EXPECT_NEAR(nPageWidth * 3, 4 * 98, 6);
    EXPECT_EQ(canvas.Pixel(200, 50), PixelOf(kRed));
    EXPECT_EQ(canvas.Pixel(5, 50), kWhitePixel);
    EXPECT_EQ(canvas.Pixel(395, 50), kWhitePixel);
    // The mapper and the DC are left as they were.
    EXPECT_EQ(m_site.m_mapper.GetZoom(), kDefaultZoom);
    EXPECT_EQ(canvas.DC()->GetViewportOrg(), CPoint(0, 0));
    EXPECT_FALSE(m_site.m_bPresentation) << "the presentation switch is put back";
}

TEST_F(PageDrawTest, AThumbnailLeavesTheAnimationLabelsAsTheyWere)
{
    auto* pObject = Place(Slides(), 0, new CFilledRectObj(kFillBlue), 7, RECT{2048, 2048, 4096, 4096});
    AddItem(Slides(), 0, pObject->GetObjectId());
    m_site.m_bAnimationPane = TRUE;
    CPageCanvas canvas(480, 360);
    const RECT rc = {0, 0, 480, 360};
    ASSERT_EQ(Slides()->DrawPage(canvas.DC(), &rc, 0, FALSE), 1);
    ASSERT_EQ(Slides()->GetAniNumberFlags().size(), 1u);
    ASSERT_TRUE(AreAniNumbersValid());
    // A copy and not a reference, because the list itself may change in the draws that follow.
    const SAniNumberFlag before = Slides()->GetAniNumberFlags()[0];

    // The object moves between the two draws, so a thumbnail that rebuilt the labels would show up
    // as a changed rectangle.
    pObject->SetBounds(6000, 5000, 7000, 6000);
    const RECT rcThumb = {0, 0, 96, 72};
    CPageCanvas thumb(96, 72);
    Slides()->DrawPage(thumb.DC(), &rcThumb, 0, TRUE);
    ASSERT_EQ(Slides()->GetAniNumberFlags().size(), 1u);
    EXPECT_TRUE(EqualRect(&Slides()->GetAniNumberFlags()[0].rc, &before.rc));
    EXPECT_TRUE(AreAniNumbersValid());
    // The counter goes up with each trace layer drawn. The full draw accounts for the one, so the
    // thumbnail added none.
    EXPECT_EQ(m_site.m_nTraceDraws, 1) << "no trace layer on a thumbnail";

    // With the pane inactive the labels are no longer current and the hit test answers -1.
    const POINT ptInside = {before.rc.left + 2, before.rc.top + 2};
    EXPECT_EQ(Slides()->HitTestAniNumberFlag(0, &ptInside), 0) << "the labels of the last full draw";
    m_site.m_bAnimationPane = FALSE;
    Slides()->DrawPage(canvas.DC(), &rc, 0, FALSE);
    EXPECT_FALSE(AreAniNumbersValid());
    // The pane is switched on again before the hit test, so the -1 comes from the invalid labels
    // and not from the inactive pane.
    m_site.m_bAnimationPane = TRUE;
    EXPECT_EQ(Slides()->HitTestAniNumberFlag(0, &ptInside), -1);
}

TEST_F(PageDrawTest, WholeObjectItemsStackLabelsDownTheLeftEdgeByListIndex)
{
    auto* pOther = Place(Slides(), 0, new CFilledRectObj(kFillBlue), 20, RECT{6000, 1000, 8000, 3000});
    auto* pObject = Place(Slides(), 0, new CFilledRectObj(kFillBlue), 21, RECT{2048, 2048, 5120, 5120});
    auto* pNoLines = Place(Slides(), 0, new CNoLinesObj, 22, RECT{1000, 6000, 3000, 7000});
    // The position in this list is the item index: object 21 owns 2, 5 and 7. Of the eight items,
    // 4 has a paragraph without lines and 6 an object that does not exist, which leaves six
    // labels.
    const LONG anOwners[] = {20, 20, 21, 20, 22, 21, 99, 21};
    for (LONG nOwner : anOwners)
        AddItem(Slides(), 0, nOwner, nOwner == 22 ? 0 : -1);
    m_site.m_bAnimationPane = TRUE;
    CPageCanvas canvas(960, 720);
    const RECT rc = {0, 0, 960, 720};
    ASSERT_EQ(Slides()->DrawPage(canvas.DC(), &rc, 0, FALSE), 1);
    canvas.SavePng("page_draw_labels.png");

    // Items of the paragraph without lines and of the object that is not on the page get none.
    std::vector<SAniNumberFlag> arrMine;
    for (const SAniNumberFlag& flag : Slides()->GetAniNumberFlags()) {
        EXPECT_NE(flag.nObjectId, pNoLines->GetObjectId());
        EXPECT_NE(flag.nObjectId, 99);
        if (flag.nObjectId == pObject->GetObjectId())
            arrMine.push_back(flag);
    }
    EXPECT_EQ(Slides()->GetAniNumberFlags().size(), 6u) << "exactly the labels built";
    ASSERT_EQ(arrMine.size(), 3u);
    CSize sizeDigit;
    {
        // The saver puts the font back at the end of the block, so measuring does not alter the
        // canvas DC.
        CDCSaver saved(*canvas.DC());
        canvas.DC()->SelectStockObject(ANSI_FIXED_FONT);
        sizeDigit = canvas.DC()->GetTextExtent(CString(u"3"));
    }
    // A label is the digit's height plus 2, and one more pixel separates it from the next.
    const int nStep = sizeDigit.cy + 3;
    const int anExpectedItems[] = {2, 5, 7};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const SAniNumberFlag& flag = arrMine[static_cast<size_t>(i)];
        EXPECT_EQ(flag.nItemIndex, anExpectedItems[i]) << "the label shows " << anExpectedItems[i] + 1;
        EXPECT_EQ(flag.nParagraph, -1);
        // Left of the object (192 pixels at 100 %), one digit wide, one step below the last.
        EXPECT_EQ(flag.rc.left, 192 - (sizeDigit.cx + 13) - 1);
        // The digit's width cancels out, so the right edge is 190 whatever the font. With a digit
        // 8 wide the left edge would be 170.
        EXPECT_EQ(flag.rc.right, 192 - (sizeDigit.cx + 13) + sizeDigit.cx + 11);
        EXPECT_EQ(flag.rc.top, 192 - 1 + i * nStep);
        EXPECT_EQ(flag.rc.bottom - flag.rc.top, sizeDigit.cy + 2);
        // A plain label: its fill, a white outline, and the number in black.
        EXPECT_EQ(canvas.Pixel(flag.rc.left, flag.rc.top), kWhitePixel);
        EXPECT_EQ(canvas.Pixel(flag.rc.left + 2, flag.rc.top + 2), PixelOf(0xD1D8DB));
        int nInk = 0;
        // The scan stays two pixels inside the label, so the outline and the page around it cannot
        // count as ink.
        for (int y = flag.rc.top + 2; y < flag.rc.bottom - 2; ++y) {
            for (int x = flag.rc.left + 2; x < flag.rc.right - 2; ++x)
                nInk += IsDark(canvas.Pixel(x, y)) ? 1 : 0;
        }
        EXPECT_GT(nInk, 3) << "the digit is drawn";
    }
    // The hit test finds a label and nothing elsewhere.
    const POINT ptSecond = {arrMine[1].rc.left + 3, arrMine[1].rc.top + 3};
    // The answer is the item's index in the page's list, 5, and not the label's place in the
    // stack, 1.
    EXPECT_EQ(Slides()->HitTestAniNumberFlag(0, &ptSecond), 5);
    const POINT ptAway = {900, 700};
    EXPECT_EQ(Slides()->HitTestAniNumberFlag(0, &ptAway), -1);
    (void)pOther;
}

TEST_F(PageDrawTest, ThePaneSelectionIsDrawnLastAndTheHotSelectedLabelInverted)
{
    Place(Slides(), 0, new CFilledRectObj(kFillBlue), 30, RECT{2048, 2048, 4096, 4096});
    auto* pSelected = Place(Slides(), 0, new CFilledRectObj(kFillBlue), 31, RECT{6144, 2048, 8192, 4096});
    // The items become 0 for object 31, which is selected in the view, and 1 and 2 for object 30,
    // of which the pane selects 1. Labels are listed as drawn, so the selected ones come last and
    // lie on top where labels overlap.
    AddItem(Slides(), 0, 31);
    AddItem(Slides(), 0, 30);
    AddItem(Slides(), 0, 30);
    m_site.m_bAnimationPane = TRUE;
    m_site.m_selected.insert(pSelected);
    m_site.m_arrPaneSelection = {1};
    CPageCanvas canvas(960, 720);
    const RECT rc = {0, 0, 960, 720};
    Slides()->DrawPage(canvas.DC(), &rc, 0, FALSE);
    std::vector<LONG> arrOrder;
    for (const SAniNumberFlag& flag : Slides()->GetAniNumberFlags())
        arrOrder.push_back(flag.nItemIndex);
    EXPECT_EQ(arrOrder, (std::vector<LONG>{2, 1, 0})) << "others, the pane's selection, the view's selection";
    const RECT rcPaneLabel = Slides()->GetAniNumberFlags()[1].rc;
    EXPECT_EQ(canvas.Pixel(rcPaneLabel.left + 2, rcPaneLabel.top + 2), PixelOf(0xD2BDB6));
    EXPECT_EQ(canvas.Pixel(rcPaneLabel.left + 1, rcPaneLabel.top + 1), PixelOf(0x6A240A));

    // Under the cursor the selected label turns dark with white text.
    m_site.m_ptCursor = POINT{rcPaneLabel.left + 3, rcPaneLabel.top + 3};
    // The point counts only with this switch set, so the first draw above had no label under the
    // cursor.
    m_site.m_bCursorKnown = TRUE;
    Slides()->DrawPage(canvas.DC(), &rc, 0, FALSE);
    EXPECT_EQ(canvas.Pixel(rcPaneLabel.left + 2, rcPaneLabel.top + 2), PixelOf(0xB59285));
}

TEST_F(PageDrawTest, ASlideShowsItsBackgroundTitleShapeAndPictureAlsoFromTheCache)
{
    SFillEffect gradient;
    gradient.dwKind = MakeGradientKind(kGradientVertical, 0, kGradientTwoColours);
    gradient.crColor1 = 0xF0E0D0;
    gradient.crColor2 = 0x806040;
    Slides()->GetPage(0)->SetBackgroundFill(&gradient);
    auto* pTitle = static_cast<CTextEditObj*>(CreateTextEditObj(&m_qlDoc));
    ASSERT_NE(pTitle, nullptr);
    pTitle->SetObjectIdDirect(40);
    pTitle->SetPageIndex(0);
    pTitle->PlaceInRect(RECT{1024, 512, 9216, 1536});
    TEXTINSERTATTR attr;
    // The text attributes are values from the object's own font and colour lists, so the lists
    // have to exist before text is inserted.
    attr.nLatinFont = pTitle->GetLatinFontList()->GetValueAt(0);
    attr.nAsianFont = pTitle->GetAsianFontList()->GetValueAt(0);
    attr.nColor = pTitle->GetColorList().GetValueAt(0);
    const std::u16string strTitle = u"HHHH HHHH";
    // A negative result of the insertion is raised to 0 before it reaches Relayout.
    pTitle->Relayout(std::max(pTitle->InsertWithAttributes(0, pTitle->GetLength() - 1, strTitle.data(),
                                                           static_cast<int>(strTitle.size()), attr), 0));
    ASSERT_TRUE(Slides()->InsertObject(pTitle));
    Place(Slides(), 0, new CFilledRectObj(kFillBlue), 41, RECT{1024, 2048, 4096, 6144});
    Place(Slides(), 0, new CQuadPictureObj, 42, RECT{5120, 2048, 9216, 6144});

    const RECT rc = {0, 0, 480, 360};
    CPageCanvas cold(480, 360);
    ASSERT_EQ(Slides()->DrawPage(cold.DC(), &rc, 0, FALSE), 1);
    cold.SavePng("page_draw_slide.png");
    EXPECT_NE(Slides()->GetBackgroundCache().Find(0, CRect(0, 0, 480, 360), 0), nullptr) << "the background is kept";

    // At half size: the rectangle (50..200, 100..300 px), the picture (250..450, 100..300 px).
    EXPECT_EQ(cold.Pixel(125, 200), PixelOf(kFillBlue));
    EXPECT_EQ(cold.Pixel(300, 150), PixelOf(CQuadPictureObj::kQuadrants[0]));
    EXPECT_EQ(cold.Pixel(400, 150), PixelOf(CQuadPictureObj::kQuadrants[1]));
    EXPECT_EQ(cold.Pixel(300, 250), PixelOf(CQuadPictureObj::kQuadrants[2]));
    EXPECT_EQ(cold.Pixel(400, 250), PixelOf(CQuadPictureObj::kQuadrants[3]));
    // Two opposite corners outside the objects are compared, so a background painted in one flat
    // colour would fail.
    EXPECT_NE(cold.Pixel(5, 5), cold.Pixel(475, 355)) << "the gradient runs across the page";
    int nInk = 0;
    for (int y = 25; y < 75; ++y) {
        for (int x = 50; x < 450; ++x) {
            nInk += IsDark(cold.Pixel(x, y)) ? 1 : 0;
        }
    }
    EXPECT_GT(nInk, 20) << "the title's letters inside its box";

    // A second canvas that starts out white, so the image has to come from the second draw and not
    // from pixels left by the first.
    CPageCanvas warm(480, 360);
    ASSERT_EQ(Slides()->DrawPage(warm.DC(), &rc, 0, FALSE), 1);
    warm.SavePng("page_draw_slide_warm.png");
    EXPECT_EQ(warm.Pixels(), cold.Pixels()) << "the warm cache gives the same image";
}

} // namespace page_draw_test
