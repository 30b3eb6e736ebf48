// The texts of the line, fill and picture records.

#include "platform/base/Resource.h"

namespace graphics_strings {
const StringTableEntry kGraphicsStrings[] = {
    {1283, u"实线"},
    {1284, u"划线"},
    {1285, u"点线"},
    {1286, u"点划线"},
    {1287, u"双点划线"},
    {1288, u"三点划线"},
    {1289, u"间隙划线"},
    {1290, u"间隙点线"},
    {1291, u"间隙点划线"},
    {1292, u"间隙双点划线"},
    {1293, u"间隙三点划线"},
    {1294, u"空线 (无颜色线)"},
    {1857, u"组合对象"},
};
} // namespace graphics_strings

LUMORA_REGISTER_STRINGS(graphics_strings::kGraphicsStrings);
