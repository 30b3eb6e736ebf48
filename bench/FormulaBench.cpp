// Evaluates one curve formula at a million points with the formula evaluator
// and with muparser, in the same run, and prints both rates and their ratio.
// The same formula compiled into this program, called once per point, shows
// what the C library's sin and cos leave to any evaluator, and what the
// evaluator's own sin and cos leave to its interpreter.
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

    Timing ours;
    Timing theirs;
    Timing compiled;
    Timing compiledFast;
    __builtin_cpu_init();
    double (*const pFastFormula)(const double*) =
        __builtin_cpu_supports("fma") ? CompiledFusedFormula : CompiledFastFormula;
    for (int round = 0; round < kRounds; ++round) {
        MeasureRound(
            arrX,
            [&](double x) {
                double dResult = 0;
                (void)EvaluateFormula(arrImage.data(), &dResult, nullptr, 1, &x);
                return dResult;
            },
            &ours);
        MeasureRound(
            arrX,
            [&](double x) {
                dVariable = x;
                return parser.Eval();
            },
            &theirs);
        MeasureRound(arrX, [&](double x) { return CompiledFormula(&x); }, &compiled);
        MeasureRound(arrX, [&](double x) { return pFastFormula(&x); }, &compiledFast);
    }

    const double dOurRate = kPoints / ours.dBestSeconds;
    const double dTheirRate = kPoints / theirs.dBestSeconds;
    std::printf("formula: %s, %d points, best of %d rounds\n", kFormula, kPoints, kRounds);
    std::printf("formula evaluator: %12.0f evaluations/s (checksum %.9g)\n", dOurRate, ours.dChecksum);
    std::printf("muparser:          %12.0f evaluations/s (checksum %.9g)\n", dTheirRate, theirs.dChecksum);
    std::printf("ratio:             %12.2f\n", dOurRate / dTheirRate);
    std::printf("compiled C++:      %12.0f evaluations/s (checksum %.9g, reference)\n", kPoints / compiled.dBestSeconds,
                compiled.dChecksum);
    std::printf("compiled, own sin: %12.0f evaluations/s (checksum %.9g, reference)\n",
                kPoints / compiledFast.dBestSeconds, compiledFast.dChecksum);
    return 0;
}
