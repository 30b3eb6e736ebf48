// Slide transitions on 1280x720 32-bit pictures: one mid-transition frame of the newsflash and
// of push left, each beside pixman drawing the same frame, with frames per second and the
// ratio; then every effect swept from its begin to its last frame, frame by frame.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>

#include "dibs/DibsExports.h"
#include "plugins/transition/RizivazaroExports.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kNewsflash = 23;
constexpr int kPushLeft = 25;
constexpr int kNewsflashMidFrame = 179;
constexpr int kPushLeftMidFrame = kWidth / 2 - 1;

void FillPattern(DibSection* p, std::uint32_t nSeed)
{
    auto* pPixels = reinterpret_cast<std::uint32_t*>(p->bits);
    for (int i = 0; i < kWidth * kHeight; ++i)
        pPixels[i] = (std::uint32_t(i) * 2654435761u + nSeed) & 0x00FFFFFF;
}

struct CTransition {
    DibSection* pDest = DsCreate(kWidth, kHeight, 32);
    DibSection* pOld = DsCreate(kWidth, kHeight, 32);
    DibSection* pNew = DsCreate(kWidth, kHeight, 32);
    TransState state;
    CTransition()
    {
        FillPattern(pOld, 7);
        FillPattern(pNew, 99);
        state.pDestination = pDest;
        state.pOld = pOld;
        state.pNew = pNew;
    }
    ~CTransition()
    {
        DsDeleteDIBS(pDest);
        DsDeleteDIBS(pOld);
        DsDeleteDIBS(pNew);
    }
    void Begin(int nEffect)
    {
        state.transition.wEffect = std::uint16_t(nEffect);
        state.transition.wDuration = 100;
        BeginTrans(&state);
    }
    void Draw(int nFrame)
    {
        state.nCurrentFrame = nFrame;
        DrawTransFrame(&state);
    }
};

pixman_image_t* PixmanOver(DibSection* p)
{
    // The same memory, rows in their stored order, as the newsflash counts them.
    return pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, reinterpret_cast<uint32_t*>(p->bits),
                                    kWidth * 4);
}

// pixman's way to the same frames: the turned and scaled new picture through an affine
// transform with nearest sampling, and push left as two plain copies.
struct CPixmanTransition {
    CTransition pictures;
    pixman_image_t* pDest = PixmanOver(pictures.pDest);
    pixman_image_t* pOld = PixmanOver(pictures.pOld);
    pixman_image_t* pNew = PixmanOver(pictures.pNew);
    ~CPixmanTransition()
    {
        pixman_image_unref(pDest);
        pixman_image_unref(pOld);
        pixman_image_unref(pNew);
    }
    void Newsflash(int n)
    {
        const double k = n / 360.0;
        const int sw = int(n * kWidth / 360.0), sh = int(n * kHeight / 360.0);
        const double theta = std::numbers::pi * int(360.0 * std::pow(k, 0.4)) / 180.0;
        const double s = std::sin(theta), c = std::cos(theta), fx = double(kWidth) / sw, fy = double(kHeight) / sh;
        const int bw = int(std::min<double>(kWidth, std::max(std::fabs(c * sw + s * sh), std::fabs(c * sw - s * sh))));
        const int bh = int(std::min<double>(kHeight, std::max(std::fabs(s * sw - c * sh), std::fabs(c * sh + s * sw))));
        const double xc = kWidth / 2, yc = kHeight / 2;
        pixman_f_transform f;
        pixman_f_transform_init_identity(&f);
        // Pixel centres map to the library's source positions plus half a pixel.
        f.m[0][0] = c * fy, f.m[0][1] = s * fx, f.m[0][2] = xc - (xc + 0.5) * c * fy - (yc + 0.5) * s * fx + 0.5;
        f.m[1][0] = -s * fx, f.m[1][1] = c * fy, f.m[1][2] = yc + (xc + 0.5) * s * fx - (yc + 0.5) * c * fy + 0.5;
        pixman_transform t;
        pixman_transform_from_pixman_f_transform(&t, &f);
        pixman_image_set_transform(pNew, &t);
        pixman_image_set_filter(pNew, PIXMAN_FILTER_NEAREST, nullptr, 0);
        pixman_image_composite32(PIXMAN_OP_OVER, pNew, nullptr, pDest, int(xc) - bw / 2, int(yc) - bh / 2, 0, 0,
                                 int(xc) - bw / 2, int(yc) - bh / 2, bw / 2 * 2, bh / 2 * 2);
        pixman_image_set_transform(pNew, nullptr);
    }
    void PushLeft(int n)
    {
        pixman_image_composite32(PIXMAN_OP_SRC, pOld, nullptr, pDest, n, 0, 0, 0, 0, 0, kWidth - n, kHeight);
        pixman_image_composite32(PIXMAN_OP_SRC, pNew, nullptr, pDest, 0, 0, 0, 0, kWidth - n, 0, n, kHeight);
    }
};

void CountFrames(benchmark::State& state)
{
    state.counters["frames/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void Rizivazaro_Newsflash(benchmark::State& state)
{
    CTransition t;
    t.Begin(kNewsflash);
    for (auto _ : state)
        t.Draw(kNewsflashMidFrame);
    CountFrames(state);
}

void Pixman_Newsflash(benchmark::State& state)
{
    CPixmanTransition t;
    for (auto _ : state)
        t.Newsflash(kNewsflashMidFrame + 1);
    CountFrames(state);
}

void Rizivazaro_PushLeft(benchmark::State& state)
{
    CTransition t;
    t.Begin(kPushLeft);
    for (auto _ : state)
        t.Draw(kPushLeftMidFrame);
    CountFrames(state);
}

void Pixman_PushLeft(benchmark::State& state)
{
    CPixmanTransition t;
    for (auto _ : state)
        t.PushLeft(kPushLeftMidFrame + 1);
    CountFrames(state);
}

BENCHMARK(Rizivazaro_Newsflash)->Unit(benchmark::kMillisecond);
BENCHMARK(Pixman_Newsflash)->Unit(benchmark::kMillisecond);
BENCHMARK(Rizivazaro_PushLeft)->Unit(benchmark::kMillisecond);
BENCHMARK(Pixman_PushLeft)->Unit(benchmark::kMillisecond);

// The share of pixels two destinations agree on.
double AgreeingShare(const DibSection* a, const DibSection* b)
{
    const auto* pa = reinterpret_cast<const std::uint32_t*>(a->bits);
    const auto* pb = reinterpret_cast<const std::uint32_t*>(b->bits);
    int nSame = 0;
    for (int i = 0; i < kWidth * kHeight; ++i)
        nSame += (pa[i] & 0xFFFFFF) == (pb[i] & 0xFFFFFF);
    return double(nSame) / (kWidth * kHeight);
}

void CheckResults()
{
    CTransition ours;
    CPixmanTransition theirs;
    ours.Begin(kPushLeft);
    ours.Draw(kPushLeftMidFrame);
    DsBitBlt(theirs.pictures.pDest, 0, 0, kWidth, kHeight, theirs.pictures.pOld, 0, 0, SRCCOPY);
    theirs.PushLeft(kPushLeftMidFrame + 1);
    std::printf("push left  frames agree on %.4f of the pixels\n", AgreeingShare(ours.pDest, theirs.pictures.pDest));
    ours.Begin(kNewsflash);
    ours.Draw(kNewsflashMidFrame);
    DsBitBlt(theirs.pictures.pDest, 0, 0, kWidth, kHeight, theirs.pictures.pOld, 0, 0, SRCCOPY);
    theirs.Newsflash(kNewsflashMidFrame + 1);
    // pixman rounds the source position down where the library truncates its offset from the
    // centre toward it, so left of and above the centre the two pick neighbouring pixels.
    std::printf("newsflash  frames agree on %.4f of the pixels\n", AgreeingShare(ours.pDest, theirs.pictures.pDest));
}

// Every effect from its begin, each frame drawn in turn up to the last.
void SweepEveryEffect()
{
    CTransition t;
    double dTotal = 0;
    std::printf("%-6s %6s %8s %10s %12s\n", "effect", "drawn", "frames", "seconds", "frames/s");
    for (int nEffect = 0; nEffect < kTransEffectCount; ++nEffect) {
        const auto start = std::chrono::steady_clock::now();
        t.Begin(nEffect);
        const int nFrames = t.state.nFrameCount, nDrawn = t.state.transition.wEffect;
        for (int i = 0; i < nFrames; ++i)
            t.Draw(i);
        EndTrans(&t.state);
        const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        dTotal += dSeconds;
        std::printf("%-6d %6d %8d %10.3f %12.1f\n", nEffect, nDrawn, nFrames, dSeconds, nFrames / dSeconds);
    }
    std::printf("sweep of all %d effects: %.2f s\n", kTransEffectCount, dTotal);
}

class CRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto it = run.counters.find("frames/s");
            if (it != run.counters.end() && run.run_type == Run::RT_Iteration)
                m_mapRates[run.benchmark_name()] = it->second.value;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char* pszEffect : {"Newsflash", "PushLeft"}) {
            const auto ours = m_mapRates.find(std::string("Rizivazaro_") + pszEffect);
            const auto pixman = m_mapRates.find(std::string("Pixman_") + pszEffect);
            if (ours == m_mapRates.end() || pixman == m_mapRates.end() || pixman->second <= 0)
                continue;
            std::printf("%-10s Rizivazaro %8.1f frames/s   pixman %8.1f frames/s   ratio %.2f\n", pszEffect,
                        ours->second, pixman->second, ours->second / pixman->second);
        }
    }

private:
    std::map<std::string, double> m_mapRates;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    CheckResults();
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    SweepEveryEffect();
    return 0;
}
