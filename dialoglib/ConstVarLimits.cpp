/*
 * Puts the range in order before holding the value to it, then raises steps and period to their
 * least sizes, all through the caller's references.
 */
#include "dialoglib/ConstVarLimits.h"

#include <utility>

namespace const_var_limits {

constexpr double kInsideRange = 1e-200;
constexpr double kShortestPeriod = 0.02;

} // namespace const_var_limits

void ApplyConstVarLimits(double& dValue, CONSTVARPARAM& settings)
{
    using namespace const_var_limits;
    if (settings.dMinimum > settings.dMaximum)
        std::swap(settings.dMinimum, settings.dMaximum);
    if (dValue < settings.dMinimum)
        dValue = settings.dMinimum + kInsideRange;
    else if (dValue > settings.dMaximum)
        dValue = settings.dMaximum - kInsideRange;
    // The precision is a count of steps per unit, so 100 gives a finest step of 0.01.
    const double dFinest = 1.0 / static_cast<double>(settings.nPrecision);
    if (settings.dKeyStep < dFinest)
        settings.dKeyStep = dFinest;
    // The sign of the change survives: at precision 100, 0.001 becomes 0.01 and -0.001 becomes
    // -0.01, while 0 counts as positive.
    if (settings.dChange >= 0.0 && settings.dChange < dFinest)
        settings.dChange = dFinest;
    else if (settings.dChange < 0.0 && -settings.dChange < dFinest)
        settings.dChange = -dFinest;
    if (settings.dPeriod < kShortestPeriod)
        settings.dPeriod = kShortestPeriod;
}
