#include "mathkit/FormulaPower.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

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
