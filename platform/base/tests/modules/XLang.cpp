// A language library for the resource tests: strings in language 1033 for some of the
// program's ids.

#include "platform/base/Resource.h"

namespace {
const StringTableEntry kXLangStrings[] = {
    {61901, u"Object %d"},
    {61903, u"Only in the library"},
};
} // namespace

extern "C" const LUMORA_STRING_TABLE LumoraStringTable = {1033, 2, kXLangStrings};
