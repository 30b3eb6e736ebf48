// Writes the seeds of the text-to-table recount fuzz target into the folder given: the engine's
// rows and columns, then the column counts typed, from the dialog's own 6 by 2 to counts that
// saturate the rows.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeText2TableSeeds <folder>\n");
        return 2;
    }
    const std::vector<std::vector<int32_t>> seeds = {
        {2, 6, 4},
        {2, 6, 1, 6, 1},
        {0x40000000, 3, 1, 2, 1},
        {-5, 7, 2, 0, -3, 1},
        {1, 0x7FFFFFFF, 1, 0x7FFFFFFF, 1},
        {0x7FFFFFFF, -1, 1},
    };
    int n = 0;
    for (const auto& seed : seeds) {
        std::ofstream out(std::string(argv[1]) + "/counts-" + std::to_string(n++), std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size() * sizeof(int32_t)));
    }
    return 0;
}
