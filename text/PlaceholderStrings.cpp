// The texts of the slide-layout placeholders and of untitled slides.

#include "platform/base/Resource.h"

namespace placeholder_strings {
// The ids are the values of the kIds constants in text/PlaceholderKinds.h and rise through the
// table, with gaps after 1648 and 1664. Entry 1728 takes one integer, which CollectSlideTitles
// fills with the page index plus one.
const StringTableEntry kPlaceholderStrings[] = {
    {1641, u"自动版式的标题区"},
    {1642, u"自动版式的对象区"},
    {1643, u"单击此处编辑母版标题样式"},
    {1644, u"单击此处编辑母版文本样式"},
    {1645, u"第二级"},
    {1646, u"第三级"},
    {1647, u"第四级"},
    {1648, u"第五级文本样式"},
    {1653, u"日期区"},
    {1654, u"页脚区"},
    {1655, u"页眉区"},
    {1656, u"<日期/时间>"},
    {1657, u"<页脚>"},
    {1658, u"<页眉>"},
    {1659, u"备注文本区"},
    {1660, u"数字区"},
    {1661, u"单击此处添加标题"},
    {1662, u"单击此处添加文本"},
    {1663, u"单击此处添加副标题"},
    {1664, u"<页码>"},
    {1728, u"幻灯片 %d"},
};
} // namespace placeholder_strings

LUMORA_REGISTER_STRINGS(placeholder_strings::kPlaceholderStrings);
