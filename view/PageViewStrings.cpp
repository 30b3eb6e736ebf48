// The texts of the page view.

#include "platform/base/Resource.h"

namespace page_view_strings {
const StringTableEntry kPageViewStrings[] = {
    {1307, u"当前页是"},
    {33927, u"下一页"},
    {33928, u"上一页"},
};
} // namespace page_view_strings

LUMORA_REGISTER_STRINGS(page_view_strings::kPageViewStrings);
