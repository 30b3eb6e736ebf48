/*
 * Checks when a cached region is reused and when it is built again. One star figure is requested
 * under two fill modes and then under a moved viewport origin, while a counter in the build
 * callback shows which requests did real work.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Pg/tests/PgTestSurface.h"
#include "chemistry/apparatus/CPFramedIF.h"
#include "chemistry/apparatus/FigureRegionCache.h"
#include "platform/gdi/DC.h"

namespace chemtest {
namespace {

// A five-pointed star drawn in one stroke: its middle is inside by the winding rule only.
const std::vector<POINT> kStar = {{100, 10}, {153, 173}, {14, 72}, {186, 72}, {47, 173}, {100, 10}};
// One type for each point of the star, whose last point repeats the first and so closes the
// stroke.
const std::vector<BYTE> kStarTypes = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO, PT_LINETO, PT_LINETO};
constexpr POINT kMiddle = {100, 100};
constexpr POINT kPoint = {100, 30};

TEST(FigureRegionCache, TheRegionFollowsTheFillModeAndTheViewportOfTheDC)
{
    pgtest::CPgTestSurface surface;
    CDC& dc = surface.DC();
    CFigureRegionCache cache;
    int nBuilt = 0;
    // Counts the builds and passes the work on to FigureToRegion, so the count rises only when the
    // cache calls back.
    auto build = [&](const std::vector<POINT>& points, const std::vector<BYTE>& types, CRgn* pRegion) {
        ++nBuilt;
        return CCPFramedIF::FigureToRegion(&dc, points, types, pRegion);
    };
    (void)dc.SetPolyFillMode(ALTERNATE);
    CRgn* pRegion = cache.Region(0, dc, kStar, kStarTypes, build);
    ASSERT_NE(pRegion, nullptr);
    EXPECT_TRUE(pRegion->PtInRegion(kPoint));
    EXPECT_FALSE(pRegion->PtInRegion(kMiddle));
    EXPECT_EQ(cache.Region(0, dc, kStar, kStarTypes, build), pRegion);
    EXPECT_EQ(nBuilt, 1) << "the same figure on the same DC is made once";

    (void)dc.SetPolyFillMode(WINDING);
    pRegion = cache.Region(0, dc, kStar, kStarTypes, build);
    ASSERT_NE(pRegion, nullptr);
    EXPECT_TRUE(pRegion->PtInRegion(kMiddle));

    // The region is kept relative to the viewport origin, which a scrolled view moves.
    (void)dc.SetViewportOrg(30, 0);
    pRegion = cache.Region(0, dc, kStar, kStarTypes, build);
    ASSERT_NE(pRegion, nullptr);
    // One build each for ALTERNATE, WINDING and the moved origin; the repeated request added none.
    EXPECT_EQ(nBuilt, 3);
    CRgn fresh;
    ASSERT_TRUE(CCPFramedIF::FigureToRegion(&dc, kStar, kStarTypes, &fresh));
    EXPECT_TRUE(pRegion->EqualRgn(&fresh));
}

} // namespace
} // namespace chemtest
