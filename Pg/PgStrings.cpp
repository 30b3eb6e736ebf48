// The texts of the geometry board and its elements.

#include "platform/base/Resource.h"

namespace pg_strings {
// Pairs each numeric id with its text, in ascending order and with no id twice. The \n inside a
// text is a line break, so it must survive any change of wording.
const StringTableEntry kPgStrings[] = {
    {1296, u"坐标轴属性"},
    {1393, u"文档中含有的高版本解析曲线将被忽略！\n升级软件后才能正确显示！"},
    {1448, u"刻度标注"},
    {1862, u"几何对象"},
    {33994, u"横轴"},
    {33995, u"纵轴"},
    {33996, u"横轴刻度"},
    {33997, u"纵轴刻度"},
    {33998, u"大刻度水平栅格"},
    {33999, u"小刻度水平栅格"},
    {34000, u"大刻度竖直栅格"},
    {34001, u"小刻度竖直栅格"},
    {35728, u"点"},
    {35729, u"线段"},
    {35730, u"⊙"},
    {35731, u"椭圆"},
    {35732, u"多边形"},
    {35735, u"△"},
    {35738, u"此对象是"},
    {35759, u"点的镜像"},
};
} // namespace pg_strings

LUMORA_REGISTER_STRINGS(pg_strings::kPgStrings);
