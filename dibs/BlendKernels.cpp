/*
 * Blends one row of destination pixels in place towards a source row or a flat colour.
 * BlendRowBytes serves pixels of three or four bytes: it decides whether the SSE2 loop may run,
 * and the null row pointers then select one of four template instances. The vector loop takes
 * groups of four 32-bit pixels and the scalar loop finishes the row. BlendRowMasked serves
 * channels that are not whole bytes, taking them out by mask and putting them back. A row with a
 * weight map needs the weight table in its parameters.
 */
#include "dibs/BlendKernels.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dsblendk {

// With D = 100, T = 200 and W = 16384 the result is 150. W must not exceed 32768, or the unsigned
// complement wraps. Byte channels stay far below the 32-bit limit: 255 x 32768 is 8355840.
inline DWORD Mix(DWORD t, DWORD d, DWORD w)
{
    return (t * w + d * (dibs::kWeightOne - w)) >> dibs::kWeightShift;
}

// The masks may describe channels wider than 17 bits, whose product with 32768 no longer fits in
// 32 bits.
inline std::uint64_t Mix64(std::uint64_t t, std::uint64_t d, std::uint64_t w)
{
    return (t * w + d * (dibs::kWeightOne - w)) >> dibs::kWeightShift;
}

// Scalar loop over whole-byte channels; the fourth byte of a 32-bit pixel is left alone.
template <int P, bool kFlatTarget, bool kFlatWeight>
void BytesScalar(const dibs::BlendRow& row, const dibs::BlendParams& p, int nFirst)
{
    // The __restrict pointers promise the compiler that the target row does not overlap the
    // destination row.
    BYTE* __restrict d = row.pDest;
    const BYTE* __restrict s = row.pTarget;
    for (int i = nFirst; i < row.nPixels; ++i) {
        const DWORD w = kFlatWeight ? p.nWeight : p.pWeightTable[row.pWeights[i]];
        for (int c = 0; c < 3; ++c) {
            const DWORD t = kFlatTarget ? p.arrColor[c] : s[P * i + c];
            d[P * i + c] = BYTE(Mix(t, d[P * i + c], w));
        }
    }
}

#if defined(__SSE2__)
// Four 32-bit pixels at a time. The new channel is D + floor((T - D) x W / 32768), which is the
// formula above; with 2 (T - D) and W both 16-bit signed numbers, the high half of their
// product is exactly that floor. A weight of 32768 does not fit and takes the target whole.
template <bool kFlatTarget, bool kFlatWeight>
int Bytes32Sse2(const dibs::BlendRow& row, const dibs::BlendParams& p)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep = _mm_set1_epi32(int(0xFF000000u));
    // The 16-bit pattern of 32768, which reads as -32768 in signed arithmetic. It serves only to
    // recognise full weights.
    const __m128i full = _mm_set1_epi16(short(0x8000));
    const __m128i flatWeight = _mm_set1_epi16(short(p.nWeight));
    const __m128i color = _mm_set1_epi32(int(p.arrColor[0] | (p.arrColor[1] << 8) | (p.arrColor[2] << 16)));
    const __m128i colorLo = _mm_unpacklo_epi8(color, zero);
    // With D = 200, T = 101 and W = 16384 the doubled difference is -198, the high half of the
    // product is -50, and the result is 150, the same as the scalar (101 + 200) / 2 rounded down.
    auto mix = [&](__m128i d16, __m128i t16, __m128i w16) {
        const __m128i diff = _mm_sub_epi16(t16, d16);
        const __m128i mixed = _mm_add_epi16(d16, _mm_mulhi_epi16(_mm_add_epi16(diff, diff), w16));
        // A flat weight of 32768 does not get here, because BlendRowBytes turns the vector loop
        // off for it. Weights from the table can be 32768 and need the comparison below.
        if constexpr (kFlatWeight)
            return mixed;
        const __m128i whole = _mm_cmpeq_epi16(w16, full);
        return _mm_or_si128(_mm_and_si128(whole, t16), _mm_andnot_si128(whole, mixed));
    };
    int i = 0;
    // Of 10 pixels this loop does 8 and returns 8, leaving pixels 8 and 9 to the scalar loop.
    for (; i + 4 <= row.nPixels; i += 4) {
        BYTE* pd = row.pDest + 4 * i;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pd));
        __m128i tLo = colorLo, tHi = colorLo;
        if constexpr (!kFlatTarget) {
            const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.pTarget + 4 * i));
            tLo = _mm_unpacklo_epi8(t, zero);
            tHi = _mm_unpackhi_epi8(t, zero);
        }
        __m128i wLo = flatWeight, wHi = flatWeight;
        if constexpr (!kFlatWeight) {
            const DWORD* pTable = p.pWeightTable;
            const BYTE* pw = row.pWeights + i;
            const short w0 = short(pTable[pw[0]]), w1 = short(pTable[pw[1]]);
            const short w2 = short(pTable[pw[2]]), w3 = short(pTable[pw[3]]);
            // _mm_set_epi16 lists the highest lane first, so w0 lands in the four low lanes, where
            // unpacking has put the channels of the first pixel.
            wLo = _mm_set_epi16(w1, w1, w1, w1, w0, w0, w0, w0);
            wHi = _mm_set_epi16(w3, w3, w3, w3, w2, w2, w2, w2);
        }
        const __m128i mixed = _mm_packus_epi16(mix(_mm_unpacklo_epi8(d, zero), tLo, wLo),
                                               mix(_mm_unpackhi_epi8(d, zero), tHi, wHi));
        // The fourth byte was blended along with the others, so it is put back from the old pixel.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pd), _mm_or_si128(_mm_andnot_si128(keep, mixed), _mm_and_si128(keep, d)));
    }
    return i;
}
#endif

template <int P, bool kFlatTarget, bool kFlatWeight>
void Bytes(const dibs::BlendRow& row, const dibs::BlendParams& p, bool bSimd)
{
    int nFirst = 0;
#if defined(__SSE2__)
    if constexpr (P == 4)
        if (bSimd)
            nFirst = Bytes32Sse2<kFlatTarget, kFlatWeight>(row, p);
#endif
    BytesScalar<P, kFlatTarget, kFlatWeight>(row, p, nFirst);
}

// Settles the two null tests once per row, so that the pixel loops are compiled without them.
template <int P>
void BytesDispatch(const dibs::BlendRow& row, const dibs::BlendParams& p, bool bSimd)
{
    const bool bFlatTarget = row.pTarget == nullptr, bFlatWeight = row.pWeights == nullptr;
    if (bFlatTarget && bFlatWeight)
        Bytes<P, true, true>(row, p, bSimd);
    else if (bFlatTarget)
        Bytes<P, true, false>(row, p, bSimd);
    else if (bFlatWeight)
        Bytes<P, false, true>(row, p, bSimd);
    else
        Bytes<P, false, false>(row, p, bSimd);
}

// memcpy reads the pixel whatever its alignment. A byte count other than 2 reads four bytes, so
// three-byte pixels must not come this way.
inline DWORD LoadPixel(const BYTE* pRow, int i, int nBytes)
{
    if (nBytes == 2) {
        std::uint16_t v;
        std::memcpy(&v, pRow + 2 * i, 2);
        return v;
    }
    DWORD v;
    std::memcpy(&v, pRow + 4 * i, 4);
    return v;
}

inline void StorePixel(BYTE* pRow, int i, int nBytes, DWORD v)
{
    if (nBytes == 2) {
        const std::uint16_t w = std::uint16_t(v);
        std::memcpy(pRow + 2 * i, &w, 2);
        return;
    }
    std::memcpy(pRow + 4 * i, &v, 4);
}

}  // namespace dsblendk

namespace dibs {

void BlendRowBytes(const BlendRow& row, const BlendParams& p)
{
    // A flat weight of 0 changes nothing.
    if (!row.pWeights && p.nWeight == 0)
        return;
    // The SSE2 form needs the weight and its complement to fit in 16-bit signed numbers.
    const bool bSimd = row.pWeights || p.nWeight < kWeightOne;
    // Any size but 4 is handled as three bytes; two-byte pixels belong in BlendRowMasked.
    if (p.nPixelBytes == 4)
        dsblendk::BytesDispatch<4>(row, p, bSimd);
    else
        dsblendk::BytesDispatch<3>(row, p, bSimd);
}

void BlendRowMasked(const BlendRow& row, const BlendParams& p)
{
    const ChannelLayout& l = p.layout;
    // With widths of 5, 6 and 5 bits green is shifted by 5 and red by 11.
    const int nGreenShift = l.nBlueWidth, nRedShift = l.nBlueWidth + l.nGreenWidth;
    for (int i = 0; i < row.nPixels; ++i) {
        const std::uint64_t w = row.pWeights ? p.pWeightTable[row.pWeights[i]] : p.nWeight;
        const DWORD v = dsblendk::LoadPixel(row.pDest, i, p.nPixelBytes);
        // The flat colour is already in channel units, so unlike a source pixel it needs no mask
        // or shift.
        std::uint64_t tb = p.arrColor[0], tg = p.arrColor[1], tr = p.arrColor[2];
        if (row.pTarget) {
            const DWORD t = dsblendk::LoadPixel(row.pTarget, i, p.nPixelBytes);
            tb = t & l.nBlueMask, tg = (t & l.nGreenMask) >> nGreenShift, tr = (t & l.nRedMask) >> nRedShift;
        }
        const std::uint64_t b = dsblendk::Mix64(tb, v & l.nBlueMask, w);
        const std::uint64_t g = dsblendk::Mix64(tg, (v & l.nGreenMask) >> nGreenShift, w);
        const std::uint64_t r = dsblendk::Mix64(tr, (v & l.nRedMask) >> nRedShift, w);
        // Each channel is masked again after shifting back, so an oversized flat colour cannot
        // spill into its neighbour.
        const DWORD out = (v & l.nKeepMask) | (DWORD(b) & l.nBlueMask) | (DWORD(g << nGreenShift) & l.nGreenMask) |
                          (DWORD(r << nRedShift) & l.nRedMask);
        dsblendk::StorePixel(row.pDest, i, p.nPixelBytes, out);
    }
}

}  // namespace dibs
