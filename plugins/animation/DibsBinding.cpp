/*
 * Binds two functions of the bitmap library by ordinal. The function-local static in Dibs() makes
 * the first call do the binding, once even when threads race, and later calls return that same
 * table.
 */
#include "plugins/animation/DibsBinding.h"

#include "dibs/DibsOrdinalBinding.h"

namespace animationlib {

namespace {

// Ordinals of the bitmap library's table.
constexpr int kOrdinalCreateRefDIB = 6;
constexpr int kOrdinalDeleteDIBS = 13;

CDibsFunctions BindDibs()
{
    using dibs_ordinal_binding::BindOrdinal;
    CDibsFunctions functions;
    BindOrdinal(kOrdinalCreateRefDIB, functions.pfnCreateRefDIB);
    BindOrdinal(kOrdinalDeleteDIBS, functions.pfnDeleteDIBS);
    return functions;
}

}  // namespace

const CDibsFunctions& Dibs()
{
    static const CDibsFunctions s_functions = BindDibs();
    return s_functions;
}

}  // namespace animationlib
