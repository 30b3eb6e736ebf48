/*
 * Tests how the slides container turns an animation action and a draw item into frames, each with
 * a start image and an alpha map. The first tests call PrepareAnimationFrames directly and must
 * release the result with FreeFrames; later ones go through CShowRunner, which owns its actions
 * and frees them in its destructor. An action names the target while the draw item says which part
 * of the object to draw, so the two have to agree on object and paragraph. Positions are checked
 * in two systems: frames and path points in device pixels, target rectangles in the page's logical
 * units.
 */
#include "slides/RichTextObj.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "animation/AnimationPath.h"
#include "animation/AnimationRecords.h"
#include "animation/XAnimationAct.h"
#include "animation/EffectCode.h"
#include "dibs/DibSection.h"
#include "framework/ObjCreate.h"
#include "mathkit/DibsDrawing.h"
#include "mathkit/DibsLink.h"
#include "slides/RichTextObjDrawSite.h"
#include "slides/tests/PageDrawFixture.h"
#include "text/TextEditObj.h"
#include "text/TextRectObj.h"

namespace animation_frames_test {

using page_draw_test::CFilledRectObj;
using page_draw_test::CPageCanvas;
using page_draw_test::PageDrawTest;

constexpr int kShowWidth = 960;
constexpr int kShowHeight = 720;
// Red as a 32-bit DIB pixel read as a DWORD, 0x00RRGGBB; a COLORREF has red in the lowest byte
// instead.
constexpr DWORD kRedPixel = 0x00FF0000;

// Finds the first byte of image row y, counted from the top. A positive biHeight means the rows
// are stored bottom-up: with a height of 10, row 0 is the tenth in memory.
const BYTE* RowOf(const DibSection* pDib, int y, int nBytesPerPixel)
{
    const BITMAPINFOHEADER& header = pDib->info->bmiHeader;
    const int nHeight = std::abs(header.biHeight);
    const int nRow = header.biHeight > 0 ? nHeight - 1 - y : y;
    // DIB rows are padded to a multiple of 4 bytes, so 5 pixels of 1 byte take 8 bytes.
    const size_t nStride = (static_cast<size_t>(header.biWidth) * nBytesPerPixel + 3) & ~static_cast<size_t>(3);
    return pDib->bits + nStride * static_cast<size_t>(nRow);
}

// Works for 32-bit images alone. The top byte is not part of the colour and is masked off before
// comparing.
DWORD PixelOf(const DibSection* pDib, int x, int y)
{
    return reinterpret_cast<const DWORD*>(RowOf(pDib, y, 4))[x] & 0x00FFFFFF;
}

// The alpha map has one byte per pixel: 0 where nothing was drawn, 255 where the shape covers
// fully.
BYTE WeightOf(const DibSection* pAlpha, int x, int y)
{
    return RowOf(pAlpha, y, 1)[x];
}

// Frees what the page container put into the action.
void FreeFrames(SXAnimationParam* pAction)
{
    for (LONG i = 0; i < pAction->nFrameCount; ++i) {
        AniFrameState& frame = pAction->pFrames[i];
        for (DibSection* pDib : {frame.pStartImage, frame.pStartAlpha, frame.pWorkImage, frame.pWorkAlpha})
            DibsDeleteDibs(pDib);
    }
    // Pointer and count are cleared together, so the action reads as unprepared and can be
    // prepared or freed again.
    delete[] pAction->pFrames;
    pAction->pFrames = nullptr;
    pAction->nFrameCount = 0;
}

// A red shape that draws the same for output, as the alpha maps are drawn.
class CRedShape : public CFilledRectObj {
public:
    CRedShape() : CFilledRectObj(page_draw_test::kRed) {}
    // Sends output drawing through the ordinary Draw, so the colour image and the alpha map show
    // the same area and can be compared pixel by pixel.
    void DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags) override { Draw(pDC, pMapper, nFlags); }
};

class AnimationFramesTest : public PageDrawTest {
protected:
    const RECT m_rcShow = {0, 0, kShowWidth, kShowHeight};
};

TEST_F(AnimationFramesTest, AShapeGivesAStartImageAndAnAlphaMapCoveringExactlyTheShape)
{
    // Logical page units; they are mapped to pixels further down before being compared with the
    // image.
    const RECT rcBounds = {1024, 1024, 2048, 2048};
    auto* pObject = Place(Slides(), 0, new CRedShape, 70, rcBounds);
    SXAnimationParam action;
    action.pContainer = Slides();
    action.pObject = pObject;
    action.build.SetTargetKind(kTargetObject);
    action.build.effect.dwEffect = MakeEffectCode(kEffectEntrance, 1);
    SXObjectToDraw item;
    item.pObject = pObject;
    item.nType = kDrawItemObject;
    CPageCanvas canvas(kShowWidth, kShowHeight);
    // The last argument is the emphasis format; null draws the object as it is.
    Slides()->PrepareAnimationFrames(&action, canvas.DC(), &m_rcShow, &item, nullptr);

    ASSERT_EQ(action.nFrameCount, 1);
    const AniFrameState& frame = action.pFrames[0];
    ASSERT_NE(frame.pStartImage, nullptr) << "the bitmap library draws the images";
    ASSERT_NE(frame.pStartAlpha, nullptr);
    RECT rcShape = rcBounds;
    // Uses the page site's own mapper, so the expected pixels follow the same scale and rounding
    // as the page.
    m_site.m_mapper.LogicalToDeviceRects(&rcShape, 1);
    const SIZE size = DibsImageSize(frame.pStartImage);
    ASSERT_EQ(DibsImageSize(frame.pStartAlpha).cx, size.cx);
    // Two counts are needed. An image that cut off part of the shape could have no wrong pixel,
    // but it would cover too few.
    int nCovered = 0;
    int nWrong = 0;
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            // Image pixels are offset by the frame's start position to get show coordinates.
            const int xPage = frame.nStartX + x;
            const int yPage = frame.nStartY + y;
            // Right and bottom edges are exclusive, which matches the width times height expected
            // below.
            const BOOL bInShape = xPage >= rcShape.left && xPage < rcShape.right && yPage >= rcShape.top &&
                                  yPage < rcShape.bottom;
            const BYTE nWeight = WeightOf(frame.pStartAlpha, x, y);
            nCovered += nWeight == 255 ? 1 : 0;
            // Inside the shape a pixel must be fully opaque and red. Outside, the weight alone
            // counts, as the colour under a weight of 0 is never seen.
            nWrong += (bInShape ? nWeight != 255 || PixelOf(frame.pStartImage, x, y) != kRedPixel : nWeight != 0) ? 1 : 0;
        }
    }
    EXPECT_EQ(nWrong, 0);
    EXPECT_EQ(nCovered, (rcShape.right - rcShape.left) * (rcShape.bottom - rcShape.top));
    EXPECT_LT(frame.nStartX, rcShape.left) << "the image keeps a margin around the shape";
    // Start and end agree because nothing in this action moves the object.
    EXPECT_EQ(frame.nEndX, frame.nStartX);
    EXPECT_EQ(frame.nRefY, frame.nStartY);

    // Prepared frames are kept: a second preparation draws nothing new.
    DibSection* pImage = frame.pStartImage;
    Slides()->PrepareAnimationFrames(&action, canvas.DC(), &m_rcShow, &item, nullptr);
    ASSERT_EQ(action.nFrameCount, 1);
    // The same pointer proves that the first image was kept, where equal pixels would not.
    EXPECT_EQ(action.pFrames[0].pStartImage, pImage);

    RECT rcTarget = {};
    ASSERT_TRUE(Slides()->GetAnimationTargetRect(&action, &rcTarget));
    // The target rectangle comes back in logical units, hence the comparison with the bounds as
    // placed and not with rcShape.
    EXPECT_EQ(rcTarget.left, rcBounds.left);
    EXPECT_EQ(rcTarget.bottom, rcBounds.bottom);
    FreeFrames(&action);
}

class AnimationTextFramesTest : public AnimationFramesTest {
protected:
    // A text box on slide 0 with the text; its first paragraph carries ANIMATION field 0x31.
    CTextRectObj* PlaceTextBox(const std::u16string& strText, int nFieldLength)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = &m_qlDoc;
        create.wTypeId = kTypeIdTextFrame;
        // A null result, from a failed creation or another type, is passed on so that the calling
        // test stops at its own check.
        auto* pFrame = dynamic_cast<CTextRectObj*>(CreateDrawableObject(&m_qlDoc, &create));
        if (pFrame == nullptr)
            return nullptr;
        Place(Slides(), 0, pFrame, 71, RECT{1024, 1024, 8192, 3072});
        CTextEditObj* pText = pFrame->GetInnerText();
        TEXTINSERTATTR attr;
        // Takes the first entry of the text's own font and colour tables, so the attributes refer
        // to entries that exist there.
        attr.nLatinFont = pText->GetLatinFontList()->GetValueAt(0);
        attr.nAsianFont = pText->GetAsianFontList()->GetValueAt(0);
        attr.nColor = pText->GetColorList().GetValueAt(0);
        // A negative result from the insertion is raised to 0, so the layout then restarts from
        // the beginning of the text.
        pText->Relayout(std::max(pText->InsertWithAttributes(0, pText->GetLength() - 1, strText.data(),
                                                             static_cast<int>(strText.size()), attr), 0));
        // The field covers the first nFieldLength characters; callers pass the first paragraph's
        // length without its break, such as 7 for "one two". The 31 in the instruction is
        // hexadecimal, which is why the tests ask for paragraph 0x31.
        EXPECT_GE(pText->AddField(0, nFieldLength, u"ANIMATION \"31\""), 0);
        // The inner text was changed behind the frame's back, so the frame is laid out again
        // before anything measures or draws it.
        pFrame->Relayout(TRUE);
        return pFrame;
    }
};

TEST_F(AnimationTextFramesTest, AParagraphSentByWordGetsOneFramePerWord)
{
    CTextRectObj* pBox = PlaceTextBox(u"one two\rrest", 7);
    ASSERT_NE(pBox, nullptr);
    SXAnimationParam action;
    action.pContainer = Slides();
    action.pObject = pBox;
    action.build.SetTargetKind(kTargetParagraph);
    // This id, the draw item's nSubId and the field in the text must all be 0x31 for the paragraph
    // to be found.
    action.build.nParagraphId = 0x31;
    action.build.effect.dwEffect = MakeEffectCode(kEffectEntrance, 1);
    action.build.effect.dwAfterEffect = 0x10;   // by word
    SXObjectToDraw item;
    item.pObject = pBox;
    item.nType = kDrawItemParagraph;
    item.nSubId = 0x31;
    CPageCanvas canvas(kShowWidth, kShowHeight);
    Slides()->PrepareAnimationFrames(&action, canvas.DC(), &m_rcShow, &item, nullptr);
    ASSERT_EQ(action.nFrameCount, 2) << "\"one \" and \"two\"";
    for (LONG i = 0; i < action.nFrameCount; ++i) {
        EXPECT_NE(action.pFrames[i].pStartImage, nullptr);
        EXPECT_NE(action.pFrames[i].pStartAlpha, nullptr);
    }
    // The second word starts further right on the same row.
    EXPECT_GT(action.pFrames[1].nStartX, action.pFrames[0].nStartX);
    EXPECT_EQ(action.pFrames[1].nStartY, action.pFrames[0].nStartY);

    // The whole text without the paragraph drawn apart: one frame for the rest.
    SXObjectToDraw text;
    text.pObject = pBox;
    text.nType = kDrawItemText;
    // Names the paragraph to be left out of the text's own drawing. What remains is "rest", on the
    // row below.
    text.arrParagraphs.Add(0x31);
    SXAnimationParam rest;
    rest.pContainer = Slides();
    rest.pObject = pBox;
    rest.build.SetTargetKind(kTargetTextBox);
    rest.build.effect.dwEffect = MakeEffectCode(kEffectEntrance, 1);
    Slides()->PrepareAnimationFrames(&rest, canvas.DC(), &m_rcShow, &text, nullptr);
    ASSERT_EQ(rest.nFrameCount, 1);
    EXPECT_GT(rest.pFrames[0].nStartY, action.pFrames[0].nStartY) << "the second paragraph lies below";

    RECT rcTarget = {};
    ASSERT_TRUE(Slides()->GetAnimationTargetRect(&action, &rcTarget));
    RECT rcRange = {};
    ASSERT_TRUE(pBox->GetInnerText()->GetAnimationRangeRect(0x31, &rcRange));
    // The rows are measured independently through the inner text, so this checks the container's
    // answer against the layout itself.
    EXPECT_EQ(rcTarget.top, rcRange.top);
    EXPECT_EQ(rcTarget.bottom, rcRange.bottom);
    EXPECT_LT(rcTarget.bottom, pBox->GetBoundsRect().bottom) << "the paragraph's rows, not the box";
    FreeFrames(&action);
    FreeFrames(&rest);
}

TEST_F(AnimationTextFramesTest, AnEmphasisFormatIsAppliedToTheFramesAndTheTextKeepsItsLook)
{
    CTextRectObj* pBox = PlaceTextBox(u"grow", 4);
    ASSERT_NE(pBox, nullptr);
    // Remembered to show afterwards that the format was applied for drawing and not left in the
    // text.
    const LONG nFont = pBox->GetInnerText()->GetFontList().GetValueAt(0);
    SXObjectToDraw text;
    text.pObject = pBox;
    text.nType = kDrawItemText;
    CPageCanvas canvas(kShowWidth, kShowHeight);
    // Both preparations share this setup, so a difference in image size can come from the format
    // alone.
    const auto prepare = [&](SXAnimationParam* pAction, const EmphasisTextFormat* pFormat) {
        pAction->pContainer = Slides();
        pAction->pObject = pBox;
        pAction->build.SetTargetKind(kTargetTextBox);
        pAction->build.effect.dwEffect = MakeEffectCode(kEffectEmphasis, 7);
        Slides()->PrepareAnimationFrames(pAction, canvas.DC(), &m_rcShow, &text, pFormat);
    };
    SXAnimationParam present;
    prepare(&present, nullptr);
    EmphasisTextFormat format{};
    format.dwFlags = kEmphasisFormatSize;
    format.nSizeRatio = 20000;
    SXAnimationParam changed;
    prepare(&changed, &format);
    ASSERT_EQ(present.nFrameCount, 1);
    ASSERT_EQ(changed.nFrameCount, 1);
    const SIZE sizePresent = DibsImageSize(present.pFrames[0].pStartImage);
    const SIZE sizeChanged = DibsImageSize(changed.pFrames[0].pStartImage);
    // The bound is one and a half times the plain size, in integer arithmetic: a width of 101 asks
    // for more than 151.
    EXPECT_GT(sizeChanged.cx, sizePresent.cx * 3 / 2);
    EXPECT_GT(sizeChanged.cy, sizePresent.cy * 3 / 2);
    EXPECT_EQ(pBox->GetInnerText()->GetFontList().GetValueAt(0), nFont);
    FreeFrames(&present);
    FreeFrames(&changed);
}

TEST_F(AnimationTextFramesTest, TheParagraphLabelsOfATextBoxFollowItsFieldRows)
{
    CTextRectObj* pBox = PlaceTextBox(u"labelled\rnot", 8);
    ASSERT_NE(pBox, nullptr);
    CParagraphLineSource* pSource = GetParagraphLineSource(pBox);
    ASSERT_NE(pSource, nullptr);
    std::vector<RECT> arrRows;
    pSource->GetParagraphLineRects(0x31, &arrRows);
    // "labelled" fits on one row, so one rectangle is expected, and it may not start left of the
    // box's edge at 1024.
    ASSERT_EQ(arrRows.size(), 1u);
    EXPECT_GE(arrRows[0].left, 1024);
    // The vector still holds the row from the previous call; an unknown id has to empty it, not
    // leave it alone.
    pSource->GetParagraphLineRects(0x99, &arrRows);
    EXPECT_TRUE(arrRows.empty());
    CFilledRectObj shape(page_draw_test::kRed);
    // An object without paragraphs has no line source, so callers must be ready for null.
    EXPECT_EQ(GetParagraphLineSource(&shape), nullptr);
}

// The runner over the slides container, with its show images in the canvas's format.
class CShowRunner {
public:
    CShowRunner(CRichTextObj* pSlides, CDC* pDC, const RECT& rcShow)
    {
        // The context, with the show rectangle, is set before the images are created. Tests check
        // m_bReady before using the runner, because creation can fail.
        m_runner.SetRunContext(nullptr, rcShow, kShowFullScreen, pSlides);
        m_bReady = m_runner.CreateShowImages(pDC);
    }
    // Frames go before the action that holds them, and the show images last, because frames point
    // to the composition image as their destination.
    ~CShowRunner()
    {
        for (INT_PTR i = 0; i < m_runner.m_arrActions.GetSize(); ++i) {
            m_runner.FreeActionFrames(m_runner.m_arrActions[i]);
            delete m_runner.m_arrActions[i];
        }
        m_runner.m_arrActions.RemoveAll();
        m_runner.ReleaseShowImages();
    }
    CShowRunner(const CShowRunner&) = delete;
    CShowRunner& operator=(const CShowRunner&) = delete;
    // The runner's list takes over the returned action, so callers must not delete it. The draw
    // item is stored as a pointer and stays the caller's.
    SXAnimationParam* Add(CRichTextObj* pSlides, CDrawableObj* pObject, int nKind, DWORD dwEffect, SXObjectToDraw* pItem)
    {
        auto* pAction = new SXAnimationParam;
        pAction->pContainer = pSlides;
        pAction->pObject = pObject;
        pAction->pDrawItem = pItem;
        pAction->build.SetTargetKind(nKind);
        pAction->build.effect.dwEffect = dwEffect;
        m_runner.m_arrActions.Add(pAction);
        return pAction;
    }

    CXAnimationAct m_runner;
    BOOL m_bReady = FALSE;
};

TEST_F(AnimationTextFramesTest, AGrowEmphasisStartsFromThePresentLookAndEndsInTheChangedOne)
{
    CTextRectObj* pBox = PlaceTextBox(u"grow", 4);
    ASSERT_NE(pBox, nullptr);
    CPageCanvas canvas(kShowWidth, kShowHeight);
    CShowRunner show(Slides(), canvas.DC(), m_rcShow);
    ASSERT_TRUE(show.m_bReady);
    SXObjectToDraw text;
    text.pObject = pBox;
    text.nType = kDrawItemText;
    SXAnimationParam* pGrow = show.Add(Slides(), pBox, kTargetTextBox, MakeEffectCode(kEffectEmphasis, 7), &text);
    // The size ratio sits above the low 12 bits of the option. It is the same 20000 that the
    // previous emphasis test passes directly in nSizeRatio.
    pGrow->build.effect.dwOption = 20000u << 12;
    // No format is handed over here; the runner has to work it out from the effect code and option
    // and draw a second, enlarged image for the end.
    show.m_runner.PrepareActionFrames(pGrow, 0);
    ASSERT_EQ(pGrow->nFrameCount, 1);
    const AniFrameState& frame = pGrow->pFrames[0];
    EXPECT_EQ(frame.pOwner, pGrow);
    // Frames are drawn into the runner's composition image, which it owns.
    EXPECT_EQ(frame.pDestination, show.m_runner.m_pComposition);
    ASSERT_NE(frame.pStartImage, nullptr);
    ASSERT_NE(frame.pEndImage, nullptr);
    EXPECT_NE(frame.pStartImage, frame.pEndImage);
    EXPECT_GT(DibsImageSize(frame.pEndImage).cx, DibsImageSize(frame.pStartImage).cx * 3 / 2);
    // Preparing alone does not advance the animation; the counter is still before index 0.
    EXPECT_EQ(frame.nCurrentFrame, -1);
}

TEST_F(AnimationFramesTest, AMotionPathIsCentredOnItsTarget)
{
    auto* pObject = Place(Slides(), 0, new CRedShape, 72, RECT{1024, 1024, 3072, 2048});
    CPageCanvas canvas(kShowWidth, kShowHeight);
    CShowRunner show(Slides(), canvas.DC(), m_rcShow);
    ASSERT_TRUE(show.m_bReady);
    SXObjectToDraw item;
    item.pObject = pObject;
    item.nType = kDrawItemObject;
    SXAnimationParam* pMotion = show.Add(Slides(), pObject, kTargetObject, MakeEffectCode(kEffectMotionPath, 2), &item);
    auto pPath = std::make_unique<CAnimationPath>();
    pPath->SetVertexCount(2);
    // Two vertices, 100 apart on one row. The points are offsets, and the test checks that they
    // get the target's centre as their origin.
    const POINT points[2] = {{0, 0}, {100, 0}};
    for (int i = 0; i < 2; ++i) {
        pPath->GetFlags()[i] = kVertexOutStraight;
        // Both control points lie on the anchor, which together with the straight flag gives a
        // line without curvature.
        pPath->GetViewInControls()[i] = pPath->GetViewAnchors()[i] = pPath->GetViewOutControls()[i] = points[i];
    }
    // The view points were written directly through pointers, so the path is told of the edit
    // before it recomputes.
    pPath->MarkViewEdited();
    pPath->Recompute();
    pMotion->build.effect.pPath = std::move(pPath);
    show.m_runner.PrepareActionFrames(pMotion, 0);
    ASSERT_EQ(pMotion->nFrameCount, 1);
    ASSERT_NE(pMotion->pPathPoints, nullptr);
    // Centre of the placed rectangle: (1024 + 3072) / 2 = 2048 and (1024 + 2048) / 2 = 1536,
    // converted to pixels below because the origin is in device units.
    POINT ptCentre = {2048, 1536};
    ViewLPtoDPPoints(&ptCentre, 1, 0);
    EXPECT_EQ(pMotion->pPathPoints->ptOrigin.x, ptCentre.x);
    EXPECT_EQ(pMotion->pPathPoints->ptOrigin.y, ptCentre.y);
    // A straight segment needs no points in between, so the count stays at the two ends.
    EXPECT_EQ(pMotion->pPathPoints->nCount, 2);
}

} // namespace animation_frames_test
