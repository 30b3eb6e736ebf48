#pragma once
// Private heaps, movable global memory, reserved and committed address space, and the memory
// status of the machine. Every block knows the size it was asked for: HeapSize and GlobalSize
// return that size, not what the allocator rounded it to.

#include <cstring>

#include "platform/base/WinTypes.h"

constexpr DWORD HEAP_NO_SERIALIZE = 0x00000001;
constexpr DWORD HEAP_GROWABLE = 0x00000002;
constexpr DWORD HEAP_GENERATE_EXCEPTIONS = 0x00000004;
constexpr DWORD HEAP_ZERO_MEMORY = 0x00000008;
constexpr DWORD HEAP_REALLOC_IN_PLACE_ONLY = 0x00000010;

// dwMaximumSize 0 makes a growable heap; otherwise its blocks together stay within that size.
HANDLE HeapCreate(DWORD flOptions, SIZE_T dwInitialSize, SIZE_T dwMaximumSize);
// Frees every block of the heap.
BOOL HeapDestroy(HANDLE hHeap);
LPVOID HeapAlloc(HANDLE hHeap, DWORD dwFlags, SIZE_T dwBytes);
// Keeps the contents up to the smaller size; HEAP_ZERO_MEMORY clears what is added.
LPVOID HeapReAlloc(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem, SIZE_T dwBytes);
// FALSE (ERROR_INVALID_PARAMETER) for a block that is not of this heap.
BOOL HeapFree(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem);
// The size asked for, or (SIZE_T)-1 for a block that is not of this heap.
SIZE_T HeapSize(HANDLE hHeap, DWORD dwFlags, LPCVOID lpMem);
BOOL HeapValidate(HANDLE hHeap, DWORD dwFlags, LPCVOID lpMem);
HANDLE GetProcessHeap();

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_NOCOMPACT = 0x0010;
constexpr UINT GMEM_NODISCARD = 0x0020;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_MODIFY = 0x0080;
constexpr UINT GMEM_DISCARDABLE = 0x0100;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;
constexpr UINT GMEM_LOCKCOUNT = 0x00FF;
constexpr UINT LMEM_FIXED = GMEM_FIXED;
constexpr UINT LMEM_MOVEABLE = GMEM_MOVEABLE;
constexpr UINT LMEM_ZEROINIT = GMEM_ZEROINIT;
constexpr UINT LHND = GHND;
constexpr UINT LPTR = GPTR;

// A fixed block's handle is its address; a movable block's handle is a separate record and
// GlobalLock gives its address, counting locks. A locked movable block moves on GlobalReAlloc
// only when GMEM_MOVEABLE is passed.
HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags);
LPVOID GlobalLock(HGLOBAL hMem);
// FALSE once the lock count reaches 0 (with the last error NO_ERROR), TRUE while still locked.
BOOL GlobalUnlock(HGLOBAL hMem);
SIZE_T GlobalSize(HGLOBAL hMem);
// Lock count in the low byte.
UINT GlobalFlags(HGLOBAL hMem);
// The handle of a block from its locked address.
HGLOBAL GlobalHandle(LPCVOID pMem);
// Null on success, the handle on failure.
HGLOBAL GlobalFree(HGLOBAL hMem);

HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes);
HLOCAL LocalReAlloc(HLOCAL hMem, SIZE_T uBytes, UINT uFlags);
LPVOID LocalLock(HLOCAL hMem);
BOOL LocalUnlock(HLOCAL hMem);
SIZE_T LocalSize(HLOCAL hMem);
HLOCAL LocalFree(HLOCAL hMem);

constexpr DWORD MEM_COMMIT = 0x00001000;
constexpr DWORD MEM_RESERVE = 0x00002000;
constexpr DWORD MEM_DECOMMIT = 0x00004000;
constexpr DWORD MEM_RELEASE = 0x00008000;
constexpr DWORD MEM_RESET = 0x00080000;
constexpr DWORD PAGE_NOACCESS = 0x01;
constexpr DWORD PAGE_READONLY = 0x02;
constexpr DWORD PAGE_READWRITE = 0x04;
constexpr DWORD PAGE_EXECUTE = 0x10;
constexpr DWORD PAGE_EXECUTE_READ = 0x20;
constexpr DWORD PAGE_EXECUTE_READWRITE = 0x40;

// Reservations cover whole pages; committed pages read as zero until written.
LPVOID VirtualAlloc(LPVOID lpAddress, SIZE_T dwSize, DWORD flAllocationType, DWORD flProtect);
// MEM_RELEASE takes the start of a reservation and size 0; MEM_DECOMMIT a range inside one.
BOOL VirtualFree(LPVOID lpAddress, SIZE_T dwSize, DWORD dwFreeType);
BOOL VirtualProtect(LPVOID lpAddress, SIZE_T dwSize, DWORD flNewProtect, DWORD* pflOldProtect);

struct MEMORYSTATUS {
    DWORD dwLength;
    DWORD dwMemoryLoad;
    SIZE_T dwTotalPhys;
    SIZE_T dwAvailPhys;
    SIZE_T dwTotalPageFile;
    SIZE_T dwAvailPageFile;
    SIZE_T dwTotalVirtual;
    SIZE_T dwAvailVirtual;
};
using LPMEMORYSTATUS = MEMORYSTATUS*;

struct MEMORYSTATUSEX {
    DWORD dwLength;
    DWORD dwMemoryLoad;
    DWORDLONG ullTotalPhys;
    DWORDLONG ullAvailPhys;
    DWORDLONG ullTotalPageFile;
    DWORDLONG ullAvailPageFile;
    DWORDLONG ullTotalVirtual;
    DWORDLONG ullAvailVirtual;
    DWORDLONG ullAvailExtendedVirtual;
};
using LPMEMORYSTATUSEX = MEMORYSTATUSEX*;
static_assert(sizeof(MEMORYSTATUSEX) == 64);

// From /proc/meminfo; the virtual figures are the 128 TB user address space less what the
// process maps. GlobalMemoryStatusEx wants dwLength set to the record's size.
void GlobalMemoryStatus(LPMEMORYSTATUS pBuffer);
BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX pBuffer);

// Only a null pointer is known to be bad; nothing else is probed.
inline BOOL IsBadReadPtr(const void* p, UINT_PTR ucb) { return p == nullptr && ucb != 0 ? TRUE : FALSE; }
inline BOOL IsBadWritePtr(void* p, UINT_PTR ucb) { return p == nullptr && ucb != 0 ? TRUE : FALSE; }

inline void ZeroMemory(void* p, SIZE_T n) { std::memset(p, 0, n); }
inline void FillMemory(void* p, SIZE_T n, BYTE fill) { std::memset(p, fill, n); }
inline void CopyMemory(void* pDest, const void* pSource, SIZE_T n) { std::memcpy(pDest, pSource, n); }
inline void MoveMemory(void* pDest, const void* pSource, SIZE_T n) { std::memmove(pDest, pSource, n); }

namespace lumora {

// Makes the next nCount heap and global allocations fail, so that tests can reach the paths
// that handle a lack of memory.
void InjectAllocationFailures(int nCount);
// TRUE, using up one injected failure, when the next allocation is to fail.
BOOL TakeInjectedAllocationFailure();

} // namespace lumora
