#include "framework/PoolArchive.h"

#include <gtest/gtest.h>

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
    fileA.SeekToBegin();
    int nValue = 0;
    next >> nValue;
    EXPECT_EQ(nValue, 7);
}

TEST(PoolArchive, TheBufferPoolHandsOutTheFirstFreeBufferAndIgnoresUnknownOnes)
{
    CArchiveBufferPool pool(64);
    EXPECT_EQ(pool.GetCount(), 1);
    void* pA = nullptr;
    void* pB = nullptr;
    UINT nSize = 0;
    pool.Acquire(&pA, &nSize);
    EXPECT_EQ(nSize, 64u);
    pool.Acquire(&pB, &nSize);
    EXPECT_NE(pA, pB);
    EXPECT_EQ(pool.GetCount(), 2);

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
    EXPECT_EQ(unknown.GetLength(), 1u);

    pool.Release(pFile);
    EXPECT_EQ(pFile->GetLength(), 0u);
    EXPECT_EQ(pool.Acquire(nullptr), pFile);
    EXPECT_EQ(pFile->GetPosition(), 0u);
    EXPECT_EQ(pool.GetCount(), 2);
}
