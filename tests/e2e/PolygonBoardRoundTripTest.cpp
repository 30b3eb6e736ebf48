// The polygons of the sample's geometry board, saved and opened again: they come back where
// they were drawn, on the same parents, and a triangle vertex dragged on the reopened board
// takes the midpoints of its sides and their segment with it.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/shapes/PgNRightPolyIF.h"
#include "Pg/shapes/PgParallelogramIF.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/shapes/PgPtOnPolygonIF.h"
#include "Pg/shapes/PgRoundRectIF.h"
#include "Pg/shapes/PgTriangleIF.h"
#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "platform/base/String.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckGeometry.h"
#include "samples/SampleDeckPolygons.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eBoardSlide.h"

namespace polygon_board_round_trip_test {


// Checks the geometry board of the sample deck after a save and a reopening, both at rest and
// under a mouse drag. Reopened makes that round trip for each test, so the checks read loaded
// elements. FirstPolygon then finds the triangle, and the rest is addressed by fixed steps from
// it: two midpoints, the segment between them, the hexagon, a point on it, the parallelogram and
// the rounded rectangle. Adding or reordering polygons in the sample shifts these steps.
class PolygonBoardRoundTrip : public e2e::RenderAppTest {
protected:
    // The polygons follow the point construction and the letters; the first is the triangle.
    static size_t FirstPolygon(CPgCollect* pBoard)
    {
        const std::vector<CPgBase*>& elements = pBoard->GetObjects();
        for (size_t i = 0; i < elements.size(); ++i) {
            if (dynamic_cast<CPgTriangleIF*>(elements[i]->GetImpl()) != nullptr)
                return i;
        }
        // With no triangle on the board the result is 0, the same as for a triangle in first
        // place. The first test rejects 0 by its lower bound, the second by asking for a triangle
        // at that index.
        return 0;
    }
    // The sample written, opened, saved and opened again.
    CQLDoc* Reopened()
    {
        // Each step that fails gives null, so a test needs one check on the result instead of one
        // for each step.
        const std::string strDeck = DocPath("Sample.lmd");
        if (!e2e::WriteSampleDeckCopy(strDeck))
            return nullptr;
        CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
        if (pDoc == nullptr)
            return nullptr;
        pDoc->SetModifiedFlag(TRUE);
        const std::string strSaved = DocPath("polygons.lmd");
        // The outcome is kept until the document has been closed, which happens whether or not the
        // save worked. Only a deck that was saved is opened again.
        const BOOL bSaved = pDoc->DoSave(Utf8ToUtf16(strSaved), TRUE);
        pDoc->OnCloseDocument();
        return bSaved ? OpenRenderDocument(*m_pApp, strSaved) : nullptr;
    }
};

// Compares x and y separately and without stopping the test, so a failure shows which coordinate
// is off and later points are still checked.
void ExpectAt(POINT pt, POINT expected)
{
    EXPECT_EQ(pt.x, expected.x);
    EXPECT_EQ(pt.y, expected.y);
}

TEST_F(PolygonBoardRoundTrip, ThePolygonsComeBackOnTheirParents)
{
    CQLDoc* pDoc = Reopened();
    ASSERT_NE(pDoc, nullptr);
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kGeometrySlide);
    ASSERT_NE(pBoard, nullptr);
    const size_t nFirstPolygon = FirstPolygon(pBoard);
    // The bound is strict: with n sample points the triangle's index must be at least n + 13. This
    // catches elements lost ahead of the polygons, which the relative steps below would not
    // notice.
    ASSERT_GT(nFirstPolygon, std::size(kSamplePoints) + 3 + 9);
    auto* pTriangle = e2e::BoardElementAt<CPgTriangleIF>(pBoard, nFirstPolygon);
    ASSERT_NE(pTriangle, nullptr);
    ExpectAt(pTriangle->VertexPos(0), POINT{2720, 4950});
    ExpectAt(pTriangle->VertexPos(1), POINT{2560, 6050});
    ExpectAt(pTriangle->VertexPos(2), POINT{3040, 6050});
    auto* pMidAB = e2e::BoardElementAt<CPgPtLineCenterIF>(pBoard, nFirstPolygon + 1);
    auto* pMidAC = e2e::BoardElementAt<CPgPtLineCenterIF>(pBoard, nFirstPolygon + 2);
    auto* pMidLine = e2e::BoardElementAt<CPgDepend2PtLineIF>(pBoard, nFirstPolygon + 3);
    ASSERT_TRUE(pMidAB != nullptr && pMidAC != nullptr && pMidLine != nullptr);
    // Halfway between the loaded corners (2720, 4950) and (2560, 6050) lies (2640, 5500); towards
    // (3040, 6050) it is (2880, 5500).
    ExpectAt(pMidAB->Pos(), kSampleTriangleMidAB);
    ExpectAt(pMidAC->Pos(), kSampleTriangleMidAC);
    // Pointers are compared, not positions: the segment must hold the very midpoint elements of
    // this board. A copy in the same place would look right but would not follow a drag.
    EXPECT_EQ(pMidLine->GetStartPoint(), pBoard->GetObjects()[nFirstPolygon + 1]);
    EXPECT_EQ(pMidLine->GetEndPoint(), pBoard->GetObjects()[nFirstPolygon + 2]);
    // The midpoint has to be tied to the triangle's vertex by object id, so that the link itself
    // is shown to have been restored and not just the place.
    EXPECT_TRUE(pMidAB->DependsOn(pTriangle->GetVertex(0)->GetObjectId()));

    auto* pHexagon = e2e::BoardElementAt<CPgNRightPolyIF>(pBoard, nFirstPolygon + 4);
    ASSERT_NE(pHexagon, nullptr);
    EXPECT_EQ(pHexagon->GetVertexCount(), 6);
    ExpectAt(pHexagon->GetCentre(), kSampleHexagonCentre);
    EXPECT_EQ(pHexagon->GetRadius(), kSampleHexagonRadius);
    // The first vertex lies level with the centre, one radius to its right, which pins the
    // hexagon's turn as well as its size.
    ExpectAt(pHexagon->VertexPos(0), POINT{kSampleHexagonCentre.x + kSampleHexagonRadius, kSampleHexagonCentre.y});
    EXPECT_EQ(pHexagon->GetFillStyle()->nType, kFillSolid);
    auto* pOnHexagon = e2e::BoardElementAt<CPgPtOnPolygonIF>(pBoard, nFirstPolygon + 5);
    ASSERT_NE(pOnHexagon, nullptr);
    // The parent is checked by id and the side by its index, because being on the hexagon doesn't
    // tell which side the point belongs to.
    EXPECT_TRUE(pOnHexagon->DependsOn(pBoard->GetObjects()[nFirstPolygon + 4]->GetObjectId()));
    EXPECT_EQ(pOnHexagon->GetEdgeIndex(), 5);

    auto* pParallelogram = e2e::BoardElementAt<CPgParallelogramIF>(pBoard, nFirstPolygon + 6);
    ASSERT_NE(pParallelogram, nullptr);
    // Drawn out over its box: the top edge from a third of the width, the bottom one to it.
    ExpectAt(pParallelogram->VertexPos(0), POINT{7100, 4950});
    // The box runs from x 6700 to 7900, and a third of its width is 400. The top edge therefore
    // starts at 7100 and the bottom one ends at 7500, leaving both edges 800 long.
    ExpectAt(pParallelogram->VertexPos(1), POINT{7900, 4950});
    ExpectAt(pParallelogram->VertexPos(2), POINT{7500, 5450});
    ExpectAt(pParallelogram->VertexPos(3), POINT{6700, 5450});
    auto* pRoundRect = e2e::BoardElementAt<CPgRoundRectIF>(pBoard, nFirstPolygon + 7);
    ASSERT_NE(pRoundRect, nullptr);
    // The ratios are read one by one, so a single value lost or shifted in the file is noticed.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(pRoundRect->GetRatio(i), 50);
    pDoc->OnCloseDocument();
}

TEST_F(PolygonBoardRoundTrip, ATriangleVertexDraggedAfterReopeningTakesTheMidLine)
{
    CQLDoc* pDoc = Reopened();
    ASSERT_NE(pDoc, nullptr);
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kGeometrySlide);
    ASSERT_NE(pBoard, nullptr);
    const size_t nFirstPolygon = FirstPolygon(pBoard);
    auto* pTriangle = e2e::BoardElementAt<CPgTriangleIF>(pBoard, nFirstPolygon);
    ASSERT_NE(pTriangle, nullptr);
    // A copy of the position before the drag; the mouse points and the expected result are all
    // reckoned from it, while the triangle itself moves.
    const POINT a = pTriangle->VertexPos(0);
    pBoard->SetSelected(TRUE);
    // The board is selected first and its inner selection then emptied, so the press below starts
    // with no element picked beforehand.
    pBoard->ClearSelection();
    ASSERT_TRUE(pBoard->OnLButtonDown(0, a.x, a.y));
    // Offsets count from the starting point and don't add up: from (2720, 4950) the mouse goes to
    // (2820, 4900) and then to (2920, 4850), where it is released.
    ASSERT_TRUE(pBoard->OnMouseMove(0, a.x + 100, a.y - 50));
    ASSERT_TRUE(pBoard->OnMouseMove(0, a.x + 200, a.y - 100));
    ASSERT_TRUE(pBoard->OnLButtonUp(0, a.x + 200, a.y - 100));
    ExpectAt(pTriangle->VertexPos(0), POINT{a.x + 200, a.y - 100});
    // Another corner must stay put, which tells a dragged vertex from a triangle moved as a whole.
    ExpectAt(pTriangle->VertexPos(1), POINT{2560, 6050});
    // With the vertex now at (2920, 4850), halfway to (2560, 6050) is (2740, 5450), and halfway to
    // (3040, 6050) is (2980, 5450). Each midpoint moves by half the drag.
    ExpectAt(e2e::BoardElementAt<CPgPtLineCenterIF>(pBoard, nFirstPolygon + 1)->Pos(), POINT{2740, 5450});
    ExpectAt(e2e::BoardElementAt<CPgPtLineCenterIF>(pBoard, nFirstPolygon + 2)->Pos(), POINT{2980, 5450});
    auto* pMidLine = e2e::BoardElementAt<CPgDepend2PtLineIF>(pBoard, nFirstPolygon + 3);
    ASSERT_NE(pMidLine, nullptr);
    // The segment depends on the midpoints, which depend on the triangle, so its ends show that
    // the change passed through both levels.
    ExpectAt(pMidLine->Point1(), POINT{2740, 5450});
    ExpectAt(pMidLine->Point2(), POINT{2980, 5450});
    pDoc->OnCloseDocument();
}

} // namespace polygon_board_round_trip_test
