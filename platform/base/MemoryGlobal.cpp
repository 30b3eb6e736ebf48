// Global and local memory. Fixed blocks are their own handle, with a header before them;
// movable blocks are reached through a handle record that the table below knows.
#include "platform/base/Memory.h"

#include <malloc.h>

#include <cstdlib>
#include <mutex>
#include <new>
#include <unordered_map>
#include <unordered_set>

#include "platform/base/System.h"

namespace {

constexpr ULONGLONG kGlobalFixedMagic = 0x4C4D4746ull;

// Fixed blocks are in no table: this header, just before the address handed out, is all that
// identifies them.
struct alignas(16) GlobalFixedHeader {
    SIZE_T nSize;
    ULONGLONG nMagic;
};

// The record's address is the handle, so it stays the same while pData moves.
struct GlobalMovableRecord {
    BYTE* pData = nullptr; // null while the block has size 0
    SIZE_T nSize = 0;
    UINT nLockCount = 0;
    UINT uFlags = 0;
};

// The set says which handles are live, the map leads from a data address back to its record. The
// mutex guards both and the records themselves, and the two must be changed together.
struct GlobalTable {
    std::mutex mutex;
    std::unordered_set<GlobalMovableRecord*> setMovable;
    std::unordered_map<const void*, GlobalMovableRecord*> mapByData;
};

GlobalTable& GlobalGetTable()
{
    static GlobalTable* s_pTable = new GlobalTable; // lives to the end of the process
    return *s_pTable;
}

// Compares the pointer's value without reading through it, so any handle value may be asked about.
// The caller holds the table mutex.
GlobalMovableRecord* GlobalMovableOf(GlobalTable& table, HGLOBAL hMem)
{
    auto* pRecord = static_cast<GlobalMovableRecord*>(hMem);
    return table.setMovable.count(pRecord) != 0 ? pRecord : nullptr;
}

// Reads memory in front of the handle. Callers that accept both kinds try the movable lookup
// first, because a movable record has no such header before it.
GlobalFixedHeader* GlobalFixedOf(HGLOBAL hMem)
{
    if (hMem == nullptr)
        return nullptr;
    auto* pHeader = static_cast<GlobalFixedHeader*>(hMem) - 1;
    return pHeader->nMagic == kGlobalFixedMagic ? pHeader : nullptr;
}

// The single place where new fixed and movable data is allocated, so an injected failure reaches
// both.
BYTE* GlobalRawAlloc(SIZE_T nBytes, bool bZero)
{
    if (lumora::TakeInjectedAllocationFailure())
        return nullptr;
    return static_cast<BYTE*>(bZero ? std::calloc(1, nBytes) : std::malloc(nBytes));
}

HGLOBAL GlobalAllocFixed(UINT uFlags, SIZE_T dwBytes)
{
    // Half the range is far more than can be had and keeps the header from wrapping the sum below.
    if (dwBytes > SIZE_MAX / 2)
        return nullptr;
    auto* pHeader = reinterpret_cast<GlobalFixedHeader*>(
        GlobalRawAlloc(sizeof(GlobalFixedHeader) + dwBytes, (uFlags & GMEM_ZEROINIT) != 0));
    if (pHeader == nullptr)
        return nullptr;
    pHeader->nSize = dwBytes;
    pHeader->nMagic = kGlobalFixedMagic;
    return pHeader + 1;
}

HGLOBAL GlobalAllocMovable(UINT uFlags, SIZE_T dwBytes)
{
    if (dwBytes > SIZE_MAX / 2)
        return nullptr;
    auto* pRecord = new (std::nothrow) GlobalMovableRecord;
    if (pRecord == nullptr)
        return nullptr;
    pRecord->uFlags = uFlags;
    // A block of size 0 gets a record but no data, and GlobalLock on it fails with ERROR_DISCARDED
    // until GlobalReAlloc gives it some.
    if (dwBytes != 0) {
        pRecord->pData = GlobalRawAlloc(dwBytes, (uFlags & GMEM_ZEROINIT) != 0);
        if (pRecord->pData == nullptr) {
            delete pRecord;
            return nullptr;
        }
    }
    pRecord->nSize = dwBytes;
    GlobalTable& table = GlobalGetTable();
    // The record is filled in before the lock is taken; other threads can find it only once it is
    // in the table.
    std::lock_guard lock(table.mutex);
    table.setMovable.insert(pRecord);
    if (pRecord->pData != nullptr)
        table.mapByData[pRecord->pData] = pRecord;
    return pRecord;
}

// The result replaces the old handle: if the block moved, the old one is dead. On null the old
// block is unchanged. realloc carries the header along, so the magic need not be set again.
HGLOBAL GlobalReAllocFixed(GlobalFixedHeader* pHeader, SIZE_T dwBytes, UINT uFlags)
{
    const SIZE_T nOld = pHeader->nSize;
    const SIZE_T nTotal = sizeof(GlobalFixedHeader) + dwBytes;
    GlobalFixedHeader* pNew = pHeader;
    // A block that grows within its usable room needs no permission to move. For 20 bytes the
    // comparison is with 36, the 16-byte header included.
    if (nTotal > malloc_usable_size(pHeader)) {
        // A fixed block moves only when the caller allows it.
        if (!(uFlags & GMEM_MOVEABLE) || lumora::TakeInjectedAllocationFailure())
            return nullptr;
        pNew = static_cast<GlobalFixedHeader*>(std::realloc(pHeader, nTotal));
        if (pNew == nullptr)
            return nullptr;
    }
    if ((uFlags & GMEM_ZEROINIT) && dwBytes > nOld)
        std::memset(reinterpret_cast<BYTE*>(pNew + 1) + nOld, 0, dwBytes - nOld);
    pNew->nSize = dwBytes;
    return pNew + 1;
}

// Called with the table mutex held. The handle returned is the one passed in, even when the data
// has moved.
HGLOBAL GlobalReAllocMovable(GlobalTable& table, GlobalMovableRecord* pRecord, SIZE_T dwBytes, UINT uFlags)
{
    const SIZE_T nOld = pRecord->nSize;
    BYTE* pData = pRecord->pData;
    const bool bFits = pData != nullptr && dwBytes <= malloc_usable_size(pData);
    if (!bFits) {
        // A locked block's address is in use, so it moves only on request; growth that fits in
        // place passes even while locked.
        if (pRecord->nLockCount > 0 && !(uFlags & GMEM_MOVEABLE))
            return nullptr;
        if (lumora::TakeInjectedAllocationFailure())
            return nullptr;
        // The map is keyed by address, so the old key goes before realloc can give that address
        // up, and it is put back if realloc fails.
        if (pData != nullptr)
            table.mapByData.erase(pData);
        // realloc with size 0 may free the block and return null, which would look like a failure,
        // so one byte is asked for and nSize still records 0.
        BYTE* pNew = static_cast<BYTE*>(std::realloc(pData, dwBytes != 0 ? dwBytes : 1));
        if (pNew == nullptr) {
            if (pData != nullptr)
                table.mapByData[pData] = pRecord;
            return nullptr;
        }
        table.mapByData[pNew] = pRecord;
        pRecord->pData = pNew;
    }
    // pData cannot be null here: either the old data fitted or new data was just stored.
    if ((uFlags & GMEM_ZEROINIT) && dwBytes > nOld)
        std::memset(pRecord->pData + nOld, 0, dwBytes - nOld);
    pRecord->nSize = dwBytes;
    return pRecord;
}

} // namespace

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes)
{
    HGLOBAL hMem = (uFlags & GMEM_MOVEABLE) ? GlobalAllocMovable(uFlags, dwBytes) : GlobalAllocFixed(uFlags, dwBytes);
    // The helpers only return null; the last error is set here for both kinds.
    if (hMem == nullptr)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return hMem;
}

HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags)
{
    // Checked once for both kinds, so the helpers can add a header without wrapping.
    if (dwBytes > SIZE_MAX / 2) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    GlobalTable& table = GlobalGetTable();
    HGLOBAL hResult = nullptr;
    {
        std::lock_guard lock(table.mutex);
        if (GlobalMovableRecord* pRecord = GlobalMovableOf(table, hMem)) {
            // With GMEM_MODIFY the size argument is not used and the handle comes back as it was.
            if (uFlags & GMEM_MODIFY)
                return hMem;
            hResult = GlobalReAllocMovable(table, pRecord, dwBytes, uFlags);
        } else if (GlobalFixedHeader* pHeader = GlobalFixedOf(hMem)) {
            if (uFlags & GMEM_MODIFY)
                return hMem;
            hResult = GlobalReAllocFixed(pHeader, dwBytes, uFlags);
        } else {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
    }
    if (hResult == nullptr)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return hResult;
}

LPVOID GlobalLock(HGLOBAL hMem)
{
    GlobalTable& table = GlobalGetTable();
    std::lock_guard lock(table.mutex);
    if (GlobalMovableRecord* pRecord = GlobalMovableOf(table, hMem)) {
        if (pRecord->pData == nullptr) {
            SetLastError(ERROR_DISCARDED);
            return nullptr;
        }
        // The count stops at 255, the most that the low byte of GlobalFlags can report; further
        // locks still return the address.
        if (pRecord->nLockCount < GMEM_LOCKCOUNT)
            ++pRecord->nLockCount;
        return pRecord->pData;
    }
    if (GlobalFixedOf(hMem) != nullptr)
        return hMem;
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

// FALSE covers both the last unlock and an error, and the last error tells them apart. After two
// locks, the first call returns TRUE, the second FALSE with NO_ERROR, the third FALSE with
// ERROR_NOT_LOCKED.
BOOL GlobalUnlock(HGLOBAL hMem)
{
    GlobalTable& table = GlobalGetTable();
    std::lock_guard lock(table.mutex);
    if (GlobalMovableRecord* pRecord = GlobalMovableOf(table, hMem)) {
        if (pRecord->nLockCount == 0) {
            SetLastError(ERROR_NOT_LOCKED);
            return FALSE;
        }
        --pRecord->nLockCount;
        if (pRecord->nLockCount == 0) {
            SetLastError(NO_ERROR);
            return FALSE;
        }
        return TRUE;
    }
    SetLastError(GlobalFixedOf(hMem) != nullptr ? NO_ERROR : ERROR_INVALID_HANDLE);
    return FALSE;
}

// 0 is also the size of an empty block; only a bad handle sets the last error.
SIZE_T GlobalSize(HGLOBAL hMem)
{
    GlobalTable& table = GlobalGetTable();
    std::lock_guard lock(table.mutex);
    if (GlobalMovableRecord* pRecord = GlobalMovableOf(table, hMem))
        return pRecord->nSize;
    if (GlobalFixedHeader* pHeader = GlobalFixedOf(hMem))
        return pHeader->nSize;
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
}

UINT GlobalFlags(HGLOBAL hMem)
{
    GlobalTable& table = GlobalGetTable();
    std::lock_guard lock(table.mutex);
    if (GlobalMovableRecord* pRecord = GlobalMovableOf(table, hMem))
        return pRecord->nLockCount & GMEM_LOCKCOUNT;
    return 0;
}

// Takes the exact start of the data, not an address inside it. The map holds unlocked blocks too,
// so no lock is needed to find one.
HGLOBAL GlobalHandle(LPCVOID pMem)
{
    GlobalTable& table = GlobalGetTable();
    std::lock_guard lock(table.mutex);
    if (auto it = table.mapByData.find(pMem); it != table.mapByData.end())
        return it->second;
    if (GlobalFixedOf(const_cast<LPVOID>(pMem)) != nullptr)
        return const_cast<LPVOID>(pMem);
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

// The lock count is not looked at: a locked block is freed as well, and addresses got from
// GlobalLock end with it.
HGLOBAL GlobalFree(HGLOBAL hMem)
{
    if (hMem == nullptr)
        return nullptr;
    GlobalTable& table = GlobalGetTable();
    std::lock_guard lock(table.mutex);
    if (GlobalMovableRecord* pRecord = GlobalMovableOf(table, hMem)) {
        table.setMovable.erase(pRecord);
        // The key is the data address, so it is removed while the record can still be read.
        if (pRecord->pData != nullptr)
            table.mapByData.erase(pRecord->pData);
        std::free(pRecord->pData);
        delete pRecord;
        return nullptr;
    }
    if (GlobalFixedHeader* pHeader = GlobalFixedOf(hMem)) {
        pHeader->nMagic = 0;
        std::free(pHeader);
        return nullptr;
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return hMem;
}

// The local calls share the global table and headers, so a handle from either family works with
// the other.
HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes) { return GlobalAlloc(uFlags, uBytes); }
HLOCAL LocalReAlloc(HLOCAL hMem, SIZE_T uBytes, UINT uFlags) { return GlobalReAlloc(hMem, uBytes, uFlags); }
LPVOID LocalLock(HLOCAL hMem) { return GlobalLock(hMem); }
BOOL LocalUnlock(HLOCAL hMem) { return GlobalUnlock(hMem); }
SIZE_T LocalSize(HLOCAL hMem) { return GlobalSize(hMem); }
HLOCAL LocalFree(HLOCAL hMem) { return GlobalFree(hMem); }
