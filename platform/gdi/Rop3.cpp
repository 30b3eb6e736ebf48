#include "platform/gdi/Rop3.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace rop3 {

// A source row copied onto a destination row it does not overlap. On the processors we run on,
// the C library's copy of rows a few kilobytes long is slower here than plain vector loads and
// stores (a warm 1280 x 960 page in bench/PageDrawBench: 0.19-0.23 ms against 0.15-0.18 ms,
// the reference's copy 0.13-0.18 ms); overlapping rows keep memmove.
void CopyRowPlain(DWORD* d, const DWORD* s, int n)
{
    std::memcpy(d, s, std::size_t(n) * 4);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] void CopyRowWide(DWORD* d, const DWORD* s, int n)
{
    constexpr int kLanes = 8;
    constexpr int kBlock = 4 * kLanes;
    int i = 0;
    for (; i + kBlock <= n; i += kBlock) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + kLanes));
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 2 * kLanes));
        const __m256i e = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 3 * kLanes));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), a);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i + kLanes), b);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i + 2 * kLanes), c);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i + 3 * kLanes), e);
    }
    if (i < n)
        std::memcpy(d + i, s + i, std::size_t(n - i) * 4);
}
#endif

using CopyRowFn = void (*)(DWORD*, const DWORD*, int);

CopyRowFn ChooseCopyRow()
{
#if defined(__x86_64__)
    __builtin_cpu_init();  // the first call may come before start-up initialisers ran
    if (__builtin_cpu_supports("avx2"))
        return CopyRowWide;
#endif
    return CopyRowPlain;
}

void CopyRow(DWORD* d, const DWORD* s, int n)
{
    const auto nDest = reinterpret_cast<std::uintptr_t>(d);
    const auto nSource = reinterpret_cast<std::uintptr_t>(s);
    const std::uintptr_t nBytes = std::uintptr_t(n) * 4;
    if (nDest + nBytes <= nSource || nSource + nBytes <= nDest) {
        static const CopyRowFn pCopy = ChooseCopyRow();
        pCopy(d, s, n);
        return;
    }
    std::memmove(d, s, std::size_t(n) * 4);
}

// The general case: the sum of the operation's minterms, evaluated with whole-word masks.
void General(BYTE nIndex, DWORD* pDest, const DWORD* pSource, const DWORD* pPattern, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        const DWORD p = pPattern ? pPattern[i] : 0;
        const DWORD s = pSource ? pSource[i] : 0;
        const DWORD d = pDest[i];
        DWORD r = 0;
        if (nIndex & 0x01) r |= ~p & ~s & ~d;
        if (nIndex & 0x02) r |= ~p & ~s & d;
        if (nIndex & 0x04) r |= ~p & s & ~d;
        if (nIndex & 0x08) r |= ~p & s & d;
        if (nIndex & 0x10) r |= p & ~s & ~d;
        if (nIndex & 0x20) r |= p & ~s & d;
        if (nIndex & 0x40) r |= p & s & ~d;
        if (nIndex & 0x80) r |= p & s & d;
        pDest[i] = r;
    }
}

}  // namespace rop3

void Rop3Row(BYTE nIndex, DWORD* d, const DWORD* s, const DWORD* p, int n)
{
    if (n <= 0)
        return;
    switch (nIndex) {
    case 0x00: std::memset(d, 0, std::size_t(n) * 4); return;                         // BLACKNESS
    case 0xFF: std::memset(d, 0xFF, std::size_t(n) * 4); return;                      // WHITENESS
    case 0xAA: return;                                                                 // D
    case 0xCC: rop3::CopyRow(d, s, n); return;                                         // SRCCOPY
    case 0x33: for (int i = 0; i < n; ++i) d[i] = ~s[i]; return;                      // NOTSRCCOPY
    case 0x55: for (int i = 0; i < n; ++i) d[i] = ~d[i]; return;                      // DSTINVERT
    case 0x66: for (int i = 0; i < n; ++i) d[i] ^= s[i]; return;                      // SRCINVERT
    case 0x88: for (int i = 0; i < n; ++i) d[i] &= s[i]; return;                      // SRCAND
    case 0xEE: for (int i = 0; i < n; ++i) d[i] |= s[i]; return;                      // SRCPAINT
    case 0x44: for (int i = 0; i < n; ++i) d[i] = s[i] & ~d[i]; return;               // SRCERASE
    case 0x11: for (int i = 0; i < n; ++i) d[i] = ~(s[i] | d[i]); return;             // NOTSRCERASE
    case 0xBB: for (int i = 0; i < n; ++i) d[i] |= ~s[i]; return;                     // MERGEPAINT
    case 0xC0: for (int i = 0; i < n; ++i) d[i] = s[i] & p[i]; return;                // MERGECOPY
    case 0xF0: std::memcpy(d, p, std::size_t(n) * 4); return;                         // PATCOPY
    case 0x5A: for (int i = 0; i < n; ++i) d[i] ^= p[i]; return;                      // PATINVERT
    case 0xA0: for (int i = 0; i < n; ++i) d[i] &= p[i]; return;                      // DPa, the fill patterns
    case 0xFB: for (int i = 0; i < n; ++i) d[i] |= p[i] | ~s[i]; return;              // PATPAINT
    case 0xB8: for (int i = 0; i < n; ++i) d[i] = (d[i] & s[i]) | (p[i] & ~s[i]); return;
    case 0xE2: for (int i = 0; i < n; ++i) d[i] = (d[i] & ~s[i]) | (s[i] & p[i]); return;
    default: rop3::General(nIndex, d, s, p, n); return;
    }
}
