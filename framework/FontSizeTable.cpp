// The font-size names with their sizes, and the two lookups built from the entries in use.
#include "framework/UnitMapper.h"

#include <algorithm>

#include "platform/gdi/FontSizeNames.h"

namespace {

constexpr int kFontSizeEntries = lumora::fontsizes::kEntryCount;

// The size map holds at most one entry per table row, so fixed arrays serve. Names are looked
// up in the table itself, from nFirst on.
struct FontSizeMaps {
    int nFirst = lumora::fontsizes::kPlainFirst;
    int nSizeCount = 0;                       // entries in the size map, first name per size
    int sizes[kFontSizeEntries] = {};
    LPCWSTR sizeNames[kFontSizeEntries] = {};
};

FontSizeMaps& FontSizeTheMaps()
{
    static FontSizeMaps maps;
    return maps;
}

} // namespace

void InitFontSizeMaps(LANGID wLanguage)
{
    const LPCWSTR* pNames = lumora::fontsizes::Names();
    const int* pValues = lumora::fontsizes::Decipoints();
    FontSizeMaps& maps = FontSizeTheMaps();
    maps = FontSizeMaps();
    maps.nFirst = lumora::fontsizes::FirstEntryFor(wLanguage);
    for (int i = maps.nFirst; i < kFontSizeEntries; ++i) {
        const int size = DecipointsToUnits(pValues[i]);
        const int* begin = maps.sizes;
        const int* end = begin + maps.nSizeCount;
        if (std::find(begin, end, size) == end) {
            maps.sizes[maps.nSizeCount] = size;
            maps.sizeNames[maps.nSizeCount++] = pNames[i];
        }
    }
}

int GetFontSizeByName(LPCWSTR pszName)
{
    const FontSizeMaps& maps = FontSizeTheMaps();
    // Like the size map, the names are in use once InitFontSizeMaps has run.
    if (maps.nSizeCount == 0)
        return -1;
    const int nEntry = lumora::fontsizes::FindEntry(pszName, maps.nFirst);
    return nEntry >= 0 ? DecipointsToUnits(lumora::fontsizes::Decipoints()[nEntry]) : -1;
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
    *ppNames = lumora::fontsizes::Names() + first;
    return kFontSizeEntries - first;
}

int GetFontSizeValues(const int** ppValues)
{
    const int first = FontSizeTheMaps().nFirst;
    *ppValues = lumora::fontsizes::Decipoints() + first;
    return kFontSizeEntries - first;
}
