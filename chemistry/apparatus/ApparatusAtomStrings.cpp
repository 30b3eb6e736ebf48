// The texts of the gas generator and the electron shell diagram.

#include "platform/base/Resource.h"

namespace apparatus_atom_strings {
const StringTableEntry kApparatusAtomStrings[] = {
    {1353, u"固体颗粒"},
    {1354, u"导管及活塞"},
    {1355, u"底部塞子"},
    {34061, u"元素外圆"},
    {34062, u"电子层"},
    {34063, u"元素符号字体"},
    {34064, u"角标字体"},
    {34065, u"电子数字体"},
};
} // namespace apparatus_atom_strings

LUMORA_REGISTER_STRINGS(apparatus_atom_strings::kApparatusAtomStrings);
