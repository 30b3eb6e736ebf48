/*
 * Places coils on the fixture's board and checks their geometry, hit answers, drawing and stored
 * record. Positions are read back through the four corners and the two child points that act as
 * terminals. Tests that drag a handle call HitTest first, because it leaves the hit code that
 * tells which handle was found. Record tests take the board's bytes, patch chosen offsets and
 * reload them, so they depend on the exact layout of the record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Pg/board/PgPointIFBase.h"
#include "Pg/tests/PgTestSurface.h"
#include "mathkit/PointGeometry.h"
#include "physics/GPSWindingIF.h"
#include "physics/tests/PhysicsFixture.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinUser.h"

namespace phystest {

class GPSWinding : public PhysicsApparatus {
protected:
    // A child that is not a point leaves the result at (0, 0), so a missing terminal shows up as
    // wrong coordinates and not as a crash.
    static POINT Terminal(CGPSWindingIF* pCoil, int i)
    {
        POINT pt = {0, 0};
        if (auto* pPoint = dynamic_cast<CPgPointIFBase*>(pCoil->GetChildPoint(i)))
            pPoint->GetPos(&pt);
        return pt;
    }
    // Both measures are distances between corners, not differences of x or y, so they also hold
    // for a turned coil.
    static double Height(CGPSWindingIF* pCoil) { return PointDistanceInt(pCoil->GetCorners()[0], pCoil->GetCorners()[3]); }
    static double Length(CGPSWindingIF* pCoil) { return PointDistanceInt(pCoil->GetCorners()[0], pCoil->GetCorners()[1]); }
};

TEST_F(GPSWinding, AClickGivesAHorizontalCoilWithItsTerminalsAtTheMiddlesOfItsEnds)
{
    CGPSWindingIF* pCoil = Create<CGPSWindingIF>(POINT{1000, 1000}, POINT{1000, 1000}, kWindingLoops);
    ASSERT_NE(pCoil, nullptr);
    EXPECT_EQ(pCoil->GetChildCount(), 2);
    EXPECT_DOUBLE_EQ(Length(pCoil), 1008);
    EXPECT_DOUBLE_EQ(Height(pCoil), 242);
    EXPECT_EQ(pCoil->GetRotation(), 0);
    EXPECT_EQ(Terminal(pCoil, 0).x, 1000);
    EXPECT_EQ(Terminal(pCoil, 0).y, 1000);
    EXPECT_EQ(Terminal(pCoil, 1).x, 2008);
    EXPECT_EQ(Terminal(pCoil, 1).y, 1000);
    EXPECT_EQ(pCoil->GetBackStyle()->byDashType, kDashNone);
    // The first 6 bytes are the two kind bytes and the four-byte turn count; with the records of
    // 36, 36 and 32 bytes the total is 110.
    EXPECT_EQ(pCoil->GetOwnRecordSize(), 6u + 36 + 36 + 32);
    EXPECT_EQ(Create<CGPSWindingIF>(POINT{0, 0}, POINT{10, 10}, kWindingCoil)->GetBackStyle()->byDashType, 7);
}

TEST_F(GPSWinding, TheHeightFollowsTheLengthAndTheArchesTakeAThinnerRule)
{
    // Beyond 60 mm the height is a tenth of the length.
    CGPSWindingIF* pLong = Create<CGPSWindingIF>(POINT{0, 3000}, POINT{3000, 3000}, kWindingCoil);
    // 3000 units are about 74 mm, past the 60 mm limit, so the height is 3000 / 10 = 300. At 60
    // mm, about 2419 units, a tenth gives roughly the 242 of a click, so the two rules meet there.
    EXPECT_DOUBLE_EQ(Height(pLong), 300);
    const int nLength = HundredthsMmToDocUnits(4800);
    CGPSWindingIF* pArches = Create<CGPSWindingIF>(POINT{0, 1000}, POINT{nLength, 1000}, kWindingArches);
    // The division is done in integers before doubling: 48 mm is about 1935 units, 1935 / 24 gives
    // 80, and the expected height is 160, not 161.
    EXPECT_DOUBLE_EQ(Height(pArches), 2 * (nLength / 24));
    // The arches' terminals are the lower corners.
    EXPECT_EQ(Terminal(pArches, 0).y, pArches->GetCorners()[3].y);
    EXPECT_EQ(Terminal(pArches, 1).x, pArches->GetCorners()[2].x);
    // A drag down the page turns the coil a quarter.
    CGPSWindingIF* pDown = Create<CGPSWindingIF>(POINT{5000, 1000}, POINT{5000, 3000}, kWindingLoops);
    EXPECT_EQ(pDown->GetRotation(), 9000);
    EXPECT_EQ(Terminal(pDown, 1).y, 3000);
    EXPECT_GT(pDown->GetCorners()[0].x, 5000) << "the up side of a coil running down lies to its right";
}

TEST_F(GPSWinding, TheEndHandleWithAltSnapsTheCoilLevelAndTheTerminalsFollow)
{
    CGPSWindingIF* pCoil = Create<CGPSWindingIF>(POINT{1000, 1000}, POINT{1000, 1000}, kWindingLoops);
    ASSERT_EQ(pCoil->HitTest(POINT{2008, 1000}, 0, 0), kGPHitHandle);
    ASSERT_EQ(pCoil->GetHitCode(), 5);
    ::LumoraSetKeyState(VK_MENU, TRUE, FALSE);
    // Alt is down for this one reshape. The pointer ends 150 units below the axis, yet the
    // terminal stays at y 1000 and takes just the pointer's x, which makes the coil 1600 long.
    Reshape(pCoil, POINT{2008, 1000}, POINT{2600, 1150});
    ::LumoraSetKeyState(VK_MENU, FALSE, FALSE);
    EXPECT_EQ(pCoil->GetRotation(), 0);
    EXPECT_EQ(Terminal(pCoil, 1).x, 2600);
    EXPECT_EQ(Terminal(pCoil, 1).y, 1000);
    EXPECT_DOUBLE_EQ(Height(pCoil), 242) << "the height is kept";
    // A side handle moves that side only.
    ASSERT_EQ(pCoil->HitTest(POINT{1800, 1000 - 121}, 0, 0), kGPHitHandle);
    EXPECT_EQ(pCoil->GetHitCode(), 4);
    // The upper side goes from y 879, half of 242 above the axis, to 700. The lower side stays at
    // 1121, so the body hit below at y 900 is inside and y 1300 is outside.
    Reshape(pCoil, POINT{1800, 879}, POINT{1700, 700});
    EXPECT_EQ(pCoil->GetCorners()[0].y, 700);
    EXPECT_EQ(pCoil->GetCorners()[3].y, 1121);
    EXPECT_EQ(pCoil->HitTest(POINT{1500, 900}, 0, 0), kGPHitBody);
    EXPECT_EQ(pCoil->HitTest(POINT{1500, 1300}, 0, 0), 0);
}

TEST_F(GPSWinding, TurningStepsDoNotDriftAndTheTerminalsTurnWithTheFrame)
{
    CGPSWindingIF* pCoil = Create<CGPSWindingIF>(POINT{1000, 1000}, POINT{2000, 1000}, kWindingCoil);
    const POINT before[4] = {pCoil->GetCorners()[0], pCoil->GetCorners()[1], pCoil->GetCorners()[2],
                             pCoil->GetCorners()[3]};
    // Angles are in hundredths of a degree and y grows downwards, so a positive quarter turn is
    // clockwise on the screen: terminal 0, 500 units left of the centre, ends 500 units above it.
    pCoil->RotateBy(9000, 1500, 1000);
    EXPECT_EQ(pCoil->GetRotation(), 9000);
    EXPECT_NEAR(Terminal(pCoil, 0).x, 1500, 1);
    EXPECT_NEAR(Terminal(pCoil, 0).y, 500, 1);
    // 27 steps of 10 degrees add 270 to the 90 already turned. The full circle must bring the
    // rotation back to exactly 0, not 36000.
    for (int i = 0; i < 27; ++i)
        pCoil->RotateBy(1000, 1500, 1000);
    EXPECT_EQ(pCoil->GetRotation(), 0);
    // The frame keeps its shape; only the truncated turns of its anchor add up, by a few units.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(pCoil->GetCorners()[i].x, before[i].x, 5);
        EXPECT_NEAR(pCoil->GetCorners()[i].y, before[i].y, 5);
    }
    // The length is compared exactly while the corners get a tolerance of 5: turning may shift the
    // frame slightly but must not stretch it.
    EXPECT_DOUBLE_EQ(Length(pCoil), PointDistanceInt(before[0], before[1]));
}

TEST_F(GPSWinding, ARecordOfAnyTurnCountLoadsWithinBoundsAndAWrongChildCountFails)
{
    CGPSWindingIF* pCoil = Create<CGPSWindingIF>(POINT{100, 100}, POINT{380, 100}, kWindingLoops);
    const std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    const std::vector<BYTE> own = OwnBytes(pCoil);
    // The turns follow the two kind bytes of the block, which follows the apparatus base.
    const std::vector<BYTE> block(own.end() - 6 - 72 - 32, own.end());
    // The block is located by its content, so the test does not need to know how many bytes the
    // board writes before the coil. The check of the kind byte below confirms that the match
    // starts at the right place.
    const auto at = std::search(bytes.begin(), bytes.end(), block.begin(), block.end());
    ASSERT_NE(at, bytes.end());
    const size_t nBlockAt = static_cast<size_t>(at - bytes.begin());
    ASSERT_EQ(bytes[nBlockAt], kWindingLoops);
    // Zero and a negative count must come up to the least number of turns, and the largest int
    // must come down to the most. Loading succeeds in each case, so the count is corrected and not
    // rejected.
    for (int nTurns : {0, 2147483647, -5}) {
        SCOPED_TRACE(nTurns);
        std::vector<BYTE> damaged = bytes;
        std::memcpy(&damaged[nBlockAt + 2], &nTurns, 4);
        CPgCollect* pLoaded = Reload(damaged);
        ASSERT_NE(pLoaded, nullptr);
        auto* pLoadedCoil = dynamic_cast<CGPSWindingIF*>(pLoaded->GetObjects().back()->GetImpl());
        ASSERT_NE(pLoadedCoil, nullptr);
        EXPECT_EQ(pLoadedCoil->GetTurns(), nTurns > 0 ? kWindingMostTurns : kWindingLeastTurns);
        pgtest::CPgTestSurface surface;
        pLoadedCoil->DrawShape(&surface.DC(), nullptr, 0);
        EXPECT_GT(surface.CountInk(), 0);
        DestroyDrawableObject(pLoaded);
    }
    // The child count follows the 88-byte element record at the start of the own bytes; with one
    // child fewer the record still reads through, but a coil needs its two terminals.
    const size_t nOwnAt = nBlockAt - (own.size() - block.size());
    int nChildren = 0;
    std::memcpy(&nChildren, &bytes[nOwnAt + 88], 4);
    ASSERT_EQ(nChildren, 2);
    std::vector<BYTE> oneChild = bytes;
    const int nOne = 1;
    std::memcpy(&oneChild[nOwnAt + 88], &nOne, 4);
    EXPECT_EQ(Reload(oneChild), nullptr);
    // The unpatched bytes must still load, which ties the failure above to the child count alone.
    CPgCollect* pGood = Reload(bytes);
    ASSERT_NE(pGood, nullptr);
    EXPECT_EQ(OwnBytes(dynamic_cast<CGPSWindingIF*>(pGood->GetObjects().back()->GetImpl())), own);
    DestroyDrawableObject(pGood);
}

TEST_F(GPSWinding, EveryFormDrawsInsideItsFrameAndAnUnknownKindDrawsNothing)
{
    // Kind 7 is the unknown one. It can still be created and drawn, but its body adds nothing to
    // the ink of the terminals.
    for (WORD wKind : {1, 2, 3, 4, 9, 10, 16, 7}) {
        SCOPED_TRACE(wKind);
        CGPSWindingIF* pCoil = Create<CGPSWindingIF>(POINT{40, 150}, POINT{380, 150}, wKind);
        pgtest::CPgTestSurface surface;
        pCoil->DrawShape(&surface.DC(), nullptr, 0);
        int nOutside = 0;
        // The frame spans y 29 to 271, 121 units on either side of 150. The rows scanned across
        // the whole surface, 25 and 275, lie four pixels outside it.
        for (int x = 0; x < pgtest::CPgTestSurface::kWidth; ++x) {
            nOutside += surface.IsInk(x, 150 - 125) ? 1 : 0;
            nOutside += surface.IsInk(x, 150 + 125) ? 1 : 0;
        }
        EXPECT_EQ(nOutside, 0) << "nothing beyond the frame's half height of 121 units";
        if (wKind == 7)
            EXPECT_LE(surface.CountInk(), 20) << "only the terminals";
        else
            EXPECT_GT(surface.CountInk(), 200);
    }
}

} // namespace phystest
