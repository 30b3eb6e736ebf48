#pragma once
// Nearest-neighbour sampling into a new record of the source's format, shared by resizing,
// rotation and skew.

#include <cmath>
#include <cstdint>

#include "dibs/DibsInternal.h"
#include "dibs/PixelAccess.h"

namespace dibs {

// A new blank record in the source's own format (header, masks, colour table) at a new size.
DibSection* CreateLike(const DibSection* pSource, int nWidth, int nHeight, Surface& out);

// The number truncated towards zero, or false when it does not fit an int.
bool TruncToInt(double d, int& n);

// For every result pixel, locate(row, column, sourceColumn, sourceRow) gives the source
// position before truncation (0.5 already added); positions outside [0, size) are white.
template <int B, typename Locate>
void SampleInto(const Surface& s, const Surface& out, Locate&& locate)
{
    using P = Pixel<B>;
    for (int i = 0; i < out.nHeight; ++i) {
        BYTE* pOut = out.Row(i);
        for (int j = 0; j < out.nWidth; ++j) {
            double dColumn, dRow;
            locate(i, j, dColumn, dRow);
            if (dColumn >= 0 && dRow >= 0 && dColumn < s.nWidth && dRow < s.nHeight)
                P::Set(pOut, j, P::Get(s.Row(int(dRow)), int(dColumn)));
            else
                P::Set(pOut, j, P::kWhite);
        }
    }
}

}  // namespace dibs
