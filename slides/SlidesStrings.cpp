// The texts of the page containers and their records.

#include "platform/base/Resource.h"

namespace slides_strings {
const StringTableEntry kSlidesStrings[] = {
    {1390, u"不能显示的高版本对象，请升级您的软件版本！"},
    {1776, u"自定义设计模板"},
    {1865, u"基本对象"},
};
} // namespace slides_strings

LUMORA_REGISTER_STRINGS(slides_strings::kSlidesStrings);
