// Angle figures: the creation drag, the invisible third side, the arms' drags with and without
// Alt, the sheet's arm and angle values, and the marks the board adds to new angle figures and
// right triangles.

#include <gtest/gtest.h>

#include "Pg/shapes/PgShapedTriangles.h"
#include "Pg/shapes/tests/PgMarkFixture.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinMessages.h"

namespace pgangletest {

using namespace pgtest;

class PgAngle : public PgMark {
protected:
    PgAngle()
    {
        RegisterImplClasses(m_registry, {RUNTIME_CLASS(CPgZJTriangleIF), RUNTIME_CLASS(CPgDYZJTriangleIF)});
    }
    CPgAngleIF* DrawAngle(POINT ptFrom, POINT ptTo)
    {
        auto* pAngle = ImplOf<CPgAngleIF>(AddShape(CPgAngleIF::kTypeId));
        pAngle->OnCreateStart(ptFrom.x, ptFrom.y, 0);
        pAngle->OnCreateDrag(ptTo.x, ptTo.y, 0);
        pAngle->OnCreateEnd(ptTo.x, ptTo.y, 0);
        return pAngle;
    }
    // The element drawn by the board's own creation, as the creation tool drives it.
    void CreateOnBoard(WORD wClass, POINT ptFrom, POINT ptTo)
    {
        m_pBoard->SetCreationClass(wClass);
        PgCreateParams record;
        record.wImplClass = wClass;
        ASSERT_NE(m_pBoard->BeginCreation(&record), nullptr);
        ASSERT_EQ(m_pBoard->BeginDrawing(0, ptFrom.x, ptFrom.y), 1);
        ASSERT_EQ(m_pBoard->TrackDrawing(0, ptTo.x, ptTo.y), 1);
        ASSERT_EQ(m_pBoard->EndDrawing(0, ptTo.x, ptTo.y), 1);
    }
};

TEST_F(PgAngle, ADragDrawsTheApexBottomLeftAndItsThirdSideIsNeitherDrawnNorHit)
{
    CPgAngleIF* pAngle = DrawAngle(POINT{0, 0}, POINT{1000, 600});
    ExpectPoint(pAngle->VertexPos(0), 600, 0);
    ExpectPoint(pAngle->VertexPos(1), 0, 600);
    ExpectPoint(pAngle->VertexPos(2), 1000, 600);
    EXPECT_EQ(RecordSize(pAngle), 1268u) << "the triangle's record";
    // The middle of the third side (vertex 2 to vertex 0) misses; the arms hit.
    EXPECT_EQ(pAngle->HitTest(POINT{800, 300}, 0, 0), kPgHitMiss);
    EXPECT_EQ(pAngle->HitTest(POINT{500, 600}, 0, 0), kPgHitInside);
    EXPECT_EQ(pAngle->GetHitCode(), 3 + 0);
    EXPECT_EQ(pAngle->FindSubObjectAt(POINT{800, 300}), pAngle->GetHandle());
    EXPECT_EQ(pAngle->FindSubObjectAt(POINT{300, 300}), pAngle->GetEdge(2));
}

TEST_F(PgAngle, AnArmEndMovesFreelyAndWithAltSlidesAlongItsArm)
{
    CPgAngleIF* pAngle = DrawAngle(POINT{0, 0}, POINT{1000, 600});
    ASSERT_EQ(pAngle->HitTest(POINT{1000, 600}, 0, 0), kPgHitHandle);
    Reshape(pAngle, POINT{1000, 600}, POINT{1100, 700});
    ExpectPoint(pAngle->VertexPos(2), 1100, 700);
    ASSERT_EQ(pAngle->HitTest(POINT{1100, 700}, 0, 0), kPgHitHandle);
    LumoraSetKeyState(VK_MENU, TRUE, FALSE);
    // Arm 2 runs from the apex (0, 600) to (1100, 700): the end slides to x = 550 on it.
    Reshape(pAngle, POINT{1100, 700}, POINT{550, 100});
    LumoraSetKeyState(VK_MENU, FALSE, FALSE);
    ExpectPoint(pAngle->VertexPos(2), 550, 650);
}

TEST_F(PgAngle, TheSheetValuesRebuildTheArmsAndTheAngle)
{
    CPgAngleIF* pAngle = DrawAngle(POINT{0, 0}, POINT{1000, 600});
    int nArm1 = 0, nArm2 = 0, nAngle = 0;
    pAngle->GetArmsAndAngle(&nArm1, &nArm2, &nAngle);
    EXPECT_EQ(nArm2, LengthToHiMetric(1000));
    EXPECT_NEAR(nAngle, 4500, 30);
    // Only the angle: the apex at the bounding box's lower left, arm 2 along the x axis.
    pAngle->ApplyArmsAndAngle(nArm1, nArm2, 9000);
    const POINT apex = pAngle->VertexPos(1);
    EXPECT_EQ(apex.x, 0);
    EXPECT_EQ(apex.y, 600);
    EXPECT_EQ(pAngle->VertexPos(2).y, apex.y);
    EXPECT_NEAR(pAngle->VertexPos(0).x, apex.x, 1);
    EXPECT_LT(pAngle->VertexPos(0).y, apex.y);
    // A longer arm 2 keeps its direction.
    pAngle->ApplyArmsAndAngle(nArm1, 2 * nArm2, 9000);
    EXPECT_EQ(pAngle->VertexPos(2).y, apex.y);
    EXPECT_NEAR(pAngle->VertexPos(2).x - apex.x, 2000, 2);
}

TEST_F(PgAngle, TheBoardGivesANewAngleItsArcAndARightTriangleItsFootMark)
{
    ASSERT_NE(PutBoardOnFirstSlide(), nullptr);
    CreateOnBoard(CPgAngleIF::kTypeId, POINT{1000, 1000}, POINT{2000, 1600});
    auto* pArc = ImplOf<CPgAngleFlagIF>(m_pBoard->GetObjects().back());
    ASSERT_NE(pArc, nullptr);
    auto* pAngle = ImplOf<CPgAngleIF>(m_pBoard->GetObjects()[m_pBoard->GetObjects().size() - 2]);
    ASSERT_NE(pAngle, nullptr);
    EXPECT_EQ(pArc->GetVertex(), pAngle->GetVertex(1));

    CreateOnBoard(CPgZJTriangleIF::kTypeId, POINT{3000, 1000}, POINT{3800, 1600});
    auto* pFoot = ImplOf<CPgHeightLineFootIF>(m_pBoard->GetObjects().back());
    ASSERT_NE(pFoot, nullptr);
    // The right angle at A = (3000, 1600) between CA (the perpendicular) and AB (the base).
    EXPECT_EQ(pFoot->GetLegCorner().x, 3100);
    EXPECT_EQ(pFoot->GetLegCorner().y, 1600);
    EXPECT_EQ(pFoot->GetBaseCorner().x, 3000);
    EXPECT_EQ(pFoot->GetBaseCorner().y, 1500);
    EXPECT_EQ(pFoot->GetOuterCorner().x, 3100);
    EXPECT_EQ(pFoot->GetOuterCorner().y, 1500);
}

} // namespace pgangletest
