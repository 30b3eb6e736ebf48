// Writes the seed corpus of the file-reference fuzz target: one valid input for every form,
// mode and record the target reads. Usage: MakeFileRefSeeds <output folder>.

#include <cstdio>
#include <string>

#include "fuzz/FileRefFuzzSupport.h"
#include "fuzz/FuzzSetup.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeFileRefSeeds <output folder>\n");
        return 2;
    }
    PrepareFuzzEnvironment();
    const uint8_t kSelectors[] = {0x00, 0x01, 0x02, 0x04, 0x05, 0x08, 0x09, 0x0A};
    for (uint8_t bySelector : kSelectors) {
        const std::vector<uint8_t> bytes = MakeFileRefSeed(bySelector);
        const std::string strPath = std::string(argv[1]) + "/seed-" + std::to_string(bySelector);
        std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
        if (pFile == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), pFile) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", strPath.c_str());
            return 1;
        }
        std::fclose(pFile);
    }
    return 0;
}
