/*
 * Loads the bitmap library once and resolves its functions by ordinal. The wrappers below look
 * their entry up on each call and do nothing, or return null, when it cannot be found.
 */
#include "mathkit/DibsLink.h"

#include "platform/base/Module.h"

namespace dibs_link {

namespace {

// Kept loaded for the process: the function pointers outlive every caller.
HMODULE DibsModule()
{
    // The static is set on the first call only, so a failed load is remembered as null and not
    // tried again.
    static const HMODULE s_hModule = LoadLibrary(u"Dibs.dll");
    return s_hModule;
}

} // namespace

void* GetDibsFunction(int nOrdinal)
{
    HMODULE hModule = DibsModule();
    if (hModule == nullptr)
        return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(hModule, MAKEINTRESOURCEA(nOrdinal)));
}

} // namespace dibs_link

DibSection* DibsCreateFromRectOnDC(HDC hDC, int x, int y, int nWidth, int nHeight)
{
    using PFN = DibSection* (*)(HDC, int, int, int, int);
    auto pfn = reinterpret_cast<PFN>(dibs_link::GetDibsFunction(dibs_link::kOrdinalCreateFromRectOnDC));
    return pfn != nullptr ? pfn(hDC, x, y, nWidth, nHeight) : nullptr;
}

void DibsDeleteDibs(DibSection* pDib)
{
    using PFN = void (*)(DibSection*);
    auto pfn = reinterpret_cast<PFN>(dibs_link::GetDibsFunction(dibs_link::kOrdinalDeleteDibs));
    // A null record is ignored.
    if (pfn != nullptr && pDib != nullptr)
        pfn(pDib);
}
