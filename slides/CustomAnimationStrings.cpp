// The texts of the custom animation page and its all-effects dialog. The captions it shares
// with the effect options sheet are registered there.

#include "platform/base/Resource.h"

namespace custom_animation_strings {
const StringTableEntry kCustomAnimationStrings[] = {
    {1719, u"单击鼠标开始"},
    {1720, u"与上一项同时开始"},
    {1721, u"从上一项之后开始"},
    {1729, u"添加效果"},
    {1730, u"更改"},
    {35561, u"进入(&E)"},
    {35562, u"强调(&M)"},
    {35563, u"退出(&X)"},
    {35564, u"动作路径(&P)"},
    {35565, u"其它效果(&M)..."},
};
} // namespace custom_animation_strings

LUMORA_REGISTER_STRINGS(custom_animation_strings::kCustomAnimationStrings);
