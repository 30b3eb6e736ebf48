/*
 * Hands out memory from private heaps chosen by index and keeps one movable global block aside for
 * when memory runs out. When a heap refuses a request, part of that reserve goes back to the
 * system and the request is tried once more; a successful free or an in-place reallocation tries
 * to build the reserve up again. The heaps are unserialised, so callers must keep two threads from
 * using one heap at the same time.
 */
#include "framework/HeapPool.h"

#include <algorithm>

#include "platform/base/Memory.h"

CHeapPool g_heapPool;

namespace heappool {

constexpr SIZE_T kAddressSlack = 65536;
// A reserve this small is not worth giving up.
constexpr SIZE_T kReserveMinimum = 8;
constexpr SIZE_T kReallocOverhead = 16;

SIZE_T RoundUp(SIZE_T n)
{
    // Works because the granule is a power of two: 33 + 31 = 64 stays 64, and 32 + 31 = 63 is cut
    // to 32.
    return (n + kHeapPoolGranule - 1) & ~(kHeapPoolGranule - 1);
}

SIZE_T RoundDown(SIZE_T n)
{
    return n & ~(kHeapPoolGranule - 1);
}

int HeapSlot(int nIndex)
{
    return (nIndex < 0 || nIndex >= kHeapPoolHeapCount) ? kHeapPoolHeapCount - 1 : nIndex;
}

SIZE_T DefaultReserve()
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status))
        return 0;
    const DWORDLONG nVirtual = status.ullAvailVirtual > kAddressSlack ? status.ullAvailVirtual - kAddressSlack : 0;
    const DWORDLONG nQuarter = status.ullTotalPhys / 100 * 25;
    return static_cast<SIZE_T>(std::min(nVirtual, nQuarter));
}

} // namespace heappool

CHeapPool::~CHeapPool()
{
    Destroy();
}

void CHeapPool::Destroy()
{
    if (m_hReserve != nullptr)
        GlobalFree(m_hReserve);
    m_hReserve = nullptr;
    for (HANDLE& hHeap : m_hHeaps) {
        if (hHeap != nullptr)
            HeapDestroy(hHeap);
        hHeap = nullptr;
    }
}

HANDLE CHeapPool::GetHeap(int nIndex)
{
    HANDLE& hHeap = m_hHeaps[heappool::HeapSlot(nIndex)];
    if (hHeap == nullptr)
        hHeap = HeapCreate(HEAP_NO_SERIALIZE, 0, 0);
    return hHeap;
}

BOOL CHeapPool::Init(SIZE_T nReserve, SIZE_T nFallback)
{
    if (nReserve == 0)
        nReserve = heappool::DefaultReserve();
    m_nWantedReserve = nReserve;
    // With a reserve of 1000, a fallback of 400 is kept, while 0 or 1000 gives 500.
    m_nFallbackReserve = (nFallback != 0 && nFallback < nReserve) ? nFallback : nReserve / 2;
    if (m_hReserve != nullptr)
        GlobalFree(m_hReserve);
    m_hReserve = GlobalAlloc(GMEM_MOVEABLE, m_nWantedReserve);
    if (m_hReserve == nullptr)
        m_hReserve = GlobalAlloc(GMEM_MOVEABLE, m_nFallbackReserve);
    if (m_hReserve == nullptr)
        return FALSE;
    for (int i = 0; i < kHeapPoolHeapCount; ++i) {
        if (GetHeap(i) == nullptr)
            return FALSE;
    }
    return TRUE;
}

void CHeapPool::ShrinkReserve(SIZE_T nSize)
{
    if (m_hReserve == nullptr)
        return;
    const SIZE_T nHave = GlobalSize(m_hReserve);
    if (nHave <= heappool::kReserveMinimum)
        return;
    // A reserve of 1000 and a request of 64 leave 1000 - 64 - 16 = 920; a request of 984 or more,
    // or a failed shrink, gives the whole block back.
    if (nSize + heappool::kReallocOverhead < nHave) {
        HGLOBAL hSmaller = GlobalReAlloc(m_hReserve, nHave - nSize - heappool::kReallocOverhead, GMEM_MOVEABLE);
        if (hSmaller != nullptr) {
            m_hReserve = hSmaller;
            return;
        }
    }
    GlobalFree(m_hReserve);
    m_hReserve = nullptr;
}

void CHeapPool::RegrowReserve()
{
    // Zero until Init has run, so a pool used earlier keeps no reserve.
    if (m_nWantedReserve == 0)
        return;
    if (m_hReserve == nullptr) {
        m_hReserve = GlobalAlloc(GMEM_MOVEABLE, m_nWantedReserve);
        if (m_hReserve == nullptr)
            m_hReserve = GlobalAlloc(GMEM_MOVEABLE, m_nFallbackReserve);
        return;
    }
    const SIZE_T nHave = GlobalSize(m_hReserve);
    if (nHave >= m_nWantedReserve)
        return;
    // A failed reallocation leaves the old block valid, so the handle is replaced on success only.
    HGLOBAL hGrown = GlobalReAlloc(m_hReserve, m_nWantedReserve, GMEM_MOVEABLE);
    if (hGrown == nullptr && nHave < m_nFallbackReserve)
        hGrown = GlobalReAlloc(m_hReserve, m_nFallbackReserve, GMEM_MOVEABLE);
    if (hGrown != nullptr)
        m_hReserve = hGrown;
}

void* CHeapPool::Alloc(int nIndex, SIZE_T nSize)
{
    const SIZE_T nRounded = heappool::RoundUp(nSize);
    HANDLE hHeap = GetHeap(nIndex);
    if (hHeap == nullptr)
        return nullptr;
    void* pBlock = HeapAlloc(hHeap, HEAP_NO_SERIALIZE, nRounded);
    if (pBlock != nullptr)
        return pBlock;
    ShrinkReserve(nRounded);
    return HeapAlloc(hHeap, HEAP_NO_SERIALIZE, nRounded);
}

void* CHeapPool::Realloc(int nIndex, void* pBlock, SIZE_T nSize)
{
    if (pBlock == nullptr)
        return Alloc(nIndex, nSize);
    const SIZE_T nRounded = heappool::RoundUp(nSize);
    HANDLE hHeap = GetHeap(nIndex);
    if (hHeap == nullptr)
        return nullptr;
    // Pool blocks are multiples of 32 bytes, so growing one from 40 to 60 bytes compares 64 with
    // 64 and returns it untouched.
    const SIZE_T nCurrent = HeapSize(hHeap, 0, pBlock);
    if (nCurrent != static_cast<SIZE_T>(-1) && nRounded == heappool::RoundDown(nCurrent))
        return pBlock;
    void* pNew = HeapReAlloc(hHeap, HEAP_NO_SERIALIZE, pBlock, nRounded);
    // The old block is intact after a failure, so the call can be repeated with it; if that fails
    // too, the caller gets null and still owns the old block.
    if (pNew == nullptr) {
        ShrinkReserve(nRounded);
        return HeapReAlloc(hHeap, HEAP_NO_SERIALIZE, pBlock, nRounded);
    }
    if (pNew == pBlock)
        RegrowReserve();
    return pNew;
}

BOOL CHeapPool::Free(int nIndex, void** ppBlock)
{
    if (ppBlock == nullptr || *ppBlock == nullptr)
        return FALSE;
    // The index must select the heap the block was allocated from.
    if (!HeapFree(GetHeap(nIndex), 0, *ppBlock))
        return FALSE;
    RegrowReserve();
    *ppBlock = nullptr;
    return TRUE;
}

BOOL InitHeapPool(SIZE_T nReserve, SIZE_T nFallback)
{
    return g_heapPool.Init(nReserve, nFallback);
}

void* PoolAlloc(int nIndex, SIZE_T nSize)
{
    return g_heapPool.Alloc(nIndex, nSize);
}

void* PoolRealloc(int nIndex, void* pBlock, SIZE_T nSize)
{
    return g_heapPool.Realloc(nIndex, pBlock, nSize);
}

BOOL PoolFree(int nIndex, void** ppBlock)
{
    return g_heapPool.Free(nIndex, ppBlock);
}
