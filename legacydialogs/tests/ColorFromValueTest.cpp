/*
 * Checks how a number is turned into a colour along a spectrum of four stops or a course from
 * black to white. A table fixes exact colours for values inside the range, held at its ends,
 * wrapped round or run back and forth. Further tests cover reversed ranges, non-finite input and
 * values so far away that stepping towards them would take too long. ColorFromValue may correct
 * the record it is given, so the table cases build a new one for each call.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "legacydialogs/ColorFromValue.h"

namespace {

// Colours are 0xBBGGRR. Cycle 0 holds x at the ends, 1 wraps it and 2 turns back at each end. In
// the range 0..3, 4.25 wraps to 1.25, a quarter of the way from 0xFF0000 to 0x00FF00, giving
// 0xBF3F00 with fractions cut off; turned back it is 1.75 and gives 0x3FBF00.
struct ColorCase {
    // Any value other than 0 selects grey; one case uses 7 to show it.
    int nGrey;
    double dFrom;
    double dTo;
    int nCycle;
    double x;
    COLORREF crExpected;
};

// The spectrum's stops and blends, the wrapped and reversed passes, the grey course.
const ColorCase kCases[] = {
    {0, 0, 3, 0, 0, 0xFF00FF},      {0, 0, 3, 0, 1, 0xFF0000},     {0, 0, 3, 0, 2, 0x00FF00},
    {0, 0, 3, 0, 3, 0x0000FF},      {0, 0, 3, 0, 0.5, 0xFF007F},   {0, 0, 3, 0, -5, 0xFF00FF},
    {0, 0, 3, 0, 9, 0x0000FF},      {0, 0, 3, 0, 1.5, 0x7F7F00},   {0, 0, 3, 0, 2.5, 0x007F7F},
    {0, 0, 3, 1, 4.25, 0xBF3F00},   {0, 0, 3, 2, 4.25, 0x3FBF00},  {0, 0, 3, 2, 4, 0xFF0000},
    {0, 0, 3, 1, -0.5, 0x007F7F},   {0, 0, 3, 2, -0.5, 0xFF007F},  {0, 0, 3, 1, 1e9, 0xFF0000},
    {1, 0, 1, 0, 0.5, 0x7F7F7F},    {1, 0, 1, 2, 1.25, 0xBFBFBF},  {1, 0, 4, 0, 1, 0x3F3F3F},
    {1, 0, 1, 0, -1, 0x000000},     {1, 0, 1, 0, 2, 0xFFFFFF},     {7, 0, 1, 1, 1.25, 0x3F3F3F},
    // A cycle value outside 0..2 leaves t at 0: the first stop.
    {0, 0, 3, 5, 2.5, 0xFF00FF},    {1, 0, 3, -1, 2.5, 0x000000},
    // An empty range: the start colour away from its ends, the end colours at them.
    {0, 2, 2, 1, 5, 0xFF00FF},      {1, 2, 2, 2, -5, 0x000000},    {0, 2, 2, 1, 2, 0xFF00FF},
};

TEST(ColorFromValue, GivesTheCourseOfEachModeAndCycle)
{
    for (const ColorCase& c : kCases) {
        PARAMCOLOR settings{c.nGrey, 0, c.dFrom, c.dTo, c.nCycle, 0};
        EXPECT_EQ(ColorFromValue(&settings, c.x), c.crExpected)
            << "grey " << c.nGrey << " " << c.dFrom << ".." << c.dTo << " cycle " << c.nCycle << " x " << c.x;
    }
}

TEST(ColorFromValue, PutsAReversedRangeRightInTheRecord)
{
    // The ends are exchanged in the caller's own record, so x = 0 becomes the start of 0..10.
    PARAMCOLOR settings{0, 0, 10, 0, 0, 0};
    EXPECT_EQ(ColorFromValue(&settings, 0), 0xFF00FFu);
    EXPECT_EQ(settings.dFrom, 0);
    EXPECT_EQ(settings.dTo, 10);
}

TEST(ColorFromValue, NonFiniteInputsGiveTheStartColour)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In the last case both ends are finite, but their distance of 2e308 overflows to infinity.
    const struct {
        int nGrey;
        double dFrom, dTo, x;
    } cases[] = {{0, 0, 3, nan}, {0, 0, 3, inf}, {0, 0, 3, -inf}, {1, 0, nan, 1}, {1, -inf, 3, 1},
                 {0, -1e308, 1e308, 0}};
    for (const auto& c : cases) {
        for (int nCycle = 0; nCycle <= 2; ++nCycle) {
            PARAMCOLOR settings{c.nGrey, 0, c.dFrom, c.dTo, nCycle, 0};
            EXPECT_EQ(ColorFromValue(&settings, c.x), c.nGrey ? 0x000000u : 0xFF00FFu) << c.dFrom << " " << c.dTo << " " << c.x;
        }
    }
}

TEST(ColorFromValue, FarValuesReturnAtOnceWithTheLoopsParity)
{
    // 3e8 + 1 passes below the range: odd, so the two-way course runs backwards.
    PARAMCOLOR two{0, 0, 0, 3, 2, 0};
    EXPECT_EQ(ColorFromValue(&two, -9e8 - 3 + 0.75), ColorFromValue(&two, -3 + 0.75));
    // Guards the equalities around it: they would also hold if the direction of a pass were
    // ignored, so forward and backward must differ at this place.
    EXPECT_NE(ColorFromValue(&two, -3 + 0.75), ColorFromValue(&two, 0.75));
    EXPECT_EQ(ColorFromValue(&two, 9e8 + 0.75), ColorFromValue(&two, 0.75));
    const auto start = std::chrono::steady_clock::now();
    // 1e308 divided by this range overflows a double, so neither a loop over the passes nor a
    // plain count of them would work. The colours are ignored here; only the time matters.
    PARAMCOLOR settings{0, 0, 0, 1e-300, 1, 0};
    for (double x : {1e308, -1e308, 1e300, 12345.678})
        (void)ColorFromValue(&settings, x);
    PARAMCOLOR tiny{1, 0, 0, 1e-12, 2, 0};
    for (double x : {1e308, -1e308})
        (void)ColorFromValue(&tiny, x);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

} // namespace
