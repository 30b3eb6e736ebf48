// The strings of the text tables.

#include "platform/base/Resource.h"

namespace text_strings {
const StringTableEntry kTextStrings[] = {
    {1266, u"宋体"},
};
} // namespace text_strings

LUMORA_REGISTER_STRINGS(text_strings::kTextStrings);
