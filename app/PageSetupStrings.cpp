// The texts of the page set-up dialog's size list.

#include "platform/base/Resource.h"

namespace page_setup_strings {
// Supplies and registers the size list's texts. The ids run without gaps from kIdsFirstSlideSize,
// so the custom entry, index 12, is 1782 + 12 = 1794; keep them consecutive.
const StringTableEntry kPageSetupStrings[] = {
    {1782, u"全屏显示 (4:3)"},
    {1783, u"全屏显示 (16:9)"},
    {1784, u"全屏显示 (16:10)"},
    {1785, u"信纸 (8.5x11 英寸)"},
    {1786, u"分类帐纸张 (11x17 英寸)"},
    {1787, u"A3 (297x420 毫米)"},
    {1788, u"A4 (210x297 毫米)"},
    {1789, u"B4 (ISO) (250x353 毫米)"},
    {1790, u"B5 (ISO) (176x250 毫米)"},
    {1791, u"35 毫米幻灯片"},
    {1792, u"顶置"},
    {1793, u"横幅"},
    {1794, u"自定义"},
};
} // namespace page_setup_strings

LUMORA_REGISTER_STRINGS(page_setup_strings::kPageSetupStrings);
