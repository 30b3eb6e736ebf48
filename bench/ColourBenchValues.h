#pragma once
// The values both colour-by-value benchmarks colour: half in the range 0..3, half wrapped from
// up to a billion ranges away on either side.

#include <vector>

namespace colour_bench_values {

inline std::vector<double> SpreadValues(int nCalls)
{
    std::vector<double> values;
    values.reserve(static_cast<size_t>(nCalls));
    for (int i = 0; i < nCalls; ++i) {
        const double t = (i % 1000) / 1000.0;
        values.push_back(i % 2 == 0 ? 3 * t : (i % 4 == 1 ? 1 : -1) * (3e9 * t + 1.25));
    }
    return values;
}

} // namespace colour_bench_values
