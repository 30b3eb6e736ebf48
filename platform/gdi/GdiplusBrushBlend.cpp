/*
 * Keeps a gradient's colour ramp in one of two forms, factors that mix two end colours or a list
 * of preset colours, and turns it into a colour at a position or a list of stops. The setters
 * check their input before touching the blend, and a successful one clears the other form. The
 * bell and triangular shapes are built as plain tables and stored through SetGradientBlend.
 * BlendColorAt reads whichever form is filled, and GradientStops calls it for each stop.
 */
#include "platform/gdi/GdiplusBrushBlend.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/GdiplusImageStore.h"

namespace Gdiplus {

namespace gdipblend {

constexpr int kBellSamples = 33;
constexpr int kGammaSteps = 8;
constexpr double kGamma = 2.2;

// Positions must start at 0 and end at 1, within 1e-6, and never decrease; equal neighbours pass.
bool ValidPositions(const REAL* positions, INT count)
{
    if (count < 2 || std::fabs(positions[0]) > 1e-6f || std::fabs(positions[count - 1] - 1.0f) > 1e-6f)
        return false;
    for (INT i = 1; i < count; ++i)
        if (positions[i] < positions[i - 1])
            return false;
    return true;
}

// Linear interpolation of a piecewise-linear table at t.
template <typename Value, typename Lerp>
Value Sample(const std::vector<REAL>& positions, const std::vector<Value>& values, double t, Lerp lerp)
{
    if (t <= positions.front())
        return values.front();
    for (std::size_t i = 1; i < positions.size(); ++i) {
        // The first segment ending at or after t wins, so where two positions are equal, t exactly
        // there takes the earlier value and t just past it starts from the later one.
        if (t <= positions[i]) {
            const double span = positions[i] - positions[i - 1];
            const double u = span > 0 ? (t - positions[i - 1]) / span : 1.0;
            return lerp(values[i - 1], values[i], u);
        }
    }
    return values.back();
}

double Channel(BYTE a, BYTE b, double u, bool bGamma)
{
    if (!bGamma)
        return a + (b - a) * u;
    // Mixing happens in linear light and is encoded back: halfway from 0 to 255 gives about 186
    // rather than 127.5.
    const double la = std::pow(a / 255.0, kGamma), lb = std::pow(b / 255.0, kGamma);
    return 255.0 * std::pow(la + (lb - la) * u, 1.0 / kGamma);
}

Color Lerp(const Color& a, const Color& b, double u, bool bGamma)
{
    // Factors are not range-checked, so u may leave 0..1: without gamma, 1.5 from 0 to 200 gives
    // 300, which a bare BYTE cast would wrap.
    auto c = [](double v) { return BYTE(std::clamp(std::lround(v), 0L, 255L)); };
    return Color(c(a.GetA() + (b.GetA() - a.GetA()) * u), c(Channel(a.GetR(), b.GetR(), u, bGamma)),
                 c(Channel(a.GetG(), b.GetG(), u, bGamma)), c(Channel(a.GetB(), b.GetB(), u, bGamma)));
}

}  // namespace gdipblend

Status SetGradientBlend(GradientBlend& blend, const REAL* factors, const REAL* positions, INT count)
{
    if (!factors || !positions || count <= 0)
        return InvalidParameter;
    if (count == 1) {
        // A single factor becomes a constant ramp over 0..1, and positions[0] is ignored.
        blend.arrFactors.assign(2, factors[0]);
        blend.arrPositions = {0.0f, 1.0f};
    } else {
        if (!gdipblend::ValidPositions(positions, count))
            return InvalidParameter;
        blend.arrFactors.assign(factors, factors + count);
        blend.arrPositions.assign(positions, positions + count);
    }
    // Presets win in BlendColorAt, so leftovers would hide the new factors.
    blend.arrPresetColors.clear();
    blend.arrPresetPositions.clear();
    return Ok;
}

Status GetGradientBlend(const GradientBlend& blend, REAL* factors, REAL* positions, INT count)
{
    // count is the room in the caller's arrays, not the number written: a blend set with one
    // factor needs room for 2. With no factors stored, nothing is written and the result is Ok.
    if (!factors || !positions || count < INT(blend.arrFactors.size()))
        return InvalidParameter;
    std::copy(blend.arrFactors.begin(), blend.arrFactors.end(), factors);
    std::copy(blend.arrPositions.begin(), blend.arrPositions.end(), positions);
    return Ok;
}

Status SetBellBlend(GradientBlend& blend, REAL focus, REAL scale)
{
    if (focus < 0 || focus > 1 || scale < 0 || scale > 1)
        return InvalidParameter;
    // A normal-curve rise to scale at focus and back down.
    std::vector<REAL> positions, factors;
    for (int i = 0; i < gdipblend::kBellSamples; ++i) {
        const double t = double(i) / (gdipblend::kBellSamples - 1);
        double u;
        if (t <= focus)
            u = focus > 0 ? t / focus : 1.0;
        else
            u = focus < 1 ? (1 - t) / (1 - focus) : 1.0;
        // Half a cosine wave smooths u, which peaks at focus. With focus 0.5 and scale 0.8, t =
        // 0.25 gives u = 0.5, bell = 0.5 and a factor of 0.4.
        const double bell = (1 - std::cos(u * 3.14159265358979323846)) / 2;
        positions.push_back(REAL(t));
        factors.push_back(REAL(bell * scale));
    }
    return SetGradientBlend(blend, factors.data(), positions.data(), INT(factors.size()));
}

Status SetTriangularBlend(GradientBlend& blend, REAL focus, REAL scale)
{
    if (focus < 0 || focus > 1 || scale < 0 || scale > 1)
        return InvalidParameter;
    std::vector<REAL> positions = {0.0f}, factors = {0.0f};
    // A focus at either end needs no middle point: 0 gives factors {scale, 0} and 1 gives {0,
    // scale}, while 0.25 gives {0, scale, 0} at {0, 0.25, 1}.
    if (focus > 0 && focus < 1) {
        positions.push_back(focus);
        factors.push_back(scale);
    }
    positions.push_back(1.0f);
    factors.push_back(focus >= 1 ? scale : 0.0f);
    if (focus <= 0)
        factors[0] = scale;
    return SetGradientBlend(blend, factors.data(), positions.data(), INT(factors.size()));
}

Status SetGradientPreset(GradientBlend& blend, const Color* colors, const REAL* positions, INT count)
{
    if (!colors || !positions || count < 2 || !gdipblend::ValidPositions(positions, count))
        return InvalidParameter;
    blend.arrPresetColors.assign(colors, colors + count);
    blend.arrPresetPositions.assign(positions, positions + count);
    blend.arrFactors.clear();
    blend.arrPositions.clear();
    return Ok;
}

Color BlendColorAt(const GradientBlend& blend, const Color& color1, const Color& color2, double t, bool bGamma)
{
    t = std::clamp(t, 0.0, 1.0);
    if (!blend.arrPresetColors.empty())
        return gdipblend::Sample(blend.arrPresetPositions, blend.arrPresetColors, t,
                                 [bGamma](const Color& a, const Color& b, double u) { return gdipblend::Lerp(a, b, u, bGamma); });
    double factor = t;
    if (!blend.arrFactors.empty())
        factor = gdipblend::Sample(blend.arrPositions, blend.arrFactors, t,
                                   [](REAL a, REAL b, double u) { return REAL(a + (b - a) * u); });
    return gdipblend::Lerp(color1, color2, factor, bGamma);
}

std::vector<GradientStop> GradientStops(const GradientBlend& blend, const Color& color1, const Color& color2, bool bGamma)
{
    std::vector<REAL> positions = {0.0f, 1.0f};
    if (!blend.arrPresetColors.empty())
        positions = blend.arrPresetPositions;
    else if (!blend.arrFactors.empty())
        positions = blend.arrPositions;
    std::vector<GradientStop> stops;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // A gamma ramp is curved between positions, so each segment is cut into 8 straight pieces;
        // positions {0, 0.5, 1} give 8 + 8 + 1 = 17 stops, against 3 without gamma.
        const int nSteps = bGamma && i + 1 < positions.size() ? gdipblend::kGammaSteps : 1;
        for (int k = 0; k < nSteps; ++k) {
            const double t = i + 1 < positions.size() ? positions[i] + (positions[i + 1] - positions[i]) * k / nSteps
                                                      : positions[i];
            stops.push_back(GradientStop{t, BlendColorAt(blend, color1, color2, t, bGamma)});
        }
    }
    return stops;
}

DWORD PremultiplyColor(const Color& color) { return PremultiplyArgb(color.GetValue()); }

}  // namespace Gdiplus
