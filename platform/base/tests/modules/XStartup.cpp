// A library with a start-up routine for the module tests: it keeps the handle it was given
// and counts its starts. XRefused.dll is the same library built to refuse its start-up.

#include "platform/base/Module.h"

namespace {
HMODULE g_hOwnModule = nullptr;
int g_nStarts = 0;
} // namespace

extern "C" BOOL LumoraModuleStartup(HMODULE hModule)
{
    g_hOwnModule = hModule;
    ++g_nStarts;
#ifdef X_STARTUP_REFUSES
    return FALSE;
#else
    return TRUE;
#endif
}

extern "C" HMODULE XStartupModule() { return g_hOwnModule; }

extern "C" int XStartupCount() { return g_nStarts; }
