#include "platform/gdi/GlyphBlend.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace glyphblend {

constexpr DWORD kSpareBits = 0xFF000000;

#if defined(__SSE2__)
// Two pixels as eight 16-bit channels. With a = |t - d| and m = a * c (below 65536), the rule is
// d + floor((m + 127) / 255) where t >= d, and d - floor(max(m - 127, 0) / 255) where t < d;
// floor(v / 255) is (v + 1 + (v >> 8)) >> 8 for every v it meets here. The spare channel gets
// no coverage, so it stays as it was.
inline __m128i BlendTwo(__m128i d, __m128i t, __m128i c)
{
    const __m128i below = _mm_cmplt_epi16(t, d);
    const __m128i a = _mm_sub_epi16(_mm_max_epi16(t, d), _mm_min_epi16(t, d));
    const __m128i m = _mm_mullo_epi16(a, c);
    const __m128i bias = _mm_set1_epi16(127);
    const __m128i up = _mm_add_epi16(m, bias);
    const __m128i down = _mm_subs_epu16(m, bias);
    const __m128i v = _mm_or_si128(_mm_and_si128(below, down), _mm_andnot_si128(below, up));
    const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)), 8);
    const __m128i blended = _mm_or_si128(_mm_and_si128(below, _mm_sub_epi16(d, q)), _mm_andnot_si128(below, _mm_add_epi16(d, q)));
    // Full coverage is the colour itself.
    const __m128i full = _mm_cmpeq_epi16(c, _mm_set1_epi16(255));
    return _mm_or_si128(_mm_and_si128(full, t), _mm_andnot_si128(full, blended));
}

// The coverage of four pixels spread over their colour channels (spare channel 0), in two
// registers of two pixels each.
inline void SpreadCoverage(const BYTE* pCoverage, __m128i& low, __m128i& high)
{
    std::uint32_t n4 = 0;
    std::memcpy(&n4, pCoverage, 4);
    const __m128i zero = _mm_setzero_si128();
    // Each coverage byte repeated into the blue, green and red bytes of its pixel.
    __m128i c = _mm_cvtsi32_si128(int(n4));
    c = _mm_unpacklo_epi8(c, c);   // c0 c0 c1 c1 c2 c2 c3 c3
    c = _mm_unpacklo_epi16(c, c);  // c0 x4, c1 x4, c2 x4, c3 x4
    c = _mm_and_si128(c, _mm_set1_epi32(0x00FFFFFF));
    low = _mm_unpacklo_epi8(c, zero);
    high = _mm_unpackhi_epi8(c, zero);
}
#endif

}  // namespace glyphblend

DWORD BlendCoveragePixel(DWORD dwDest, BYTE nCoverage, DWORD dwColor)
{
    if (nCoverage == 0)
        return dwDest;
    if (nCoverage == 255)
        return (dwDest & glyphblend::kSpareBits) | dwColor;
    DWORD out = dwDest & glyphblend::kSpareBits;
    for (int shift = 0; shift < 24; shift += 8) {
        const int dc = int((dwDest >> shift) & 0xFF), tc = int((dwColor >> shift) & 0xFF);
        out |= DWORD(dc + ((tc - dc) * int(nCoverage) + 127) / 255) << shift;
    }
    return out;
}

void BlendCoverageRow(DWORD* pDest, const BYTE* pCoverage, int nCount, DWORD dwColor)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i t = _mm_unpacklo_epi8(_mm_set1_epi32(int(dwColor & 0x00FFFFFF)), zero);
    for (; i + 4 <= nCount; i += 4) {
        std::uint32_t n4 = 0;
        std::memcpy(&n4, pCoverage + i, 4);
        if (n4 == 0)
            continue;
        __m128i cLow, cHigh;
        glyphblend::SpreadCoverage(pCoverage + i, cLow, cHigh);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pDest + i));
        const __m128i low = glyphblend::BlendTwo(_mm_unpacklo_epi8(d, zero), t, cLow);
        const __m128i high = glyphblend::BlendTwo(_mm_unpackhi_epi8(d, zero), t, cHigh);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pDest + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < nCount; ++i)
        pDest[i] = BlendCoveragePixel(pDest[i], pCoverage[i], dwColor);
}
