// Polygons drawn out on a board on a slide by the creation tool: one undo step each, the
// rectangle and the rounded rectangle with the midpoints of their four sides, the regular and
// the free polygon from the records their sheets fill.

#include <gtest/gtest.h>

#include <cmath>

#include "Pg/board/PgCreateParams.h"
#include "Pg/tests/PgPolygonFixture.h"
#include "framework/UndoRedo.h"
#include "slides/RichTextObj.h"

using namespace pgtest;

namespace {

// Drives the board's creation tool and mouse handlers as a user would, then checks the elements,
// their geometry and the journal. BoardOnFirstSlide leaves one point at index 0, so whatever a
// test adds starts at index 1. Record fills the tool's parameters and DrawOut turns them into a
// press, two moves and a release. Positions are copied out as values before an undo, and elements
// are fetched again from the board's list after a redo.
class PgPolygonCreate : public PgPolygon {
protected:
    // The journal finds a board only on a page: the board goes onto the first slide. It holds a
    // point already (the first elements of an empty board are recorded with the board itself).
    CUndoRedo* BoardOnFirstSlide()
    {
        (void)AddPoint(POINT{100, 100});
        return PutBoardOnFirstSlide();
    }
    // The creation tool armed with the record, pressed at the box's first corner and let go at
    // the other.
    void DrawOut(PgCreateParams record, const RECT& rcBox)
    {
        m_pBoard->SetCreationClass(record.wImplClass);
        // BeginCreation gets the address of the by-value parameter, which stays alive until
        // DrawOut returns, after the button is released. A fatal failure here leaves only DrawOut;
        // the calling test runs on.
        ASSERT_NE(m_pBoard->BeginCreation(&record), nullptr);
        EXPECT_EQ(m_pBoard->BeginDrawing(0, rcBox.left, rcBox.top), 1);
        // The middle of the box, (2000, 1500) for a box from (1000, 1000) to (3000, 2000), so that
        // the shape is resized once more before the release.
        EXPECT_EQ(m_pBoard->TrackDrawing(0, (rcBox.left + rcBox.right) / 2, (rcBox.top + rcBox.bottom) / 2), 1);
        EXPECT_EQ(m_pBoard->TrackDrawing(0, rcBox.right, rcBox.bottom), 1);
        EXPECT_EQ(m_pBoard->EndDrawing(0, rcBox.right, rcBox.bottom), 1);
    }
    static PgCreateParams Record(WORD wClass, int nCount = 0, LONG nSecond = 0)
    {
        PgCreateParams record;
        record.wImplClass = wClass;
        record.nClassWord = nCount;
        record.nSecond = nSecond;
        return record;
    }
};

TEST_F(PgPolygonCreate, ADrawnRectangleBringsItsFourSideMidpointsInOneUndoStep)
{
    CUndoRedo* pJournal = BoardOnFirstSlide();
    ASSERT_NE(pJournal, nullptr);
    DrawOut(Record(CPgRectangleIF::kTypeId), RECT{1000, 1000, 3000, 2000});
    const std::vector<CPgBase*>& elements = m_pBoard->GetObjects();
    // The point put down first, the rectangle and its four midpoints: 1 + 1 + 4.
    ASSERT_EQ(elements.size(), 6u);
    auto* pRectangle = ImplOf<CPgRectangleIF>(elements[1]);
    ASSERT_NE(pRectangle, nullptr);
    const POINT v[4] = {pRectangle->VertexPos(0), pRectangle->VertexPos(1), pRectangle->VertexPos(2), pRectangle->VertexPos(3)};
    // Midpoint i is element i + 2 and halves the side from vertex i to vertex i + 1. The remainder
    // closes the ring: i = 3 pairs vertices 3 and 0 and reads element 5.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const POINT mid = PosOf(elements[static_cast<size_t>(i) + 2]);
        EXPECT_EQ(mid.x, (v[i].x + v[(i + 1) % 4].x) / 2);
        EXPECT_EQ(mid.y, (v[i].y + v[(i + 1) % 4].y) / 2);
        EXPECT_TRUE(ImplOf<CPgInterface>(elements[static_cast<size_t>(i) + 2])->DependsOn(pRectangle->GetVertex(i)->GetObjectId()));
    }
    ASSERT_EQ(m_pBoard->GetSelection().size(), 1u);
    EXPECT_EQ(m_pBoard->GetSelection().front(), elements[1]) << "the rectangle is selected";

    pJournal->Undo();
    EXPECT_EQ(m_pBoard->GetObjects().size(), 1u) << "one undo takes the rectangle and its midpoints";
    pJournal->Redo();
    ASSERT_EQ(m_pBoard->GetObjects().size(), 6u);
    // The element is looked up anew, since pRectangle was taken before the undo removed the
    // rectangle.
    auto* pRedone = ImplOf<CPgRectangleIF>(m_pBoard->GetObjects()[1]);
    ASSERT_NE(pRedone, nullptr);
    for (int i = 0; i < 4; ++i)
        ExpectPoint(pRedone->VertexPos(i), v[i].x, v[i].y);
    const POINT mid = PosOf(m_pBoard->GetObjects()[2]);
    EXPECT_EQ(mid.x, (v[0].x + v[1].x) / 2);
}

TEST_F(PgPolygonCreate, ARoundedRectangleBringsItsMidpointsAndARegularPolygonNone)
{
    CUndoRedo* pJournal = BoardOnFirstSlide();
    ASSERT_NE(pJournal, nullptr);
    DrawOut(Record(CPgRoundRectIF::kTypeId), RECT{1000, 1000, 3000, 2000});
    ASSERT_EQ(m_pBoard->GetObjects().size(), 6u);
    EXPECT_NE(ImplOf<CPgRoundRectIF>(m_pBoard->GetObjects()[1]), nullptr);
    // The sheet's record: six sides turned by 15 degrees.
    DrawOut(Record(CPgNRightPolyIF::kTypeId, 6, 1500), RECT{4000, 1000, 5000, 2000});
    // One element more, not five: a regular polygon brings no midpoints.
    ASSERT_EQ(m_pBoard->GetObjects().size(), 7u);
    auto* pHexagon = ImplOf<CPgNRightPolyIF>(m_pBoard->GetObjects()[6]);
    ASSERT_NE(pHexagon, nullptr);
    EXPECT_EQ(pHexagon->GetVertexCount(), 6);
    EXPECT_EQ(pHexagon->GetRotation(), 1500);
    // Steps come off in reverse order: the first undo takes the hexagon (7 to 6), the second the
    // rounded rectangle with its midpoints (6 to 1).
    pJournal->Undo();
    EXPECT_EQ(m_pBoard->GetObjects().size(), 6u);
    pJournal->Undo();
    EXPECT_EQ(m_pBoard->GetObjects().size(), 1u);
}

TEST_F(PgPolygonCreate, AFreePolygonDrawnFromItsSheetsRecordHasTheCountAndUndoesWhole)
{
    CUndoRedo* pJournal = BoardOnFirstSlide();
    ASSERT_NE(pJournal, nullptr);
    DrawOut(Record(CPgPolygonIF::kTypeId, 5), RECT{1000, 1000, 3000, 3000});
    ASSERT_EQ(m_pBoard->GetObjects().size(), 2u);
    auto* pPolygon = ImplOf<CPgPolygonIF>(m_pBoard->GetObjects()[1]);
    ASSERT_NE(pPolygon, nullptr);
    ASSERT_EQ(pPolygon->GetVertexCount(), 5);
    // On the circle of the box: radius 1000 about (2000, 2000).
    for (int i = 0; i < 5; ++i) {
        const POINT v = pPolygon->VertexPos(i);
        const double r = std::hypot(v.x - 2000.0, v.y - 2000.0);
        // Vertices have whole coordinates, so they can lie slightly off the exact circle; the
        // tolerance of one unit allows for that.
        EXPECT_NEAR(r, 1000.0, 1.0) << i;
    }
    // One vertex is kept because the count and the circle alone would not tell the redone polygon
    // from a fresh layout on the same circle.
    const POINT v2 = pPolygon->VertexPos(2);
    pJournal->Undo();
    EXPECT_EQ(m_pBoard->GetObjects().size(), 1u);
    pJournal->Redo();
    ASSERT_EQ(m_pBoard->GetObjects().size(), 2u);
    auto* pRedone = ImplOf<CPgPolygonIF>(m_pBoard->GetObjects()[1]);
    ASSERT_NE(pRedone, nullptr);
    ExpectPoint(pRedone->VertexPos(2), v2.x, v2.y);
}

TEST_F(PgPolygonCreate, APointPutOnTheSelectedPolygonSitsOnTheEdgeClickedInOneUndoStep)
{
    ASSERT_NE(BoardOnFirstSlide(), nullptr);
    CPgBase* pSquare = AddPolygonAt({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    // The square's own step is dropped from the journal, so the single undo below can only concern
    // the new point. The journal is fetched after the reset.
    m_doc.Doc().ResetUndoJournal();
    CUndoRedo* pJournal = GetUndoRedo(&m_doc.Doc());
    ASSERT_NE(pJournal, nullptr);
    m_pBoard->ClearSelection();
    // The record carries only the class and no polygon, so the square has to be selected before
    // the tool is used.
    m_pBoard->AddToSelection(pSquare);
    // A box without size makes the press, both moves and the release fall on (1000, 250): a plain
    // click.
    DrawOut(Record(CPgPtOnPolygonIF::kTypeId), RECT{1000, 250, 1000, 250});
    ASSERT_EQ(m_pBoard->GetObjects().size(), 3u);
    auto* pPoint = ImplOf<CPgPtOnPolygonIF>(m_pBoard->GetObjects()[2]);
    ASSERT_NE(pPoint, nullptr);
    // The right side runs from vertex 1 to vertex 2: edge 0.
    EXPECT_EQ(pPoint->GetEdgeIndex(), 0);
    // Measured from vertex 1 at (1000, 0) towards vertex 2 at (1000, 1000): 250 / 1000.
    EXPECT_DOUBLE_EQ(pPoint->GetParameter(), 0.25);
    ExpectPoint(pPoint->Pos(), 1000, 250);
    EXPECT_TRUE(pPoint->DependsOn(pSquare->GetObjectId()));
    pJournal->Undo();
    EXPECT_EQ(m_pBoard->GetObjects().size(), 2u);
}

TEST_F(PgPolygonCreate, AVertexDraggedOnTheBoardIsOneUndoStepThatTakesThePointOnTheEdgeBack)
{
    ASSERT_NE(BoardOnFirstSlide(), nullptr);
    CPgBase* pTriangle = AddPolygonAt({{0, 0}, {1000, 0}, {0, 1000}});
    // Edge 2 runs from vertex 0 to vertex 1.
    CPgBase* pOnEdge = AddPointOnPolygon(pTriangle, POINT{250, 0});
    ASSERT_NE(pOnEdge, nullptr);
    m_doc.Doc().ResetUndoJournal();
    CUndoRedo* pJournal = GetUndoRedo(&m_doc.Doc());
    ASSERT_NE(pJournal, nullptr);
    m_pBoard->SetSelected(TRUE);
    // Nothing is selected when the button goes down, so the press itself has to find the vertex at
    // (1000, 0).
    m_pBoard->ClearSelection();
    ASSERT_TRUE(m_pBoard->OnLButtonDown(0, 1000, 0));
    ASSERT_TRUE(m_pBoard->OnMouseMove(0, 1500, 0));
    ASSERT_TRUE(m_pBoard->OnMouseMove(0, 2000, 0));
    ASSERT_TRUE(m_pBoard->OnLButtonUp(0, 2000, 0));
    ExpectPoint(VertexOf(pTriangle, 1), 2000, 0);
    // The point keeps its parameter of 0.25, and the edge is now 2000 long: 0.25 * 2000 = 500.
    ExpectPoint(PosOf(pOnEdge), 500, 0);

    pJournal->Undo();
    // Index 1 is the triangle and index 2 the point on its edge; both are read from the list again
    // after each journal step. One undo must restore the two together, or the point would no
    // longer fit its edge.
    ASSERT_EQ(m_pBoard->GetObjects().size(), 3u);
    CPgBase* pUndone = m_pBoard->GetObjects()[1];
    ExpectPoint(VertexOf(pUndone, 1), 1000, 0);
    ExpectPoint(PosOf(m_pBoard->GetObjects()[2]), 250, 0);
    pJournal->Redo();
    ExpectPoint(VertexOf(m_pBoard->GetObjects()[1], 1), 2000, 0);
    ExpectPoint(PosOf(m_pBoard->GetObjects()[2]), 500, 0);
}

} // namespace
