// The texts of the thumbnail grid.

#include "platform/base/Resource.h"

namespace page_browse_strings {
const StringTableEntry kPageBrowseStrings[] = {
    {1768, u"普通视图"},
    {1769, u"幻灯片浏览视图"},
    {1770, u"幻灯片放映（从当前幻灯片开始）"},
};
} // namespace page_browse_strings

LUMORA_REGISTER_STRINGS(page_browse_strings::kPageBrowseStrings);
