// The texts of the iron stand, its clamps and rings, and the water trough.

#include "platform/base/Resource.h"

namespace apparatus_stand_strings {
const StringTableEntry kApparatusStandStrings[] = {
    {1325, u"立体线"},
    {1335, u"石棉网"},
    {1336, u"夹子"},
    {1351, u"铁杆"},
    {1352, u"底座"},
    {1357, u"自定义大小"},
};
} // namespace apparatus_stand_strings

LUMORA_REGISTER_STRINGS(apparatus_stand_strings::kApparatusStandStrings);
