// The texts of the document object framework.

#include "platform/base/Resource.h"

namespace framework_strings {
const StringTableEntry kFrameworkStrings[] = {
    {1853, u"对象"},
};
} // namespace framework_strings

LUMORA_REGISTER_STRINGS(framework_strings::kFrameworkStrings);
