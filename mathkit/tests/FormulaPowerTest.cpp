#include "mathkit/FormulaPower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

std::uint64_t Bits(double d)
{
    std::uint64_t n = 0;
    std::memcpy(&n, &d, sizeof n);
    return n;
}

[[gnu::target("fma")]] double FusedPow(double x, double y) { return FormulaPowWith<true>(x, y); }

bool HasFma()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("fma");
}

// The bits pow gives, or both NaN.
::testing::AssertionResult SameAsPow(double x, double y, double dGot)
{
    const double dWant = std::pow(x, y);
    if (Bits(dGot) == Bits(dWant) || (std::isnan(dGot) && std::isnan(dWant)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << x << " ^ " << y << ": " << dGot << " instead of " << dWant;
}

}  // namespace

// Random bases over the whole plain range and around its edges, both forms of the product.
TEST(FormulaPower, CubesAndFourthPowersAreTheBitsOfPow)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    std::uniform_int_distribution<int> exponent(-205, 205);
    const bool bFma = HasFma();
    std::uniform_int_distribution<int> smallExponent(-12, 12);
    for (int i = 0; i < 4000000; ++i) {
        // Half the bases where curves are drawn, half over the whole range.
        double x = std::ldexp(mantissa(random), i % 4 < 2 ? smallExponent(random) : exponent(random));
        if (i & 1)
            x = -x;
        for (double y : {3.0, 4.0}) {
            ASSERT_TRUE(SameAsPow(x, y, FormulaPowWith<false>(x, y)));
            if (bFma) {
                ASSERT_TRUE(SameAsPow(x, y, FusedPow(x, y)));
            }
        }
    }
}

// Values that need pow itself: zeros, infinities, NaN, subnormals, the largest doubles; and
// bases with exact powers, a curve's sample points.
TEST(FormulaPower, SpecialBasesAndOtherExponentsGoByPow)
{
    const double kBases[] = {0.0, -0.0, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(), -1e300, 1e-300, 0x1p200, 0x1p-200, 0x1.0000000000001p200,
                             1.0, -1.0, 2.0, -3.0, 0.5, 0.1, -0.1, 10.0, 1e100};
    for (double x : kBases)
        for (double y : {3.0, 4.0, 2.0, 5.0, -3.0, 0.5, 3.0000000000000004})
            EXPECT_TRUE(SameAsPow(x, y, FormulaPowWith<false>(x, y)));
    for (int i = -1000; i <= 1000; ++i) {
        const double x = i / 100.0;
        EXPECT_TRUE(SameAsPow(x, 3.0, FormulaPowWith<false>(x, 3.0)));
        EXPECT_TRUE(SameAsPow(x, 4.0, FormulaPowWith<false>(x, 4.0)));
    }
}

namespace {

// A power of a base n 2^-25 with n of 26 bits, worked out exactly in integers: the double nearest
// it, and its distance from the nearest halfway point between two doubles, in steps between them.
struct ExactPower {
    double dRounded;
    double dDistance;
};

ExactPower RoundExactPower(std::uint64_t n, int nExponent)
{
    unsigned __int128 nPower = 1;
    for (int k = 0; k < nExponent; ++k) nPower *= n;
    const auto nHigh = static_cast<std::uint64_t>(nPower >> 64);
    const int nBits = nHigh != 0 ? 128 - __builtin_clzll(nHigh) : 64 - __builtin_clzll(static_cast<std::uint64_t>(nPower));
    const int nDropped = nBits - 53;
    const auto nKept = static_cast<std::uint64_t>(nPower >> nDropped);
    const unsigned __int128 nRest = nPower & ((static_cast<unsigned __int128>(1) << nDropped) - 1);
    const unsigned __int128 nHalf = static_cast<unsigned __int128>(1) << (nDropped - 1);
    const bool bUp = nRest > nHalf || (nRest == nHalf && (nKept & 1) != 0);
    return {std::ldexp(static_cast<double>(nKept + (bUp ? 1 : 0)), nDropped - 25 * nExponent),
            std::fabs(static_cast<double>(nRest) - static_cast<double>(nHalf)) / std::ldexp(1.0, nDropped)};
}

template <int kExponent>
double PortableOnePower(double x, bool& bSettled)
{
    return FormulaPowerDetail::OnePower<false, kExponent>(x, bSettled);
}

template <int kExponent>
[[gnu::target("fma")]] double FusedOnePower(double x, bool& bSettled)
{
    return FormulaPowerDetail::OnePower<true, kExponent>(x, bSettled);
}

}  // namespace

// The products leave to pow exactly the powers within the band of a halfway point, a
// sixty-fourth of a step for bases between 2^-10 and 2^10 and a sixteenth beyond, and give every
// other power rounded to the nearest double.
TEST(FormulaPower, ExactlyThePowersNearHalfwayGoToPow)
{
    using PowerFunction = double (*)(double, bool&);
    struct Form {
        const char* pszName;
        PowerFunction pCube;
        PowerFunction pFourth;
    };
    std::vector<Form> arrForms = {{"portable", PortableOnePower<3>, PortableOnePower<4>}};
    if (HasFma()) arrForms.push_back({"fused", FusedOnePower<3>, FusedOnePower<4>});
    struct Range {
        double dScale;
        double dBand;
    } const kRanges[] = {{1.0, 1.0 / 64}, {0x1p-9, 1.0 / 64}, {0x1p15, 1.0 / 16}, {0x1p-30, 1.0 / 16}};
    std::mt19937_64 random(11);
    std::uniform_int_distribution<std::uint64_t> mantissa(std::uint64_t(1) << 25, (std::uint64_t(1) << 26) - 1);
    for (const Form& form : arrForms) {
        SCOPED_TRACE(form.pszName);
        for (const Range& range : kRanges) {
            SCOPED_TRACE(range.dScale);
            int nInBand = 0;
            for (int i = 0; i < 100000; ++i) {
                const std::uint64_t n = mantissa(random);
                const double dSign = (i & 1) != 0 ? -1.0 : 1.0;
                const double x = dSign * std::ldexp(static_cast<double>(n), -25) * range.dScale;
                for (int nExponent : {3, 4}) {
                    const ExactPower exact = RoundExactPower(n, nExponent);
                    if (std::fabs(exact.dDistance - range.dBand) < 1e-9) continue;
                    const bool bInBand = exact.dDistance < range.dBand;
                    nInBand += bInBand ? 1 : 0;
                    bool bSettled = false;
                    const double dGot = (nExponent == 3 ? form.pCube : form.pFourth)(x, bSettled);
                    ASSERT_EQ(bSettled, !bInBand) << std::hexfloat << x << " ^ " << nExponent;
                    const double dWant = exact.dRounded * std::pow(dSign * range.dScale, nExponent);
                    if (bSettled) {
                        ASSERT_EQ(Bits(dGot), Bits(dWant)) << std::hexfloat << x << " ^ " << nExponent;
                    }
                }
            }
            // The band is about twice its width of all powers.
            EXPECT_NEAR(nInBand / 200000.0, 2 * range.dBand, 0.3 * range.dBand);
        }
    }
}
