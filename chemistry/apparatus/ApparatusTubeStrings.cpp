// The texts of the burettes, the pipette, the condenser and the delivery tubes.

#include "platform/base/Resource.h"

namespace apparatus_tube_strings {
const StringTableEntry kApparatusTubeStrings[] = {
    {1330, u"控制塞"},
    {1333, u"橡皮头立体线"},
    {1334, u"橡皮头"},
    {1337, u"蒸汽管"},
    {1338, u"橡皮管"},
    {1339, u"始端橡皮管"},
    {1340, u"中间橡皮管"},
    {1341, u"末端橡皮管"},
    {1356, u"导管的半径"},
    {1361, u"橡皮管长度"},
};
} // namespace apparatus_tube_strings

LUMORA_REGISTER_STRINGS(apparatus_tube_strings::kApparatusTubeStrings);
