// Writes the seed corpus of the about box's readers: "OEM.txt" files and build dates.
// Usage: MakeAboutSeeds <folder>.

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "fuzz/ReaderFuzzSupport.h"

// Returns 2 for a wrong argument count, 1 when at least one seed could not be written and 0
// otherwise.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeAboutSeeds <folder>\n");
        return 2;
    }
    // The lengths come from strlen, so a seed with a zero byte inside would be cut there.
    const char* const kSeeds[] = {
        "OEM Lumora\r\nOEM Lumora 6.0 Pro\r\n",
        "\xEF\xBB\xBF关于本机\n第二行\n第三行\n",
        "only one line",
        "Mar 18 2010",
        "Dec  1 2024",
        "Jan  5 1999",
        "Feb 29 2000",
    };
    bool bOk = true;
    for (size_t i = 0; i < std::size(kSeeds); ++i)
        bOk = WriteFuzzFile(std::string(argv[1]) + "/seed-" + std::to_string(i),
                            reinterpret_cast<const BYTE*>(kSeeds[i]), std::strlen(kSeeds[i])) && bOk;
    if (!bOk)
        std::fprintf(stderr, "MakeAboutSeeds: cannot write the seeds\n");
    return bOk ? 0 : 1;
}
