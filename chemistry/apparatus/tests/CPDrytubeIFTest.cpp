/*
 * Checks a tube made of a capped mouth, a bulb and a stem: flags and fills at creation, hits,
 * drawn pixels, the property sheet and the stored record. The drawing's proportions follow the
 * frame's width, so a higher frame lengthens just the stem, and the test points are worked out
 * from that. Drawing defaults are read when a tube is created, so they have to be set before the
 * call.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/DrawingDefaults.h"
#include "Pg/tests/PgTestSurface.h"
#include "chemistry/apparatus/CPDrytubeIF.h"
#include "chemistry/apparatus/tests/ApparatusFixture.h"
#include "graphics/AttribSheetDlg.h"
#include "platform/gdi/GdiObject.h"

namespace chemtest {
namespace {

constexpr UINT kDrytubeBlockSize = 168;

class CPDrytube : public ApparatusTest {
protected:
    CCPDrytubeIF* Tube(POINT ptPress, POINT ptRelease) { return CreateAs<CCPDrytubeIF>(ptPress, ptRelease); }
};

TEST_F(CPDrytube, ANewTubeShowsDesiccantAndStopperWithThePatternFillAndTheClickSize)
{
    m_pDoc->GetDrawingDefaults().bDrawPolish = 0;
    m_pDoc->GetDrawingDefaults().bHaveCpGpFill = 0;
    CCPDrytubeIF* pTube = Tube(POINT{100, 100}, POINT{100, 100});
    ASSERT_NE(pTube, nullptr);
    // 5 is 1 | 4, for desiccant and stopper; with the polish default on, the second tube gets 2 as
    // well, making 7.
    EXPECT_EQ(pTube->GetApparatusFlags(), 5);
    ExpectFrame(pTube, {{100, 100}, {503, 100}, {503, 1713}, {100, 1713}});
    static const BYTE kDesiccant[18] = {0x02, 0, 0, 0, 0, 0, 0, 0, 0x26, 0x01, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0};
    // The comparison covers the 18 listed bytes, once in the object and once at offset 128 of the
    // 168-byte block that ends the record, so the fill has to keep the same layout in both.
    EXPECT_EQ(memcmp(&pTube->GetDesiccantFill(), kDesiccant, sizeof(kDesiccant)), 0);
    const std::vector<BYTE> bytes = ElementBytes(pTube);
    EXPECT_EQ(memcmp(bytes.data() + bytes.size() - kDrytubeBlockSize + 128, kDesiccant, sizeof(kDesiccant)), 0);

    m_pDoc->GetDrawingDefaults().bDrawPolish = 1;
    CCPDrytubeIF* pPolished = Tube(POINT{0, 0}, POINT{0, 0});
    EXPECT_EQ(pPolished->GetApparatusFlags(), 7);
    EXPECT_EQ(pTube->GetApparatusFlags(), 5) << "existing tubes keep their flags";

    CBitmap granules;
    ASSERT_TRUE(granules.LoadBitmap(294));
    BITMAP info = {};
    ASSERT_NE(granules.GetObject(sizeof(info), &info), 0);
    EXPECT_EQ(info.bmWidth, 75);
    EXPECT_EQ(info.bmHeight, 42);
}

TEST_F(CPDrytube, TheFrameHeightLengthensOnlyTheStemAndTheCapHitsWithoutTheStopper)
{
    // W = 188 gives the drawing height 519: bulb 0.18..0.48 of it, the stem to the frame bottom.
    CCPDrytubeIF* pShort = Tube(POINT{1000, 1000}, POINT{1188, 1800});
    CCPDrytubeIF* pTall = Tube(POINT{2000, 1000}, POINT{2188, 2600});
    struct Case {
        int dx;
        int y;
        int nShort;
        int nTall;
    };
    // The bulb runs from 1000 + 0.18 * 519 = 1093 to 1249, so y = 1170 is inside it in both tubes.
    // The stem, at half the width, is still hit at y = 1600, past the 519 units of the drawing,
    // because it goes down to the frame bottom at 1800 or 2600; y = 2200 tells the two apart.
    static const Case kCases[] = {
        {30, 1170, kPgHitInside, kPgHitInside},  // the bulb, the same in both
        {94, 1600, kPgHitInside, kPgHitInside},  // the stem
        {94, 2200, kPgHitMiss, kPgHitInside},    // below the short frame, on the long stem
        {20, 1600, kPgHitMiss, kPgHitMiss},      // beside the stem
    };
    pShort->SetApparatusFlags(pShort->GetApparatusFlags() & ~kCPFlagStopper);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(pShort->HitTest(POINT{1000 + c.dx, c.y}, 0, 0), c.nShort);
        EXPECT_EQ(pTall->HitTest(POINT{2000 + c.dx, c.y}, 0, 0), c.nTall);
    }
    // The cap above the mouth, away from the frame handles.
    CCPDrytubeIF* pWide = Tube(POINT{3000, 1000}, POINT{3376, 2000});
    pWide->SetApparatusFlags(pWide->GetApparatusFlags() & ~kCPFlagStopper);
    EXPECT_EQ(pWide->HitTest(POINT{3075, 1030}, 0, 0), kPgHitInside);
}

TEST_F(CPDrytube, TheDesiccantFillsTheBulbOverTheGlassAndStyleItemZeroRecoloursIt)
{
    CCPDrytubeIF* pTube = Tube(POINT{10, 10}, POINT{110, 310});
    SFillStyle solid(kFillSolid, RGB(200, 0, 0), 0, -1);
    pTube->SetStyleItem(0, &solid);
    EXPECT_EQ(pTube->GetDesiccantFill().crColor, RGB(200, 0, 0));
    EXPECT_NE(pTube->GetBackgroundFill().crColor, RGB(200, 0, 0)) << "the glass keeps its fill";
    // The bulb's middle: x 0.5 W, y 0.33 of the drawing height 276.
    pgtest::CPgTestSurface surface;
    pTube->DrawShape(&surface.DC(), nullptr, 0);
    // x is 10 + 100 / 2 = 60. The surface reports red in the high byte, whereas RGB() puts it in
    // the low one, hence 0xC80000 for RGB(200, 0, 0).
    EXPECT_EQ(surface.At(60, 10 + 91), 0xC80000u) << "desiccant";
    pTube->SetApparatusFlags(pTube->GetApparatusFlags() & ~kCPFlagLiquid);
    // Cleared so that no red pixel of the first picture can remain in the second.
    surface.Clear();
    pTube->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_NE(surface.At(60, 10 + 91), 0xC80000u) << "without desiccant the bulb shows the glass";
}

TEST_F(CPDrytube, TheSheetHasSixPagesAndOkKeepsThePolishBit)
{
    m_pDoc->GetDrawingDefaults().bDrawPolish = 1;
    CCPDrytubeIF* pTube = Tube(POINT{100, 100}, POINT{100, 100});
    static int s_nPages = 0;
    EXPECT_EQ(RunSheet(pTube, [] {
                  s_nPages = Sheet()->GetPageCount();
                  EndSheet(IDOK);
              }),
              1);
    EXPECT_EQ(s_nPages, 6);
    EXPECT_EQ(pTube->GetApparatusFlags(), 7);
}

TEST_F(CPDrytube, AStoredTubeReloadsToTheSameBytes)
{
    CCPDrytubeIF* pTube = Tube(POINT{300, 300}, POINT{500, 1500});
    // (400, 900) is the frame's centre. Turning by 45 degrees first means that the round trip also
    // covers a frame with slanted edges.
    pTube->RotateBy(4500, 400, 900);
    const std::vector<BYTE> bytes = ElementBytes(pTube);
    CPgInterface* pLoaded = LoadElement(CCPDrytubeIF::kTypeId, bytes);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(ElementBytes(pLoaded), bytes);
    // 30 bytes are fewer than the block's 168, so the cut falls inside the tube's own data.
    EXPECT_EQ(LoadElement(CCPDrytubeIF::kTypeId, std::vector<BYTE>(bytes.begin(), bytes.end() - 30)), nullptr);
}

} // namespace
} // namespace chemtest

namespace chemtest {
namespace {

// The body's region is kept between hit tests and drawings, so it has to follow every change of
// the frame: a half turn about the frame's bottom moves the stem, and the hit test goes with it.
TEST_F(CPDrytube, TheBodyHitFollowsTheTubeWhenItTurns)
{
    CCPDrytubeIF* pTube = Tube(POINT{1000, 1000}, POINT{1188, 1800});
    pTube->SetApparatusFlags(pTube->GetApparatusFlags() & ~kCPFlagStopper);
    // Half a turn about (1094, 1800) sends y = 1600 to 2 * 1800 - 1600 = 2000, which lies below
    // the frame before the turn.
    const POINT ptStem = {1094, 1600}, ptTurnedStem = {1094, 2000};
    ExpectTheHitFollowsAHalfTurn(pTube, ptStem, ptTurnedStem, POINT{1094, 1800});
}

} // namespace
} // namespace chemtest
