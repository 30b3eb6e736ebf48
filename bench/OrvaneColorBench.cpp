// The dialog library's colour by value as a colour-controlled element calls it at every
// drawing: values spread over a billion periods of the range on either side, in each ramp and
// repeat mode. No library does this; the bound is 100,000 calls within one 15 ms show tick.
// First the results are checked equal to the stepping form (a period added or taken away at a
// time) wherever that form ends, on values it computes exactly.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "bench/BenchCompare.h"
#include "bench/ColourBenchValues.h"
#include "dialoglib/ParamColorValue.h"

namespace orvane_color_bench {

constexpr int kCalls = 1000000;
constexpr double kTickSeconds = 0.015;
constexpr int kCallsPerTick = 100000;
constexpr double kNear = 0.0001;
constexpr COLORREF kSpectrum[] = {0xFF00FF, 0xFF0000, 0x00FF00, 0x0000FF};

bool Near(double a, double b) { return std::fabs(a - b) < kNear; }

COLORREF Blend(COLORREF a, COLORREF b, double f)
{
    COLORREF cr = 0;
    for (int nShift : {0, 8, 16}) {
        const double d = (1 - f) * ((a >> nShift) & 0xFF) + f * ((b >> nShift) & 0xFF);
        cr |= static_cast<COLORREF>(static_cast<int>(d)) << nShift;
    }
    return cr;
}

// The stepping form: the range repeated by whole periods one at a time.
COLORREF SteppingColour(PARAMCOLOR r, double x)
{
    if (r.dTo < r.dFrom)
        std::swap(r.dFrom, r.dTo);
    const double diff = r.dTo - r.dFrom;
    const bool bGrey = r.nGrey != 0;
    COLORREF arrStops[4] = {kSpectrum[0], kSpectrum[1], kSpectrum[2], kSpectrum[3]};
    COLORREF crStart = bGrey ? 0x000000 : arrStops[0], crEnd = bGrey ? 0xFFFFFF : arrStops[3];
    bool bReversed = false;
    if (r.nCycle == 1 || r.nCycle == 2) {
        if (Near(x, r.dFrom))
            return crStart;
        if (Near(x, r.dTo))
            return crEnd;
        int nCount = 0;
        if (x - r.dFrom < kNear && x < r.dFrom) {
            for (; x < r.dFrom; ++nCount)
                x += diff;
        } else if (x - r.dTo > kNear && x > r.dTo) {
            for (; x > r.dTo; ++nCount)
                x -= diff;
        }
        bReversed = r.nCycle == 2 && nCount % 2 == 1;
    } else if (r.nCycle == 0) {
        if (x - r.dFrom < kNear)
            return crStart;
        if (x - r.dTo > kNear)
            return crEnd;
    } else {
        return crStart;
    }
    if (bReversed) {
        std::reverse(std::begin(arrStops), std::end(arrStops));
        std::swap(crStart, crEnd);
    }
    if (bGrey)
        return Blend(crStart, crEnd, (x - r.dFrom) / diff);
    const double t = (x - r.dFrom) / (diff / 3);
    if (Near(t, 1))
        return arrStops[1];
    if (Near(t, 2))
        return arrStops[2];
    if (t < 1)
        return Blend(arrStops[0], arrStops[1], t);
    if (t < 2)
        return Blend(arrStops[1], arrStops[2], t - 1);
    return Blend(arrStops[2], arrStops[3], t - 2);
}

// The six ramps over the range 0..3.
std::vector<PARAMCOLOR> Settings()
{
    std::vector<PARAMCOLOR> arr;
    for (int i = 0; i < 6; ++i)
        arr.push_back({i / 3, 0, 0.0, 3.0, i % 3, 0});
    return arr;
}

// Eighths within a thousand periods each way: exact in binary, so both forms compute alike.
std::vector<double> CheckedValues()
{
    std::vector<double> values;
    for (int k = -24000; k <= 24000; k += 7)
        values.push_back(k / 8.0);
    return values;
}

} // namespace orvane_color_bench

int main()
{
    using namespace orvane_color_bench;
    benchcompare::CBenchReport report("orvane-colour");
    const std::vector<PARAMCOLOR> settings = Settings();
    int nDifferent = 0;
    for (PARAMCOLOR s : settings)
        for (double x : CheckedValues()) {
            PARAMCOLOR own = s;
            const COLORREF crOurs = ParamColorOfValue(&own, x), crStepping = SteppingColour(s, x);
            if (crOurs != crStepping && ++nDifferent <= 5)
                std::printf("grey %d, repeat %d, x %g: %06X against the stepping form's %06X\n", s.nGrey, s.nCycle, x,
                            static_cast<unsigned>(crOurs), static_cast<unsigned>(crStepping));
        }
    if (nDifferent != 0) {
        report.Fail("colours differ from the stepping form");
        return report.ExitStatus();
    }
    const std::vector<double> values = colour_bench_values::SpreadValues(kCalls);
    std::vector<PARAMCOLOR> working = settings;
    COLORREF crSum = 0;
    benchcompare::Work work;
    work.strWork = "GetColorFromValue, 1,000,000 values over +-1e9 periods";
    const double fRate = report.Throughput(work,
                                           [&] {
                                               for (int i = 0; i < kCalls; ++i)
                                                   crSum += ParamColorOfValue(&working[size_t(i % 6)], values[size_t(i)]);
                                           },
                                           kCalls, "calls/s");
    std::printf("%.0f calls in one 15 ms tick (bound %d)\n", fRate * kTickSeconds, kCallsPerTick);
    if (fRate * kTickSeconds < kCallsPerTick)
        report.Fail("fewer than 100,000 calls within one 15 ms tick");
    // The sum keeps the calls from being left out.
    return crSum == 0xFFFFFFFFu ? 2 : report.ExitStatus();
}
