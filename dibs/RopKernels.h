#pragma once
// The sixteen brush-free raster functions and the row loops that apply them. A function is
// the low nibble of the operation index: bit 2 x S + D of the nibble is the result for
// source bit S and destination bit D.

#include <cstddef>

#include "platform/base/WinTypes.h"

namespace dibs {

template <int N, typename T>
inline T RopOf(T s, T d)
{
    T r = 0;
    if constexpr ((N & 1) != 0)
        r |= T(~s & ~d);
    if constexpr ((N & 2) != 0)
        r |= T(~s & d);
    if constexpr ((N & 4) != 0)
        r |= T(s & ~d);
    if constexpr ((N & 8) != 0)
        r |= T(s & d);
    return r;
}

// The same with the function chosen at run time, without branches.
template <typename T>
inline T RopOfRuntime(unsigned nNibble, T s, T d)
{
    const T k0 = T(0) - T(nNibble & 1), k1 = T(0) - T((nNibble >> 1) & 1);
    const T k2 = T(0) - T((nNibble >> 2) & 1), k3 = T(0) - T((nNibble >> 3) & 1);
    return T((k0 & ~s & ~d) | (k1 & ~s & d) | (k2 & s & ~d) | (k3 & s & d));
}

// d[i] = f(s[i], d[i]) over n bytes; s and d do not overlap.
using ByteRowFn = void (*)(BYTE* pDest, const BYTE* pSource, std::size_t nBytes);
ByteRowFn ByteRowOp(unsigned nNibble);

// The same over nBits bits that start nDestBit (0..7, from the most significant bit) into
// pDest and nSourceBit (0..7) into pSource; the bits around the run are kept. Only the bytes
// that hold bits of the two runs are read.
using BitRowFn = void (*)(BYTE* pDest, int nDestBit, const BYTE* pSource, int nSourceBit, int nBits);
BitRowFn BitRowOp(unsigned nNibble);

}  // namespace dibs
