// The strings of the pinyin dictionary and its reading choice.

#include "platform/base/Resource.h"

namespace pinyin_strings {
const StringTableEntry kPinYinStrings[] = {
    {3004, u"打开或读写拼音数据库文件失败！"},
    {3007, u"拼音库中没有 “%s” 这个字的拼音，你想向拼音库中添加这个字的拼音吗？\n\n是（添加）/否（跳过）"},
};
} // namespace pinyin_strings

LUMORA_REGISTER_STRINGS(pinyin_strings::kPinYinStrings);
