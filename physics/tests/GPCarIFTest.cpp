/*
 * Checks a cart with a rotatable four-cornered body and two wheels hanging below its bottom edge.
 * The corners run top left, top right, bottom right, bottom left, and one radius serves both
 * wheels, whose centres and handles are worked out from the corners. Angles are kept in hundredths
 * of a degree, while a drag record carries radians. As the corners are integers, turning leaves
 * small rounding errors, and the tests that turn the cart back allow for them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Pg/tests/PgTestSurface.h"
#include "physics/GPCarIF.h"
#include "physics/tests/PhysicsFixture.h"

namespace phystest {

class GPCar : public PhysicsApparatus {
protected:
    // A tolerance of 0 demands exact corners; tests that turn the cart pass a few units for
    // rounding.
    static void ExpectCorners(const CGPCarIF* pCar, const POINT (&expected)[4], int nTolerance = 0)
    {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(pCar->GetCorners()[i].x, expected[i].x, nTolerance);
            EXPECT_NEAR(pCar->GetCorners()[i].y, expected[i].y, nTolerance);
        }
    }
    // Plays a whole rotation drag in a single step, which is why the step angle and the total
    // angle are equal. The same record goes through begin, step and end in that order.
    static void Turn(CGPCarIF* pCar, POINT ptCentre, double dRadians)
    {
        PgDragRecord record;
        record.ptCentre = ptCentre;
        record.dStepAngle = record.dTotalAngle = dRadians;
        pCar->BeginRotate(&record);
        pCar->RotateStep(&record);
        pCar->EndRotate(&record);
    }
};

TEST_F(GPCar, AClickGivesTwelveBySixMillimetresAndA192ByteRecord)
{
    CGPCarIF* pCar = Create<CGPCarIF>(POINT{1000, 1000}, POINT{1000, 1000});
    ASSERT_NE(pCar, nullptr);
    ExpectCorners(pCar, {{1000, 1000}, {1484, 1000}, {1484, 1242}, {1000, 1242}});
    EXPECT_EQ(pCar->GetOwnRecordSize(), 192u);
    EXPECT_EQ(pCar->GetWheelRadius(), 40);
    EXPECT_TRUE(pCar->IsRotatable());
    // The extent reaches below the body by both wheels' diameter.
    RECT rc;
    ExpectRect(*pCar->ComputeExtent(&rc), RECT{1000, 1000, 1484, 1322});

    CGPCarIF* pDragged = Create<CGPCarIF>(POINT{3000, 3000}, POINT{3600, 3300});
    ExpectCorners(pDragged, {{3000, 3000}, {3600, 3000}, {3600, 3300}, {3000, 3300}});
}

TEST_F(GPCar, AWheelHandleDragSetsBothWheelsAndLeavesTheCorners)
{
    CGPCarIF* pCar = Create<CGPCarIF>(POINT{1000, 1000}, POINT{1000, 1000});
    POINT centres[2], handles[2];
    pCar->GetWheels(pCar->GetCorners(), pCar->GetWheelRadius(), centres, handles);
    // The second handle is the lowest point of its wheel: 96 units in from the right corner and
    // one diameter, 2 x 40 = 80, below the body.
    EXPECT_EQ(handles[1].x, 1484 - 96);
    EXPECT_EQ(handles[1].y, 1242 + 80);
    ASSERT_EQ(pCar->HitTest(handles[1], 0, 0), kGPHitHandle);
    EXPECT_EQ(pCar->GetHitCode(), kGPCarWheelHandle);
    // The radius is half the distance from the body's bottom edge to the dragged point: (1442 -
    // 1242) / 2 = 100.
    Reshape(pCar, handles[1], POINT{handles[1].x, 1242 + 200});
    EXPECT_EQ(pCar->GetWheelRadius(), 100);
    ExpectCorners(pCar, {{1000, 1000}, {1484, 1000}, {1484, 1242}, {1000, 1242}});
}

TEST_F(GPCar, SidesAndWheelsHitButTheInsideOfTheBodyDoesNot)
{
    CGPCarIF* pCar = Create<CGPCarIF>(POINT{1000, 1000}, POINT{1000, 1000});
    pCar->SetHitCode(kGPCarWheelHandle);
    // With radius 100 the first wheel's centre lies 100 units from both its rim and the body's
    // bottom side, too far to hit either. At the default radius it would be only 40 from both.
    Reshape(pCar, POINT{1096, 1322}, POINT{1096, 1442});
    ASSERT_EQ(pCar->GetWheelRadius(), 100);
    struct HitCase {
        POINT pt;
        int nAnswer;
    };
    static const HitCase kCases[] = {
        {{1130, 1020}, kGPHitBody},  // near the top side
        {{1242, 1120}, 0},           // inside the body
        {{1300, 1180}, 0},           // inside the body, above the second wheel
        {{996, 1342}, kGPHitBody},   // on the first wheel's circle
        {{1096, 1342}, 0},           // the first wheel's centre
        {{2000, 2000}, 0},
    };
    for (const HitCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        EXPECT_EQ(pCar->HitTest(c.pt, 0, 0), c.nAnswer);
    }
    ASSERT_EQ(pCar->HitTest(POINT{1484, 1242}, 0, 0), kGPHitHandle);
    // The corner must report a code of its own, otherwise dragging it would resize the wheels.
    EXPECT_NE(pCar->GetHitCode(), kGPCarWheelHandle);
}

TEST_F(GPCar, ThirtySixTurnsOfTenDegreesComeBackToRotationZeroAndTheSameCorners)
{
    CGPCarIF* pCar = Create<CGPCarIF>(POINT{1000, 1000}, POINT{1000, 1000});
    // Each turn is pi / 18, or 1000 hundredths of a degree, about the body's centre. After 36 of
    // them the sum 36000 must wrap to 0.
    for (int i = 0; i < 36; ++i)
        Turn(pCar, POINT{1242, 1121}, std::numbers::pi / 18.0);
    EXPECT_EQ(pCar->GetRotation(), 0);
    // The frame keeps its size exactly; its anchor comes back within the rounding of one
    // integer corner per drag.
    ExpectCorners(pCar, {{1000, 1000}, {1484, 1000}, {1484, 1242}, {1000, 1242}}, 3);
    EXPECT_EQ(pCar->GetCorners()[1].x - pCar->GetCorners()[0].x, 484);
    EXPECT_EQ(pCar->GetCorners()[3].y - pCar->GetCorners()[0].y, 242);

    // A quarter turn: the wheels stay below the edge that was the bottom, now the left one.
    Turn(pCar, POINT{1000, 1000}, std::numbers::pi / 2.0);
    EXPECT_EQ(pCar->GetRotation(), 9000);
    RECT rc;
    pCar->ComputeExtent(&rc);
    POINT centres[2], handles[2];
    pCar->GetWheels(pCar->GetCorners(), pCar->GetWheelRadius(), centres, handles);
    for (const POINT& pt : handles)
        EXPECT_TRUE(pt.x >= rc.left && pt.x <= rc.right && pt.y >= rc.top && pt.y <= rc.bottom);
    // The old bottom edge now stands near x = 1000 - 242 = 758, and the wheels reach about 80
    // units further left.
    EXPECT_LT(handles[0].x, pCar->GetCorners()[3].x);
}

TEST_F(GPCar, TheRotationPageTurnsTheCartToItsAngle)
{
    CGPCarIF* pCar = Create<CGPCarIF>(POINT{1000, 1000}, POINT{1000, 1000});
    pCar->ApplyRotationPage(1000);
    EXPECT_EQ(pCar->GetRotation(), 1000);
    // The page sets an absolute angle and does not add to the current one: -500 after 1000 gives
    // 36000 - 500 = 35500, not 500.
    pCar->ApplyRotationPage(-500);
    EXPECT_EQ(pCar->GetRotation(), 35500);
    pCar->ApplyRotationPage(0);
    EXPECT_EQ(pCar->GetRotation(), 0);
    ExpectCorners(pCar, {{1000, 1000}, {1484, 1000}, {1484, 1242}, {1000, 1242}}, 2);
}

TEST_F(GPCar, HubsAreDrawnOnlyWithTheFlagValueTwo)
{
    CGPCarIF* pCar = Create<CGPCarIF>(POINT{40, 40}, POINT{340, 140});
    pCar->SetHitCode(kGPCarWheelHandle);
    // The bottom edge is at 140, so the radius becomes (260 - 140) / 2 = 60.
    Reshape(pCar, POINT{100, 220}, POINT{100, 260});
    ASSERT_EQ(pCar->GetWheelRadius(), 60);
    pgtest::CPgTestSurface surface;
    pCar->DrawShape(&surface.DC(), nullptr, 0);
    const int nPlain = surface.CountInk();
    EXPECT_GT(nPlain, 0);
    pCar->SetCarFlags(kGPCarHubs);
    // Without clearing, the second count would include the first drawing's ink and prove nothing
    // about the hubs.
    surface.Clear();
    pCar->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_GT(surface.CountInk(), nPlain);
    // Read back, the flag still draws the hubs.
    const std::vector<BYTE> own = OwnBytes(pCar);
    CPgCollect* pLoaded = Reload(BoardBytes(m_pBoard));
    ASSERT_NE(pLoaded, nullptr);
    auto* pLoadedCar = dynamic_cast<CGPCarIF*>(pLoaded->GetObjects().back()->GetImpl());
    ASSERT_NE(pLoadedCar, nullptr);
    EXPECT_EQ(pLoadedCar->GetCarFlags(), kGPCarHubs);
    EXPECT_EQ(OwnBytes(pLoadedCar), own);
    DestroyDrawableObject(pLoaded);
}

} // namespace phystest
