#include "platform/gdi/Rop3.h"

#include <cstring>

namespace rop3 {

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
    case 0xCC: std::memmove(d, s, std::size_t(n) * 4); return;                        // SRCCOPY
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
