// Private heaps: each block carries a header with its heap and the size asked for, and the
// heap keeps its blocks on a list so that HeapDestroy frees them all.
#include "platform/base/Memory.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>

#include "platform/base/Exception.h"
#include "platform/base/System.h"

namespace {

constexpr ULONGLONG kHeapMagic = 0x4C4D4850ull;       // marks a live heap
constexpr ULONGLONG kHeapBlockMagic = 0x4C4D4842ull;  // marks a live block

struct CHeapRecord;

// Sits directly before the caller's bytes, so header + 1 is the block's address and block - 1 its
// header. The size must be a multiple of 16 so that those bytes keep the alignment malloc gave;
// with 8-byte pointers and sizes the fields take 40 bytes and are padded to 48.
struct alignas(16) HeapBlockHeader {
    HeapBlockHeader* pPrev;
    HeapBlockHeader* pNext;
    SIZE_T nSize;
    CHeapRecord* pHeap;
    ULONGLONG nMagic;
};
static_assert(sizeof(HeapBlockHeader) % 16 == 0);

struct CHeapRecord {
    ULONGLONG nMagic = kHeapMagic;
    DWORD flOptions = 0;
    SIZE_T nMaximum = 0; // 0: growable
    // Sum of the sizes asked for; headers and allocator rounding do not count against nMaximum.
    SIZE_T nUsed = 0;
    // The list is circular and an empty one points at itself, so linking and unlinking need no
    // null tests.
    HeapBlockHeader anchor{&anchor, &anchor, 0, nullptr, 0};
    std::mutex mutex;
};

// One counter for heap and global allocations alike; whichever comes first uses up a failure.
std::atomic<int> g_nInjectedFailures{0};

// Locks the heap unless it or the call asks for no serialisation.
class CHeapLock {
public:
    CHeapLock(CHeapRecord* pHeap, DWORD dwFlags)
        : m_pMutex(((pHeap->flOptions | dwFlags) & HEAP_NO_SERIALIZE) ? nullptr : &pHeap->mutex)
    {
        if (m_pMutex != nullptr)
            m_pMutex->lock();
    }
    ~CHeapLock()
    {
        if (m_pMutex != nullptr)
            m_pMutex->unlock();
    }
    CHeapLock(const CHeapLock&) = delete;
    CHeapLock& operator=(const CHeapLock&) = delete;

private:
    std::mutex* m_pMutex;
};

// The magic is read through the handle, so hHeap must be null or point to readable memory.
CHeapRecord* HeapFromHandle(HANDLE hHeap)
{
    auto* pHeap = static_cast<CHeapRecord*>(hHeap);
    return pHeap != nullptr && pHeap->nMagic == kHeapMagic ? pHeap : nullptr;
}

// Both the magic and the owner must match, so a live block of another heap is refused. The header
// is read before anything is known about lpMem, which must therefore have memory in front of it.
HeapBlockHeader* HeapBlockOf(CHeapRecord* pHeap, LPCVOID lpMem)
{
    if (pHeap == nullptr || lpMem == nullptr)
        return nullptr;
    auto* pHeader = const_cast<HeapBlockHeader*>(static_cast<const HeapBlockHeader*>(lpMem) - 1);
    return pHeader->nMagic == kHeapBlockMagic && pHeader->pHeap == pHeap ? pHeader : nullptr;
}

void HeapLink(CHeapRecord* pHeap, HeapBlockHeader* pHeader)
{
    pHeader->pPrev = &pHeap->anchor;
    pHeader->pNext = pHeap->anchor.pNext;
    pHeap->anchor.pNext->pPrev = pHeader;
    pHeap->anchor.pNext = pHeader;
}

// The header keeps its own links and can be put back with HeapLink, as HeapReAlloc does on
// failure.
void HeapUnlink(HeapBlockHeader* pHeader)
{
    pHeader->pPrev->pNext = pHeader->pNext;
    pHeader->pNext->pPrev = pHeader->pPrev;
}

// nOld is the part of nUsed that the new size replaces, 0 for a new block. With a maximum of 1000,
// 900 in use and a block of 200, growing it to 300 just fits and 301 does not. The first test
// keeps header plus size from wrapping.
bool HeapFits(const CHeapRecord* pHeap, SIZE_T nOld, SIZE_T nNew)
{
    if (nNew > (SIZE_MAX - sizeof(HeapBlockHeader)) / 2)
        return false;
    return pHeap->nMaximum == 0 || pHeap->nUsed - nOld + nNew <= pHeap->nMaximum;
}

LPVOID HeapFail(DWORD dwFlags, DWORD dwError)
{
    // Set before the throw, so the error code is there for callers of either kind. A heap lock
    // held by the caller is released as the exception unwinds.
    SetLastError(dwError);
    if (dwFlags & HEAP_GENERATE_EXCEPTIONS)
        AfxThrowMemoryException();
    return nullptr;
}

CHeapRecord& HeapProcessRecord()
{
    static CHeapRecord* s_pHeap = new CHeapRecord; // lives to the end of the process
    return *s_pHeap;
}

} // namespace

namespace lumora {

// Replaces what is left of an earlier count instead of adding to it; 0 or less turns injection
// off.
void InjectAllocationFailures(int nCount) { g_nInjectedFailures.store(nCount > 0 ? nCount : 0); }

BOOL TakeInjectedAllocationFailure()
{
    int nLeft = g_nInjectedFailures.load();
    while (nLeft > 0) {
        // A failed exchange reloads nLeft, so threads that race here each use up a different
        // failure and the count never drops below 0.
        if (g_nInjectedFailures.compare_exchange_weak(nLeft, nLeft - 1))
            return TRUE;
    }
    return FALSE;
}

} // namespace lumora

// The initial size is ignored, as blocks come from malloc one by one.
HANDLE HeapCreate(DWORD flOptions, SIZE_T /*dwInitialSize*/, SIZE_T dwMaximumSize)
{
    auto* pHeap = new (std::nothrow) CHeapRecord;
    if (pHeap == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    pHeap->flOptions = flOptions;
    pHeap->nMaximum = dwMaximumSize;
    return pHeap;
}

// Takes no lock: no other thread may be using the heap. The process heap is refused.
BOOL HeapDestroy(HANDLE hHeap)
{
    CHeapRecord* pHeap = HeapFromHandle(hHeap);
    if (pHeap == nullptr || pHeap == &HeapProcessRecord()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    HeapBlockHeader* pHeader = pHeap->anchor.pNext;
    while (pHeader != &pHeap->anchor) {
        // Read before the free, after which the header is gone.
        HeapBlockHeader* pNext = pHeader->pNext;
        pHeader->nMagic = 0;
        std::free(pHeader);
        pHeader = pNext;
    }
    pHeap->nMagic = 0;
    delete pHeap;
    return TRUE;
}

LPVOID HeapAlloc(HANDLE hHeap, DWORD dwFlags, SIZE_T dwBytes)
{
    CHeapRecord* pHeap = HeapFromHandle(hHeap);
    if (pHeap == nullptr)
        return HeapFail(dwFlags, ERROR_INVALID_HANDLE);
    // Only the exception flag is inherited from the heap here; zeroing has to be asked for in each
    // call.
    dwFlags |= pHeap->flOptions & HEAP_GENERATE_EXCEPTIONS;
    CHeapLock lock(pHeap, dwFlags);
    // The size test comes first, so a request that is too large does not use up an injected
    // failure.
    if (!HeapFits(pHeap, 0, dwBytes) || lumora::TakeInjectedAllocationFailure())
        return HeapFail(dwFlags, ERROR_NOT_ENOUGH_MEMORY);
    const SIZE_T nTotal = sizeof(HeapBlockHeader) + dwBytes;
    void* pRaw = (dwFlags & HEAP_ZERO_MEMORY) ? std::calloc(1, nTotal) : std::malloc(nTotal);
    if (pRaw == nullptr)
        return HeapFail(dwFlags, ERROR_NOT_ENOUGH_MEMORY);
    auto* pHeader = static_cast<HeapBlockHeader*>(pRaw);
    pHeader->nSize = dwBytes;
    pHeader->pHeap = pHeap;
    pHeader->nMagic = kHeapBlockMagic;
    HeapLink(pHeap, pHeader);
    pHeap->nUsed += dwBytes;
    // Even a request for 0 bytes gives a non-null address, since the header is always allocated.
    return pHeader + 1;
}

LPVOID HeapReAlloc(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem, SIZE_T dwBytes)
{
    CHeapRecord* pHeap = HeapFromHandle(hHeap);
    if (pHeap == nullptr)
        return HeapFail(dwFlags, ERROR_INVALID_HANDLE);
    dwFlags |= pHeap->flOptions & HEAP_GENERATE_EXCEPTIONS;
    CHeapLock lock(pHeap, dwFlags);
    HeapBlockHeader* pHeader = HeapBlockOf(pHeap, lpMem);
    if (pHeader == nullptr)
        return HeapFail(dwFlags, ERROR_INVALID_PARAMETER);
    const SIZE_T nOld = pHeader->nSize;
    // Only growth can meet an injected failure; shrinking never uses one up.
    if (!HeapFits(pHeap, nOld, dwBytes) || (dwBytes > nOld && lumora::TakeInjectedAllocationFailure()))
        return HeapFail(dwFlags, ERROR_NOT_ENOUGH_MEMORY);
    const SIZE_T nTotal = sizeof(HeapBlockHeader) + dwBytes;
    HeapBlockHeader* pNew = pHeader;
    // Shrinking, or growing into the room malloc rounded up to, leaves the block where it is, and
    // just the recorded size changes.
    if (nTotal > malloc_usable_size(pHeader)) {
        if (dwFlags & HEAP_REALLOC_IN_PLACE_ONLY)
            return HeapFail(dwFlags, ERROR_NOT_ENOUGH_MEMORY);
        // realloc may free the old header while its neighbours still point to it, so it leaves the
        // list first. On failure the old block is intact and is linked again.
        HeapUnlink(pHeader);
        pNew = static_cast<HeapBlockHeader*>(std::realloc(pHeader, nTotal));
        if (pNew == nullptr) {
            HeapLink(pHeap, pHeader);
            return HeapFail(dwFlags, ERROR_NOT_ENOUGH_MEMORY);
        }
        HeapLink(pHeap, pNew);
    }
    // Counted from the size asked for before, not from the usable room: from 10 to 30 bytes, bytes
    // 10 to 29 are cleared even if the block did not move.
    if ((dwFlags & HEAP_ZERO_MEMORY) && dwBytes > nOld)
        std::memset(reinterpret_cast<BYTE*>(pNew + 1) + nOld, 0, dwBytes - nOld);
    pNew->nSize = dwBytes;
    pHeap->nUsed = pHeap->nUsed - nOld + dwBytes;
    return pNew + 1;
}

// A null block succeeds before the heap handle is looked at.
BOOL HeapFree(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem)
{
    if (lpMem == nullptr)
        return TRUE;
    CHeapRecord* pHeap = HeapFromHandle(hHeap);
    if (pHeap == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    CHeapLock lock(pHeap, dwFlags);
    HeapBlockHeader* pHeader = HeapBlockOf(pHeap, lpMem);
    if (pHeader == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    HeapUnlink(pHeader);
    pHeap->nUsed -= pHeader->nSize;
    pHeader->nMagic = 0;
    std::free(pHeader);
    return TRUE;
}

// A failure shows only in the return value; no last error is set.
SIZE_T HeapSize(HANDLE hHeap, DWORD dwFlags, LPCVOID lpMem)
{
    CHeapRecord* pHeap = HeapFromHandle(hHeap);
    if (pHeap == nullptr)
        return static_cast<SIZE_T>(-1);
    CHeapLock lock(pHeap, dwFlags);
    const HeapBlockHeader* pHeader = HeapBlockOf(pHeap, lpMem);
    return pHeader != nullptr ? pHeader->nSize : static_cast<SIZE_T>(-1);
}

BOOL HeapValidate(HANDLE hHeap, DWORD dwFlags, LPCVOID lpMem)
{
    CHeapRecord* pHeap = HeapFromHandle(hHeap);
    if (pHeap == nullptr)
        return FALSE;
    // Without a block only the heap's own magic is checked; the list is not walked.
    if (lpMem == nullptr)
        return TRUE;
    CHeapLock lock(pHeap, dwFlags);
    return HeapBlockOf(pHeap, lpMem) != nullptr ? TRUE : FALSE;
}

HANDLE GetProcessHeap() { return &HeapProcessRecord(); }
