#pragma once
// Reading and writing single pixels at each depth, for the loops that move pixels one by one
// (masked copies, resizing, rotation). Loops are instantiated per depth, so no call is made
// per pixel.

#include <cstdint>
#include <cstring>

#include "platform/base/WinTypes.h"

namespace dibs {

template <int B>
struct Pixel;

template <>
struct Pixel<1> {
    static DWORD Get(const BYTE* pRow, int i) { return (pRow[i >> 3] >> (7 - (i & 7))) & 1; }
    static void Set(BYTE* pRow, int i, DWORD v)
    {
        const BYTE nBit = BYTE(0x80 >> (i & 7));
        pRow[i >> 3] = BYTE(v & 1 ? pRow[i >> 3] | nBit : pRow[i >> 3] & ~nBit);
    }
    static constexpr DWORD kWhite = 1;
    static constexpr DWORD kValueMask = 1;
};

template <>
struct Pixel<4> {
    static DWORD Get(const BYTE* pRow, int i) { return (pRow[i >> 1] >> (i & 1 ? 0 : 4)) & 0x0F; }
    static void Set(BYTE* pRow, int i, DWORD v)
    {
        BYTE& b = pRow[i >> 1];
        b = i & 1 ? BYTE((b & 0xF0) | (v & 0x0F)) : BYTE((b & 0x0F) | ((v & 0x0F) << 4));
    }
    static constexpr DWORD kWhite = 0x0F;
    static constexpr DWORD kValueMask = 0x0F;
};

template <>
struct Pixel<8> {
    static DWORD Get(const BYTE* pRow, int i) { return pRow[i]; }
    static void Set(BYTE* pRow, int i, DWORD v) { pRow[i] = BYTE(v); }
    static constexpr DWORD kWhite = 0xFF;
    static constexpr DWORD kValueMask = 0xFF;
};

template <>
struct Pixel<16> {
    static DWORD Get(const BYTE* pRow, int i)
    {
        std::uint16_t v;
        std::memcpy(&v, pRow + 2 * i, 2);
        return v;
    }
    static void Set(BYTE* pRow, int i, DWORD v)
    {
        const std::uint16_t w = std::uint16_t(v);
        std::memcpy(pRow + 2 * i, &w, 2);
    }
    static constexpr DWORD kWhite = 0xFFFF;
    static constexpr DWORD kValueMask = 0xFFFF;
};

template <>
struct Pixel<24> {
    static DWORD Get(const BYTE* pRow, int i)
    {
        const BYTE* p = pRow + 3 * i;
        return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16);
    }
    static void Set(BYTE* pRow, int i, DWORD v)
    {
        BYTE* p = pRow + 3 * i;
        p[0] = BYTE(v), p[1] = BYTE(v >> 8), p[2] = BYTE(v >> 16);
    }
    static constexpr DWORD kWhite = 0xFFFFFF;
    static constexpr DWORD kValueMask = 0xFFFFFF;
};

template <>
struct Pixel<32> {
    static DWORD Get(const BYTE* pRow, int i)
    {
        DWORD v;
        std::memcpy(&v, pRow + 4 * i, 4);
        return v;
    }
    static void Set(BYTE* pRow, int i, DWORD v) { std::memcpy(pRow + 4 * i, &v, 4); }
    static constexpr DWORD kWhite = 0xFFFFFFFF;
    static constexpr DWORD kValueMask = 0xFFFFFFFF;
};

// Calls fn.template operator()<B>() for the depth, or returns false for another depth.
template <typename Fn>
bool DispatchDepth(int nBitCount, Fn&& fn)
{
    switch (nBitCount) {
    case 1: fn.template operator()<1>(); return true;
    case 4: fn.template operator()<4>(); return true;
    case 8: fn.template operator()<8>(); return true;
    case 16: fn.template operator()<16>(); return true;
    case 24: fn.template operator()<24>(); return true;
    case 32: fn.template operator()<32>(); return true;
    default: return false;
    }
}

// Eight bits of a 1-bit row starting at bit nStart + j, most significant first; bits beyond
// the run's last byte read as 0 and are never loaded.
class CMaskBits {
public:
    CMaskBits(const BYTE* pRow, int nStart, int nCount)
        : m_pRow(pRow + (nStart >> 3)), m_nShift(nStart & 7), m_nLast(((nStart & 7) + nCount - 1) >> 3)
    {
    }
    BYTE Get8(int j) const
    {
        const int q = (j + m_nShift) >> 3;
        const int r = (j + m_nShift) & 7;
        const BYTE hi = m_pRow[q];
        if (r == 0)
            return hi;
        const BYTE lo = q + 1 <= m_nLast ? m_pRow[q + 1] : 0;
        return BYTE((hi << r) | (lo >> (8 - r)));
    }
    bool Bit(int j) const
    {
        const int n = j + m_nShift;
        return ((m_pRow[n >> 3] >> (7 - (n & 7))) & 1) != 0;
    }

private:
    const BYTE* m_pRow;
    int m_nShift;
    int m_nLast;
};

}  // namespace dibs
