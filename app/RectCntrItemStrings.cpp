// The display name of embedded objects.

#include "platform/base/Resource.h"

namespace rect_cntr_item_strings {
const StringTableEntry kRectCntrItemStrings[] = {
    {1858, u"嵌入对象"},
};
} // namespace rect_cntr_item_strings

LUMORA_REGISTER_STRINGS(rect_cntr_item_strings::kRectCntrItemStrings);
