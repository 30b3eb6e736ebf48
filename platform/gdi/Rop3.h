#pragma once
// Ternary raster operations: the operation index (bits 16..23 of the code) is the truth table,
// bit (4P + 2S + D) giving the result for pattern bit P, source bit S and destination bit D. Rows
// are combined bitwise over whole 32-bit pixels; the named operations have their own loops.

#include "platform/gdi/GdiTypes.h"

constexpr BYTE Rop3Index(DWORD dwRop) { return BYTE((dwRop >> 16) & 0xFF); }
constexpr bool Rop3UsesSource(BYTE nIndex) { return ((nIndex >> 2) ^ nIndex) & 0x33; }
constexpr bool Rop3UsesPattern(BYTE nIndex) { return ((nIndex >> 4) ^ nIndex) & 0x0F; }
constexpr bool Rop3UsesDest(BYTE nIndex) { return ((nIndex >> 1) ^ nIndex) & 0x55; }

// The result of the operation for one set of 32-bit values.
inline DWORD Rop3Value(BYTE nIndex, DWORD p, DWORD s, DWORD d)
{
    DWORD r = 0;
    for (int n = 0; n < 8; ++n)
        if (nIndex & (1 << n))
            r |= ((n & 4) ? p : ~p) & ((n & 2) ? s : ~s) & ((n & 1) ? d : ~d);
    return r;
}

// d[i] = op(p[i], s[i], d[i]); pSource or pPattern may be null when the operation ignores them.
void Rop3Row(BYTE nIndex, DWORD* pDest, const DWORD* pSource, const DWORD* pPattern, int nCount);
