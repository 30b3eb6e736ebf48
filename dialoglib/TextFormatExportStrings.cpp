#include "dialoglib/TextFormatExportStrings.h"

#include <iterator>

#include "platform/base/Resource.h"
#include "textdialogs/BulletDialogIds.h"
#include "textdialogs/FormatDialogIds.h"

namespace text_format_export_strings {

const StringTableEntry kStrings[] = {
    {5089, u"箭头"},
    {5150, u"春风不度玉门关"},
    {5180, u"项目符号和编号"},
    {5258, u"字体设置"},
    {5291, u"段落"},
    {5364, u"设置制表位"},
    {5415, u"数字必须介于 %d 和 %d 之间。"},
};

// The library's chapter preset of the multi-level page names its second level with a fixed
// heading, no number. It stands before the program's texts, so that it is the one found.
const StringTableEntry kOwnBulletTexts[] = {
    {IDS_BULLET_HEADING, u"标题1"},
};

void AppendTable(std::vector<StringTableEntry>& arrEntries, const StringTableEntry* pTable, size_t nCount)
{
    arrEntries.insert(arrEntries.end(), pTable, pTable + nCount);
}

} // namespace text_format_export_strings

void AppendTextFormatExportStrings(std::vector<StringTableEntry>& arrEntries)
{
    using namespace text_format_export_strings;
    arrEntries.insert(arrEntries.end(), std::begin(kStrings), std::end(kStrings));
    arrEntries.insert(arrEntries.end(), std::begin(kOwnBulletTexts), std::end(kOwnBulletTexts));
    size_t nCount = 0;
    const StringTableEntry* pBullets = BulletDialogStringTable(&nCount);
    AppendTable(arrEntries, pBullets, nCount);
    const StringTableEntry* pFormats = FormatDialogStringTable(&nCount);
    AppendTable(arrEntries, pFormats, nCount);
}
