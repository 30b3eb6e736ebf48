// Feeds any unit-and-format byte, quantity kind, constant settings and values (NaN, infinities,
// 1e308 and the rest) to the dialog library's value text, typed direction and constant clamp: byte 0 is the
// unit byte, byte 1 the kind, the next 48 bytes the settings, every 8 bytes after them a value.
// Each text must be short and end at once; a clamped range must stay in order.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/FuzzSetup.h"
#include "dialoglib/ConstVarLimits.h"
#include "dialoglib/ValueText.h"

namespace {

// "-1.0e200" is the longest overflow; a finite value below 1e200 is longer: its sign, 200
// digits, the point, five decimals and the longest suffix ("inch²").
constexpr int kLongestText = 1 + 200 + 1 + 5 + 5;

void CheckText(double dValue, BYTE byUnitFormat, int nKind)
{
    for (BOOL bRaw : {FALSE, TRUE}) {
        CString str;
        FormatVarValueText(str, dValue, byUnitFormat, nKind, bRaw);
        if (str.IsEmpty() || str.GetLength() > kLongestText)
            __builtin_trap();
    }
    const double dRadians = TypedDirectionRadians(dValue, byUnitFormat & kUnitMask);
    if (std::isfinite(dValue) && !std::isfinite(dRadians))
        __builtin_trap();
}

void CheckLimits(double dValue, CONSTVARPARAM settings)
{
    ApplyConstVarLimits(dValue, settings);
    if (settings.dMinimum > settings.dMaximum)
        __builtin_trap();
    if (!std::isnan(settings.dPeriod) && settings.dPeriod < 0.02)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    constexpr size_t kHeader = 2 + sizeof(CONSTVARPARAM);
    if (nSize < kHeader)
        return 0;
    const BYTE byUnitFormat = pData[0];
    const int nKind = static_cast<int8_t>(pData[1]);
    CONSTVARPARAM settings;
    std::memcpy(&settings, pData + 2, sizeof(settings));
    for (size_t nAt = kHeader; nAt + sizeof(double) <= nSize && nAt < 4096; nAt += sizeof(double)) {
        double dValue = 0;
        std::memcpy(&dValue, pData + nAt, sizeof(dValue));
        CheckText(dValue, byUnitFormat, nKind);
        CheckLimits(dValue, settings);
    }
    return 0;
}
