// The texts of the line and point sheets.

#include "platform/base/Resource.h"

namespace ag_line_page_strings {
const StringTableEntry kAgLinePageStrings[] = {
    {1313, u"点"},
    {32823, u"方程"},
};
} // namespace ag_line_page_strings

LUMORA_REGISTER_STRINGS(ag_line_page_strings::kAgLinePageStrings);
