// The stroke-order element of the strokes and curves slide: saved and opened again it keeps 十
// and its two strokes, and the show writes them: its last frame shows the character in the
// written colour where the slide itself shows it black.
#include <gtest/gtest.h>

#include "Pg/shapes/PgHanziScript.h"
#include "animation/EffectCode.h"
#include "samples/SampleDeckStrokes.h"
#include "samples/SampleStrokeScript.h"
#include "tests/e2e/E2eBoardSlide.h"

namespace stroke_script_show_test {

constexpr DWORD kWrittenPixel = 0x800000;   // the written colour, 0x00RRGGBB
constexpr DWORD kBlackPixel = 0x000000;
// Where the character stands on a 640 x 480 show of the slide.
constexpr RECT kCharacterArea = {420, 300, 530, 410};

class StrokeScriptShow : public e2e::BoardSlideTest {};

int CountNear(const CImageData& picture, DWORD crWanted)
{
    int n = 0;
    for (int y = kCharacterArea.top; y < kCharacterArea.bottom && y < picture.m_nHeight; ++y) {
        for (int x = kCharacterArea.left; x < kCharacterArea.right && x < picture.m_nWidth; ++x)
            n += e2e::ChannelDistance(picture.GetPixel(x, y) & 0xFFFFFF, crWanted) < 40 ? 1 : 0;
    }
    return n;
}

TEST_F(StrokeScriptShow, TheCharacterComesBackWithItsStrokesAndItsAction)
{
    CQLDoc* pDoc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSampleSavedAs(DocPath("stroke.lmd"), pDoc));
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kStrokesSlide);
    ASSERT_NE(pBoard, nullptr);
    auto* pScript = e2e::FindOnBoard<CPgHanziScript>(pBoard);
    ASSERT_NE(pScript, nullptr);
    const CChineseStroke& stroke = pScript->Stroke();
    EXPECT_EQ(stroke.GetCharacter(), kSampleStrokeCharacter);
    ASSERT_EQ(stroke.GetStrokeCount(), 2);
    EXPECT_EQ(stroke.GetStroke(0).nCount, 13);
    EXPECT_EQ(stroke.GetStroke(1).nCount, 13);
    EXPECT_EQ(stroke.GetRecordSize(), 192u);
    EXPECT_FALSE(pScript->IsRotatable());
    auto* pSlides = dynamic_cast<CRichTextObj*>(pDoc->GetPageContainer(kPageKindSlides));
    CPageInfo* pPage = pSlides->GetPage(kStrokesSlide);
    ASSERT_NE(pPage, nullptr);
    BOOL bWrites = FALSE;
    for (int i = 0; i < pPage->GetAnimationItemCount(); ++i) {
        const SXBuild* pBuild = pPage->GetAnimationItem(i);
        bWrites = bWrites || (EffectClassOf(pBuild->effect.dwEffect) == kEffectStroke &&
                              pBuild->nParagraphId == pScript->GetHandle()->GetObjectId());
    }
    EXPECT_TRUE(bWrites);
    ExpectResavedToTheSameBytes(pDoc, "stroke");
}

TEST_F(StrokeScriptShow, TheShowEndsTheSlideWithTheCharacterWritten)
{
    e2e::ShowFrames frames;
    ASSERT_NO_FATAL_FAILURE(PlayShowOfSlide(kStrokesSlide, e2e::ShowPictures::LastAndStill, frames));
    EXPECT_GT(CountNear(frames.last, kWrittenPixel), 150);
    EXPECT_EQ(CountNear(frames.last, kBlackPixel), 0);
    EXPECT_GT(CountNear(frames.still, kBlackPixel), 150);
    EXPECT_EQ(CountNear(frames.still, kWrittenPixel), 0);
}

} // namespace stroke_script_show_test
