// The strings of the text tables.

#include "platform/base/Resource.h"

namespace text_strings {
const StringTableEntry kTextStrings[] = {
    {1266, u"宋体"},
    {1267, u"Times New Roman"},
};
} // namespace text_strings

LUMORA_REGISTER_STRINGS(text_strings::kTextStrings);
