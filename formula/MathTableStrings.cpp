// The strings of the vertical-form arithmetic object, its sheet and its cell dialog.

#include "platform/base/Resource.h"

namespace math_table_strings {
// Code finds these texts by number, so an id must keep its meaning. The property sheet uses 1593
// to 1595 and 1598 by name but reaches 1596 and 1597 by adding 1 and 2 to 1595, so a search for
// those numbers misses that use.
const StringTableEntry kMathTableStrings[] = {
    {300, u"除数为零"},
    {1593, u"属性定制"},
    {1594, u"全局"},
    {1595, u"格子外框线型"},
    {1596, u"水平线线型"},
    {1597, u"辅助线线型"},
    {1598, u"线型"},
    {1599, u"算术表达式不能为空"},
    {1600, u"从这里开始是错误的："},
    {1601, u"出现多余的运算符"},
    {1602, u"结尾处多余的运算符："},
    {1603, u"不支持连乘"},
    {1604, u"不支持连减"},
    {1605, u"不支持连除"},
    {1606, u"不支持混和运算"},
    {1607, u"操作数超出最大范围“4294967167”"},
    {1608, u"运算结果超出最大范围“4294967167”"},
    {1609, u"运算结果不能为负"},
    {1610, u"出现非法字符"},
    {1631, u"最多只支持两个数质因数分解"},
    {1632, u"小数不支持质因数分解\t"},
    {1633, u"一个操作数不能有两个小数点"},
    {1634, u"小数乘法时，操作数有效位数不能超过9"},
    {1635, u"不规范的输入："},
    {1636, u"小数加减除时，操作数有效位数不能超过18"},
};
} // namespace math_table_strings

LUMORA_REGISTER_STRINGS(math_table_strings::kMathTableStrings);
