// Known folders of the formatting dialog tests point into the test root.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace textdialogs_test {

class TextDialogsTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        const std::string strRoot = std::string(pszRoot && *pszRoot ? pszRoot : "/tmp") + "/text-dialogs";
        setenv("XDG_DATA_HOME", (strRoot + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (strRoot + "/config").c_str(), 1);
    }
};

[[maybe_unused]] ::testing::Environment* const g_pEnvironment =
    ::testing::AddGlobalTestEnvironment(new TextDialogsTestEnvironment);

} // namespace textdialogs_test
