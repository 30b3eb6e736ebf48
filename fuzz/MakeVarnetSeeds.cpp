// Writes the seeds of the colour-by-value fuzz target into the folder given: settings of each
// mode and cycle, a reversed and an empty range, each followed by values inside, at the ends,
// far outside and not finite.

#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "legacydialogs/VarnetRecords.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeVarnetSeeds <colour folder>\n");
        return 2;
    }
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> values = {0, 1, 1.5, 3, -0.5, 4.25, 1e9, -1e308, 1e308, inf, -inf,
                                        std::numeric_limits<double>::quiet_NaN()};
    const PARAMCOLOR settings[] = {
        {0, 0, 0, 3, 0, 0}, {0, 0, 0, 3, 1, 0}, {0, 0, 0, 3, 2, 0}, {1, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 2, 0},
        {0, 0, 10, 0, 1, 0}, {1, 0, 2, 2, 1, 0}, {0, 0, 0, 1e-300, 2, 0}, {5, 0, -1e308, 1e308, 7, 0},
    };
    int n = 0;
    for (const PARAMCOLOR& s : settings) {
        std::ofstream out(std::string(argv[1]) + "/colour-" + std::to_string(n++), std::ios::binary);
        out.write(reinterpret_cast<const char*>(&s), sizeof(s));
        out.write(reinterpret_cast<const char*>(values.data()), std::streamsize(values.size() * sizeof(double)));
    }
    return 0;
}
