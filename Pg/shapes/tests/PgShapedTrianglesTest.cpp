// Triangles that keep their shape: the creation drags, the reshape of each vertex and the
// repair from the leading vertices.

#include <gtest/gtest.h>

#include "Pg/shapes/PgShapedTriangles.h"
#include "Pg/tests/PgPolygonFixture.h"

namespace pgshapedtriangletest {

using namespace pgtest;

// Draw plays a whole creation drag, while Place sets three positions directly and so can leave a
// triangle out of shape. The tests of repair need the latter: they place a wrong triangle, call
// UpdateConstrainedPoints and see which vertices moved. All four classes are registered first
// because AddShape knows them by type id.
class PgShapedTriangle : public PgPolygon {
protected:
    PgShapedTriangle()
    {
        m_registry.RegisterObject(RUNTIME_CLASS(CPgDBTriangleIF), CPgDBTriangleIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgDYTriangleIF), CPgDYTriangleIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgDYZJTriangleIF), CPgDYZJTriangleIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgZJTriangleIF), CPgZJTriangleIF::kTypeId);
    }
    CPgBase* Draw(WORD wClass, POINT ptFrom, POINT ptTo)
    {
        CPgBase* pHandle = AddShape(wClass);
        CPgInterface* pImpl = Shape(pHandle);
        // 0 is the answer of a start that was accepted; the drag and end that follow rely on it.
        EXPECT_EQ(pImpl->OnCreateStart(ptFrom.x, ptFrom.y, 0), 0);
        pImpl->OnCreateDrag(ptTo.x, ptTo.y, 0);
        pImpl->OnCreateEnd(ptTo.x, ptTo.y, 0);
        return pHandle;
    }
    static void ExpectVertices(CPgBase* pHandle, POINT a, POINT b, POINT c)
    {
        ExpectPoint(VertexOf(pHandle, 0), a.x, a.y);
        ExpectPoint(VertexOf(pHandle, 1), b.x, b.y);
        ExpectPoint(VertexOf(pHandle, 2), c.x, c.y);
    }
    static void Place(CPgBase* pHandle, POINT a, POINT b, POINT c)
    {
        Shape(pHandle)->SetVertexPos(0, a);
        Shape(pHandle)->SetVertexPos(1, b);
        Shape(pHandle)->SetVertexPos(2, c);
    }
};

TEST_F(PgShapedTriangle, CreationDragsGiveEachShape)
{
    const struct {
        WORD wClass;
        POINT ptTo;
        POINT a, b, c;
    } kDrags[] = {
        {CPgDBTriangleIF::kTypeId, {501, 0}, {250, 0}, {0, 434}, {501, 434}},
        {CPgDBTriangleIF::kTypeId, {1000, 0}, {500, 0}, {0, 866}, {1000, 866}},
        {CPgDBTriangleIF::kTypeId, {1000, 5000}, {500, 0}, {0, 866}, {1000, 866}},
        // A click gets the 30 mm default through the class's own drag.
        {CPgDBTriangleIF::kTypeId, {0, 0}, {604, 0}, {0, 1047}, {1209, 1047}},
        {CPgDYTriangleIF::kTypeId, {1000, 600}, {500, 0}, {0, 600}, {1000, 600}},
        {CPgDYZJTriangleIF::kTypeId, {701, 0}, {350, 0}, {0, 350}, {700, 350}},
        {CPgDYZJTriangleIF::kTypeId, {1000, 0}, {500, 0}, {0, 500}, {1000, 500}},
        {CPgZJTriangleIF::kTypeId, {800, 600}, {0, 600}, {0, 0}, {800, 600}},
    };
    for (const auto& drag : kDrags) {
        // Names the row in a failure message, since all rows share the same checks.
        SCOPED_TRACE(testing::Message() << drag.wClass << " to " << drag.ptTo.x << "," << drag.ptTo.y);
        CPgBase* pHandle = Draw(drag.wClass, POINT{0, 0}, drag.ptTo);
        ExpectVertices(pHandle, drag.a, drag.b, drag.c);
        EXPECT_EQ(Shape(pHandle)->GetFamilyId(), kPgTriangleFamily);
        EXPECT_EQ(RecordSize(Shape(pHandle)), 1268u) << "the triangle's record";
    }
}

TEST_F(PgShapedTriangle, EquilateralApexGoesToTheNearerSideOfItsBase)
{
    CPgBase* pHandle = AddShape(CPgDBTriangleIF::kTypeId);
    // The apex is 800 from a base of 1000, where 866 is due. Both sides of the base would give an
    // equilateral triangle, so the sign of the old apex decides; a wrong choice would flip the
    // triangle over.
    Place(pHandle, POINT{500, -800}, POINT{0, 0}, POINT{1000, 0});
    Shape(pHandle)->UpdateConstrainedPoints();
    ExpectPoint(VertexOf(pHandle, 0), 500, -866);
    Place(pHandle, POINT{500, 800}, POINT{0, 0}, POINT{1000, 0});
    Shape(pHandle)->UpdateConstrainedPoints();
    ExpectPoint(VertexOf(pHandle, 0), 500, 866);
}

TEST_F(PgShapedTriangle, DraggedVerticesKeepTheShape)
{
    // Equilateral: A up by 500 stays on x = 500, B and C rebuilt about M = (500, 866); the
    // vertex is rounded by adding a half and truncating, so -500 lands on -499.
    CPgBase* pEquilateral = Draw(CPgDBTriangleIF::kTypeId, POINT{0, 0}, POINT{1000, 0});
    Reshape(Shape(pEquilateral), 0, POINT{500, 0}, POINT{520, -500});
    ExpectPoint(VertexOf(pEquilateral, 0), 500, -499);
    const double dSide = PointDistance(VertexOf(pEquilateral, 1), VertexOf(pEquilateral, 2));
    // The height is now 866 + 499 = 1365, and a side is 2 x height / sqrt(3), about 1576. The
    // tolerance of 2 allows for vertices rounded to whole units.
    EXPECT_NEAR(dSide, 2 * 1365 / std::sqrt(3.0), 2.0);
    EXPECT_NEAR(PointDistance(VertexOf(pEquilateral, 0), VertexOf(pEquilateral, 1)), dSide, 2.0);
    EXPECT_EQ(VertexOf(pEquilateral, 1).y, 866);
    EXPECT_EQ(VertexOf(pEquilateral, 1).x + VertexOf(pEquilateral, 2).x, 1000);

    // Isosceles: B to x = 200 moves C to x = 800 on the base line.
    CPgBase* pIsosceles = Draw(CPgDYTriangleIF::kTypeId, POINT{0, 0}, POINT{1000, 600});
    // The 40 units of downward movement are dropped, as the base stays at y = 600. B is now 300
    // from the axis x = 500, and C mirrors it.
    Reshape(Shape(pIsosceles), 1, POINT{0, 600}, POINT{200, 640});
    ExpectVertices(pIsosceles, POINT{500, 0}, POINT{200, 600}, POINT{800, 600});

    // Right: A to (100, 500) keeps the legs' directions and the hypotenuse's line.
    CPgBase* pRight = Draw(CPgZJTriangleIF::kTypeId, POINT{0, 0}, POINT{800, 600});
    // The hypotenuse runs from (0, 0) to (800, 600), so y = 0.75 x. B is the point on it at x =
    // 100, y = 75, and C the point at y = 500, x = 666.7, rounded to 667.
    Reshape(Shape(pRight), 0, POINT{0, 600}, POINT{100, 500});
    ExpectVertices(pRight, POINT{100, 500}, POINT{100, 75}, POINT{667, 500});

    // Isosceles right: A slides on the axis through the middle of BC.
    CPgBase* pIsoRight = Draw(CPgDYZJTriangleIF::kTypeId, POINT{0, 0}, POINT{1000, 0});
    // The sideways 60 are dropped and A lands on (500, 200). The height to the base at y = 500 is
    // 300, and half the base equals the height: B and C stand at 500 - 300 and 500 + 300.
    Reshape(Shape(pIsoRight), 0, POINT{500, 0}, POINT{560, 200});
    ExpectVertices(pIsoRight, POINT{500, 200}, POINT{200, 500}, POINT{800, 500});
}

TEST_F(PgShapedTriangle, RepairsRestoreTheShapeFromTheLeadingVertices)
{
    CPgBase* pIsosceles = AddShape(CPgDYTriangleIF::kTypeId);
    // The foot of A on the base is (500, 600). B is 500 away from it and C only 400, so C moves to
    // 1000 while A and B stay.
    Place(pIsosceles, POINT{500, 0}, POINT{0, 600}, POINT{900, 600});
    Shape(pIsosceles)->UpdateConstrainedPoints();
    ExpectPoint(VertexOf(pIsosceles, 2), 1000, 600);

    CPgBase* pRight = AddShape(CPgZJTriangleIF::kTypeId);
    // C projected on the line from B through A lies at 384000 / 360900 = 1.064 times A, which is
    // (31.9, 638.4), rounded to (32, 638).
    Place(pRight, POINT{30, 600}, POINT{0, 0}, POINT{800, 600});
    Shape(pRight)->UpdateConstrainedPoints();
    // A slides along BA to the foot of the perpendicular from C.
    ExpectPoint(VertexOf(pRight, 0), 32, 638);

    CPgBase* pIsoRight = AddShape(CPgDYZJTriangleIF::kTypeId);
    // The middle of BC is (500, 500), 500 below A. B and C are set 500 to each side of it on the
    // line at right angles to the axis, while A stays.
    Place(pIsoRight, POINT{500, 0}, POINT{0, 400}, POINT{1000, 600});
    Shape(pIsoRight)->UpdateConstrainedPoints();
    ExpectVertices(pIsoRight, POINT{500, 0}, POINT{0, 500}, POINT{1000, 500});

    // Collapsed triangles stay collapsed.
    CPgBase* pFlat = AddShape(CPgDBTriangleIF::kTypeId);
    // With all three vertices on one point there is no direction or length to rebuild from, so the
    // repair must leave them as they are.
    Place(pFlat, POINT{7, 7}, POINT{7, 7}, POINT{7, 7});
    Shape(pFlat)->UpdateConstrainedPoints();
    ExpectVertices(pFlat, POINT{7, 7}, POINT{7, 7}, POINT{7, 7});
}

TEST_F(PgShapedTriangle, AnIsoscelesRightTrianglesBaseCornersAreNoHandles)
{
    CPgBase* pHandle = Draw(CPgDYZJTriangleIF::kTypeId, POINT{0, 0}, POINT{1000, 0});
    CPgInterface* pImpl = Shape(pHandle);
    EXPECT_EQ(pImpl->HitTest(POINT{0, 500}, 0, 0), -1);
    // 0 is a real vertex index, so a miss has to leave -1 as the hit code. Checking the miss first
    // also shows that the 0 below comes from the second hit test.
    EXPECT_EQ(pImpl->GetHitCode(), -1);
    EXPECT_EQ(pImpl->HitTest(POINT{500, 0}, 0, 0), kPgHitHandle);
    EXPECT_EQ(pImpl->GetHitCode(), 0);

    CString strName;
    pImpl->GetDisplayName(strName);
    EXPECT_EQ(strName, CString(u"等腰直角三角形"));
}

} // namespace pgshapedtriangletest
