/*
 * Holds one process-wide mode number; the setter returns the old value so a caller can put it
 * back.
 */
#include "graphics/EffectDrawMode.h"

namespace effect_draw_mode {

int g_nMode = kEffectDrawNormal;

} // namespace effect_draw_mode

int SetEffectDrawMode(int nMode)
{
    const int nPrevious = effect_draw_mode::g_nMode;
    effect_draw_mode::g_nMode = nMode;
    return nPrevious;
}

int GetEffectDrawMode()
{
    return effect_draw_mode::g_nMode;
}
