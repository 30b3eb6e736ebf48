/*
 * Tests the making, deleting and purging of temporary files in the program's private folder below
 * TMPDIR. Files with the prefix ~lm and clipboard files with ~lq are recorded in two separate
 * lists in g_tempFiles. Deleting works from these lists and so touches only files made in this
 * run, while the purges go by name and age and reach files left by earlier runs. A replaceable
 * clipboard test decides whether clipboard files may go.
 */
#include "framework/TempFileList.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/base/Exception.h"
#include "platform/base/Path.h"
#include "platform/base/TempFile.h"
#include "platform/base/Time.h"
#include "platform/base/tests/ScratchFolder.h"

namespace tempfilelisttest {

bool TempListHolds(const CStringArray& arr, const CString& strPath)
{
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) {
        if (arr[i] == strPath)
            return true;
    }
    return false;
}

bool Exists(const CString& strPath)
{
    struct stat st;
    // lstat looks at the entry itself, so a link counts as existing whatever its target is.
    return lstat(lumora::NativePath(strPath).c_str(), &st) == 0;
}

std::string PrivateFolderNative()
{
    return lumora::NativePath(lumora::PrivateTempFolder());
}

void MakeFileAged(const std::string& strPath, long long nAgeSeconds)
{
    // The temporary stream closes the file at the end of this statement. A write after utimes
    // would set the modification time back to now.
    std::ofstream(strPath) << "x";
    // The age counts back from GetSystemTimeAsFileTime, the clock of the platform layer.
    const time_t tNow = lumora::UnixTimeFromFileTime([] {
        FILETIME ft;
        GetSystemTimeAsFileTime(&ft);
        return ft;
    }());
    struct timeval times[2];
    times[0].tv_sec = times[1].tv_sec = tNow - nAgeSeconds;
    times[0].tv_usec = times[1].tv_usec = 0;
    utimes(strPath.c_str(), times);
}

TEST(TempFileList, CreateTempFileGivesAPrivateFileWithTheWantedExtension)
{
    CScratchFolder scratch;
    WCHAR szPath[MAX_PATH] = {};
    CreateTempFile(szPath, u"bmp");
    const CString strPath(szPath);
    const CString strFolder = lumora::PrivateTempFolder();
    EXPECT_EQ(strPath.Left(strFolder.GetLength()), strFolder);
    EXPECT_NE(strPath.Find(u"/~lm"), -1);
    EXPECT_EQ(strPath.Right(4), CString(u".bmp"));
    struct stat st;
    ASSERT_EQ(stat(lumora::NativePath(strPath).c_str(), &st), 0);
    // Only the owner may read and write the file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(TempListHolds(g_tempFiles.m_arrTempFiles, strPath));

    // An extension equal but for case keeps the created name.
    WCHAR szSame[MAX_PATH] = {};
    CreateTempFile(szSame, u"tmp");
    // The created name already ends in .TMP, which matches the wanted tmp when case is ignored, so
    // it is not renamed.
    EXPECT_EQ(CString(szSame).Right(4), CString(u".TMP"));

    DeleteTempFile(szPath);
    EXPECT_FALSE(Exists(strPath));
    EXPECT_FALSE(TempListHolds(g_tempFiles.m_arrTempFiles, strPath));
    DeleteTempFile(szSame);
}

TEST(TempFileList, DeleteTempFileLeavesFilesItDidNotMake)
{
    CScratchFolder scratch;
    const std::string strOther = scratch.Native("keep.txt");
    std::ofstream(strOther) << "keep";
    // The path is in no list, so the call leaves the file alone.
    DeleteTempFile(Utf8ToUtf16(strOther));
    EXPECT_TRUE(Exists(Utf8ToUtf16(strOther)));

    // The lookup is exact: a name differing in case is not the file made.
    WCHAR szPath[MAX_PATH] = {};
    CreateTempFile(szPath, u"dat");
    CString strUpper(szPath);
    strUpper.MakeUpper();
    // On a file system that ignores case this path would reach the very same file, so only the
    // exact comparison with the list protects it.
    DeleteTempFile(strUpper);
    EXPECT_TRUE(Exists(CString(szPath)));
    DeleteTempFile(szPath);
}

TEST(TempFileList, AFolderWithADotInItsPathStillGetsTheExtension)
{
    CScratchFolder scratch;
    const std::string strDotted = scratch.Native("my.folder");
    mkdir(strDotted.c_str(), 0700);
    setenv("TMPDIR", strDotted.c_str(), 1);
    WCHAR szPath[MAX_PATH] = {};
    CreateTempFile(szPath, u"png");
    const CString strPath(szPath);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(lumora::NativePath(strPath).rfind(strDotted + "/", 0), 0u);
    EXPECT_EQ(strPath.Right(4), CString(u".png"));
    EXPECT_TRUE(Exists(strPath));
    DeleteTempFile(szPath);
}

TEST(TempFileList, ClipboardFilesTakeTheGivenExtensionOrNone)
{
    CScratchFolder scratch;
    WCHAR szNamed[MAX_PATH] = {};
    CreateTempFileNamed(szNamed, u"emf");
    WCHAR szBare[MAX_PATH] = {};
    CreateTempFileNamed(szBare, nullptr);
    const CString strNamed(szNamed);
    const CString strBare(szBare);
    EXPECT_NE(strNamed.Find(u"/~lq"), -1);
    EXPECT_EQ(strNamed.Right(4), CString(u".emf"));
    // The search starts at the last slash, so dots in folder names do not count.
    EXPECT_EQ(strBare.Find(u'.', strBare.ReverseFind(u'/')), -1);
    EXPECT_TRUE(Exists(strNamed));
    EXPECT_TRUE(Exists(strBare));
    EXPECT_TRUE(TempListHolds(g_tempFiles.m_arrClipboardFiles, strNamed));
    EXPECT_FALSE(TempListHolds(g_tempFiles.m_arrTempFiles, strNamed));
}

TEST(TempFileList, TheExitDeletesThisRunsClipboardFilesUnlessTheClipboardNamesThem)
{
    CScratchFolder scratch;
    WCHAR szCopy[MAX_PATH] = {};
    CreateTempFileNamed(szCopy, u"png");
    const CString strCopy(szCopy);
    const std::string strForeign = PrivateFolderNative() + "/~lqForeign.png";
    // Written directly, without CreateTempFileNamed, so it has the clipboard prefix but is in no
    // list.
    std::ofstream(strForeign) << "x";

    SetClipboardDataTest([] { return TRUE; });
    DeleteClipboardTempFiles();
    EXPECT_TRUE(Exists(strCopy)) << "pasting the clipboard's objects reads it";
    SetClipboardDataTest([] { return FALSE; });
    // The first call must have kept the list entry along with the file, or this one would have
    // nothing to delete.
    DeleteClipboardTempFiles();
    SetClipboardDataTest(nullptr);
    EXPECT_FALSE(Exists(strCopy));
    EXPECT_FALSE(TempListHolds(g_tempFiles.m_arrClipboardFiles, strCopy));
    EXPECT_TRUE(Exists(Utf8ToUtf16(strForeign))) << "another run's file";
}

TEST(TempFileList, NoWritableTemporaryFolderThrowsAFileExceptionInsteadOfHanging)
{
    CScratchFolder scratch;
    lumora::CManualClockScope clock;
    const std::string strFile = scratch.Native("not-a-folder");
    std::ofstream(strFile) << "x";
    // TMPDIR names a regular file, and nothing can be created beneath one, whatever rights the
    // user running the test has.
    setenv("TMPDIR", strFile.c_str(), 1);
    WCHAR szPath[MAX_PATH] = {};
    bool bThrown = false;
    try {
        CreateTempFile(szPath, u"bmp");
    } catch (CFileException* e) {
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
}

TEST(TempFileList, PurgesDeleteOnlyOwnFilesOlderThanTwentyThreeWholeHours)
{
    CScratchFolder scratch;
    lumora::CManualClockScope clock;
    const std::string strFolder = PrivateFolderNative();
    // With an empty folder name the files below would be created in the root directory.
    ASSERT_FALSE(strFolder.empty());
    // Ages are cut to whole hours: 23 h 59 min counts as 23 and stays, 24 h is over the limit and
    // goes. The old ~lq file survives the start purge, which handles only ~lm names, and is left
    // for the clipboard purge at the end.
    static const struct {
        const char* pszName;
        long long nAgeSeconds;
        bool bGoneAtStart;
    } kFiles[] = {
        {"~lm-fresh", 23 * 3600 + 59 * 60, false},
        {"~lm-old", 24 * 3600, true},
        {"~lmAB.TMP", 48 * 3600, true},
        {"~lq-old", 48 * 3600, false},
        {"other-old", 48 * 3600, false},
    };
    for (const auto& file : kFiles)
        MakeFileAged(strFolder + "/" + file.pszName, file.nAgeSeconds);
    // A link of the right name is never followed nor deleted.
    const std::string strTarget = scratch.Native("target");
    // The 48 hours belong to the target, so a purge that followed the link would find a file old
    // enough to delete.
    MakeFileAged(strTarget, 48 * 3600);
    ASSERT_EQ(symlink(strTarget.c_str(), (strFolder + "/~lm-link").c_str()), 0);
    mkdir((strFolder + "/~lm-dir").c_str(), 0700);

    PurgeOldTempFiles();
    for (const auto& file : kFiles) {
        SCOPED_TRACE(file.pszName);
        EXPECT_EQ(!Exists(Utf8ToUtf16(strFolder + "/" + file.pszName)), file.bGoneAtStart);
    }
    EXPECT_TRUE(Exists(Utf8ToUtf16(strFolder + "/~lm-link")));
    EXPECT_TRUE(Exists(Utf8ToUtf16(strTarget)));
    EXPECT_TRUE(Exists(Utf8ToUtf16(strFolder + "/~lm-dir")));

    // The exit purge keeps clipboard files while the clipboard holds the program's data.
    SetClipboardDataTest([] { return TRUE; });
    PurgeOldClipboardTempFiles();
    EXPECT_TRUE(Exists(Utf8ToUtf16(strFolder + "/~lq-old")));
    SetClipboardDataTest([] { return FALSE; });
    PurgeOldClipboardTempFiles();
    EXPECT_FALSE(Exists(Utf8ToUtf16(strFolder + "/~lq-old")));
    // Neither purge takes a file without one of the two prefixes, however old it is.
    EXPECT_TRUE(Exists(Utf8ToUtf16(strFolder + "/other-old")));
    SetClipboardDataTest(nullptr);
}

} // namespace tempfilelisttest
