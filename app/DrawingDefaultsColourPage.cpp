/*
 * Keeps one process-wide factory for the colour page and calls it for each page asked for.
 */
#include "app/DrawingDefaultsColourPage.h"

namespace {

CommonColourPageFactory g_pfnColourPageFactory = nullptr;

} // namespace

void SetCommonColourPageFactory(CommonColourPageFactory pfnFactory) { g_pfnColourPageFactory = pfnFactory; }

std::unique_ptr<CCommonColourPage> CreateCommonColourPage()
{
    return g_pfnColourPageFactory != nullptr ? g_pfnColourPageFactory() : nullptr;
}
