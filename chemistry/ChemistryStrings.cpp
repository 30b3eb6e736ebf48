// The texts of the chemical structures.

#include "platform/base/Resource.h"

namespace chemistry_strings {
// Pairs numeric string ids with their UTF-16 texts and hands the table to the registration macro.
// Each id occurs once, in ascending order.
const StringTableEntry kChemistryStrings[] = {
    {1331, u"自定义部件"},
    {1370, u"标注字体"},
    {1445, u"文档中含有高版本的化学对象，\n升级软件后才能打开！"},
    {1854, u"高分子图形"},
    {7024, u"正常"},
    {7025, u"加号"},
    {7026, u"减号"},
    {34068, u"化学键属性"},
    {34069, u"基点属性"},
    {34070, u"文本标注属性"},
    {34071, u"椭圆属性"},
    {34072, u"% 线宽"},
    {34073, u"基点外部线型"},
    {34074, u"基点内部填充"},
    {34075, u"椭圆外部线型"},
    {34076, u"椭圆内部标记线型"},
    {34077, u"椭圆内部填充"},
    {34087, u"立体化显示"},
    {34088, u"找不到化学库模板文件或者模板文件被损坏！"},
};
} // namespace chemistry_strings

// Stands outside the namespace, hence the qualified table name.
LUMORA_REGISTER_STRINGS(chemistry_strings::kChemistryStrings);
