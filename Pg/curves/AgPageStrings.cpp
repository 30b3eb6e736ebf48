// The texts of the analytic curve sheets.

#include "platform/base/Resource.h"

namespace ag_page_strings {
const StringTableEntry kAgPageStrings[] = {
    {1276, u"极坐标曲线"},
    {1299, u"三角函数"},
    {1300, u"指数和对数函数"},
    {1301, u"一般函数"},
    {1304, u"参数方程"},
    {1454, u"方程 "},
    {1455, u" 不正确。"},
};
} // namespace ag_page_strings

LUMORA_REGISTER_STRINGS(ag_page_strings::kAgPageStrings);
