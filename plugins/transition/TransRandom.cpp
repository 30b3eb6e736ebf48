/*
 * Keeps one 32-bit state that each draw multiplies, offsets and lets wrap, returning bits 16 to
 * 30; an equal seed repeats the sequence.
 */
#include "plugins/transition/TransRandom.h"

#include "platform/base/Time.h"

namespace rizivazaro {

namespace {
std::uint32_t g_nRandomState = 1;
}

void SeedTransRandom(std::uint32_t nSeed) { g_nRandomState = nSeed; }

void SeedTransRandomFromTime() { SeedTransRandom(std::uint32_t(_time64(nullptr))); }

int TransRandom()
{
    g_nRandomState = g_nRandomState * 214013u + 2531011u;
    return int((g_nRandomState >> 16) & 0x7FFF);
}

}  // namespace rizivazaro
