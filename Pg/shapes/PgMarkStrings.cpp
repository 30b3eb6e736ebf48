// The texts of the board's angle marks, foot marks, arrows, Bezier curves and freehand lines.

#include "platform/base/Resource.h"

namespace pg_mark_strings {
const StringTableEntry kPgMarkStrings[] = {
    {1363, u"类型转换"},
    {1457, u"中间箭头"},
    {1458, u"中间箭头位置"},
    {1503, u"边 1"},
    {1504, u"边 2"},
    {1505, u"角"},
    {35807, u"角"},
    {35821, u"垂足"},
    {35822, u"角度标志"},
    {35826, u"贝塞儿曲线"},
    {35827, u"贝塞儿曲线"},
    {35829, u"由四个点确定的贝塞儿曲线"},
    {35830, u"手画线"},
    {35831, u"箭头"},
};
} // namespace pg_mark_strings

LUMORA_REGISTER_STRINGS(pg_mark_strings::kPgMarkStrings);
