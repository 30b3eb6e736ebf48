/*
 * Writes rows of 32-bit pixels through one of three pairs of routines, plain words, AVX2 or
 * AVX-512, which leave byte 3 of each destination pixel as it was. The plain calls fetch their
 * routine through TheFill and TheCopy, which ask the processor once and keep the answer in a
 * static pointer. The With calls go straight to FillOf and CopyOf and skip that question. The
 * vector routines take whole blocks first and then deal with the short rest of the row, so a row
 * may have any length, zero included.
 */
#include "platform/gdi/ColourBytes.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace colourbytes {

constexpr DWORD kColourBits = 0x00FFFFFF;
constexpr DWORD kSpareBits = 0xFF000000;

void FillPlain(DWORD* pRow, std::size_t nCount, DWORD dwColour)
{
    for (std::size_t i = 0; i < nCount; ++i)
        pRow[i] = (pRow[i] & kSpareBits) | (dwColour & kColourBits);
}

// __restrict is the promise that the rows do not overlap; the compiler may then read and write
// several pixels at a time.
void CopyPlain(DWORD* __restrict pRow, const DWORD* __restrict pSource, std::size_t nCount)
{
    for (std::size_t i = 0; i < nCount; ++i)
        pRow[i] = (pRow[i] & kSpareBits) | (pSource[i] & kColourBits);
}

#if defined(__x86_64__)
// Sixteen pixels a store; the mask takes bytes 0-2 of each and never byte 3. A masked store
// neither reads nor faults on the bytes it leaves out, so the last, short store needs no care
// at the end of the row.
constexpr unsigned long long kColourByteMask = 0x7777777777777777ull;

[[gnu::target("avx512f,avx512bw")]] inline __mmask64 TailMask(std::size_t nLeft)
{
    // Four mask bits stand for one pixel: with nLeft 3 the shift gives 0xFFF and the result is
    // 0x777, three pixels without their byte 3. Sixteen needs its own branch, because shifting a
    // 64-bit value by 64 is undefined.
    return nLeft >= 16 ? __mmask64(kColourByteMask) : __mmask64(kColourByteMask & ((1ull << (nLeft * 4)) - 1));
}

[[gnu::target("avx512f,avx512bw")]] void FillMasked(DWORD* pRow, std::size_t nCount, DWORD dwColour)
{
    // The colour's own byte 3 may hold anything here, since the mask keeps it from being stored.
    const __m512i colour = _mm512_set1_epi32(int(dwColour));
    std::size_t i = 0;
    for (; i + 16 <= nCount; i += 16)
        _mm512_mask_storeu_epi8(pRow + i, __mmask64(kColourByteMask), colour);
    if (i < nCount)
        _mm512_mask_storeu_epi8(pRow + i, TailMask(nCount - i), colour);
}

[[gnu::target("avx512f,avx512bw")]] void CopyMasked(DWORD* pRow, const DWORD* pSource, std::size_t nCount)
{
    std::size_t i = 0;
    for (; i + 16 <= nCount; i += 16)
        _mm512_mask_storeu_epi8(pRow + i, __mmask64(kColourByteMask), _mm512_loadu_si512(pSource + i));
    if (i < nCount) {
        // One bit for each pixel left, 1 to 15 of them: three left give binary 111. The masked
        // load reads just those lanes, so it never touches memory past the end of the source row.
        const __mmask16 lanes = __mmask16((1u << (nCount - i)) - 1);
        _mm512_mask_storeu_epi8(pRow + i, TailMask(nCount - i), _mm512_maskz_loadu_epi32(lanes, pSource + i));
    }
}

// Without byte stores: eight pixels read, combined and written back.
[[gnu::target("avx2")]] void FillWide(DWORD* pRow, std::size_t nCount, DWORD dwColour)
{
    // The spare bytes are picked out of the old pixels and joined with a colour whose spare byte
    // is already zero; without that masking the OR would change them.
    const __m256i spare = _mm256_set1_epi32(int(kSpareBits));
    const __m256i colour = _mm256_set1_epi32(int(dwColour & kColourBits));
    std::size_t i = 0;
    for (; i + 8 <= nCount; i += 8) {
        __m256i* p = reinterpret_cast<__m256i*>(pRow + i);
        _mm256_storeu_si256(p, _mm256_or_si256(_mm256_and_si256(_mm256_loadu_si256(p), spare), colour));
    }
    // The last 0 to 7 pixels go one at a time, as a full vector would read and write past the row.
    FillPlain(pRow + i, nCount - i, dwColour);
}

[[gnu::target("avx2")]] void CopyWide(DWORD* pRow, const DWORD* pSource, std::size_t nCount)
{
    const __m256i spare = _mm256_set1_epi32(int(kSpareBits));
    std::size_t i = 0;
    for (; i + 8 <= nCount; i += 8) {
        __m256i* p = reinterpret_cast<__m256i*>(pRow + i);
        const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pSource + i));
        // andnot inverts its first operand, so this keeps the source's three colour bytes and
        // drops its spare byte.
        _mm256_storeu_si256(p, _mm256_or_si256(_mm256_and_si256(_mm256_loadu_si256(p), spare),
                                               _mm256_andnot_si256(spare, source)));
    }
    CopyPlain(pRow + i, pSource + i, nCount - i);
}
#endif

using FillFn = void (*)(DWORD*, std::size_t, DWORD);
using CopyFn = void (*)(DWORD*, const DWORD*, std::size_t);

FillFn FillOf(ColourByteStores stores)
{
#if defined(__x86_64__)
    if (stores == ColourByteStores::Masked)
        return FillMasked;
    if (stores == ColourByteStores::Wide)
        return FillWide;
#endif
    (void)stores;
    return FillPlain;
}

CopyFn CopyOf(ColourByteStores stores)
{
#if defined(__x86_64__)
    if (stores == ColourByteStores::Masked)
        return CopyMasked;
    if (stores == ColourByteStores::Wide)
        return CopyWide;
#endif
    (void)stores;
    return CopyPlain;
}

ColourByteStores FastestStores()
{
    // Tried from the widest down; the first one the processor has wins.
    for (ColourByteStores stores : {ColourByteStores::Masked, ColourByteStores::Wide})
        if (HasColourByteStores(stores))
            return stores;
    return ColourByteStores::Plain;
}

// Chosen at the first call, which may come before start-up initialisers ran.
FillFn TheFill()
{
    // The static is set once, even when several threads make the first call together.
    static const FillFn pFill = FillOf(FastestStores());
    return pFill;
}

CopyFn TheCopy()
{
    static const CopyFn pCopy = CopyOf(FastestStores());
    return pCopy;
}

}  // namespace colourbytes

bool HasColourByteStores(ColourByteStores stores)
{
    if (stores == ColourByteStores::Plain)
        return true;
#if defined(__x86_64__)
    __builtin_cpu_init();  // the first call may come before start-up initialisers ran
    // The masked routines also use avx512f, which every processor with avx512bw has.
    return stores == ColourByteStores::Masked ? __builtin_cpu_supports("avx512bw") != 0
                                              : __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

void FillColourBytes(DWORD* pRow, std::size_t nCount, DWORD dwColour)
{
    colourbytes::TheFill()(pRow, nCount, dwColour);
}

void FillColourBytes(DWORD* pRow, std::ptrdiff_t nRowStep, int nRows, std::size_t nCount, DWORD dwColour)
{
    // Fetched once for all rows. The step is in bytes, hence the detour through BYTE*, and a
    // negative one walks up through memory.
    const colourbytes::FillFn pFill = colourbytes::TheFill();
    for (int y = 0; y < nRows; ++y, pRow = reinterpret_cast<DWORD*>(reinterpret_cast<BYTE*>(pRow) + nRowStep))
        pFill(pRow, nCount, dwColour);
}

void CopyColourBytes(DWORD* pRow, const DWORD* pSource, std::size_t nCount)
{
    colourbytes::TheCopy()(pRow, pSource, nCount);
}

// The way asked for is not checked against the processor: call HasColourByteStores first, or an
// instruction it lacks will stop the program. In a build for another processor family each way
// ends in the plain loop.
void FillColourBytesWith(ColourByteStores stores, DWORD* pRow, std::size_t nCount, DWORD dwColour)
{
    colourbytes::FillOf(stores)(pRow, nCount, dwColour);
}

void CopyColourBytesWith(ColourByteStores stores, DWORD* pRow, const DWORD* pSource, std::size_t nCount)
{
    colourbytes::CopyOf(stores)(pRow, pSource, nCount);
}
