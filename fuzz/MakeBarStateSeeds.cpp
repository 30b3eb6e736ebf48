// Writes the seed corpus of the bar state fuzz target. Usage: MakeBarStateSeeds <output folder>.

#include <cstdio>
#include <string>

#include "fuzz/BarStateFuzzSupport.h"
#include "fuzz/FuzzSetup.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeBarStateSeeds <output folder>\n");
        return 2;
    }
    PrepareFuzzEnvironment();
    const auto seeds = MakeBarStateSeeds();
    if (seeds.empty()) {
        std::fprintf(stderr, "no bar state seeds were made\n");
        return 1;
    }
    for (size_t i = 0; i < seeds.size(); ++i) {
        const std::string strPath = std::string(argv[1]) + "/seed-" + std::to_string(i);
        std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
        if (pFile == nullptr || std::fwrite(seeds[i].data(), 1, seeds[i].size(), pFile) != seeds[i].size()) {
            std::fprintf(stderr, "cannot write %s\n", strPath.c_str());
            return 1;
        }
        std::fclose(pFile);
    }
    return 0;
}
