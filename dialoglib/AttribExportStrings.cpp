// The texts of the attribute exports: the captions, group texts, sheet titles and field
// names the exports load from the current resource module, and the texts the program's shared
// pages load, carried under the program's ids: while the library is the resource module the
// pages find nothing else.

#include "dialoglib/AttribExportStrings.h"

#include <algorithm>
#include <iterator>

#include "platform/base/Resource.h"

namespace attrib_export_strings {

const StringTableEntry kStrings[] = {
    {5001, u"%.2f 毫米"},
    {5002, u"%.2f 度"},
    {5022, u"自定义"},
    {5023, u"正多边形"},
    {5024, u"任意变形的多边形"},
    {5025, u"极坐标曲线"},
    {5026, u" 毫米"},
    {5027, u" 度"},
    {5029, u"设置属性"},
    {5030, u"坐标轴属性"},
    {5031, u"颜色和线条"},
    {5032, u"三角函数"},
    {5033, u"指数和对数函数"},
    {5034, u"一般函数"},
    {5038, u"圆锥曲线"},
    {5039, u"参数方程"},
    {5042, u"点"},
    {5045, u"填充"},
    {5053, u"旋转"},
    {5081, u"自定义大小"},
    {5087, u"类型转换"},
    {5099, u"箭头1"},
    {5100, u"箭头2"},
    {5104, u"连接线"},
    {5109, u"区域的交集(&A)"},
    {5110, u"区域的并集(&O)"},
    {5111, u"区域的异或(&X)"},
    {5112, u"区域相减(&D)"},
    {5113, u"选择区域组合方式"},
    {5120, u"点的半径"},
    {5172, u"刻度标注"},
    {5178, u"方程  "},
    {5179, u" 不正确。"},
    {5181, u"中间箭头"},
    {5182, u"中间箭头位置"},
    {5193, u"你根据已知条件不能构成一个三角形！"},
    {5227, u"边 1"},
    {5228, u"边 2"},
    {5229, u"角"},
    {5261, u"选择新扩展图形库的路径"},
    {5266, u"线型"},
    {5267, u"方程"},
    {5298, u"横轴"},
    {5299, u"纵轴"},
    {5300, u"横轴刻度"},
    {5301, u"纵轴刻度"},
    {5302, u"大刻度水平栅格"},
    {5303, u"小刻度水平栅格"},
    {5304, u"大刻度竖直栅格"},
    {5305, u"小刻度竖直栅格"},
    {5313, u"长度"},
    {5314, u"半径"},
    {5315, u"宽度"},
    {5322, u"透明度"},
    {5323, u"图片"},
    {5339, u"自定义"},
};

// Line ends, dash and unit names, the fill kinds, the tree sheet's fill group, the triangle
// page's units and refusal, the analytic creation sheets' titles and refusal.
const UINT kProgramPageStrings[] = {129,  175,  1276, 1277, 1294, 1299, 1300,  1301,  1303,  1304,  1313, 1321,
                                    1412, 1413, 1454, 1455, 1469, 1529, 32823, 33991, 33992, 33993,
                                    // The file properties sheet's times, sizes and statistics rows.
                                    33960, 33961, 33962, 33963, 33964, 33983, 34024, 34025, 34026, 34027, 34028,
                                    34029, 34030, 34031, 34032, 34033,
                                    // The apparatus type pages' units and the lamp page's symbols.
                                    1278, 33956, 33957, 33988, 35310,
                                    // Structure pages' units and ellipse marks, the connection
                                    // piece's unit and refusal, the 3-D pages' formula messages.
                                    7024, 7025, 7026, 34072, 33958, 33987, 237, 238, 239, 242, 243, 245, 247,
                                    248, 251, 254, 257, 295, 297, 299, 300, 301, 303, 305, 307, 309, 310, 311,
                                    // The stroke range page's display types, the stroke manager's
                                    // refusal, the graphics library tree's root.
                                    7053, 7054, 7055, 7056, 7057, 7058, 7059, 7062, 34046};

constexpr size_t kCarriedCount = std::size(kProgramPageStrings);
constexpr int kCarriedChars = 64;
// The carried texts, filled once the library has started; the table points at them from the
// first.
char16_t g_aCarried[kCarriedCount][kCarriedChars] = {};

} // namespace attrib_export_strings

void AppendAttribExportStrings(std::vector<StringTableEntry>& arrEntries)
{
    using namespace attrib_export_strings;
    arrEntries.insert(arrEntries.end(), std::begin(kStrings), std::end(kStrings));
    for (size_t n = 0; n < kCarriedCount; ++n)
        arrEntries.push_back({kProgramPageStrings[n], g_aCarried[n]});
}

void CarryProgramPageStrings()
{
    using namespace attrib_export_strings;
    for (size_t n = 0; n < kCarriedCount; ++n) {
        int nLength = 0;
        const char16_t* psz = LumoraFindString(kProgramPageStrings[n], &nLength);
        const int nCopied = psz != nullptr ? std::min(nLength, kCarriedChars - 1) : 0;
        std::copy_n(psz, nCopied, g_aCarried[n]);
        g_aCarried[n][nCopied] = 0;
    }
}
