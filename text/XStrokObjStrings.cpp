// The ink stroke's strings.

#include "platform/base/Resource.h"

namespace stroke_strings {
const StringTableEntry kStrokeStrings[] = {
    {1861, u"铅笔轨迹"},
};
} // namespace stroke_strings

LUMORA_REGISTER_STRINGS(stroke_strings::kStrokeStrings);
