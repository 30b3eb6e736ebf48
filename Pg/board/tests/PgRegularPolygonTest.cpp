// Regular polygons and parallelograms: placing from centre, radius and rotation, the creation
// drags, the edits that keep the shape, measures and records.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Pg/board/PgDragRecord.h"
#include "Pg/tests/PgPolygonFixture.h"

namespace pgregularpolygontest {

using namespace pgtest;

CPgNRightPolyIF* Regular(CPgBase* pHandle)
{
    return ImplOf<CPgNRightPolyIF>(pHandle);
}

TEST_F(PgPolygon, ARegularSquarePlacesItsVerticesClockwiseFromItsRotation)
{
    CPgBase* pSquare = AddShape(CPgNRightPolyIF::kTypeId, 4, 0);
    Regular(pSquare)->SetCircle(POINT{1000, 1000}, 500);
    // Vertex i stands at the rotation plus i * 90 degrees. Since y grows downwards, 0 degrees
    // gives x = 1000 + 500 for vertex 0 and 90 degrees gives y = 1000 + 500 for vertex 1, which
    // runs clockwise on the screen.
    ExpectPoint(VertexOf(pSquare, 0), 1500, 1000);
    ExpectPoint(VertexOf(pSquare, 1), 1000, 1500);
    ExpectPoint(VertexOf(pSquare, 2), 500, 1000);
    ExpectPoint(VertexOf(pSquare, 3), 1000, 500);
    EXPECT_TRUE(Shape(pSquare)->VertexPoint(0)->IsEditMode4());
    EXPECT_EQ(RecordSize(Shape(pSquare)), 88u + 4 + 4 * 124 + 4 * 268 + 12);

    // Vertices are never hit; an edge moves the polygon.
    EXPECT_EQ(Shape(pSquare)->HitTest(POINT{1500, 1000}, 0, 0), kPgHitInside);
    // The centre is about 354 units (500 * cos 45) from the nearest edge and must miss: the
    // interior does not answer the way the edge does.
    EXPECT_EQ(Shape(pSquare)->HitTest(POINT{1000, 1000}, 0, 0), kPgHitMiss);

    // Centre and radius survive any number of recomputes at an angle that rounds.
    CPgBase* pTurned = AddShape(CPgNRightPolyIF::kTypeId, 7, 1234);
    // Seven vertices from 12.34 degrees fall between whole units. If centre or radius were derived
    // from the rounded vertices, the error would build up over the 20 recomputes, so both are
    // compared exactly.
    Regular(pTurned)->SetCircle(POINT{3000, 3000}, 777);
    for (int i = 0; i < 20; ++i)
        Regular(pTurned)->Recompute();
    EXPECT_EQ(Regular(pTurned)->GetRadius(), 777);
    ExpectPoint(Regular(pTurned)->GetCentre(), 3000, 3000);
}

TEST_F(PgPolygon, ADrawnRegularTriangleStandsOnALevelSideAndAHexagonKeepsTheAskedAngle)
{
    CPgBase* pTriangle = AddShape(CPgNRightPolyIF::kTypeId, 3, 1000);
    auto* pImpl = Regular(pTriangle);
    pImpl->OnCreateStart(2000, 2000, 0);
    pImpl->OnCreateDrag(1000, 1000, 0);
    pImpl->OnCreateEnd(1000, 1000, 0);
    // The asked 1000 is replaced by 330 degrees. Vertices 0 and 2 then stand at 330 and 210
    // degrees, both with sine -0.5 and so level, and vertex 1 at 450, that is 90, straight down.
    EXPECT_EQ(pImpl->GetRotation(), 33000);
    // The square whose corner is the current point.
    ExpectPoint(pImpl->GetCentre(), 1500, 1500);
    EXPECT_EQ(VertexOf(pTriangle, 0).y, VertexOf(pTriangle, 2).y) << "a level top side";
    EXPECT_EQ(VertexOf(pTriangle, 1).x, 1500) << "vertex 1 straight below the centre";

    CPgBase* pHexagon = AddShape(CPgNRightPolyIF::kTypeId, 6, 1000);
    Regular(pHexagon)->OnCreateStart(0, 0, 0);
    Regular(pHexagon)->OnCreateEnd(0, 0, 0);
    EXPECT_EQ(Regular(pHexagon)->GetRotation(), 1000);
    // 30 mm is 1209.4 units; half of that, 604.7, comes out as 604.
    EXPECT_EQ(Regular(pHexagon)->GetRadius(), 604) << "a click gives the 30 mm square";
}

TEST_F(PgPolygon, ARegularHexagonOfTenMillimetresMeasuresSixtyAndItsArea)
{
    CPgBase* pHexagon = AddShape(CPgNRightPolyIF::kTypeId, 6, 0);
    // 10 mm is 403.15 units: the radius's whole hundredths of a millimetre decide.
    Regular(pHexagon)->SetCircle(POINT{2000, 2000}, 403);
    const double r = LengthToHiMetric(403) / 100.0;
    // A regular hexagon's side equals its radius, hence 6 * r. The area is six triangles of 0.5 *
    // r * r * sin 60 each.
    EXPECT_NEAR(Shape(pHexagon)->GetPerimeter(), 6 * r, 1e-9);
    EXPECT_NEAR(Shape(pHexagon)->GetArea(), 0.5 * 6 * r * r * std::sin(std::numbers::pi / 3), 1e-9);
    // No polygon takes part here: this pins the formula itself for a radius of exactly 10 mm.
    EXPECT_NEAR(0.5 * 6 * 100 * std::sin(std::numbers::pi / 3), 259.81, 0.005);

    // A rotation by a drag leaves the vertices exactly on the circle again.
    PgDragRecord record;
    record.ptCentre = POINT{2000, 2000};
    Shape(pHexagon)->BeginRotate(&record);
    // 0.3 radians is 17.1887 degrees, and the expected 1718 has the fraction cut off rather than
    // rounded to 1719. Step and total are equal because the drag has a single step.
    record.dStepAngle = record.dTotalAngle = 0.3;
    Shape(pHexagon)->RotateStep(&record);
    Shape(pHexagon)->EndRotate(&record);
    EXPECT_EQ(Regular(pHexagon)->GetRotation(), 1718);
    // Rounding both coordinates to whole units moves a vertex by at most 0.71, which the tolerance
    // of 0.75 covers.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(std::hypot(VertexOf(pHexagon, i).x - 2000.0, VertexOf(pHexagon, i).y - 2000.0), 403.0, 0.75) << VertexOf(pHexagon, i).x << "," << VertexOf(pHexagon, i).y;
}

TEST_F(PgPolygon, AParallelogramCornerDragMovesTheOppositeCornerTheOtherWay)
{
    CPgBase* pShape = AddShape(CPgParallelogramIF::kTypeId);
    auto* pImpl = Shape(pShape);
    pImpl->OnCreateStart(0, 0, 0);
    pImpl->OnCreateDrag(3000, 1200, 0);
    pImpl->OnCreateEnd(3000, 1200, 0);
    // The top side is shifted right by a third of the dragged width, 3000 / 3 = 1000, which makes
    // the slant.
    ExpectPoint(VertexOf(pShape, 0), 1000, 0);
    ExpectPoint(VertexOf(pShape, 1), 3000, 0);
    ExpectPoint(VertexOf(pShape, 2), 2000, 1200);
    ExpectPoint(VertexOf(pShape, 3), 0, 1200);

    // Corner 1 moves by (5, 3), so corner 3 moves by (-5, -3). The centre stays at (1500, 600) and
    // opposite sides stay parallel.
    Reshape(pImpl, 1, POINT{3000, 0}, POINT{3005, 3});
    ExpectPoint(VertexOf(pShape, 1), 3005, 3);
    ExpectPoint(VertexOf(pShape, 3), -5, 1197);
    ExpectPoint(VertexOf(pShape, 0), 1000, 0);
    ExpectPoint(VertexOf(pShape, 2), 2000, 1200);

    // A click gives 40 mm by 20 mm.
    CPgBase* pClicked = AddShape(CPgParallelogramIF::kTypeId);
    Shape(pClicked)->OnCreateStart(0, 0, 0);
    Shape(pClicked)->OnCreateEnd(0, 0, 0);
    EXPECT_EQ(VertexOf(pClicked, 1).x, 1613);
    EXPECT_EQ(Shape(pClicked)->BoundRect().bottom - Shape(pClicked)->BoundRect().top, 806);
}

} // namespace pgregularpolygontest
