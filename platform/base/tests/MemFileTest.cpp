/*
 * Checks the in-memory files with the three kinds of storage they can sit on: a block the file
 * grows itself, a buffer the caller attaches, and a global memory handle. Each test writes, seeks
 * and reads through the file's one position. Detach then ends the file's hold on the block, and
 * the test frees heap and global blocks with the function that matches their allocation.
 */
#include "platform/base/MemFile.h"

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "platform/base/Exception.h"
#include "platform/base/Memory.h"

TEST(MemFile, GrowsInStepsOfTheGrowSizeAndKeepsItsData)
{
    CMemFile file(0x4000);
    EXPECT_EQ(file.GetGrowBytes(), 0x4000u);
    BYTE block[1000];
    // Write i fills its 1000 bytes with i, so the byte at offset n must read n / 1000: offset
    // 50500 gives 50.
    for (int i = 0; i < 100; ++i) {
        std::memset(block, i, sizeof(block));
        file.Write(block, sizeof(block));
    }
    EXPECT_EQ(file.GetLength(), 100000u);
    EXPECT_EQ(file.GetBufferSize() % 0x4000, 0u);
    EXPECT_GE(file.GetBufferSize(), 100000u);
    file.Seek(50500, CFile::begin);
    BYTE by = 0;
    file.Read(&by, 1);
    EXPECT_EQ(by, 50);
    // A write after a seek past the end leaves zeros in the gap.
    file.Seek(10, CFile::end);
    file.Write("z", 1);
    // The data ended at 100000 and the "z" went to 100010, so 100005 lies in the gap and the
    // length is 100011.
    file.Seek(100005, CFile::begin);
    file.Read(&by, 1);
    EXPECT_EQ(by, 0);
    EXPECT_EQ(file.GetLength(), 100011u);
    file.SetLength(10);
    EXPECT_EQ(file.GetPosition(), 10u);
    EXPECT_EQ(file.Read(&by, 1), 0u);
}

TEST(MemFile, AFileWithoutGrowSizeIsFixedAndAWritePastItsEndIsDiskFull)
{
    BYTE buffer[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    CMemFile file(buffer, sizeof(buffer));
    EXPECT_EQ(file.GetLength(), 8u);
    file.Seek(6, CFile::begin);
    try {
        // 6 + 3 = 9 passes the 8 bytes, and the write fails as a whole: buffer[7] keeps its 8 and
        // the position stays at 6 for the next write.
        file.Write("abc", 3);
        ADD_FAILURE() << "a fixed memory file must not grow";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::diskFull);
        e->Delete();
    }
    EXPECT_EQ(buffer[7], 8);
    file.Write("ab", 2);
    EXPECT_EQ(buffer[6], 'a');
    EXPECT_EQ(file.Detach(), buffer);
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(MemFile, AttachedMallocBlockGrowsAndDetachHandsItBack)
{
    BYTE* pBlock = static_cast<BYTE*>(std::malloc(4));
    CMemFile file;
    // With a grow size, the 4 attached bytes count as capacity and not as content, hence length 0.
    // The 21 bytes written next force the block to grow.
    file.Attach(pBlock, 4, 16);
    EXPECT_EQ(file.GetLength(), 0u);
    const char kText[] = "more than four bytes";
    file.Write(kText, sizeof(kText));
    EXPECT_EQ(file.GetLength(), sizeof(kText));
    BYTE* pDetached = file.Detach();
    ASSERT_NE(pDetached, nullptr);
    EXPECT_EQ(std::memcmp(pDetached, kText, sizeof(kText)), 0);
    std::free(pDetached);
    // The file is usable again afterwards, with a block of its own.
    file.Write("x", 1);
    EXPECT_EQ(file.GetLength(), 1u);
}

TEST(MemFile, SharedFileHandsOverItsGlobalBlock)
{
    CSharedFile file;
    file.Write("clipboard", 9);
    HGLOBAL hMem = file.Detach();
    ASSERT_NE(hMem, nullptr);
    EXPECT_GE(GlobalSize(hMem), 9u);
    const char* p = static_cast<const char*>(GlobalLock(hMem));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::memcmp(p, "clipboard", 9), 0);
    GlobalUnlock(hMem);

    CSharedFile reader;
    reader.SetHandle(hMem, /*bAllowGrow=*/FALSE);
    char buffer[9];
    EXPECT_EQ(reader.Read(buffer, 9), 9u);
    EXPECT_EQ(std::memcmp(buffer, "clipboard", 9), 0);
    // The reader must let go of the handle before the test frees it.
    reader.Detach();
    EXPECT_EQ(GlobalFree(hMem), nullptr);
}
