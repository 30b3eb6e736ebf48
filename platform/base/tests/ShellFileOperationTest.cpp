/*
 * Runs SHFileOperationW on real files inside a scratch folder and checks both its return code and
 * what is left on disk. RunOperation turns two plain names into the double-terminated lists the
 * call takes, while WriteAll and ReadAll prepare and inspect the files. The first test covers
 * deleting with and without undo, the second copying, moving and renaming folders; inside each
 * test the steps build on one another, so their order matters.
 */
#include "platform/base/ShellFileOperation.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/System.h"
#include "platform/base/tests/ScratchFolder.h"

namespace shell_file_operation_test {

// A missing file reads as an empty string, so comparing with a text that is not empty also proves
// that the file exists.
std::string ReadAll(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& strPath, const std::string& strData)
{
    // The temporary stream is closed at the end of the statement, so the data is in the file
    // before the next operation starts.
    std::ofstream(strPath, std::ios::binary) << strData;
}

// A list of one name, closed by the second NUL.
CString List(const CString& strName)
{
    CString strList = strName;
    strList += u'\0';
    return strList;
}

// The structure holds only pointers, so both lists are locals that outlive the call. An empty
// strTo becomes a null pTo, as a delete has no target. The result is 0 on success and otherwise an
// error code.
int RunOperation(UINT wFunc, const CString& strFrom, const CString& strTo, FILEOP_FLAGS fFlags)
{
    const CString strFromList = List(strFrom);
    const CString strToList = List(strTo);
    SHFILEOPSTRUCTW op{};
    op.wFunc = wFunc;
    op.pFrom = strFromList.GetString();
    op.pTo = strTo.IsEmpty() ? nullptr : strToList.GetString();
    op.fFlags = fFlags;
    return SHFileOperationW(&op);
}

} // namespace shell_file_operation_test

TEST(ShellFileOperation, DeleteWithUndoMovesTheEntryToTheTrashWithItsInfoFile)
{
    using namespace shell_file_operation_test;
    CScratchFolder folder;
    WriteAll(folder.Native("a b.lqh"), "item");
    WriteAll(folder.Native("other.lqh"), "second");
    ASSERT_EQ(RunOperation(FO_DELETE, folder.Wide("a b.lqh"), CString(), FOF_NOCONFIRMATION | FOF_ALLOWUNDO), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Native("a b.lqh")));
    // CScratchFolder points XDG_DATA_HOME at "data", which is why the trash appears there.
    const std::string strTrash = folder.Native("data/Trash");
    EXPECT_EQ(ReadAll(strTrash + "/files/a b.lqh"), "item");
    const std::string strInfo = ReadAll(strTrash + "/info/a b.lqh.trashinfo");
    // An rfind limited to position 0 tests whether the text starts with this header.
    EXPECT_EQ(strInfo.rfind("[Trash Info]\nPath=", 0), 0u) << strInfo;
    EXPECT_NE(strInfo.find("a%20b.lqh\nDeletionDate="), std::string::npos) << strInfo;

    // A second entry of the same name takes a free name beside the first.
    WriteAll(folder.Native("a b.lqh"), "again");
    ASSERT_EQ(RunOperation(FO_DELETE, folder.Wide("a b.lqh"), CString(), FOF_ALLOWUNDO), 0);
    // The number goes before the extension, "a b.2.lqh", and the info file takes the same new
    // name.
    EXPECT_EQ(ReadAll(strTrash + "/files/a b.2.lqh"), "again");
    EXPECT_TRUE(std::filesystem::exists(strTrash + "/info/a b.2.lqh.trashinfo"));
    EXPECT_EQ(ReadAll(strTrash + "/files/a b.lqh"), "item");

    // Without undo the entry is gone for good; a missing name fails.
    ASSERT_EQ(RunOperation(FO_DELETE, folder.Wide("other.lqh"), CString(), FOF_NOCONFIRMATION), 0);
    EXPECT_FALSE(std::filesystem::exists(strTrash + "/files/other.lqh"));
    EXPECT_NE(RunOperation(FO_DELETE, folder.Wide("other.lqh"), CString(), FOF_ALLOWUNDO), 0);
}

TEST(ShellFileOperation, FoldersWithDotsAreCopiedMovedAndRenamedUnderTheirWholeName)
{
    using namespace shell_file_operation_test;
    CScratchFolder folder;
    std::filesystem::create_directories(folder.Native("lib/v1.2"));
    std::filesystem::create_directories(folder.Native("lib/target"));
    WriteAll(folder.Native("lib/v1.2/x.bmp"), "bmp");

    // The target is an existing folder, so the copy lands inside it as lib/target/v1.2.
    ASSERT_EQ(RunOperation(FO_COPY, folder.Wide("lib/v1.2"), folder.Wide("lib/target"), FOF_NOCONFIRMATION), 0);
    EXPECT_EQ(ReadAll(folder.Native("lib/target/v1.2/x.bmp")), "bmp");

    // Here lib/v1.3 does not exist yet, so it is taken as the new name of the folder itself.
    ASSERT_EQ(RunOperation(FO_MOVE, folder.Wide("lib/v1.2"), folder.Wide("lib/v1.3"), FOF_NOCONFIRMATION | FOF_ALLOWUNDO), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Native("lib/v1.2")));
    EXPECT_EQ(ReadAll(folder.Native("lib/v1.3/x.bmp")), "bmp");

    // A move onto a folder of the same name merges into it; a rename refuses a taken name.
    WriteAll(folder.Native("lib/v1.3/y.gif"), "gif");
    std::filesystem::create_directories(folder.Native("lib/target/v1.3"));
    WriteAll(folder.Native("lib/target/v1.3/z.gif"), "old");
    // After the merge y.gif lies beside the older z.gif; the folder is not nested as v1.3/v1.3.
    ASSERT_EQ(RunOperation(FO_MOVE, folder.Wide("lib/v1.3"), folder.Wide("lib/target/v1.3"), FOF_NOCONFIRMATION), 0);
    EXPECT_EQ(ReadAll(folder.Native("lib/target/v1.3/y.gif")), "gif");
    EXPECT_EQ(ReadAll(folder.Native("lib/target/v1.3/z.gif")), "old");
    EXPECT_FALSE(std::filesystem::exists(folder.Native("lib/v1.3")));
    // The name lib/target/v1.2 is taken by the copy made at the start of this test.
    EXPECT_EQ(RunOperation(FO_RENAME, folder.Wide("lib/target"), folder.Wide("lib/target/v1.2"), 0),
              static_cast<int>(ERROR_ALREADY_EXISTS));
    EXPECT_NE(RunOperation(FO_COPY, folder.Wide("lib/none"), folder.Wide("lib/target"), 0), 0);
    // Nothing goes into itself.
    EXPECT_EQ(RunOperation(FO_COPY, folder.Wide("lib/target"), folder.Wide("lib/target/v1.3"), 0),
              static_cast<int>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(RunOperation(FO_MOVE, folder.Wide("lib/target"), folder.Wide("lib/target/v1.3/deeper"), 0),
              static_cast<int>(ERROR_INVALID_PARAMETER));
    // The refused copy must not have left a first part behind.
    EXPECT_FALSE(std::filesystem::exists(folder.Native("lib/target/v1.3/target")));
}
