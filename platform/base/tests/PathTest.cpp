/*
 * Checks how Windows-style names become native paths, where the known folders are found, and how
 * the split, join and shell calls treat both separators. The first two tests rest on a scratch
 * folder whose Native and Wide forms give the same place as narrow and UTF-16 text, so an answer
 * can be compared with a known location. The other two work on literal strings and fixed buffers,
 * several of which are edited in place and carry their text on to the next check.
 */
#include "platform/base/Path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/tests/ScratchFolder.h"

TEST(Path, WindowsStyleNamesMatchEachMissingComponentWithoutCase)
{
    CScratchFolder folder;
    mkdir(folder.Native("Language").c_str(), 0700);
    mkdir(folder.Native("Language/Sub").c_str(), 0700);
    std::ofstream(folder.Native("Language/Sub/LMR2052.dll")) << "x";
    const std::string strBase = folder.Native();
    struct NativeCase {
        const char16_t* pszTail;
        std::string strExpected;
    };
    // The second row differs from the disk in case at each step, and the answer takes the disk's
    // spelling. In the third, both folders are matched, but new.dll has no match and stays as
    // written.
    const NativeCase kCases[] = {
        {u"\\Language\\Sub\\LMR2052.dll", strBase + "/Language/Sub/LMR2052.dll"},
        {u"\\language\\SUB\\lmr2052.DLL", strBase + "/Language/Sub/LMR2052.dll"},
        {u"/LANGUAGE/sub/new.dll", strBase + "/Language/Sub/new.dll"},        // a file yet to be made
        {u"\\nothere\\Sub\\x.dll", strBase + "/nothere/Sub/x.dll"},            // kept once a folder is missing
    };
    for (const NativeCase& c : kCases) {
        SCOPED_TRACE(std::string(Utf16ToUtf8(c.pszTail)));
        EXPECT_EQ(lumora::NativePath(folder.Wide() + c.pszTail), c.strExpected);
    }
    // The drive letter is dropped, leaving a path from the root.
    EXPECT_EQ(lumora::NativePath(u"C:\\x\\y.lmd"), "/x/y.lmd");
}

TEST(Path, KnownFoldersFollowTheirEnvironmentVariables)
{
    CScratchFolder folder;
    // Nothing in this test sets a variable before these four checks, so they rely on the scratch
    // folder having set the environment up.
    EXPECT_TRUE(lumora::TempFolder() == folder.Wide("tmp"));
    EXPECT_TRUE(lumora::UserDataFolder() == folder.Wide("data"));
    EXPECT_TRUE(lumora::CommonDataFolder() == folder.Wide("common"));
    EXPECT_TRUE(lumora::ConfigFolder() == folder.Wide("config"));
    // Must come after the checks above. With both variables gone, user data falls back to
    // .local/share below the home folder, and common data to a LumoraCommon folder inside that.
    unsetenv("XDG_DATA_HOME");
    unsetenv("LUMORA_COMMON_DATA");
    EXPECT_TRUE(lumora::UserDataFolder() == folder.Wide("home/.local/share"));
    EXPECT_TRUE(lumora::CommonDataFolder() == folder.Wide("home/.local/share/LumoraCommon"));
    char szExe[4096] = {};
    // readlink writes no terminator; the zeroed buffer and the byte held back supply it.
    ASSERT_GT(readlink("/proc/self/exe", szExe, sizeof(szExe) - 1), 0);
    std::string strExe(szExe);
    EXPECT_EQ(Utf16ToUtf8(lumora::ProgramFolder()), strExe.substr(0, strExe.rfind('/')));
    WCHAR szCurrent[MAX_PATH];
    EXPECT_GT(GetCurrentDirectoryW(MAX_PATH, szCurrent), 0u);
    EXPECT_TRUE(lumora::CurrentFolder() == szCurrent);
}

TEST(Path, SplitAndMakePath)
{
    WCHAR szDrive[_MAX_DRIVE], szDir[_MAX_DIR], szName[_MAX_FNAME], szExt[_MAX_EXT];
    // The last dot of the file name starts the extension, so lesson.one stays together, and the
    // dot in v1.2 belongs to the folder. The folder part keeps its closing separator.
    _wsplitpath(u"C:\\docs\\v1.2\\lesson.one.lmd", szDrive, szDir, szName, szExt);
    EXPECT_EQ(std::u16string(szDrive), u"C:");
    EXPECT_EQ(std::u16string(szDir), u"\\docs\\v1.2\\");
    EXPECT_EQ(std::u16string(szName), u"lesson.one");
    EXPECT_EQ(std::u16string(szExt), u".lmd");
    // A null pointer skips a part that is not wanted.
    _wsplitpath(u"/tmp.d/file", nullptr, szDir, szName, szExt);
    EXPECT_EQ(std::u16string(szDir), u"/tmp.d/");
    EXPECT_EQ(std::u16string(szName), u"file");
    EXPECT_EQ(std::u16string(szExt), u"");
    WCHAR szPath[_MAX_PATH];
    // The missing slash and dot are added here; the next call already has both and gets no second
    // one.
    _wmakepath(szPath, nullptr, u"/srv/dir", u"name", u"png");
    EXPECT_EQ(std::u16string(szPath), u"/srv/dir/name.png");
    _wmakepath(szPath, u"D", u"\\x\\", u"y", u".bmp");
    EXPECT_EQ(std::u16string(szPath), u"D:\\x\\y.bmp");
}

TEST(Path, ShellHelpers)
{
    EXPECT_EQ(std::u16string(PathFindExtensionW(u"a\\b.c\\name.TXT")), u".TXT");
    // A dot before the last separator is no extension.
    EXPECT_EQ(std::u16string(PathFindExtensionW(u"a.dir/name")), u"");
    EXPECT_EQ(std::u16string(PathFindFileNameW(u"/x/y\\z.lmd")), u"z.lmd");
    EXPECT_TRUE(lumora::PathHasExtension(u"/x/Y.LMD", u".lmd"));
    EXPECT_TRUE(lumora::PathHasExtension(u"/x/Y.LMD", u"lmd"));
    EXPECT_FALSE(lumora::PathHasExtension(u"/x.lmd/Y", u"lmd"));
    EXPECT_TRUE(PathIsRelativeW(u"Language\\LMR2052.dll"));
    EXPECT_FALSE(PathIsRelativeW(u"/usr"));
    EXPECT_FALSE(PathIsRelativeW(u"C:\\x"));

    WCHAR szPath[MAX_PATH] = u"/data/Tavrel";
    // The leading backslash neither replaces the path nor doubles the separator.
    EXPECT_TRUE(PathAppendW(szPath, u"\\CommonData"));
    EXPECT_EQ(std::u16string(szPath), u"/data/Tavrel/CommonData");
    EXPECT_TRUE(PathRemoveFileSpecW(szPath));
    EXPECT_EQ(std::u16string(szPath), u"/data/Tavrel");
    WCHAR szRoot[MAX_PATH] = u"/file";
    EXPECT_TRUE(PathRemoveFileSpecW(szRoot));
    EXPECT_EQ(std::u16string(szRoot), u"/");
    WCHAR szName[MAX_PATH] = u"C:\\a.b\\c.tmp";
    EXPECT_TRUE(PathRenameExtensionW(szName, u".lmd"));
    EXPECT_EQ(std::u16string(szName), u"C:\\a.b\\c.lmd");
    WCHAR szFull[MAX_PATH] = u"/x";
    // The result points at the new terminator: /x/ has three characters, hence szFull + 3.
    EXPECT_EQ(PathAddBackslashW(szFull), szFull + 3);
    EXPECT_EQ(std::u16string(szFull), u"/x/");
    // The two dots cancel b, so /a/b with ..\c gives /a/c.
    EXPECT_EQ(PathCombineW(szFull, u"/a/b", u"..\\c"), szFull);
    EXPECT_EQ(std::u16string(szFull), u"/a/c");

    // A result longer than the buffer leaves it unchanged.
    WCHAR szLong[MAX_PATH] = u"/x";
    const std::u16string strMore(300, u'm');
    EXPECT_FALSE(PathAppendW(szLong, strMore.c_str()));
    EXPECT_EQ(std::u16string(szLong), u"/x");
}
