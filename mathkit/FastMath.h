#pragma once
// Sine and cosine for the formula evaluator, within one unit in the last place
// of the exact value. They inline into the evaluator's loop, take about the
// C library's time when compiled plainly and less where the caller is
// compiled for fused multiply-add (FastSinWith<true> in a function with the
// "fma" target).
//
// The argument is reduced by the nearest multiple n of pi/2, with pi/2 split in
// parts so short that n times each part is exact; the remainder is carried as
// a sum of two doubles and fed to Taylor polynomials on [-pi/4, pi/4], whose
// first omitted term lies below 2^-60 of the result. Arguments whose reduction
// this cannot do exactly (|x| > 1e5), NaN, the infinities and tiny arguments
// (whose only correct answers, x or 1, come with the library's underflow
// status) go to the C library, so that every status flag a caller tests stays
// the library's own. The fast path raises no flag but inexact.
#include <cmath>
#include <cstdint>
#include <cstring>

namespace FastMathDetail {

// The reduction is exact while n stays below 2^17: each part of pi/2 but the
// last has 33 significant bits.
constexpr double kReducedMax = 1e5;
constexpr double kTinyMax = 0x1p-26;

constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 = part 1 + part 2 + part 3 + part 4 to about 2^-160.
constexpr double kHalfPiPart1 = 0x1.921fb544p+0;
constexpr double kHalfPiPart2 = 0x1.0b4611a6p-34;
constexpr double kHalfPiPart3 = 0x1.3198a2ep-69;
constexpr double kHalfPiPart4 = 0x1.b839a252049c1p-104;
// pi/2 - part 1, rounded; pi/4 rounded down.
constexpr double kHalfPiRest = 0x1.0b4611a626331p-34;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kQuickRemainderMin = 0x1p-9;

// Adding and then subtracting this rounds a double below 2^51 to an integer.
constexpr double kRoundingShift = 0x1.8p52;
// Splits a double into two halves of 26 bits for an exact product.
constexpr double kSplitter = 0x1p27 + 1;

// 1/k! with the signs of the sine series (k odd) and the cosine series (k even).
constexpr double kSin3 = -1.0 / 6;
constexpr double kSin5 = 1.0 / 120;
constexpr double kSin7 = -1.0 / 5040;
constexpr double kSin9 = 1.0 / 362880;
constexpr double kSin11 = -1.0 / 39916800;
constexpr double kSin13 = 1.0 / 6227020800.0;
constexpr double kSin15 = -1.0 / 1307674368000.0;
constexpr double kSin17 = 1.0 / 355687428096000.0;
constexpr double kCos4 = 1.0 / 24;
constexpr double kCos6 = -1.0 / 720;
constexpr double kCos8 = 1.0 / 40320;
constexpr double kCos10 = -1.0 / 3628800;
constexpr double kCos12 = 1.0 / 479001600.0;
constexpr double kCos14 = -1.0 / 87178291200.0;
constexpr double kCos16 = 1.0 / 20922789888000.0;
constexpr double kCos18 = -1.0 / 6402373705728000.0;

// a * b + c, rounded once where the caller is compiled for fused multiply-add.
template <bool kFused>
[[gnu::always_inline]] inline double MulAdd(double a, double b, double c)
{
    if constexpr (kFused) return __builtin_fma(a, b, c);
    else return a * b + c;
}

// x = n * pi/2 + dHi + dLo, |dHi + dLo| <= pi/4 (a hair more where n was
// rounded from an inexact quotient); nQuadrant is n modulo 4.
struct ReducedAngle {
    double dHi;
    double dLo;
    unsigned nQuadrant;
};

// The sum a + b as s plus the exact error of s.
[[gnu::always_inline]] inline double TwoSumError(double a, double b, double s)
{
    const double bPart = s - a;
    const double aPart = s - bPart;
    return (a - aPart) + (b - bPart);
}

[[gnu::always_inline]] inline double RoundedQuotient(double x, unsigned* pQuadrant)
{
    const double dShifted = x * kTwoOverPi + kRoundingShift;
    std::uint64_t nShiftedBits = 0;
    std::memcpy(&nShiftedBits, &dShifted, sizeof nShiftedBits);
    *pQuadrant = static_cast<unsigned>(nShiftedBits) & 3u;
    return dShifted - kRoundingShift;
}

// The reduction by all four parts, for remainders that cancel deeply.
// x and n * part 1 are within a factor two of each other (or n is 0), so their
// difference is exact; so are the products with parts 1 to 3.
[[gnu::noinline]] inline ReducedAngle ReduceExactly(double x, double n, unsigned nQuadrant)
{
    const double r = x - n * kHalfPiPart1;
    const double dProduct2 = n * kHalfPiPart2;
    const double dProduct3 = n * kHalfPiPart3;
    const double s1 = r - dProduct2;
    const double e1 = TwoSumError(r, -dProduct2, s1);
    const double s2 = s1 - dProduct3;
    const double e2 = TwoSumError(s1, -dProduct3, s2);
    const double dTail = (e1 + e2) - n * kHalfPiPart4;
    const double dHi = s2 + dTail;
    return {dHi, TwoSumError(s2, dTail, dHi), nQuadrant};
}

// Most remainders stay above 2^-9: there part 1 and the rest of pi/2 rounded
// to a double leave an error below 2^-70, a few parts in 2^-61 of the result.
[[gnu::always_inline]] inline ReducedAngle ReduceByHalfPi(double x)
{
    if (std::fabs(x) <= kQuarterPi) return {x, 0.0, 0u};
    unsigned nQuadrant = 0;
    const double n = RoundedQuotient(x, &nQuadrant);
    const double r = x - n * kHalfPiPart1;
    const double dProduct = n * kHalfPiRest;
    const double dHi = r - dProduct;
    if (std::fabs(dHi) < kQuickRemainderMin) [[unlikely]]
        return ReduceExactly(x, n, nQuadrant);
    return {dHi, (r - dHi) - dProduct, nQuadrant};
}

// sin(hi + lo) for |hi| <= pi/4, |lo| below half a unit of hi.
template <bool kFused>
[[gnu::always_inline]] inline double SinKernel(double hi, double lo)
{
    const double z = hi * hi;
    const double z2 = z * z;
    const double z4 = z2 * z2;
    const double p01 = MulAdd<kFused>(z, kSin5, kSin3);
    const double p23 = MulAdd<kFused>(z, kSin9, kSin7);
    const double p45 = MulAdd<kFused>(z, kSin13, kSin11);
    const double p67 = MulAdd<kFused>(z, kSin17, kSin15);
    const double p = MulAdd<kFused>(z4, MulAdd<kFused>(z2, p67, p45), MulAdd<kFused>(z2, p23, p01));
    // sin(hi + lo) = sin(hi) + lo cos(hi) + O(lo^2), with cos(hi) = 1 - z/2 + ...
    const double dHiZ = hi * z;
    const double dLoTerm = MulAdd<kFused>(-0.5 * z, lo, lo);
    return hi + MulAdd<kFused>(dHiZ, p, dLoTerm);
}

// hi^2 - z exactly, for z = hi^2 rounded.
template <bool kFused>
[[gnu::always_inline]] inline double SquareError(double hi, double z)
{
    if constexpr (kFused) {
        return __builtin_fma(hi, hi, -z);
    } else {
        const double dSplit = kSplitter * hi;
        const double dHiHigh = dSplit - (dSplit - hi);
        const double dHiLow = hi - dHiHigh;
        return ((dHiHigh * dHiHigh - z) + 2.0 * dHiHigh * dHiLow) + dHiLow * dHiLow;
    }
}

// cos(hi + lo) for |hi| <= pi/4, |lo| below half a unit of hi.
template <bool kFused>
[[gnu::always_inline]] inline double CosKernel(double hi, double lo)
{
    // hi^2 = z + zLo exactly, so that 1 - z/2 loses nothing to the square.
    const double z = hi * hi;
    const double zLo = SquareError<kFused>(hi, z);
    const double z2 = z * z;
    const double z4 = z2 * z2;
    const double q01 = MulAdd<kFused>(z, kCos6, kCos4);
    const double q23 = MulAdd<kFused>(z, kCos10, kCos8);
    const double q45 = MulAdd<kFused>(z, kCos14, kCos12);
    const double q67 = MulAdd<kFused>(z, kCos18, kCos16);
    const double q = MulAdd<kFused>(z4, MulAdd<kFused>(z2, q67, q45), MulAdd<kFused>(z2, q23, q01));
    const double dHalfZ = 0.5 * z;
    const double w = 1.0 - dHalfZ;
    const double wError = (1.0 - w) - dHalfZ;
    // cos(hi + lo) = cos(hi) - lo sin(hi) + O(lo^2), with sin(hi) = hi + ...
    const double dSmall = MulAdd<kFused>(-hi, lo, MulAdd<kFused>(-0.5, zLo, wError));
    return w + MulAdd<kFused>(z2, q, dSmall);
}

// Compares the magnitude's bits, because an ordered comparison with NaN would
// raise the invalid flag that the C library's own answer does not.
[[gnu::always_inline]] inline bool IsFastArgument(double x)
{
    constexpr std::uint64_t kTinyBits = 0x3E50000000000000;     // 2^-26
    constexpr std::uint64_t kReducedBits = 0x40F86A0000000000;  // 1e5
    std::uint64_t nBits = 0;
    std::memcpy(&nBits, &x, sizeof nBits);
    return (nBits & 0x7FFFFFFFFFFFFFFF) - kTinyBits <= kReducedBits - kTinyBits;
}

[[gnu::always_inline]] inline double Negated(double d, bool bNegate)
{
    return bNegate ? -d : d;
}

}  // namespace FastMathDetail

// kFused: the caller is compiled for fused multiply-add (a target attribute),
// and the polynomials use it.
template <bool kFused>
[[gnu::always_inline]] inline double FastSinWith(double x)
{
    using namespace FastMathDetail;
    if (!IsFastArgument(x)) [[unlikely]]
        return std::sin(x);
    const ReducedAngle angle = ReduceByHalfPi(x);
    const double d = (angle.nQuadrant & 1u) ? CosKernel<kFused>(angle.dHi, angle.dLo)
                                            : SinKernel<kFused>(angle.dHi, angle.dLo);
    return Negated(d, (angle.nQuadrant & 2u) != 0);
}

template <bool kFused>
[[gnu::always_inline]] inline double FastCosWith(double x)
{
    using namespace FastMathDetail;
    if (!IsFastArgument(x)) [[unlikely]]
        return std::cos(x);
    const ReducedAngle angle = ReduceByHalfPi(x);
    const double d = (angle.nQuadrant & 1u) ? SinKernel<kFused>(angle.dHi, angle.dLo)
                                            : CosKernel<kFused>(angle.dHi, angle.dLo);
    return Negated(d, ((angle.nQuadrant + 1u) & 2u) != 0);
}

inline double FastSin(double x) { return FastSinWith<false>(x); }
inline double FastCos(double x) { return FastCosWith<false>(x); }
