#pragma once
// `^` and pow with a small whole exponent (3 or 4) by multiplication, giving pow's result to
// the last bit. The power is formed to about a hundred bits (exact products split into a rounded
// part and its error) and rounded once, to the double nearest the exact power. The C library's
// pow is within 0.52 units in the last place of the exact power (0.51 where the exponent times
// the logarithm of the base stays below 30), so it gives that same double unless the exact
// power lies near halfway between two doubles: within a sixteenth of a unit, or a sixty-fourth
// for bases between 2^-10 and 2^10, pow itself decides, as it does wherever the products would
// leave the normal numbers. Other exponents go to pow.
//
// The band is tested by rounding the power twice, once pushed down and once pushed up by at
// least the band's width: where both give the same double, no halfway point lies within the
// band, and that double is the rounded power.

#include <cmath>
#include <cstdint>
#include <cstring>

namespace FormulaPowerDetail {

// a * b = p + e exactly. kFused: the caller is compiled for fused multiply-add.
template <bool kFused>
[[gnu::always_inline]] inline void TwoProduct(double a, double b, double& p, double& e)
{
    p = a * b;
    if constexpr (kFused) {
        e = __builtin_fma(a, b, -p);
    } else {
        // Each factor split into halves of 26 bits, whose products are exact.
        constexpr double kSplitter = 134217729.0;  // 2^27 + 1
        const double ca = kSplitter * a, cb = kSplitter * b;
        const double ah = ca - (ca - a), al = a - ah;
        const double bh = cb - (cb - b), bl = b - bh;
        e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
    }
}

// Bases whose cubes and fourth powers, and the error terms of their products, stay normal.
[[gnu::always_inline]] inline bool IsPlainBase(double x)
{
    const double dMagnitude = std::fabs(x);
    return dMagnitude >= 0x1p-200 && dMagnitude <= 0x1p200;
}

// The band's width for the base: in units in the last place of the power.
[[gnu::always_inline]] inline double BandWidth(double x)
{
    const double dMagnitude = std::fabs(x);
    return dMagnitude >= 0x1p-10 && dMagnitude <= 0x1p10 ? 1.0 / 64 : 1.0 / 16;
}

// p + dLow, the exact power to about 2^-104 of it, rounded; bDoubt where it lies within
// dWidth units in the last place of p of halfway between two doubles. (Where the rounded power
// leaves p's binade, the exact power lies half a unit or more from every halfway point.) The sum
// pushed down and the sum pushed up enclose the rounded sum, rounding being monotonic, so where
// they agree it is their value; the result waits only for the sum, the test runs beside it.
[[gnu::always_inline]] inline double Settle(double p, double dLow, double dWidth, bool& bDoubt)
{
    // The power of two of p's binade, times 2^-52: a unit in the last place of p, which is
    // normal and far above 2^-970 here.
    std::uint64_t nBits = 0;
    std::memcpy(&nBits, &p, sizeof nBits);
    nBits &= 0x7FF0000000000000;
    double dBinade = 0;
    std::memcpy(&dBinade, &nBits, sizeof dBinade);
    const double dPush = dBinade * (dWidth * 0x1p-52);
    const double dDown = p + (dLow - dPush);
    const double dUp = p + (dLow + dPush);
    // dUp is never below dDown, and neither is NaN for a plain base.
    bDoubt = dUp > dDown;
    return p + dLow;
}

// The exact power's remainder beyond p, a + b c, whose terms are about 2^-53 of the power; the
// fused form adds the product in one rounding, which is no less exact.
template <bool kFused>
[[gnu::always_inline]] inline double AddProduct(double a, double b, double c)
{
    if constexpr (kFused) return __builtin_fma(b, c, a);
    return a + b * c;
}

template <bool kFused>
[[gnu::always_inline]] inline double Cube(double x, double dWidth, bool& bDoubt)
{
    double s, t, p, q;
    TwoProduct<kFused>(x, x, s, t);  // x^2 = s + t
    TwoProduct<kFused>(s, x, p, q);  // s x = p + q
    return Settle(p, AddProduct<kFused>(q, t, x), dWidth, bDoubt);
}

template <bool kFused>
[[gnu::always_inline]] inline double Fourth(double x, double dWidth, bool& bDoubt)
{
    double s, t, p, q;
    TwoProduct<kFused>(x, x, s, t);  // x^2 = s + t
    TwoProduct<kFused>(s, s, p, q);  // s^2 = p + q; (s + t)^2 = p + q + 2 s t + t^2
    return Settle(p, AddProduct<kFused>(q, 2 * s, t), dWidth, bDoubt);
}

// x^3 or x^4 by the products, and bSettled where that is pow's result: a plain base whose
// power lies outside the band. Where bSettled is set the result is a normal number. This form
// has no branch, for blocks of bases.
template <bool kFused, int kExponent>
[[gnu::always_inline]] inline double ProductPower(double x, bool& bSettled)
{
    static_assert(kExponent == 3 || kExponent == 4);
    // Another base is replaced by one, so that its products raise no floating-point flag.
    const bool bPlain = IsPlainBase(x);
    const double dBase = bPlain ? x : 1.0;
    const double dWidth = BandWidth(dBase);
    bool bDoubt = false;
    const double r = kExponent == 3 ? Cube<kFused>(dBase, dWidth, bDoubt) : Fourth<kFused>(dBase, dWidth, bDoubt);
    bSettled = bPlain & !bDoubt;
    return r;
}

// The same for one base at a time: a base between 2^-10 and 2^10, where curves are drawn, goes
// straight to its products with the narrow band; any other goes the way of the branchless form.
template <bool kFused, int kExponent>
[[gnu::always_inline]] inline double OnePower(double x, bool& bSettled)
{
    static_assert(kExponent == 3 || kExponent == 4);
    const double dMagnitude = std::fabs(x);
    if (!(dMagnitude >= 0x1p-10 && dMagnitude <= 0x1p10)) [[unlikely]]
        return ProductPower<kFused, kExponent>(x, bSettled);
    bool bDoubt = false;
    constexpr double kWidth = 1.0 / 64;
    const double r = kExponent == 3 ? Cube<kFused>(x, kWidth, bDoubt) : Fourth<kFused>(x, kWidth, bDoubt);
    bSettled = !bDoubt;
    return r;
}

}  // namespace FormulaPowerDetail

// x^3 or x^4 with pow's bits.
template <bool kFused, int kExponent>
[[gnu::always_inline]] inline double FormulaWholePower(double x)
{
    bool bSettled = false;
    const double r = FormulaPowerDetail::OnePower<kFused, kExponent>(x, bSettled);
    return bSettled ? r : std::pow(x, double(kExponent));
}

template <bool kFused>
[[gnu::always_inline]] inline double FormulaPowWith(double x, double y)
{
    if (y == 3.0) return FormulaWholePower<kFused, 3>(x);
    if (y == 4.0) return FormulaWholePower<kFused, 4>(x);
    return std::pow(x, y);
}

inline double FormulaPow(double x, double y) { return FormulaPowWith<false>(x, y); }
