#pragma once
// The library's own random generator, apart from the program's: a linear congruential
// generator giving 0..32767. One per process, used from the UI thread only.

#include <cstdint>

namespace rizivazaro {

constexpr int kTransRandMax = 32767;

void SeedTransRandom(std::uint32_t nSeed);
// Seeds with the current time in seconds.
void SeedTransRandomFromTime();
int TransRandom();

}  // namespace rizivazaro
