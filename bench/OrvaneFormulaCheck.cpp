// The general page's formula test as the dialog library runs it without the engine: the
// typed formula (blanks and all) compiled by the program's evaluator and evaluated at the
// 1000 points of its range, against muparser parsing the same formula and evaluating it at the
// same points, each side deciding whether every value came out. Before timing, both sides'
// values at every point must agree within the evaluator's precision and both must pass.

#include <muParser.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Pg/curves/AgFormulaCheck.h"
#include "Pg/curves/PgAgFormula.h"
#include "bench/BenchCompare.h"

namespace orvane_formula_check_bench {

// As a user types them on the page: blanks inside, the page's variable x.
const struct {
    const char16_t* pszTyped;
    const char* pszMuParser;
} kFormulas[] = {
    {u"sin (x) * x ^ 2 + 3 * cos (2 * x)", "sin(x)*x^2+3*cos(2*x)"},
    {u"exp (-x * x / 2) + sqrt (abs (x))", "exp(-x*x/2)+sqrt(abs(x))"},
    {u"2 * x ^ 3 - 3 * x ^ 2 + x - 1", "2*x^3-3*x^2+x-1"},
};
constexpr double kStart = -6.0;
constexpr double kEnd = 6.0;
constexpr double kTolerance = 1e-12;

double PointAt(int k) { return kStart + k * ((kEnd - kStart) / kAgFormulaTestPoints); }

class CFormulaCase {
public:
    CFormulaCase(const char16_t* pszTyped, const char* pszMuParser) : m_strTyped(pszTyped)
    {
        m_parser.DefineVar("x", &m_x);
        m_parser.SetExpr(pszMuParser);
    }

    // The page's test, from the typed text, as the Test button runs it.
    void Ours()
    {
        CString strFormula = m_strTyped;
        double dStart = kStart, dEnd = kEnd;
        CString strMessage;
        CAgFormulaCheck check;
        m_bOursPassed = check.Test(strFormula, dStart, dEnd, "x", AgFunctionFormulaTexts(), strMessage) != FALSE;
        m_dOursLast = check.GetLastValue();
    }
    // muparser from its text, over the same points, failing on the first value that is none.
    void Theirs()
    {
        mu::Parser parser;
        parser.DefineVar("x", &m_x);
        parser.SetExpr(m_parser.GetExpr());
        m_bTheirsPassed = true;
        for (int k = 0; k < kAgFormulaTestPoints; ++k) {
            m_x = PointAt(k);
            m_dTheirsLast = parser.Eval();
            if (!std::isfinite(m_dTheirsLast)) {
                m_bTheirsPassed = false;
                break;
            }
        }
    }
    // Every point's value alike on both sides, and the two tests' outcomes.
    bool Same()
    {
        CPgAgFormula formula;
        if (formula.Compile(m_strTyped, "x") != 0)
            return false;
        for (int k = 0; k < kAgFormulaTestPoints; ++k) {
            m_x = PointAt(k);
            const double a = formula.Evaluate(m_x), b = m_parser.Eval();
            if (!(std::fabs(a - b) <= kTolerance * std::max(1.0, std::max(std::fabs(a), std::fabs(b))))) {
                std::printf("  point %d: ours %.17g, muparser %.17g\n", k, a, b);
                return false;
            }
        }
        return m_bOursPassed && m_bTheirsPassed &&
               std::fabs(m_dOursLast - m_dTheirsLast) <= kTolerance * std::max(1.0, std::fabs(m_dOursLast));
    }

private:
    CString m_strTyped;
    double m_x = 0;
    mu::Parser m_parser;
    bool m_bOursPassed = false, m_bTheirsPassed = false;
    double m_dOursLast = 0, m_dTheirsLast = 0;
};

} // namespace orvane_formula_check_bench

int main()
{
    using namespace orvane_formula_check_bench;
    benchcompare::CBenchReport report("orvane formula check");
    std::printf("the general page's test: compile, then %d points of x; time per test (ratio = ours / muparser)\n",
                kAgFormulaTestPoints);
    try {
        for (const auto& formula : kFormulas) {
            CFormulaCase check(formula.pszTyped, formula.pszMuParser);
            benchcompare::Work work;
            work.strWork = std::string(formula.pszMuParser) + ", page test";
            work.strReference = "muparser parse + Eval()";
            work.fBound = 1.0;
            report.Compare(work, [&] { check.Ours(); }, [&] { check.Theirs(); }, [&] { return check.Same(); });
        }
    } catch (const std::exception& e) {
        report.Fail(e.what());
    }
    return report.ExitStatus();
}
