#pragma once
// Blend factors, preset colours and the colour stops they give, shared by the gradient brushes.
// Only the Gdiplus sources include this header.

#include <vector>

#include "platform/gdi/GdiplusBrush.h"

namespace Gdiplus {

struct GradientStop {
    double dPosition;
    Color color;
};

Status SetGradientBlend(GradientBlend& blend, const REAL* factors, const REAL* positions, INT count);
Status GetGradientBlend(const GradientBlend& blend, REAL* factors, REAL* positions, INT count);
Status SetBellBlend(GradientBlend& blend, REAL focus, REAL scale);
Status SetTriangularBlend(GradientBlend& blend, REAL focus, REAL scale);
Status SetGradientPreset(GradientBlend& blend, const Color* colors, const REAL* positions, INT count);
// The colour at position t (0..1) from color1 (t = 0) to color2 (t = 1).
Color BlendColorAt(const GradientBlend& blend, const Color& color1, const Color& color2, double t, bool bGamma);
// Stops that reproduce the blend under linear interpolation.
std::vector<GradientStop> GradientStops(const GradientBlend& blend, const Color& color1, const Color& color2, bool bGamma);
DWORD PremultiplyColor(const Color& color);

}  // namespace Gdiplus
