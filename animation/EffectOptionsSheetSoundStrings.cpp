// The texts of the action-sound list that the effect page offers: no sound, stop the previous
// sound, the built-in sounds 2..20 and the browse entry. The slide transition page shows the
// same list under the same ids; an id registered twice keeps its first text, and the texts are
// equal.

#include "animation/EffectOptionsSheetStrings.h"

#include "platform/base/Resource.h"

namespace effect_sound_strings {
const StringTableEntry kEffectSoundStrings[] = {
    {1682, u"[无声音]"},
    {1683, u"[停止前一声音]"},
    {1684, u"爆炸"},
    {1685, u"抽气"},
    {1686, u"锤打"},
    {1687, u"打字机"},
    {1688, u"单击"},
    {1689, u"电压"},
    {1690, u"风铃"},
    {1691, u"风声"},
    {1692, u"鼓声"},
    {1693, u"鼓掌"},
    {1694, u"激光"},
    {1695, u"疾驰"},
    {1696, u"箭头"},
    {1697, u"收款机"},
    {1698, u"推动"},
    {1699, u"微风"},
    {1700, u"硬币"},
    {1701, u"炸弹"},
    {1702, u"照相机"},
    {1825, u"浏览..."},
};
} // namespace effect_sound_strings

LUMORA_REGISTER_STRINGS(effect_sound_strings::kEffectSoundStrings);
