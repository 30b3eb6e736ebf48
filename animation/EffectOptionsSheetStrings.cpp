// The texts of the effect options sheet: captions, the after-animation, text sending, start,
// repeat and text grouping choices.

#include "animation/EffectOptionsSheetStrings.h"

#include "platform/base/Resource.h"

namespace effect_options_strings {
const StringTableEntry kEffectOptionsStrings[] = {
    {1703, u"整批发送"},
    {1704, u"按字/词"},
    {1705, u"按字母"},
    {1706, u"单击时"},
    {1707, u"之前"},
    {1708, u"之后"},
    {1866, u"属性"},
    {1867, u"声音"},
    {1868, u"影片"},
    {1869, u"不变暗"},
    {1870, u"改变颜色..."},
    {1871, u"播放完动画后隐藏"},
    {1872, u"下次鼠标单击时隐藏"},
    {1873, u"无"},
    {1874, u"2"},
    {1875, u"3"},
    {1876, u"4"},
    {1877, u"5"},
    {1878, u"10"},
    {1879, u"直到下次点击"},
    {1880, u"直到幻灯片末尾"},
    {1881, u"作为一个对象"},
    {1882, u"所有段落同时"},
    {1883, u"按第一级段落"},
};
} // namespace effect_options_strings

LUMORA_REGISTER_STRINGS(effect_options_strings::kEffectOptionsStrings);
