// The polygon base, free polygons and points on polygons: edge numbering, hit test, reshaping,
// rotating and scaling from saved positions, measures, records and their damaged forms.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "Pg/board/PgDragRecord.h"
#include "Pg/tests/PgPolygonFixture.h"
#include "framework/FormatRecord.h"
#include "framework/UndoRedo.h"
#include "graphics/FillStyle.h"
#include "platform/base/Time.h"

namespace pgpolygontest {

using namespace pgtest;

// Builds polygons through the shared fixture and checks them through their implementation object,
// from single vertices and edges up to whole boards read from a stream. Edge k runs from vertex k
// + 1 to vertex k + 2, counted round the ring, and the hit codes, edge parameters and stored
// records are all checked against that numbering. Damaged input is made by patching the vertex
// count in a correctly written record. Drags go either straight to the shape or through the
// board's mouse handlers, which also have to carry the points that depend on the shape.
TEST_F(PgPolygon, EdgeKJoinsTheTwoVerticesAfterVertexK)
{
    CPgBase* pTriangle = AddPolygonAt({{0, 0}, {1000, 0}, {0, 1000}});
    auto* pImpl = Shape(pTriangle);
    const struct {
        int nEdge;
        int nFirst;
        int nSecond;
    } kEdges[] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};
    for (const auto& edge : kEdges) {
        SCOPED_TRACE(edge.nEdge);
        auto* pLine = ImplOf<CPgLineIFBase>(pImpl->GetEdge(edge.nEdge));
        // The ends are compared as pointers: an edge refers to the polygon's own vertex objects
        // and holds no copies of them, so it follows when a vertex moves.
        EXPECT_EQ(pLine->GetStartPoint(), pImpl->GetVertex(edge.nFirst));
        EXPECT_EQ(pLine->GetEndPoint(), pImpl->GetVertex(edge.nSecond));
        EXPECT_EQ(pLine->StartArrow().byKind, 0);
        EXPECT_EQ(pImpl->GetEdge(edge.nEdge)->GetOwner(), pTriangle);
    }
    EXPECT_EQ(Point(pImpl->GetVertex(0))->GetRadius(), 0) << "vertices are never drawn as points";
    EXPECT_TRUE(pImpl->DependsOn(pImpl->GetVertex(2)->GetObjectId()));
    EXPECT_EQ(pImpl->FindSubObjectById(pImpl->GetEdge(1)->GetObjectId()), pImpl->GetEdge(1));
    // The mean of the three vertices: 1000 / 3 on each axis, kept as the whole number 333.
    ExpectPoint(*pImpl->GetRefPointPtr(), 333, 333);
}

TEST_F(PgPolygon, AVertexWinsOverAnEdgeAndAnEdgeHitMoves)
{
    CPgBase* pSquare = AddPolygonAt({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    auto* pImpl = Shape(pSquare);
    // A vertex hit answers with the vertex index as its code, an edge hit with the vertex count
    // plus the edge index, so edge 3 of the square gives 7. The middle of the square is a miss:
    // only the outline is hit.
    const struct {
        POINT pt;
        int nAnswer;
        int nCode;
    } kHits[] = {
        {{40, 20}, kPgHitHandle, 0},       // within 51 of vertex 0, on edge 3 (vertex 0 to 1)
        {{1000, 1030}, kPgHitHandle, 2},
        {{500, 10}, kPgHitInside, 4 + 3},  // edge 3 joins vertex 0 and vertex 1
        {{990, 500}, kPgHitInside, 4 + 0},
        {{500, 500}, kPgHitMiss, 0},
        {{3000, 3000}, kPgHitMiss, 0},
    };
    for (const auto& hit : kHits) {
        SCOPED_TRACE(testing::Message() << hit.pt.x << "," << hit.pt.y);
        // HitTest comes first because it leaves the code that GetHitCode returns. The code means
        // nothing without the answer: 0 stands for vertex 0 and also accompanies a miss.
        EXPECT_EQ(pImpl->HitTest(hit.pt, 0, 0), hit.nAnswer);
        EXPECT_EQ(pImpl->GetHitCode(), hit.nCode);
    }
}

TEST_F(PgPolygon, AFrameDragScalesBothAxesByOneFactorAndRotationComesBackExactly)
{
    CPgBase* pShape = AddPolygonAt({{1000, 1000}, {3000, 1000}, {2000, 2000}});
    auto* pImpl = Shape(pShape);
    // The bottom-right frame handle (index 8) dragged right by 1000: the box keeps 2 : 1.
    Reshape(pImpl, (8 + 1) << 20, POINT{3000, 2000}, POINT{4000, 2500});
    ExpectPoint(VertexOf(pShape, 0), 1000, 1000);
    ExpectPoint(VertexOf(pShape, 1), 4000, 1000);
    // The box was 2000 wide and grows to 3000, a factor of 1.5 about its fixed top-left corner
    // (1000, 1000). Vertex 2 lay 1000 away on both axes and now lies 1500 away.
    ExpectPoint(VertexOf(pShape, 2), 2500, 2500);

    const std::vector<POINT> before = {VertexOf(pShape, 0), VertexOf(pShape, 1), VertexOf(pShape, 2)};
    const int nRotation = pImpl->GetRotation();
    PgDragRecord record;
    record.ptCentre = POINT{2000, 1500};
    pImpl->BeginRotate(&record);
    // The first step, so step and total agree: a sixth of pi is 30 degrees, or 3000 in the
    // rotation's hundredths of a degree.
    record.dStepAngle = record.dTotalAngle = std::numbers::pi / 6.0;
    pImpl->RotateStep(&record);
    EXPECT_EQ(pImpl->GetRotation(), nRotation + 3000);
    // Shows that the shape really turned; otherwise the exact return below would prove nothing.
    EXPECT_NE(VertexOf(pShape, 1).x, before[1].x);
    record.dStepAngle = -std::numbers::pi / 6.0;
    // The step turns back by 30 degrees, which brings the total to zero. Positions follow from the
    // ones saved at BeginRotate, so the rounding of the first step does not remain in the result.
    record.dTotalAngle = 0.0;
    pImpl->RotateStep(&record);
    pImpl->EndRotate(&record);
    for (int i = 0; i < 3; ++i)
        ExpectPoint(VertexOf(pShape, i), before[static_cast<size_t>(i)].x, before[static_cast<size_t>(i)].y);
    // The step of -30 degrees counts as 33000, and the sum is not reduced: a full turn of 36000
    // stays in the stored rotation although the shape is back where it was.
    EXPECT_EQ(pImpl->GetRotation(), nRotation + 3000 + 33000) << "each step adds its angle in 0 ... 35999";
}

TEST_F(PgPolygon, MeasuresAreInMillimetresAndOnlyThreeOrFourVerticesHaveAnArea)
{
    // 1024 units are 25.4 mm.
    CPgBase* pTriangle = AddPolygonAt({{0, 0}, {1024, 0}, {0, 1024}});
    // Two legs of 25.4 mm and a hypotenuse of 25.4 times the root of 2, about 35.92 mm.
    EXPECT_NEAR(Shape(pTriangle)->GetPerimeter(), 25.4 * 2 + 35.92, 0.01);
    EXPECT_NEAR(Shape(pTriangle)->GetArea(), 25.4 * 25.4 / 2, 0.05);

    // A quadrilateral's area is half the product of its diagonals times the sine between them.
    CPgBase* pKite = AddPolygonAt({{0, 0}, {1024, -512}, {2048, 0}, {1024, 1024}});
    double dArea = 0.0;
    ASSERT_TRUE(Shape(pKite)->ComputeArea(&dArea));
    // The diagonals are 2048 and 1536 units long, 50.8 and 38.1 mm, and cross at a right angle, so
    // the sine is 1. Only the size is compared, not the sign.
    EXPECT_NEAR(std::fabs(dArea), 50.8 * 38.1 / 2, 0.01);

    CPgBase* pPentagon = AddPolygonAt({{0, 0}, {1000, 0}, {1200, 800}, {500, 1200}, {-200, 800}});
    // A value no calculation here would give, so that a write to the output shows up.
    dArea = 7.0;
    EXPECT_FALSE(Shape(pPentagon)->ComputeArea(&dArea));
    EXPECT_EQ(dArea, 7.0) << "no area, the value untouched";
}

TEST_F(PgPolygon, APointOnAnEdgeKeepsItsParameterWhenAVertexIsDraggedOnTheBoard)
{
    CPgBase* pTriangle = AddPolygonAt({{0, 0}, {1000, 0}, {0, 1000}});
    CPgBase* pPoint = AddPointOnPolygon(pTriangle, POINT{250, 40});
    ASSERT_NE(pPoint, nullptr);
    auto* pOnEdge = ImplOf<CPgPtOnPolygonIF>(pPoint);
    EXPECT_EQ(pOnEdge->GetEdgeIndex(), 2) << "edge 2 runs from vertex 0 to vertex 1";
    EXPECT_DOUBLE_EQ(pOnEdge->GetParameter(), 0.25);
    // The click at (250, 40) lay 40 units off the edge; the point is dropped onto it at right
    // angles.
    ExpectPoint(PosOf(pPoint), 250, 0);
    EXPECT_TRUE(pOnEdge->DependsOn(Shape(pTriangle)->GetVertex(1)->GetObjectId()));

    // The board selects the triangle, then drags its vertex 1 to (2000, 0): the free vertex
    // hands the drag to its polygon.
    m_pBoard->SetSelected(TRUE);
    m_pBoard->ClearSelection();
    m_pBoard->AddToSelection(pTriangle);
    m_doc.Doc().ResetUndoJournal();
    ASSERT_TRUE(m_pBoard->OnLButtonDown(0, 1000, 0));
    // Several moves lead to the final place; the vertex must end exactly at (2000, 0), with no
    // error added up on the way.
    for (POINT pt : {POINT{1300, 0}, POINT{1700, 0}, POINT{2000, 0}})
        m_pBoard->OnMouseMove(0, pt.x, pt.y);
    ASSERT_TRUE(m_pBoard->OnLButtonUp(0, 2000, 0));
    ExpectPoint(VertexOf(pTriangle, 1), 2000, 0);
    ExpectPoint(VertexOf(pTriangle, 0), 0, 0);
    EXPECT_EQ(pOnEdge->GetEdgeIndex(), 2);
    // The parameter 0.25 is kept, not the distance from vertex 0: the edge has doubled, so the
    // point moves from 250 to 500.
    ExpectPoint(PosOf(pPoint), 500, 0);
    EXPECT_EQ(Shape(pTriangle)->BoundRect().right, 2000);
    EXPECT_EQ(Shape(pTriangle)->GetHitCode(), -1) << "the drag is over";
}

TEST_F(PgPolygon, APointWhoseProjectionMissesBothEdgesGoesToTheNearestEdgesStart)
{
    CPgBase* pTriangle = AddPolygonAt({{0, 0}, {1000, 0}, {0, 1000}});
    // Both start at values that are no valid result, so an output left unwritten would be noticed.
    double t = -1.0;
    int nEdge = -1;
    // Beyond vertex 1 along the x axis: on no edge between its ends.
    Shape(pTriangle)->LocateOnEdges(POINT{1400, -100}, &t, &nEdge);
    // The projection falls at 1.4 on edge 2, at -0.25 on edge 0 and at 1.1 on edge 1, each outside
    // 0 to 1. The lines through these edges are 100, about 212 and 1400 units away, so edge 2 is
    // chosen.
    EXPECT_EQ(nEdge, 2) << "the nearest edge";
    EXPECT_EQ(t, 0.0) << "at its first end, vertex 0";
    // A degenerate edge gives the parameter 1.
    EXPECT_EQ(PgEdgeParameter(POINT{5, 5}, POINT{3, 3}, POINT{3, 3}, nullptr), 1.0);

    PgCreateParams params;
    params.wImplClass = CPgPtOnPolygonIF::kTypeId;
    EXPECT_TRUE(ThrowsException([&] { (void)CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard); }))
        << "a point on a polygon needs its polygon";
}

TEST_F(PgPolygon, RecordsKeepTheSubElementIdsAndAStoredCountOutsideItsRangeFailsTheLoad)
{
    CPgBase* pShape = AddPolygonAt({{0, 0}, {1000, 0}, {1000, 500}, {0, 500}});
    auto* pImpl = Shape(pShape);
    CMemFile file;
    CEasyFile stream(&file);
    ASSERT_TRUE(pImpl->SaveToStream(&stream));
    // The vertex count stands behind the first 88 bytes and takes 4; the sub-elements follow with
    // 4 * 124 and 4 * 268 bytes, 1660 in all. The patched records below rely on the offset 88.
    EXPECT_EQ(file.GetLength(), 88u + 4 + 4 * 124 + 4 * 268);

    // Created with a count of 0: the four vertices must come from the stream.
    CPgBase* pLoaded = CreatePgObject(CPgPolygonIF::kTypeId, 0, &m_doc.Doc(), m_pBoard);
    // Saving left the file's position at the end, so it has to be rewound before the record can be
    // read.
    file.SeekToBegin();
    ASSERT_TRUE(Shape(pLoaded)->LoadFromStream(&stream));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Shape(pLoaded)->GetVertex(i)->GetObjectId(), pImpl->GetVertex(i)->GetObjectId());
        EXPECT_EQ(Shape(pLoaded)->GetEdge(i)->GetObjectId(), pImpl->GetEdge(i)->GetObjectId());
        ExpectPoint(Shape(pLoaded)->VertexPos(i), pImpl->VertexPos(i).x, pImpl->VertexPos(i).y);
        // The loaded edges must be joined to the loaded polygon's own vertices, not to those of
        // the polygon that was saved.
        EXPECT_EQ(ImplOf<CPgLineIFBase>(Shape(pLoaded)->GetEdge(i))->GetStartPoint(), Shape(pLoaded)->GetVertex((i + 1) % 4));
    }
    EXPECT_TRUE(pImpl->IsSameGeometry(pLoaded));

    // Counts of 2, of 9000 and of more than the bytes hold are refused.
    for (LONG nCount : {2, 9000, 5}) {
        SCOPED_TRACE(nCount);
        CMemFile damaged;
        CEasyFile damagedStream(&damaged);
        // Each pass starts again from the good bytes, so the count is the only thing wrong with
        // them.
        file.SeekToBegin();
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        std::memcpy(&bytes[88], &nCount, sizeof(nCount));
        damaged.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        damaged.SeekToBegin();
        EXPECT_TRUE(ThrowsException([&] { (void)Shape(pLoaded)->LoadFromStream(&damagedStream); }));
    }
    // The element was made by this test, which also has to destroy it. The three failed loads
    // before must leave it in a state that allows this.
    DestroyDrawableObject(pLoaded);
}

TEST_F(PgPolygon, AFreePolygonClickedAloneLiesOnTheDefaultCircleWithoutTouchingTheProcessGenerator)
{
    // The layout depends on the current second, so the clock is held still for this test and moved
    // only by hand.
    lumora::CManualClockScope clock(0, 1268870400);
    CPgBase* pHexagon = AddShape(CPgPolygonIF::kTypeId, 6);
    auto* pImpl = ImplOf<CPgPolygonIF>(pHexagon);
    // The first number after this seed is noted and the seed set again. If creating the polygon
    // drew from the generator or reseeded it, the next number would differ.
    std::srand(77);
    const int nExpected = std::rand();
    std::srand(77);
    // A drag of only 10 units counts as a click and gives the default box: 30 mm are about 1209
    // units, so it reaches from (1000, 2000) to (2209, 3209).
    pImpl->OnCreateStart(1000, 2000, 0);
    pImpl->OnCreateDrag(1010, 2010, 0);
    pImpl->OnCreateEnd(1010, 2010, 0);
    EXPECT_EQ(std::rand(), nExpected) << "the process-wide generator is neither drawn from nor reseeded";
    // A 30 mm box from the click: radius 604 about (1604, 2604).
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const POINT v = VertexOf(pHexagon, i);
        EXPECT_NEAR(std::hypot(v.x - 1604.0, v.y - 2604.0), 604.0, 1.0);
    }
    std::vector<POINT> first(6);
    pImpl->GetVertexPositions(first.data());

    // Within the same second the layout repeats; a second later it changes.
    pImpl->PlaceVerticesOnCircle(1000, 2000, 2209, 3209);
    // The box just passed equals the click's default box, so only the clock can make a difference
    // between the layouts.
    std::vector<POINT> again(6);
    pImpl->GetVertexPositions(again.data());
    for (int i = 0; i < 6; ++i)
        ExpectPoint(again[static_cast<size_t>(i)], first[static_cast<size_t>(i)].x, first[static_cast<size_t>(i)].y);
    lumora::AdvanceManualClock(1000);
    pImpl->PlaceVerticesOnCircle(1000, 2000, 2209, 3209);
    pImpl->GetVertexPositions(again.data());
    // One changed x is enough; the vertices need not all move.
    BOOL bChanged = FALSE;
    for (int i = 0; i < 6; ++i)
        bChanged = bChanged || again[static_cast<size_t>(i)].x != first[static_cast<size_t>(i)].x;
    EXPECT_TRUE(bChanged);

    // A tall narrow box gives the small circle of its width, centred in the box.
    pImpl->PlaceVerticesOnCircle(0, 0, 200, 2000);
    // The smaller side decides: a width of 200 gives the radius 100, and the centre is (100,
    // 1000).
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(std::hypot(VertexOf(pHexagon, i).x - 100.0, VertexOf(pHexagon, i).y - 1000.0), 100.0, 1.0);
}

namespace {

std::vector<BYTE> BytesOf(CMemFile& file)
{
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    // Writing leaves the position at the end, so without the rewind nothing would be read. The
    // file is at its end again afterwards.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

} // namespace

TEST_F(PgPolygon, ABoardWhosePolygonStoresABadVertexCountFailsToLoadAndKeepsNoElement)
{
    CPgBase* pTriangle = DrawTriangle(POINT{1000, 1000}, POINT{1900, 1600});
    CMemFile boardFile;
    CEasyFile boardStream(&boardFile);
    ASSERT_TRUE(m_pBoard->SaveToStream(&boardStream));
    const std::vector<BYTE> board = BytesOf(boardFile);
    CMemFile elementFile;
    CEasyFile elementStream(&elementFile);
    ASSERT_TRUE(pTriangle->GetImpl()->SaveToStream(&elementStream));
    const std::vector<BYTE> element = BytesOf(elementFile);
    // The triangle's record is found by its own bytes, so the test need not know what the board
    // writes before it.
    const auto at = std::search(board.begin(), board.end(), element.begin(), element.end());
    ASSERT_NE(at, board.end()) << "the triangle's record stands in the board's";
    const size_t nCountAt = static_cast<size_t>(at - board.begin()) + 88;

    // The record as written loads; counts of 2, of 9000 and of more than the bytes hold do not.
    for (LONG nCount : {LONG{3}, LONG{2}, LONG{9000}, LONG{60}}) {
        SCOPED_TRACE(nCount);
        std::vector<BYTE> bytes = board;
        std::memcpy(&bytes[nCountAt], &nCount, sizeof(nCount));
        CPgCollect* pLoaded = m_doc.NewBoard(RECT{0, 0, 10000, 8000});
        // The file reads directly from the vector's memory without owning it, so bytes is declared
        // first and outlives it.
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CEasyFile stream(&file);
        // Stays FALSE when the load throws. A failure may be reported either way, by an exception
        // or by the return value.
        BOOL bLoaded = FALSE;
        const bool bThrown = ThrowsException([&] { bLoaded = pLoaded->LoadFromStream(&stream); });
        if (nCount == 3) {
            EXPECT_FALSE(bThrown);
            EXPECT_TRUE(bLoaded);
            ASSERT_EQ(pLoaded->GetObjects().size(), 1u);
            EXPECT_EQ(Shape(pLoaded->GetObjects()[0])->GetVertexCount(), 3);
        } else {
            EXPECT_TRUE(bThrown || !bLoaded) << "the load fails";
            EXPECT_TRUE(pLoaded->GetObjects().empty()) << "no element is left behind";
            // The draw order is checked apart from the element list, as an entry left in it would
            // refer to an element the board no longer holds.
            EXPECT_TRUE(pLoaded->GetDrawOrder().empty());
        }
        DestroyDrawableObject(pLoaded);
    }
}

// An element whose extent a damaged record spread over the whole coordinate range.
class CWideExtent : public CPgInterface {
public:
    RECT* ComputeExtent(RECT* pOut) override
    {
        *pOut = RECT{std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::min(),
                     std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::max()};
        return pOut;
    }
};

TEST_F(PgPolygon, AnExtentAtTheCoordinateLimitsGivesABoundThatDoesNotWrap)
{
    CWideExtent element;
    // The bound is derived from the extent above. Widening it by even one unit would pass the
    // range of LONG, and a wrapped value could put the right side left of the left one.
    element.RecomputeBoundRect();
    const RECT rc = element.BoundRect();
    EXPECT_LT(rc.left, rc.right);
    EXPECT_LT(rc.top, rc.bottom);
}

// The fill colour of the format bar reaches a selected polygon and a selected triangle, and
// leaves an element that is not selected as it was.
TEST_F(PgPolygon, TheFormatBarsFillReachesSelectedPolygonsAndTriangles)
{
    CPgBase* pPolygon = AddPolygonAt({POINT{1000, 1000}, POINT{3000, 1000}, POINT{3000, 3000}, POINT{1000, 3000}});
    CPgBase* pTriangle = DrawTriangle(POINT{4000, 1000}, POINT{6000, 3000});
    CPgBase* pOther = AddPolygonAt({POINT{1000, 4000}, POINT{3000, 4000}, POINT{2000, 6000}});
    ASSERT_NE(pPolygon, nullptr);
    ASSERT_NE(pTriangle, nullptr);
    ASSERT_NE(pOther, nullptr);
    // A copy of the style, not the pointer, so that a later change to the element would show.
    const SFillStyle otherBefore = *pOther->GetImpl()->GetFillStyle();
    m_pBoard->AddToSelection(pPolygon);
    m_pBoard->AddToSelection(pTriangle);
    const SFillStyle green(kFillSolid, RGB(0, 160, 0), 0, -1);
    FORMATRECORD format;
    format.nKind = kFormatFill;
    // The record carries the style as raw bytes, so adwFill must have room for a whole SFillStyle.
    std::memcpy(format.adwFill, static_cast<const void*>(&green), sizeof(green));
    // The record travels as an address inside the LPARAM and must stay alive for the length of the
    // call.
    m_pBoard->ApplyFormat(reinterpret_cast<LPARAM>(&format));
    for (CPgBase* pShape : {pPolygon, pTriangle}) {
        const SFillStyle* pFill = pShape->GetImpl()->GetFillStyle();
        EXPECT_EQ(pFill->nType, kFillSolid);
        EXPECT_EQ(pFill->crColor, RGB(0, 160, 0));
    }
    // Compares the whole style and not just type and colour, so a change to any other field would
    // be caught too.
    EXPECT_EQ(std::memcmp(pOther->GetImpl()->GetFillStyle(), &otherBefore, sizeof(otherBefore)), 0);
}

} // namespace pgpolygontest
