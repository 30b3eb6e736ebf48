// Reserved and committed address space over mmap, and the memory status of the machine.
#include "platform/base/Memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/base/System.h"

namespace {

// The user address space of a 64-bit process.
constexpr ULONGLONG kVirtualAddressSpace = 0x7FFFFFFE0000ull;

// The reservations handed out and not yet released, guarded by the mutex. Starts come from mmap
// and sizes are whole pages, so entries do not overlap and rounding a range to pages cannot push
// it out of its reservation.
struct VirtualTable {
    std::mutex mutex;
    std::map<BYTE*, SIZE_T> mapReservations; // start -> size in bytes
};

VirtualTable& VirtualGetTable()
{
    static VirtualTable* s_pTable = new VirtualTable; // lives to the end of the process
    return *s_pTable;
}

SIZE_T VirtualPageSize()
{
    static const SIZE_T s_nPage = static_cast<SIZE_T>(sysconf(_SC_PAGESIZE));
    return s_nPage;
}

int VirtualProtection(DWORD flProtect)
{
    // Only the low byte names the protection; modifier bits above it are ignored. A value not
    // listed gives -1, which no PROT_ combination equals, and both callers turn it into
    // ERROR_INVALID_PARAMETER.
    switch (flProtect & 0xFF) {
    case PAGE_NOACCESS: return PROT_NONE;
    case PAGE_READONLY: return PROT_READ;
    case PAGE_READWRITE: return PROT_READ | PROT_WRITE;
    case PAGE_EXECUTE: return PROT_EXEC;
    case PAGE_EXECUTE_READ: return PROT_READ | PROT_EXEC;
    case PAGE_EXECUTE_READWRITE: return PROT_READ | PROT_WRITE | PROT_EXEC;
    default: return -1;
    }
}

// The reservation that holds [p, p + n), if any.
bool VirtualFindReservation(VirtualTable& table, BYTE* p, SIZE_T n, BYTE*& pStart, SIZE_T& nSize)
{
    // upper_bound finds the first start above p, so the entry before it is the only one that can
    // hold p. With starts 0x10000 and 0x30000, p = 0x20000 steps back to 0x10000, and the size of
    // that entry then decides.
    auto it = table.mapReservations.upper_bound(p);
    if (it == table.mapReservations.begin())
        return false;
    --it;
    if (p < it->first || p + n > it->first + it->second || p + n < p)
        return false;
    pStart = it->first;
    nSize = it->second;
    return true;
}

// Whole pages from the page that holds p to the page that holds p + n - 1.
void VirtualPageRange(BYTE*& p, SIZE_T& n)
{
    const SIZE_T nPage = VirtualPageSize();
    const auto nAddress = reinterpret_cast<uintptr_t>(p);
    // The mask works because a page size is a power of two. With 4096-byte pages, p = 0x1FFF and n
    // = 2 give nFirst = 0x1000 and nEnd = 0x3000, so two bytes across a boundary become two pages.
    const uintptr_t nFirst = nAddress & ~(nPage - 1);
    const uintptr_t nEnd = (nAddress + n + nPage - 1) & ~(nPage - 1);
    p = reinterpret_cast<BYTE*>(nFirst);
    n = nEnd - nFirst;
}

ULONGLONG VirtualReadMeminfo(const char* pszKey, ULONGLONG nDefault)
{
    std::FILE* pFile = std::fopen("/proc/meminfo", "r");
    if (pFile == nullptr)
        return nDefault;
    char szLine[256];
    const size_t nKey = std::strlen(pszKey);
    ULONGLONG nValue = nDefault;
    while (std::fgets(szLine, sizeof(szLine), pFile) != nullptr) {
        // The colon test keeps a key from matching a longer name that begins with it. The lines
        // give kilobytes: "MemTotal: 2048 kB" parses as 2048, stops at the unit and yields 2097152
        // bytes.
        if (std::strncmp(szLine, pszKey, nKey) == 0 && szLine[nKey] == ':') {
            nValue = std::strtoull(szLine + nKey + 1, nullptr, 10) * 1024ull;
            break;
        }
    }
    std::fclose(pFile);
    return nValue;
}

ULONGLONG VirtualProcessMapped()
{
    std::FILE* pFile = std::fopen("/proc/self/status", "r");
    if (pFile == nullptr)
        return 0;
    char szLine[256];
    ULONGLONG nValue = 0;
    while (std::fgets(szLine, sizeof(szLine), pFile) != nullptr) {
        if (std::strncmp(szLine, "VmSize:", 7) == 0) {
            nValue = std::strtoull(szLine + 7, nullptr, 10) * 1024ull;
            break;
        }
    }
    std::fclose(pFile);
    return nValue;
}

// Maps new address space at a place the kernel picks and records it. It takes the table mutex
// itself, so a caller must not already hold it.
LPVOID VirtualReserve(SIZE_T dwSize, DWORD flAllocationType, int nProtection)
{
    BYTE* pStart = nullptr;
    SIZE_T nSize = dwSize;
    // A null start leaves only the size to round: 5000 bytes become 8192 with 4096-byte pages. The
    // rounded size is recorded, since munmap later needs it.
    VirtualPageRange(pStart, nSize);
    const int nInitial = (flAllocationType & MEM_COMMIT) ? nProtection : PROT_NONE;
    void* p = mmap(nullptr, nSize, nInitial, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    VirtualTable& table = VirtualGetTable();
    std::lock_guard lock(table.mutex);
    table.mapReservations[static_cast<BYTE*>(p)] = nSize;
    return p;
}

} // namespace

LPVOID VirtualAlloc(LPVOID lpAddress, SIZE_T dwSize, DWORD flAllocationType, DWORD flProtect)
{
    const int nProtection = VirtualProtection(flProtect);
    if (dwSize == 0 || nProtection < 0 || !(flAllocationType & (MEM_COMMIT | MEM_RESERVE | MEM_RESET))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (lpAddress == nullptr)
        return VirtualReserve(dwSize, flAllocationType, nProtection);
    // A fixed address must lie in a reservation of ours; only committing there is supported.
    VirtualTable& table = VirtualGetTable();
    std::lock_guard lock(table.mutex);
    BYTE* p = static_cast<BYTE*>(lpAddress);
    SIZE_T n = dwSize;
    VirtualPageRange(p, n);
    BYTE* pStart = nullptr;
    SIZE_T nSize = 0;
    if (!VirtualFindReservation(table, p, n, pStart, nSize)) {
        SetLastError(ERROR_INVALID_ADDRESS);
        return nullptr;
    }
    // MEM_RESET is handled before MEM_COMMIT and wins when both are set: the contents are dropped,
    // the protection stays, and the caller's address comes back unrounded.
    if (flAllocationType & MEM_RESET) {
        madvise(p, n, MADV_DONTNEED);
        return lpAddress;
    }
    // Committing only opens the pages with mprotect; physical memory arrives at the first touch.
    // On success the start of the first page is returned, which can lie below lpAddress.
    if ((flAllocationType & MEM_COMMIT) && mprotect(p, n, nProtection) != 0) {
        SetLastErrorFromErrno();
        return nullptr;
    }
    return p;
}

BOOL VirtualFree(LPVOID lpAddress, SIZE_T dwSize, DWORD dwFreeType)
{
    VirtualTable& table = VirtualGetTable();
    std::lock_guard lock(table.mutex);
    BYTE* p = static_cast<BYTE*>(lpAddress);
    if (dwFreeType == MEM_RELEASE) {
        auto it = table.mapReservations.find(p);
        if (dwSize != 0 || it == table.mapReservations.end()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        // Unmapping and erasing share one hold of the mutex. If the kernel reuses the address for
        // another thread's VirtualReserve, that thread can record it only after the old entry is
        // gone.
        munmap(it->first, it->second);
        table.mapReservations.erase(it);
        return TRUE;
    }
    if (dwFreeType == MEM_DECOMMIT) {
        BYTE* pStart = nullptr;
        SIZE_T nSize = 0;
        // With size 0 a one-byte probe is enough to find the reservation, so any address inside it
        // will do.
        if (!VirtualFindReservation(table, p, dwSize == 0 ? 1 : dwSize, pStart, nSize)) {
            SetLastError(ERROR_INVALID_ADDRESS);
            return FALSE;
        }
        SIZE_T n = dwSize;
        if (n == 0) {
            // Size 0 decommits the whole reservation from its start.
            p = pStart;
            n = nSize;
        }
        VirtualPageRange(p, n);
        // Decommitted pages read as zero when committed again.
        madvise(p, n, MADV_DONTNEED);
        mprotect(p, n, PROT_NONE);
        return TRUE;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

BOOL VirtualProtect(LPVOID lpAddress, SIZE_T dwSize, DWORD flNewProtect, DWORD* pflOldProtect)
{
    const int nProtection = VirtualProtection(flNewProtect);
    VirtualTable& table = VirtualGetTable();
    std::lock_guard lock(table.mutex);
    BYTE* p = static_cast<BYTE*>(lpAddress);
    SIZE_T n = dwSize;
    VirtualPageRange(p, n);
    BYTE* pStart = nullptr;
    SIZE_T nSize = 0;
    if (nProtection < 0 || !VirtualFindReservation(table, p, n, pStart, nSize)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (mprotect(p, n, nProtection) != 0) {
        SetLastErrorFromErrno();
        return FALSE;
    }
    // The old protection is not tracked per page; read-write is what the program commits.
    if (pflOldProtect != nullptr)
        *pflOldProtect = PAGE_READWRITE;
    return TRUE;
}

BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX pBuffer)
{
    // dwLength is an input: the caller must set it to the size of the structure before the call,
    // as GlobalMemoryStatus does below.
    if (pBuffer == nullptr || pBuffer->dwLength != sizeof(MEMORYSTATUSEX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const ULONGLONG nPageSize = VirtualPageSize();
    const ULONGLONG nFallbackTotal = static_cast<ULONGLONG>(sysconf(_SC_PHYS_PAGES)) * nPageSize;
    const ULONGLONG nTotal = VirtualReadMeminfo("MemTotal", nFallbackTotal);
    // The inner call is evaluated first: MemFree stands in when MemAvailable is missing, and half
    // the total when both are.
    ULONGLONG nAvail = VirtualReadMeminfo("MemAvailable", VirtualReadMeminfo("MemFree", nTotal / 2));
    // Capping at the total keeps the load below from leaving 0 to 100. With 16 GB in all and 4 GB
    // available, 4 * 100 / 16 is 25 and the load is 75.
    if (nAvail > nTotal)
        nAvail = nTotal;
    const ULONGLONG nSwapTotal = VirtualReadMeminfo("SwapTotal", 0);
    const ULONGLONG nSwapFree = VirtualReadMeminfo("SwapFree", 0);
    const ULONGLONG nMapped = VirtualProcessMapped();
    pBuffer->dwMemoryLoad = nTotal != 0 ? static_cast<DWORD>(100 - nAvail * 100 / nTotal) : 0;
    pBuffer->ullTotalPhys = nTotal;
    pBuffer->ullAvailPhys = nAvail;
    pBuffer->ullTotalPageFile = nTotal + nSwapTotal;
    pBuffer->ullAvailPageFile = nAvail + nSwapFree;
    pBuffer->ullTotalVirtual = kVirtualAddressSpace;
    pBuffer->ullAvailVirtual = nMapped < kVirtualAddressSpace ? kVirtualAddressSpace - nMapped : 0;
    pBuffer->ullAvailExtendedVirtual = 0;
    return TRUE;
}

void GlobalMemoryStatus(LPMEMORYSTATUS pBuffer)
{
    if (pBuffer == nullptr)
        return;
    MEMORYSTATUSEX status{};
    // The size set here satisfies the only check in GlobalMemoryStatusEx, so its result needs no
    // test.
    status.dwLength = sizeof(status);
    GlobalMemoryStatusEx(&status);
    pBuffer->dwLength = sizeof(MEMORYSTATUS);
    pBuffer->dwMemoryLoad = status.dwMemoryLoad;
    pBuffer->dwTotalPhys = status.ullTotalPhys;
    pBuffer->dwAvailPhys = status.ullAvailPhys;
    pBuffer->dwTotalPageFile = status.ullTotalPageFile;
    pBuffer->dwAvailPageFile = status.ullAvailPageFile;
    pBuffer->dwTotalVirtual = status.ullTotalVirtual;
    pBuffer->dwAvailVirtual = status.ullAvailVirtual;
}
