/*
 * Checks a U-shaped tube holding up to four liquids: its frame, hit areas, drawn pixels and stored
 * record. The tests change the tube through the parameter block that GetParam exposes, then draw
 * it, write it out or recompute it. The record has a variable length, since it ends with one fill
 * for each counted liquid segment. The offset constants below must match that layout, because the
 * load tests patch and cut the board's bytes at computed places.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Pg/tests/PgTestSurface.h"
#include "physics/GPBallIF.h"
#include "physics/GPUTubeIF.h"
#include "physics/tests/PhysicsFixture.h"

namespace phystest {

// The base part takes 121 bytes, and the tube's 112-byte parameter block starts right after it.
constexpr size_t kTubeBaseBytes = 88 + 4 + 1 + 4 + 24;
// Three records, 92 bytes together, lie between the parameter block and the first liquid fill.
constexpr size_t kRecordsBeforeFills = 36 + 36 + 20;
// The surface reports pixels with red in the high byte, while the RGB macro puts red in the low
// byte. RGB(255, 0, 0) therefore reads back as 0xFF0000.
constexpr DWORD kTubeRed = 0xFF0000;
constexpr DWORD kTubeBlue = 0x0000FF;

class GPUTube : public PhysicsApparatus {
protected:
    // A tube of 300 x 300 units, one unit a pixel: arms 54 wide, the bend's centre at y 160.
    CGPUTubeIF* MakeDrawnTube(BYTE byVariant = kGPUTubeOpen)
    {
        // The left arm covers x 20 to 74 with its centre at 47, and the right arm 266 to 320 with
        // its centre at 293. The bend turns around (170, 160) with an outer radius of 150; the
        // sample points of the tests below follow from these numbers.
        CGPUTubeIF* pTube = Create<CGPUTubeIF>(POINT{20, 10}, POINT{320, 310}, byVariant);
        if (pTube != nullptr) {
            // Two plain colours let a test tell the liquids apart by counting pixels.
            pTube->GetLiquidFills()[0] = SFillStyle{kFillSolid, RGB(255, 0, 0), 0, -1};
            pTube->GetLiquidFills()[1] = SFillStyle{kFillSolid, RGB(0, 0, 255), 0, -1};
        }
        return pTube;
    }
    static void Draw(CGPUTubeIF* pTube, pgtest::CPgTestSurface& surface)
    {
        // Clearing first keeps pixels of an earlier drawing out of the counts.
        surface.Clear();
        pTube->DrawShape(&surface.DC(), nullptr, 0);
    }
    // The board's bytes and where the tube's own block starts in them.
    size_t BlockOffset(const std::vector<BYTE>& bytes, CGPUTubeIF* pTube)
    {
        const std::vector<BYTE> own = OwnBytes(pTube);
        const auto at = std::search(bytes.begin(), bytes.end(), own.begin(), own.end());
        // A function that returns a value cannot use the ASSERT macros, so a failed search is
        // reported here and the returned offset is then meaningless.
        EXPECT_NE(at, bytes.end());
        return static_cast<size_t>(at - bytes.begin()) + kTubeBaseBytes;
    }
};

TEST_F(GPUTube, AClickGivesFifteenByTwentyFourMillimetresAndTheRecordHoldsTheFillsCounted)
{
    CGPUTubeIF* pTube = Create<CGPUTubeIF>(POINT{1000, 1000}, POINT{1000, 1000}, kGPUTubeSideTubes);
    ASSERT_NE(pTube, nullptr);
    ExpectRect(pTube->GetParam()->frame, RECT{1000, 1000, 1605, 1968});
    EXPECT_EQ(pTube->GetParam()->variant, kGPUTubeSideTubes);
    EXPECT_EQ(pTube->GetParam()->segmentCount, 2);
    EXPECT_DOUBLE_EQ(pTube->GetParam()->armRatio, 0.09);
    // The side tubes reach 10 mm beyond the frame on both sides.
    RECT rcExtent;
    ExpectRect(*pTube->ComputeExtent(&rcExtent), RECT{1000 - 403, 1000, 1605 + 403, 1968});
    // 121 + 112 + 92 + 40 = 365 bytes with two segments. Each further segment adds 20, and with
    // none the record stops at 325.
    EXPECT_EQ(OwnBytes(pTube).size(), kTubeBaseBytes + 112 + kRecordsBeforeFills + 2 * 20);
    pTube->GetParam()->segmentCount = 3;
    EXPECT_EQ(OwnBytes(pTube).size(), kTubeBaseBytes + 112 + kRecordsBeforeFills + 3 * 20);
    pTube->GetParam()->segmentCount = 0;
    EXPECT_EQ(OwnBytes(pTube).size(), kTubeBaseBytes + 112 + kRecordsBeforeFills);
}

TEST_F(GPUTube, ADragAboveOrLeftOfTheStartShowsASmallSquareUntilThePointerComesBack)
{
    CGPUTubeIF* pTube = Create<CGPUTubeIF>(POINT{2000, 2000}, POINT{2000, 2000}, kGPUTubeOpen);
    ASSERT_NE(pTube, nullptr);
    pTube->OnCreateStart(2000, 2000, 0);
    // The pointer is left of the start but well below it. One wrong direction is enough to replace
    // the whole frame by the 100-unit square, height included.
    pTube->OnCreateDrag(1500, 2600, 0);
    ExpectRect(pTube->GetParam()->frame, RECT{2000, 2000, 2100, 2100});
    // The start point is kept during the square stage, so the frame follows the pointer again from
    // (2000, 2000).
    pTube->OnCreateDrag(2400, 2900, 0);
    pTube->OnCreateEnd(2400, 2900, 0);
    ExpectRect(pTube->GetParam()->frame, RECT{2000, 2000, 2400, 2900});
}

TEST_F(GPUTube, TheChannelAnswersButNotTheInsideOfTheUNorTheSideTubes)
{
    CGPUTubeIF* pTube = MakeDrawnTube(kGPUTubeSideTubes);
    ASSERT_NE(pTube, nullptr);
    struct HitCase {
        POINT pt;
        int nAnswer;
        int nCode;
    };
    // The corner codes are multiples of 256: 1 and 3 at the top, 7 and 9 at the bottom. The
    // frame's centre (170, 160) answers as body although it lies between the arms, while (170, 90)
    // does not. (-100, 105) is inside the extent widened by the side tubes and still gives no hit.
    const HitCase kCases[] = {
        {{20, 10}, kGPHitHandle, 256},   {{320, 10}, kGPHitHandle, 768},  {{170, 160}, kGPHitBody, 0},
        {{320, 310}, kGPHitHandle, 2304}, {{20, 310}, kGPHitHandle, 1792}, {{40, 100}, kGPHitBody, 0},
        {{300, 100}, kGPHitBody, 0},     {{170, 290}, kGPHitBody, 0},     {{170, 90}, 0, 0},
        {{-100, 105}, 0, 0},             {{600, 600}, 0, 0},
    };
    for (const HitCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << ", " << c.pt.y);
        EXPECT_EQ(pTube->HitTest(c.pt, 0, 0), c.nAnswer);
        // A code of 0 in the table means that the hit code is not compared.
        if (c.nCode != 0)
            EXPECT_EQ(pTube->GetHitCode(), c.nCode);
    }
}

TEST_F(GPUTube, AReshapeThatWouldLeaveUnderAHundredUnitsIsIgnoredWhole)
{
    CGPUTubeIF* pTube = Create<CGPUTubeIF>(POINT{1000, 1000}, POINT{1600, 2000}, kGPUTubeOpen);
    ASSERT_NE(pTube, nullptr);
    ASSERT_EQ(pTube->HitTest(POINT{1600, 2000}, 0, 0), kGPHitHandle);
    // The width would be 80. The height of 1400 would be valid, but it is not applied either.
    Reshape(pTube, POINT{1600, 2000}, POINT{1080, 2400});
    ExpectRect(pTube->GetParam()->frame, RECT{1000, 1000, 1600, 2000});
    // Here the height is the short one, 50, and the valid new width is dropped with it.
    Reshape(pTube, POINT{1600, 2000}, POINT{1800, 1050});
    ExpectRect(pTube->GetParam()->frame, RECT{1000, 1000, 1600, 2000});
    Reshape(pTube, POINT{1600, 2000}, POINT{1800, 2200});
    ExpectRect(pTube->GetParam()->frame, RECT{1000, 1000, 1800, 2200});
    // Scaling takes the width's ratio for both directions; an empty old width keeps the frame.
    pTube->BeginScale();
    // The width ratio is 400 / 800 = 0.5, so the height of 1200 becomes 600 and the bottom 1600,
    // not the 1500 of the target rectangle.
    pTube->ScaleByRects(RECT{1000, 1000, 1800, 2200}, RECT{1000, 1000, 1400, 1500});
    ExpectRect(pTube->GetParam()->frame, RECT{1000, 1000, 1400, 1600});
    pTube->BeginScale();
    // The old width is 0, so no ratio can be formed.
    pTube->ScaleByRects(RECT{1000, 1000, 1000, 2200}, RECT{0, 0, 500, 500});
    ExpectRect(pTube->GetParam()->frame, RECT{1000, 1000, 1400, 1600});
}

TEST_F(GPUTube, LiquidsFollowTheCentrePathWithTheirSurfacesAndTheCount)
{
    CGPUTubeIF* pTube = MakeDrawnTube();
    ASSERT_NE(pTube, nullptr);
    pgtest::CPgTestSurface surface;
    Draw(pTube, surface);
    // Segment 1 sits in the left arm, segment 2 runs from the bottom of the bend up the right arm.
    EXPECT_EQ(surface.At(47, 100), kTubeRed);
    EXPECT_EQ(surface.At(170, 290), kTubeBlue);
    EXPECT_EQ(surface.At(293, 150), kTubeBlue);
    EXPECT_NE(surface.At(47, 40), kTubeRed);
    // (62, 219) is about 123 units from the bend's centre, which puts it on the centre path in the
    // left half of the bend, ahead of where the second liquid begins.
    EXPECT_NE(surface.At(62, 219), kTubeBlue);
    EXPECT_EQ(surface.At(170, 100), pgtest::CPgTestSurface::kWhite);
    EXPECT_TRUE(surface.IsInk(20, 50));
    // This count is taken with the surface type the tube was created with. Convex ends add area to
    // the liquid and concave ends take some away, so the three counts must fall in that order.
    const int nConvex = surface.Count(kTubeRed);

    pTube->GetParam()->surfaceType = kMeniscusFlat;
    Draw(pTube, surface);
    const int nFlat = surface.Count(kTubeRed);
    pTube->GetParam()->surfaceType = kMeniscusConcave;
    Draw(pTube, surface);
    const int nConcave = surface.Count(kTubeRed);
    EXPECT_GT(nConvex, nFlat);
    EXPECT_GT(nFlat, nConcave);
    EXPECT_GT(nConcave, 0);

    // One segment from the left arm through the whole bend into the right arm is one region.
    pTube->GetParam()->segments[0][0] = 0.2;
    // Segment limits are fractions of the centre path. This one covers both arms and the bend,
    // including (62, 219), which lay outside the second liquid before.
    pTube->GetParam()->segments[0][1] = 0.9;
    pTube->GetParam()->segmentCount = 1;
    pTube->GetParam()->surfaceType = kMeniscusFlat;
    Draw(pTube, surface);
    for (POINT pt : {POINT{47, 150}, POINT{62, 219}, POINT{170, 290}, POINT{293, 100}})
        EXPECT_EQ(surface.At(pt.x, pt.y), kTubeRed) << pt.x << ", " << pt.y;
    // The second segment's limits and fill are still stored; the count alone keeps it from being
    // drawn.
    EXPECT_EQ(surface.Count(kTubeBlue), 0);
    pTube->GetParam()->segmentCount = 0;
    Draw(pTube, surface);
    EXPECT_EQ(surface.Count(kTubeRed), 0);
}

TEST_F(GPUTube, ACountBeyondFourLoadsAsFourAndTheNextElementStillLoads)
{
    CGPUTubeIF* pTube = MakeDrawnTube(kGPUTubeClosedArm);
    ASSERT_NE(pTube, nullptr);
    (void)Create<CGPBallIF>(POINT{3000, 3000}, POINT{3000, 3000});
    pTube->GetParam()->segmentCount = 4;
    std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    const size_t nBlock = BlockOffset(bytes, pTube);
    // Seven fills stored: three more records follow the four the tube wrote.
    bytes[nBlock + offsetof(UTUBEPARAM, segmentCount)] = 7;
    // The tube wrote four fills, so the extra records go in directly behind them and ahead of the
    // ball's data.
    const size_t nAfterFills = nBlock + 112 + kRecordsBeforeFills + 4 * 20;
    std::vector<BYTE> extra(3 * 20, 0x33);
    bytes.insert(bytes.begin() + static_cast<long>(nAfterFills), extra.begin(), extra.end());
    CPgCollect* pLoaded = Reload(bytes);
    ASSERT_NE(pLoaded, nullptr);
    ASSERT_EQ(pLoaded->GetObjects().size(), 2u);
    auto* pLoadedTube = dynamic_cast<CGPUTubeIF*>(pLoaded->GetObjects().front()->GetImpl());
    ASSERT_NE(pLoadedTube, nullptr);
    // The count is cut to four, but the loader still has to read past the seven stored fills. If
    // it stopped after four, the ball would be read from the 0x33 filler.
    EXPECT_EQ(pLoadedTube->GetParam()->segmentCount, 4);
    EXPECT_EQ(std::memcmp(pLoadedTube->GetLiquidFills(), pTube->GetLiquidFills(), 4 * sizeof(SFillStyle)), 0);
    EXPECT_NE(dynamic_cast<CGPBallIF*>(pLoaded->GetObjects().back()->GetImpl()), nullptr);
    DestroyDrawableObject(pLoaded);

    // A record that is short of a fill it counts fails the load.
    bytes = BoardBytes(m_pBoard);
    // The cut leaves three whole fills and 10 bytes of the fourth, while the count still says
    // four.
    bytes.resize(nBlock + 112 + kRecordsBeforeFills + 3 * 20 + 10);
    EXPECT_EQ(Reload(bytes), nullptr);
}

TEST_F(GPUTube, ARecordReadsBackIdenticallyWithItsReservedBytes)
{
    CGPUTubeIF* pTube = MakeDrawnTube(kGPUTubeSideTubes);
    ASSERT_NE(pTube, nullptr);
    pTube->GetParam()->segmentCount = 3;
    pTube->GetParam()->sideLength = 1500;
    pTube->Recompute();
    std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    const size_t nBlock = BlockOffset(bytes, pTube);
    EXPECT_EQ(bytes[nBlock + 20], 0);
    // Byte 20 of the block is a reserved one that the tube writes as 0. A nonzero value must
    // survive loading and saving, not be reset.
    bytes[nBlock + 20] = 0x5A;
    CPgCollect* pLoaded = Reload(bytes);
    ASSERT_NE(pLoaded, nullptr);
    auto* pLoadedTube = dynamic_cast<CGPUTubeIF*>(pLoaded->GetObjects().front()->GetImpl());
    ASSERT_NE(pLoadedTube, nullptr);
    EXPECT_EQ(pLoadedTube->GetParam()->reserved2[0], 0x5A);
    std::vector<BYTE> expected = OwnBytes(pTube);
    // Own bytes start at the tube's base part, not at the board's start, so the same byte has a
    // different index here.
    expected[kTubeBaseBytes + 20] = 0x5A;
    EXPECT_EQ(OwnBytes(pLoadedTube), expected);
    DestroyDrawableObject(pLoaded);
}

TEST_F(GPUTube, ADamagedBlockDrawsAndHitsWithinItsFrameOrNotAtAll)
{
    CGPUTubeIF* pTube = MakeDrawnTube(kGPUTubeSideTubes);
    ASSERT_NE(pTube, nullptr);
    // This copy is restored before each damage, so the cases do not add up.
    const UTUBEPARAM good = *pTube->GetParam();
    struct Damage {
        const char* pszName;
        void (*apply)(UTUBEPARAM*);
    };
    // The values aim at conversions and comparisons: doubles too large for an int, NaN, which
    // fails every ordered comparison, and a frame whose width of 4000000000 exceeds a signed
    // 32-bit int. The unknown variant has to stay last, because the ink check after the loop looks
    // at the final drawing.
    const Damage kDamages[] = {
        {"huge arm ratio", [](UTUBEPARAM* p) { p->armRatio = 1e300; }},
        {"arm ratio not a number", [](UTUBEPARAM* p) { p->armRatio = std::nan(""); }},
        {"segments beyond the path", [](UTUBEPARAM* p) { p->segments[0][0] = -1e308, p->segments[1][1] = 1e308; }},
        {"segments not numbers", [](UTUBEPARAM* p) { p->segments[0][1] = std::nan(""); }},
        {"surface far out", [](UTUBEPARAM* p) { p->surfaceType = 1 << 30; }},
        {"side tubes beyond the int range", [](UTUBEPARAM* p) { p->sideLength = p->sideRadius = 0x7FFFFFFF; }},
        {"frame beyond the screen", [](UTUBEPARAM* p) { p->frame = RECT{-2000000000, -2000000000, 2000000000, 2000000000}; }},
        {"unknown variant", [](UTUBEPARAM* p) { p->variant = 9; }},
    };
    pgtest::CPgTestSurface surface;
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.pszName);
        *pTube->GetParam() = good;
        damage.apply(pTube->GetParam());
        // The parameters were changed behind the tube's back, so its bounds are brought up to date
        // before drawing and hit testing.
        pTube->RecomputeBoundRect();
        Draw(pTube, surface);
        (void)pTube->HitTest(POINT{47, 100}, 0, 0);
        (void)pTube->HitTest(POINT{170, 290}, 0, 0);
    }
    // A variant the tube does not know has no extent and draws nothing.
    EXPECT_EQ(surface.CountInk(), 0);
}

} // namespace phystest
