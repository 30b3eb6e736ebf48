// The fill effects painted into a 1280 x 960 32-bit page: solid, two-colour gradient, pattern
// and preset texture, each against the same picture made straight with cairo (the library a
// painter would otherwise call; a plain word loop for the pattern, whose destination-AND
// raster operation cairo does not have). The two sides of each pair alternate round by round,
// hot and cold; their pictures are compared before timing, within a stated tolerance where
// both sample the same picture at slightly different pixel centres.

#include <cairo.h>

#include <cstdio>
#include <string>

#include "bench/BenchCompare.h"
#include "bench/BenchPage.h"
#include "graphics/FillEffect.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"

namespace fillbench {

constexpr int kWidth = 1280;
constexpr int kHeight = 960;
constexpr COLORREF kColour1 = RGB(200, 40, 30);
constexpr COLORREF kColour2 = RGB(20, 90, 220);
constexpr int kPattern = 9;
constexpr int kTexture = 4;
// Gradients and textures are sampled by the same library inside and out, but not always at the
// same pixel centres: a channel may differ by this much.
constexpr int kSampledTolerance = 2;

benchpage::CBenchPage& Ours()
{
    static benchpage::CBenchPage page(kWidth, kHeight);
    return page;
}

benchpage::CBenchPage& Theirs()
{
    static benchpage::CBenchPage page(kWidth, kHeight);
    return page;
}

const RECT kPage = {0, 0, kWidth, kHeight};

SFillEffect Effect(DWORD dwKind, LONG nItem = -1)
{
    SFillEffect fill;
    fill.dwKind = dwKind;
    fill.crColor1 = kColour1;
    fill.crColor2 = kColour2;
    fill.nItem = nItem;
    return fill;
}

const SFillEffect kSolid = Effect(MakeFillEffectKind(kFillEffectSolid));
const SFillEffect kGradient = Effect(MakeGradientKind(kGradientHorizontal, 0, kGradientTwoColours));
const SFillEffect kPatternFill = Effect(MakeFillEffectKind(kFillEffectPattern), kPattern);
const SFillEffect kTextureFill = Effect(MakeFillEffectKind(kFillEffectTexture), kTexture);

void SetSource(cairo_t* cr, COLORREF crColour)
{
    cairo_set_source_rgb(cr, GetRValue(crColour) / 255.0, GetGValue(crColour) / 255.0, GetBValue(crColour) / 255.0);
}

void CairoSolid(cairo_t* cr)
{
    SetSource(cr, kColour2);
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    cairo_fill(cr);
}

void CairoGradient(cairo_t* cr)
{
    cairo_pattern_t* pPattern = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(pPattern, 0, GetRValue(kColour1) / 255.0, GetGValue(kColour1) / 255.0,
                                     GetBValue(kColour1) / 255.0);
    cairo_pattern_add_color_stop_rgb(pPattern, 1, GetRValue(kColour2) / 255.0, GetGValue(kColour2) / 255.0,
                                     GetBValue(kColour2) / 255.0);
    cairo_pattern_set_extend(pPattern, CAIRO_EXTEND_REPEAT);
    cairo_set_source(cr, pPattern);
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    cairo_fill(cr);
    cairo_pattern_destroy(pPattern);
}

void CairoTexture(cairo_t* cr)
{
    static const benchpage::CBenchTexture texture(kTexture);
    if (texture.Surface() == nullptr)
        return;
    benchpage::FillWithTexture(cr, texture.Surface(), 0, 0, kWidth, kHeight);
}

// Destination AND the pattern's colour at the pixel: a pattern bit of 0 takes colour 1.
void LoopPattern(DWORD* pBits)
{
    const BYTE* pRows = GetFillPatternRows(kPattern);
    const DWORD fore = (GetRValue(kColour1) << 16) | (GetGValue(kColour1) << 8) | GetBValue(kColour1);
    const DWORD back = (GetRValue(kColour2) << 16) | (GetGValue(kColour2) << 8) | GetBValue(kColour2);
    for (int y = 0; y < kHeight; ++y) {
        const BYTE row = pRows[y & 7];
        DWORD* p = pBits + static_cast<size_t>(y) * kWidth;
        for (int x = 0; x < kWidth; ++x)
            p[x] &= ((row >> (7 - (x & 7))) & 1) != 0 ? back : fore;
    }
}

void PaintTheirs(const SFillEffect& fill)
{
    if (&fill == &kPatternFill) {
        LoopPattern(Theirs().Bits());
        return;
    }
    cairo_surface_t* pSurface = Theirs().Surface();
    cairo_t* cr = cairo_create(pSurface);
    if (&fill == &kSolid)
        CairoSolid(cr);
    else if (&fill == &kGradient)
        CairoGradient(cr);
    else
        CairoTexture(cr);
    cairo_destroy(cr);
    cairo_surface_flush(pSurface);
    cairo_surface_destroy(pSurface);
}

// The largest channel difference between the two pictures.
int Difference()
{
    return benchpage::LargestChannelDifference(Ours(), Theirs());
}

struct Pair {
    const char* pszWork;
    const char* pszReference;
    const SFillEffect* pFill;
    int nTolerance;
};
const Pair kPairs[] = {
    {"fill effect solid 1280x960", "cairo fill", &kSolid, 0},
    {"fill effect gradient 1280x960", "cairo linear gradient", &kGradient, kSampledTolerance},
    {"fill effect pattern 1280x960", "plain AND loop", &kPatternFill, 0},
    {"fill effect texture 1280x960", "cairo repeated surface", &kTextureFill, kSampledTolerance},
};

}  // namespace fillbench

int main()
{
    using namespace fillbench;
    using benchcompare::Cache;
    benchcompare::CBenchReport report("fill");
    for (Cache cache : {Cache::Hot, Cache::Cold}) {
        for (const Pair& pair : kPairs) {
            // Both pages start white; the pattern's AND gives the same page when repeated.
            Ours().Clear();
            Theirs().Clear();
            benchcompare::Work work;
            work.strWork = pair.pszWork;
            work.strReference = pair.pszReference;
            work.cache = cache;
            report.Compare(work, [&] { DrawFillEffect(Ours().DC(), pair.pFill, &kPage); },
                           [&] { PaintTheirs(*pair.pFill); },
                           [&] {
                               const int nDifference = Difference();
                               std::printf("%-30s largest channel difference %d (allowed %d)\n", pair.pszWork,
                                           nDifference, pair.nTolerance);
                               return nDifference <= pair.nTolerance;
                           });
        }
    }
    return report.ExitStatus();
}
