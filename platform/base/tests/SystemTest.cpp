/*
 * Checks the system calls that report errors, names and ids, and the debug macros beside them.
 * Expected values come from POSIX calls such as getpwuid and getpid. The trace test changes an
 * environment variable of the whole process and removes it at the end.
 */
#include "platform/base/System.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/base/Debug.h"
#include "platform/base/String.h"

TEST(System, LastErrorIsKeptPerThread)
{
    SetLastError(ERROR_ACCESS_DENIED);
    // Starts at 1 so that the expected 0 can only have come from the new thread, which is joined
    // before the value is read.
    DWORD dwOther = 1;
    std::thread([&] {
        dwOther = GetLastError();
        SetLastError(ERROR_DISK_FULL);
    }).join();
    EXPECT_EQ(dwOther, ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(ErrorCodeFromErrno(ENOENT), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ErrorCodeFromErrno(ENOSPC), ERROR_DISK_FULL);
}

TEST(System, UserAndComputerNamesReportSizesAsTheCallsDo)
{
    const passwd* pEntry = getpwuid(getuid());
    ASSERT_NE(pEntry, nullptr);
    const CString strUser = Utf8ToUtf16(pEntry->pw_name);
    WCHAR szName[UNLEN + 1];
    DWORD cch = UNLEN + 1;
    ASSERT_TRUE(GetUserNameW(szName, &cch));
    EXPECT_TRUE(strUser == szName);
    EXPECT_EQ(cch, static_cast<DWORD>(strUser.GetLength() + 1)); // with the terminator
    DWORD cchShort = 1;
    EXPECT_FALSE(GetUserNameW(szName, &cchShort));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // The failed call reports the size needed, terminator included, so a caller can allocate and
    // try again.
    EXPECT_EQ(cchShort, cch);

    WCHAR szComputer[256];
    DWORD cchComputer = 256;
    ASSERT_TRUE(GetComputerNameW(szComputer, &cchComputer));
    EXPECT_EQ(cchComputer, std::char_traits<char16_t>::length(szComputer)); // without the terminator
    EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
    EXPECT_NE(GetCurrentThreadId(), 0u);
}

TEST(Debug, TraceWritesOnlyWhenSwitchedOnAndBreaksOnlyUnderADebugger)
{
    unsetenv("LUMORA_TRACE");
    testing::internal::CaptureStderr();
    TRACE(u"%s %d\n", u"对象", 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The switch must take effect although TRACE has already run once with it off.
    setenv("LUMORA_TRACE", "1", 1);
    testing::internal::CaptureStderr();
    TRACE(u"%s %d\n", u"对象", 2);
    TRACE("narrow %d\n", 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "对象 2\nnarrow 3\n");
    unsetenv("LUMORA_TRACE");
    int nCalls = 0;
    // The expression has a side effect, which must happen exactly once.
    VERIFY(++nCalls == 1);
    EXPECT_EQ(nCalls, 1);
    // The tests do not run under a tracer, so breaking is a no-op that returns.
    if (!IsDebuggerPresent())
        DebugBreak();
    SUCCEED();
}

TEST(DebugDeathTest, AFailedAssertionNamesTheExpressionAndStops)
{
    // The assertion ends a child process, not the test program. The pattern is a regular
    // expression, hence the escaped plus.
    EXPECT_DEATH(ASSERT(1 + 1 == 3), "1 \\+ 1 == 3");
}
