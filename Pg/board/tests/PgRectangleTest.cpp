// Rectangles and rounded rectangles: the creation drag with Shift, corner and side reshapes, the
// size page's lengths, the shape rectangle, the corner radii and their handles, the records.

#include <gtest/gtest.h>

#include <cstdlib>

#include "Pg/board/PgDragRecord.h"
#include "Pg/tests/PgPolygonFixture.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinMessages.h"

namespace pgrectangletest {

using namespace pgtest;

CPgBase* DrawnBox(PgPolygon& /*fixture*/, CPgBase* pHandle, POINT ptFrom, POINT ptTo)
{
    auto* pImpl = ImplOf<CPgPolygonIFBase>(pHandle);
    pImpl->OnCreateStart(ptFrom.x, ptFrom.y, 0);
    pImpl->OnCreateDrag(ptTo.x, ptTo.y, 0);
    pImpl->OnCreateEnd(ptTo.x, ptTo.y, 0);
    return pHandle;
}

class PgRectangle : public PgPolygon {
protected:
    CPgBase* Box(WORD wClass, POINT ptFrom, POINT ptTo) { return DrawnBox(*this, AddShape(wClass), ptFrom, ptTo); }
};

TEST_F(PgRectangle, ShiftSquaresTheDragOnTheSmallerSignedOffset)
{
    LumoraSetKeyState(VK_SHIFT, TRUE, FALSE);
    CPgBase* pSquare = Box(CPgRectangleIF::kTypeId, POINT{0, 0}, POINT{500, 300});
    ExpectPoint(VertexOf(pSquare, 0), 0, 0);
    ExpectPoint(VertexOf(pSquare, 1), 300, 0);
    ExpectPoint(VertexOf(pSquare, 2), 300, 300);
    ExpectPoint(VertexOf(pSquare, 3), 0, 300);
    CPgBase* pLeft = Box(CPgRectangleIF::kTypeId, POINT{0, 0}, POINT{-500, 300});
    ExpectPoint(VertexOf(pLeft, 2), -500, -500);
    LumoraSetKeyState(VK_SHIFT, FALSE, FALSE);
    CPgBase* pClicked = Box(CPgRectangleIF::kTypeId, POINT{0, 0}, POINT{10, 10});
    ExpectPoint(VertexOf(pClicked, 2), 1613, 806);
}

TEST_F(PgRectangle, ACornerKeepsTheOppositeCornerAndASideMovesParallel)
{
    CPgBase* pRect = Box(CPgRectangleIF::kTypeId, POINT{0, 0}, POINT{1000, 500});
    auto* pImpl = Shape(pRect);
    Reshape(pImpl, 0, POINT{0, 0}, POINT{200, 100});
    ExpectPoint(VertexOf(pRect, 0), 200, 100);
    ExpectPoint(VertexOf(pRect, 1), 1000, 100);
    ExpectPoint(VertexOf(pRect, 3), 200, 500);
    ExpectPoint(VertexOf(pRect, 2), 1000, 500);

    CPgBase* pOther = Box(CPgRectangleIF::kTypeId, POINT{0, 0}, POINT{1000, 500});
    // The bottom side (side 2, from V2 to V3) dragged down to y = 800; the top side stays.
    Reshape(Shape(pOther), kPgRectSideHandleFirst + 2, POINT{500, 500}, POINT{500, 800});
    ExpectPoint(VertexOf(pOther, 0), 0, 0);
    ExpectPoint(VertexOf(pOther, 1), 1000, 0);
    ExpectPoint(VertexOf(pOther, 2), 1000, 800);
    ExpectPoint(VertexOf(pOther, 3), 0, 800);

    // The middle of a side answers its handle before the edge below it.
    EXPECT_EQ(Shape(pOther)->HitTest(POINT{1000, 400}, 0, 0), kPgHitHandle);
    EXPECT_EQ(Shape(pOther)->GetHitCode(), kPgRectSideHandleFirst + 1);
    EXPECT_EQ(Shape(pOther)->HitTest(POINT{1000, 600}, 0, 0), kPgHitInside);
}

TEST_F(PgRectangle, TheSizePageLengthsScaleTheSidesFromV0)
{
    CPgBase* pRect = Box(CPgRectangleIF::kTypeId, POINT{0, 0}, POINT{2048, 1024});
    auto* pImpl = ImplOf<CPgRectangleIF>(pRect);
    EXPECT_EQ(pImpl->GetWidthHiMetric(), 5080);
    EXPECT_EQ(pImpl->GetLengthHiMetric(), 2540);
    pImpl->SetSideLengths(2540, 2540);
    ExpectPoint(VertexOf(pRect, 0), 0, 0);
    ExpectPoint(VertexOf(pRect, 1), 1024, 0);
    ExpectPoint(VertexOf(pRect, 2), 1024, 1024);
    ExpectPoint(VertexOf(pRect, 3), 0, 1024);

    // A side of no length stays as it is.
    CPgBase* pFlat = AddShape(CPgRectangleIF::kTypeId);
    for (int i = 0; i < 4; ++i)
        Shape(pFlat)->SetVertexPos(i, i == 1 || i == 2 ? POINT{1000, 0} : POINT{0, 0});
    ImplOf<CPgRectangleIF>(pFlat)->SetSideLengths(5000, 5000);
    ExpectPoint(VertexOf(pFlat, 3), 0, 0);
    ExpectPoint(VertexOf(pFlat, 1), 2016, 0);
}

TEST_F(PgRectangle, AQuarterTurnedRectanglesShapeRectangleTurnsBackFurther)
{
    CPgBase* pRect = Box(CPgRectangleIF::kTypeId, POINT{0, 0}, POINT{1000, 500});
    RECT rcUpright;
    Shape(pRect)->GetShapeRect(&rcUpright);
    EXPECT_EQ(rcUpright.right - rcUpright.left, 1000);
    Shape(pRect)->RotateBy(9000, 500, 250);
    RECT rcTurned;
    Shape(pRect)->GetShapeRect(&rcTurned);
    // Turned back by the rotation and by a further quarter turn: upright again, on its side.
    EXPECT_EQ(std::abs(rcTurned.right - rcTurned.left), 500);
    EXPECT_EQ(std::abs(rcTurned.bottom - rcTurned.top), 1000);
    CPgBase* pAtAngle = Box(CPgRectangleIF::kTypeId, POINT{0, 0}, POINT{1000, 500});
    Shape(pAtAngle)->RotateBy(4500, 500, 250);
    RECT rcHalf;
    Shape(pAtAngle)->GetShapeRect(&rcHalf);
    EXPECT_NEAR(std::abs(rcHalf.right - rcHalf.left), 1000, 2) << "at 45 degrees no further turn";
}

TEST_F(PgRectangle, ANewRoundedRectangleHasHalfRadiiAndItsHandlesSetThem)
{
    CPgBase* pRound = Box(CPgRoundRectIF::kTypeId, POINT{0, 0}, POINT{2000, 1000});
    auto* pImpl = ImplOf<CPgRoundRectIF>(pRound);
    pImpl->ComputeCornerPoints(nullptr, nullptr, TRUE);
    const POINT* p = pImpl->GetCornerPoints();
    ExpectPoint(p[0], 0, 250);     // corner V0 along the short side V0V3
    ExpectPoint(p[3], 500, 0);     // and along the long side V0V1
    ExpectPoint(p[8], 2000, 750);
    ExpectPoint(p[11], 1500, 1000);
    EXPECT_FALSE(pImpl->CanCopyAsFree());
    EXPECT_EQ(RecordSize(pImpl), 88u + 4 + 4 * 124 + 4 * 268 + 8);

    // Handle 0 dragged to the middle of its side: every ratio becomes 100.
    pImpl->ComputeCornerPoints(nullptr, nullptr, FALSE);
    EXPECT_EQ(pImpl->HitTest(POINT{0, 250}, 0, 0), kPgHitHandle);
    EXPECT_EQ(pImpl->GetHitCode(), kPgRoundRectRadiusHandleFirst + 0);
    Reshape(pImpl, kPgRoundRectRadiusHandleFirst + 0, POINT{0, 250}, POINT{0, 500});
    for (int i = 0; i < kPgRoundRectRatios; ++i)
        EXPECT_EQ(pImpl->GetRatio(i), 100);

    // With Ctrl, ratio 4 takes its corner's other ratio along; beyond the corner it stops at 0.
    PgDragRecord record = DragRecord(POINT{2000, 500}, POINT{2000, 1000}, kPgRoundRectRadiusHandleFirst + 4);
    record.nFlags = 8;
    pImpl->SetHitCode(kPgRoundRectRadiusHandleFirst + 4);
    pImpl->BeginReshape(&record);
    pImpl->ReshapeStep(&record);
    EXPECT_EQ(pImpl->GetRatio(4), 0);
    EXPECT_EQ(pImpl->GetRatio(5), 0);
    EXPECT_EQ(pImpl->GetRatio(3), 100);
    EXPECT_EQ(pImpl->GetRatio(6), 100);

    // The ratios go with the record.
    CMemFile file;
    CEasyFile stream(&file);
    ASSERT_TRUE(pImpl->SaveToStream(&stream));
    file.SeekToBegin();
    CPgBase* pLoaded = CreatePgObject(CPgRoundRectIF::kTypeId, 0, &m_doc.Doc(), m_pBoard);
    ASSERT_TRUE(Shape(pLoaded)->LoadFromStream(&stream));
    EXPECT_EQ(ImplOf<CPgRoundRectIF>(pLoaded)->GetRatio(4), 0);
    EXPECT_EQ(ImplOf<CPgRoundRectIF>(pLoaded)->GetRatio(0), 100);
    DestroyDrawableObject(pLoaded);
}

} // namespace pgrectangletest
