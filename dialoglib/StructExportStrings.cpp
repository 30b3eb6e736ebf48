// The texts of the chemical structure, 3-D and small geometry exports: the captions, group
// texts, sheet titles and refusals the exports load. The texts the program's pages load come
// with the attribute exports' carried strings.

#include "dialoglib/StructExportStrings.h"

#include <iterator>

#include "platform/base/Resource.h"

namespace struct_export_strings {

const StringTableEntry kStrings[] = {
    // Chemical structures.
    {5055, u"自定义部件"},
    {5094, u"标注字体"},
    {5262, u"正常"},
    {5263, u"加号"},
    {5264, u"减号"},
    {5341, u"化学键属性"},
    {5342, u"基点属性"},
    {5343, u"文本标注属性"},
    {5344, u"椭圆属性"},
    {5345, u"% 线宽"},
    {5346, u"基点外部线型"},
    {5347, u"基点内部填充"},
    {5348, u"椭圆外部线型"},
    {5349, u"椭圆内部标记线型"},
    {5350, u"椭圆内部填充"},
    {5360, u"立体化显示"},
    // Small geometry: the polyline sheet and its refusal.
    {5260, u"折线"},
    {5962, u"最多只能输入 %d 个点。"},
    // 3-D graphs.
    {5086, u"X 轴线型"},
    {5416, u"三维坐标轴"},
    {5417, u"Y 轴线型"},
    {5418, u"Z 轴线型"},
    {5419, u"X 轴刻度"},
    {5420, u"Y 轴刻度"},
    {5421, u"Z 轴刻度"},
    {5422, u"表达式有误\r\n"},
    {5960, u"三维曲面"},
    {5961, u"新建三维曲面"},
};

} // namespace struct_export_strings

void AppendStructExportStrings(std::vector<StringTableEntry>& arrEntries)
{
    using namespace struct_export_strings;
    arrEntries.insert(arrEntries.end(), std::begin(kStrings), std::end(kStrings));
}
