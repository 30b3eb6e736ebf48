/*
 * Starts this test program a second time to check that arguments arrive whole, and checks which
 * names are refused. The parent passes a marker path through the environment, the filter makes the
 * copy run the test that writes there, and the parent polls the file for the text.
 */
#include "platform/base/ProgramStart.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "platform/base/System.h"

namespace program_start_test {

constexpr const char* kMarkerVariable = "LUMORA_PROGRAM_START_MARKER";

// Run by the started copy of this program: writes its arguments to the marker file.
TEST(ProgramStart, StartedCopyWritesItsArguments)
{
    // In an ordinary run the variable is absent and the test is skipped.
    const char* pszMarker = std::getenv(kMarkerVariable);
    if (pszMarker == nullptr)
        GTEST_SKIP() << "only in a started copy";
    std::ofstream(pszMarker) << "started";
}

TEST(ProgramStart, AProgramOfTheProgramFolderStartsWithItsArgumentsUntouched)
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    // The process id keeps runs that share a folder apart.
    const std::string strMarker = std::string(pszRoot != nullptr && *pszRoot ? pszRoot : "/tmp") + "/program-start-" +
                                  std::to_string(::getpid());
    ::unlink(strMarker.c_str());
    ::setenv(kMarkerVariable, strMarker.c_str(), 1);
    // The variable is set before the start so that the copy inherits it, and removed afterwards so
    // that it does not linger in this process.
    DWORD dwProcessId = 0;
    // The filter arrives as one argument, with its shell characters left alone.
    ASSERT_TRUE(LumoraStartProgramInProgramFolder(
        u"platform_base_tests.exe", {u"--gtest_filter=ProgramStart.StartedCopyWritesItsArguments:$(false);x"}, &dwProcessId));
    ::unsetenv(kMarkerVariable);
    EXPECT_NE(dwProcessId, 0u);
    std::string strText;
    // Waits up to ten seconds, 200 rounds of 50 ms; a file that is absent or still empty leaves
    // strText empty and brings another round.
    for (int i = 0; i < 200 && strText.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(strMarker);
        std::getline(in, strText);
    }
    EXPECT_EQ(strText, "started");
    ::unlink(strMarker.c_str());
}

TEST(ProgramStart, OnlyPlainNamesOfProgramsInTheProgramFolderStart)
{
    // A name with a slash is invalid even where it leads to a real program. A plain name such as
    // sh is well formed but is not searched for outside the program folder.
    const struct {
        const char16_t* pszName;
        DWORD dwError;
    } kCases[] = {{u"../bin/platform_base_tests", ERROR_INVALID_NAME},
                  {u"/bin/sh", ERROR_INVALID_NAME},
                  {u"sh", ERROR_FILE_NOT_FOUND},
                  {u"Language", ERROR_FILE_NOT_FOUND},
                  {u"", ERROR_INVALID_NAME}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(&c - kCases);
        EXPECT_FALSE(LumoraStartProgramInProgramFolder(c.pszName, {}));
        EXPECT_EQ(GetLastError(), c.dwError);
    }
}

} // namespace program_start_test
