/*
 * Measures the fast sine and cosine against the long double library functions, and their special
 * cases against the double ones. Variants lists the forms this processor can run as pairs of
 * function pointers, and each test walks that list. In the accuracy tests Check keeps the worst
 * error of each function together with its argument, and a single expectation at the end judges
 * it, so millions of arguments cost few assertions. The last two tests watch the floating-point
 * exception flags.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "mathkit/FastMath.h"

namespace FastMathTestDetail {

// The attribute lets just these two functions use fused instructions while the rest of the file is
// built for the baseline processor. Call them only after HasFusedMultiplyAdd has returned true.
[[gnu::target("fma")]] double FusedSin(double x) { return FastSinWith<true>(x); }
[[gnu::target("fma")]] double FusedCos(double x) { return FastCosWith<true>(x); }

bool HasFusedMultiplyAdd()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("fma");
}

// The distance of a result from the exact value, in units of the last place
// of the exact value rounded to a double.
double UlpError(double dResult, long double dExact)
{
    const double dRounded = static_cast<double>(dExact);
    const double dMagnitude = std::fabs(dRounded);
    // The gap to the next larger double is the unit: near 1.0 it is 2^-52. The difference below is
    // taken in long double, because in double an error smaller than one unit would be rounded
    // away.
    const double dUlp = std::nextafter(dMagnitude, std::numeric_limits<double>::infinity()) - dMagnitude;
    return static_cast<double>(std::fabs(static_cast<long double>(dResult) - dExact) / dUlp);
}

struct Variant {
    const char* pszName;
    double (*pSin)(double);
    double (*pCos)(double);
};

double PortableSin(double x) { return FastSin(x); }
double PortableCos(double x) { return FastCos(x); }

// The forms this processor can run.
std::vector<Variant> Variants()
{
    std::vector<Variant> arrVariants = {{"portable", PortableSin, PortableCos}};
    if (HasFusedMultiplyAdd()) arrVariants.push_back({"fused", FusedSin, FusedCos});
    return arrVariants;
}

struct Worst {
    double dError = 0;
    double x = 0;
};

void Check(const Variant& variant, double x, Worst* pSin, Worst* pCos)
{
    const double dSinError = UlpError(variant.pSin(x), std::sin(static_cast<long double>(x)));
    const double dCosError = UlpError(variant.pCos(x), std::cos(static_cast<long double>(x)));
    if (dSinError > pSin->dError) *pSin = {dSinError, x};
    if (dCosError > pCos->dError) *pCos = {dCosError, x};
}

void ExpectWithinOneUlp(const Worst& sin, const Worst& cos)
{
    // A correctly rounded result is at most half a unit off, so the limit of one leaves the fast
    // form another half.
    EXPECT_LT(sin.dError, 1.0) << "sin at " << sin.x;
    EXPECT_LT(cos.dError, 1.0) << "cos at " << cos.x;
}

struct Range {
    double dLow;
    double dHigh;
};

// Both signs of each range; the last ranges reach the end of the fast path.
const Range kRanges[] = {
    {0x1p-26, 1e-3}, {1e-3, 0.8}, {0.7, 4}, {0, 100}, {100, 1e4}, {1e4, 1e5},
};
// The divisor is the number of ranges: 1666667 arguments in each of the 6 give 10000002 in all.
// Change it together with kRanges.
constexpr int kArgumentsPerRange = 10000000 / 6 + 1;

}  // namespace FastMathTestDetail

TEST(FastMath, SineAndCosineStayWithinOneUlpOverTenMillionArguments)
{
    using namespace FastMathTestDetail;
    for (const Variant& variant : Variants()) {
        for (const Range& range : kRanges) {
            SCOPED_TRACE(testing::Message() << variant.pszName << " [" << range.dLow << ", " << range.dHigh << "]");
            // Seeding anew for each range gives every variant the same arguments and makes a
            // failure repeatable.
            std::mt19937_64 random(20261215);
            std::uniform_real_distribution<double> distribution(range.dLow, range.dHigh);
            Worst sin;
            Worst cos;
            for (int i = 0; i < kArgumentsPerRange; ++i) {
                const double x = distribution(random);
                Check(variant, (i & 1) ? -x : x, &sin, &cos);
            }
            ExpectWithinOneUlp(sin, cos);
        }
    }
}

TEST(FastMath, ArgumentsNearMultiplesOfHalfPiKeepTheirDigits)
{
    using namespace FastMathTestDetail;
    constexpr long double kHalfPi = 1.5707963267948966192313216916397514L;
    for (const Variant& variant : Variants()) {
        SCOPED_TRACE(variant.pszName);
        Worst sin;
        Worst cos;
        // Near a multiple of half pi either the sine or the cosine is almost zero, so the smallest
        // loss in reducing the argument shows up as many units. 63661 is the last multiple below
        // 1e5, at about 99998.5.
        for (int k = -63661; k <= 63661; ++k) {
            double x = static_cast<double>(k * kHalfPi);
            // Three steps down, then seven arguments going up, cover the nearest double and three
            // neighbours on each side.
            for (int nStep = 0; nStep < 3; ++nStep) x = std::nextafter(x, -1e6);
            for (int nStep = 0; nStep < 7; ++nStep, x = std::nextafter(x, 1e6)) {
                if (x != 0) Check(variant, x, &sin, &cos);
            }
        }
        ExpectWithinOneUlp(sin, cos);
    }
}

TEST(FastMath, ArgumentsOutsideTheFastPathGiveTheLibraryResultAndFlags)
{
    using namespace FastMathTestDetail;
    const double kInf = std::numeric_limits<double>::infinity();
    const double kCases[] = {
        0.0, -0.0, 0x1p-27, -0x1p-40, 5e-324, -2.2e-308, 1e5 + 0.5, -1.5e5, 1e22, -1e300,
        kInf, -kInf, std::numeric_limits<double>::quiet_NaN(),
    };
    for (const Variant& variant : Variants()) {
        for (const double x : kCases) {
            SCOPED_TRACE(testing::Message() << variant.pszName << " " << x);
            for (int nCos = 0; nCos < 2; ++nCos) {
                // The flags are sticky, so they are cleared before each call; otherwise the
                // library's own flags would be credited to the fast form.
                std::feclearexcept(FE_ALL_EXCEPT);
                const double dExpected = nCos ? std::cos(x) : std::sin(x);
                const int nExpectedFlags = std::fetestexcept(FE_ALL_EXCEPT);
                std::feclearexcept(FE_ALL_EXCEPT);
                const double dResult = nCos ? variant.pCos(x) : variant.pSin(x);
                EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), nExpectedFlags);
                if (std::isnan(dExpected)) {
                    EXPECT_TRUE(std::isnan(dResult));
                } else {
                    EXPECT_EQ(dResult, dExpected);
                    // 0.0 and -0.0 compare equal, so the sign needs its own check.
                    EXPECT_EQ(std::signbit(dResult), std::signbit(dExpected));
                }
            }
        }
    }
    // Keeps the flags raised here from reaching later tests.
    std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(FastMath, TheFastPathRaisesNoFlagButInexact)
{
    using namespace FastMathTestDetail;
    const double kCases[] = {0x1p-26, 0.5, -0.785398163397448, 1.5707963267948966, 3.141592653589793, 1e5, -99999.9};
    // Inexact is left out because ordinary rounding raises it. The arguments include both ends of
    // the fast path, 2^-26 and 1e5.
    constexpr int kWatched = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW;
    for (const Variant& variant : Variants()) {
        for (const double x : kCases) {
            SCOPED_TRACE(testing::Message() << variant.pszName << " " << x);
            std::feclearexcept(FE_ALL_EXCEPT);
            const double dSum = variant.pSin(x) + variant.pCos(x);
            EXPECT_TRUE(std::isfinite(dSum));
            EXPECT_EQ(std::fetestexcept(kWatched), 0);
        }
    }
    std::feclearexcept(FE_ALL_EXCEPT);
}
