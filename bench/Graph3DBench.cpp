// Function surfaces. First their sampling and projection: the engine's Compute on
// z = sin(x)*cos(y) over 100 x 100 points of -3..3 against muparser evaluating the same formula
// at the same points, each point then scaled and projected the same way; the sampled values
// and the projected points must agree before the ratio is taken. Compute also works out the
// surface's hidden parts, which the reference does not. Then, with no peer, the rate of a
// surface's visibility pass and its drawing (the palette ramp fill and the visible mesh) into a
// 1280 x 720 32-bit image: at least 5 per second on 100 x 100, and the default 24 x 24 within
// one 15 ms show tick. Last, with no peer, the sample slide's whole 3-D graph drawn through its
// object (axes, ticks, labels and the shaded surface, clipped to its frame) into the same image,
// also within one show tick.
#include <muParser.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/BenchCompare.h"
#include "graph3d/GPGraphic3DIF.h"
#include "graph3d/Graphic3D.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "samples/SampleDeckGraph3D.h"

namespace graph3d_bench {

constexpr int kGrid = 100;
constexpr int kDefaultGrid = 24;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The image centre in document units at the screen's 96 pixels per 1024 units.
constexpr int kOriginX = kWidth * 1024 / 96 / 2;
constexpr int kOriginY = kHeight * 1024 / 96 / 2;
constexpr double kMinLargeRate = 5.0;
constexpr double kShowTickSeconds = 0.015;

Fun3DDef Wave()
{
    Fun3DDef def;
    def.nKind = kSurfaceZOfXY;
    def.strZ = u"sin(x)*cos(y)";
    def.dXMin = def.dYMin = -3;
    def.dXMax = def.dYMax = 3;
    return def;
}

// muparser's side: the same samples, the same internal frame and the same fixed perspective.
class CReference {
public:
    CReference()
    {
        m_parser.DefineVar("x", &m_x);
        m_parser.DefineVar("y", &m_y);
        m_parser.SetExpr("sin(x)*cos(y)");
    }
    void Run()
    {
        m_arrPoints.resize(3 * kGrid * kGrid);
        m_arrProjected.resize(kGrid * kGrid);
        const double A = std::sqrt(262500000000.0), B = std::sqrt(200000000000.0);
        for (int r = 0; r < kGrid; ++r)
            for (int c = 0; c < kGrid; ++c) {
                m_x = r * 6.0 / (kGrid - 1) + -3.0;
                m_y = c * 6.0 / (kGrid - 1) + -3.0;
                const double z = m_parser.Eval();
                const size_t i = static_cast<size_t>(r * kGrid + c);
                const double X = m_x * kDefaultSurfaceScale, Y = m_y * kDefaultSurfaceScale;
                const double Z = -z * kDefaultSurfaceScale;
                m_arrPoints[3 * i] = X, m_arrPoints[3 * i + 1] = Y, m_arrPoints[3 * i + 2] = Z;
                const double L = A - (400000 * X + 200000 * Y - 250000 * Z) / A;
                m_arrProjected[i] = {static_cast<LONG>(A * (400000 * Y - 200000 * X) / (B * L)),
                                     static_cast<LONG>((B * Z + (100000000000.0 * X + 50000000000.0 * Y) / B) / L)};
            }
    }
    const std::vector<double>& Points() const { return m_arrPoints; }
    const std::vector<POINT>& Projected() const { return m_arrProjected; }

private:
    mu::Parser m_parser;
    double m_x = 0;
    double m_y = 0;
    std::vector<double> m_arrPoints;
    std::vector<POINT> m_arrProjected;
};

bool Agree(const CGraphic3D& surface, const CReference& reference)
{
    for (int r = 0; r < kGrid; ++r)
        for (int c = 0; c < kGrid; ++c) {
            const size_t i = static_cast<size_t>(r * kGrid + c);
            const double* p = surface.GetPoint(r, c);
            for (int k = 0; k < 3; ++k)
                if (p[k] != reference.Points()[3 * i + k]) {
                    std::printf("  point %d, %d: ours %.17g, muparser %.17g\n", r, c, p[k], reference.Points()[3 * i + k]);
                    return false;
                }
            const POINT a = surface.GetProjected(r, c), b = reference.Projected()[i];
            if (a.x != b.x || a.y != b.y) {
                std::printf("  projected %d, %d: ours %d, %d, muparser %d, %d\n", r, c, a.x, a.y, b.x, b.y);
                return false;
            }
        }
    return true;
}

// A white 32-bit image in a memory DC.
class CImage {
public:
    CImage()
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_dc.Attach(CreateCompatibleDC(nullptr));
        m_hOld = SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
    }
    ~CImage()
    {
        SelectObject(m_dc.GetSafeHdc(), m_hOld);
        DeleteDC(m_dc.Detach());
        DeleteObject(m_hBitmap);
    }
    CDC* DC() { return &m_dc; }
    int CountInked() const
    {
        return static_cast<int>(std::count_if(m_pBits, m_pBits + kWidth * kHeight,
                                              [](DWORD d) { return (d & 0xFFFFFFu) != 0xFFFFFFu; }));
    }
    void Clear() { std::fill(m_pBits, m_pBits + kWidth * kHeight, 0xFFFFFFu); }

private:
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    CDC m_dc;
    HGDIOBJ m_hOld = nullptr;
};

double DrawRate(benchcompare::CBenchReport& report, int nGrid)
{
    CGraphic3D surface(nullptr);
    surface.SetGridSize(nGrid, nGrid);
    surface.AllocateGrid();
    CString strMessage;
    (void)surface.Compute(Wave(), 0, 0, 2 * kOriginX, 2 * kOriginY, kOriginX, kOriginY, &strMessage);
    CImage image;
    benchcompare::Work work;
    work.strWork = "surface visibility and drawing " + std::to_string(nGrid) + " x " + std::to_string(nGrid);
    return report.Throughput(work,
                             [&] {
                                 image.Clear();
                                 surface.ComputeVisibility();
                                 surface.Draw(image.DC(), nullptr, FALSE);
                             },
                             1.0, "frames/s");
}

// The sample graph as its slide draws it, at the screen's scale; 0 when it drew nothing.
double GraphDrawRate(benchcompare::CBenchReport& report)
{
    CGPGraphic3DIF graph;
    if (!BuildSampleGraph3DShape(graph))
        return 0;
    CImage image;
    image.Clear();
    graph.Draw(image.DC(), nullptr, 0);
    // The axes and the surface leave a good part of the frame inked.
    if (image.CountInked() < 10000)
        return 0;
    benchcompare::Work work;
    work.strWork = "CGPGraphic3DIF::Draw of the sample graph into 1280 x 720";
    return report.Throughput(work,
                             [&] {
                                 image.Clear();
                                 graph.Draw(image.DC(), nullptr, 0);
                             },
                             1.0, "frames/s");
}

} // namespace graph3d_bench

int main()
{
    using namespace graph3d_bench;
    benchcompare::CBenchReport report("graph3d");
    CGraphic3D surface(nullptr);
    surface.SetGridSize(kGrid, kGrid);
    surface.AllocateGrid();
    CReference reference;
    CString strMessage;
    benchcompare::Work work;
    work.strWork = "surface Compute 100 x 100, sin(x)*cos(y)";
    work.strReference = "muparser and the same projection";
    report.Compare(work, [&] { (void)surface.Compute(Wave(), 0, 0, 0, 0, 0, 0, &strMessage); },
                   [&] { reference.Run(); }, [&] { return Agree(surface, reference); });
    benchcompare::Work visibility;
    visibility.strWork = "surface visibility pass 100 x 100";
    report.Throughput(visibility, [&] { surface.ComputeVisibility(); }, 1.0, "passes/s");
    const double fLarge = DrawRate(report, kGrid);
    if (fLarge < kMinLargeRate)
        report.Fail("100 x 100 drawn fewer than 5 times a second");
    const double fDefault = DrawRate(report, kDefaultGrid);
    if (1.0 / fDefault > kShowTickSeconds)
        report.Fail("24 x 24 takes longer than one show tick");
    const double fGraph = GraphDrawRate(report);
    if (fGraph <= 0)
        report.Fail("the sample graph drew nothing");
    else if (1.0 / fGraph > kShowTickSeconds)
        report.Fail("the sample graph takes longer than one show tick");
    return report.ExitStatus();
}
