// The texts of the selection commands and the creation tool.

#include "platform/base/Resource.h"

namespace select_command_strings {
const StringTableEntry kSelectCommandStrings[] = {
    {34037, u"所选文件不是Lumora图形文件或者文件被破坏！"},
    {35566, u"绘制自定义路径(&D)"},
};
} // namespace select_command_strings

LUMORA_REGISTER_STRINGS(select_command_strings::kSelectCommandStrings);
