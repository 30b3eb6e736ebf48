// The texts of the colour scheme dialog.

#include "platform/base/Resource.h"

namespace color_scheme_strings {
const StringTableEntry kColorSchemeStrings[] = {
    {35567, u"编辑配色方案"},
};
} // namespace color_scheme_strings

LUMORA_REGISTER_STRINGS(color_scheme_strings::kColorSchemeStrings);
