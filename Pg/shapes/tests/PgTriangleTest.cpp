// Free triangles: the creation drag and its default size, the record, the shape rectangle, the
// caption and the rebuild from two sides and the angle between them.

#include <gtest/gtest.h>

#include <cmath>

#include "Pg/tests/PgPolygonFixture.h"

namespace pgtriangletest {

using namespace pgtest;

TEST_F(PgPolygon, ATriangleDraggedOutPutsItsApexAThirdAcrossAndWritesItsRecord)
{
    CPgBase* pTriangle = DrawTriangle(POINT{1000, 1000}, POINT{1900, 1600});
    // The drag is 900 wide, so the apex stands 300 in from the start on the top edge, and the base
    // runs along the bottom.
    ExpectPoint(VertexOf(pTriangle, 0), 1300, 1000);
    ExpectPoint(VertexOf(pTriangle, 1), 1000, 1600);
    ExpectPoint(VertexOf(pTriangle, 2), 1900, 1600);
    EXPECT_EQ(RecordSize(Shape(pTriangle)), 1268u) << "88, n, three vertex and three edge records";
    EXPECT_EQ(Shape(pTriangle)->GetFamilyId(), kPgTriangleFamily);

    // Division truncates toward zero; a click, or a drag under 2 mm one way, gets 30 mm.
    const struct {
        // A width of 300 puts the apex at 100, and -301 / 3 = -100.33 gives -100. The default of
        // 30 mm is 1209 units, with the apex at 403. A drag of (50, 2000) is too narrow, so both
        // of its sides take the default.
        POINT ptTo;
        POINT a, b, c;
    } kDrags[] = {
        {{300, 600}, {100, 0}, {0, 600}, {300, 600}},
        {{-301, 600}, {-100, 0}, {0, 600}, {-301, 600}},
        {{0, 0}, {403, 0}, {0, 1209}, {1209, 1209}},
        {{50, 2000}, {403, 0}, {0, 1209}, {1209, 1209}},
    };
    for (const auto& drag : kDrags) {
        SCOPED_TRACE(testing::Message() << drag.ptTo.x << "," << drag.ptTo.y);
        CPgBase* pDrawn = DrawTriangle(POINT{0, 0}, drag.ptTo);
        ExpectPoint(VertexOf(pDrawn, 0), drag.a.x, drag.a.y);
        ExpectPoint(VertexOf(pDrawn, 1), drag.b.x, drag.b.y);
        ExpectPoint(VertexOf(pDrawn, 2), drag.c.x, drag.c.y);
    }
}

TEST_F(PgPolygon, ATrianglesShapeRectangleIsTheSquareInItsInscribedCircle)
{
    CPgBase* pTriangle = AddShape(CPgTriangleIF::kTypeId);
    for (int i = 0; i < 3; ++i)
        Shape(pTriangle)->SetVertexPos(i, i == 0 ? POINT{0, 0} : (i == 1 ? POINT{1000, 0} : POINT{0, 1000}));
    RECT rc;
    Shape(pTriangle)->GetShapeRect(&rc);
    // The inradius is (1000 + 1000 - 1414.2) / 2 = 292.9, the incentre (292.9, 292.9).
    EXPECT_NEAR((rc.left + rc.right) / 2.0, 292.9, 1.5);
    EXPECT_NEAR((rc.top + rc.bottom) / 2.0, 292.9, 1.5);
    // Half the side of a square in a circle is the radius times sin 45°, here 292.9 * 0.7071 =
    // 207.1. The tolerance leaves room for the rectangle's whole units.
    EXPECT_NEAR((rc.right - rc.left) / 2.0, 292.9 * std::sin(std::atan(1.0)), 1.5);

    CString strCaption;
    Shape(pTriangle)->GetCaption(strCaption);
    EXPECT_EQ(strCaption, CString(u"△")) << "no label on the triangle or its vertices";
    CString strName;
    Shape(pTriangle)->GetDisplayName(strName);
    EXPECT_EQ(strName, CString(u"三角形"));
}

TEST_F(PgPolygon, ATriangleRebuiltFromTwoSidesAndTheirAngleStandsOnItsOldBox)
{
    CPgBase* pTriangle = DrawTriangle(POINT{1000, 1000}, POINT{1900, 1600});
    auto* pImpl = ImplOf<CPgTriangleIF>(pTriangle);
    // The old box is read first, because the rebuild replaces the corners it comes from.
    const RECT rcOld = pImpl->BoundRect();
    // The sides are in hundredths of a millimetre and the angle in hundredths of a degree, so 9000
    // is a right angle. Vertex 1 holds the old box's lower left corner, the 40 mm side runs right
    // from it for 1613 units, and the 30 mm side stands 1209 units straight up to the apex.
    pImpl->RebuildFromSides(4000, 3000, 9000);
    ExpectPoint(VertexOf(pTriangle, 1), rcOld.left, rcOld.bottom);
    ExpectPoint(VertexOf(pTriangle, 2), rcOld.left + 1613, rcOld.bottom);
    ExpectPoint(VertexOf(pTriangle, 0), rcOld.left, rcOld.bottom - 1209);
    EXPECT_EQ(pImpl->GetRotation(), 0);
}

} // namespace pgtriangletest
