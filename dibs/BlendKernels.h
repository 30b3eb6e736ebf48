#pragma once
// The row loops of the blends. Weights are fixed point, 32768 standing for 1: each channel
// moves from its value D towards its target T to (T x W + D x (32768 - W)) >> 15.

#include <cstdint>

#include "platform/base/WinTypes.h"

namespace dibs {

constexpr DWORD kWeightOne = 32768;
constexpr int kWeightShift = 15;

// Where the channels of a pixel lie when they are not whole bytes: blue as it stands, green
// shifted down by blue's width, red by the widths of blue and green.
struct ChannelLayout {
    DWORD nBlueMask = 0, nGreenMask = 0, nRedMask = 0;
    int nBlueWidth = 0, nGreenWidth = 0;
    DWORD nKeepMask = 0;  // bits outside the three channels stay as they are
};

// One row of n pixels. pTarget is the source row (nPixelBytes per pixel) or null for the flat
// colour; pWeights the weight map's row (one byte per pixel) or null for the flat weight.
struct BlendRow {
    BYTE* pDest = nullptr;
    const BYTE* pTarget = nullptr;
    const BYTE* pWeights = nullptr;
    int nPixels = 0;
};

struct BlendParams {
    int nPixelBytes = 4;               // 2, 3 or 4
    bool bByteChannels = true;         // bytes 0, 1, 2 are blue, green, red
    ChannelLayout layout;              // when not
    DWORD nWeight = 0;                 // the flat weight
    const DWORD* pWeightTable = nullptr;  // weight of each map byte, 256 entries
    DWORD arrColor[3] = {0, 0, 0};     // the flat target: blue, green, red in channel units
};

void BlendRowBytes(const BlendRow& row, const BlendParams& p);
void BlendRowMasked(const BlendRow& row, const BlendParams& p);

}  // namespace dibs
