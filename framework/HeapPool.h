#pragma once
// The program's pool of five private heaps. Sizes are rounded up to 32 bytes so that small
// text edits rarely reallocate, and a movable reserve block is kept that is given up, once per
// failed request, when a heap runs out of memory. Heap 3 holds the characters of texts.

#include "platform/base/WinTypes.h"

constexpr int kHeapPoolHeapCount = 5;
// The heap of text character buffers.
constexpr int kHeapText = 3;
// Every pool block is a multiple of this many bytes.
constexpr SIZE_T kHeapPoolGranule = 32;

class CHeapPool {
public:
    CHeapPool() = default;
    // Frees the reserve and destroys the five heaps.
    ~CHeapPool();
    CHeapPool(const CHeapPool&) = delete;
    CHeapPool& operator=(const CHeapPool&) = delete;

    // Heap for an index; indexes above 4 (and below 0) select heap 4. A heap that start-up has
    // not created yet is created on first use, so that the pool also serves code that runs
    // before InitHeapPool.
    HANDLE GetHeap(int nIndex);
    HGLOBAL GetReserve() const { return m_hReserve; }
    SIZE_T GetWantedReserve() const { return m_nWantedReserve; }
    SIZE_T GetFallbackReserve() const { return m_nFallbackReserve; }

    [[nodiscard]] BOOL Init(SIZE_T nReserve, SIZE_T nFallback);
    void* Alloc(int nIndex, SIZE_T nSize);
    void* Realloc(int nIndex, void* pBlock, SIZE_T nSize);
    [[nodiscard]] BOOL Free(int nIndex, void** ppBlock);

    // Gives up part of the reserve before a retry; exposed for the out-of-memory tests.
    void ShrinkReserve(SIZE_T nSize);
    void RegrowReserve();

private:
    void Destroy();

    HANDLE m_hHeaps[kHeapPoolHeapCount] = {};
    HGLOBAL m_hReserve = nullptr;
    SIZE_T m_nWantedReserve = 0;
    SIZE_T m_nFallbackReserve = 0;
};

extern CHeapPool g_heapPool;

// nReserve 0: the smaller of the free address space less 64 KB and a quarter of the physical
// memory. nFallback 0 (or not below nReserve): half of nReserve.
[[nodiscard]] BOOL InitHeapPool(SIZE_T nReserve, SIZE_T nFallback);
void* PoolAlloc(int nIndex, SIZE_T nSize);
void* PoolRealloc(int nIndex, void* pBlock, SIZE_T nSize);
// Clears *ppBlock on success; FALSE leaves it.
[[nodiscard]] BOOL PoolFree(int nIndex, void** ppBlock);
