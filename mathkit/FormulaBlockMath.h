#pragma once
// Sine and cosine over a block of points, with the bits of FastSinWith and
// FastCosWith at every point. The usual point goes through one straight
// sequence that the compiler can run on vectors: the same reduction and
// kernels, with the quadrant's choices made by selection rather than by
// branches. The points that the scalar form would send elsewhere (the C
// library's range, or a remainder that needs the exact reduction) are marked
// and done afterwards one by one, exactly as the scalar form does them.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "mathkit/FastMath.h"
#include "mathkit/FormulaBlock.h"
#include "mathkit/FormulaProgram.h"

namespace FormulaBlockMathDetail {

// A point done one by one, as the scalar form does it; a result of the C
// library that may come with a raised flag marks the point for its own run.
template <bool kFused, bool kCosine>
[[gnu::noinline]] inline void FinishBlockPoint(double x, double& r, std::uint64_t& nRecheck)
{
    if (FastMathDetail::IsFastArgument(x)) {
        r = kCosine ? FastCosWith<kFused>(x) : FastSinWith<kFused>(x);
        return;
    }
    r = kCosine ? std::cos(x) : std::sin(x);
    nRecheck |= static_cast<std::uint64_t>(IsSuspectFormulaResult(x, r));
}

[[gnu::always_inline]] inline std::uint64_t BitsOf(double d)
{
    std::uint64_t n = 0;
    std::memcpy(&n, &d, sizeof n);
    return n;
}

[[gnu::always_inline]] inline double FromBits(std::uint64_t n)
{
    double d = 0;
    std::memcpy(&d, &n, sizeof d);
    return d;
}

// a where the mask is all ones, b where it is zero; no branch, so that the
// loop around it stays one straight sequence.
[[gnu::always_inline]] inline double Select(std::uint64_t nMask, double a, double b)
{
    return FromBits((BitsOf(a) & nMask) | (BitsOf(b) & ~nMask));
}

// sin(x) or cos(x) as FastSinWith and FastCosWith give them, for a point that
// takes neither the library nor the exact reduction; nOneByOne becomes
// non-zero for a point that does.
template <bool kFused, bool kCosine>
[[gnu::always_inline]] inline double StraightSinCos(double x, std::uint64_t& nOneByOne)
{
    using namespace FastMathDetail;
    constexpr std::uint64_t kMagnitude = 0x7FFFFFFFFFFFFFFF;
    constexpr std::uint64_t kSignBit = 0x8000000000000000;
    constexpr std::uint64_t kTinyBits = 0x3E50000000000000;       // kTinyMax, 2^-26
    constexpr std::uint64_t kReducedBits = 0x40F86A0000000000;    // kReducedMax, 1e5
    constexpr std::uint64_t kQuarterPiBits = 0x3FE921FB54442D18;  // kQuarterPi
    constexpr std::uint64_t kQuickBits = 0x3F60000000000000;      // kQuickRemainderMin, 2^-9
    // Magnitudes compare as their bits, with no floating-point flag for NaN.
    const std::uint64_t nMagnitude = BitsOf(x) & kMagnitude;
    // All ones where |x| <= pi/4: the argument needs no reduction.
    const std::uint64_t nSmall = 0 - static_cast<std::uint64_t>(nMagnitude <= kQuarterPiBits);
    const double dShifted = x * kTwoOverPi + kRoundingShift;
    const double n = dShifted - kRoundingShift;
    const double dRemainder = x - n * kHalfPiPart1;
    const double dProduct = n * kHalfPiRest;
    const double dReducedHi = dRemainder - dProduct;
    const double dReducedLo = (dRemainder - dReducedHi) - dProduct;
    const double hi = Select(nSmall, x, dReducedHi);
    const double lo = Select(nSmall, 0.0, dReducedLo);
    const std::uint64_t nQuadrant = (BitsOf(dShifted) & 3u & ~nSmall) + (kCosine ? 1u : 0u);
    const std::uint64_t nOutsideFastRange = static_cast<std::uint64_t>(nMagnitude - kTinyBits > kReducedBits - kTinyBits);
    const std::uint64_t nNeedsExact = static_cast<std::uint64_t>((BitsOf(dReducedHi) & kMagnitude) < kQuickBits);
    nOneByOne = nOutsideFastRange | (nNeedsExact & ~nSmall);
    const double dSin = SinKernel<kFused>(hi, lo);
    const double dCos = CosKernel<kFused>(hi, lo);
    // The cosine is the sine one quadrant on.
    const double d = Select(0 - (nQuadrant & 1u), dCos, dSin);
    return FromBits(BitsOf(d) ^ ((nQuadrant & 2u) << 62 & kSignBit));
}

template <bool kFused, bool kCosine>
[[gnu::always_inline]] inline void SinCosOverBlock(int n, const double* a, double* r, std::uint64_t* pRecheck)
{
    // The values go to a block of their own first: r may be a itself, and the
    // points done one by one read their arguments again.
    double arrValues[kFormulaBlockSize];
    // Marks as wide as the values, so that the loop runs on full vectors.
    std::uint64_t arrOneByOne[kFormulaBlockSize];
    for (int i = 0; i < n; ++i) arrValues[i] = StraightSinCos<kFused, kCosine>(a[i], arrOneByOne[i]);
    std::uint64_t nAny = 0;
    for (int i = 0; i < n; ++i) nAny |= arrOneByOne[i];
    for (int i = 0; nAny != 0 && i < n; ++i) {
        if (arrOneByOne[i] != 0) [[unlikely]]
            FinishBlockPoint<kFused, kCosine>(a[i], arrValues[i], pRecheck[i]);
    }
    std::memcpy(r, arrValues, static_cast<std::size_t>(n) * sizeof(double));
}

}  // namespace FormulaBlockMathDetail

template <bool kFused>
[[gnu::always_inline]] inline void SinOverBlock(int n, const double* a, double* r, std::uint64_t* pRecheck)
{
    FormulaBlockMathDetail::SinCosOverBlock<kFused, false>(n, a, r, pRecheck);
}

template <bool kFused>
[[gnu::always_inline]] inline void CosOverBlock(int n, const double* a, double* r, std::uint64_t* pRecheck)
{
    FormulaBlockMathDetail::SinCosOverBlock<kFused, true>(n, a, r, pRecheck);
}
