#pragma once
// How the drawing layer reads a Graphics' modes and a pen's caps. Only the Gdiplus sources
// include this header.

#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {

inline bool IsAntiAliased(SmoothingMode mode)
{
    return mode == SmoothingModeAntiAlias || mode == SmoothingModeAntiAlias8x8 || mode == SmoothingModeHighQuality;
}

// Whether pixel centres lie at half coordinates (else integer coordinates are pixel centres).
inline bool IsHalfOffset(PixelOffsetMode mode)
{
    return mode == PixelOffsetModeHalf || mode == PixelOffsetModeHighQuality;
}

// A cap cairo draws itself: flat, square or round.
inline bool IsPlainCap(LineCap cap) { return cap == LineCapFlat || cap == LineCapSquare || cap == LineCapRound; }

}  // namespace Gdiplus
