// The texts of the editing view's clipboard commands.

#include "platform/base/Resource.h"

namespace qlview_clipboard_strings {
const StringTableEntry kQLViewClipboardStrings[] = {
    {61591, u"未格式化文本\n未经过任何格式化的文本"},
    {1452, u"Lumora 对象\n Lumora 对象"},
    {1453, u"Lumora 格式文字\n Lumora 格式的文字"},
};
} // namespace qlview_clipboard_strings

LUMORA_REGISTER_STRINGS(qlview_clipboard_strings::kQLViewClipboardStrings);
