/*
 * Checks the pool functions on top of the global g_heapPool: rounding of sizes, choice of heap,
 * ownership on free, and the reserve that is given up when memory runs out. Allocation failures
 * are injected by count. The pool and its reserve outlive a test, so the tests that depend on the
 * reserve call InitHeapPool themselves.
 */
#include "framework/HeapPool.h"

#include <gtest/gtest.h>

#include "platform/base/Memory.h"

namespace heappooltest {

TEST(HeapPool, SizesRoundUpToThirtyTwoAndHighIndexesUseHeapFour)
{
    void* pBlock = PoolAlloc(7, 1);
    ASSERT_NE(pBlock, nullptr);
    EXPECT_EQ(HeapSize(g_heapPool.GetHeap(4), 0, pBlock), 32u);
    // HeapSize returns -1 on failure, which shows that the block of index 7 does not come from
    // heap 3.
    EXPECT_EQ(HeapSize(g_heapPool.GetHeap(3), 0, pBlock), static_cast<SIZE_T>(-1));
    EXPECT_TRUE(PoolFree(7, &pBlock));
    EXPECT_EQ(pBlock, nullptr);

    static const struct {
        SIZE_T nAsked;
        SIZE_T nTaken;
    } kSizes[] = {{0, 0}, {31, 32}, {32, 32}, {33, 64}, {100, 128}};
    // A request for 0 bytes is not rounded up to 32, yet it still yields a block that can be
    // freed.
    for (const auto& size : kSizes) {
        SCOPED_TRACE(size.nAsked);
        void* p = PoolAlloc(kHeapText, size.nAsked);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(HeapSize(g_heapPool.GetHeap(kHeapText), 0, p), size.nTaken);
        EXPECT_TRUE(PoolFree(kHeapText, &p));
    }
}

TEST(HeapPool, ReallocWithinTheSameRoundedSizeKeepsTheBlock)
{
    void* pBlock = PoolAlloc(kHeapText, 10);
    ASSERT_NE(pBlock, nullptr);
    static_cast<char*>(pBlock)[0] = 'x';
    // 10 and 32 both round to 32, so the block stays where it is. 1000 rounds to 1024 and may move
    // it, after which pBlock must not be used.
    EXPECT_EQ(PoolRealloc(kHeapText, pBlock, 32), pBlock);
    void* pGrown = PoolRealloc(kHeapText, pBlock, 1000);
    ASSERT_NE(pGrown, nullptr);
    EXPECT_EQ(static_cast<char*>(pGrown)[0], 'x');
    EXPECT_EQ(HeapSize(g_heapPool.GetHeap(kHeapText), 0, pGrown), 1024u);
    EXPECT_TRUE(PoolFree(kHeapText, &pGrown));
}

TEST(HeapPool, FreeingANullOrForeignBlockFailsAndKeepsThePointer)
{
    void* pNull = nullptr;
    EXPECT_FALSE(PoolFree(0, &pNull));
    void* pBlock = PoolAlloc(1, 8);
    void* pKeep = pBlock;
    // The block belongs to heap 1. The refused call leaves the pointer set, so it can still be
    // freed through the right index.
    EXPECT_FALSE(PoolFree(2, &pBlock));
    EXPECT_EQ(pBlock, pKeep);
    EXPECT_TRUE(PoolFree(1, &pBlock));
}

TEST(HeapPool, AFailedAllocationGivesUpTheReserveAndRetriesOnce)
{
    // A fallback of 0 selects half of the wanted reserve, here 2048.
    ASSERT_TRUE(InitHeapPool(4096, 0));
    EXPECT_EQ(g_heapPool.GetWantedReserve(), 4096u);
    EXPECT_EQ(g_heapPool.GetFallbackReserve(), 2048u);
    ASSERT_NE(g_heapPool.GetReserve(), nullptr);
    EXPECT_EQ(GlobalSize(g_heapPool.GetReserve()), 4096u);

    // One failure: the retry succeeds and the reserve shrinks by the size and 16.
    lumora::InjectAllocationFailures(1);
    void* pBlock = PoolAlloc(0, 100);
    ASSERT_NE(pBlock, nullptr);
    // The 100 bytes count as 128 after rounding: 4096 - 128 - 16 = 3952.
    EXPECT_EQ(GlobalSize(g_heapPool.GetReserve()), 4096u - 128u - 16u);

    // Freeing regrows the reserve to the wanted size.
    EXPECT_TRUE(PoolFree(0, &pBlock));
    EXPECT_EQ(GlobalSize(g_heapPool.GetReserve()), 4096u);

    // Two failures: the second one is the caller's null; a request larger than the reserve
    // frees it.
    lumora::InjectAllocationFailures(2);
    EXPECT_EQ(PoolAlloc(0, 8192), nullptr);
    EXPECT_EQ(g_heapPool.GetReserve(), nullptr);
    // Clears any failures still pending, so they cannot hit a later test.
    lumora::InjectAllocationFailures(0);
}

TEST(HeapPool, InitFailsWhenNoReserveCanBeHad)
{
    // Two failures are enough to make the call fail; with none pending the same sizes succeed.
    lumora::InjectAllocationFailures(2);
    EXPECT_FALSE(InitHeapPool(1 << 20, 1 << 19));
    lumora::InjectAllocationFailures(0);
    EXPECT_TRUE(InitHeapPool(1 << 20, 1 << 19));
    EXPECT_EQ(g_heapPool.GetFallbackReserve(), static_cast<SIZE_T>(1 << 19));
}

} // namespace heappooltest
