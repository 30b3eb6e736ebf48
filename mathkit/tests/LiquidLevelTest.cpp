/*
 * Checks how a fill level in percent becomes a pixel row, and how DrawLiquidLevel uses that row to
 * report the surface point, paint the liquid and trim the vessel region.
 */
#include "mathkit/LiquidLevel.h"

#include <gtest/gtest.h>

#include "graphics/LineAttr.h"
#include "mathkit/tests/StyledTestSurface.h"

TEST(LiquidLevel, SurfaceRowFollowsTheLevel)
{
    const RECT rc = {10, 10, 50, 60};
    struct RowCase {
        int nLevel;
        int nRow;
    };
    // The row is bottom - level * height / 100, so 50 gives 60 - 25 = 35. Results below the vessel
    // stop at its last row, 59, but 120 gives 60 - 60 = 0, above the top of 10.
    static const RowCase kCases[] = {{100, 10}, {0, 59}, {50, 35}, {-10, 59}, {120, 0}};
    for (const RowCase& c : kCases)
        EXPECT_EQ(LiquidSurfaceRow(&rc, c.nLevel), c.nRow) << c.nLevel;
}

TEST(LiquidLevel, FillCutsTheVesselAtTheSurface)
{
    CActiveViewAt96 view;
    CStyledSurface surface(60, 70);
    CRgn vessel;
    vessel.CreateRectRgn(10, 10, 50, 60);
    SFillStyle fill(kFillSolid, RGB(0, 0, 255), 0, -1);
    LineAttr style;
    POINT ptSurface = {0, 0};
    DrawLiquidLevel(&ptSurface, surface.DC(), 50, &vessel, FALSE, &style, &fill, nullptr, FALSE);
    EXPECT_EQ(ptSurface.x, 30);
    EXPECT_EQ(ptSurface.y, 35);
    RECT rcLeft;
    // The call changes the caller's region: what remains is the liquid part, rows 35 to 60.
    GetRgnBox(static_cast<HRGN>(vessel.m_hObject), &rcLeft);
    EXPECT_EQ(rcLeft.top, 35);
    EXPECT_EQ(rcLeft.bottom, 60);
    EXPECT_EQ(surface.At(30, 50), 0x0000FFu);
    EXPECT_FALSE(surface.IsInked(30, 20));
}

TEST(LiquidLevel, TheSurfaceSpansTheVesselsRow)
{
    CStyledSurface surface(60, 70);
    CRgn vessel;
    vessel.CreateEllipticRgn(10, 10, 50, 60);
    POINT ptSurface;
    DrawLiquidLevel(&ptSurface, surface.DC(), 80, &vessel, FALSE, nullptr, nullptr, nullptr, TRUE);
    const int y = 60 - 80 * 50 / 100;
    EXPECT_EQ(ptSurface.y, y);
    EXPECT_EQ(ptSurface.x, 30);
    EXPECT_TRUE(surface.IsInked(30, y));
    // At row 20 the ellipse reaches about 16 pixels either side of x = 30, so column 11 is outside
    // it though inside its bounding box.
    EXPECT_FALSE(surface.IsInked(11, y));  // the ellipse is narrower up there
    EXPECT_EQ(surface.CountInked() - surface.CountInked(0, y, 60, y + 1), 0);
}
