/*
 * Looks up four drawing functions by ordinal in the bitmap library and hands out one shared table
 * of pointers, which callers test for null before use.
 */
#include "plugins/transition/DibsBinding.h"

#include "dibs/DibsOrdinalBinding.h"

namespace rizivazaro {

namespace {

// Ordinals of the bitmap library's table.
constexpr int kOrdinalImageBitsSize = 17;
constexpr int kOrdinalBitBlt = 36;
constexpr int kOrdinalSpecialBlend = 46;
constexpr int kOrdinalSpecialBlendDimToColor = 47;

CDibsFunctions BindDibs()
{
    using dibs_ordinal_binding::BindOrdinal;
    CDibsFunctions functions;
    BindOrdinal(kOrdinalBitBlt, functions.pfnBitBlt);
    BindOrdinal(kOrdinalImageBitsSize, functions.pfnImageBitsSize);
    BindOrdinal(kOrdinalSpecialBlend, functions.pfnSpecialBlend);
    BindOrdinal(kOrdinalSpecialBlendDimToColor, functions.pfnSpecialBlendDimToColor);
    return functions;
}

}  // namespace

const CDibsFunctions& Dibs()
{
    // A function-local static is initialised once even when several threads arrive together.
    static const CDibsFunctions s_functions = BindDibs();
    return s_functions;
}

}  // namespace rizivazaro
