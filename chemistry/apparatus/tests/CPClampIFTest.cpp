/*
 * Checks an arm-like shape in two kinds, a clamp and a ring, whose jaw and boss sit at stored
 * fractions of the frame's width. The tests make elements from a press and a release, change them
 * through handle drags or SetFrame, then look at ratios, hit results, stored bytes or drawn
 * pixels. A handle drag is chosen by the hit code, so that has to be set before the reshape
 * begins. Stored bytes are also patched to get a kind that cannot be drawn.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Pg/board/PgDragRecord.h"
#include "Pg/tests/PgTestSurface.h"
#include "chemistry/apparatus/CPClampIF.h"
#include "chemistry/apparatus/tests/ApparatusFixture.h"
#include "mathkit/GeoMath.h"

namespace chemtest {
namespace {

class CPClamp : public ApparatusTest {
protected:
    CCPClampIF* Clamp(BYTE byVariant, POINT ptPress, POINT ptRelease)
    {
        return CreateAs<CCPClampIF>(ptPress, ptRelease, byVariant);
    }
    // The 176-byte block after the apparatus part.
    static std::vector<BYTE> Block(CCPClampIF* pClamp)
    {
        // The block is counted from the end of the stored bytes, so its offsets hold whatever the
        // length of the parts before it.
        const std::vector<BYTE> bytes = ElementBytes(pClamp);
        return std::vector<BYTE>(bytes.end() - CCPClampIF::kBlockSize, bytes.end());
    }
    // Plays a reshape drag of a single step on the handle that nCode names. With one step, the
    // step and the total are the same size.
    static void DragHandle(CPgInterface* pImpl, int nCode, SIZE szStep)
    {
        PgDragRecord record;
        pImpl->SetHitCode(nCode);
        pImpl->BeginReshape(&record);
        record.szStep = szStep;
        record.szTotal = szStep;
        pImpl->ReshapeStep(&record);
        pImpl->EndReshape(&record);
    }
};

TEST_F(CPClamp, ANewClampAndRingHoldTheirDefaultsInTheirBlocks)
{
    CCPClampIF* pClamp = Clamp(CCPClampIF::kClamp, POINT{1000, 1000}, POINT{1000, 1000});
    ASSERT_NE(pClamp, nullptr);
    // A click gives a clamp 806 units wide and a ring 1411 units wide, both 161 high.
    ExpectFrame(pClamp, {{1000, 1000}, {1806, 1000}, {1806, 1161}, {1000, 1161}});
    const std::vector<BYTE> clamp = Block(pClamp);
    // The offsets below count from the start of the block. The second byte is the kind, and the
    // two ratios are doubles at 48 and 56, the jaw first.
    EXPECT_EQ(clamp[0], 0);
    EXPECT_EQ(clamp[1], CCPClampIF::kClamp);
    EXPECT_EQ(At<LONG>(clamp, 36), 0) << "no gauze";
    EXPECT_EQ(At<LONG>(clamp, 40), 100);
    EXPECT_DOUBLE_EQ(At<double>(clamp, 48), 0.647);
    EXPECT_DOUBLE_EQ(At<double>(clamp, 56), 0.2);
    // A new clamp already has an attach record of the rod kind before it is attached to anything.
    EXPECT_EQ((*pClamp->GetAttachRecord())[kGPAttachKindWord], kGPAttachRod);
    EXPECT_EQ(pClamp->GetBackgroundFill().nType, kFillSolid);
    EXPECT_EQ(pClamp->GetBackgroundFill().crColor, 0xFFFFFFu);
    EXPECT_EQ(pClamp->GetGauzeStyle().byDashType, 0);
    POINT ptRef;
    pClamp->GetRefPoint(&ptRef);
    EXPECT_EQ(ptRef.x, pClamp->GetKnobCentre().x) << "it turns about its knob";
    EXPECT_EQ(ptRef.y, pClamp->GetKnobCentre().y);

    CCPClampIF* pRing = Clamp(CCPClampIF::kRing, POINT{3000, 1000}, POINT{3000, 1000});
    ExpectFrame(pRing, {{3000, 1000}, {4411, 1000}, {4411, 1161}, {3000, 1161}});
    const std::vector<BYTE> ring = Block(pRing);
    EXPECT_EQ(At<LONG>(ring, 36), 1);
    const LineAttr gauze = At<LineAttr>(ring, 100);
    EXPECT_EQ(gauze.crColor, 0u);
    EXPECT_EQ(gauze.nWidth, 30u);
    EXPECT_EQ(gauze.byDashType, 1);
    // Loading and storing again has to give the same bytes, including those that are not checked
    // one by one above.
    CPgInterface* pSame = LoadElement(CCPClampIF::kTypeId, ElementBytes(pRing));
    ASSERT_NE(pSame, nullptr);
    EXPECT_EQ(ElementBytes(pSame), ElementBytes(pRing));
}

TEST_F(CPClamp, JawAndBossDragsStayWithinTheArmAndAFrameOfNoWidthKeepsThem)
{
    CCPClampIF* pClamp = Clamp(CCPClampIF::kClamp, POINT{1000, 1000}, POINT{3000, 1400});
    const POINT ptKnob = pClamp->GetKnobCentre();
    EXPECT_EQ(pClamp->HitTest(ptKnob, 0, 0), kPgHitHandle);
    EXPECT_EQ(pClamp->GetHitCode(), CCPClampIF::kHandleBoss);
    // The jaw handle lies on the top edge at 1000 + 0.647 * 2000 = 2294.
    EXPECT_EQ(pClamp->HitTest(POINT{1000 + TruncToInt(0.647 * 2000), 1000}, 0, 0), kPgHitHandle);
    EXPECT_EQ(pClamp->GetHitCode(), CCPClampIF::kHandleJaw);
    DragHandle(pClamp, CCPClampIF::kHandleBoss, SIZE{200, 50});
    // The frame is 2000 wide, so 200 units add 0.1 to the starting 0.2. The 50 units downwards
    // have no effect.
    EXPECT_DOUBLE_EQ(pClamp->GetBossRatio(), 0.3);
    struct Case {
        int nCode;
        LONG dx;
        double dRatio;
    };
    // A drag of 90000 is 45 times the width, so the ratio would leave the arm by far. It stops at
    // 0.01 or 0.99.
    static const Case kCases[] = {{CCPClampIF::kHandleJaw, -90000, 0.01}, {CCPClampIF::kHandleJaw, 90000, 0.99},
                                  {CCPClampIF::kHandleBoss, -90000, 0.01}, {CCPClampIF::kHandleBoss, 90000, 0.99}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.dx);
        DragHandle(pClamp, c.nCode, SIZE{c.dx, 0});
        EXPECT_DOUBLE_EQ(c.nCode == CCPClampIF::kHandleJaw ? pClamp->GetJawRatio() : pClamp->GetBossRatio(), c.dRatio);
    }
    // The hit region keeps the jaw where a new clamp has it.
    EXPECT_EQ(pClamp->HitTest(POINT{1000 + TruncToInt(0.8 * 2000), 1200}, 0, 0), kPgHitInside);

    // P0 and P1 coincide, so there is no width to turn a drag into a fraction. The drag must then
    // leave the ratio as it is.
    const POINT flat[4] = {{500, 500}, {500, 500}, {500, 700}, {500, 700}};
    pClamp->SetFrame(flat);
    const double dBoss = pClamp->GetBossRatio();
    DragHandle(pClamp, CCPClampIF::kHandleBoss, SIZE{-300, 0});
    EXPECT_DOUBLE_EQ(pClamp->GetBossRatio(), dBoss);
}

TEST_F(CPClamp, AFrameLowerThanTwentyFourPixelsIsHitOverTwentyFourCentredOnIt)
{
    CCPClampIF* pRing = Clamp(CCPClampIF::kRing, POINT{1000, 1000}, POINT{3000, 1210});
    // The corners are set directly to make a frame ten units high. Its middle is 1005, and 1005 -
    // 12 gives the first row, 993.
    const POINT flat[4] = {{1000, 1000}, {3000, 1000}, {3000, 1010}, {1000, 1010}};
    pRing->SetFrame(flat);
    // Centred on 1005: 24 rows from 993, the ring's bar over 1001 .. 1009 of them.
    EXPECT_EQ(pRing->HitTest(POINT{1500, 1005}, 0, 0), kPgHitInside);
    EXPECT_EQ(pRing->HitTest(POINT{1500, 1008}, 0, 0), kPgHitInside) << "below the bar of a ten-pixel frame";
    EXPECT_EQ(pRing->HitTest(POINT{1500, 1012}, 0, 0), kPgHitMiss);
    // Upside down, the region is still built upright around the frame's middle.
    const POINT mirrored[4] = {{1000, 1010}, {3000, 1010}, {3000, 1000}, {1000, 1000}};
    pRing->SetFrame(mirrored);
    EXPECT_EQ(pRing->HitTest(POINT{1500, 1005}, 0, 0), kPgHitInside);
}

TEST_F(CPClamp, TheRingOffersTheMiddleOfItsGauzeSquareToItsArm)
{
    CCPClampIF* pRing = Clamp(CCPClampIF::kRing, POINT{1000, 1000}, POINT{3000, 1400});
    GPAttachRecord record = {kGPAttachPoint, 0, 0, 0, 0, 0};
    pRing->GetAttachDirection(&record);
    // The gauze runs from the jaw at 2294 to the frame's right edge at 3000. The rounded middle is
    // (2294 + 3000 + 1) / 2 = 2647.
    EXPECT_EQ(record[kGPAttachXWord], (1000 + TruncToInt(0.647 * 2000) + 3000 + 1) / 2);
    // The height is 0.34 of the 400 units, 136 below the top edge.
    EXPECT_EQ(record[kGPAttachYWord], 1000 + TruncToInt(0.34 * 400));
    // The arm is not turned, so square to it is 90 degrees, in hundredths.
    EXPECT_EQ(record[kGPAttachDirectionWord], 9000);
    EXPECT_EQ(record[kGPAttachKindWord], kGPAttachPoint) << "the kind is not touched";
    CCPClampIF* pClamp = Clamp(CCPClampIF::kClamp, POINT{1000, 3000}, POINT{3000, 3400});
    GPAttachRecord untouched = {kGPAttachPoint, 7, 8, 9, 0, 0};
    pClamp->GetAttachDirection(&untouched);
    EXPECT_EQ(untouched[kGPAttachXWord], 7) << "a clamp has no gauze to offer";
}

TEST_F(CPClamp, AStoredThirdKindLoadsAndDrawsNothingOfItsOwn)
{
    CCPClampIF* pClamp = Clamp(CCPClampIF::kClamp, POINT{20, 20}, POINT{300, 120});
    pgtest::CPgTestSurface surface;
    pClamp->DrawShape(&surface.DC(), nullptr, 0);
    // Ink from the ordinary clamp shows that the surface records drawing, so the zero count for
    // the third kind means something.
    EXPECT_GT(surface.CountInk(), 0);
    std::vector<BYTE> bytes = ElementBytes(pClamp);
    // The kind byte is overwritten with 2, which is neither the clamp nor the ring. The loader
    // accepts it, and the value must survive being stored again.
    bytes[bytes.size() - CCPClampIF::kBlockSize + 1] = 2;
    auto* pThird = dynamic_cast<CCPClampIF*>(LoadElement(CCPClampIF::kTypeId, bytes));
    ASSERT_NE(pThird, nullptr);
    surface.Clear();
    pThird->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_EQ(surface.CountInk(), 0);
    EXPECT_EQ(pThird->HitTest(POINT{230, 80}, 0, 0), kPgHitMiss);
    // The frame's corner P2 still answers, so such an element can be selected and reshaped
    // although its body misses.
    EXPECT_EQ(pThird->HitTest(POINT{300, 120}, 0, 0), kPgHitHandle);
    EXPECT_EQ(ElementBytes(pThird), bytes);
    // Cutting 120 bytes leaves 56 of the block's 176, which ends just before the boss ratio.
    EXPECT_EQ(LoadElement(CCPClampIF::kTypeId, std::vector<BYTE>(bytes.begin(), bytes.end() - 120)), nullptr);
}

TEST_F(CPClamp, AChangedClampDrawsAsOneMadeWithTheChange)
{
    // Builds a clamp in a fixed 360 by 60 frame, then drags the jaw and moves the whole, each only
    // when asked. It gives a fresh element to compare with one that was changed after being drawn.
    auto make = [&](BYTE byVariant, LONG dxJaw, SIZE szMove) {
        CCPClampIF* pClamp = Clamp(byVariant, POINT{20, 100}, POINT{20, 100});
        const POINT frame[4] = {{20, 100}, {380, 100}, {380, 160}, {20, 160}};
        pClamp->SetFrame(frame);
        if (dxJaw != 0)
            DragHandle(pClamp, CCPClampIF::kHandleJaw, SIZE{dxJaw, 0});
        if (szMove.cx != 0 || szMove.cy != 0)
            DragBy(pClamp, szMove);
        return pClamp;
    };
    auto picture = [](CCPClampIF* pClamp) {
        pgtest::CPgTestSurface surface;
        // The dark grey ground differs from both the white fill and the black gauze, so either one
        // shows in the pixels.
        surface.DC().FillSolidRect(0, 0, pgtest::CPgTestSurface::kWidth, pgtest::CPgTestSurface::kHeight,
                                   RGB(60, 60, 60));
        pClamp->DrawShape(&surface.DC(), nullptr, 0);
        return SurfacePixels(surface);
    };
    for (BYTE byVariant : {CCPClampIF::kClamp, CCPClampIF::kRing}) {
        SCOPED_TRACE(byVariant);
        CCPClampIF* pClamp = make(byVariant, 0, SIZE{0, 0});
        const std::vector<DWORD> first = picture(pClamp);
        DragHandle(pClamp, CCPClampIF::kHandleJaw, SIZE{-60, 0});
        const std::vector<DWORD> jawMoved = picture(pClamp);
        // Without this check a jaw drag that did nothing would pass the comparison that follows.
        EXPECT_NE(jawMoved, first);
        // The element has already been drawn once, so anything it kept from that picture would
        // show here as a difference from the fresh one.
        EXPECT_EQ(jawMoved, picture(make(byVariant, -60, SIZE{0, 0})));
        DragBy(pClamp, SIZE{30, 50});
        EXPECT_EQ(picture(pClamp), picture(make(byVariant, -60, SIZE{30, 50})));
    }
}

} // namespace
} // namespace chemtest
