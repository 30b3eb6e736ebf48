// Every scenario runs with the program's globals built, as the program builds them.
#include <gtest/gtest.h>

#include "program/ProgramGlobals.h"

namespace e2e {

class CProgramGlobalsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(InitProgramGlobals()); }
    void TearDown() override { ExitProgramGlobals(); }
};

[[maybe_unused]] ::testing::Environment* const g_pGlobals =
    ::testing::AddGlobalTestEnvironment(new CProgramGlobalsEnvironment);

} // namespace e2e
