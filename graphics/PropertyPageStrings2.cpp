// The texts of the fill and arrow pages.

#include "platform/base/Resource.h"

namespace property_page_strings2 {
const StringTableEntry kPropertyPageStrings2[] = {
    {33991, u"不填充"},
    {33992, u"纯色填充"},
    {33993, u"网纹填充"},
};
} // namespace property_page_strings2

LUMORA_REGISTER_STRINGS(property_page_strings2::kPropertyPageStrings2);
