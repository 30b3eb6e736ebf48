// Angle arcs: the arc a new mark draws, its radius under a drag and a scale, the side it marks,
// its records and the sheet-free parts of its hit test.

#include <gtest/gtest.h>

#include <algorithm>

#include "Pg/shapes/tests/PgMarkFixture.h"
#include "Pg/tests/PgTestSurface.h"
#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"

namespace pganglefagtest {

using namespace pgtest;

class PgAngleFlag : public PgMark {
protected:
    // A right angle at (200, 200): arm 1 to the right, arm 2 upwards on the screen.
    CPgAngleFlagIF* RightAngle(BOOL bArmsSwapped = FALSE)
    {
        m_pVertex = AddPoint(POINT{200, 200});
        CPgBase* pRight = AddPoint(POINT{380, 200});
        CPgBase* pUp = AddPoint(POINT{200, 20});
        CPgBase* pMark = bArmsSwapped ? Build(CPgAngleFlagIF::kTypeId, {m_pVertex, pUp, pRight})
                                      : Build(CPgAngleFlagIF::kTypeId, {m_pVertex, pRight, pUp});
        return ImplOf<CPgAngleFlagIF>(pMark);
    }
    static void DragArc(CPgAngleFlagIF* pMark, POINT ptFrom, POINT ptTo) { Reshape(pMark, ptFrom, ptTo); }
    CPgBase* m_pVertex = nullptr;
};

TEST_F(PgAngleFlag, ANewArcOnARightAngleDrawsAQuarterCircleAndADragOutwardWidensIt)
{
    CPgAngleFlagIF* pMark = RightAngle();
    ASSERT_NE(pMark, nullptr);
    EXPECT_TRUE(pMark->IsInner());
    EXPECT_EQ(pMark->GetRadius(), 180);
    const RECT& rc = pMark->BoundRect();
    EXPECT_EQ(rc.left, 200);
    EXPECT_EQ(rc.right, 200) << "the inner arc's bounds are the vertex alone";
    EXPECT_EQ(rc.top, 200);

    CPgTestSurface surface;
    pMark->DrawShape(&surface.DC(), nullptr, 0);
    // The ink covers the quarter between the arms (right and up) and nothing else.
    RECT rcInk = {CPgTestSurface::kWidth, CPgTestSurface::kHeight, -1, -1};
    for (int y = 0; y < CPgTestSurface::kHeight; ++y) {
        for (int x = 0; x < CPgTestSurface::kWidth; ++x) {
            if (!surface.IsInk(x, y))
                continue;
            rcInk = RECT{std::min<LONG>(rcInk.left, x), std::min<LONG>(rcInk.top, y), std::max<LONG>(rcInk.right, x),
                         std::max<LONG>(rcInk.bottom, y)};
        }
    }
    EXPECT_NEAR(rcInk.left, 200, 1);
    EXPECT_NEAR(rcInk.top, 20, 1);
    EXPECT_NEAR(rcInk.right, 380, 1);
    EXPECT_NEAR(rcInk.bottom, 200, 1);
    EXPECT_TRUE(surface.IsInk(200 + 127, 200 - 127) || surface.IsInk(200 + 128, 200 - 128));

    const int d = 127;   // 180 / sqrt 2
    DragArc(pMark, POINT{200 + d, 200 - d}, POINT{200 + d + 71, 200 - d - 71});
    EXPECT_EQ(pMark->GetRadius(), 280);
    EXPECT_TRUE(pMark->IsInner());
}

TEST_F(PgAngleFlag, ArmsGivenInEitherOrderDrawTheSameInnerArc)
{
    CPgTestSurface first, second;
    RightAngle(FALSE)->DrawShape(&first.DC(), nullptr, 0);
    RightAngle(TRUE)->DrawShape(&second.DC(), nullptr, 0);
    ASSERT_GT(first.CountInk(), 0);
    for (int y = 0; y < CPgTestSurface::kHeight; ++y)
        for (int x = 0; x < CPgTestSurface::kWidth; ++x)
            ASSERT_EQ(first.At(x, y), second.At(x, y)) << x << "," << y;
}

TEST_F(PgAngleFlag, DraggingTheArcAcrossAnArmMarksTheReflexAngleAndBackWithinThreeDegreesTheInner)
{
    CPgAngleFlagIF* pMark = RightAngle();
    // From inside the angle to below the right arm: the reflex side.
    DragArc(pMark, POINT{327, 73}, POINT{380, 250});
    EXPECT_FALSE(pMark->IsInner());
    const RECT& rc = pMark->BoundRect();
    EXPECT_EQ(rc.right - rc.left, 2 * pMark->GetRadius()) << "the reflex arc's bounds are its square";
    // Back to 45 degrees, inside the angle.
    DragArc(pMark, POINT{380, 250}, POINT{327, 73});
    EXPECT_TRUE(pMark->IsInner());
}

TEST_F(PgAngleFlag, AHitOnTheArcOnTheMarkedSideReshapesAndElsewhereMisses)
{
    CPgAngleFlagIF* pMark = RightAngle();
    const struct {
        POINT pt;
        int nAnswer;
    } kHits[] = {
        {{327, 73}, kPgHitHandle},     // on the arc, inside
        {{200, 380}, kPgHitMiss},      // on the circle below the right arm
        {{73, 327}, kPgHitMiss},       // on the circle, the other side
        {{250, 150}, kPgHitMiss},      // inside, off the arc
    };
    for (const auto& hit : kHits) {
        SCOPED_TRACE(testing::Message() << hit.pt.x << "," << hit.pt.y);
        EXPECT_EQ(pMark->HitTest(hit.pt, 0, 0), hit.nAnswer);
    }
}

TEST_F(PgAngleFlag, AScaleTakesTheVerticalFactorOfTheSavedRadius)
{
    CPgAngleFlagIF* pMark = RightAngle();
    pMark->BeginScale();
    pMark->ScaleByRects(RECT{0, 0, 100, 100}, RECT{0, 0, 100, 250});
    pMark->EndScale();
    EXPECT_EQ(pMark->GetRadius(), 450);
}

TEST_F(PgAngleFlag, ItsRecordIsTwentyBytesAndAChangeRecordEight)
{
    CPgAngleFlagIF* pMark = RightAngle();
    CMemFile file;
    CEasyFile stream(&file);
    ASSERT_TRUE(pMark->SaveToStream(&stream));
    EXPECT_EQ(file.GetLength(), kPgBaseRecordSize + 20u);

    ASSERT_NE(PutBoardOnFirstSlide(), nullptr);
    EXPECT_EQ(UndoBytes(pMark, kUndoKindChanged), kPgBaseRecordSize + 8u);
    EXPECT_EQ(UndoBytes(pMark, kUndoKindDeleted), kPgBaseRecordSize + 20u);

    // Read back into a new mark: the same radius, side and points once resolved.
    file.SeekToBegin();
    CPgBase* pCopy = CreatePgObject(CPgAngleFlagIF::kTypeId, 0, &m_doc.Doc(), m_pBoard);
    ASSERT_NE(pCopy, nullptr);
    auto* pLoaded = ImplOf<CPgAngleFlagIF>(pCopy);
    ASSERT_TRUE(pLoaded->LoadFromStream(&stream));
    EXPECT_TRUE(pLoaded->ResolveParents());
    EXPECT_EQ(pLoaded->GetRadius(), 180);
    EXPECT_EQ(pLoaded->GetVertex(), m_pVertex);
    DestroyDrawableObject(pCopy);
}

TEST_F(PgAngleFlag, AMarkWithFewerThanThreePointsIsNotMade)
{
    CPgBase* pVertex = AddPoint(POINT{0, 0});
    CPgBase* pArm = AddPoint(POINT{100, 0});
    EXPECT_TRUE(IsRefused([&] { (void)Build(CPgAngleFlagIF::kTypeId, {pVertex, pArm}); }));
}

} // namespace pganglefagtest
