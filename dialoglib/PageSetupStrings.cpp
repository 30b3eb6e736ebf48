// The texts of the page setup, columns and picture format dialogs.

#include "dialoglib/PageSetupStrings.h"

#include <iterator>

#include "platform/base/Resource.h"

namespace page_setup_strings {

// The ids match the constants in PageSetupControls.h. 5138 to 5140 must stay consecutive and in
// the order of kFixedPapers, because CPaperTable::Fill adds the paper's index to the first id.
const StringTableEntry kStrings[] = {
    {5119, u"设置对象排版格式"},
    {5130, u"整篇文章"},
    {5131, u"本节"},
    {5132, u"左"},
    {5133, u"上"},
    {5134, u"右"},
    {5135, u"　　纸张方向改变可能会导致版面更改！\n\n　　请重新调整版面后再重新选择纸张方向．"},
    {5138, u"16 开(18.4 × 26厘米)"},
    {5139, u"32 开(13 × 18.4厘米)"},
    {5140, u"大 32 开(14 × 20.3厘米)"},
    {5141, u"自定义大小"},
    {5149, u"　　你选择的纸张不合理，可能会导致版面更改！\n\n　　请重新调整版面或选择其它的纸张．"},
    {5249, u"插入点之后"},
    {5250, u"所选文字"},
    {5306, u"页面设置"},
    {5346, u"基点外部线型"},
};

} // namespace page_setup_strings

// Adds at the end, so entries already in the vector keep their order.
void AppendPageSetupStrings(std::vector<StringTableEntry>& arrEntries)
{
    using page_setup_strings::kStrings;
    arrEntries.insert(arrEntries.end(), std::begin(kStrings), std::end(kStrings));
}
