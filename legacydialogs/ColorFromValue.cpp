#include "legacydialogs/ColorFromValue.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace color_from_value {

constexpr double kTolerance = 0.0001;
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;

bool Near(double a, double b) { return a - b > -kTolerance && a - b < kTolerance; }

// a into b by t, channel by channel, each cut towards zero and kept within a byte (a value
// within the tolerance past an end would otherwise carry into the next channel).
COLORREF Blend(COLORREF a, COLORREF b, double t)
{
    COLORREF result = 0;
    for (int nShift = 0; nShift <= 16; nShift += 8) {
        const double ca = (a >> nShift) & 0xFF;
        const double cb = (b >> nShift) & 0xFF;
        const double c = std::clamp(ca * (1 - t) + cb * t, 0.0, 255.0);  // NaN stays NaN
        const int nChannel = c >= 0 ? static_cast<int>(c) : 0;
        result |= static_cast<COLORREF>(nChannel) << nShift;
    }
    return result;
}

// Where x falls once moved into the range by whole ranges, and whether it took an odd number
// of moves; the count comes from one division, so far values cost no more than near ones.
// False when x cannot be brought into the range (an empty range, or a count beyond doubles).
bool Wrap(double& x, double from, double to, bool& bOddPasses)
{
    const double range = to - from;
    double passes = 0;
    if (x - from < kTolerance) {
        if (!(range > 0))
            return false;
        passes = std::ceil((from - x) / range);
        if (!std::isfinite(passes))
            return false;
        x = std::clamp(std::fma(passes, range, x), from, to);
    } else if (x - to > kTolerance) {
        if (!(range > 0))
            return false;
        passes = std::ceil((x - to) / range);
        if (!std::isfinite(passes))
            return false;
        x = std::clamp(std::fma(-passes, range, x), from, to);
    }
    bOddPasses = std::fmod(passes, 2.0) != 0;
    return true;
}

// NearStops::Turned: a value near an inner stop of a reversed period takes the reversed
// ramp's stop there.
enum class NearStops { Fixed, Turned };

COLORREF Spectrum(double x, double from, double to, int nCycle, NearStops nearStops)
{
    const double third = (to - from) / 3;
    double t = 0;
    bool bOdd = false;
    if (nCycle == 0) {
        if (x - from < kTolerance)
            return kMagenta;
        if (x - to > kTolerance)
            return kRed;
        if (Near(x, from))
            return kMagenta;
        if (Near(x, to))
            return kRed;
        t = (x - from) / third;
    } else if (nCycle == 1 || nCycle == 2) {
        if (Near(x, from))
            return kMagenta;
        if (Near(x, to))
            return kRed;
        if (!Wrap(x, from, to, bOdd))
            return kMagenta;
        t = (x - from) / third;
    }
    const bool bTurned = nearStops == NearStops::Turned && nCycle == 2 && bOdd;
    if (nCycle >= 0 && nCycle <= 2) {
        if (Near(t, 1))
            return bTurned ? kGreen : kBlue;
        if (Near(t, 2))
            return bTurned ? kBlue : kGreen;
    }
    COLORREF stops[4] = {kMagenta, kBlue, kGreen, kRed};
    if (nCycle == 2 && bOdd)
        std::swap(stops[0], stops[3]), std::swap(stops[1], stops[2]);
    if (t < 1)
        return Blend(stops[0], stops[1], t);
    if (t > 1 && t < 2)
        return Blend(stops[1], stops[2], t - 1);
    return Blend(stops[2], stops[3], t - 2);
}

COLORREF GreyScale(double x, double from, double to, int nCycle)
{
    const double range = to - from;
    double t = 0;
    bool bOdd = false;
    if (nCycle == 0) {
        if (x - from < kTolerance)
            return kBlack;
        if (x - to > kTolerance)
            return kWhite;
        t = (x - from) / range;
    } else if (nCycle == 1 || nCycle == 2) {
        if (Near(x, from))
            return kBlack;
        if (Near(x, to))
            return kWhite;
        if (!Wrap(x, from, to, bOdd))
            return kBlack;
        t = (x - from) / range;
    }
    return nCycle == 2 && bOdd ? Blend(kWhite, kBlack, t) : Blend(kBlack, kWhite, t);
}

} // namespace color_from_value

namespace color_from_value {

COLORREF ColourOf(PARAMCOLOR* pSettings, double x, NearStops nearStops)
{
    const bool bGrey = pSettings->nGrey != 0;
    if (pSettings->dFrom > pSettings->dTo)
        std::swap(pSettings->dFrom, pSettings->dTo);
    const double from = pSettings->dFrom;
    const double to = pSettings->dTo;
    if (!std::isfinite(x) || !std::isfinite(to - from))
        return bGrey ? kBlack : kMagenta;
    return bGrey ? GreyScale(x, from, to, pSettings->nCycle) : Spectrum(x, from, to, pSettings->nCycle, nearStops);
}

} // namespace color_from_value

COLORREF ColorFromValue(PARAMCOLOR* pSettings, double x)
{
    return color_from_value::ColourOf(pSettings, x, color_from_value::NearStops::Fixed);
}

COLORREF ColorFromValueTurningStops(PARAMCOLOR* pSettings, double x)
{
    return color_from_value::ColourOf(pSettings, x, color_from_value::NearStops::Turned);
}
