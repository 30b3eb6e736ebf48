// The scaled blends the runner draws its own text emphases with.

#include "plugins/animation/AnimationExports.h"

#include <algorithm>
#include <cmath>

#include "animation/AnimationRecords.h"
#include "plugins/animation/AniPixels.h"

namespace animationlib {

namespace {

int BlendResized(const AniFrameState* pFrame, int nAlpha, double dScaleX, double dScaleY, const CAniTint& tint)
{
    if (pFrame == nullptr)
        return 0;
    CAniImage dest;
    CAniSource source;
    if (!CAniImage::From(pFrame->pDestination, dest) || !CAniImage::From(pFrame->pStartImage, source.image))
        return 0;
    source.mask = CAniMask::From(pFrame->pStartAlpha, source.image);
    const double cx = pFrame->nStartX + source.image.W / 2.0, cy = pFrame->nStartY + source.image.H / 2.0;
    const CAniPlacement place{cx - source.image.W * dScaleX / 2, cy - source.image.H * dScaleY / 2, dScaleX,
                              dScaleY};
    BlendScaled(dest, source, place, nAlpha, tint);
    return 1;
}

}  // namespace

}  // namespace animationlib

using namespace animationlib;

int AlphaBlendResized(AniFrameState* pFrame, int nAlpha, double dScaleX, double dScaleY, int, int)
{
    return BlendResized(pFrame, nAlpha, dScaleX, dScaleY, CAniTint{});
}

int AlphaBlendResizedMixedColor(AniFrameState* pFrame, int nAlpha, double dScaleX, double dScaleY, int,
                                COLORREF crColor, double dAmount)
{
    const double dShare = std::isfinite(dAmount) ? std::clamp(dAmount, 0.0, 1.0) : 0.0;
    return BlendResized(pFrame, nAlpha, dScaleX, dScaleY, CAniTint{crColor, int(std::lround(dShare * kFullLevel))});
}
