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
// The band is tested by the rounding error of the power: pushed outward in proportion to its size,
// it carries the rounded power over to the next double exactly where the power lies within the
// band of a halfway point.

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

// The band's width for the base, in steps between doubles next to the power, given as the push
// that tests for it (Settle): 1 / (1 - 2 w) for the width w.
[[gnu::always_inline]] inline double BandPush(double x)
{
    const double dMagnitude = std::fabs(x);
    return dMagnitude >= 0x1p-10 && dMagnitude <= 0x1p10 ? 32.0 / 31 : 8.0 / 7;
}
constexpr double kNarrowBandPush = 32.0 / 31;  // a band of a sixty-fourth

// p + dLow, the exact power to about 2^-104 of it, rounded; bDoubt where it lies within the band
// of halfway between two doubles. The sum's rounding error e is exact, p being far larger than
// dLow; the power lies within w of a halfway point exactly where |e| is more than 1/2 - w of the
// step between the rounded sum and its neighbour on e's side, and so exactly where e pushed out
// by 1 / (1 - 2 w) carries the sum to that neighbour. No test needs the binade of the power, and
// the result waits only for the sum.
template <bool kFused>
[[gnu::always_inline]] inline double Settle(double p, double dLow, double dPush, bool& bDoubt)
{
    const double r = p + dLow;
    const double e = (p - r) + dLow;
    double dPushed = 0;
    if constexpr (kFused) {
        dPushed = __builtin_fma(e, dPush, r);
    } else {
        dPushed = r + e * dPush;
    }
    bDoubt = dPushed != r;
    return r;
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
[[gnu::always_inline]] inline double Cube(double x, double dPush, bool& bDoubt)
{
    double s, t, p, q;
    TwoProduct<kFused>(x, x, s, t);  // x^2 = s + t
    TwoProduct<kFused>(s, x, p, q);  // s x = p + q
    return Settle<kFused>(p, AddProduct<kFused>(q, t, x), dPush, bDoubt);
}

template <bool kFused>
[[gnu::always_inline]] inline double Fourth(double x, double dPush, bool& bDoubt)
{
    double s, t, p, q;
    TwoProduct<kFused>(x, x, s, t);  // x^2 = s + t
    TwoProduct<kFused>(s, s, p, q);  // s^2 = p + q; (s + t)^2 = p + q + 2 s t + t^2
    return Settle<kFused>(p, AddProduct<kFused>(q, 2 * s, t), dPush, bDoubt);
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
    const double dPush = BandPush(dBase);
    bool bDoubt = false;
    const double r = kExponent == 3 ? Cube<kFused>(dBase, dPush, bDoubt) : Fourth<kFused>(dBase, dPush, bDoubt);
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
    const double r = kExponent == 3 ? Cube<kFused>(x, kNarrowBandPush, bDoubt) : Fourth<kFused>(x, kNarrowBandPush, bDoubt);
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
