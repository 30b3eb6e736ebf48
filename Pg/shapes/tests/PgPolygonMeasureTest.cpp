// Measures of polygons: the perimeter and area measures of a polygon answer the polygon's own
// perimeter and area, and follow a moved vertex.

#include <gtest/gtest.h>

#include "Pg/shapes/PgVarIF.h"
#include "Pg/shapes/PgVarMeasureIF.h"
#include "Pg/tests/PgPolygonFixture.h"

namespace pgpolygonmeasuretest {

using namespace pgtest;

// Builds measures on a polygon and compares them with what the shape itself answers. The expected
// values are not written as constants, so the test holds whatever unit the shape uses.
class PgPolygonMeasure : public PgPolygon {
protected:
    PgPolygonMeasure()
    {
        m_registry.RegisterObject(RUNTIME_CLASS(CPgVarIF), CPgVarIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgVarMeasureIF), CPgVarMeasureIF::kTypeId);
    }
    CPgBase* Measure(WORD wKind, CPgBase* pOf)
    {
        PgCreateParams params;
        // nOption selects the quantity; the polygon is handed over as the measure's only source.
        params.nOption = wKind;
        return Build(CPgVarMeasureIF::kTypeId, {pOf}, params);
    }
};

TEST_F(PgPolygonMeasure, ThePerimeterAndAreaOfAPolygonAreItsOwnAndFollowAVertex)
{
    CPgBase* pRectangle = AddPolygonAt({{1000, 1000}, {3000, 1000}, {3000, 2000}, {1000, 2000}});
    CPgBase* pPerimeter = Measure(kPgMeasurePerimeter, pRectangle);
    CPgBase* pArea = Measure(kPgMeasureArea, pRectangle);
    ASSERT_TRUE(pPerimeter != nullptr && pArea != nullptr);
    const CPgInterface* pShape = pRectangle->GetImpl();
    // Two zeros would also compare equal, so the shape's own answers must first be positive.
    EXPECT_GT(pShape->GetPerimeter(), 0.0);
    EXPECT_GT(pShape->GetArea(), 0.0);
    EXPECT_DOUBLE_EQ(PgVarOf(pPerimeter)->GetValue(), pShape->GetPerimeter());
    EXPECT_DOUBLE_EQ(PgVarOf(pArea)->GetValue(), pShape->GetArea());

    const double dArea = pShape->GetArea();
    // Vertex 2 moves from x = 3000 to 5000. The rectangle becomes a trapezoid, and its area grows
    // from 2,000,000 to 3,000,000 square units.
    Shape(pRectangle)->SetVertexPos(2, POINT{5000, 2000});
    Shape(pRectangle)->RecomputeBoundRect();
    // Brings the measures up to date after the vertex was set directly on the shape.
    m_pBoard->RecomputeAll();
    EXPECT_GT(pShape->GetArea(), dArea);
    EXPECT_DOUBLE_EQ(PgVarOf(pArea)->GetValue(), pShape->GetArea());
    EXPECT_DOUBLE_EQ(PgVarOf(pPerimeter)->GetValue(), pShape->GetPerimeter());
}

} // namespace pgpolygonmeasuretest
