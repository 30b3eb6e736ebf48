/*
 * Hands out zeroed pixel memory from one of two sources, chosen by size. On Linux with huge-page
 * support, requests of 2 MB or more are mapped directly, and the others come from calloc. Free
 * repeats the choice from the size it is given, so that size must be the one passed to
 * AllocateZeroed.
 */
#include "platform/gdi/PixelMemory.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace pixelmemory {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

bool IsLarge(std::size_t nBytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    return nBytes >= kHugePage;
#else
    (void)nBytes;
    return false;
#endif
}

// Rounds up to a multiple of 2 MB: 3 MB becomes 4 MB, and 4 MB stays.
std::size_t WholePages(std::size_t nBytes)
{
    return (nBytes + kHugePage - 1) / kHugePage * kHugePage;
}

#if defined(__linux__) && defined(MADV_HUGEPAGE)
// A fresh mapping (zeroed by the system) cut to start on a huge-page boundary, so every
// 2 MB of it can be one page.
void* MapAligned(std::size_t nLength)
{
    if (nLength > SIZE_MAX - kHugePage)
        return nullptr;
    // One extra huge page leaves room to move the start up to a boundary. For 4 MB, 6 MB are
    // mapped; if the start lies 0.5 MB past a boundary, 1.5 MB are cut from the head and 0.5 MB
    // from the tail.
    const std::size_t nMapped = nLength + kHugePage;
    void* pMapped = mmap(nullptr, nMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pMapped == MAP_FAILED)
        return nullptr;
    const std::uintptr_t nStart = reinterpret_cast<std::uintptr_t>(pMapped);
    const std::uintptr_t nAligned = (nStart + kHugePage - 1) / kHugePage * kHugePage;
    const std::size_t nHead = nAligned - nStart;
    if (nHead != 0)
        munmap(pMapped, nHead);
    const std::size_t nTail = nMapped - nHead - nLength;
    if (nTail != 0)
        munmap(reinterpret_cast<void*>(nAligned + nLength), nTail);
    void* p = reinterpret_cast<void*>(nAligned);
    (void)madvise(p, nLength, MADV_HUGEPAGE);  // a hint: without it the pages are ordinary ones
    return p;
}
#endif

}  // namespace

void* AllocateZeroed(std::size_t nBytes)
{
    if (nBytes == 0)
        return nullptr;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (IsLarge(nBytes))
        return MapAligned(WholePages(nBytes));
#endif
    return std::calloc(1, nBytes);
}

void Free(void* p, std::size_t nBytes)
{
    if (p == nullptr)
        return;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (IsLarge(nBytes)) {
        // The mapping was made in whole huge pages, so the same rounded length is unmapped.
        munmap(p, WholePages(nBytes));
        return;
    }
#endif
    std::free(p);
}

}  // namespace pixelmemory
