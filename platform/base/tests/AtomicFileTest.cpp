#include "platform/base/AtomicFile.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

#include "platform/base/tests/ScratchFolder.h"

namespace {

std::string AtomicTestRead(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

int AtomicTestEntries(const std::string& strFolder)
{
    int nCount = 0;
    if (DIR* pDir = ::opendir(strFolder.c_str())) {
        while (dirent* pEntry = ::readdir(pDir))
            nCount += pEntry->d_name[0] != '.';
        ::closedir(pDir);
    }
    return nCount;
}

}  // namespace

TEST(AtomicFile, ThePreviousFileStaysWholeUntilTheNewOneIsCommitted)
{
    CScratchFolder scratch;
    const std::string strFolder = scratch.Native() + "/atomic";
    ::mkdir(strFolder.c_str(), 0700);
    const std::string strTarget = strFolder + "/doc.bin";
    ASSERT_TRUE(lumora::WriteFileAtomically(strTarget, "old", 3));
    {
        lumora::CAtomicFile file(strTarget);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("new contents", 12));
        EXPECT_EQ(AtomicTestRead(strTarget), "old");
        EXPECT_EQ(AtomicTestEntries(strFolder), 2);
        // Dropped without a commit: the old file stays and the new one is gone.
    }
    EXPECT_EQ(AtomicTestRead(strTarget), "old");
    EXPECT_EQ(AtomicTestEntries(strFolder), 1);
    lumora::CAtomicFile file(strTarget);
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("new contents", 12));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(AtomicTestRead(strTarget), "new contents");
    EXPECT_EQ(AtomicTestEntries(strFolder), 1);
}

TEST(AtomicFile, AFolderThatIsMissingFailsCleanly)
{
    CScratchFolder scratch;
    lumora::CAtomicFile file(scratch.Native() + "/no/such/folder/doc.bin");
    EXPECT_FALSE(file.Open());
    EXPECT_FALSE(file.Write("x", 1));
    EXPECT_FALSE(file.Commit());
}
