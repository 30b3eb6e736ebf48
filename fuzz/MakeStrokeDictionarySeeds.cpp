// Writes the seed corpus of the stroke dictionary reader: synthetic dictionaries in the file's
// layout (十 and a character of five strokes; a character at the limits of 30 strokes and 1024
// points; one of 31 strokes) into the folder given.

#include <cstdio>
#include <string>
#include <vector>

#include "Pg/shapes/tests/StrokeTestDictionary.h"

int main(int argc, char** argv)
{
    using namespace stroketest;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    StrokeDictionaryEntry limits{0xB0A1, {}};
    for (int i = 0; i < 30; ++i) {
        // 29 boxes of 13 points and one of 1024 - 29 x 13 = 647 points (215 pieces and its start).
        std::vector<BYTE> stroke = BoxStroke(8 * (i % 30), 16, 8 * (i % 30) + 6, 240);
        if (i == 29)
            stroke.resize(2 * 647, 100);
        limits.arrStrokes.push_back(stroke);
    }
    StrokeDictionaryEntry tooMany = ColumnsEntry(0xB0A1, 31);
    const std::vector<std::pair<const char*, std::vector<StrokeDictionaryEntry>>> seeds = {
        {"shi-and-five.dic", {ShiEntry(), ColumnsEntry(kStrokeFirstCode, 5), ColumnsEntry(kStrokeLastCode, 3)}},
        {"limits.dic", {limits, ShiEntry()}},
        {"too-many.dic", {tooMany, ShiEntry()}},
    };
    for (const auto& [pszName, entries] : seeds)
        WriteBytes(folder / pszName, BuildStrokeDictionary(entries));
    return 0;
}
