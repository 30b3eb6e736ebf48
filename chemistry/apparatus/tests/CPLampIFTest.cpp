/*
 * Tests the lamp class in its two kinds, alcohol lamp and blast burner, told apart by a byte given
 * at creation. The width is tied to the height by an aspect ratio of each kind, and a separate
 * handle moves the liquid level, so many expected numbers follow from the frame and these two
 * ratios. The tests create a lamp, set its frame or drag it through the reshape calls, and check
 * rectangles, stored bytes or pixels. Because the lamp keeps its body region between calls, some
 * of them draw first and change it afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Pg/board/PgDragRecord.h"
#include "Pg/tests/PgTestSurface.h"
#include "chemistry/apparatus/CPLampIF.h"
#include "chemistry/apparatus/tests/ApparatusFixture.h"
#include "graphics/AttribSheetDlg.h"

namespace chemtest {
namespace {

constexpr UINT kLampBlockSize = 244;

class CPLamp : public ApparatusTest {
protected:
    CCPLampIF* Lamp(BYTE byKind, POINT ptPress, POINT ptRelease)
    {
        return CreateAs<CCPLampIF>(ptPress, ptRelease, byKind);
    }
    static void Reshape(CCPLampIF* pLamp, int nCode, POINT pt)
    {
        PgDragRecord record;
        pLamp->SetHitCode(nCode);
        pLamp->BeginReshape(&record);
        record.ptCurrent = pt;
        pLamp->ReshapeStep(&record);
        pLamp->EndReshape(&record);
    }
    static void ExpectRect(const RECT& rc, RECT expected)
    {
        EXPECT_EQ(rc.left, expected.left);
        EXPECT_EQ(rc.top, expected.top);
        EXPECT_EQ(rc.right, expected.right);
        EXPECT_EQ(rc.bottom, expected.bottom);
    }
};

TEST_F(CPLamp, AClickMakesTheDefaultSizeAndTheBurnerOffersTheTopOfItsTube)
{
    CCPLampIF* pBurner = Lamp(CCPLampIF::kBlastBurner, POINT{0, 0}, POINT{0, 0});
    ASSERT_NE(pBurner, nullptr);
    // The burner's width is 1209 x 0.6455 = 780.4, cut to 780.
    ExpectRect(pBurner->GetLampFrame(), RECT{0, 0, 780, 1209});
    GPAttachRecord record = {1, 0, 0, 0, 0, 0};
    pBurner->GetAttachDirection(&record);
    EXPECT_EQ(record[1], 235);
    EXPECT_EQ(record[2], -1);
    EXPECT_EQ(pBurner->GetLevelRatio(), 0.8);

    // 16 mm high and 22.4 mm wide: the width follows the height.
    CCPLampIF* pLamp = Lamp(CCPLampIF::kAlcoholLamp, POINT{1000, 1000}, POINT{1000, 1000});
    // 645 x 1.4 = 903.
    ExpectRect(pLamp->GetLampFrame(), RECT{1000, 1000, 1000 + 903, 1000 + 645});
    EXPECT_EQ(pLamp->GetAspectRatio(), 1.4);
    EXPECT_EQ(pLamp->GetAttachRecord()->at(0), 0) << "a lamp never attaches itself while it is dragged";
    POINT pt;
    // The lamp attaches by the middle of its bottom edge: (1000 + 1903) / 2 = 1451.5, cut to 1451,
    // and y 1645. The y is read from pt, which the call has filled.
    EXPECT_EQ(pLamp->GetAttachPoint(&pt)->x, 1451);
    EXPECT_EQ(pt.y, 1645);
}

TEST_F(CPLamp, TheLevelHandleStaysOnTheLampAndItsDragsHoldTheLevelInZeroToOne)
{
    CCPLampIF* pLamp = Lamp(CCPLampIF::kAlcoholLamp, POINT{4000, 1000}, POINT{4000, 1000});
    ASSERT_EQ(pLamp->GetLampFrame().right, 4903);
    // 0.505 of the width 903 gives 456 and 0.7 of the height 645 gives 451, both counted from the
    // frame's top left corner.
    EXPECT_EQ(pLamp->GetLevelHandle().x, 4456);
    EXPECT_EQ(pLamp->GetLevelHandle().y, 1000 + 451);
    pLamp->SetHitCode(0);
    EXPECT_EQ(pLamp->HitTest(POINT{4456, 1451}, 0, 0), kPgHitHandle);
    EXPECT_EQ(pLamp->GetHitCode(), CCPLampIF::kLevelHandle);

    // Drawn where it is hit: a lamp from x 300 to 400 has its handle at 350 (not 0.505 x 700).
    CCPLampIF* pSmall = Lamp(CCPLampIF::kAlcoholLamp, POINT{300, 100}, POINT{300, 100});
    pSmall->SetLampFrame(RECT{300, 100, 400, 200});
    pgtest::CPgTestSurface surface;
    pSmall->DrawControlPoints(&surface.DC());
    EXPECT_TRUE(surface.IsInk(350 - 4, 170));
    // A mark centred at 353 would leave ink here, 4 units to its right; one at 350 does not reach
    // it.
    EXPECT_FALSE(surface.IsInk(353 + 4, 170));

    // Left of and above the page's origin the handle keeps the same offsets from the edges.
    pSmall->SetLampFrame(RECT{-903, -645, 0, 0});
    // The offset, not the sum, is to be cut to whole units: -903 + 456.015 cut towards zero would
    // give -446, not -447.
    EXPECT_EQ(pSmall->GetLevelHandle().x, -903 + 456);
    EXPECT_EQ(pSmall->GetLevelHandle().y, -645 + 451);

    Reshape(pLamp, CCPLampIF::kLevelHandle, POINT{0, 500});
    EXPECT_EQ(pLamp->GetLevelRatio(), 0.0);
    Reshape(pLamp, CCPLampIF::kLevelHandle, POINT{0, 3000});
    EXPECT_EQ(pLamp->GetLevelRatio(), 1.0);
    Reshape(pLamp, CCPLampIF::kLevelHandle, POINT{0, 1000 + 645 / 2});
    EXPECT_NEAR(pLamp->GetLevelRatio(), 0.5, 0.01);

    // A corner dragged past the opposite edge stops 20 units short of it; x is never used.
    Reshape(pLamp, 0x700, POINT{9999, 900});
    // At the stop only the bottom moves, to 1000 + 20; the width stays 903 and does not shrink
    // with the height to 28.
    ExpectRect(pLamp->GetLampFrame(), RECT{4000, 1000, 4903, 1020});
    Reshape(pLamp, 0x700, POINT{0, 1500});
    // Height 500 x 1.4 = 700 puts the right edge at 4700; the left edge stays.
    ExpectRect(pLamp->GetLampFrame(), RECT{4000, 1000, 4700, 1500});
}

TEST_F(CPLamp, TheAlcoholFillsTheBodyBelowTheLevelAndTheFlagHidesIt)
{
    CCPLampIF* pLamp = Lamp(CCPLampIF::kAlcoholLamp, POINT{10, 10}, POINT{10, 10});
    const SFillStyle blue(kFillSolid, RGB(0, 0, 200), 0, -1);
    pLamp->SetStyleItem(0, &blue);
    EXPECT_EQ(pLamp->GetLiquidFill().crColor, RGB(0, 0, 200));
    pLamp->SetLampFrame(RECT{10, 10, 290, 210});
    // H = 200, W = 280: the body's middle below the level (y 150), and above it (y 100).
    pgtest::CPgTestSurface surface;
    pLamp->DrawShape(&surface.DC(), nullptr, 0);
    // RGB(0, 0, 200) reads back as 0x0000C8, since pixels have blue in the low byte. Row 175 of
    // 200 lies below the level, row 110 above it.
    EXPECT_EQ(surface.At(10 + 200, 10 + 175), 0x0000C8u) << "alcohol";
    EXPECT_NE(surface.At(10 + 210, 10 + 110), 0x0000C8u) << "above the level";
    EXPECT_TRUE(surface.IsInk(10 + 140, 10 + 19)) << "the neck's upper ring";
    pLamp->SetApparatusFlags(0);
    surface.Clear();
    pLamp->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_NE(surface.At(10 + 200, 10 + 175), 0x0000C8u);

    // The foot below the frame is outside the body; the wick's pixels are hatched black.
    EXPECT_EQ(pLamp->HitTest(POINT{10 + 140, 10 + 205}, 0, 0), kPgHitMiss);
    // The flags are 0 here, so the body is hit whether or not its alcohol shows.
    EXPECT_EQ(pLamp->HitTest(POINT{10 + 200, 10 + 150}, 0, 0), kPgHitInside);
    EXPECT_EQ(pLamp->GetWickFill().nType, kFillHatched);
    EXPECT_EQ(pLamp->GetWickFill().nValue, 3u);
    EXPECT_EQ(pLamp->GetWickStyle().nWidth, 30u);
}

TEST_F(CPLamp, TheBlockHoldsItsFieldsWhereTheyAreStoredAndReloadsToTheSameBytes)
{
    CCPLampIF* pLamp = Lamp(CCPLampIF::kBlastBurner, POINT{100, 200}, POINT{100, 200});
    std::vector<BYTE> bytes = ElementBytes(pLamp);
    ASSERT_GE(bytes.size(), kLampBlockSize);
    const BYTE* pBlock = bytes.data() + bytes.size() - kLampBlockSize;
    static const BYTE kZeros[7] = {};
    EXPECT_EQ(memcmp(pBlock + 1, kZeros, 7), 0);
    EXPECT_EQ(pBlock[8], CCPLampIF::kBlastBurner);
    LONG frame[4];
    // Copied out with memcpy because the block may start at any address in the vector, and a LONG
    // or double read in place needs alignment.
    memcpy(frame, pBlock + 12, sizeof(frame));
    EXPECT_EQ(frame[0], 100);
    EXPECT_EQ(frame[3], 200 + 1209);
    double dLevel = 0;
    double dAspect = 0;
    // The kind at 8, the frame at 12 to 27 and the two ratios at 32 and 40 fix the stored layout;
    // bytes 28 to 31 lie between and are not checked one by one.
    memcpy(&dLevel, pBlock + 32, 8);
    memcpy(&dAspect, pBlock + 40, 8);
    EXPECT_EQ(dLevel, 0.8);
    EXPECT_EQ(dAspect, 0.6455);

    // Reserved bytes come back as they were read.
    bytes[bytes.size() - kLampBlockSize + 3] = 0x5A;
    CPgInterface* pLoaded = LoadElement(CCPLampIF::kTypeId, bytes);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(ElementBytes(pLoaded), bytes);
    EXPECT_EQ(LoadElement(CCPLampIF::kTypeId, std::vector<BYTE>(bytes.begin(), bytes.end() - 20)), nullptr);

    // A kind the class does not know draws nothing and is hit only at its handles.
    ExpectAnUnknownKindDrawsNothing(CCPLampIF::kTypeId, bytes, kLampBlockSize - 8, 2, POINT{350, 1200}, POINT{100, 200});
}

TEST_F(CPLamp, TheLampsSheetHasTheWickPagesAndTheBurnersHasNot)
{
    static int s_nPages = 0;
    for (BYTE byKind : {CCPLampIF::kAlcoholLamp, CCPLampIF::kBlastBurner}) {
        CCPLampIF* pLamp = Lamp(byKind, POINT{100, 100}, POINT{100, 100});
        // Read before the sheet opens: OK with nothing altered must not touch the flags.
        const BYTE byFlags = pLamp->GetApparatusFlags();
        EXPECT_EQ(RunSheet(pLamp, [] {
                      s_nPages = Sheet()->GetPageCount();
                      EndSheet(IDOK);
                  }),
                  1);
        EXPECT_EQ(s_nPages, byKind == CCPLampIF::kAlcoholLamp ? 6 : 4);
        EXPECT_EQ(pLamp->GetApparatusFlags(), byFlags);
    }
}

} // namespace
} // namespace chemtest

namespace chemtest {
namespace {

// The body's region is kept between drawings and hit tests, so it has to follow the lamp's frame.
TEST_F(CPLamp, TheBodyHitFollowsTheLampsFrame)
{
    CCPLampIF* pLamp = Lamp(CCPLampIF::kAlcoholLamp, POINT{10, 10}, POINT{10, 10});
    pLamp->SetLampFrame(RECT{10, 10, 290, 210});
    const POINT ptBody = {10 + 200, 10 + 150}, ptMovedBody = {310 + 200, 10 + 150};
    pgtest::CPgTestSurface surface;
    // Drawing and hitting once makes the lamp build its region before the frame moves; otherwise a
    // stale one could not show up.
    pLamp->DrawShape(&surface.DC(), nullptr, 0);
    ASSERT_EQ(pLamp->HitTest(ptBody, 0, 0), kPgHitInside);
    ASSERT_EQ(pLamp->HitTest(ptMovedBody, 0, 0), kPgHitMiss);
    pLamp->SetLampFrame(RECT{310, 10, 590, 210});
    EXPECT_EQ(pLamp->HitTest(ptBody, 0, 0), kPgHitMiss);
    EXPECT_EQ(pLamp->HitTest(ptMovedBody, 0, 0), kPgHitInside);
}

TEST_F(CPLamp, AChangedLampDrawsAsOneMadeWithTheChange)
{
    const RECT rcFirst = {10, 10, 290, 210};
    const SFillStyle blue(kFillSolid, RGB(0, 0, 200), 0, -1);
    // Made on the first frame, its level dragged to y (0: left alone), then set on rc.
    auto make = [&](BYTE byKind, RECT rc, LONG yLevel) {
        CCPLampIF* pLamp = Lamp(byKind, POINT{10, 10}, POINT{10, 10});
        pLamp->SetStyleItem(0, &blue);
        pLamp->SetLampFrame(rcFirst);
        if (yLevel != 0)
            Reshape(pLamp, CCPLampIF::kLevelHandle, POINT{0, yLevel});
        pLamp->SetLampFrame(rc);
        return pLamp;
    };
    auto picture = [](CCPLampIF* pLamp) {
        pgtest::CPgTestSurface surface;
        pLamp->DrawShape(&surface.DC(), nullptr, 0);
        return SurfacePixels(surface);
    };
    for (BYTE byKind : {CCPLampIF::kAlcoholLamp, CCPLampIF::kBlastBurner}) {
        SCOPED_TRACE(byKind);
        // 200 x 0.6455 = 129.1, so the burner's frame is 129 wide, from 10 to 139.
        const RECT rcKind = byKind == CCPLampIF::kBlastBurner ? RECT{10, 10, 139, 210} : rcFirst;
        const RECT rcKindMoved = {rcKind.left + 30, rcKind.top + 20, rcKind.right + 30, rcKind.bottom + 20};
        CCPLampIF* pLamp = make(byKind, rcKind, 0);
        const std::vector<DWORD> first = picture(pLamp);
        // With the top at 10 and a height of 200, y 130 means a level of 0.6. rcFirst has the same
        // top and height, so make gets the same ratio from the same y.
        Reshape(pLamp, CCPLampIF::kLevelHandle, POINT{0, 130});
        const std::vector<DWORD> lowered = picture(pLamp);
        EXPECT_NE(lowered, first);
        EXPECT_EQ(lowered, picture(make(byKind, rcKind, 130)));
        pLamp->SetLampFrame(rcKindMoved);
        // The lamp on the left was drawn twice before it moved; the one on the right was never
        // drawn, so anything kept from the old place would make them differ.
        EXPECT_EQ(picture(pLamp), picture(make(byKind, rcKindMoved, 130)));
    }
}

} // namespace
} // namespace chemtest
