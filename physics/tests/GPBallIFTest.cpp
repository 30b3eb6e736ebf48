/*
 * Checks a square-framed apparatus, in its ball and sun variants, from creation through hit
 * testing, reshaping, scaling, styling and saving to its hit region. Each test creates its object
 * from two drag points, equal points standing for a click, and reads the result back from the
 * frame or the saved bytes. The hit code links pressing and dragging: HitTest sets it and Reshape
 * moves the corner it names, so a test that skips the press must set it first. A saved record is
 * the 121-byte base part followed by the object's own 124 bytes.
 */
#include <gtest/gtest.h>

#include "Pg/tests/PgTestSurface.h"
#include "physics/GPBallIF.h"
#include "physics/tests/PhysicsFixture.h"

namespace phystest {

// The apparatus base's record without children or attachment.
constexpr size_t kBaseRecordBytes = 88 + 4 + 1 + 4 + 24;

class GPBall : public PhysicsApparatus {};

TEST_F(GPBall, AClickGivesATenMillimetreSquareAndA124ByteRecord)
{
    CGPBallIF* pBall = Create<CGPBallIF>(POINT{1000, 1000}, POINT{1000, 1000}, kGPBallVariantBall);
    ASSERT_NE(pBall, nullptr);
    RECT rc;
    ExpectRect(*pBall->GetFrameRect(&rc), RECT{1000, 1000, 1403, 1403});
    ExpectRect(*pBall->ComputeExtent(&rc), RECT{1000, 1000, 1403, 1403});
    EXPECT_EQ(pBall->GetOwnRecordSize(), 124u);
    EXPECT_EQ(OwnBytes(pBall).size(), kBaseRecordBytes + 124);
    EXPECT_EQ(pBall->GetFamilyId(), 12991);

    CGPBallIF* pSun = Create<CGPBallIF>(POINT{1000, 1000}, POINT{1000, 1000}, kGPBallVariantSun);
    ASSERT_NE(pSun, nullptr);
    EXPECT_EQ(pSun->GetVariant(), kGPBallVariantSun);
    // The sun reaches 160 units past its 403-unit frame on each side: 1000 - 160 = 840 and 1403 +
    // 160 = 1563.
    ExpectRect(*pSun->ComputeExtent(&rc), RECT{840, 840, 1563, 1563});
}

TEST_F(GPBall, OnlyTheVerticalDragCountsAndASidewaysDragFallsBackToTheDefault)
{
    RECT rc;
    CGPBallIF* pDragged = Create<CGPBallIF>(POINT{1000, 1000}, POINT{1900, 1300});
    // The side is the vertical distance, 1300 - 1000 = 300; the 900 units across are ignored.
    ExpectRect(*pDragged->GetFrameRect(&rc), RECT{1000, 1000, 1300, 1300});
    CGPBallIF* pSideways = Create<CGPBallIF>(POINT{2000, 2000}, POINT{2600, 2000});
    ExpectRect(*pSideways->GetFrameRect(&rc), RECT{2000, 2000, 2403, 2403});
    CGPBallIF* pSmall = Create<CGPBallIF>(POINT{3000, 3000}, POINT{3500, 3060});
    // A height of 60 is too small to keep, so the default 403 is taken just as for a height of 0.
    ExpectRect(*pSmall->GetFrameRect(&rc), RECT{3000, 3000, 3403, 3403});
}

TEST_F(GPBall, HandlesAnswerInOrderTheCentreIsTheBodyAndTheInsideHits)
{
    CGPBallIF* pBall = Create<CGPBallIF>(POINT{1000, 1000}, POINT{1000, 1000});
    struct HitCase {
        POINT pt;
        int nAnswer;
        int nCode;
    };
    // Codes 0x100, 0x300, 0x700 and 0x900 stand for the top left, top right, bottom left and
    // bottom right corners. (1430, 1420) still counts as the last one, 27 and 17 units off. (1060,
    // 1040) lies in the frame but about 215 units from the centre, outside the circle of radius
    // 201, so it hits nothing.
    static const HitCase kCases[] = {
        {{1000, 1000}, kGPHitHandle, 0x100}, {{1403, 1000}, kGPHitHandle, 0x300}, {{1201, 1201}, kGPHitBody, -1},
        {{1000, 1403}, kGPHitHandle, 0x700}, {{1430, 1420}, kGPHitHandle, 0x900}, {{1300, 1250}, kGPHitBody, -1},
        {{1060, 1040}, 0, -1},                {{2000, 2000}, 0, -1},
    };
    for (const HitCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        // Resetting the code keeps one left by the previous case from passing for this one's.
        pBall->SetHitCode(-1);
        EXPECT_EQ(pBall->HitTest(c.pt, 0, 0), c.nAnswer);
        if (c.nCode >= 0)
            EXPECT_EQ(pBall->GetHitCode(), c.nCode);
    }
}

TEST_F(GPBall, ReshapingKeepsTheOppositeCornerAndStopsAtTwentyUnits)
{
    CGPBallIF* pBall = Create<CGPBallIF>(POINT{1000, 1000}, POINT{1000, 1000});
    RECT rc;
    pBall->SetHitCode(0x900);
    Reshape(pBall, POINT{1403, 1403}, POINT{9000, 1603});
    ExpectRect(*pBall->GetFrameRect(&rc), RECT{1000, 1000, 1603, 1603});
    pBall->SetHitCode(0x100);
    // Dragging the top past the bottom leaves a height of 20, so the top stops at 1603 - 20 =
    // 1583, while the width keeps its 603.
    Reshape(pBall, POINT{1000, 1000}, POINT{1000, 5000});
    ExpectRect(*pBall->GetFrameRect(&rc), RECT{1000, 1583, 1603, 1603});
    pBall->SetHitCode(0x300);
    // The bottom left corner stays at (1000, 1603). The new height, 1603 - 1303 = 300, also
    // becomes the width, which puts the right edge at 1300.
    Reshape(pBall, POINT{1603, 1583}, POINT{1603, 1303});
    ExpectRect(*pBall->GetFrameRect(&rc), RECT{1000, 1303, 1300, 1603});
}

TEST_F(GPBall, ScalingByWidthKeepsItSquareAndAnEmptyOldWidthKeepsTheFrame)
{
    CGPBallIF* pBall = Create<CGPBallIF>(POINT{1000, 1000}, POINT{1000, 1000});
    RECT rc;
    pBall->BeginScale();
    // The width doubles from 403 to 806 and sets both sides; the new rectangle's height of 403 has
    // no effect.
    pBall->ScaleByRects(RECT{1000, 1000, 1403, 1403}, RECT{2000, 2000, 2806, 2403});
    ExpectRect(*pBall->GetFrameRect(&rc), RECT{2000, 2000, 2806, 2806});
    pBall->BeginScale();
    pBall->ScaleByRects(RECT{0, 0, 0, 100}, RECT{0, 0, 500, 500});
    ExpectRect(*pBall->GetFrameRect(&rc), RECT{2000, 2000, 2806, 2806});
}

TEST_F(GPBall, FormatToolsChangeTheOutlineAndTheBackgroundOnly)
{
    CGPBallIF* pBall = Create<CGPBallIF>(POINT{1000, 1000}, POINT{1000, 1000});
    // This has to be a copy: a pointer into the object would follow a change, and the comparison
    // below could not fail.
    const LineAttr polish = *pBall->GetPolishStyle();
    const COLORREF crRed = RGB(255, 0, 0);
    pBall->SetStyleItem(1, &crRed);
    const DWORD nWidth = 70;
    pBall->SetStyleItem(2, &nWidth);
    SFillStyle fill{kFillSolid, RGB(0, 0, 255), 0, -1};
    pBall->SetStyleItem(0, &fill);
    pBall->SetStyleItem(7, &nWidth);
    const std::vector<BYTE> bytes = OwnBytes(pBall);
    LineAttr outline;
    // The outline starts 32 bytes into the object's own part. Copying it out avoids reading a
    // LineAttr at an address that may not be aligned for it.
    std::memcpy(&outline, &bytes[kBaseRecordBytes + 32], sizeof(outline));
    EXPECT_EQ(outline.crColor, crRed);
    EXPECT_EQ(outline.nWidth, nWidth);
    EXPECT_EQ(std::memcmp(pBall->GetPolishStyle(), &polish, sizeof(polish)), 0);
    EXPECT_EQ(pBall->GetBackground()->crColor, RGB(0, 0, 255));
}

TEST_F(GPBall, ARecordReadsBackIdenticallyAndAShortOneFailsTheLoad)
{
    CGPBallIF* pSun = Create<CGPBallIF>(POINT{1000, 1000}, POINT{1800, 1600}, kGPBallVariantSun);
    ASSERT_NE(pSun, nullptr);
    // A reserved byte read from a file is written back as it was.
    std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    const std::vector<BYTE> own = OwnBytes(pSun);
    // The record is located in the board's stream by its content, which gives the offset of the
    // own part to patch and to cut at.
    const auto at = std::search(bytes.begin(), bytes.end(), own.begin(), own.end());
    ASSERT_NE(at, bytes.end());
    const size_t nBlockAt = static_cast<size_t>(at - bytes.begin()) + kBaseRecordBytes;
    EXPECT_EQ(bytes[nBlockAt], 0);
    EXPECT_EQ(bytes[nBlockAt + 1], kGPBallVariantSun);
    bytes[nBlockAt] = 0x5A;
    CPgCollect* pLoaded = Reload(bytes);
    ASSERT_NE(pLoaded, nullptr);
    auto* pLoadedSun = dynamic_cast<CGPBallIF*>(pLoaded->GetObjects().front()->GetImpl());
    ASSERT_NE(pLoadedSun, nullptr);
    EXPECT_EQ(pLoadedSun->GetVariant(), kGPBallVariantSun);
    std::vector<BYTE> expected = own;
    expected[kBaseRecordBytes] = 0x5A;
    const std::vector<BYTE> reloaded = OwnBytes(pLoadedSun);
    ASSERT_EQ(reloaded.size(), expected.size());
    EXPECT_EQ(reloaded, expected);
    DestroyDrawableObject(pLoaded);

    for (size_t nCut : {size_t{1}, size_t{20}, size_t{100}}) {
        SCOPED_TRACE(nCut);
        // Cuts of 1, 20 and 100 leave 123, 104 and 24 of the 124 own bytes, so the data ends
        // inside the block each time.
        std::vector<BYTE> shortBytes(bytes.begin(), bytes.begin() + static_cast<long>(nBlockAt + 124 - nCut));
        EXPECT_EQ(Reload(shortBytes), nullptr);
    }
}

} // namespace phystest

namespace phystest {

TEST_F(GPBall, TheHitRegionIsTheDragOutlineAndTheMarkSizesAreFixed)
{
    CGPBallIF* pBall = Create<CGPBallIF>(POINT{40, 40}, POINT{40, 240});
    pgtest::CPgTestSurface surface;
    EXPECT_EQ(pBall->GetHitRegion().GetSafeHandle(), nullptr);
    pBall->UpdateHitRegionFromOutline(&surface.DC());
    ASSERT_NE(pBall->GetHitRegion().GetSafeHandle(), nullptr);
    EXPECT_TRUE(pBall->GetHitRegion().PtInRegion(140, 140));
    // (45, 45) is inside the frame but about 134 units from the centre (140, 140), beyond the
    // radius of 100.
    EXPECT_FALSE(pBall->GetHitRegion().PtInRegion(45, 45));
    pBall->ReleaseHitRegion();
    EXPECT_EQ(pBall->GetHitRegion().GetSafeHandle(), nullptr);
    RECT rc;
    ExpectRect(*pBall->GetFrameRect(&rc), RECT{40, 40, 240, 240});

    EXPECT_EQ(GetHandleSquareHalfSize(), 5);
    SIZE size = {0, 0};
    EXPECT_EQ(GetSmallMarkSize(&size), &size);
    EXPECT_EQ(size.cx, 8);
    EXPECT_EQ(size.cy, 8);
    EXPECT_EQ(GetLargeMarkSize(&size)->cx, 15);
    EXPECT_EQ(size.cy, 15);
}

} // namespace phystest
