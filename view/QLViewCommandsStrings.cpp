// The texts of the editing view's commands.

#include "platform/base/Resource.h"

namespace qlview_command_strings {
const StringTableEntry kQLViewCommandStrings[] = {
    {102, u"建立对象失败。请确认该对象已被注册入系统。"},
};
} // namespace qlview_command_strings

LUMORA_REGISTER_STRINGS(qlview_command_strings::kQLViewCommandStrings);
