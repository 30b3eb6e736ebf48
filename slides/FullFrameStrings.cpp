// The texts of the show window.

#include "platform/base/Resource.h"

namespace full_frame_strings {
const StringTableEntry kFullFrameStrings[] = {
    {35625, u"墨迹颜色\n墨迹颜色"},
};
} // namespace full_frame_strings

LUMORA_REGISTER_STRINGS(full_frame_strings::kFullFrameStrings);
