// The texts of the chemical structure, 3-D and small geometry exports: the captions and group
// texts the exports load, and the texts the program's pages load under the program's ids
// (while the library is the resource module the pages find nothing else).

#include "dialoglib/StructExportStrings.h"

#include <algorithm>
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
    // The structure pages' units and ellipse marks under the program's ids.
    {1278, u" 度"},
    {7024, u"正常"},
    {7025, u"加号"},
    {7026, u"减号"},
    {34072, u"% 线宽"},
    // Small geometry: the polyline sheet, its refusal, and the connection piece's texts under
    // the program's ids.
    {5260, u"折线"},
    {5962, u"最多只能输入 %d 个点。"},
    {33958, u"左、右个数的总和不能小于3"},
    {33987, u" 个"},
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

// The 3-D pages' formula messages, carried from the program's table under its ids.
const UINT kProgramPageStrings[] = {237, 238, 239, 242, 243, 245, 247, 248, 251, 254, 257,
                                    295, 297, 299, 300, 301, 303, 305, 307, 309, 310, 311};
constexpr size_t kCarriedCount = std::size(kProgramPageStrings);
constexpr int kCarriedChars = 64;
// Filled once the library has started; the table points at them from the first.
char16_t g_aCarried[kCarriedCount][kCarriedChars] = {};

} // namespace struct_export_strings

void AppendStructExportStrings(std::vector<StringTableEntry>& arrEntries)
{
    using namespace struct_export_strings;
    arrEntries.insert(arrEntries.end(), std::begin(kStrings), std::end(kStrings));
    for (size_t n = 0; n < kCarriedCount; ++n)
        arrEntries.push_back({kProgramPageStrings[n], g_aCarried[n]});
}

void CarryStructPageStrings()
{
    using namespace struct_export_strings;
    for (size_t n = 0; n < kCarriedCount; ++n) {
        int nLength = 0;
        const char16_t* psz = LumoraFindString(kProgramPageStrings[n], &nLength);
        const int nCopied = psz != nullptr ? std::min(nLength, kCarriedChars - 1) : 0;
        std::copy_n(psz, nCopied, g_aCarried[n]);
        g_aCarried[n][nCopied] = 0;
    }
}
