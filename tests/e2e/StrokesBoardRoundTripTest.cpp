// The strokes and curves slide's board, saved and opened again: its marks come back on the
// elements they mark, its curves keep their control points, and saving the reopened deck again
// gives the same bytes.
#include <gtest/gtest.h>

#include <iterator>

#include "Pg/shapes/PgAngleFlagIF.h"
#include "Pg/shapes/PgArrowIF.h"
#include "Pg/shapes/PgBezier4PtsArrowIF.h"
#include "Pg/shapes/PgHandDrawIF.h"
#include "Pg/shapes/PgHeightLineFootIF.h"
#include "Pg/shapes/PgTriangleIF.h"
#include "samples/SampleDeckStrokes.h"
#include "tests/e2e/E2eBoardSlide.h"

namespace strokes_board_round_trip_test {

// The test takes elements by class from the board of the deck that was saved and reopened, and
// compares their geometry with the constants of the sample headers. The shared base does the
// saving, opening and byte comparison, so the fixture adds nothing. The triangle comes first
// because the arc's vertex is then looked up on it.
class StrokesBoardRoundTrip : public e2e::BoardSlideTest {};

TEST_F(StrokesBoardRoundTrip, TheMarksAndCurvesComeBackAndASecondSaveGivesTheSameBytes)
{
    CQLDoc* pDoc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSampleSavedAs(DocPath("strokes.lmd"), pDoc));
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kStrokesSlide);
    ASSERT_NE(pBoard, nullptr);
    auto* pTriangle = e2e::FindOnBoard<CPgTriangleIF>(pBoard);
    ASSERT_NE(pTriangle, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pTriangle->VertexPos(i).x, kSampleStrokesTriangle[i].x);
        EXPECT_EQ(pTriangle->VertexPos(i).y, kSampleStrokesTriangle[i].y);
    }
    // The triangle's corners are read before this call, so they are the values that came from the
    // file; the marks are read after it.
    pBoard->RecomputeAll();
    auto* pArc = e2e::FindOnBoard<CPgAngleFlagIF>(pBoard);
    ASSERT_NE(pArc, nullptr);
    // The pointers are compared, not the positions: the arc must hang on the reopened triangle's
    // own vertex.
    EXPECT_EQ(pArc->GetVertex(), pTriangle->GetVertex(0));
    EXPECT_TRUE(pArc->IsInner());
    EXPECT_EQ(pArc->GetRadius(), 450);
    EXPECT_EQ(pArc->GetFillStyle()->nType, kFillSolid);

    // The foot of the altitude from C stands on AB below C.
    auto* pFoot = e2e::FindOnBoard<CPgHeightLineFootIF>(pBoard);
    ASSERT_NE(pFoot, nullptr);
    EXPECT_DOUBLE_EQ(pFoot->GetSize(), 200.0);
    // A's y and C's x are enough to fix the foot because AB is level.
    EXPECT_EQ(pFoot->GetBaseCorner().y, kSampleStrokesTriangle[0].y);
    EXPECT_EQ(pFoot->GetLegCorner().x, kSampleStrokesTriangle[2].x);

    auto* pArrow = e2e::FindOnBoard<CPgArrowIF>(pBoard);
    ASSERT_NE(pArrow, nullptr);
    EXPECT_EQ(pArrow->GetTip().x, kSampleArrowPoint.x);
    EXPECT_EQ(pArrow->Head().nRotation, -4500);

    auto* pCurve = e2e::FindOnBoard<CPgBezierIF>(pBoard);
    ASSERT_NE(pCurve, nullptr);
    // Fatal, since index 4 is read next. That point is the second anchor, so the nine points
    // include more than anchors.
    ASSERT_EQ(pCurve->GetCount(), 9);
    EXPECT_EQ(pCurve->PointPos(4).x, kSampleBezierAnchors[1].x);
    auto* pArrowed = e2e::FindOnBoard<CPgBezier4PtsArrowIF>(pBoard);
    ASSERT_NE(pArrowed, nullptr);
    EXPECT_EQ(pArrowed->PointPos(4).x, kSampleArrowedBezierTo.x);
    auto* pFreehand = e2e::FindOnBoard<CPgHandDrawIF>(pBoard);
    ASSERT_NE(pFreehand, nullptr);
    EXPECT_EQ(pFreehand->GetKind(), kPgHandDrawClosedSpline);
    // Closing the spline adds no point to the count.
    EXPECT_EQ(pFreehand->GetCount(), static_cast<int>(std::size(kSampleFreehandPath)));

    ExpectResavedToTheSameBytes(pDoc, "strokes");
}

} // namespace strokes_board_round_trip_test
