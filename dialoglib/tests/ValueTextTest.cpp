// The value text and the constant clamp as the library's dialogs use them.

#include "dialoglib/ValueText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "dialoglib/ConstVarLimits.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "platform/base/String.h"

namespace {

// The nKind and unit byte together pick the conversion. bRaw defaults to FALSE, so an angle is
// taken as radians and converted unless a case asks for the value as typed.
CString Text(double dValue, BYTE byUnitFormat, int nKind, BOOL bRaw = FALSE)
{
    CString str;
    FormatVarValueText(str, dValue, byUnitFormat, nKind, bRaw);
    return str;
}

// The number of decimals sits above kPrecisionShift, which leaves the low bits free: the cases or
// a unit of 0 to 3 and the fold flag into the same byte.
constexpr BYTE kTwoDecimals = 2 << kPrecisionShift;
constexpr double kPi = std::numbers::pi;

TEST(ValueText, ConvertsFoldsAndFormatsByTheUnitByte)
{
    const double kInfinity = std::numeric_limits<double>::infinity();
    // Worked rows: 5.0 rad is 286.47°, and folded 360 - 286.47 = 73.53°. In units of π, 7.0 folds
    // to 2π - 7 = -0.717, shown as -0.23π, so a folded result may be negative. Lengths come in
    // millimetres (25.0 is 2.5cm), areas in square millimetres (260.0 is 2.6, rounded to 3cm²).
    // NaN is expected to show as the limit text with its own sign.
    const struct {
        double dValue;
        BYTE byUnitFormat;
        int nKind;
        BOOL bRaw;
        // Null marks a row whose digits are not pinned down; only the degree sign at the end is
        // checked.
        const char16_t* pszText;
    } kCases[] = {
        {5.0, kTwoDecimals, kQuantityAngle, FALSE, u"286.47°"},
        {5.0, kTwoDecimals | kAngleAtMost180, kQuantityAngle, FALSE, u"73.53°"},
        // Reduced into a turn before the fold.
        {-2.0, kTwoDecimals, kQuantityAngle, FALSE, u"245.41°"},
        {-2.0, kTwoDecimals | kAngleAtMost180, kQuantityAngle, FALSE, u"114.59°"},
        {-2.0, kTwoDecimals | 3, kQuantityAngle, FALSE, u"245.41°"},
        {7.0, kTwoDecimals | kAngleAtMost180 | 1, kQuantityAngle, FALSE, u"-0.23π"},
        {-4.5 * kPi, kTwoDecimals | kAngleAtMost180 | 1, kQuantityAngle, FALSE, u"-0.50π"},
        {-5.0 * kPi, kTwoDecimals | kAngleAtMost180 | 1, kQuantityAngle, FALSE, u"-1.00π"},
        {1.0 * kPi, kTwoDecimals | kAngleAtMost180 | 1, kQuantityAngle, FALSE, u"1.00π"},
        {4.0, kTwoDecimals | kAngleAtMost180 | 2, kQuantityAngle, FALSE, u"2.28"},
        {-10.0, kTwoDecimals | kAngleAtMost180 | 2, kQuantityAngle, FALSE, u"2.57"},
        // A typed constant is shown as typed.
        {0.5, kTwoDecimals | 1, kQuantityAngle, TRUE, u"0.50π"},
        {25.4, (1 << kPrecisionShift) | 2, kQuantityLength, FALSE, u"1.0inch"},
        {25.0, (1 << kPrecisionShift), kQuantityLength, FALSE, u"2.5cm"},
        {1290.32, kTwoDecimals | 2, kQuantityArea, FALSE, u"2.00inch²"},
        {260.0, 0, kQuantityArea, FALSE, u"3cm²"},
        {1.234567, 7 << kPrecisionShift, kQuantityNumber, FALSE, u"1.23"},
        {1.234567, 5 << kPrecisionShift | kNoUnit, kQuantityAngle, FALSE, u"1.23457"},
        {2e200, kTwoDecimals | 1, kQuantityLength, FALSE, u"1.0e200"},
        {-2e200, kTwoDecimals, kQuantityNumber, FALSE, u"-1.0e200"},
        {kInfinity, kTwoDecimals, kQuantityNumber, FALSE, u"1.0e200"},
        {-kInfinity, kTwoDecimals | kAngleAtMost180 | 1, kQuantityAngle, FALSE, u"-1.0e200"},
        {std::numeric_limits<double>::quiet_NaN(), kTwoDecimals, kQuantityAngle, FALSE, u"1.0e200"},
        {-std::numeric_limits<double>::quiet_NaN(), kTwoDecimals, kQuantityLength, FALSE, u"-1.0e200"},
        // Beyond the int range in hundredths of a degree, and beyond the double range.
        {1e300, kTwoDecimals, kQuantityAngle, FALSE, nullptr},
        {-1.7e308, kTwoDecimals, kQuantityAngle, FALSE, u"-1.0e200"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.dValue);
        const CString str = Text(c.dValue, c.byUnitFormat, c.nKind, c.bRaw);
        if (c.pszText != nullptr)
            EXPECT_EQ(str, CString(c.pszText)) << Utf16ToUtf8(str);
        else
            EXPECT_EQ(str.Right(1), CString(u"°")) << Utf16ToUtf8(str);
    }
}

TEST(ValueText, HugeFoldedAnglesEndInTheirRangeAtOnce)
{
    // The unit decides the size of the half turn, so each one gets its own bound below: 1.0 in π,
    // kPi in radians, 180 in degrees.
    for (BYTE byUnit : {BYTE(1), BYTE(2), BYTE(0)}) {
        const CString str = Text(1e300, kTwoDecimals | kAngleAtMost180 | byUnit, kQuantityAngle);
        // std::stod stops at the first character that is no part of a number, so the π or degree
        // suffix needs no stripping.
        const double dShown = std::stod(Utf16ToUtf8(str));
        const double dHalf = byUnit == 1 ? 1.0 : byUnit == 2 ? kPi : 180.0;
        // The 0.01 leaves room for rounding to two decimals.
        EXPECT_LE(std::fabs(dShown), dHalf + 0.01) << Utf16ToUtf8(str);
    }
}

TEST(ConstVarLimits, OrdersTheRangeAndRaisesStepsAndPeriod)
{
    double dValue = 20.0;
    CONSTVARPARAM settings = UnorderedConstSettings();
    ApplyConstVarLimits(dValue, settings);
    ExpectConstSettingsMended(dValue, settings);

    const struct {
        double dChange;
        // A step smaller than 0.01 in size is raised to 0.01 and keeps its sign, so -0.001 becomes
        // -0.01; zero becomes the positive step.
        double dExpected;
    } kSteps[] = {{-0.001, -0.01}, {-5.0, -5.0}, {0.0, 0.01}, {0.5, 0.5}};
    for (const auto& c : kSteps) {
        CONSTVARPARAM step;
        step.dChange = c.dChange;
        double dInside = 0.0;
        ApplyConstVarLimits(dInside, step);
        EXPECT_DOUBLE_EQ(step.dChange, c.dExpected) << c.dChange;
        // Zero lies inside the default range, so mending the step must not move the value.
        EXPECT_EQ(dInside, 0.0);
    }

    double dLow = -200.0;
    CONSTVARPARAM low;
    ApplyConstVarLimits(dLow, low);
    // In double arithmetic this sum is exactly -100.0, since 1e-200 is far below the spacing of
    // doubles there. The value -200 is thus pulled up to the default minimum.
    EXPECT_EQ(dLow, -100.0 + 1e-200);
}

} // namespace
