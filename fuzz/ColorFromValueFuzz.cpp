// Feeds arbitrary colour settings and values (NaN, infinities, 1e308, equal ends and the rest)
// to both dialog libraries' colour by value: the first 32 bytes are the settings record, every
// 8 bytes after them a value. Each call must return a colour of three channels, leave the
// range in order, and give the same colour again for the same value.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "dialoglib/ParamColorValue.h"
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
        for (COLORREF (*pfnColour)(PARAMCOLOR*, double) : {&ColorFromValue, &ParamColorOfValue}) {
            PARAMCOLOR own = settings;
            const COLORREF cr = pfnColour(&own, x);
            if ((cr >> 24) != 0 || own.dFrom > own.dTo || pfnColour(&own, x) != cr)
                __builtin_trap();
        }
    }
    return 0;
}
