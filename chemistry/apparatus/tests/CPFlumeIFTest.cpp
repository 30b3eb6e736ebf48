/*
 * Checks a trough with an inner vessel: its default size and record, what the property sheet does
 * to its flags, where it is hit, and how the 3D lines alter the drawing. Creation takes
 * kCPFlagPolish from the document's defaults, OK on the sheet keeps that bit and drops the others,
 * and DrawShape adds the walls when it is set.
 */
#include <gtest/gtest.h>

#include "app/DrawingDefaults.h"
#include "Pg/tests/PgTestSurface.h"
#include "chemistry/apparatus/CPFlumeIF.h"
#include "chemistry/apparatus/tests/ApparatusFixture.h"
#include "platform/gdi/DC.h"

namespace chemtest {
namespace {

constexpr size_t kFlumeBlockSize = 128;

class CPFlume : public ApparatusTest {
protected:
    CCPFlumeIF* Trough(POINT ptPress, POINT ptRelease) { return CreateAs<CCPFlumeIF>(ptPress, ptRelease); }
};

TEST_F(CPFlume, AClickMakesAThirtyByTwentyMillimetreTroughWhoseRecordsCarryNoApparatusPart)
{
    m_pDoc->GetDrawingDefaults().bDrawPolish = 1;
    // The fill default is on as well and must leave no trace in the trough's flags.
    m_pDoc->GetDrawingDefaults().bHaveCpGpFill = 1;
    CCPFlumeIF* pTrough = Trough(POINT{1000, 1000}, POINT{1000, 1000});
    ASSERT_NE(pTrough, nullptr);
    ExpectFrame(pTrough, {{1000, 1000}, {2209, 1000}, {2209, 1806}, {1000, 1806}});
    EXPECT_EQ(pTrough->GetApparatusFlags(), kCPFlagPolish) << "no liquid for a trough";
    EXPECT_EQ(pTrough->GetFamilyId(), kPgFamilyBase);
    EXPECT_TRUE(pTrough->CanHighlight());
    EXPECT_TRUE(pTrough->IsRotatable());
    const std::vector<BYTE> bytes = ElementBytes(pTrough);
    // The size is exactly the base record plus 128, so nothing is stored between the two.
    EXPECT_EQ(bytes.size(), kPgBaseRecordSize + kFlumeBlockSize);
    CPgInterface* pSame = LoadElement(CCPFlumeIF::kTypeId, bytes);
    ASSERT_NE(pSame, nullptr);
    EXPECT_EQ(ElementBytes(pSame), bytes);
    EXPECT_EQ(LoadElement(CCPFlumeIF::kTypeId, std::vector<BYTE>(bytes.begin(), bytes.end() - 30)), nullptr);

    m_pDoc->GetDrawingDefaults().bDrawPolish = 0;
    EXPECT_EQ(Trough(POINT{3000, 1000}, POINT{6000, 3000})->GetApparatusFlags(), 0);
}

TEST_F(CPFlume, OkOnTheSheetKeepsOnlyTheThreeDLineBit)
{
    CCPFlumeIF* pTrough = Trough(POINT{1000, 1000}, POINT{1000, 1000});
    pTrough->SetApparatusFlags(0xFF);
    // Cancel runs first, while all eight bits are set, so that an unwanted write would show. OK
    // then cuts the same 0xFF down to the polish bit, and 0x05, which lacks it, becomes 0.
    EXPECT_EQ(RunSheet(pTrough, [] { EndSheet(IDCANCEL); }), 0);
    EXPECT_EQ(pTrough->GetApparatusFlags(), 0xFF);
    EXPECT_EQ(RunSheet(pTrough, [] { EndSheet(IDOK); }), 1);
    EXPECT_EQ(pTrough->GetApparatusFlags(), kCPFlagPolish);
    pTrough->SetApparatusFlags(0x05);
    EXPECT_EQ(RunSheet(pTrough, [] { EndSheet(IDOK); }), 1);
    EXPECT_EQ(pTrough->GetApparatusFlags(), 0);
}

TEST_F(CPFlume, TheInnerVesselIsHitAndTheLipAndTheBottomAreNot)
{
    CCPFlumeIF* pTrough = Trough(POINT{1000, 1000}, POINT{3000, 2000});
    EXPECT_EQ(pTrough->HitTest(POINT{1600, 1600}, 0, 0), kPgHitInside);
    EXPECT_EQ(pTrough->HitTest(POINT{1600, 1150}, 0, 0), kPgHitInside) << "above the rim's chord";
    // This point is 20 units above the frame's bottom edge, so inside the frame yet under the
    // inner wall. The next one lies 5 units within the left edge and 100 above its middle, clear
    // of the handle there.
    EXPECT_EQ(pTrough->HitTest(POINT{1600, 1980}, 0, 0), kPgHitMiss) << "the bottom below the inner wall";
    EXPECT_EQ(pTrough->HitTest(POINT{1005, 1400}, 0, 0), kPgHitMiss) << "the lip outside the wall";
}

TEST_F(CPFlume, WithoutThreeDLinesTheWallsAreLeftOutButTheDragOutlineShowsThem)
{
    CCPFlumeIF* pTrough = Trough(POINT{20, 20}, POINT{400, 300});
    pTrough->SetApparatusFlags(kCPFlagPolish);
    pgtest::CPgTestSurface surface;
    pTrough->DrawShape(&surface.DC(), nullptr, 0);
    const int nWithWalls = surface.CountInk();
    pTrough->SetApparatusFlags(0);
    // CountInk covers the whole surface, so each picture needs an empty one for the counts to be
    // comparable.
    surface.Clear();
    pTrough->DrawShape(&surface.DC(), nullptr, 0);
    const int nPlain = surface.CountInk();
    EXPECT_GT(nPlain, 0);
    EXPECT_GT(nWithWalls, nPlain);
    surface.Clear();
    pTrough->DrawDragOutline(&surface.DC());
    const int nOutline = surface.CountInk();
    pTrough->SetApparatusFlags(kCPFlagPolish);
    surface.Clear();
    pTrough->DrawDragOutline(&surface.DC());
    // The count equals the one taken with the flag off, so the outline does not depend on the
    // flag.
    EXPECT_EQ(surface.CountInk(), nOutline);
    EXPECT_GT(nOutline, 0);
}

} // namespace
} // namespace chemtest
