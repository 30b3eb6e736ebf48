#pragma once
// `^` and pow with a small whole exponent (3 or 4) by multiplication, giving pow's result to
// the last bit. The power is formed to about a hundred bits (exact products split into a rounded
// part and its error) and rounded once, to the double nearest the exact power. The C library's
// pow is within 0.52 units in the last place of the exact power (0.51 where the exponent times
// the logarithm of the base stays below 30), so it gives that same double unless the exact
// power lies near halfway between two doubles: within a sixteenth of a unit, or a sixty-fourth
// for bases between 2^-10 and 2^10, pow itself decides, as it does wherever the products would
// leave the normal numbers. Other exponents go to pow.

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

// Whether the rounding of r from r + dError is in doubt: the error within dWindow units in the
// last place of half a unit.
[[gnu::always_inline]] inline bool IsNearHalfway(double r, double dError, double dWindow)
{
    std::uint64_t nBits = 0;
    std::memcpy(&nBits, &r, sizeof nBits);
    // A unit in the last place of r is the power of two 52 binary places below r's; r is normal
    // and far above 2^-970 here, so that power is a normal number too.
    const std::uint64_t nUlpBits = (((nBits >> 52) & 0x7FF) - 52) << 52;
    double dUlp = 0;
    std::memcpy(&dUlp, &nUlpBits, sizeof dUlp);
    return std::fabs(std::fabs(dError) - dUlp / 2) <= dUlp * dWindow;
}

// r + dError = the exact power (to about 2^-104 of it); r rounded.
[[gnu::always_inline]] inline double Settle(double p, double dLow, double dWindow, bool& bDoubt)
{
    const double r = p + dLow;
    const double dError = (p - r) + dLow;
    bDoubt = IsNearHalfway(r, dError, dWindow);
    return r;
}

// The band around halfway that pow decides, in units in the last place.
[[gnu::always_inline]] inline double DoubtWindow(double x)
{
    const double dMagnitude = std::fabs(x);
    return dMagnitude >= 0x1p-10 && dMagnitude <= 0x1p10 ? 1.0 / 64 : 1.0 / 16;
}

template <bool kFused>
[[gnu::always_inline]] inline double Cube(double x, bool& bDoubt)
{
    double s, t, p, q;
    TwoProduct<kFused>(x, x, s, t);  // x^2 = s + t
    TwoProduct<kFused>(s, x, p, q);  // s x = p + q
    return Settle(p, q + t * x, DoubtWindow(x), bDoubt);
}

template <bool kFused>
[[gnu::always_inline]] inline double Fourth(double x, bool& bDoubt)
{
    double s, t, p, q;
    TwoProduct<kFused>(x, x, s, t);  // x^2 = s + t
    TwoProduct<kFused>(s, s, p, q);  // s^2 = p + q; (s + t)^2 = p + q + 2 s t + t^2
    return Settle(p, q + 2 * s * t, DoubtWindow(x), bDoubt);
}

}  // namespace FormulaPowerDetail

template <bool kFused>
[[gnu::always_inline]] inline double FormulaPowWith(double x, double y)
{
    using namespace FormulaPowerDetail;
    if ((y == 3.0 || y == 4.0) && IsPlainBase(x)) {
        bool bDoubt = false;
        const double r = y == 3.0 ? Cube<kFused>(x, bDoubt) : Fourth<kFused>(x, bDoubt);
        if (!bDoubt) return r;
    }
    return std::pow(x, y);
}

inline double FormulaPow(double x, double y) { return FormulaPowWith<false>(x, y); }
