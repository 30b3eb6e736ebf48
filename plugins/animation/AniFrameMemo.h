#pragma once
// What the library keeps in a frame state's own 64 bytes: the drawing chosen for the effect
// when it began and the frame state's place in time. The runner clears the bytes whenever it
// (re)initialises the frames; all zero means not begun.

#include <cstdint>

struct AniFrameState;
struct SXBuild;

namespace animationlib {

struct CAniFrameMemo {
    std::int32_t bBegun = 0;
    std::int32_t nKind = 0;        // AniKind
    std::int32_t nOption = 0;      // AniOption
    std::int32_t nSide = 0;        // the side a fly or wipe starts from (AniOption::Side counting)
    std::int32_t nChoice = 0;      // bits 0-3 of the option word
    std::int32_t nAmount = 0;      // bits 12-31 of the option word
    std::int32_t bExit = 0;
    std::int32_t bEmphasis = 0;
    std::uint32_t dwOption = 0;    // the whole option word, for the easing bits
    std::int32_t nDurationMs = 0;  // kDurationUnbounded for the open-ended duration emphases
    std::int32_t nDelayMs = 0;     // the effect's delay, part of the elapsed time the runner gives
    std::int32_t nStaggerMs = 0;   // this frame state starts this much later than the first
    std::int32_t bReversing = 0;   // the reverse phase was seen, since dReverseFromMs
    std::int32_t nUnused = 0;
    double dReverseFromMs = 0;
};
static_assert(sizeof(CAniFrameMemo) <= 64, "the memo lives in the frame state's library bytes");

// The drawing and timing of frame state nIndex of an action playing the build.
CAniFrameMemo MakeFrameMemo(const SXBuild& build, int nIndex);
CAniFrameMemo LoadFrameMemo(const AniFrameState& frame);
void StoreFrameMemo(AniFrameState& frame, const CAniFrameMemo& memo);

}  // namespace animationlib
