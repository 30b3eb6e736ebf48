// Evaluates one curve formula at a million points with the formula evaluator
// and with muparser, in the same run, and prints the rates and their ratios:
// point by point (one call per point) and in bulk (one call for many points)
// for both. muparser's bulk form shares its points among threads; it is timed
// on one thread, beside ours, and on its own default count. The same formula
// compiled into this program, called once per point, shows what the C
// library's sin and cos leave to any evaluator, and what the evaluator's own
// sin and cos leave to its interpreter.
#include <dlfcn.h>
#include <muParser.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "mathkit/FastMath.h"
#include "mathkit/Formula.h"

namespace FormulaBenchDetail {

constexpr char kFormula[] = "sin(x)*cos(2*x)+x^2/3";
constexpr int kPoints = 1000000;
constexpr int kRounds = 15;
// The points of a curve's redraw, evaluated in one call each.
constexpr int kCurvePoints = 1000;

// The best time of each evaluator over the rounds; the rounds alternate, so
// that both see the same machine.
struct Timing {
    double dBestSeconds = 1e300;
    double dChecksum = 0;
};

template <typename Evaluate>
void MeasureRound(const std::vector<double>& arrX, Evaluate evaluate, Timing* pTiming)
{
    const auto tStart = std::chrono::steady_clock::now();
    double dSum = 0;
    for (double x : arrX) dSum += evaluate(x);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - tStart;
    pTiming->dBestSeconds = std::min(pTiming->dBestSeconds, elapsed.count());
    pTiming->dChecksum = dSum;
}

// Times one call over all the points.
template <typename EvaluateAll>
void MeasureBulkRound(const std::vector<double>& arrX, std::vector<double>* pResults, EvaluateAll evaluateAll,
                      Timing* pTiming)
{
    const auto tStart = std::chrono::steady_clock::now();
    evaluateAll(arrX, pResults);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - tStart;
    pTiming->dBestSeconds = std::min(pTiming->dBestSeconds, elapsed.count());
    double dSum = 0;
    for (double d : *pResults) dSum += d;
    pTiming->dChecksum = dSum;
}

// muparser's bulk form uses the OpenMP runtime it was built with, when it was;
// its thread count is set through that runtime, found at run time.
struct OpenMpThreads {
    void (*pSetThreads)(int) = nullptr;
    int (*pGetMaxThreads)() = nullptr;

    OpenMpThreads()
    {
        pSetThreads = reinterpret_cast<void (*)(int)>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"));
        pGetMaxThreads = reinterpret_cast<int (*)()>(dlsym(RTLD_DEFAULT, "omp_get_max_threads"));
    }
    bool IsThere() const { return pSetThreads != nullptr && pGetMaxThreads != nullptr; }
};

void PrintRate(const char* pszLabel, const Timing& timing)
{
    std::printf("%-52s %12.0f evaluations/s (checksum %.9g)\n", pszLabel, kPoints / timing.dBestSeconds,
                timing.dChecksum);
}

void PrintRatio(const char* pszOurs, const Timing& ours, const char* pszTheirs, const Timing& theirs)
{
    std::printf("  %-34s / %-30s %6.2f\n", pszOurs, pszTheirs, theirs.dBestSeconds / ours.dBestSeconds);
}

[[gnu::noinline]] double CompiledFormula(const double* px)
{
    const double x = *px;
    return std::sin(x) * std::cos(2 * x) + x * x / 3;
}

[[gnu::noinline]] double CompiledFastFormula(const double* px)
{
    const double x = *px;
    return FastSin(x) * FastCos(2 * x) + x * x / 3;
}

[[gnu::noinline, gnu::target("fma")]] double CompiledFusedFormula(const double* px)
{
    const double x = *px;
    return FastSinWith<true>(x) * FastCosWith<true>(2 * x) + x * x / 3;
}

}  // namespace FormulaBenchDetail

int main()
{
    using namespace FormulaBenchDetail;
    std::vector<double> arrX(kPoints);
    for (int i = 0; i < kPoints; ++i) arrX[static_cast<std::size_t>(i)] = -10.0 + 20.0 * i / kPoints;

    std::int32_t nProbe = 0;
    char szMessage[kFormulaMessageSize];
    int nOffset = 0;
    if (CompileFormula(&nProbe, sizeof nProbe, kFormula, szMessage, &nOffset, "x") != kFormulaImageTooSmall) {
        std::fprintf(stderr, "probe failed: %s\n", szMessage);
        return 1;
    }
    std::vector<double> arrImage(static_cast<std::size_t>(nProbe) / sizeof(double));
    if (CompileFormula(arrImage.data(), static_cast<unsigned int>(nProbe), kFormula, szMessage, &nOffset, "x") !=
        kFormulaOk) {
        std::fprintf(stderr, "compile failed: %s\n", szMessage);
        return 1;
    }
    double dVariable = 0;
    mu::Parser parser;
    parser.DefineVar("x", &dVariable);
    parser.SetExpr(kFormula);
    // The bulk form reads its variable from an array of the bulk's size.
    std::vector<double> arrBulkX = arrX;
    mu::Parser bulkParser;
    bulkParser.DefineVar("x", arrBulkX.data());
    bulkParser.SetExpr(kFormula);
    const OpenMpThreads threads;
    const int nDefaultThreads = threads.IsThere() ? threads.pGetMaxThreads() : 1;

    Timing ours;
    Timing oursBlock;
    Timing oursCurves;
    Timing theirs;
    Timing theirsBulk;
    Timing theirsBulkThreads;
    Timing compiled;
    Timing compiledFast;
    std::vector<double> arrResults(arrX.size());
    __builtin_cpu_init();
    double (*const pFastFormula)(const double*) =
        __builtin_cpu_supports("fma") ? CompiledFusedFormula : CompiledFastFormula;
    const auto evaluateBlock = [&](int nChunk) {
        return [&, nChunk](const std::vector<double>& arrPoints, std::vector<double>* pResults) {
            for (int nFirst = 0; nFirst < kPoints; nFirst += nChunk) {
                const double* const arrArrays[] = {arrPoints.data() + nFirst};
                (void)EvaluateFormulaBlock(arrImage.data(), arrArrays, 1, std::min(nChunk, kPoints - nFirst),
                                           pResults->data() + nFirst, nullptr, nullptr);
            }
        };
    };
    const auto evaluateBulk = [&](int nThreads) {
        return [&, nThreads](const std::vector<double>&, std::vector<double>* pResults) {
            if (threads.IsThere()) threads.pSetThreads(nThreads);
            bulkParser.Eval(pResults->data(), kPoints);
        };
    };
    for (int round = 0; round < kRounds; ++round) {
        MeasureRound(
            arrX,
            [&](double x) {
                double dResult = 0;
                (void)EvaluateFormula(arrImage.data(), &dResult, nullptr, 1, &x);
                return dResult;
            },
            &ours);
        MeasureBulkRound(arrX, &arrResults, evaluateBlock(kPoints), &oursBlock);
        MeasureBulkRound(arrX, &arrResults, evaluateBlock(kCurvePoints), &oursCurves);
        MeasureRound(
            arrX,
            [&](double x) {
                dVariable = x;
                return parser.Eval();
            },
            &theirs);
        MeasureBulkRound(arrBulkX, &arrResults, evaluateBulk(1), &theirsBulk);
        MeasureBulkRound(arrBulkX, &arrResults, evaluateBulk(nDefaultThreads), &theirsBulkThreads);
        MeasureRound(arrX, [&](double x) { return CompiledFormula(&x); }, &compiled);
        MeasureRound(arrX, [&](double x) { return pFastFormula(&x); }, &compiledFast);
    }

    char szThreads[96];
    std::snprintf(szThreads, sizeof szThreads, "muparser, bulk Eval(results, n), %d threads:", nDefaultThreads);
    std::printf("formula: %s, %d points, best of %d rounds; one thread unless said\n", kFormula, kPoints, kRounds);
    PrintRate("muparser, Eval() once per point:", theirs);
    PrintRate("muparser, bulk Eval(results, n), 1 thread:", theirsBulk);
    PrintRate(szThreads, theirsBulkThreads);
    if (!threads.IsThere()) std::printf("  (no threading runtime found: muparser's bulk form ran on one thread)\n");
    PrintRate("formula evaluator, EvaluateFormula once per point:", ours);
    PrintRate("formula evaluator, EvaluateFormulaBlock, one call:", oursBlock);
    PrintRate("formula evaluator, EvaluateFormulaBlock by 1000:", oursCurves);
    PrintRate("compiled C++ (reference):", compiled);
    PrintRate("compiled C++, own sin and cos (reference):", compiledFast);
    std::printf("ratios (rate of ours / rate of muparser):\n");
    PrintRatio("per point", ours, "muparser per point", theirs);
    PrintRatio("block, one call", oursBlock, "muparser per point", theirs);
    PrintRatio("block, one call", oursBlock, "muparser bulk, 1 thread", theirsBulk);
    PrintRatio("block by 1000", oursCurves, "muparser per point", theirs);
    PrintRatio("block by 1000", oursCurves, "muparser bulk, 1 thread", theirsBulk);
    PrintRatio("block, one call (1 thread)", oursBlock, "muparser bulk, all threads", theirsBulkThreads);
    return 0;
}
