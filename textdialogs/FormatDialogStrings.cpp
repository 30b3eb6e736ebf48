// The texts of the font, character spacing, paragraph and tab-stop dialogs.

#include <iterator>

#include "platform/base/Resource.h"
#include "textdialogs/FormatDialogIds.h"

namespace format_dialog_strings {

// Pairs numeric string ids with Chinese texts in one constant array that serves two users. The
// registration macro below takes the whole array, and FormatDialogStringTable lends out the same
// rows together with their number.
const StringTableEntry kFormatDialogStrings[] = {
    {IDS_FORMAT_HUNDREDTHS_MM, u"%.2f 毫米"},
    {IDS_FORMAT_UNIT_MM, u" 毫米"},
    {1397, u"左对齐"},
    {1398, u"居中对齐"},
    {1399, u"右对齐"},
    {1400, u"两端对齐"},
    {1401, u"分散对齐"},
    {1402, u"顶端对齐"},
    {1403, u"中间对齐"},
    {1404, u"基线对齐"},
    {1405, u"底端对齐"},
    {1418, u"常规"},
    {1419, u"倾斜"},
    {1420, u"加粗"},
    {1421, u"倾斜 加粗"},
    {IDS_FONT_PREVIEW_SAMPLE, u"春风不渡玉门关"},
    {IDS_FONT_SHEET_CAPTION, u"字体设置"},
    {1850, u"标准"},
    {1851, u"加宽"},
    {1852, u"紧缩"},
    {IDS_PARAGRAPH_SHEET_CAPTION, u"段落"},
    {IDS_BAD_RIGHT_INDENT, u"右缩进不恰当!"},
    {IDS_BAD_FIRST_INDENT, u"首行缩进不恰当!"},
    {IDS_BAD_HANGING_INDENT, u"续行缩进不恰当!"},
    {IDS_BAD_SPACE_BEFORE, u"段前间距不恰当!"},
    {IDS_BAD_SPACE_AFTER, u"段后间距不恰当!"},
    {IDS_BAD_LINE_SPACING, u"行间距不恰当!"},
    {IDS_TAB_SHEET_CAPTION, u"设置制表位"},
};
LUMORA_REGISTER_STRINGS(kFormatDialogStrings);

} // namespace format_dialog_strings

// The count is taken from the array itself and so follows when rows are added. pnCount is written
// without a test and must point to a valid size_t. The rows stay in static storage: the caller
// must not free them.
const StringTableEntry* FormatDialogStringTable(size_t* pnCount)
{
    *pnCount = std::size(format_dialog_strings::kFormatDialogStrings);
    return format_dialog_strings::kFormatDialogStrings;
}
