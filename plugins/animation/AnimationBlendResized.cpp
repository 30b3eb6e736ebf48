// The scaled blends the runner draws its own text emphases with.

#include "plugins/animation/AnimationExports.h"

#include <algorithm>
#include <cmath>

#include "animation/AnimationRecords.h"
#include "plugins/animation/AniPixels.h"

namespace animationlib {

namespace {

// Works straight from the frame's pictures and start position, without its memo or frame count.
// The result 1 means both pictures were usable, not that pixels changed: a scale of 0 still
// returns 1.
int BlendResized(const AniFrameState* pFrame, int nAlpha, double dScaleX, double dScaleY, const CAniTint& tint)
{
    if (pFrame == nullptr)
        return 0;
    CAniImage dest;
    CAniSource source;
    if (!CAniImage::From(pFrame->pDestination, dest) || !CAniImage::From(pFrame->pStartImage, source.image))
        return 0;
    source.mask = CAniMask::From(pFrame->pStartAlpha, source.image);
    const CAniPlacement place{double(pFrame->nStartX), double(pFrame->nStartY), dScaleX, dScaleY};
    BlendScaled(dest, source, place, nAlpha, tint);
    return 1;
}

}  // namespace

}  // namespace animationlib

using namespace animationlib;

int AlphaBlendResized(AniFrameState* pFrame, int nAlpha, double dScaleX, double dScaleY, int, int)
{
    // A default tint has amount 0, so the source keeps its own colours.
    return BlendResized(pFrame, nAlpha, dScaleX, dScaleY, CAniTint{});
}

int AlphaBlendResizedMixedColor(AniFrameState* pFrame, int nAlpha, double dScaleX, double dScaleY, int,
                                COLORREF crColor, double dAmount)
{
    // NaN and both infinities count as no tint, which keeps lround from receiving a value it
    // cannot convert. A share of 0.5 becomes 127.5 and rounds to 128.
    const double dShare = std::isfinite(dAmount) ? std::clamp(dAmount, 0.0, 1.0) : 0.0;
    return BlendResized(pFrame, nAlpha, dScaleX, dScaleY, CAniTint{crColor, int(std::lround(dShare * kFullLevel))});
}
