// The texts of the lamps and burners, the flames and the water drop.

#include "platform/base/Resource.h"

namespace apparatus_heating_strings {
const StringTableEntry kApparatusHeatingStrings[] = {
    {1328, u"液体"},
    {1344, u"最外部"},
    {1345, u"次外部"},
    {1346, u"内焰"},
    {1347, u"中焰"},
    {1348, u"外焰"},
    {1349, u"火焰"},
    {1350, u"灯绳"},
};
} // namespace apparatus_heating_strings

LUMORA_REGISTER_STRINGS(apparatus_heating_strings::kApparatusHeatingStrings);
