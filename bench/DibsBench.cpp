// The bitmap library's hot loops beside pixman doing the same work on 1920x1080 32-bit
// pictures: a plain copy, a copy through a one-bit mask, a blend at a flat level and a
// nearest-neighbour resize. Each pair prints pixels per second; the end prints the ratios.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "dibs/DibsExports.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSmallWidth = 1280;
constexpr int kSmallHeight = 720;
constexpr DWORD kKeepDest = 0x00AA0029;

// Inside the ellipse that fills the picture: the shape both masks hold.
bool InShape(int x, int y)
{
    const double dx = (x - kWidth / 2.0) / (kWidth / 2.0), dy = (y - kHeight / 2.0) / (kHeight / 2.0);
    return dx * dx + dy * dy < 1.0;
}

void FillPattern(DibSection* p, DWORD nSeed)
{
    auto* pPixels = reinterpret_cast<DWORD*>(p->bits);
    for (int i = 0; i < kWidth * kHeight; ++i)
        pPixels[i] = (DWORD(i) * 2654435761u + nSeed) & 0x00FFFFFF;
}

struct Pictures {
    DibSection* pSource = DsCreate(kWidth, kHeight, 32);
    DibSection* pDest = DsCreate(kWidth, kHeight, 32);
    DibSection* pMask = DsCreate(kWidth, kHeight, 1);
    Pictures()
    {
        FillPattern(pSource, 7);
        FillPattern(pDest, 99);
        const int nStride = ((kWidth + 31) / 32) * 4;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (InShape(x, y))
                    pMask->bits[(kHeight - 1 - y) * nStride + x / 8] |= BYTE(0x80 >> (x % 8));
    }
    ~Pictures()
    {
        DsDeleteDIBS(pSource);
        DsDeleteDIBS(pDest);
        DsDeleteDIBS(pMask);
    }
};

Pictures& Dibs()
{
    static Pictures s_pictures;
    return s_pictures;
}

struct PixmanPictures {
    std::vector<uint32_t> arrSource = std::vector<uint32_t>(std::size_t(kWidth) * kHeight);
    std::vector<uint32_t> arrDest = std::vector<uint32_t>(std::size_t(kWidth) * kHeight);
    std::vector<uint32_t> arrMask = std::vector<uint32_t>(std::size_t((kWidth + 31) / 32) * kHeight);
    pixman_image_t* pSource = nullptr;
    pixman_image_t* pDest = nullptr;
    pixman_image_t* pMask = nullptr;
    pixman_image_t* pLevel = nullptr;
    PixmanPictures()
    {
        for (std::size_t i = 0; i < arrSource.size(); ++i) {
            arrSource[i] = (uint32_t(i) * 2654435761u + 7) & 0x00FFFFFF;
            arrDest[i] = (uint32_t(i) * 2654435761u + 99) & 0x00FFFFFF;
        }
        const int nWords = (kWidth + 31) / 32;
        // pixman's a1 holds the leftmost pixel in the lowest bit of each word here.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (InShape(x, y))
                    arrMask[std::size_t(y) * nWords + x / 32] |= 1u << (x % 32);
        pSource = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, arrSource.data(), kWidth * 4);
        pDest = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, arrDest.data(), kWidth * 4);
        pMask = pixman_image_create_bits(PIXMAN_a1, kWidth, kHeight, arrMask.data(), nWords * 4);
        const pixman_color_t level{0, 0, 0, 0x8080};
        pLevel = pixman_image_create_solid_fill(&level);
    }
    ~PixmanPictures()
    {
        for (pixman_image_t* p : {pSource, pDest, pMask, pLevel})
            pixman_image_unref(p);
    }
};

PixmanPictures& Pixman()
{
    static PixmanPictures s_pictures;
    return s_pictures;
}

void CountPixels(benchmark::State& state, std::int64_t nPerIteration)
{
    state.counters["pixels/s"] = benchmark::Counter(double(nPerIteration), benchmark::Counter::kIsIterationInvariantRate);
}

void Dibs_Blit(benchmark::State& state)
{
    Pictures& p = Dibs();
    for (auto _ : state)
        benchmark::DoNotOptimize(DsBitBlt(p.pDest, 0, 0, kWidth, kHeight, p.pSource, 0, 0, SRCCOPY));
    CountPixels(state, std::int64_t(kWidth) * kHeight);
}

void Pixman_Blit(benchmark::State& state)
{
    PixmanPictures& p = Pixman();
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_SRC, p.pSource, nullptr, p.pDest, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    CountPixels(state, std::int64_t(kWidth) * kHeight);
}

void Dibs_Mask(benchmark::State& state)
{
    Pictures& p = Dibs();
    for (auto _ : state)
        benchmark::DoNotOptimize(DsMaskBlt(p.pDest, 0, 0, kWidth, kHeight, p.pSource, 0, 0, p.pMask, 0, 0,
                                           MAKEROP4(SRCCOPY, kKeepDest)));
    CountPixels(state, std::int64_t(kWidth) * kHeight);
}

void Pixman_Mask(benchmark::State& state)
{
    // An opaque source over the destination through a one-bit mask is a masked copy.
    PixmanPictures& p = Pixman();
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_OVER, p.pSource, p.pMask, p.pDest, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    CountPixels(state, std::int64_t(kWidth) * kHeight);
}

void Dibs_Blend(benchmark::State& state)
{
    Pictures& p = Dibs();
    for (auto _ : state)
        benchmark::DoNotOptimize(DsSpecialBlend(p.pDest, 0, 0, kWidth, kHeight, p.pSource, 0, 0, 128));
    CountPixels(state, std::int64_t(kWidth) * kHeight);
}

void Pixman_Blend(benchmark::State& state)
{
    // The source over the destination through a flat alpha of one half.
    PixmanPictures& p = Pixman();
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_OVER, p.pSource, p.pLevel, p.pDest, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    CountPixels(state, std::int64_t(kWidth) * kHeight);
}

void Dibs_Resize(benchmark::State& state)
{
    Pictures& p = Dibs();
    for (auto _ : state) {
        DibSection* pSmall = DsResizeBitmapToNewSize(p.pSource, kSmallWidth, kSmallHeight);
        benchmark::DoNotOptimize(pSmall);
        DsDeleteDIBS(pSmall);
    }
    CountPixels(state, std::int64_t(kSmallWidth) * kSmallHeight);
}

void Pixman_Resize(benchmark::State& state)
{
    // Like the library, each resize makes its new picture.
    PixmanPictures& p = Pixman();
    pixman_transform_t scale;
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(double(kWidth) / kSmallWidth),
                                pixman_double_to_fixed(double(kHeight) / kSmallHeight));
    pixman_image_set_transform(p.pSource, &scale);
    pixman_image_set_filter(p.pSource, PIXMAN_FILTER_NEAREST, nullptr, 0);
    for (auto _ : state) {
        pixman_image_t* pSmall = pixman_image_create_bits(PIXMAN_x8r8g8b8, kSmallWidth, kSmallHeight, nullptr, 0);
        pixman_image_composite32(PIXMAN_OP_SRC, p.pSource, nullptr, pSmall, 0, 0, 0, 0, 0, 0, kSmallWidth, kSmallHeight);
        benchmark::DoNotOptimize(pixman_image_get_data(pSmall));
        pixman_image_unref(pSmall);
    }
    pixman_image_set_transform(p.pSource, nullptr);
    pixman_image_set_filter(p.pSource, PIXMAN_FILTER_FAST, nullptr, 0);
    CountPixels(state, std::int64_t(kSmallWidth) * kSmallHeight);
}

BENCHMARK(Dibs_Blit)->Unit(benchmark::kMillisecond);
BENCHMARK(Pixman_Blit)->Unit(benchmark::kMillisecond);
BENCHMARK(Dibs_Mask)->Unit(benchmark::kMillisecond);
BENCHMARK(Pixman_Mask)->Unit(benchmark::kMillisecond);
BENCHMARK(Dibs_Blend)->Unit(benchmark::kMillisecond);
BENCHMARK(Pixman_Blend)->Unit(benchmark::kMillisecond);
BENCHMARK(Dibs_Resize)->Unit(benchmark::kMillisecond);
BENCHMARK(Pixman_Resize)->Unit(benchmark::kMillisecond);

// Keeps the pixel rate of each run and prints library / pixman for each operation.
class CRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto it = run.counters.find("pixels/s");
            if (it != run.counters.end() && run.run_type == Run::RT_Iteration)
                m_mapRates[run.benchmark_name()] = it->second.value;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char* pszOperation : {"Blit", "Mask", "Blend", "Resize"}) {
            const auto library = m_mapRates.find(std::string("Dibs_") + pszOperation);
            const auto pixman = m_mapRates.find(std::string("Pixman_") + pszOperation);
            if (library == m_mapRates.end() || pixman == m_mapRates.end() || pixman->second <= 0)
                continue;
            std::printf("%-7s Dibs %8.1f Mpixel/s   pixman %8.1f Mpixel/s   ratio %.2f\n", pszOperation,
                        library->second / 1e6, pixman->second / 1e6, library->second / pixman->second);
        }
    }

private:
    std::map<std::string, double> m_mapRates;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
