/*
 * Applies the sixteen raster functions to rows of bytes or runs of bits. BytesOp and BitsOp are
 * templates on the function number, and index sequences expand them into two tables of function
 * pointers. ByteRowOp and BitRowOp return an entry, so a caller can choose the function once and
 * then run it on row after row.
 */
#include "dibs/RopKernels.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace dsrop {

template <int N>
void BytesOp(BYTE* __restrict pDest, const BYTE* __restrict pSource, std::size_t nBytes)
{
    if constexpr (N == 10) {
        return;
    } else if constexpr (N == 12) {
        std::memcpy(pDest, pSource, nBytes);
    } else if constexpr (N == 0 || N == 15) {
        std::memset(pDest, N == 0 ? 0x00 : 0xFF, nBytes);
    } else {
        std::size_t i = 0;
        // The functions work bit by bit, so eight bytes can be combined as one integer regardless
        // of byte order; memcpy allows unaligned rows. Of 21 bytes, two steps take 16 and the last
        // loop takes 5.
        for (; i + 8 <= nBytes; i += 8) {
            std::uint64_t s, d;
            std::memcpy(&s, pSource + i, 8);
            std::memcpy(&d, pDest + i, 8);
            d = dibs::RopOf<N>(s, d);
            std::memcpy(pDest + i, &d, 8);
        }
        for (; i < nBytes; ++i)
            pDest[i] = dibs::RopOf<N>(pSource[i], pDest[i]);
    }
}

template <int N>
inline void MergeByte(BYTE& d, BYTE s, BYTE nMask)
{
    // Destination bits where nMask is 0 survive unchanged.
    d = BYTE((d & ~nMask) | (dibs::RopOf<N>(s, d) & nMask));
}

// nBits must be at least 1, because the edge bytes are merged without a test for an empty run.
template <int N>
void BitsOp(BYTE* pDest, int nDestBit, const BYTE* pSource, int nSourceBit, int nBits)
{
    if constexpr (N == 10) {
        return;
    } else {
        const int nEnd = nDestBit + nBits;  // one past the last destination bit
        const int nBytes = (nEnd + 7) >> 3;
        // Destination bit p takes source bit p + nShift; byte i of the destination then starts
        // nRemainder bits into source byte i + nByteShift.
        const int nShift = nSourceBit - nDestBit;
        // A negative shift is turned into a step back of one byte plus a positive remainder: from
        // source bit 2 to destination bit 5 the shift is -3, giving -1 and 5.
        const int nByteShift = nShift < 0 ? -1 : 0;
        const int nRemainder = nShift - 8 * nByteShift;
        const int nLastSource = (nSourceBit + nBits - 1) >> 3;
        auto fetchInside = [&](int i) -> BYTE {
            const int q = i + nByteShift;
            // Returning early avoids reading a following byte that may lie outside the run.
            if (nRemainder == 0)
                return pSource[q];
            return BYTE((pSource[q] << nRemainder) | (pSource[q + 1] >> (8 - nRemainder)));
        };
        auto fetchEdge = [&](int i) -> BYTE {
            const int q = i + nByteShift;
            // At the edges a neighbouring byte may lie outside the source run. It counts as 0
            // without being read, and the edge masks discard those bits.
            const BYTE hi = q >= 0 && q <= nLastSource ? pSource[q] : 0;
            if (nRemainder == 0)
                return hi;
            const BYTE lo = q + 1 >= 0 && q + 1 <= nLastSource ? pSource[q + 1] : 0;
            return BYTE((hi << nRemainder) | (lo >> (8 - nRemainder)));
        };
        const BYTE nFirstMask = BYTE(0xFF >> nDestBit);
        const BYTE nLastMask = BYTE(0xFF << (8 * nBytes - nEnd));
        // When the run fits in one byte both masks apply together: 3 bits from bit 2 give 0x3F &
        // 0xF8 = 0x38.
        if (nBytes == 1) {
            MergeByte<N>(pDest[0], fetchEdge(0), BYTE(nFirstMask & nLastMask));
            return;
        }
        MergeByte<N>(pDest[0], fetchEdge(0), nFirstMask);
        for (int i = 1; i < nBytes - 1; ++i)
            pDest[i] = dibs::RopOf<N>(fetchInside(i), pDest[i]);
        MergeByte<N>(pDest[nBytes - 1], fetchEdge(nBytes - 1), nLastMask);
    }
}

template <std::size_t... I>
constexpr std::array<dibs::ByteRowFn, 16> MakeByteOps(std::index_sequence<I...>)
{
    return {&BytesOp<int(I)>...};
}

template <std::size_t... I>
constexpr std::array<dibs::BitRowFn, 16> MakeBitOps(std::index_sequence<I...>)
{
    return {&BitsOp<int(I)>...};
}

// Position in the table equals function number, which the lookups below rely on.
constexpr auto kByteOps = MakeByteOps(std::make_index_sequence<16>());
constexpr auto kBitOps = MakeBitOps(std::make_index_sequence<16>());

}  // namespace dsrop

namespace dibs {

ByteRowFn ByteRowOp(unsigned nNibble)
{
    // The cut to four bits keeps the index inside the table.
    return dsrop::kByteOps[nNibble & 15];
}

BitRowFn BitRowOp(unsigned nNibble)
{
    return dsrop::kBitOps[nNibble & 15];
}

}  // namespace dibs
