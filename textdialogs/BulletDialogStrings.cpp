// The texts of the bullets-and-numbering sheet, its pages and dialogs.

#include <iterator>

#include "platform/base/Resource.h"
#include "textdialogs/BulletDialogIds.h"

namespace bullet_dialog_strings {

// Several runs of ids are reached by adding an index to the first id, so their order is part of
// their meaning: IDS_BULLET_LEVEL_FIRST + 2 is 1753, the third level. A text inserted inside a run
// would shift the entries after it.
const StringTableEntry kBulletDialogStrings[] = {
    {IDS_BULLET_SHEET_CAPTION, u"项目符号和编号"},
    {IDS_BULLET_RESET, u"重新设置"},
    {IDS_BULLET_BAD_POSITION, u"度量值必须介于 -55.87 厘米和 55.87 厘米之间。"},
    {IDS_BULLET_POSITION_FORMAT, u"%.1f 厘米"},
    {IDS_BULLET_PICTURE_TITLE, u"图片项目符号"},
    {1736, u"无"},
    {1737, u"1, 2, 3, ..."},
    {1738, u"A, B, C, ..."},
    {1739, u"a, b, c, ..."},
    {1740, u"I, II, III, ..."},
    {1741, u"i, ii, iii, ..."},
    {1742, u"甲, 乙, 丙, ..."},
    {1743, u"子, 丑, 寅, ..."},
    {1744, u"甲子, 乙丑, 丙寅, ..."},
    {1745, u"壹, 贰, 叁, ..."},
    {1746, u"一, 二, 三, ..."},
    {1747, u"(1),(2),(3), ..."},
    {1748, u"左对齐"},
    {1749, u"居中"},
    {1750, u"右对齐"},
    {1751, u"第一级别"},
    {1752, u"第二级别"},
    {1753, u"第三级别"},
    {1754, u"第四级别"},
    {1755, u"第五级别"},
    {1756, u"第六级别"},
    {1757, u"第七级别"},
    {1758, u"第八级别"},
    {1759, u"第九级别"},
    {1760, u"无列表"},
    {1761, u"1 / 1.1 / 1.1.1"},
    {1762, u"1 / 1.1 / 1.1.1(缩进)"},
    {IDS_BULLET_LEVEL_N, u"级别%d"},
    {IDS_BULLET_NEED_NAME, u"请输入列表样式名称"},
    {IDS_BULLET_CHAPTER, u"第%1章"},
    {IDS_BULLET_HEADING, u"标题%2"},
    {IDS_BULLET_NONE, u"无"},
};
LUMORA_REGISTER_STRINGS(kBulletDialogStrings);

} // namespace bullet_dialog_strings

// Hands out the same static table that is registered above, so the caller must not free it. The
// number of entries is written to pnCount without a check, so the pointer must not be null.
const StringTableEntry* BulletDialogStringTable(size_t* pnCount)
{
    *pnCount = std::size(bullet_dialog_strings::kBulletDialogStrings);
    return bullet_dialog_strings::kBulletDialogStrings;
}
