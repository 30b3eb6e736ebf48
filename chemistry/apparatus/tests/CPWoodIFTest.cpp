/*
 * Tests the wooden block: its size and record, its grain drawing, and its property sheet. Corner 0
 * stays at the press point whichever way the block is dragged, and the grain is laid out from it.
 * The drawing test uses this by comparing two blocks pixel by pixel.
 */
#include <gtest/gtest.h>

#include "Pg/board/PgDragRecord.h"
#include "Pg/tests/PgTestSurface.h"
#include "app/DrawingDefaults.h"
#include "chemistry/apparatus/CPWoodIF.h"
#include "chemistry/apparatus/tests/ApparatusFixture.h"
#include "graphics/PageRotateDlg.h"
#include "graphics/PropertyPageIds.h"

namespace chemtest {
namespace {

constexpr UINT kWoodRecordSize = 128;
constexpr int kWoodRotationPage = 3;

class CPWood : public ApparatusTest {
protected:
    CCPWoodIF* Block(POINT ptPress, POINT ptRelease) { return CreateAs<CCPWoodIF>(ptPress, ptRelease); }
};

TEST_F(CPWood, AClickMakesATenMillimetreBlockWhoseOwnRecordIs128Bytes)
{
    CCPWoodIF* p = Block(POINT{100, 100}, POINT{100, 100});
    ASSERT_NE(p, nullptr);
    const POINT* c = p->GetCorners();
    EXPECT_EQ(c[0].x, 100);
    EXPECT_EQ(c[2].x - c[0].x, 403);
    EXPECT_EQ(c[2].y - c[0].y, 403);
    EXPECT_EQ(p->GetOwnRecordSize(), kWoodRecordSize);
    EXPECT_TRUE(p->IsRotatable());
    std::vector<BYTE> bytes = ElementBytes(p);
    // Byte 1 of the block's own 128 bytes is given a value that must survive loading and saving
    // unchanged.
    bytes[bytes.size() - kWoodRecordSize + 1] = 0x5A;
    CPgInterface* pSame = LoadElement(CCPWoodIF::kTypeId, bytes);
    ASSERT_NE(pSame, nullptr);
    EXPECT_EQ(ElementBytes(pSame), bytes) << "the reserved bytes are written back as read";
    EXPECT_EQ(LoadElement(CCPWoodIF::kTypeId, std::vector<BYTE>(bytes.begin(), bytes.end() - 1)), nullptr);
}

// Dragged up and left, the grain starts at the press point, mirrored in both axes.
TEST_F(CPWood, AnUpLeftDragKeepsCornerZeroAtThePressAndMirrorsTheGrain)
{
    // Set before both blocks are created, so that they start with their grain drawn.
    m_pDoc->GetDrawingDefaults().bDrawPolish = 1;
    CCPWoodIF* pDown = Block(POINT{10, 10}, POINT{210, 210});
    CCPWoodIF* pUp = Block(POINT{410, 310}, POINT{210, 110});
    ASSERT_NE(pUp, nullptr);
    EXPECT_EQ(pUp->GetCorners()[0].x, 410);
    EXPECT_EQ(pUp->GetCorners()[0].y, 310);
    pgtest::CPgTestSurface surface;
    pDown->DrawShape(&surface.DC(), nullptr, 0);
    pUp->DrawShape(&surface.DC(), nullptr, 0);
    int nDiffering = 0;
    for (int y = 11; y < 209; ++y) {
        for (int x = 11; x < 209; ++x)
            nDiffering += surface.IsInk(x, y) != surface.IsInk(420 - x, 320 - y) ? 1 : 0;
    }
    EXPECT_LT(nDiffering, 60) << "the second block is the first turned through the centre";
    EXPECT_TRUE(surface.IsInk(10 + 28, 10)) << "grain line 1 begins on the top edge at 0.14";

    surface.Clear();
    pDown->SetFlags(0);
    pDown->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_FALSE(surface.IsInk(10 + 77, 10 + 87)) << "no grain without the flag";
}

TEST_F(CPWood, TheRotationPageTurnsTheBlockToItsAngleAndTheSheetKeepsOnlyTheGrainBit)
{
    CCPWoodIF* p = Block(POINT{1000, 1000}, POINT{1400, 1200});
    p->SetFlags(0x07);
    EXPECT_EQ(RunSheet(p, [] {
                  // The angle has to be typed before OK closes the sheet. The stored rotation is
                  // in hundredths of a degree with the opposite sign, so -90 is kept as 9000.
                  TypeIntoPage(u"旋转", kWoodRotationPage, IDC_ROTATE_ANGLE, u"-90");
                  EndSheet(IDOK);
              }),
              1);
    EXPECT_EQ(p->GetRotation(), 9000);
    EXPECT_EQ(p->GetFrameFlags(), CCPWoodIF::kGrainFlag);
    // Turned, the block still hits inside and at its handles.
    const POINT* c = p->GetCorners();
    // Corners 0 and 2 are opposite, so their midpoint is the block's centre at whatever angle it
    // stands.
    const POINT ptMiddle = {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    EXPECT_EQ(p->HitTest(ptMiddle, 0, 0), kPgHitInside);
    EXPECT_EQ(p->HitTest(c[2], 0, 0), kPgHitHandle);
}

} // namespace
} // namespace chemtest
