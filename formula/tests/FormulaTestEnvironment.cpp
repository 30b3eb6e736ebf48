// The environment every formula test runs in: the text tables' folders and font list, and the
// registered object types.

#include "text/tests/TextTestSupport.h"

namespace formula_test {
[[maybe_unused]] ::testing::Environment* const g_pFormulaEnvironment =
    ::testing::AddGlobalTestEnvironment(new text_test::TextTestEnvironment);
} // namespace formula_test
