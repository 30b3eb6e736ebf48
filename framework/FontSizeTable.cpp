// The font-size names with their sizes, and the two lookups built from the entries in use.
#include "framework/UnitMapper.h"

#include <algorithm>

namespace {

constexpr int kFontSizeEntries = 32;
constexpr int kFontSizePlainFirst = 16;   // the plain point sizes follow the Chinese names
constexpr LANGID kFontSizeChineseLanguage = 2052;

constexpr LPCWSTR kFontSizeNames[kFontSizeEntries] = {
    u"初号", u"小初", u"一号", u"小一", u"二号", u"小二", u"三号", u"小三",
    u"四号", u"小四", u"五号", u"小五", u"六号", u"小六", u"七号", u"八号",
    u"8",    u"9",    u"10",   u"11",   u"12",   u"14",   u"16",   u"18",
    u"20",   u"22",   u"24",   u"26",   u"28",   u"36",   u"48",   u"72",
};
// Tenths of a point.
constexpr int kFontSizeValues[kFontSizeEntries] = {
    420, 360, 260, 240, 220, 180, 160, 150, 140, 120, 105, 90, 75, 65, 55, 50,
    80,  90,  100, 110, 120, 140, 160, 180, 200, 220, 240, 260, 280, 360, 480, 720,
};

// The maps hold at most one entry per table row, so fixed arrays serve.
struct FontSizeMaps {
    int nFirst = kFontSizePlainFirst;
    int nNameCount = 0;                       // entries in the name map
    LPCWSTR names[kFontSizeEntries] = {};
    int nameSizes[kFontSizeEntries] = {};     // document units
    int nSizeCount = 0;                       // entries in the size map, first name per size
    int sizes[kFontSizeEntries] = {};
    LPCWSTR sizeNames[kFontSizeEntries] = {};
};

FontSizeMaps& FontSizeTheMaps()
{
    static FontSizeMaps maps;
    return maps;
}

bool FontSizeSameText(LPCWSTR a, LPCWSTR b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

} // namespace

void InitFontSizeMaps(LANGID wLanguage)
{
    FontSizeMaps& maps = FontSizeTheMaps();
    maps = FontSizeMaps();
    maps.nFirst = wLanguage == kFontSizeChineseLanguage ? 0 : kFontSizePlainFirst;
    for (int i = maps.nFirst; i < kFontSizeEntries; ++i) {
        const int size = DecipointsToUnits(kFontSizeValues[i]);
        maps.names[maps.nNameCount] = kFontSizeNames[i];
        maps.nameSizes[maps.nNameCount++] = size;
        const int* begin = maps.sizes;
        const int* end = begin + maps.nSizeCount;
        if (std::find(begin, end, size) == end) {
            maps.sizes[maps.nSizeCount] = size;
            maps.sizeNames[maps.nSizeCount++] = kFontSizeNames[i];
        }
    }
}

int GetFontSizeByName(LPCWSTR pszName)
{
    if (!pszName)
        return -1;
    const FontSizeMaps& maps = FontSizeTheMaps();
    for (int i = 0; i < maps.nNameCount; ++i) {
        if (FontSizeSameText(maps.names[i], pszName))
            return maps.nameSizes[i];
    }
    return -1;
}

LPCWSTR GetFontSizeName(int nSize)
{
    const FontSizeMaps& maps = FontSizeTheMaps();
    for (int i = 0; i < maps.nSizeCount; ++i) {
        if (maps.sizes[i] == nSize)
            return maps.sizeNames[i];
    }
    return nullptr;
}

int GetFontSizeNames(const LPCWSTR** ppNames)
{
    const int first = FontSizeTheMaps().nFirst;
    *ppNames = kFontSizeNames + first;
    return kFontSizeEntries - first;
}

int GetFontSizeValues(const int** ppValues)
{
    const int first = FontSizeTheMaps().nFirst;
    *ppValues = kFontSizeValues + first;
    return kFontSizeEntries - first;
}
