// The captions of the colour popup's boxes.

#include "platform/base/Resource.h"

namespace colour_strings {
const StringTableEntry kColourStrings[] = {
    {218, u"默认颜色"},
    {33985, u"更多颜色..."},
};
} // namespace colour_strings

LUMORA_REGISTER_STRINGS(colour_strings::kColourStrings);
