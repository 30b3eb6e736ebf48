/*
 * Checks that source and target paths are kept as shell-style lists, then runs copy, delete and
 * move over the same lists on real files.
 */
#include "graphics/ShellFileOp.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/tests/ScratchFolder.h"

TEST(ShellFileOp, ListsStayClosedByASecondNulAndEveryOperationRunsOverThem)
{
    CScratchFolder scratch;
    std::filesystem::create_directories(scratch.Native("to"));
    for (const char* pszName : {"a.bmp", "b.gif"})
        std::ofstream(scratch.Native(pszName)) << "x";
    CShellFileOp op;
    EXPECT_EQ(op.GetFlags(), 0);
    op.SetFlags(kLibraryCopyFlags);
    EXPECT_EQ(op.GetFlags(), 0x50);
    op.AddPath(/*bTarget=*/FALSE, scratch.Wide("a.bmp"));
    op.AddPath(/*bTarget=*/FALSE, scratch.Wide("b.gif"));
    op.AddPath(/*bTarget=*/TRUE, scratch.Wide("to"));
    const std::vector<WCHAR>& arrSources = op.GetList(FALSE);
    const size_t nFirst = static_cast<size_t>(scratch.Wide("a.bmp").GetLength());
    // Each path ends in one nul and the list in one more: the first length + 1, then the second
    // length + 2.
    ASSERT_EQ(arrSources.size(), nFirst + 1 + static_cast<size_t>(scratch.Wide("b.gif").GetLength()) + 2);
    EXPECT_EQ(arrSources[nFirst], 0);
    EXPECT_EQ(arrSources[arrSources.size() - 1], 0);
    EXPECT_EQ(arrSources[arrSources.size() - 2], 0);

    // Copy has to run first, since it leaves the sources in place for Delete, which moves them to
    // the trash.
    ASSERT_EQ(op.Copy(), 0);
    EXPECT_TRUE(std::filesystem::exists(scratch.Native("to/a.bmp")));
    EXPECT_TRUE(std::filesystem::exists(scratch.Native("a.bmp")));
    ASSERT_EQ(op.Delete(), 0);
    EXPECT_FALSE(std::filesystem::exists(scratch.Native("b.gif")));
    EXPECT_TRUE(std::filesystem::exists(scratch.Native("data/Trash/files/b.gif")));
    EXPECT_NE(op.Move(), 0);   // the sources are gone now
    // A move that fails for lack of sources is an error, not an abort.
    EXPECT_FALSE(op.WasAborted());
}
