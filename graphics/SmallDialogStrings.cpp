// The texts of the small object dialogs, the point list sheet and the label dialog.

#include "platform/base/Resource.h"

namespace small_dialog_strings {
const StringTableEntry kSmallDialogStrings[] = {
    {1297, u"颜色和线条"},
    {1396, u"点的半径"},
    {7021, u"折线"},
    {33988, u" 段"},
};
} // namespace small_dialog_strings

LUMORA_REGISTER_STRINGS(small_dialog_strings::kSmallDialogStrings);
