#pragma once
// The effect's course in time: how many frames it has, which frame a moment falls on, and how
// far along (0..1) each frame is. One frame lasts kFrameMilliseconds; an effect without a
// duration has a single frame; the duration emphases that last until a click or the end of the
// slide hold their first frame until the runner forces them to their end.

#include <cstdint>

namespace animationlib {

constexpr int kFrameMilliseconds = 10;
constexpr int kMaxFrames = 0xFFFF;
// Durations below 0 mean that the effect runs until it is forced to its end.
constexpr std::int32_t kDurationUnbounded = -1;
// The runner forces an action to its end by starting it this long ago.
constexpr double kForcedEndMilliseconds = 214748364.0;

// Easing of bits 4 (smooth start) and 5 (smooth end) of the option word.
constexpr std::uint32_t kOptionSmoothStart = 0x10;
constexpr std::uint32_t kOptionSmoothEnd = 0x20;

// The duration in milliseconds of a speed word (hundredths of a second, or a duration word).
std::int32_t DurationOfSpeed(std::int32_t nSpeed);
std::int32_t FrameCountOf(std::int32_t nDurationMs);
// The frame at a moment after the effect's start (-1 before it), forward.
std::int32_t FrameAt(double dEffectiveMs, std::int32_t nDurationMs, std::int32_t nFrameCount);
// How far along frame n of a count is: (n + 1) / count, eased; 0 before the first.
double ProgressOf(std::int32_t nFrame, std::int32_t nFrameCount, std::uint32_t dwOption);

}  // namespace animationlib
