/*
 * Moves one byte lane between 32-bit pixels and a row of bytes. Each of the three functions runs a
 * block loop over sixteen pixels where SSE2 is compiled in, then a plain loop that carries on from
 * the same index, finishing the last nCount % 16 pixels or, without SSE2, doing the whole row.
 * Both loops have to give the same bytes, so a change to one belongs in the other too.
 */
#include "platform/gdi/ByteLanes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bytelanes {

constexpr std::size_t kLanes = 16;

#if defined(__SSE2__)
// Sixteen words of at most 255 each, packed into sixteen bytes.
inline __m128i PackLowBytes(__m128i a, __m128i b, __m128i c, __m128i d)
{
    // Both packs saturate rather than truncate, so a larger word would not yield its low byte;
    // callers shift or mask first. Pixel order a, b, c, d is kept.
    return _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
}

inline __m128i Load(const DWORD* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
#endif

}  // namespace bytelanes

void GetSpareBytes(const DWORD* pRow, BYTE* pOut, std::size_t nCount)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    using namespace bytelanes;
    for (; i + kLanes <= nCount; i += kLanes) {
        const __m128i packed = PackLowBytes(_mm_srli_epi32(Load(pRow + i), 24), _mm_srli_epi32(Load(pRow + i + 4), 24),
                                            _mm_srli_epi32(Load(pRow + i + 8), 24), _mm_srli_epi32(Load(pRow + i + 12), 24));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pOut + i), packed);
    }
#endif
    for (; i < nCount; ++i)
        pOut[i] = BYTE(pRow[i] >> 24);
}

void PutSpareBytes(DWORD* pRow, const BYTE* pSaved, std::size_t nCount)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    using namespace bytelanes;
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    for (; i + kLanes <= nCount; i += kLanes) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pSaved + i));
        // With zero as the first operand the byte takes the upper half: 0xAB becomes 0xAB00 here
        // and 0xAB000000 in the next unpacking.
        const __m128i low = _mm_unpacklo_epi8(zero, bytes), high = _mm_unpackhi_epi8(zero, bytes);
        // Each byte lands in the top byte of its word: zero bytes are unpacked below it twice.
        const __m128i arrTops[4] = {_mm_unpacklo_epi16(zero, low), _mm_unpackhi_epi16(zero, low),
                                    _mm_unpacklo_epi16(zero, high), _mm_unpackhi_epi16(zero, high)};
        for (int k = 0; k < 4; ++k) {
            __m128i* pWords = reinterpret_cast<__m128i*>(pRow + i + 4 * k);
            // The old top byte must be cleared first, since the OR can only add bits.
            const __m128i words = _mm_and_si128(_mm_loadu_si128(pWords), colour);
            _mm_storeu_si128(pWords, _mm_or_si128(words, arrTops[k]));
        }
    }
#endif
    for (; i < nCount; ++i)
        pRow[i] = (pRow[i] & 0x00FFFFFFu) | (DWORD(pSaved[i]) << 24);
}

void GetInvertedLowBytes(const DWORD* pRow, BYTE* pOut, std::size_t nCount)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    using namespace bytelanes;
    const __m128i low = _mm_set1_epi32(0xFF);
    const __m128i all = _mm_set1_epi8(char(0xFF));
    for (; i + kLanes <= nCount; i += kLanes) {
        // Unmasked, a pixel 0x00123456 would saturate to 255 instead of giving 0x56.
        const __m128i packed = PackLowBytes(_mm_and_si128(Load(pRow + i), low), _mm_and_si128(Load(pRow + i + 4), low),
                                            _mm_and_si128(Load(pRow + i + 8), low), _mm_and_si128(Load(pRow + i + 12), low));
        // Flipping all bits of a byte equals 255 minus it: 48 becomes 207.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pOut + i), _mm_xor_si128(packed, all));
    }
#endif
    for (; i < nCount; ++i)
        pOut[i] = BYTE(255 - (pRow[i] & 0xFF));
}
