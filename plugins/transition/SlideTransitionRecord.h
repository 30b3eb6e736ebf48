#pragma once
// A slide's transition, timing and hidden flag: kept in every page record and copied whole
// into the transition state of the show runner, so its 20 bytes stay exact.

#include <cstdint>

struct SlideTransitionRecord {
    std::uint16_t wEffect = 0;       // transition effect id, 0 = none
    std::uint16_t wFlags = 0x0001;   // kTransFlag... bits
    std::uint16_t wDuration = 100;   // transition speed as its duration in 1/100 s
    std::uint16_t wReserved = 0;
    std::uint32_t dwAdvanceTime = 0; // automatic advance time, in units of 100 ms
    std::uint32_t dwSoundFlags = 0;  // low four bits: the sound kind, 0 = no sound
    std::int32_t nSoundFile = 0;     // index into the document's embedded files, -1 none
};
static_assert(sizeof(SlideTransitionRecord) == 20, "SlideTransitionRecord is stored and copied raw");

constexpr std::uint16_t kTransFlagAdvanceOnClick = 0x0001;
constexpr std::uint16_t kTransFlagAdvanceAfterTime = 0x0002;
constexpr std::uint16_t kTransFlagHiddenSlide = 0x0008;
