#include "plugins/animation/DibsBinding.h"

#include "platform/base/Module.h"

namespace animationlib {

namespace {

// Ordinals of the bitmap library's table.
constexpr int kOrdinalCreateRefDIB = 6;
constexpr int kOrdinalDeleteDIBS = 13;

template <typename F>
void Bind(HMODULE hModule, int nOrdinal, F& pfn)
{
    pfn = reinterpret_cast<F>(GetProcAddress(hModule, MAKEINTRESOURCEA(nOrdinal)));
}

CDibsFunctions BindDibs()
{
    CDibsFunctions functions;
    // Kept loaded for the process: the pointers outlive every caller.
    HMODULE hModule = LoadLibrary(u"Dibs.dll");
    if (hModule == nullptr)
        return functions;
    Bind(hModule, kOrdinalCreateRefDIB, functions.pfnCreateRefDIB);
    Bind(hModule, kOrdinalDeleteDIBS, functions.pfnDeleteDIBS);
    return functions;
}

}  // namespace

const CDibsFunctions& Dibs()
{
    static const CDibsFunctions s_functions = BindDibs();
    return s_functions;
}

}  // namespace animationlib
