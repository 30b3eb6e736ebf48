// The effects library's language hand-over. FIXME: the effect frames come with the animation
// runner's library; until then an effect starts, steps and ends without drawing, and
// GetAnimationDefParam leaves the build's defaults as the caller set them.

#include "platform/base/WinTypes.h"

namespace {

HMODULE g_hResource = nullptr;

} // namespace

extern "C" {

__attribute__((visibility("default"))) void SetDLLUIRes(HMODULE hResource) { g_hResource = hResource; }

__attribute__((visibility("default"))) void BeginAni(void*) {}
__attribute__((visibility("default"))) void InitAniStartTime(void*) {}
__attribute__((visibility("default"))) void CalcCurrentAniFrame(void*, double) {}
__attribute__((visibility("default"))) void DrawAniFrame(void*) {}
__attribute__((visibility("default"))) void EndAni(void*) {}
__attribute__((visibility("default"))) int GetAnimationDefParam(void*) { return 0; }
__attribute__((visibility("default"))) void AlphaBlendResized(void*, int, double, double, int, int) {}
__attribute__((visibility("default"))) void AlphaBlendResizedMixedColor(void*, int, double, double, int, COLORREF,
                                                                        double)
{
}

} // extern "C"
