// The environment every table test runs in: the text tables' folders and font list, and the
// registered object types.

#include "text/tests/TextTestSupport.h"

namespace table_test {
[[maybe_unused]] ::testing::Environment* const g_pTableEnvironment =
    ::testing::AddGlobalTestEnvironment(new text_test::TextTestEnvironment);
} // namespace table_test
