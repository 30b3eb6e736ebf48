// The texts of the editing view's editing commands.

#include "platform/base/Resource.h"

namespace qlview_edit_command_strings {
const StringTableEntry kQLViewEditCommandStrings[] = {
    {7990, u"this button has not impletement!"},
    {7991, u"所有文件 (*.*)|*.*||"},
};
} // namespace qlview_edit_command_strings

LUMORA_REGISTER_STRINGS(qlview_edit_command_strings::kQLViewEditCommandStrings);
