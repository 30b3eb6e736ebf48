// The texts of the magnetic field, coil, dial and sound wave sheets.

#include "platform/base/Resource.h"

namespace field_symbol_strings {
const StringTableEntry kFieldSymbolStrings[] = {
    {1277, u" 毫米"},
    {1278, u" 度"},
    {1324, u"轮廓"},
    {1326, u"刻度线"},
    {1327, u"背景"},
    {1329, u"旋转"},
    {1331, u"自定义部件"},
    {1357, u"自定义大小"},
    {1363, u"类型转换"},
    {1365, u"箭头"},
    {1383, u"波间隙"},
    {1461, u"电磁线圈1"},
    {1462, u"电磁线圈 2"},
    {1463, u"电磁线圈 3"},
    {1464, u"电磁线圈 4"},
    {1465, u"电磁线圈 5"},
    {1466, u"电磁线圈 6"},
    {1467, u"线圈匝数"},
    {1468, u"电磁线圈 7"},
    {34066, u"自定义"},
};
} // namespace field_symbol_strings

LUMORA_REGISTER_STRINGS(field_symbol_strings::kFieldSymbolStrings);
