// The texts of the editing view's object commands.

#include "platform/base/Resource.h"

namespace qlview_object_command_strings {
const StringTableEntry kQLViewObjectCommandStrings[] = {
    {7064, u"箭头属性"},
};
} // namespace qlview_object_command_strings

LUMORA_REGISTER_STRINGS(qlview_object_command_strings::kQLViewObjectCommandStrings);
