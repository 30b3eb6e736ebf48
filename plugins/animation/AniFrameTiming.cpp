/*
 * Converts speed words to durations, durations to frame counts, moments to frame numbers and frame
 * numbers to eased progress. A speed of 50 gives 500 ms and 50 frames; at 250 ms frame 25 shows,
 * with a linear progress of 26/50 = 0.52.
 */
#include "plugins/animation/AniFrameTiming.h"

#include <algorithm>
#include <cmath>

namespace animationlib {

namespace {

// The speed words of the duration emphases.
constexpr std::int32_t kSpeedUntilClick = 0xFFFFFFE;
constexpr std::int32_t kSpeedUntilSlideEnd = 0xFFFFFFF;
constexpr std::int32_t kMaxDurationMs = 3600 * 1000;

}  // namespace

std::int32_t DurationOfSpeed(std::int32_t nSpeed)
{
    if (nSpeed == kSpeedUntilClick || nSpeed == kSpeedUntilSlideEnd)
        return kDurationUnbounded;
    if (nSpeed <= 0)
        return 0;
    return std::int32_t(std::min<std::int64_t>(std::int64_t(nSpeed) * 10, kMaxDurationMs));
}

std::int32_t FrameCountOf(std::int32_t nDurationMs)
{
    // The held frame and the end.
    if (nDurationMs < 0)
        return 2;
    return std::clamp(nDurationMs / kFrameMilliseconds, 1, kMaxFrames);
}

std::int32_t FrameAt(double dEffectiveMs, std::int32_t nDurationMs, std::int32_t nFrameCount)
{
    // The negated test also sends NaN to "before the start".
    if (!(dEffectiveMs >= 0) || nFrameCount <= 0)
        return -1;
    const std::int32_t nLast = nFrameCount - 1;
    // Delay and stagger are each capped at a quarter of the forced end, so a forced start still
    // reaches half with both taken off.
    if (nDurationMs < 0)
        return dEffectiveMs >= kForcedEndMilliseconds / 2 ? nLast : 0;
    if (nDurationMs == 0 || dEffectiveMs >= nDurationMs)
        return nLast;
    return std::min(nLast, std::int32_t(std::floor(dEffectiveMs * nFrameCount / nDurationMs)));
}

double ProgressOf(std::int32_t nFrame, std::int32_t nFrameCount, std::uint32_t dwOption)
{
    if (nFrame < 0 || nFrameCount <= 0)
        return 0;
    // The + 1 makes the last frame land on exactly 1, whatever the easing.
    const double t = std::min(1.0, double(nFrame + 1) / nFrameCount);
    const bool bSmoothStart = (dwOption & kOptionSmoothStart) != 0;
    const bool bSmoothEnd = (dwOption & kOptionSmoothEnd) != 0;
    if (bSmoothStart && bSmoothEnd)
        return t * t * (3 - 2 * t);
    if (bSmoothStart)
        return t * t;
    if (bSmoothEnd)
        return 1 - (1 - t) * (1 - t);
    return t;
}

}  // namespace animationlib
