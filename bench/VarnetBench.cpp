// The older dialog library's colour by value, called through its export as a host calls it:
// 1,000,000 calls over values inside the range and values wrapped from far outside it, in
// each mode and cycle. No peer does the same; the bound is 100 ms for the million.

#include <cmath>
#include <vector>

#include "bench/BenchCompare.h"
#include "bench/ColourBenchValues.h"
#include "legacydialogs/VarnetExports.h"

namespace varnet_bench {

constexpr int kCalls = 1000000;
constexpr double kBoundSeconds = 0.1;

} // namespace varnet_bench

int main()
{
    using namespace varnet_bench;
    benchcompare::CBenchReport report("varnet");
    const std::vector<double> values = colour_bench_values::SpreadValues(kCalls);
    PARAMCOLOR settings[6] = {};
    for (int i = 0; i < 6; ++i)
        settings[i] = {i / 3, 0, 0.0, 3.0, i % 3, 0};
    COLORREF crSum = 0;
    benchcompare::Work work;
    work.strWork = "GetColorFromValue, 1,000,000 calls in and far outside the range";
    const double fRate = report.Throughput(work,
                                           [&] {
                                               for (int i = 0; i < kCalls; ++i)
                                                   crSum += GetColorFromValue(&settings[i % 6], values[size_t(i)]);
                                           },
                                           kCalls, "calls/s");
    if (kCalls / fRate > kBoundSeconds)
        report.Fail("1,000,000 calls took longer than 100 ms");
    // The sum keeps the calls from being left out.
    return crSum == 0xFFFFFFFFu ? 2 : report.ExitStatus();
}
