// The formula evaluator beside muparser over a table of typical curve formulas (polynomials,
// trigonometric, roots, exponentials) of x and y: point by point (one call per point, as a
// curve's sampling loop calls) and in bulk (our block call, by a curve's thousand points,
// against muparser's bulk form on one thread). Both sides evaluate the same points and must
// agree within the evaluator's precision before any figure is taken.
#include <dlfcn.h>
#include <muParser.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchCompare.h"
#include "mathkit/Formula.h"

namespace FormulaBenchDetail {

// Written so that both grammars read them alike: no chained or negated powers.
constexpr const char* kFormulas[] = {
    "2*x^3-3*x^2*y+x-1",
    "x^4-2*x^2+y^3",
    "sin(x)*cos(2*x)+x^2/3",
    "tan(x/4)+atan(y)*cos(y)",
    "sqrt(x*x+y*y)+sqrt(abs(x))",
    "exp(-x*x/2)*cos(3*y)",
    "exp(x/5)-exp(y/7)+x*y",
};
constexpr int kPoints = 20000;
constexpr int kColdPoints = 1000000;
// The points of a curve's redraw, evaluated in one call each.
constexpr int kCurvePoints = 1000;
// Results agree to this share of their size (or absolutely, near zero).
constexpr double kTolerance = 1e-12;

// muparser's bulk form uses the OpenMP runtime it was built with, when it was; it is held to
// one thread through that runtime, found at run time.
void SetOpenMpThreads(int nThreads)
{
    auto* pSetThreads = reinterpret_cast<void (*)(int)>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"));
    if (pSetThreads != nullptr) pSetThreads(nThreads);
}

bool Agree(const std::vector<double>& arrOurs, const std::vector<double>& arrTheirs)
{
    for (std::size_t i = 0; i < arrOurs.size(); ++i) {
        const double a = arrOurs[i], b = arrTheirs[i];
        if (std::isnan(a) && std::isnan(b)) continue;
        if (!(std::fabs(a - b) <= kTolerance * std::max(1.0, std::max(std::fabs(a), std::fabs(b))))) {
            std::printf("  point %zu: ours %.17g, muparser %.17g\n", i, a, b);
            return false;
        }
    }
    return true;
}

// One formula compiled for both sides, with its points.
class CFormulaCase {
public:
    CFormulaCase(const char* pszFormula, int nPoints) : m_arrX(std::size_t(nPoints)), m_arrY(std::size_t(nPoints))
    {
        for (int i = 0; i < nPoints; ++i) {
            m_arrX[std::size_t(i)] = -3.0 + 6.0 * i / nPoints;
            m_arrY[std::size_t(i)] = 2.5 - 5.0 * ((i * 7919) % nPoints) / nPoints;
        }
        m_arrOurs.resize(m_arrX.size());
        m_arrTheirs.resize(m_arrX.size());
        std::int32_t nProbe = 0;
        char szMessage[kFormulaMessageSize];
        int nOffset = 0;
        if (CompileFormula(&nProbe, sizeof nProbe, pszFormula, szMessage, &nOffset, "x y") != kFormulaImageTooSmall)
            throw std::runtime_error(std::string("probe failed: ") + szMessage);
        m_arrImage.resize(std::size_t(nProbe) / sizeof(double) + 1);
        if (CompileFormula(m_arrImage.data(), unsigned(nProbe), pszFormula, szMessage, &nOffset, "x y") != kFormulaOk)
            throw std::runtime_error(std::string("compile failed: ") + szMessage);
        m_parser.DefineVar("x", &m_dX);
        m_parser.DefineVar("y", &m_dY);
        m_parser.SetExpr(pszFormula);
        // The bulk form reads its variables from arrays of the bulk's size.
        m_bulkParser.DefineVar("x", m_arrX.data());
        m_bulkParser.DefineVar("y", m_arrY.data());
        m_bulkParser.SetExpr(pszFormula);
    }

    void OursPerPoint()
    {
        double xy[2];
        for (std::size_t i = 0; i < m_arrX.size(); ++i) {
            xy[0] = m_arrX[i];
            xy[1] = m_arrY[i];
            (void)EvaluateFormula(m_arrImage.data(), &m_arrOurs[i], nullptr, 2, xy);
        }
    }
    void TheirsPerPoint()
    {
        for (std::size_t i = 0; i < m_arrX.size(); ++i) {
            m_dX = m_arrX[i];
            m_dY = m_arrY[i];
            m_arrTheirs[i] = m_parser.Eval();
        }
    }
    void OursByCurves()
    {
        const int nPoints = int(m_arrX.size());
        for (int nFirst = 0; nFirst < nPoints; nFirst += kCurvePoints) {
            const double* const arrArrays[] = {m_arrX.data() + nFirst, m_arrY.data() + nFirst};
            (void)EvaluateFormulaBlock(m_arrImage.data(), arrArrays, 2, std::min(kCurvePoints, nPoints - nFirst),
                                       m_arrOurs.data() + nFirst, nullptr, nullptr);
        }
    }
    void TheirsBulk() { m_bulkParser.Eval(m_arrTheirs.data(), int(m_arrX.size())); }
    bool Same() const { return Agree(m_arrOurs, m_arrTheirs); }

private:
    std::vector<double> m_arrX, m_arrY, m_arrOurs, m_arrTheirs;
    std::vector<double> m_arrImage;
    double m_dX = 0, m_dY = 0;
    mu::Parser m_parser;
    mu::Parser m_bulkParser;
};

}  // namespace FormulaBenchDetail

int main()
{
    using namespace FormulaBenchDetail;
    benchcompare::CBenchReport report("formula");
    SetOpenMpThreads(1);
    std::printf("%d points of x and y per run; time per run (ratio = ours / muparser)\n", kPoints);
    try {
        for (const char* pszFormula : kFormulas) {
            CFormulaCase formula(pszFormula, kPoints);
            benchcompare::Work work;
            work.strWork = std::string(pszFormula) + ", per point";
            work.strReference = "muparser Eval()";
            work.fBound = 1.0;
            report.Compare(work, [&] { formula.OursPerPoint(); }, [&] { formula.TheirsPerPoint(); },
                           [&] { return formula.Same(); });
            work.strWork = std::string(pszFormula) + ", block by 1000";
            work.strReference = "muparser bulk, 1 thread";
            report.Compare(work, [&] { formula.OursByCurves(); }, [&] { formula.TheirsBulk(); },
                           [&] { return formula.Same(); });
        }
        // A million points whose arrays come from memory rather than the cache.
        CFormulaCase cold(kFormulas[0], kColdPoints);
        benchcompare::Work work;
        work.strWork = std::string(kFormulas[0]) + ", 1M points per point";
        work.strReference = "muparser Eval()";
        work.fBound = 1.0;
        work.cache = benchcompare::Cache::Cold;
        work.nRounds = 7;
        report.Compare(work, [&] { cold.OursPerPoint(); }, [&] { cold.TheirsPerPoint(); }, [&] { return cold.Same(); });
    } catch (const std::exception& e) {
        report.Fail(e.what());
    }
    return report.ExitStatus();
}
