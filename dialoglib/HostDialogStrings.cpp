/*
 * Supplies the fixed texts of several host dialogs as id and text pairs, which one function
 * appends to the caller's list.
 */
#include "dialoglib/HostDialogStrings.h"

#include <iterator>

#include "platform/base/Resource.h"

namespace host_dialog_strings {

// Entries are grouped by dialog, not sorted by id: 5338 follows 5407, and 34037 comes before 5214.
// A binary search over them would fail. The text of 5244 takes two integers, in that order.
const StringTableEntry kStrings[] = {
    // Table dialogs.
    {5004, u"自动"},
    {5244, u"此处数值必须是：%d 或者 %d。"},
    {5246, u"表格边框"},
    {5247, u"常规"},
    {5248, u"单元格边框"},
    {5361, u"表格属性"},
    {5362, u"单元格属性"},
    {5405, u"边框"},
    {5406, u"文字边框底纹"},
    {5407, u"段落边框底纹"},
    // Graphics library.
    {5338, u"请输入标题"},
    // The item file checks, in the library's own texts.
    {34009, u"文件不存在!"},
    {34037, u"所选文件不是Lumora图形文件或者文件被破坏！"},
    // Stroke order and arithmetic.
    {5214, u"全局"},
    {5215, u"属性定制"},
    {5216, u"格子外框线型"},
    {5217, u"水平线线型"},
    {5225, u"辅助线线型"},
    {5425, u"闪动频率必须在 1 到 9 之间。"},
    {5426, u"闪动次数必须在 1 到 9 之间。"},
    {5432, u"汉字"},
    {5433, u"缺省颜色"},
    {5434, u"已画颜色"},
    {5435, u"未画颜色"},
    {5436, u"轮廓线"},
    {5437, u"外框线型"},
    {5438, u"背景填充"},
    {5439, u"显示笔划范围"},
    {5440, u"动画时汉字底色"},
};

} // namespace host_dialog_strings

// Existing entries stay in front, and ids are not checked for duplicates.
void AppendHostDialogStrings(std::vector<StringTableEntry>& arrEntries)
{
    using namespace host_dialog_strings;
    arrEntries.insert(arrEntries.end(), std::begin(kStrings), std::end(kStrings));
}
