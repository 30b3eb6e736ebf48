#include "plugins/transition/DibsBinding.h"

#include "platform/base/Module.h"

namespace rizivazaro {

namespace {

// Ordinals of the bitmap library's table.
constexpr int kOrdinalImageBitsSize = 17;
constexpr int kOrdinalBitBlt = 36;
constexpr int kOrdinalSpecialBlend = 46;
constexpr int kOrdinalSpecialBlendDimToColor = 47;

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
    Bind(hModule, kOrdinalBitBlt, functions.pfnBitBlt);
    Bind(hModule, kOrdinalImageBitsSize, functions.pfnImageBitsSize);
    Bind(hModule, kOrdinalSpecialBlend, functions.pfnSpecialBlend);
    Bind(hModule, kOrdinalSpecialBlendDimToColor, functions.pfnSpecialBlendDimToColor);
    return functions;
}

}  // namespace

const CDibsFunctions& Dibs()
{
    static const CDibsFunctions s_functions = BindDibs();
    return s_functions;
}

}  // namespace rizivazaro
