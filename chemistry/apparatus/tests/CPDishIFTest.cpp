/*
 * Checks dishes of two variants: the size creation gives them, where they are hit, how they load
 * and draw, and how a rotation typed on the property sheet reaches them. The variant travels as
 * the extra argument of CreateAs and is stored in byte 1 of the dish's 92-byte block. That block
 * ends the record, so the load test finds its bytes by counting back from the end.
 */
#include <gtest/gtest.h>

#include "app/DrawingDefaults.h"
#include "Pg/tests/PgTestSurface.h"
#include "chemistry/apparatus/CPDishIF.h"
#include "chemistry/apparatus/tests/ApparatusFixture.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/GeoMath.h"

namespace chemtest {
namespace {

constexpr UINT kDishBlockSize = 92;
constexpr int kRotationPage = 2;

class CPDish : public ApparatusTest {
protected:
    CCPDishIF* Dish(BYTE byVariant, POINT ptPress, POINT ptRelease)
    {
        return CreateAs<CCPDishIF>(ptPress, ptRelease, byVariant);
    }
};

TEST_F(CPDish, AClickOrADragBelowTwoMillimetresMakesAThirtyByFifteenMillimetreDish)
{
    // 2 mm is the smallest side that counts as a drag. The third case is 2 mm wide but 1.9 mm high
    // and still gets the default size, so one short side is enough; pLarge, with exactly 2 mm both
    // ways, keeps its own.
    const int nTwo = HundredthsMmToDocUnits(200);
    struct Case {
        BYTE byVariant;
        POINT ptRelease;
    };
    static const Case kCases[] = {{CCPDishIF::kWatchGlass, {1000, 1000}},
                                  {CCPDishIF::kEvaporatingDish, {1000, 1000}},
                                  {CCPDishIF::kEvaporatingDish, {1000 + nTwo, 1000 + HundredthsMmToDocUnits(190)}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.ptRelease.y);
        CCPDishIF* pDish = Dish(c.byVariant, POINT{1000, 1000}, c.ptRelease);
        ASSERT_NE(pDish, nullptr);
        EXPECT_EQ(pDish->GetVariant(), c.byVariant);
        EXPECT_EQ(pDish->GetApparatusFlags(), 0);
        // 30 mm come to 1209 units and 15 mm to 605, counted from the press point at 1000.
        ExpectFrame(pDish, {{1000, 1000}, {2209, 1000}, {2209, 1605}, {1000, 1605}});
    }
    CCPDishIF* pLarge = Dish(CCPDishIF::kWatchGlass, POINT{1000, 1000}, POINT{1000 + nTwo, 1000 + nTwo});
    ExpectFrame(pLarge, {{1000, 1000}, {1000 + nTwo, 1000}, {1000 + nTwo, 1000 + nTwo}, {1000, 1000 + nTwo}});
}

TEST_F(CPDish, TheWatchGlassUndersideIsHitBelowTheFrameAndTheDishLeavesItsRightEdgeEmpty)
{
    m_pDoc->GetDrawingDefaults().bHaveCpGpFill = 1;
    CCPDishIF* pGlass = Dish(CCPDishIF::kWatchGlass, POINT{1000, 1000}, POINT{3000, 2000});
    EXPECT_EQ(pGlass->GetApparatusFlags(), 0) << "the document's switches are not read";
    EXPECT_EQ(pGlass->HitTest(POINT{2000, 2070}, 0, 0), kPgHitInside) << "below the frame, on the underside";
    // Hits reach further than the bounds: y = 2070 lies 70 units under the frame's bottom edge and
    // counts, while BoundRect stops at the frame.
    EXPECT_LE(pGlass->BoundRect().bottom, 2001) << "the bounds cover the frame only";
    EXPECT_EQ(pGlass->HitTest(POINT{2000, 1300}, 0, 0), kPgHitInside);
    EXPECT_EQ(pGlass->HitTest(POINT{2000, 2150}, 0, 0), kPgHitMiss);

    CCPDishIF* pDish = Dish(CCPDishIF::kEvaporatingDish, POINT{3000, 1000}, POINT{4000, 2000});
    EXPECT_EQ(pDish->HitTest(POINT{3430, 1700}, 0, 0), kPgHitInside) << "the bowl";
    // Lying inside the frame does not suffice for a hit: x = 3930 is 70 units short of the right
    // edge. (4000, 1500) answers because it is the middle of that edge.
    EXPECT_EQ(pDish->HitTest(POINT{3930, 1300}, 0, 0), kPgHitMiss) << "the empty right part";
    EXPECT_EQ(pDish->HitTest(POINT{4000, 1500}, 0, 0), kPgHitHandle) << "only its handle";
}

TEST_F(CPDish, AStoredUnknownVariantLoadsDrawsNothingAndIsHitOnlyAtItsHandles)
{
    CCPDishIF* pDish = Dish(CCPDishIF::kEvaporatingDish, POINT{50, 50}, POINT{350, 250});
    std::vector<BYTE> bytes = ElementBytes(pDish);
    ASSERT_GE(bytes.size(), kDishBlockSize);
    EXPECT_EQ(bytes[bytes.size() - kDishBlockSize + 1], CCPDishIF::kEvaporatingDish);
    CPgInterface* pSame = LoadElement(CCPDishIF::kTypeId, bytes);
    ASSERT_NE(pSame, nullptr);
    EXPECT_EQ(ElementBytes(pSame), bytes);

    bytes[bytes.size() - kDishBlockSize + 1] = 5;
    auto* pUnknown = dynamic_cast<CCPDishIF*>(LoadElement(CCPDishIF::kTypeId, bytes));
    ASSERT_NE(pUnknown, nullptr);
    EXPECT_EQ(pUnknown->GetVariant(), 5);
    EXPECT_EQ(pUnknown->HitTest(POINT{150, 150}, 0, 0), kPgHitMiss);
    EXPECT_EQ(pUnknown->HitTest(POINT{350, 250}, 0, 0), kPgHitHandle);
    pgtest::CPgTestSurface surface;
    pUnknown->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_EQ(surface.CountInk(), 0);
    EXPECT_EQ(ElementBytes(pUnknown), bytes) << "the unknown kind is written back as it was";

    surface.Clear();
    // The known variant leaves ink on the same surface, which shows that the zero above comes from
    // the variant and not from the surface.
    pDish->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_GT(surface.CountInk(), 0);
}

// The page shows turns counter-clockwise: 90 there is the rotation -9000.
TEST_F(CPDish, ARotationOfMinusNinetyDegreesOnTheSheetIsAppliedAs27000)
{
    CCPDishIF* pDish = Dish(CCPDishIF::kWatchGlass, POINT{2000, 2000}, POINT{2000, 2000});
    EXPECT_EQ(RunSheet(pDish, [] {
                  TypeIntoPage(u"旋转", kRotationPage, IDC_ROTATE_ANGLE, u"90");
                  EndSheet(IDOK);
              }),
              1);
    // Angles are kept in hundredths of a degree. The typed 90 becomes -9000, and a full turn is
    // added: -9000 + 36000 = 27000.
    EXPECT_EQ(pDish->GetRotation(), 27000);
    EXPECT_EQ(RunSheet(pDish, [] {
                  TypeIntoPage(u"旋转", kRotationPage, IDC_ROTATE_ANGLE, u"10");
                  EndSheet(IDCANCEL);
              }),
              0);
    EXPECT_EQ(pDish->GetRotation(), 27000);
    EXPECT_EQ(RunSheet(pDish, [] {
                  TypeIntoPage(u"旋转", kRotationPage, IDC_ROTATE_ANGLE, u"-10");
                  EndSheet(IDOK);
              }),
              1);
    // The typed angle replaces the old one; added to 27000 it would have given 28000.
    EXPECT_EQ(pDish->GetRotation(), 1000) << "the page's 1000 is stored as 1000";
}

} // namespace
} // namespace chemtest
