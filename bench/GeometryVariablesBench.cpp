// A geometry board's variables. A function variable of two constants is evaluated at 10,000
// value sets through its recompute, which compiles its formula and evaluates it as each drag
// step does, beside muparser parsing the same formula once and evaluating it at the same sets;
// the two are alternated and must agree before the ratio is taken. Then 200 measures (distances,
// angles, coordinates, lengths, slopes and ratios) of a dragged point are recomputed per drag
// step against a show tick of 15 ms; before timing, a distance must follow the point.

#include <muParser.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgInterface.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/shapes/PgVarConstIF.h"
#include "Pg/shapes/PgVarFuncIF.h"
#include "Pg/shapes/PgVarMeasureIF.h"
#include "Pg/shapes/PgVarVal.h"
#include "app/QLDoc.h"
#include "bench/BenchCompare.h"
#include "framework/DocData.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Array.h"

namespace geometryvariablesbench {

constexpr int kValueSets = 10000;
constexpr int kMeasures = 200;
constexpr int kDragSteps = 100;
constexpr double kStepBoundSeconds = 0.015;
// Results agree to this share of their size (or absolutely, near zero).
constexpr double kTolerance = 1e-12;
// Written so that both grammars read them alike.
constexpr const char16_t* kFormula = u"x^2*sin(y)+sqrt(x*x+y*y)/3-exp(-x/4)";
constexpr const char* kMuFormula = "x^2*sin(y)+sqrt(x*x+y*y)/3-exp(-x/4)";
constexpr POINT kFixed = {6000, 4000};
constexpr POINT kApex = {7000, 1500};
constexpr POINT kStart = {1000, 1000};

CPgCollect* NewBoard(CQLDoc& doc)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = static_cast<WORD>(CPgCollect::kTypeId);
    CPgCollect* pBoard = dynamic_cast<CPgCollect*>(CreateDrawableObject(&doc, &create));
    pBoard->SetRect(RECT{0, 0, 9000, 6000});
    return pBoard;
}

CPgBase* Construct(CQLDoc& doc, CPgCollect* pBoard, int nClass, std::initializer_list<CPgBase*> parents,
                   PgCreateParams params = {})
{
    CPtrArray arrParents;
    for (CPgBase* pParent : parents)
        arrParents.Add(pParent);
    params.wImplClass = static_cast<WORD>(nClass);
    params.pParents = &arrParents;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    pBoard->AppendElement(pHandle);
    return pHandle;
}

CPgBase* NewPoint(CQLDoc& doc, CPgCollect* pBoard, POINT pt)
{
    CPgBase* pPoint = CreatePgObject(CPgPointIF::kTypeId, 0, &doc, pBoard);
    static_cast<CPgPointIF*>(pPoint->GetImpl())->SetPos(pt.x, pt.y);
    pBoard->AppendElement(pPoint);
    return pPoint;
}

CPgVarConstIF* ConstantOf(CPgBase* pHandle) { return static_cast<CPgVarConstIF*>(pHandle->GetImpl()); }

bool Agree(const std::vector<double>& arrOurs, const std::vector<double>& arrTheirs)
{
    for (std::size_t i = 0; i < arrOurs.size(); ++i) {
        const double a = arrOurs[i], b = arrTheirs[i];
        if (!(std::fabs(a - b) <= kTolerance * std::max(1.0, std::max(std::fabs(a), std::fabs(b))))) {
            std::printf("  value set %zu: ours %.17g, muparser %.17g\n", i, a, b);
            return false;
        }
    }
    return true;
}

// A function variable of two constants x and y, beside muparser over the same formula.
class CFunctionCase {
public:
    explicit CFunctionCase(CQLDoc& doc)
        : m_pBoard(NewBoard(doc)), m_arrX(kValueSets), m_arrY(kValueSets), m_arrOurs(kValueSets),
          m_arrTheirs(kValueSets)
    {
        for (int i = 0; i < kValueSets; ++i) {
            m_arrX[std::size_t(i)] = -3.0 + 6.0 * i / kValueSets;
            m_arrY[std::size_t(i)] = 2.5 - 5.0 * ((i * 7919) % kValueSets) / kValueSets;
        }
        PgConstParams constant;
        PgCreateParams constParams;
        constParams.pExtra = &constant;
        m_pX = Construct(doc, m_pBoard, CPgVarConstIF::kTypeId, {}, constParams);
        m_pY = Construct(doc, m_pBoard, CPgVarConstIF::kTypeId, {}, constParams);
        CPgVarArray values;
        for (CPgBase* pVar : {m_pX, m_pY}) {
            values.Values().emplace_back();
            values.Values().back().Set(pVar, 0.0);
        }
        PgCreateParams function;
        function.nOption = 2;
        function.nSecond = 100;
        function.pExtra = const_cast<char16_t*>(kFormula);
        function.pEndSnap = const_cast<char16_t*>(u"x y");
        function.pThird = &values;
        m_pFunction = static_cast<CPgVarFuncIF*>(Construct(doc, m_pBoard, CPgVarFuncIF::kTypeId, {}, function)->GetImpl());
        m_parser.DefineVar("x", &m_dX);
        m_parser.DefineVar("y", &m_dY);
        m_parser.SetExpr(kMuFormula);
    }
    ~CFunctionCase() { DestroyDrawableObject(m_pBoard); }
    CFunctionCase(const CFunctionCase&) = delete;
    CFunctionCase& operator=(const CFunctionCase&) = delete;

    void Ours()
    {
        for (std::size_t i = 0; i < m_arrX.size(); ++i) {
            ConstantOf(m_pX)->SetValue(m_arrX[i]);
            ConstantOf(m_pY)->SetValue(m_arrY[i]);
            m_pFunction->Recompute();
            m_arrOurs[i] = m_pFunction->GetValue();
        }
    }
    void Theirs()
    {
        for (std::size_t i = 0; i < m_arrX.size(); ++i) {
            m_dX = m_arrX[i];
            m_dY = m_arrY[i];
            m_arrTheirs[i] = m_parser.Eval();
        }
    }
    bool Same() const { return m_pFunction->HasImage() && Agree(m_arrOurs, m_arrTheirs); }

private:
    CPgCollect* m_pBoard;
    CPgBase* m_pX = nullptr;
    CPgBase* m_pY = nullptr;
    CPgVarFuncIF* m_pFunction = nullptr;
    std::vector<double> m_arrX, m_arrY, m_arrOurs, m_arrTheirs;
    double m_dX = 0, m_dY = 0;
    mu::Parser m_parser;
};

// Element 0 the dragged point, then two fixed points, two segments and the measures, which
// cycle through the kinds that take points and segments. The first measure is the distance
// from the dragged point to the first fixed point.
CPgCollect* BuildMeasures(CQLDoc& doc)
{
    CPgCollect* pBoard = NewBoard(doc);
    CPgBase* pPoint = NewPoint(doc, pBoard, kStart);
    CPgBase* pFixed = NewPoint(doc, pBoard, kFixed);
    CPgBase* pApex = NewPoint(doc, pBoard, kApex);
    CPgBase* pMoving = Construct(doc, pBoard, CPgDepend2PtLineIF::kTypeId, {pPoint, pFixed});
    CPgBase* pStill = Construct(doc, pBoard, CPgDepend2PtLineIF::kTypeId, {pFixed, pApex});
    for (int i = 0; i < kMeasures; ++i) {
        PgCreateParams measure;
        switch (i % 7) {
        case 0:
            measure.nOption = kPgMeasureDistance;
            (void)Construct(doc, pBoard, CPgVarMeasureIF::kTypeId, {pPoint, pFixed}, measure);
            break;
        case 1:
            measure.nOption = kPgMeasureAngle;
            (void)Construct(doc, pBoard, CPgVarMeasureIF::kTypeId, {pPoint, pFixed, pApex}, measure);
            break;
        case 2:
        case 3:
            measure.nOption = i % 7 == 2 ? kPgMeasureX : kPgMeasureY;
            (void)Construct(doc, pBoard, CPgVarMeasureIF::kTypeId, {pPoint}, measure);
            break;
        case 4:
        case 5:
            measure.nOption = i % 7 == 4 ? kPgMeasureLength : kPgMeasureSlope;
            (void)Construct(doc, pBoard, CPgVarMeasureIF::kTypeId, {pMoving}, measure);
            break;
        default:
            measure.nOption = kPgMeasureRatio;
            (void)Construct(doc, pBoard, CPgVarMeasureIF::kTypeId, {pMoving, pStill}, measure);
            break;
        }
    }
    return pBoard;
}

constexpr std::size_t kFirstMeasure = 5;

// A drag of the point in 100 steps of (3, 2), or back by (-3, -2) every other drag: each step
// moves it and recomputes what depends on it.
void DragPoint(CPgCollect* pBoard)
{
    static int s_nDrags = 0;
    const int nSign = s_nDrags++ % 2 == 0 ? 1 : -1;
    CPgBase* pPoint = pBoard->GetObjects()[0];
    pBoard->ClearDependents();
    pBoard->CollectDependents(pPoint);
    PgDragRecord record;
    pPoint->GetImpl()->BeginMove(&record);
    for (int i = 0; i < kDragSteps; ++i) {
        record.szStep = SIZE{3 * nSign, 2 * nSign};
        pPoint->GetImpl()->MoveStep(&record);
        pBoard->RecomputeDependents();
    }
    pPoint->GetImpl()->EndMove(&record);
    pBoard->ClearDependents();
}

bool DistanceFollows(CPgCollect* pBoard)
{
    const POINT pt = static_cast<CPgPointIF*>(pBoard->GetObjects()[0]->GetImpl())->Pos();
    const auto* pDistance = static_cast<CPgVarMeasureIF*>(pBoard->GetObjects()[kFirstMeasure]->GetImpl());
    const double dDocLength = std::hypot(double(pt.x) - kFixed.x, double(pt.y) - kFixed.y);
    const double dExpected = LengthToHiMetric(static_cast<int>(dDocLength)) / 100.0;
    return pt.x == kStart.x + 3 * kDragSteps && pt.y == kStart.y + 2 * kDragSteps &&
           pBoard->GetObjects().size() == kFirstMeasure + kMeasures && pDistance->GetValue() == dExpected;
}

} // namespace geometryvariablesbench

int main()
{
    using namespace geometryvariablesbench;
    RegisterObjectTypes();
    benchcompare::CBenchReport report("geometry variables");
    CQLDoc doc;
    doc.m_bAutoDelete = FALSE;
    (void)doc.GetDocData()->InitNewDocument();

    {
        CFunctionCase function(doc);
        benchcompare::Work work;
        work.strWork = "function variable of x and y, 10,000 value sets by recompute";
        work.strReference = "muparser, parsed once";
        std::printf("%d value sets per run; time per run (ratio = ours / muparser)\n", kValueSets);
        report.Compare(work, [&] { function.Ours(); }, [&] { function.Theirs(); }, [&] { return function.Same(); });
    }

    CPgCollect* pMeasures = BuildMeasures(doc);
    DragPoint(pMeasures);
    if (!DistanceFollows(pMeasures))
        report.Fail("the measures did not follow the dragged point");
    benchcompare::Work drag;
    drag.strWork = "drag a point with 200 measures, per step";
    drag.fBound = 1.0 / kStepBoundSeconds;
    const double fSteps = report.Throughput(drag, [&] { DragPoint(pMeasures); }, kDragSteps, "steps/s");
    std::printf("%-58s %.3f ms per step (bound %.1f ms)\n", drag.strWork.c_str(), 1e3 / fSteps,
                kStepBoundSeconds * 1e3);
    if (1.0 / fSteps > kStepBoundSeconds)
        report.Fail("a drag step over the measures took longer than a show tick");
    DestroyDrawableObject(pMeasures);
    return report.ExitStatus();
}
