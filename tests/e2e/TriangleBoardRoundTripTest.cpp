// The triangles slide's board, saved and opened again: the three triangles keep their shapes,
// the colour control comes back on its constant and its triangle and still paints it, the
// fills follow their points and circles, and saving the reopened deck again gives the same
// bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pg/shapes/PgColorControlIF.h"
#include "Pg/shapes/PgFillIF.h"
#include "Pg/shapes/PgPictureIF.h"
#include "Pg/shapes/PgPolygonRotateBySelPtIF.h"
#include "Pg/shapes/RgnCombineFill.h"
#include "Pg/shapes/PgShapedTriangles.h"
#include "Pg/shapes/PgTriangleLines.h"
#include "Pg/shapes/PgVarIF.h"
#include "graphics/GifPlayer.h"
#include "graphics/PictureRef.h"
#include "samples/SampleBoardPictures.h"
#include "samples/SampleDeckTriangles.h"
#include "tests/e2e/E2eBoardSlide.h"

namespace triangle_board_round_trip_test {

class TriangleBoardRoundTrip : public e2e::BoardSlideTest {};

TEST_F(TriangleBoardRoundTrip, TheTrianglesAndTheirColourComeBackAndASecondSaveGivesTheSameBytes)
{
    CQLDoc* pDoc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSampleSavedAs(DocPath("triangles.lmd"), pDoc));
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kTrianglesSlide);
    ASSERT_NE(pBoard, nullptr);
    EXPECT_EQ(pBoard->GetObjects().size(), static_cast<size_t>(kSampleTriangleElements + 1)) << "and the constant's mark";
    auto* pEquilateral = e2e::FindOnBoard<CPgDBTriangleIF>(pBoard);
    auto* pIsoscelesRight = e2e::FindOnBoard<CPgDYZJTriangleIF>(pBoard);
    auto* pRight = e2e::FindOnBoard<CPgZJTriangleIF>(pBoard);
    auto* pControl = e2e::FindOnBoard<CPgColorControlIF>(pBoard);
    ASSERT_NE(pEquilateral, nullptr);
    ASSERT_NE(pIsoscelesRight, nullptr);
    ASSERT_NE(pRight, nullptr);
    ASSERT_NE(pControl, nullptr);
    // A 1600-wide equilateral drag: side 1600, height RoundToInt (1600 x 0.866) = 1386.
    const POINT s = kSampleEquilateralFrom;
    EXPECT_EQ(pEquilateral->VertexPos(0).x, s.x + 800);
    EXPECT_EQ(pEquilateral->VertexPos(1).y, s.y + 1386);
    EXPECT_EQ(pIsoscelesRight->VertexPos(2).y - pIsoscelesRight->VertexPos(0).y, 800);
    EXPECT_EQ(pRight->VertexPos(0).x, kSampleRightFrom.x);
    EXPECT_EQ(pRight->VertexPos(0).y, kSampleRightTo.y);

    EXPECT_EQ(pControl->GetTarget(), pEquilateral->GetHandle());
    ASSERT_NE(pControl->GetSource(), nullptr);
    EXPECT_DOUBLE_EQ(PgVarOf(pControl->GetSource())->GetValue(), kSampleColourValue);
    EXPECT_EQ(pEquilateral->GetLineStyle()->crColor, RGB(63, 0, 255));
    EXPECT_EQ(pEquilateral->GetEdge(0)->GetImpl()->GetLineStyle()->crColor, RGB(63, 0, 255));

    // The fills follow their points and circles again: the point fill covers the middle of its
    // four points, the lens the middle between the two circles but not their outer sides.
    auto* pPointFill = e2e::FindOnBoard<CPgPtPolygonFillIF>(pBoard);
    auto* pLens = e2e::FindOnBoard<CPgRgnCombineFillIF>(pBoard);
    ASSERT_NE(pPointFill, nullptr);
    ASSERT_NE(pLens, nullptr);
    EXPECT_EQ(pPointFill->GetPainter()->GetCount(), 4);
    EXPECT_EQ(pLens->GetPainter()->GetMode(), 1);
    pBoard->RecomputeAll();
    EXPECT_EQ(pPointFill->HitTest(POINT{4900, 5700}, 0, 0), -1);
    const POINT ptBetween = {(kSampleLensLeft.x + kSampleLensRight.x) / 2, kSampleLensLeft.y};
    EXPECT_EQ(pLens->HitTest(ptBetween, 0, 0), -1);
    EXPECT_EQ(pLens->HitTest(POINT{kSampleLensLeft.x - kSampleLensRadius / 2, kSampleLensLeft.y}, 0, 0), 0);

    // The right triangle's altitude from its right angle, the isosceles right triangle's
    // median and the equilateral triangle's mid-line follow their triangles again.
    const std::vector<CPgTriangleHMDIF*> lines = e2e::AllOnBoard<CPgTriangleHMDIF>(pBoard);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->GetLineKind(), kPgTriangleAltitude);
    EXPECT_EQ(lines[0]->GetVertex(0), pRight->GetVertex(0));
    EXPECT_EQ(lines[1]->GetLineKind(), kPgTriangleMedian);
    EXPECT_EQ(lines[1]->Point2().x, (kSampleIsoscelesRightFrom.x + kSampleIsoscelesRightTo.x) / 2);
    auto* pMidLine = e2e::FindOnBoard<CPgTriangleMidPosLineIF>(pBoard);
    ASSERT_NE(pMidLine, nullptr);
    EXPECT_EQ(pMidLine->GetVertex(0), pEquilateral->GetVertex(0));

    // The pictures come back with their files from the document's store: the still one at its
    // corner, the GIF with its three frames, its turned copy on the GIF.
    const std::vector<CPgPictureIF*> pictures = e2e::AllOnBoard<CPgPictureIF>(pBoard);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0]->VertexPos(0).x, kSamplePngCorner.x);
    EXPECT_EQ(pictures[0]->VertexPos(0).y, kSamplePngCorner.y);
    EXPECT_EQ(pictures[0]->GetPictureFilePath().Right(4), CString(u".png"));
    // The store is read after the boards: the GIF state is taken again as the picture draws.
    pictures[1]->GetPictureRef().RefreshGifState();
    ASSERT_TRUE(pictures[1]->GetPictureRef().IsGif());
    CGifPlayer player;
    const POINT corners[kGifCorners] = {};
    ASSERT_TRUE(player.Load(pictures[1]->GetPictureFilePath().GetString(), corners));
    EXPECT_EQ(player.GetFrameCount(), static_cast<UINT>(kSampleGifFrames));
    auto* pTurned = e2e::FindOnBoard<CPgPolygonRotateBySelPtIF>(pBoard);
    ASSERT_NE(pTurned, nullptr);
    EXPECT_EQ(pTurned->GetRotateSource(), pictures[1]->GetHandle());

    ExpectResavedToTheSameBytes(pDoc, "triangles");
}

} // namespace triangle_board_round_trip_test
