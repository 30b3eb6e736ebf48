// The texts of the page containers and their records.

#include "platform/base/Resource.h"

namespace slides_strings {
const StringTableEntry kSlidesStrings[] = {
    {1390, u"不能显示的高版本对象，请升级您的软件版本！"},
    {1771, u"待应用的模版与已有母版对重名, 添加为新母版对吗? 否则将替换重名母版对."},
    {1772, u"重名母版为受保护母版, 确认替换?"},
    {1776, u"自定义设计模板"},
    {1865, u"基本对象"},
};
} // namespace slides_strings

LUMORA_REGISTER_STRINGS(slides_strings::kSlidesStrings);
