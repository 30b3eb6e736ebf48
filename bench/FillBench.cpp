// The fill effects painted into a 1280 x 960 32-bit page: solid, two-colour gradient, pattern
// and preset texture, each against the same picture made straight with cairo (the library a
// painter would otherwise call; a plain word loop for the pattern, whose destination-AND
// raster operation cairo does not have). Each pair runs one after the other, their pictures
// are compared before timing, and fills per second and the ratios are printed at the end.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "graphics/FillEffect.h"
#include "mathkit/ProgramFolders.h"
#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageFile.h"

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

class CPage {
public:
    CPage()
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_dc.Attach(CreateCompatibleDC(nullptr));
        SelectObject(m_dc.m_hDC, m_hBitmap);
        Clear();
    }
    ~CPage()
    {
        m_dc.DeleteDC();
        DeleteObject(m_hBitmap);
    }
    CPage(const CPage&) = delete;
    CPage& operator=(const CPage&) = delete;

    void Clear() { std::fill(m_pBits, m_pBits + kWidth * kHeight, 0x00FFFFFFu); }
    CDC* DC() { return &m_dc; }
    DWORD* Bits() { return m_pBits; }
    cairo_surface_t* Surface()
    {
        return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(m_pBits), CAIRO_FORMAT_RGB24,
                                                   kWidth, kHeight, kWidth * 4);
    }

private:
    HBITMAP m_hBitmap = nullptr;
    DWORD* m_pBits = nullptr;
    CDC m_dc;
};

CPage& Ours()
{
    static CPage page;
    return page;
}

CPage& Theirs()
{
    static CPage page;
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

// The texture as cairo would tile it: three times as wide, moved 30 pixels right.
struct CTexture {
    std::vector<DWORD> arrPixels;
    cairo_surface_t* pSurface = nullptr;
    CTexture()
    {
        CString strPath;
        strPath.Format(u"%s/Texture/Texture_%d.bmp", GetProgramFolder(), kTexture + 1);
        CImageData image;
        if (LoadImageFromFile(strPath, image) != ImageError::None)
            return;
        arrPixels = image.m_arrFrames[0].m_arrPixels;
        pSurface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(arrPixels.data()),
                                                       CAIRO_FORMAT_RGB24, image.m_nWidth, image.m_nHeight,
                                                       image.m_nWidth * 4);
    }
};

void CairoTexture(cairo_t* cr)
{
    static CTexture texture;
    if (texture.pSurface == nullptr)
        return;
    cairo_pattern_t* pPattern = cairo_pattern_create_for_surface(texture.pSurface);
    cairo_pattern_set_extend(pPattern, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t matrix;
    cairo_matrix_init_translate(&matrix, 30, 0);
    cairo_matrix_scale(&matrix, 3, 1);
    cairo_matrix_invert(&matrix);
    cairo_pattern_set_matrix(pPattern, &matrix);
    cairo_set_source(cr, pPattern);
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    cairo_fill(cr);
    cairo_pattern_destroy(pPattern);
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

// The largest channel difference between the two pictures of one fill, painted on white.
int Difference(const SFillEffect& fill)
{
    Ours().Clear();
    Theirs().Clear();
    DrawFillEffect(Ours().DC(), &fill, &kPage);
    PaintTheirs(fill);
    int nWorst = 0;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int d = std::abs(int((Ours().Bits()[i] >> shift) & 0xFF) - int((Theirs().Bits()[i] >> shift) & 0xFF));
            nWorst = std::max(nWorst, d);
        }
    }
    return nWorst;
}

void RunOurs(benchmark::State& state, const SFillEffect* pFill)
{
    for (auto _ : state) {
        DrawFillEffect(Ours().DC(), pFill, &kPage);
        benchmark::ClobberMemory();
    }
    state.counters["fills/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void RunTheirs(benchmark::State& state, const SFillEffect* pFill)
{
    for (auto _ : state) {
        PaintTheirs(*pFill);
        benchmark::ClobberMemory();
    }
    state.counters["fills/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

class CRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            m_mapTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatio(const char* pszLabel)
    {
        const auto ours = m_mapTimes.find(std::string("Ours/") + pszLabel);
        const auto theirs = m_mapTimes.find(std::string("Reference/") + pszLabel);
        if (ours == m_mapTimes.end() || theirs == m_mapTimes.end() || ours->second <= 0 || theirs->second <= 0)
            return;
        std::printf("%-9s ours %8.1f fills/s  reference %8.1f fills/s  ratio %.2f\n", pszLabel, 1000.0 / ours->second,
                    1000.0 / theirs->second, ours->second / theirs->second);
    }

private:
    std::map<std::string, double> m_mapTimes;
};

struct Pair {
    const char* pszName;
    const SFillEffect* pFill;
    int nTolerance;
};
const Pair kPairs[] = {
    {"solid", &kSolid, 0},
    {"gradient", &kGradient, kSampledTolerance},
    {"pattern", &kPatternFill, 0},
    {"texture", &kTextureFill, kSampledTolerance},
};

}  // namespace fillbench

int main(int argc, char** argv)
{
    using namespace fillbench;
    benchmark::Initialize(&argc, argv);
    bool bEqual = true;
    for (const Pair& pair : kPairs) {
        const int nDifference = Difference(*pair.pFill);
        std::printf("%-9s largest channel difference %d (allowed %d)\n", pair.pszName, nDifference, pair.nTolerance);
        bEqual = bEqual && nDifference <= pair.nTolerance;
        benchmark::RegisterBenchmark((std::string("Ours/") + pair.pszName).c_str(), RunOurs, pair.pFill)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("Reference/") + pair.pszName).c_str(), RunTheirs, pair.pFill)
            ->Unit(benchmark::kMillisecond);
    }
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n1280x960 32-bit, one fill of the whole page (ratio = ours / reference time)\n");
    for (const Pair& pair : kPairs)
        reporter.PrintRatio(pair.pszName);
    benchmark::Shutdown();
    return bEqual ? 0 : 1;
}
