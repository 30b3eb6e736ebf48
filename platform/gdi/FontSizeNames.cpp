/*
 * Keeps the named font sizes in two parallel arrays and searches the names. A caller asks for the
 * first entry that applies to its language, looks a name up from there, and uses the index found
 * in both arrays, so their orders must match.
 */
#include "platform/gdi/FontSizeNames.h"

namespace lumora::fontsizes {

namespace {

constexpr LPCWSTR kFontSizeNameTable[kEntryCount] = {
    u"初号", u"小初", u"一号", u"小一", u"二号", u"小二", u"三号", u"小三",
    u"四号", u"小四", u"五号", u"小五", u"六号", u"小六", u"七号", u"八号",
    u"8",    u"9",    u"10",   u"11",   u"12",   u"14",   u"16",   u"18",
    u"20",   u"22",   u"24",   u"26",   u"28",   u"36",   u"48",   u"72",
};
// 小四 at index 9 and 12 at index 20 both give 120 here.
constexpr int kFontSizeDecipointTable[kEntryCount] = {
    420, 360, 260, 240, 220, 180, 160, 150, 140, 120, 105, 90, 75, 65, 55, 50,
    80,  90,  100, 110, 120, 140, 160, 180, 200, 220, 240, 260, 280, 360, 480, 720,
};

bool FontSizeNameEquals(LPCWSTR a, LPCWSTR b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    // The strings match only if both ended together, so 1 does not match 10.
    return *a == *b;
}

} // namespace

const LPCWSTR* Names() { return kFontSizeNameTable; }
const int* Decipoints() { return kFontSizeDecipointTable; }

int FirstEntryFor(LANGID wLanguage) { return wLanguage == kNamesLanguage ? 0 : kPlainFirst; }

int FindEntry(LPCWSTR pszName, int nFirst)
{
    if (!pszName || nFirst < 0)
        return -1;
    for (int i = nFirst; i < kEntryCount; ++i) {
        if (FontSizeNameEquals(kFontSizeNameTable[i], pszName))
            return i;
    }
    return -1;
}

} // namespace lumora::fontsizes
