#pragma once
// The state of one running transition, shared by the show runner and Rizivazaro.dll. The
// caller owns it and the three pictures it points to; the library reads the pictures'
// size and format from the destination and writes only the last three fields.
//
// Records that cross libraries keep their fields in order; each pointer field widens to 8
// bytes in place, so every field after it moves back by 4 bytes per pointer before it, and
// the record ends padded to 8 bytes. Nothing is reordered or packed.

#include <cstddef>
#include <cstdint>

#include "plugins/transition/SlideTransitionRecord.h"

struct DibSection;

struct TransState {
    DibSection* pDestination = nullptr; // shown after each frame; gives W, H and the format
    DibSection* pOld = nullptr;         // the outgoing slide
    DibSection* pNew = nullptr;         // the incoming slide
    std::uint8_t callerData[64] = {};   // the caller's; cleared before BeginTrans
    SlideTransitionRecord transition;   // a copy of the slide's record (effect, duration)
    std::uint8_t runnerData[12] = {};   // the show runner's phase, advance time and start tick
    std::int32_t nLastDrawn = 0;        // current frame at the end of the previous draw
    std::int32_t nFrameCount = 0;       // frames of the effect, at least 1 after BeginTrans
    std::int32_t nCurrentFrame = -1;    // frame to draw next; -1 before the first
};
static_assert(offsetof(TransState, callerData) == 24);
static_assert(offsetof(TransState, transition) == 88);
static_assert(offsetof(TransState, runnerData) == 108);
static_assert(offsetof(TransState, nLastDrawn) == 120);
static_assert(offsetof(TransState, nCurrentFrame) == 128);
static_assert(sizeof(TransState) == 136, "TransState crosses libraries: keep its layout");
