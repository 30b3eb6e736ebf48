#pragma once
// Start-up and shut-down of the anti-aliased drawing interface. Nothing needs setting up here, so
// both succeed; the token only pairs the calls.

#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
void GdiplusShutdown(ULONG_PTR token);

}  // namespace Gdiplus
