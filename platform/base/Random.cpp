#include "platform/base/Random.h"

namespace platform_random {

// The generator of the C standard's example: small, fast and the same on every machine.
unsigned long g_nState = 1;

} // namespace platform_random

int PlatformRand()
{
    platform_random::g_nState = platform_random::g_nState * 1103515245UL + 12345UL;
    return static_cast<int>((platform_random::g_nState / 65536UL) % 32768UL);
}

void PlatformSrand(unsigned nSeed)
{
    platform_random::g_nState = nSeed;
}
