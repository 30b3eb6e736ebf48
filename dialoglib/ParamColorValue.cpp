/*
 * Puts the range in order, answers a very narrow one with a fixed colour and leaves the rest to
 * ColorFromValueTurningStops.
 */
#include "dialoglib/ParamColorValue.h"

#include <utility>

#include "legacydialogs/ColorFromValue.h"

namespace param_color_value {

constexpr double kNarrowestRange = 0.0001;
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr COLORREF kBlack = 0x000000;

} // namespace param_color_value

COLORREF ParamColorOfValue(PARAMCOLOR* pSettings, double dValue)
{
    using namespace param_color_value;
    if (pSettings == nullptr)
        return 0;
    if (pSettings->dFrom > pSettings->dTo)
        std::swap(pSettings->dFrom, pSettings->dTo);
    // The negated test also catches a NaN end, for which every comparison is false.
    if (!(pSettings->dTo - pSettings->dFrom > kNarrowestRange))
        return pSettings->nGrey != 0 ? kBlack : kMagenta;
    return ColorFromValueTurningStops(pSettings, dValue);
}
