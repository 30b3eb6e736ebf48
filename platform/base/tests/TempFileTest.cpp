/*
 * Checks where temporary files go, how they are named and who may open them. CScratchFolder points
 * TMPDIR into its own folder, so the expected path is known and the created files vanish with it.
 * Permissions are read back with stat, since the calls themselves do not report them.
 */
#include "platform/base/TempFile.h"

#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/base/Path.h"
#include "platform/base/System.h"
#include "platform/base/tests/ScratchFolder.h"

TEST(TempFile, GetTempPathEndsWithASeparatorAndReportsTheSizeNeeded)
{
    CScratchFolder folder;
    WCHAR szPath[MAX_PATH];
    const DWORD nLength = GetTempPathW(MAX_PATH, szPath);
    EXPECT_TRUE(CString(szPath) == folder.Wide("tmp/"));
    EXPECT_EQ(nLength, static_cast<DWORD>(folder.Wide("tmp/").GetLength()));
    WCHAR szShort[2];
    // A buffer that is too small gets the size needed, which is the length plus the terminator.
    EXPECT_EQ(GetTempPathW(2, szShort), nLength + 1);
}

TEST(TempFile, EachCallCreatesAnotherPrivateFile)
{
    CScratchFolder folder;
    WCHAR szFolder[MAX_PATH];
    GetTempPathW(MAX_PATH, szFolder);
    WCHAR szFirst[MAX_PATH], szSecond[MAX_PATH];
    // Only three characters of the prefix are used, so "~lmX" and "~lm" lead to the same start of
    // the name. The number 0 asks the call to choose one and create the file.
    const UINT nFirst = GetTempFileNameW(szFolder, u"~lmX", 0, szFirst);
    const UINT nSecond = GetTempFileNameW(szFolder, u"~lm", 0, szSecond);
    ASSERT_NE(nFirst, 0u);
    ASSERT_NE(nSecond, 0u);
    EXPECT_NE(std::u16string(szFirst), std::u16string(szSecond));
    for (const WCHAR* pszName : {szFirst, szSecond}) {
        const std::u16string strName(PathFindFileNameW(pszName));
        EXPECT_EQ(strName.substr(0, 3), u"~lm");
        EXPECT_EQ(strName.substr(strName.size() - 4), u".TMP");
        struct stat st;
        ASSERT_EQ(stat(lumora::NativePath(pszName).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(st.st_size, 0);
    }
}

TEST(TempFile, AGivenNumberOnlyFormsTheNameAndAMissingFolderFails)
{
    CScratchFolder folder;
    WCHAR szName[MAX_PATH];
    // The name takes the low 16 bits, ABCD, while the full number is returned. Nothing is created,
    // so the folder need not exist.
    EXPECT_EQ(GetTempFileNameW(u"/some/dir", u"~lq", 0x1ABCD, szName), 0x1ABCDu);
    EXPECT_EQ(std::u16string(szName), u"/some/dir/~lqABCD.TMP");
    EXPECT_EQ(GetTempFileNameW(folder.Wide("missing"), u"~lm", 0, szName), 0u);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(TempFile, PrivateFolderIsTheUsersAloneAndRefusesOneOpenToOthers)
{
    CScratchFolder folder;
    const CString strPrivate = lumora::PrivateTempFolder();
    ASSERT_FALSE(strPrivate.IsEmpty());
    struct stat st;
    ASSERT_EQ(lstat(lumora::NativePath(strPrivate).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A second call accepts the folder that is already there.
    EXPECT_TRUE(lumora::PrivateTempFolder() == strPrivate);
    // The same folder is refused once others can get in.
    chmod(lumora::NativePath(strPrivate).c_str(), 0777);
    EXPECT_TRUE(lumora::PrivateTempFolder().IsEmpty());
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}
