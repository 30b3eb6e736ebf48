/*
 * Checks a spoon element made by a click, loaded from edited bytes, and dragged across the board.
 * Each test starts from a click at the origin, which gives a square of 1613 units, and then reads
 * back the flags, the hit region or the saved bytes.
 */
#include <gtest/gtest.h>

#include "Pg/board/PgDragRecord.h"
#include "Pg/tests/PgTestSurface.h"
#include "app/DrawingDefaults.h"
#include "chemistry/apparatus/CPScoopIF.h"
#include "chemistry/apparatus/tests/ApparatusFixture.h"
#include "platform/ui/WinUser.h"

namespace chemtest {
namespace {

class CPScoop : public ApparatusTest {};

TEST_F(CPScoop, AClickMakesAFortyMillimetreSquareSpoonWithItsHighlightFromTheDefault)
{
    // The default has to be set before the spoon is made. With 1 the new spoon gets flags 2, and
    // with 0 the next one gets flags 0.
    m_pDoc->GetDrawingDefaults().bDrawPolish = 1;
    auto* pSpoon = CreateAs<CCPScoopIF>(POINT{0, 0}, POINT{0, 0});
    ASSERT_NE(pSpoon, nullptr);
    ExpectFrame(pSpoon, {{0, 0}, {1613, 0}, {1613, 1613}, {0, 1613}});
    EXPECT_EQ(pSpoon->GetApparatusFlags(), 2);
    EXPECT_EQ(pSpoon->GetTypeId(), 17040);
    EXPECT_EQ(pSpoon->GetFamilyId(), 12991);
    m_pDoc->GetDrawingDefaults().bDrawPolish = 0;
    EXPECT_EQ(CreateAs<CCPScoopIF>(POINT{0, 0}, POINT{0, 0})->GetApparatusFlags(), 0);
    // The bowl at the lower left is the body; the upper left corner is not.
    EXPECT_EQ(pSpoon->HitTest(POINT{250, 1100}, 0, 0), kPgHitInside);
    EXPECT_EQ(pSpoon->HitTest(POINT{300, 300}, 0, 0), kPgHitMiss);
}

TEST_F(CPScoop, TheSheetsOkClearsTheLiquidBitOfALoadedSpoon)
{
    auto* pSpoon = CreateAs<CCPScoopIF>(POINT{0, 0}, POINT{0, 0});
    std::vector<BYTE> bytes = ElementBytes(pSpoon);
    // The flags byte lies 128 bytes before the end of the record. The test writes 3 there, bits 0
    // and 1, so flags of 2 after OK show that bit 0 was dropped and bit 1 kept.
    const size_t nBlock = bytes.size() - (36 + 36 + 36 + 20);
    bytes[nBlock] = 3;
    bytes[nBlock + 2] = 0x77;
    auto* pLoaded = dynamic_cast<CCPScoopIF*>(LoadElement(CCPScoopIF::kTypeId, bytes));
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(ElementBytes(pLoaded), bytes) << "reserved bytes are written back as read";
    EXPECT_EQ(LoadElement(CCPScoopIF::kTypeId, std::vector<BYTE>(bytes.begin(), bytes.end() - 1)), nullptr);
    EXPECT_EQ(RunSheet(pLoaded, [] { EndSheet(IDOK); }), 1);
    EXPECT_EQ(pLoaded->GetApparatusFlags(), 2);
}

TEST_F(CPScoop, MovingTheSpoonMovesItsRegionAndAttachesItToNothing)
{
    auto* pSpoon = CreateAs<CCPScoopIF>(POINT{0, 0}, POINT{0, 0});
    DragBy(pSpoon, SIZE{1000, 0});
    EXPECT_FALSE(pSpoon->IsAttached());
    EXPECT_EQ(pSpoon->HitTest(POINT{1250, 1100}, 0, 0), kPgHitInside);
    EXPECT_EQ(pSpoon->HitTest(POINT{250, 1100}, 0, 0), kPgHitMiss);
}

} // namespace
} // namespace chemtest
