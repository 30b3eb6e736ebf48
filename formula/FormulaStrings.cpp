// The strings of the formula editor.

#include "platform/base/Resource.h"

namespace formula_strings {
const StringTableEntry kFormulaStrings[] = {
    {1855, u"公式"},
};
} // namespace formula_strings

LUMORA_REGISTER_STRINGS(formula_strings::kFormulaStrings);
