#include "platform/gdi/GdiplusStartup.h"

#include <atomic>

namespace Gdiplus {

namespace gdipstartup {

std::atomic<ULONG_PTR> g_nNextToken{1};

}  // namespace gdipstartup

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output)
{
    if (!token || !input)
        return InvalidParameter;
    if (input->GdiplusVersion != 1)
        return UnsupportedGdiplusVersion;
    // A caller that suppresses the background thread must take the hooks; there is nothing to hook.
    if (output)
        *output = GdiplusStartupOutput{};
    *token = gdipstartup::g_nNextToken++;
    return Ok;
}

void GdiplusShutdown(ULONG_PTR) {}

}  // namespace Gdiplus
