/*
 * Follows a real child process from mapping a file to its end, and separately checks how byte
 * counts are written as kilobyte text. The child holds its mapping until the parent closes
 * fdRelease, so the parent decides when the search must find it and when the wait must time out or
 * succeed.
 */
#include "platform/base/ProcessStatus.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/base/tests/MappingChild.h"
#include "platform/base/tests/ScratchFolder.h"

namespace process_status_test {

TEST(ProcessStatus, AProcessMappingAFileIsFoundAndItsEndIsAwaitedWithoutSignals)
{
    CScratchFolder folder;
    const std::string strFile = folder.Native("held.so");
    const std::string strOther = folder.Native("other.so");
    std::ofstream(strFile) << std::string(8192, 'x');
    std::ofstream(strOther) << "y";
    int fdRelease = -1;
    const pid_t nChild = testprocess::StartMappingChild(strFile, fdRelease);
    ASSERT_GT(nChild, 0);

    std::vector<lumora::ProcessUse> arrUsers;
    // The child may not have mapped the file yet when the search starts, so it is repeated up to
    // 200 times at 10 ms, about two seconds.
    for (int i = 0; i < 200 && arrUsers.empty(); ++i) {
        arrUsers = lumora::FindProcessesMapping({strFile});
        if (arrUsers.empty())
            ::usleep(10000);
    }
    ASSERT_EQ(arrUsers.size(), 1u);
    EXPECT_EQ(arrUsers[0].nProcessId, static_cast<DWORD>(nChild));
    EXPECT_FALSE(arrUsers[0].strName.empty());
    EXPECT_TRUE(lumora::FindProcessesMapping({strOther}).empty());
    EXPECT_FALSE(lumora::WaitForProcessesToEnd({static_cast<DWORD>(nChild)}, 100)) << "still running";

    ::close(fdRelease);
    // This wait comes before waitpid, so a child that has ended but is not yet reaped must count
    // as ended.
    EXPECT_TRUE(lumora::WaitForProcessesToEnd({static_cast<DWORD>(nChild)}, 5000));
    int nStatus = 0;
    ASSERT_EQ(::waitpid(nChild, &nStatus, 0), nChild);
    EXPECT_EQ(WEXITSTATUS(nStatus), 0) << "the child mapped the file";
    EXPECT_TRUE(lumora::FindProcessesMapping({strFile}).empty());
}

TEST(ProcessStatus, KilobyteTextsRoundUpAndGroupThousands)
{
    // Each started 1024 bytes counts in full, so 1025 gives 2 KB. The five-gigabyte row does not
    // fit in 32 bits, and a negative size is shown as zero.
    const struct {
        LONGLONG nBytes;
        const char16_t* pszText;
    } cases[] = {{0, u"0 KB"}, {1, u"1 KB"}, {1024, u"1 KB"}, {1025, u"2 KB"}, {1048576, u"1,024 KB"},
                 {1073741824LL * 5, u"5,242,880 KB"}, {-7, u"0 KB"}};
    for (const auto& c : cases) {
        WCHAR szText[32];
        ASSERT_NE(StrFormatKBSizeW(c.nBytes, szText, 32), nullptr) << c.nBytes;
        EXPECT_EQ(std::u16string(szText), std::u16string(c.pszText)) << c.nBytes;
    }
    WCHAR szSmall[4];
    // "1,024 KB" needs nine characters with its terminator, so a buffer of four gives null.
    EXPECT_EQ(StrFormatKBSizeW(1048576, szSmall, 4), nullptr);
}

} // namespace process_status_test
