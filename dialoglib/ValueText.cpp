/*
 * Turns a stored quantity into display text and a typed direction back into radians.
 * FormatVarValueText converts from radians, millimetres or square millimetres through
 * DisplayValue, unless the value is raw, then bounds it, prints it with the byte's decimals and
 * adds the suffix. The functions share constants and unit codes but no changing state.
 */
#include "dialoglib/ValueText.h"

#include <cmath>
#include <numbers>

namespace value_text {

constexpr double kOverflow = 1e200;
// Angles are cut to whole hundredths of a degree, so a half turn is 18000 of them.
constexpr double kHundredthsPerRadian = 18000.0 / std::numbers::pi;
constexpr double kHundredthsPerTurn = 36000.0;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kSquareMillimetresPerInch = 645.16;
constexpr int kDefaultDecimals = 2;
constexpr int kMostDecimals = 5;

// Angle and length codes overlap, so a unit code means nothing without the quantity kind; areas
// use the length codes.
enum AngleUnit { kDegrees = 0, kTimesPi = 1, kRadians = 2, kDirection = 3 };
enum LengthUnit { kCentimetres = 0, kMillimetres = 1, kInches = 2 };

// Folds v into -half..half: above half it is mirrored once (v becomes 2 half - v), and what is
// then below -half is raised by whole turns. One fmod does the raising, so no value loops.
double FoldAngle(double v, double dHalf)
{
    // With a half of 180, 270 is mirrored to 90, while 600 is mirrored to -240 and then raised by
    // one turn to 120.
    if (v > dHalf)
        v = 2.0 * dHalf - v;
    if (v < -dHalf) {
        double r = std::fmod(v + dHalf, 2.0 * dHalf);
        if (r < 0.0)
            r += 2.0 * dHalf;
        v = r - dHalf;
    }
    return v;
}

// Radians as whole hundredths of a degree reduced into 0..35999, in degrees.
double DegreesOfRadians(double dRadians)
{
    // One radian is 5729.57 hundredths, cut to 5729 and shown as 57.29; minus one radian gives
    // -5729, raised to 30271, thus 302.71.
    double dHundredths = std::fmod(std::trunc(dRadians * kHundredthsPerRadian), kHundredthsPerTurn);
    if (dHundredths < 0.0)
        dHundredths += kHundredthsPerTurn;
    return dHundredths / 100.0;
}

double DisplayAngle(double v, int nUnit, bool bFold)
{
    switch (nUnit) {
    case kTimesPi:
        v /= std::numbers::pi;
        return bFold ? FoldAngle(v, 1.0) : v;
    case kRadians:
        return bFold ? FoldAngle(v, std::numbers::pi) : v;
    case kDegrees:
    case kDirection:
        v = DegreesOfRadians(v);
        return bFold ? FoldAngle(v, 180.0) : v;
    default:
        return v;
    }
}

double DisplayValue(double v, BYTE byUnitFormat, int nKind)
{
    const int nUnit = byUnitFormat & kUnitMask;
    switch (nKind) {
    case kQuantityAngle:
        return DisplayAngle(v, nUnit, (byUnitFormat & kAngleAtMost180) != 0);
    case kQuantityLength:
        return nUnit == kCentimetres ? v / 10.0 : nUnit == kInches ? v / kMillimetresPerInch : v;
    case kQuantityArea:
        return nUnit == kCentimetres ? v / 100.0 : nUnit == kInches ? v / kSquareMillimetresPerInch : v;
    default:
        return v;
    }
}

// A code past the end of its kind's table, such as kNoUnit, gets no suffix, and plain numbers have
// none.
const char16_t* UnitSuffix(int nKind, int nUnit)
{
    static const char16_t* const kAngle[] = {u"°", u"π", u"", u"°"};
    static const char16_t* const kLength[] = {u"cm", u"mm", u"inch"};
    static const char16_t* const kArea[] = {u"cm²", u"mm²", u"inch²"};
    if (nKind == kQuantityAngle && nUnit < 4)
        return kAngle[nUnit];
    if (nKind == kQuantityLength && nUnit < 3)
        return kLength[nUnit];
    if (nKind == kQuantityArea && nUnit < 3)
        return kArea[nUnit];
    return u"";
}

} // namespace value_text

int PrecisionDecimals(BYTE byUnitFormat)
{
    // For a length with the byte 0x31 the precision is 3 and the unit 1, so 12.5 prints as
    // 12.500mm.
    const int nCode = (byUnitFormat >> kPrecisionShift) & kPrecisionMask;
    return nCode <= value_text::kMostDecimals ? nCode : value_text::kDefaultDecimals;
}

void FormatVarValueText(CString& strText, double dValue, BYTE byUnitFormat, int nKind, BOOL bRaw)
{
    using namespace value_text;
    double v = bRaw ? dValue : DisplayValue(dValue, byUnitFormat, nKind);
    // A value that is not finite, or whose conversion is not, is beyond the bound of its sign.
    if (!std::isfinite(v))
        v = std::signbit(dValue) ? -HUGE_VAL : HUGE_VAL;
    // Values past the bound get a fixed text, without decimals or unit suffix.
    if (v > kOverflow) {
        strText = u"1.0e200";
        return;
    }
    if (v < -kOverflow) {
        strText = u"-1.0e200";
        return;
    }
    static const char16_t* const kFormats[] = {u"%.0f", u"%.1f", u"%.2f", u"%.3f", u"%.4f", u"%.5f"};
    strText.Format(kFormats[PrecisionDecimals(byUnitFormat)], v);
    strText += UnitSuffix(nKind, byUnitFormat & kUnitMask);
}

double TypedDirectionRadians(double dValue, int nUnit)
{
    using namespace value_text;
    if (!std::isfinite(dValue))
        return 0.0;
    switch (nUnit) {
    case kDegrees:
    case kDirection: {
        // Undoes the degree display: -90 becomes -9000 hundredths, is raised to 27000 and gives
        // about 4.712 radians.
        double dHundredths = std::fmod(std::trunc(dValue * 100.0), kHundredthsPerTurn);
        // A huge finite input can overflow when multiplied by 100, and fmod of an infinity is not
        // a number.
        if (!std::isfinite(dHundredths))
            return 0.0;
        if (dHundredths < 0.0)
            dHundredths += kHundredthsPerTurn;
        return dHundredths / kHundredthsPerRadian;
    }
    case kTimesPi:
        return std::isfinite(dValue * std::numbers::pi) ? dValue * std::numbers::pi : 0.0;
    default:
        return dValue;
    }
}
