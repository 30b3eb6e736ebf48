// Kept out of the batched sources: Xlib's macros (None, Bool, Status) would reach the next file.
#include "platform/host/SdlXErrors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstring>

namespace lumora::sdlhost {
namespace {

XErrorHandler g_pfnEarlierHandler = nullptr;

// A post from another thread wakes SDL's event wait with an event SDL sends to its newest
// window. When that window is a dialog that has just gone, the server answers BadWindow, and
// Xlib's own handler would end the program for an event nobody needs any more.
int OnXError(Display* pDisplay, XErrorEvent* pError)
{
    if (pError->error_code == BadWindow && pError->request_code == X_SendEvent)
        return 0;
    return g_pfnEarlierHandler != nullptr ? g_pfnEarlierHandler(pDisplay, pError) : 0;
}

} // namespace
} // namespace lumora::sdlhost

void LumoraHoldXErrors(const char* pszVideoDriver, bool bHold)
{
    using namespace lumora::sdlhost;
    if (pszVideoDriver == nullptr || std::strcmp(pszVideoDriver, "x11") != 0)
        return;
    if (bHold)
        g_pfnEarlierHandler = XSetErrorHandler(&OnXError);
    else
        XSetErrorHandler(g_pfnEarlierHandler);
}
