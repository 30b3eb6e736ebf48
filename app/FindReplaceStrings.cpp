// The texts of the find and replace sheet.

#include "platform/base/Resource.h"

namespace find_replace_strings {
const StringTableEntry kFindReplaceStrings[] = {
    {7015, u"查找和替换"},
    {7043, u"Lumora 已经搜索完文档。"},
};
} // namespace find_replace_strings

LUMORA_REGISTER_STRINGS(find_replace_strings::kFindReplaceStrings);
