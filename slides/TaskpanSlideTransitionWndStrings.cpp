// The texts of the slide transition page: the built-in sounds and the browse entry.

#include "platform/base/Resource.h"
#include "slides/ActionSounds.h"
#include "slides/TaskpanSlideTransitionWnd.h"

namespace slide_transition_strings {
// Ids run on from IDS_ACTION_SOUND_FIRST without a gap, so the offset is also the index in the
// table: offset 5 is 打字机, the sixth entry. Offsets 0 and 1 are bracketed choices rather than
// sounds, and the sounds start at offset 2. The browse entry has an id of its own. Inserting a
// sound in the middle would move every later sound to another id.
const StringTableEntry kSlideTransitionStrings[] = {
    {IDS_ACTION_SOUND_FIRST + 0, u"[无声音]"},
    {IDS_ACTION_SOUND_FIRST + 1, u"[停止前一声音]"},
    {IDS_ACTION_SOUND_FIRST + 2, u"爆炸"},
    {IDS_ACTION_SOUND_FIRST + 3, u"抽气"},
    {IDS_ACTION_SOUND_FIRST + 4, u"锤打"},
    {IDS_ACTION_SOUND_FIRST + 5, u"打字机"},
    {IDS_ACTION_SOUND_FIRST + 6, u"单击"},
    {IDS_ACTION_SOUND_FIRST + 7, u"电压"},
    {IDS_ACTION_SOUND_FIRST + 8, u"风铃"},
    {IDS_ACTION_SOUND_FIRST + 9, u"风声"},
    {IDS_ACTION_SOUND_FIRST + 10, u"鼓声"},
    {IDS_ACTION_SOUND_FIRST + 11, u"鼓掌"},
    {IDS_ACTION_SOUND_FIRST + 12, u"激光"},
    {IDS_ACTION_SOUND_FIRST + 13, u"疾驰"},
    {IDS_ACTION_SOUND_FIRST + 14, u"箭头"},
    {IDS_ACTION_SOUND_FIRST + 15, u"收款机"},
    {IDS_ACTION_SOUND_FIRST + 16, u"推动"},
    {IDS_ACTION_SOUND_FIRST + 17, u"微风"},
    {IDS_ACTION_SOUND_FIRST + 18, u"硬币"},
    {IDS_ACTION_SOUND_FIRST + 19, u"炸弹"},
    {IDS_ACTION_SOUND_FIRST + 20, u"照相机"},
    {IDS_SOUND_BROWSE, u"浏览..."},
};
} // namespace slide_transition_strings

LUMORA_REGISTER_STRINGS(slide_transition_strings::kSlideTransitionStrings);
