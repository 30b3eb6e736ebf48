// Blits of full-HD 32-bit buffers: our BitBlt (SRCCOPY, SRCINVERT) and AlphaBlend against pixman
// compositing the same sizes. pixman has no bitwise XOR operator (its XOR is the Porter-Duff
// one), so SRCINVERT is compared with a plain word loop instead. The ratios are printed after
// the run.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"

namespace gdibench {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Surface {
    HBITMAP hBitmap = nullptr;
    HDC hDC = nullptr;
    DWORD* pBits = nullptr;

    explicit Surface(DWORD dwSeed)
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&pBits), nullptr, 0);
        hDC = CreateCompatibleDC(nullptr);
        SelectObject(hDC, hBitmap);
        for (int i = 0; i < kWidth * kHeight; ++i) {
            // Premultiplied pixels of varying alpha, valid for both blends.
            const DWORD a = (DWORD(i) * 7 + dwSeed) & 0xFF;
            const DWORD c = (a * ((DWORD(i) * 13 + dwSeed) & 0xFF)) / 255;
            pBits[i] = (a << 24) | (c << 16) | (c << 8) | c;
        }
    }
    ~Surface()
    {
        DeleteDC(hDC);
        DeleteObject(hBitmap);
    }
    pixman_image_t* Pixman() const
    {
        return pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, reinterpret_cast<uint32_t*>(pBits), kWidth * 4);
    }
};

Surface& Source()
{
    static Surface s(17);
    return s;
}

Surface& Dest()
{
    static Surface s(91);
    return s;
}

void Bytes(benchmark::State& state)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}

void OursSrcCopy(benchmark::State& state)
{
    for (auto _ : state)
        BitBlt(Dest().hDC, 0, 0, kWidth, kHeight, Source().hDC, 0, 0, SRCCOPY);
    Bytes(state);
}

void OursSrcInvert(benchmark::State& state)
{
    for (auto _ : state)
        BitBlt(Dest().hDC, 0, 0, kWidth, kHeight, Source().hDC, 0, 0, SRCINVERT);
    Bytes(state);
}

void OursAlphaBlend(benchmark::State& state)
{
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    for (auto _ : state)
        AlphaBlend(Dest().hDC, 0, 0, kWidth, kHeight, Source().hDC, 0, 0, kWidth, kHeight, blend);
    Bytes(state);
}

void PixmanComposite(benchmark::State& state, pixman_op_t op)
{
    pixman_image_t* pSource = Source().Pixman();
    pixman_image_t* pDest = Dest().Pixman();
    for (auto _ : state)
        pixman_image_composite32(op, pSource, nullptr, pDest, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    pixman_image_unref(pSource);
    pixman_image_unref(pDest);
    Bytes(state);
}

void PixmanSrc(benchmark::State& state) { PixmanComposite(state, PIXMAN_OP_SRC); }
void PixmanOver(benchmark::State& state) { PixmanComposite(state, PIXMAN_OP_OVER); }

void PlainXorLoop(benchmark::State& state)
{
    const DWORD* s = Source().pBits;
    DWORD* d = Dest().pBits;
    for (auto _ : state) {
        for (int i = 0; i < kWidth * kHeight; ++i)
            d[i] ^= s[i];
        benchmark::ClobberMemory();
    }
    Bytes(state);
}

// Keeps each run's time per iteration so that the ratios can be printed at the end.
class CRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            m_mapTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatio(const char* pszLabel, const char* pszOurs, const char* pszTheirs)
    {
        const auto ours = m_mapTimes.find(pszOurs), theirs = m_mapTimes.find(pszTheirs);
        if (ours == m_mapTimes.end() || theirs == m_mapTimes.end() || theirs->second <= 0)
            return;
        // Times are in each benchmark's own unit, milliseconds here.
        std::printf("%-12s ours %10.3f ms  reference %10.3f ms  ratio %.2f\n", pszLabel, ours->second,
                    theirs->second, ours->second / theirs->second);
    }

private:
    std::map<std::string, double> m_mapTimes;
};

}  // namespace gdibench

BENCHMARK(gdibench::OursSrcCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(gdibench::PixmanSrc)->Unit(benchmark::kMillisecond);
BENCHMARK(gdibench::OursSrcInvert)->Unit(benchmark::kMillisecond);
BENCHMARK(gdibench::PlainXorLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(gdibench::OursAlphaBlend)->Unit(benchmark::kMillisecond);
BENCHMARK(gdibench::PixmanOver)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    gdibench::CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n1920x1080 32-bit, time per blit (ratio = ours / reference; SRCINVERT's reference is a plain loop)\n");
    reporter.PrintRatio("SRCCOPY", "gdibench::OursSrcCopy", "gdibench::PixmanSrc");
    reporter.PrintRatio("SRCINVERT", "gdibench::OursSrcInvert", "gdibench::PlainXorLoop");
    reporter.PrintRatio("AlphaBlend", "gdibench::OursAlphaBlend", "gdibench::PixmanOver");
    benchmark::Shutdown();
    return 0;
}
