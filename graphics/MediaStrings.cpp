// The texts of the picture and media objects.

#include "platform/base/Resource.h"

namespace media_strings {
const StringTableEntry kMediaStrings[] = {
    {1860, u"媒体对象"},
    {1864, u"图片"},
};
} // namespace media_strings

LUMORA_REGISTER_STRINGS(media_strings::kMediaStrings);
