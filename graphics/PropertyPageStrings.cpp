// The texts of the object property sheet and its shared pages.

#include "platform/base/Resource.h"

namespace property_page_strings {
const StringTableEntry kPropertyPageStrings[] = {
    {215, u"缺省属性"},
    {1277, u" 毫米"},
    {1278, u" 度"},
    {1321, u"填充"},
    {1412, u"圆角"},
    {1413, u"方角"},
    {1529, u"无线头"},
};
} // namespace property_page_strings

LUMORA_REGISTER_STRINGS(property_page_strings::kPropertyPageStrings);
