/*
 * Exercises the pools that lend buffers to archives and memory files to callers, and the archive
 * built on them. Whatever is released stays in its pool and is handed out again, so the tests
 * compare addresses to tell reuse from a new allocation. The last test covers loading from memory,
 * where the archive points into the file's own bytes.
 */
#include "framework/PoolArchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/base/MemFile.h"

TEST(PoolArchive, ArchivesOpenTogetherGetDifferentBuffersAndAFreedOneIsReused)
{
    CMemFile fileA;
    CMemFile fileB;
    void* pFreed = nullptr;
    {
        CPoolArchive first(&fileA, CArchive::store);
        CPoolArchive second(&fileB, CArchive::store);
        EXPECT_NE(first.GetPoolBuffer(), second.GetPoolBuffer());
        EXPECT_EQ(first.GetPoolBufferSize(), kArchiveBufferSize);
        pFreed = first.GetPoolBuffer();
        first << 7;
        second << 8;
    }
    // Destroying a storing archive flushes what it buffered.
    EXPECT_EQ(fileA.GetLength(), 4u);
    EXPECT_EQ(fileB.GetLength(), 4u);

    CPoolArchive next(&fileA, CArchive::load);
    EXPECT_EQ(next.GetPoolBuffer(), pFreed);
    // Writing left the position at 4. Rewinding after construction is early enough, because a
    // loading archive reads nothing before the first extraction.
    fileA.SeekToBegin();
    int nValue = 0;
    next >> nValue;
    EXPECT_EQ(nValue, 7);
}

TEST(PoolArchive, TheBufferPoolHandsOutTheFirstFreeBufferAndIgnoresUnknownOnes)
{
    CArchiveBufferPool pool(64);
    // The count covers the buffers the pool owns, free or lent: it starts at 1, and releasing does
    // not lower it.
    EXPECT_EQ(pool.GetCount(), 1);
    void* pA = nullptr;
    void* pB = nullptr;
    UINT nSize = 0;
    pool.Acquire(&pA, &nSize);
    EXPECT_EQ(nSize, 64u);
    pool.Acquire(&pB, &nSize);
    EXPECT_NE(pA, pB);
    EXPECT_EQ(pool.GetCount(), 2);

    // An address the pool never lent. Were it accepted, a later Acquire could hand out this local
    // variable.
    int nUnknown = 0;
    pool.Release(&nUnknown);
    pool.Release(pA);
    void* pC = nullptr;
    pool.Acquire(&pC, &nSize);
    EXPECT_EQ(pC, pA);
    EXPECT_EQ(pool.GetCount(), 2);
}

TEST(PoolArchive, TheMemFilePoolRewindsOnAcquireAndEmptiesOnRelease)
{
    CMemFilePool pool(kMemFileGrowBytes);
    CMemFile* pOut = nullptr;
    CMemFile* pFile = pool.Acquire(&pOut);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(pOut, pFile);
    pFile->Write("abc", 3);
    CMemFile* pSecond = pool.Acquire(nullptr);
    EXPECT_NE(pSecond, pFile);

    CMemFile unknown;
    unknown.Write("x", 1);
    pool.Release(&unknown);
    // Release empties only files of its own pool, so a foreign file keeps its content.
    EXPECT_EQ(unknown.GetLength(), 1u);

    pool.Release(pFile);
    EXPECT_EQ(pFile->GetLength(), 0u);
    EXPECT_EQ(pool.Acquire(nullptr), pFile);
    EXPECT_EQ(pFile->GetPosition(), 0u);
    EXPECT_EQ(pool.GetCount(), 2);
}

// Records read one loading archive each from a document held in memory: every archive reads the
// file's bytes where they lie (no copy of the rest of the document into its buffer), and closing
// it leaves the file just behind its record for the next one.
TEST(PoolArchive, LoadingArchivesReadAMemoryFileInPlaceRecordAfterRecord)
{
    std::vector<BYTE> bytes;
    for (int i = 0; i < 300; ++i)
        for (int k = 0; k < 4; ++k)
            bytes.push_back(static_cast<BYTE>((i >> (8 * k)) & 0xFF));
    // The file works directly on the vector's memory, so the vector must stay alive and must not
    // grow while the file is in use.
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    for (int i = 0; i < 300; ++i) {
        CPoolArchive ar(&file, CArchive::load);
        const BYTE* pRecord = ar.TakeBuffered(4);
        ASSERT_EQ(pRecord, bytes.data() + 4 * i) << "read in place";
        int nValue = 0;
        std::memcpy(&nValue, pRecord, sizeof nValue);
        EXPECT_EQ(nValue, i);
        ar.Close();
        // The next archive starts at the file's position, so Close must leave it behind the 4
        // bytes taken, not behind all that was available.
        EXPECT_EQ(file.GetPosition(), 4u * (i + 1));
    }
}
