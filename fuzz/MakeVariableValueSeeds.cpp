// Writes the seeds of the variable value fuzz target into the folder given: each quantity kind
// with units, precisions and the fold, with constant settings in and out of order, each
// followed by values inside, far outside and not finite.

#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "dialoglib/VariableDialogs.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeVariableValueSeeds <folder>\n");
        return 2;
    }
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> values = {0, 0.5, -2, 5, 25.4, 1e200, 2e200, -1e300, 1e308, inf, -inf,
                                        std::numeric_limits<double>::quiet_NaN()};
    const unsigned char kUnitKinds[][2] = {{0x20, 1}, {0xA0, 1}, {0xA1, 1}, {0xA2, 1}, {0x13, 1}, {0x12, 2},
                                           {0x50, 3}, {0x7F, 0}, {0x2F, 1}, {0xFF, 9}};
    CONSTVARPARAM reversed;
    reversed.dMinimum = 10;
    reversed.dMaximum = -10;
    reversed.dChange = -0.001;
    reversed.dPeriod = 0.01;
    reversed.nPrecision = 0;
    int n = 0;
    for (const auto& unitKind : kUnitKinds) {
        for (const CONSTVARPARAM& settings : {CONSTVARPARAM{}, reversed}) {
            std::ofstream out(std::string(argv[1]) + "/value-" + std::to_string(n++), std::ios::binary);
            out.write(reinterpret_cast<const char*>(unitKind), 2);
            out.write(reinterpret_cast<const char*>(&settings), sizeof(settings));
            out.write(reinterpret_cast<const char*>(values.data()), std::streamsize(values.size() * sizeof(double)));
        }
    }
    return 0;
}
