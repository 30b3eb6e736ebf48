/*
 * Draws springs, coils and windings onto small in-memory surfaces and judges most of them by
 * counting inked pixels in chosen rectangles, so the expectations set limits instead of fixing
 * whole pictures. Springs run between two points and report whether their sizes were usable;
 * windings fill a frame with a number of turns. The two helpers that compute outline points are
 * compared point by point. The later tests use extreme lengths, frames and turn counts.
 */
#include "mathkit/Coils.h"

#include <gtest/gtest.h>

#include "graphics/LineAttr.h"
#include "mathkit/tests/StyledTestSurface.h"

// The ends are 20 apart and a cell takes 40, so no cell fits, yet the springs succeed by drawing
// the lead alone. The windings get 0 turns and must add nothing off that line.
TEST(Coils, NoWholeCellOrTurnDrawsOnlyTheStraightLead)
{
    CActiveViewAt96 view;
    const LineAttr style;
    const POINT a = {10, 30}, b = {30, 30};  // shorter than one cell of 40
    for (const LineAttr* pStyle : {&style, static_cast<const LineAttr*>(nullptr)}) {
        SCOPED_TRACE(pStyle ? "styled" : "plain");
        CStyledSurface surface(60, 60);
        CDC* pDC = surface.DC();
        EXPECT_TRUE(DrawZigzagSpring(pDC, a, b, SIZE{40, 10}, pStyle, nullptr));
        EXPECT_TRUE(DrawCoil(pDC, a, b, 20, pStyle, FALSE));
        EXPECT_TRUE(DrawCoilLoops(pDC, a, b, SIZE{40, 10}, pStyle, FALSE));
        EXPECT_TRUE(DrawCoilArches(pDC, a, b, SIZE{40, 10}, pStyle, TRUE));
        EXPECT_GT(surface.CountInked(10, 29, 31, 32), 0);
        EXPECT_EQ(surface.CountInked() - surface.CountInked(0, 29, 60, 32), 0);
        const RECT frame = {10, 10, 50, 50};
        DrawWindingSimple(pDC, &frame, 0.0, POINT{30, 30}, 0, pStyle, FALSE);
        DrawWindingLoops(pDC, &frame, 0.0, POINT{30, 30}, 0, pStyle, pStyle, FALSE, FALSE);
        DrawWindingCoil(pDC, &frame, 0.0, POINT{30, 30}, 0, pStyle, pStyle);
        EXPECT_EQ(surface.CountInked() - surface.CountInked(0, 29, 60, 32), 0);
    }
}

// The ends are 40 apart, room enough for cells of 10, so the zero size is the sole reason for each
// refusal. The surface must stay blank: a refused call may not leave even a lead behind.
TEST(Coils, ZeroPitchHeightOrRadiusIsRefused)
{
    CStyledSurface surface(60, 60);
    CDC* pDC = surface.DC();
    const POINT a = {10, 30}, b = {50, 30};
    EXPECT_FALSE(DrawZigzagSpring(pDC, a, b, SIZE{0, 10}, nullptr, nullptr));
    EXPECT_FALSE(DrawZigzagSpring(pDC, a, b, SIZE{10, 0}, nullptr, nullptr));
    EXPECT_FALSE(DrawCoil(pDC, a, b, 0, nullptr, TRUE));
    EXPECT_FALSE(DrawCoilLoops(pDC, a, b, SIZE{0, 10}, nullptr, FALSE));
    EXPECT_FALSE(DrawCoilArches(pDC, a, b, SIZE{10, 0}, nullptr, FALSE));
    EXPECT_EQ(surface.CountInked(), 0);
}

TEST(Coils, LoopAndArchPointsFollowTheirBox)
{
    POINT loop[kLoopPoints];
    LoopOutlinePoints(0, 0, 40, 20, loop);
    // The thirteen points chain four cubic curves, each starting where the one before ends: 1 + 4
    // * 3. In a box 40 wide the line swings out to x = 30, over the top and back to x = 10, then
    // leaves at the right corner, so it crosses itself.
    static const POINT kLoop[kLoopPoints] = {{0, 20},  {20, 20}, {30, 15}, {30, 10}, {30, 5},  {30, 0}, {20, 0},
                                             {10, 0},  {10, 5},  {10, 10}, {10, 15}, {20, 20}, {40, 20}};
    for (int i = 0; i < kLoopPoints; ++i) {
        EXPECT_EQ(loop[i].x, kLoop[i].x) << i;
        EXPECT_EQ(loop[i].y, kLoop[i].y) << i;
    }
    POINT arch[kArchPoints];
    ArchCellPoints(0, 0, 40, 20, arch);
    static const POINT kArch[kArchPoints] = {{0, 20}, {10, 20}, {10, 0}, {20, 0}, {30, 0}, {30, 20}, {40, 20}};
    for (int i = 0; i < kArchPoints; ++i) {
        EXPECT_EQ(arch[i].x, kArch[i].x) << i;
        EXPECT_EQ(arch[i].y, kArch[i].y) << i;
    }
}

// The axis lies at y = 40 and the height is 16, so shapes span about 32 to 48, and the blank rows
// start a little outside that. The length 140 is no multiple of the pitch 12 (11 cells take 132),
// so ink near both ends shows that the remainder is bridged.
TEST(Coils, SpringsReachBothEndsAndStayWithinTheirHeight)
{
    CActiveViewAt96 view;
    const POINT a = {10, 40}, b = {150, 40};
    for (int nShape = 0; nShape < 4; ++nShape) {
        SCOPED_TRACE(nShape);
        CStyledSurface surface(160, 80);
        CDC* pDC = surface.DC();
        const BOOL bFixed = TRUE;
        switch (nShape) {
        case 0: DrawZigzagSpring(pDC, a, b, SIZE{12, 16}, nullptr, &bFixed); break;
        case 1: DrawCoil(pDC, a, b, 8, nullptr, FALSE); break;
        case 2: DrawCoilLoops(pDC, a, b, SIZE{12, 16}, nullptr, FALSE); break;
        default: DrawCoilArches(pDC, a, b, SIZE{12, 16}, nullptr, FALSE); break;
        }
        EXPECT_GT(surface.CountInked(10, 32, 14, 42), 0);
        EXPECT_GT(surface.CountInked(146, 32, 150, 42), 0);
        EXPECT_EQ(surface.CountInked(0, 0, 160, 31), 0);
        EXPECT_EQ(surface.CountInked(0, 50, 160, 80), 0);
        EXPECT_GT(surface.CountInked(0, 31, 160, 36), 0);
    }
}

TEST(Coils, SimpleWindingTurnsArchAcrossTheFrame)
{
    CStyledSurface surface(100, 60);
    const RECT frame = {10, 10, 90, 50};
    DrawWindingSimple(surface.DC(), &frame, 0.0, POINT{50, 30}, 4, nullptr, TRUE);
    // Four arches: each reaches the top at its middle and stands on the bottom at its ends.
    for (int x : {20, 40, 60, 80})
        EXPECT_TRUE(surface.IsInked(x, 10) || surface.IsInked(x, 11)) << x;
    EXPECT_TRUE(surface.IsInked(10, 49));
    EXPECT_EQ(surface.CountInked(0, 51, 100, 60), 0);
}

namespace {

// Compares the leftmost columns over the height of a; b must be at least as high, and both at
// least right columns wide.
bool SamePixels(const CStyledSurface& a, const CStyledSurface& b, int right)
{
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < right; ++x)
            if (a.At(x, y) != b.At(x, y))
                return false;
    return true;
}

} // namespace

// A row whose far end lies far outside the view draws, within the view, exactly the cells of a
// short row of the same pitch; before, it drew every one of its hundreds of millions of cells.
TEST(Coils, RowsReachingFarOutDrawOnlyTheCellsInView)
{
    CActiveViewAt96 view;
    const LineAttr style;
    // Both lengths are whole multiples of the pitch 16 (100 and 100000000 cells), so no remainder
    // shifts the cells and the visible parts can match pixel for pixel.
    const POINT a = {0, 40}, bNear = {1600, 40}, bFar = {1600000000, 40};
    for (int nShape = 0; nShape < 4; ++nShape) {
        SCOPED_TRACE(nShape);
        CStyledSurface shortRow(160, 80), longRow(160, 80);
        for (auto [pSurface, b] : {std::pair{&shortRow, bNear}, std::pair{&longRow, bFar}}) {
            CDC* pDC = pSurface->DC();
            switch (nShape) {
            case 0: DrawZigzagSpring(pDC, a, b, SIZE{16, 16}, &style, nullptr); break;
            case 1: DrawCoil(pDC, a, b, 8, nullptr, TRUE); break;
            case 2: DrawCoilLoops(pDC, a, b, SIZE{16, 16}, nullptr, TRUE); break;
            default: DrawCoilArches(pDC, a, b, SIZE{16, 16}, &style, TRUE); break;
            }
        }
        // Two blank surfaces would also compare equal, so some ink is required first.
        EXPECT_GT(longRow.CountInked(), 0);
        EXPECT_TRUE(SamePixels(shortRow, longRow, 160));
    }
}

// Windings of a damaged frame or turn count: a frame reaching past the int range, and more turns
// than pixels (drawn as the band they fill), stay inside what the frame covers on screen.
TEST(Coils, WindingsOfExtremeFramesAndCountsStayBounded)
{
    const LineAttr style;
    // The second and third frames are 4294967295 wide, more than a 32-bit int holds. In the last
    // one a turn is still about 21 pixels wide, 2147483637 / 100000000, so the load there comes
    // from turns off the screen, not from turns narrower than a pixel.
    static const struct {
        RECT rcFrame;
        int nTurns;
    } kCases[] = {
        {{10, 20, 150, 60}, 2147483647},
        {{-2147483647 - 1, 20, 2147483647, 60}, 3},
        {{-2147483647 - 1, 20, 2147483647, 60}, 2147483647},
        {{10, 20, 2147483647, 60}, 100000000},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nTurns);
        CStyledSurface surface(160, 80);
        CDC* pDC = surface.DC();
        const POINT ptCentre = {80, 40};
        DrawWindingSimple(pDC, &c.rcFrame, 0.0, ptCentre, c.nTurns, &style, FALSE);
        DrawWindingLoops(pDC, &c.rcFrame, 0.0, ptCentre, c.nTurns, &style, &style, TRUE, FALSE);
        DrawWindingCoil(pDC, &c.rcFrame, 0.0, ptCentre, c.nTurns, &style, &style);
        EXPECT_GT(surface.CountInked(), 0);
        EXPECT_EQ(surface.CountInked(0, 0, 160, 18), 0);
        EXPECT_EQ(surface.CountInked(0, 63, 160, 80), 0);
    }
}
