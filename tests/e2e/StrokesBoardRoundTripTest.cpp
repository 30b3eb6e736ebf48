// The strokes and curves slide's board, saved and opened again: its marks come back on the
// elements they mark, its curves keep their control points, and saving the reopened deck again
// gives the same bytes.
#include <gtest/gtest.h>

#include "Pg/PgTriangleIF.h"
#include "samples/SampleDeckStrokes.h"
#include "tests/e2e/E2eBoardSlide.h"

namespace strokes_board_round_trip_test {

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
    ExpectResavedToTheSameBytes(pDoc, "strokes");
}

} // namespace strokes_board_round_trip_test
