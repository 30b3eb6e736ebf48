// The texts of the board's area fills.

#include "platform/base/Resource.h"

namespace pg_fill_strings {
const StringTableEntry kPgFillStrings[] = {
    {1385, u"区域的交集(&A)"},
    {1386, u"区域的并集(&O)"},
    {1387, u"区域的异或(&X)"},
    {1388, u"区域相减(&D)"},
    {1389, u"选择区域组合方式"},
    {35823, u"几何填充"},
    {35824, u"几何点组成的多边形填充"},
    {35825, u"几何区域逻辑运算后的填充"},
};
} // namespace pg_fill_strings

LUMORA_REGISTER_STRINGS(pg_fill_strings::kPgFillStrings);
