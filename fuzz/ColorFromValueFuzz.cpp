// Feeds arbitrary colour settings and values (NaN, infinities, 1e308 and the rest) to the
// older dialog library's colour by value: the first 32 bytes are the settings record, every
// 8 bytes after them a value. Each call must return a colour of three channels, leave the
// range in order, and give the same colour again for the same value.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/FuzzSetup.h"
#include "legacydialogs/ColorFromValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    if (nSize < sizeof(PARAMCOLOR))
        return 0;
    PARAMCOLOR settings;
    std::memcpy(&settings, pData, sizeof(settings));
    for (size_t nAt = sizeof(PARAMCOLOR); nAt + sizeof(double) <= nSize && nAt < 4096; nAt += sizeof(double)) {
        double x = 0;
        std::memcpy(&x, pData + nAt, sizeof(x));
        const COLORREF cr = ColorFromValue(&settings, x);
        if ((cr >> 24) != 0 || settings.dFrom > settings.dTo || ColorFromValue(&settings, x) != cr)
            __builtin_trap();
    }
    return 0;
}
