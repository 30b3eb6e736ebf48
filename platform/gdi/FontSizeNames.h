#pragma once
// The font sizes users pick by name: the Chinese named sizes (初号 .. 八号) followed by the
// usual point sizes, each with its size in tenths of a point. The document's size names and
// the font dialog's size list read this one table; the names are in use under the Chinese
// user interface only.

#include "platform/base/WinTypes.h"

namespace lumora::fontsizes {

constexpr int kEntryCount = 32;
// The Chinese names come first; the plain point sizes start here.
constexpr int kPlainFirst = 16;
constexpr LANGID kNamesLanguage = 2052;

// The entries' names, in table order (kEntryCount of them).
const LPCWSTR* Names();
// The entries' sizes in tenths of a point, in the same order.
const int* Decipoints();

// The first entry in use under a user-interface language: 0 when the Chinese names are
// listed, kPlainFirst otherwise.
int FirstEntryFor(LANGID wLanguage);
// The entry carrying the name, from nFirst on; -1 when none does.
int FindEntry(LPCWSTR pszName, int nFirst = 0);

} // namespace lumora::fontsizes
