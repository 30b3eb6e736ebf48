// The strings of the 3-D graphs: the faults of the surface formula language, the graph's name
// and the texts of its sheets.

#include "platform/base/Resource.h"

namespace graph3d_strings {
const StringTableEntry kGraph3DStrings[] = {
    {237, u"方程曲面"},
    {238, u"表达式不能为空"},
    {239, u"右括弧个数多余左括弧个数"},
    {242, u"输入了连续的运算符或括号"},
    {243, u"数字中出现了多个小数点"},
    {245, u"非法字符"},
    {247, u"左右括弧不匹配"},
    {248, u"表达式有误\r\n"},
    {251, u"y=arcsinx (-1<< x <<1)"},
    {254, u"y=arccosx (-1<< x <<1)"},
    {257, u"y=lnx (x>0)"},
    {295, u"y=logx (x>0)"},
    {297, u"函数取值范围非法\r\n"},
    {299, u"y=sqrt(x) (x>=0)"},
    {300, u"除数为零"},
    {301, u"函数使用非法"},
    {303, u"计算结果溢出"},
    {305, u"运算符使用非法"},
    {307, u"\r\n错误之处是 "},
    {309, u"\r\n溢出之处在"},
    {310, u"三维坐标轴"},
    {311, u"三维解析几何图形"},
    {1362, u"X 轴线型"},
    {1536, u"Y 轴线型"},
    {1537, u"Z 轴线型"},
    {1538, u"X 轴刻度"},
    {1539, u"Y 轴刻度"},
    {1540, u"Z 轴刻度"},
    {1856, u"三维图形"},
};
} // namespace graph3d_strings

LUMORA_REGISTER_STRINGS(graph3d_strings::kGraph3DStrings);
