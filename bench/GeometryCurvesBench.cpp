// The analytic curves of a board 1920 pixels wide: a y = f(x) curve of each one-variable
// formula of the formula benchmark computes its path (compile, one evaluator call for every
// pixel column, rotation and clipping to the board) beside muparser evaluating the same formula
// at the same column points. Before timing, every path point must carry muparser's value at
// its x (1e300 where muparser's value is not finite). A second figure, with no peer, times the
// dots where two such curves cross, which must fit within a show tick of 15 ms.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <muParser.h>

#include "Pg/curves/PgAgCrossDotIF.h"
#include "Pg/curves/PgAgGeneralIF.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/PgView.h"
#include "app/QLDoc.h"
#include "bench/BenchBoard.h"
#include "bench/BenchCompare.h"
#include "framework/DocData.h"
#include "framework/TypeRegistration.h"
#include "framework/UnitMapper.h"
#include "mathkit/DPoint.h"
#include "platform/base/Array.h"

namespace geometrycurvesbench {

// The formulas of the formula benchmark in x alone.
constexpr const char16_t* kFormulas[] = {u"sin(x)*cos(2*x)+x^2/3"};
constexpr const char* kNarrowFormulas[] = {"sin(x)*cos(2*x)+x^2/3"};
constexpr RECT kBoardFrame = {0, 0, 1920, 1080};
// 1/100 mm: about 40 pixels a unit along x, one pixel along y, so that the values stay inside.
constexpr LONG kXUnitLength = 100;
constexpr LONG kYUnitLength = 3;
constexpr double kRangeEnd = 30.0;
constexpr double kTolerance = 1e-12;
constexpr double kShowTickSeconds = 0.015;

CPgAgGeneralIF* AddCurve(CQLDoc& doc, CPgCollect* pBoard, const char16_t* pszFormula)
{
    AgGeneralParam block;
    block.range.dStart = -kRangeEnd;
    block.range.dEnd = kRangeEnd;
    block.pszFormula = pszFormula;
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgAgGeneralIF::kTypeId);
    params.pExtra = &block;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    if (pHandle == nullptr)
        return nullptr;
    pBoard->AppendElement(pHandle);
    return dynamic_cast<CPgAgGeneralIF*>(pHandle->GetImpl());
}

// muparser over the curve's pixel columns.
class CReference {
public:
    CReference(const char* pszFormula, const CPgCollect& board)
    {
        m_parser.DefineVar("x", &m_x);
        m_parser.SetExpr(pszFormula);
        const double s = board.Settings().dXScale;
        const int u = board.GetUnitPixelsX();
        for (int i = static_cast<int>(-kRangeEnd * u / s); i <= static_cast<int>(kRangeEnd * u / s); ++i)
            m_arrX.push_back(i * s / u);
        m_arrValues.resize(m_arrX.size());
    }
    void Run()
    {
        for (std::size_t i = 0; i < m_arrX.size(); ++i) {
            m_x = m_arrX[i];
            m_arrValues[i] = m_parser.Eval();
        }
    }
    double ValueAt(double x)
    {
        m_x = x;
        const double v = m_parser.Eval();
        return std::isfinite(v) ? v : 1e300;
    }
    std::size_t Count() const { return m_arrX.size(); }

private:
    mu::Parser m_parser;
    double m_x = 0.0;
    std::vector<double> m_arrX, m_arrValues;
};

bool Agrees(CPgAgGeneralIF* pCurve, CReference& reference)
{
    if (pCurve->GetPathCount() < 1000)
        return false;
    for (int i = 0; i < pCurve->GetPathCount(); ++i) {
        const DPOINT p = pCurve->GetPathPoints()[i];
        const double v = reference.ValueAt(p.x);
        if (!(std::fabs(p.y - v) <= kTolerance * std::max(1.0, std::fabs(v)))) {
            std::printf("  x %.17g: ours %.17g, muparser %.17g\n", p.x, p.y, v);
            return false;
        }
    }
    return true;
}

} // namespace geometrycurvesbench

int main()
{
    using namespace geometrycurvesbench;
    RegisterObjectTypes();
    benchcompare::CBenchReport report("geometry curves");
    CUnitMapper mapper;
    mapper.SetResolution(kDocUnitsPerInch, kDocUnitsPerInch);
    CPgDrawMapperScope mapperScope(&mapper);
    CQLDoc doc;
    doc.m_bAutoDelete = FALSE;
    (void)doc.GetDocData()->InitNewDocument();
    CPgCollect* pBoard = benchboard::NewBoard(doc);
    pBoard->SetRect(kBoardFrame);
    pBoard->Settings().nXUnitLength = kXUnitLength;
    pBoard->Settings().nYUnitLength = kYUnitLength;
    pBoard->SetShown(TRUE);
    pBoard->UpdateMapping();
    for (std::size_t f = 0; f < std::size(kFormulas); ++f) {
        CPgAgGeneralIF* pCurve = AddCurve(doc, pBoard, kFormulas[f]);
        if (pCurve == nullptr) {
            report.Fail("the curve was not made");
            break;
        }
        CReference reference(kNarrowFormulas[f], *pBoard);
        benchcompare::Work work;
        work.strWork = std::string(kNarrowFormulas[f]) + ", path of " + std::to_string(reference.Count()) + " columns";
        work.strReference = "muparser Eval() per column";
        report.Compare(work, [&] { pCurve->ComputePath(); }, [&] { reference.Run(); },
                       [&] { return Agrees(pCurve, reference); });
    }
    // The dots of the first curve and a second one that crosses it many times.
    CPgAgGeneralIF* pFirst = AddCurve(doc, pBoard, kFormulas[0]);
    CPgAgGeneralIF* pSecond = AddCurve(doc, pBoard, u"20*sin(x)+x^2/3");
    CPtrArray arrParents;
    arrParents.Add(pFirst->GetHandle());
    arrParents.Add(pSecond->GetHandle());
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgAgCrossDotIF::kTypeId);
    params.pParents = &arrParents;
    CPgBase* pDots = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    auto* pCross = pDots != nullptr ? dynamic_cast<CPgAgCrossDotIF*>(pDots->GetImpl()) : nullptr;
    if (pCross == nullptr || pCross->GetDotCount() < 10) {
        report.Fail("the two curves' dots were not found");
    } else {
        pBoard->AppendElement(pDots);
        benchcompare::Work dots;
        dots.strWork = "dots of two curves (" + std::to_string(pCross->GetDotCount()) + " crossings)";
        dots.fBound = 1.0 / kShowTickSeconds;
        const double fRate = report.Throughput(dots, [&] { pCross->Recompute(); }, 1, "recomputes/s");
        std::printf("%-58s %.3f ms per recompute (bound %.1f ms)\n", dots.strWork.c_str(), 1e3 / fRate,
                    kShowTickSeconds * 1e3);
        if (1.0 / fRate > kShowTickSeconds)
            report.Fail("the dots took longer than a show tick");
    }
    DestroyDrawableObject(pBoard);
    return report.ExitStatus();
}
