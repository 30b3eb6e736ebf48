// Writes the seed corpus of the e-mail history fuzz target. Usage: MakeEmailHistorySeeds <output folder>.

#include <cstdio>
#include <string>

#include "fuzz/FuzzSetup.h"
#include "fuzz/EmailHistoryFuzzSupport.h"
#include "fuzz/ReaderFuzzSupport.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeEmailHistorySeeds <output folder>\n");
        return 2;
    }
    PrepareFuzzEnvironment();
    const auto seeds = MakeEmailHistorySeeds();
    for (size_t i = 0; i < seeds.size(); ++i) {
        const std::string strPath = std::string(argv[1]) + "/seed-" + std::to_string(i);
        if (!WriteFuzzFile(strPath, seeds[i].data(), seeds[i].size())) {
            std::fprintf(stderr, "cannot write %s\n", strPath.c_str());
            return 1;
        }
    }
    return 0;
}
