// The message library's language hand-over. FIXME: the message popup comes with the message
// library itself; until then the library only keeps the resource module it is given.

#include "platform/base/WinTypes.h"

namespace {

HMODULE g_hResource = nullptr;

} // namespace

extern "C" __attribute__((visibility("default"))) HMODULE HALVEXSetDLLUIRes(HMODULE hResource)
{
    g_hResource = hResource;
    return g_hResource;
}
