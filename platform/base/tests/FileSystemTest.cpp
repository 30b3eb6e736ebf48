/*
 * Checks the Win32-style file calls against real files in a scratch folder: copying, moving,
 * deleting, folders, attributes and mask searches. Fixtures are made with standard streams and
 * POSIX calls, then the wide-character calls act on the same paths, so both views of the disk have
 * to agree. Failures are checked by their error code as well as their result. That code is read
 * straight after the failing call, because a later call may replace it.
 */
#include "platform/base/FileSystem.h"

#include <sys/stat.h>
#include <utime.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/System.h"
#include "platform/base/tests/ScratchFolder.h"

namespace filesystem_test {

// A file that cannot be opened also reads as an empty string, so comparing with a non-empty text
// is what proves the file exists.
std::string ReadAll(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream closes at the end of the statement, so the data is written out before the
// next call looks at the file. A failed write is not reported.
void WriteAll(const std::string& strPath, const std::string& strData)
{
    std::ofstream(strPath, std::ios::binary) << strData;
}

} // namespace filesystem_test

TEST(FileSystem, CopyKeepsTheWriteTimeAndRefusesAnExistingTargetWhenAsked)
{
    CScratchFolder folder;
    filesystem_test::WriteAll(folder.Native("a.txt"), "alpha");
    // The first value is the access time, the second the write time. A moment in 2001 cannot be
    // confused with the time of the copy itself.
    const utimbuf times{1000000000, 1000000000};
    utime(folder.Native("a.txt").c_str(), &times);
    filesystem_test::WriteAll(folder.Native("b.txt"), "beta");
    // The refusal must come before the target is touched, which is why its content is read again
    // below.
    EXPECT_FALSE(CopyFileW(folder.Wide("a.txt"), folder.Wide("b.txt"), /*bFailIfExists=*/TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(filesystem_test::ReadAll(folder.Native("b.txt")), "beta");
    EXPECT_TRUE(CopyFileW(folder.Wide("a.txt"), folder.Wide("b.txt"), /*bFailIfExists=*/FALSE));
    EXPECT_EQ(filesystem_test::ReadAll(folder.Native("b.txt")), "alpha");
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExW(folder.Wide("b.txt"), GetFileExInfoStandard, &data));
    EXPECT_EQ(CTime(data.ftLastWriteTime).GetTime(), 1000000000);
    // "alpha" has five bytes and the replaced "beta" had four, so the size also shows that the new
    // content arrived.
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_FALSE(CopyFileW(folder.Wide("missing"), folder.Wide("c.txt"), FALSE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // No half-made copies are left behind.
    WIN32_FIND_DATAW found;
    // By now one copy was refused, one succeeded and one failed for want of a source; none may
    // leave a temporary file.
    EXPECT_EQ(FindFirstFileW(folder.Wide(".~copy*"), &found), INVALID_HANDLE_VALUE);
}

TEST(FileSystem, MoveDeleteAndFolders)
{
    CScratchFolder folder;
    filesystem_test::WriteAll(folder.Native("one"), "1");
    filesystem_test::WriteAll(folder.Native("two"), "2");
    EXPECT_FALSE(MoveFileW(folder.Wide("one"), folder.Wide("two")));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // Replacing an existing target has to be asked for with the flag; the plain move above fails
    // and leaves both files.
    EXPECT_TRUE(MoveFileExW(folder.Wide("one"), folder.Wide("two"), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(filesystem_test::ReadAll(folder.Native("two")), "1");

    EXPECT_TRUE(CreateDirectoryW(folder.Wide("dir"), nullptr));
    EXPECT_FALSE(CreateDirectoryW(folder.Wide("dir"), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // Only the last part of the path is created, so a missing parent is an error here, unlike in
    // SHCreateDirectoryExW below.
    EXPECT_FALSE(CreateDirectoryW(folder.Wide("no/dir"), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(DeleteFileW(folder.Wide("dir")));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // This call returns its error code directly instead of through GetLastError. It creates a, b
    // and c in one go, and a second call reports that the folder is there.
    EXPECT_EQ(SHCreateDirectoryExW(nullptr, folder.Wide("dir/a/b/c"), nullptr), static_cast<int>(ERROR_SUCCESS));
    EXPECT_EQ(SHCreateDirectoryExW(nullptr, folder.Wide("dir/a/b/c"), nullptr), static_cast<int>(ERROR_ALREADY_EXISTS));
    // A file in the way gives a different code from an existing folder, and a relative path is
    // refused.
    EXPECT_EQ(SHCreateDirectoryExW(nullptr, folder.Wide("two"), nullptr), static_cast<int>(ERROR_FILE_EXISTS));
    EXPECT_EQ(SHCreateDirectoryExW(nullptr, u"relative\\dir", nullptr), static_cast<int>(ERROR_BAD_PATHNAME));
    // The folder still holds b, and removal does not descend; only the empty leaf c can go.
    EXPECT_FALSE(RemoveDirectoryW(folder.Wide("dir/a")));
    EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
    EXPECT_TRUE(RemoveDirectoryW(folder.Wide("dir/a/b/c")));
    // An exact comparison: a folder carries the directory bit alone, without the archive bit that
    // ordinary files show.
    EXPECT_EQ(GetFileAttributesW(folder.Wide("dir/a/b")), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesW(folder.Wide("dir/a/b/c")), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(DeleteFileW(folder.Wide("two")));
    EXPECT_FALSE(DeleteFileW(folder.Wide("two")));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(FileSystem, ReadOnlyIsTheWritePermission)
{
    CScratchFolder folder;
    filesystem_test::WriteAll(folder.Native("ro"), "r");
    EXPECT_EQ(GetFileAttributesW(folder.Wide("ro")), FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_TRUE(SetFileAttributesW(folder.Wide("ro"), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    // The hidden bit is dropped because only read-only is kept, as the write permission. The
    // archive bit is there before and after.
    EXPECT_EQ(GetFileAttributesW(folder.Wide("ro")), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(SetFileAttributesW(folder.Wide("ro"), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesW(folder.Wide("ro")), FILE_ATTRIBUTE_ARCHIVE);
}

TEST(FileSystem, FindMatchesMasksWithoutCaseInNameOrder)
{
    CScratchFolder scratch;
    mkdir(scratch.Native("find").c_str(), 0700);
    const std::string strFolder = scratch.Native("find");
    // Written out of order and in mixed case on purpose. A plain byte order would put "~LM2b.tmp"
    // before "~lm1A.TMP", since capitals have lower codes; the expected lists put 1A before 2b.
    for (const char* pszName : {"~lm1A.TMP", "~LM2b.tmp", "~lq3.TMP", "other.lmd", "noext"})
        filesystem_test::WriteAll(strFolder + "/" + pszName, "data");
    mkdir((strFolder + "/sub").c_str(), 0700);
    const CString strWide = Utf8ToUtf16(strFolder);
    auto Wide = [&](const char16_t* pszName) { return strWide + u"/" + pszName; };
    struct MaskCase {
        const char16_t* pszMask;
        std::vector<std::u16string> names;
    };
    // "*.*" also takes names without a dot, the two dot entries and the subfolder, and "noext.*"
    // matches a name with no extension. A question mark stands for one character, as the q in
    // "~lq3.TMP".
    const MaskCase kCases[] = {
        {u"~lm*", {u"~lm1A.TMP", u"~LM2b.tmp"}},
        {u"*.tmp", {u"~lm1A.TMP", u"~LM2b.tmp", u"~lq3.TMP"}},
        {u"*.*", {u".", u"..", u"noext", u"other.lmd", u"sub", u"~lm1A.TMP", u"~LM2b.tmp", u"~lq3.TMP"}},
        {u"noext.*", {u"noext"}},
        {u"~l?3.*", {u"~lq3.TMP"}},
    };
    for (const MaskCase& c : kCases) {
        SCOPED_TRACE(Utf16ToUtf8(c.pszMask));
        std::vector<std::u16string> names;
        CFileFind finder;
        BOOL bMore = finder.FindFile(strWide + u"\\" + c.pszMask);
        while (bMore) {
            // FindFile only tells that there is a match. FindNextFile has to run before the
            // getters, and its result tells whether another match follows, so the last match is
            // handled in a pass where bMore is already false.
            bMore = finder.FindNextFile();
            names.emplace_back(finder.GetFileName().View());
            if (finder.GetFileName() == u"sub") {
                EXPECT_TRUE(finder.IsDirectory());
            }
            if (finder.GetFileName() == u"other.lmd") {
                EXPECT_EQ(finder.GetLength(), 4u);
                EXPECT_TRUE(finder.GetFilePath() == strWide + u"\\other.lmd");
                EXPECT_FALSE(finder.IsDots());
            }
        }
        EXPECT_EQ(names, c.names);
    }
    WIN32_FIND_DATAW data;
    // No match in an existing folder and a missing folder give different codes.
    EXPECT_EQ(FindFirstFileW(Wide(u"nothing*"), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(FindFirstFileW(Wide(u"missing/*.*"), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    HANDLE hFind = FindFirstFileW(Wide(u"other.*"), &data);
    ASSERT_NE(hFind, INVALID_HANDLE_VALUE);
    // The first match was already delivered with the handle, so with a single match the next call
    // reports the end. The handle stays open until FindClose.
    EXPECT_FALSE(FindNextFileW(hFind, &data));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(hFind));
}
