/*
 * Checks the Windows-style memory calls: private heaps, global memory, reserved address space and
 * the memory status. The tests fill blocks with known bytes, resize, free or decommit them, and
 * look at the contents, the recorded size and the last error. Error codes are read straight after
 * the failing call, because another call could replace them. Injected failures are a shared
 * counter that allocations use up, so a test that sets it must also see it spent.
 */
#include "platform/base/Memory.h"

#include <cstring>

#include <gtest/gtest.h>

#include "platform/base/System.h"

TEST(Memory, HeapsTrackTheSizeAskedForAndKeepContentsOnReallocation)
{
    HANDLE hHeap = HeapCreate(0, 0, 0);
    ASSERT_NE(hHeap, nullptr);
    auto* p = static_cast<BYTE*>(HeapAlloc(hHeap, HEAP_ZERO_MEMORY, 33));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(HeapSize(hHeap, 0, p), 33u);
    for (int i = 0; i < 33; ++i)
        ASSERT_EQ(p[i], 0);
    // The pattern marks the old contents: after growing, p[32] is the last byte kept and p[33] the
    // first new one, which HEAP_ZERO_MEMORY must clear.
    std::memset(p, 0x5A, 33);
    p = static_cast<BYTE*>(HeapReAlloc(hHeap, HEAP_ZERO_MEMORY, p, 100000));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(HeapSize(hHeap, 0, p), 100000u);
    EXPECT_EQ(p[32], 0x5A);
    EXPECT_EQ(p[33], 0);
    EXPECT_EQ(p[99999], 0);
    p = static_cast<BYTE*>(HeapReAlloc(hHeap, 0, p, 5));
    EXPECT_EQ(HeapSize(hHeap, 0, p), 5u);
    EXPECT_EQ(p[4], 0x5A);

    // A block of another heap is refused, not freed.
    HANDLE hOther = HeapCreate(HEAP_NO_SERIALIZE, 0, 0);
    void* pOther = HeapAlloc(hOther, 0, 8);
    EXPECT_FALSE(HeapFree(hHeap, 0, pOther));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // HeapSize has no zero-means-failure result; it reports an error as the largest SIZE_T.
    EXPECT_EQ(HeapSize(hHeap, 0, pOther), static_cast<SIZE_T>(-1));
    EXPECT_TRUE(HeapFree(hOther, 0, pOther));
    EXPECT_TRUE(HeapDestroy(hOther));
    // Destroying a heap frees the blocks still in it.
    for (int i = 0; i < 100; ++i)
        ASSERT_NE(HeapAlloc(hHeap, 0, 64), nullptr);
    EXPECT_TRUE(HeapDestroy(hHeap));
    EXPECT_NE(HeapAlloc(GetProcessHeap(), 0, 1), nullptr);
}

TEST(Memory, FixedSizeHeapsAndInjectedFailuresRunOutOfMemory)
{
    HANDLE hHeap = HeapCreate(0, 0, 100);
    void* p = HeapAlloc(hHeap, 0, 60);
    ASSERT_NE(p, nullptr);
    // 60 + 60 passes the limit of 100, while 60 + 40 below meets it exactly, so the limit counts
    // the bytes asked for and no bookkeeping.
    EXPECT_EQ(HeapAlloc(hHeap, 0, 60), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    void* pRest = HeapAlloc(hHeap, 0, 40);
    EXPECT_NE(pRest, nullptr);
    // Giving back the 40 bytes makes room for the growth from 60 to 61, so only the injected
    // failure can stop it.
    EXPECT_TRUE(HeapFree(hHeap, 0, pRest));
    lumora::InjectAllocationFailures(1);
    EXPECT_EQ(HeapReAlloc(hHeap, 0, p, 61), nullptr);
    // A failed reallocation leaves the old block valid and at its old size.
    EXPECT_EQ(HeapSize(hHeap, 0, p), 60u);
    EXPECT_NE(HeapReAlloc(hHeap, 0, p, 61), nullptr);
    lumora::InjectAllocationFailures(1);
    EXPECT_EQ(GlobalAlloc(GHND, 1), nullptr);
    // GlobalAlloc has used up the one injected failure; none is left over for a later test.
    EXPECT_FALSE(lumora::TakeInjectedAllocationFailure());
    HeapDestroy(hHeap);
}

TEST(Memory, MovableGlobalMemoryCountsLocksAndKeepsItsHandle)
{
    HGLOBAL hMem = GlobalAlloc(GHND, 10);
    ASSERT_NE(hMem, nullptr);
    EXPECT_EQ(GlobalSize(hMem), 10u);
    auto* p = static_cast<BYTE*>(GlobalLock(hMem));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[9], 0);
    EXPECT_EQ(GlobalLock(hMem), p);
    EXPECT_EQ(GlobalFlags(hMem) & GMEM_LOCKCOUNT, 2u);
    EXPECT_EQ(GlobalHandle(p), hMem);
    // Two locks are held: the first unlock leaves one and returns TRUE. The last returns FALSE
    // with NO_ERROR, which is how success at count zero differs from a failure.
    EXPECT_TRUE(GlobalUnlock(hMem));
    EXPECT_FALSE(GlobalUnlock(hMem));
    EXPECT_EQ(GetLastError(), NO_ERROR);
    p[0] = 42;
    HGLOBAL hGrown = GlobalReAlloc(hMem, 1 << 20, GMEM_MOVEABLE | GMEM_ZEROINIT);
    EXPECT_EQ(hGrown, hMem);
    p = static_cast<BYTE*>(GlobalLock(hMem));
    EXPECT_EQ(p[0], 42);
    EXPECT_EQ(p[(1 << 20) - 1], 0);
    // A locked block stays where it is unless the caller lets it move.
    EXPECT_EQ(GlobalReAlloc(hMem, 1 << 24, 0), nullptr);
    GlobalUnlock(hMem);
    EXPECT_EQ(GlobalFree(hMem), nullptr);

    HGLOBAL hFixed = GlobalAlloc(GPTR, 4);
    // For fixed memory the handle is the address itself, so locking just returns it.
    EXPECT_EQ(GlobalLock(hFixed), hFixed);
    EXPECT_EQ(GlobalSize(hFixed), 4u);
    EXPECT_EQ(GlobalFree(hFixed), nullptr);
}

TEST(Memory, ReservedSpaceIsCommittedPieceByPieceAndReadsZero)
{
    const SIZE_T nReserve = 16 << 20;
    auto* pBase = static_cast<BYTE*>(VirtualAlloc(nullptr, nReserve, MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(pBase, nullptr);
    // The window starts one page into the reservation and ends 64 bytes into a further page, so
    // the last byte checked lies in a page that was asked for only in part.
    BYTE* pWindow = static_cast<BYTE*>(VirtualAlloc(pBase + 4096, 0x200000 + 64, MEM_COMMIT, PAGE_READWRITE));
    ASSERT_EQ(pWindow, pBase + 4096);
    EXPECT_EQ(pWindow[0x200000 + 63], 0);
    std::memset(pWindow, 7, 0x200000);
    // Decommitting drops the contents: after the new commit the first byte reads 0 and not the 7
    // written before.
    EXPECT_TRUE(VirtualFree(pWindow, 0x200000, MEM_DECOMMIT));
    ASSERT_EQ(VirtualAlloc(pWindow, 4096, MEM_COMMIT, PAGE_READWRITE), pWindow);
    EXPECT_EQ(pWindow[0], 0);
    // This address is the first one past the reservation, so there is nothing there to commit.
    EXPECT_EQ(VirtualAlloc(pBase + nReserve, 4096, MEM_COMMIT, PAGE_READWRITE), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);
    // MEM_RELEASE takes only the base address with size 0 and gives up the whole reservation at
    // once.
    EXPECT_FALSE(VirtualFree(pBase, 4096, MEM_RELEASE));
    EXPECT_TRUE(VirtualFree(pBase, 0, MEM_RELEASE));

    auto* pDirect = static_cast<BYTE*>(VirtualAlloc(nullptr, 100, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(pDirect, nullptr);
    pDirect[99] = 1;
    EXPECT_TRUE(VirtualFree(pDirect, 0, MEM_RELEASE));
}

TEST(Memory, StatusComesFromTheMachine)
{
    MEMORYSTATUSEX status{};
    // The caller must put the structure's size in dwLength first; with 0 there the call refuses.
    EXPECT_FALSE(GlobalMemoryStatusEx(&status));
    status.dwLength = sizeof(status);
    ASSERT_TRUE(GlobalMemoryStatusEx(&status));
    EXPECT_GT(status.ullTotalPhys, 0u);
    EXPECT_LE(status.ullAvailPhys, status.ullTotalPhys);
    EXPECT_LE(status.dwMemoryLoad, 100u);
    EXPECT_GT(status.ullAvailVirtual, status.ullTotalPhys / 4);
    MEMORYSTATUS old{};
    GlobalMemoryStatus(&old);
    EXPECT_EQ(old.dwTotalPhys, status.ullTotalPhys);
}
