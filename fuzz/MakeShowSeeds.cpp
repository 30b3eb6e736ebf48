// Writes the seed corpus of the show fuzz target: each seed document behind a few key
// scripts. Usage: MakeShowSeeds <output folder>.

#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/FuzzSetup.h"
#include "fuzz/ShowFuzzSupport.h"

// Each document is paired with each of the three scripts, and every pair becomes one file: a
// length byte, the script, then the document. With the eight-byte script the document starts at
// offset 9, with the empty one at offset 1. The first file that cannot be opened or fully written
// ends the run with 1, leaving earlier seeds in place.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeShowSeeds <output folder>\n");
        return 2;
    }
    const std::string& strScratch = PrepareFuzzEnvironment();
    const std::vector<std::vector<unsigned char>> arrScripts = {{}, {0, 1, 2, 3}, {0x85, 2, 4, 0x90, 5, 6, 1, 9}};
    int nWritten = 0;
    for (const auto& deck : MakeShowSeedDocuments(strScratch)) {
        for (const auto& script : arrScripts) {
            std::vector<unsigned char> seed;
            // One byte holds the length, so a script must stay within 255 bytes.
            seed.push_back(static_cast<unsigned char>(script.size()));
            seed.insert(seed.end(), script.begin(), script.end());
            seed.insert(seed.end(), deck.begin(), deck.end());
            // The count runs on across documents: the second document's empty script gives seed-3.
            const std::string strPath = std::string(argv[1]) + "/seed-" + std::to_string(nWritten++);
            std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
            if (pFile == nullptr || std::fwrite(seed.data(), 1, seed.size(), pFile) != seed.size()) {
                std::fprintf(stderr, "cannot write %s\n", strPath.c_str());
                return 1;
            }
            std::fclose(pFile);
        }
    }
    // Having no documents at all counts as failure.
    return nWritten > 0 ? 0 : 1;
}
