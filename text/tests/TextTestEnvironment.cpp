// Registers the environment every test of the text tables runs in.

#include "text/tests/TextTestSupport.h"

namespace text_test {
[[maybe_unused]] ::testing::Environment* const g_pTextEnvironment =
    ::testing::AddGlobalTestEnvironment(new TextTestEnvironment);
} // namespace text_test
