#pragma once
// The rectangle clipping that the blits, masked copies and blends share: a destination
// rectangle with a source origin and, for masked copies, a mask origin, each against its own
// bitmap.

#include "platform/base/WinTypes.h"

namespace dibs {

struct Extent {
    int nWidth = 0;
    int nHeight = 0;
};

struct BlitArea {
    // The clipped rectangle, top-down, as the platform paths want it.
    int x = 0, y = 0, nWidth = 0, nHeight = 0;
    int xSrc = 0, ySrc = 0;
    int xMask = 0, yMask = 0;
    // The stored row of the rectangle's lowest line in each bitmap.
    int nDestRow = 0, nSrcRow = 0, nMaskRow = 0;
};

// Cuts what lies left of or above any of the bitmaps, then what lies right of or below them.
// False when nothing is left or an origin lies outside its bitmap. pSource and pMask may be
// null when there is no such bitmap.
[[nodiscard]] bool ClipBlit(int x, int y, int nWidth, int nHeight, const Extent& dest, int xSrc, int ySrc,
                            const Extent* pSource, int xMask, int yMask, const Extent* pMask, BlitArea& area);

// The index of a raster operation (bits 16 to 23) does not use the brush when both its
// nibbles are equal.
constexpr bool IsBrushFreeIndex(BYTE nIndex) { return (nIndex >> 4) == (nIndex & 0x0F); }
constexpr BYTE RopIndex(DWORD dwRop) { return BYTE(dwRop >> 16); }
constexpr BYTE RopBackIndex(DWORD dwRop4) { return BYTE(dwRop4 >> 24); }

}  // namespace dibs
