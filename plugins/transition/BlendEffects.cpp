// Cut through black and the two fades, which blend the whole destination each frame.

#include <cstring>

#include "dibs/DibSection.h"
#include "plugins/transition/TransEffect.h"

namespace rizivazaro {

namespace {
constexpr COLORREF kBlack = 0;

void BlendNew(const CFrame& f, int nLevel)
{
    if (Dibs().pfnSpecialBlend)
        Dibs().pfnSpecialBlend(f.pDest, 0, 0, f.W, f.H, f.pNew, 0, 0, nLevel);
}
}  // namespace

// Frame 1 clears the destination to zero bytes, which is black; from frame 2 the new picture is
// shown.
void DrawCutThroughBlack(const CFrame& f)
{
    if (f.n >= 2) {
        f.PlaceNew(0, 0);
        return;
    }
    if (Dibs().pfnImageBitsSize && f.pDest->bits)
        std::memset(f.pDest->bits, 0, Dibs().pfnImageBitsSize(&f.pDest->info->bmiHeader));
}

void DrawFade(const CFrame& f) { BlendNew(f, f.n - 1); }

// Frames 1 to kFadeSteps dim the destination at levels 0 to kFadeSteps - 1; then the level starts
// again at 0 to blend in the new picture.
void DrawFadeThroughBlack(const CFrame& f)
{
    if (f.n > kFadeSteps) {
        BlendNew(f, f.n - kFadeSteps - 1);
        return;
    }
    if (Dibs().pfnSpecialBlendDimToColor)
        Dibs().pfnSpecialBlendDimToColor(f.pDest, 0, 0, f.W, f.H, kBlack, f.n - 1);
}

}  // namespace rizivazaro
