/*
 * Tests CFile on real files in a scratch folder: open modes, seeking, share modes, length, names,
 * renaming and removal. Fixtures are written and results read with standard streams, so the checks
 * see what reached the disk rather than what CFile believes. Errors arrive in two ways: Open
 * returns false and can fill an exception passed to it, while the constructor, Seek, Rename and
 * Remove throw a pointer that the handler deletes.
 */
#include "platform/base/File.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/Exception.h"
#include "platform/base/System.h"
#include "platform/base/tests/ScratchFolder.h"

namespace file_test {

// Opens its own stream, so a CFile that wrote the file should be closed first. A file that cannot
// be opened reads as empty.
std::string ReadAll(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary and closes at the end of the statement, so it holds no handle when a
// CFile opens the same file.
void WriteAll(const std::string& strPath, const std::string& strData)
{
    std::ofstream(strPath, std::ios::binary) << strData;
}

} // namespace file_test

TEST(File, CreateWithoutTruncationKeepsTheContentAndPlainCreateEmptiesIt)
{
    CScratchFolder folder;
    file_test::WriteAll(folder.Native("a.bin"), "keep me");
    {
        CFile file(folder.Wide("a.bin"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(file.GetLength(), 7u);
        // Opening leaves the position at the start, so without this seek the write would replace
        // the "k". From position 7 it appends and makes eight bytes.
        EXPECT_EQ(file.SeekToEnd(), 7u);
        file.Write("!", 1);
    }
    EXPECT_EQ(file_test::ReadAll(folder.Native("a.bin")), "keep me!");
    {
        // Without modeNoTruncate the same create flag empties the file at once, before any write.
        CFile file(folder.Wide("a.bin"), CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(file.GetLength(), 0u);
    }
    EXPECT_EQ(file_test::ReadAll(folder.Native("a.bin")), "");
}

TEST(File, SeeksFromBeginCurrentAndEnd)
{
    CScratchFolder folder;
    file_test::WriteAll(folder.Native("s.bin"), "0123456789");
    CFile file;
    ASSERT_TRUE(file.Open(folder.Wide("s.bin"), CFile::modeRead | CFile::typeBinary));
    char ch = 0;
    // Ten bytes less three gives position 7. The read moves on to 8, so going back five lands on
    // 3.
    EXPECT_EQ(file.Seek(-3, CFile::end), 7u);
    file.Read(&ch, 1);
    EXPECT_EQ(ch, '7');
    EXPECT_EQ(file.Seek(-5, CFile::current), 3u);
    file.Read(&ch, 1);
    EXPECT_EQ(ch, '3');
    EXPECT_EQ(file.Seek(9, CFile::begin), 9u);
    char buffer[8] = {};
    // From position 9 only one byte is left: a short read returns the count and is not an error,
    // and the position stops at 10.
    EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 1u);
    EXPECT_EQ(file.GetPosition(), 10u);
    try {
        // From position 10 this would land on -10.
        file.Seek(-20, CFile::current);
        ADD_FAILURE() << "a seek before the start must fail";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::badSeek);
        e->Delete();
    }
}

TEST(File, OpenFailuresFillTheExceptionAndTheConstructorThrows)
{
    CScratchFolder folder;
    CFile file;
    CFileException error;
    // The exception passed in lives on the stack and is only filled, not thrown, so there is
    // nothing to delete. The next Open overwrites it.
    EXPECT_FALSE(file.Open(folder.Wide("missing.bin"), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_lOsError, static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // The path is the scratch folder itself: a folder cannot be opened as a file and reads as
    // access denied.
    EXPECT_FALSE(file.Open(folder.Wide(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    try {
        // A constructor has no result to return, so a failed open has to throw.
        CFile thrower(folder.Wide("no/such/dir.bin"), CFile::modeCreate | CFile::modeWrite);
        ADD_FAILURE() << "the constructor must throw";
    } catch (CFileException* e) {
        EXPECT_NE(e->m_cause, CFileException::none);
        e->Delete();
    }
}

// A FIFO with no writer would block a plain open for ever; special files are refused at once.
TEST(File, SpecialFilesAreRefusedWithoutBlocking)
{
    CScratchFolder folder;
    const std::string strFifo = folder.Native("pipe.lmr");
    ASSERT_EQ(mkfifo(strFifo.c_str(), 0600), 0);
    // The casts give the list a single element type. On Linux a read-write open of a FIFO does not
    // wait, so that case checks the refusal itself rather than the blocking.
    for (const UINT nFlags : {UINT(CFile::modeRead), UINT(CFile::modeReadWrite), UINT(CFile::modeRead | CFile::shareDenyWrite)}) {
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(folder.Wide("pipe.lmr"), nFlags, &error));
        EXPECT_EQ(error.m_cause, CFileException::accessDenied);
        // A refused open must leave the object closed, not holding a descriptor.
        EXPECT_FALSE(file.IsOpen());
    }
    CFile device;
    // A character device is refused in the same way, even though it would open at once.
    EXPECT_FALSE(device.Open(u"/dev/null", CFile::modeRead));
}

TEST(File, ShareModesDenyASecondOpenWithoutTouchingTheFile)
{
    CScratchFolder folder;
    file_test::WriteAll(folder.Native("doc.lmd"), "document");
    CFile first;
    ASSERT_TRUE(first.Open(folder.Wide("doc.lmd"), CFile::modeReadWrite | CFile::shareExclusive));
    CFile second;
    CFileException error;
    // The create flag would empty the file, so the share check has to come before the truncation.
    // The content read below shows that order.
    EXPECT_FALSE(second.Open(folder.Wide("doc.lmd"), CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    EXPECT_EQ(file_test::ReadAll(folder.Native("doc.lmd")), "document");
    // Opens that deny nothing are not stopped.
    EXPECT_TRUE(second.Open(folder.Wide("doc.lmd"), CFile::modeRead | CFile::shareDenyNone));
    second.Close();
    first.Close();
    // Both objects are closed by now, so the exclusive hold is gone and denying writers succeeds.
    EXPECT_TRUE(second.Open(folder.Wide("doc.lmd"), CFile::modeRead | CFile::shareDenyWrite));
}

TEST(File, SetLengthStatusNamesRenameAndRemove)
{
    CScratchFolder folder;
    {
        CFile file(folder.Wide("Name.Part.lmd"), CFile::modeCreate | CFile::modeReadWrite);
        // Growing an empty file needs no write; the length alone changes.
        file.SetLength(1000);
        EXPECT_EQ(file.GetLength(), 1000u);
        EXPECT_TRUE(file.GetFileName() == u"Name.Part.lmd");
        // Only the last extension is cut, so the inner dot stays.
        EXPECT_TRUE(file.GetFileTitle() == u"Name.Part");
        EXPECT_TRUE(file.GetFilePath() == folder.Wide("Name.Part.lmd"));
        CFileStatus status;
        ASSERT_TRUE(file.GetStatus(status));
        EXPECT_EQ(status.m_size, 1000u);
        EXPECT_EQ(status.m_attribute & CFile::directory, 0);
    }
    file_test::WriteAll(folder.Native("other.lmd"), "x");
    try {
        // The block above has closed the file. Rename does not replace an existing target, and the
        // target's content is checked afterwards.
        CFile::Rename(folder.Wide("Name.Part.lmd"), folder.Wide("other.lmd"));
        ADD_FAILURE() << "renaming onto an existing file must fail";
    } catch (CFileException* e) {
        e->Delete();
    }
    EXPECT_EQ(file_test::ReadAll(folder.Native("other.lmd")), "x");
    CFile::Rename(folder.Wide("Name.Part.lmd"), folder.Wide("renamed.lmd"));
    CFile::Remove(folder.Wide("renamed.lmd"));
    struct stat st;
    // A non-zero result from stat means that the renamed file is gone.
    EXPECT_NE(stat(folder.Native("renamed.lmd").c_str(), &st), 0);
    try {
        CFile::Remove(folder.Wide("renamed.lmd"));
        ADD_FAILURE() << "removing a missing file must fail";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        e->Delete();
    }
}

TEST(File, WindowsStyleNamesReachTheFileWhateverTheCase)
{
    CScratchFolder folder;
    mkdir(folder.Native("Language").c_str(), 0700);
    file_test::WriteAll(folder.Native("Language/LMR2052.dll"), "lib");
    // Differs from the name on disk in the separators and in the case of both the folder and the
    // file, so each part has to be matched without case.
    CString strName = folder.Wide() + u"\\language\\lmr2052.DLL";
    CFile file;
    ASSERT_TRUE(file.Open(strName, CFile::modeRead));
    char buffer[3];
    EXPECT_EQ(file.Read(buffer, 3), 3u);
    // The buffer has no terminator, so the length is passed along.
    EXPECT_EQ(std::string(buffer, 3), "lib");
}
