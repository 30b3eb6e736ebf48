// A rheostat turned by 30 degrees, wired to 40 circuit symbols, has its stem dragged as the
// mouse drags it: each step moves the stem, recomputes the wires on its terminals and redraws
// the whole board at 1280 x 960. No library draws these symbols, so the rate is printed against
// the bound of one show tick of 15 ms a step. Before timing, the dragged board must equal a copy
// reloaded from its bytes and recomputed, and the stem must stand where the pointer left it.

#include <cstdio>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "bench/BenchBoard.h"
#include "bench/BenchCompare.h"
#include "bench/BenchSurface.h"
#include "physics/GPElectricLightIF.h"
#include "physics/GPSlidingRheostatIF.h"
#include "platform/gdi/DC.h"

namespace rheostatbench {

constexpr int kSymbols = 40;
constexpr int kBoardWidth = 12000;    // document units
constexpr int kBoardHeight = 9000;
constexpr int kWidth = 1280;
constexpr int kHeight = 960;
constexpr int kDpi = kWidth * kDocUnitsPerInch / kBoardWidth;
constexpr int kDragSteps = 40;
constexpr int kTurn = 3000;           // 1/100 degree
constexpr double kTickSeconds = 0.015;
const BYTE kKinds[] = {0, 1, 2, 7, 8, 48, 49, 52, 64, 65};

CPgCollect* NewBoard(CQLDoc& doc)
{
    CPgCollect* pBoard = benchboard::NewBoard(doc);
    pBoard->SetRect(RECT{0, 0, kBoardWidth, kBoardHeight});
    pBoard->SetShown(FALSE);
    return pBoard;
}

CPgInterface* Draw(CQLDoc& doc, CPgCollect* pBoard, PgCreateParams params, POINT a, POINT b)
{
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    pBoard->AppendElement(pHandle);
    CPgInterface* pImpl = pHandle->GetImpl();
    (void)pImpl->OnCreateStart(a.x, a.y, 0);
    (void)pImpl->OnCreateDrag(b.x, b.y, 0);
    (void)pImpl->OnCreateEnd(b.x, b.y, 0);
    return pImpl;
}

void Wire(CQLDoc& doc, CPgCollect* pBoard, CPgInterface* pFrom, CPgInterface* pTo)
{
    PgCreateParams wire;
    wire.wImplClass = CPgDepend2PtLineIF::kTypeId;
    CPtrArray parents;
    parents.Add(pFrom->GetHandle());
    parents.Add(pTo->GetHandle());
    wire.pParents = &parents;
    pBoard->AppendElement(CreatePgObjectFromParams(&wire, 0, &doc, pBoard));
}

// The rheostat first, turned, then 40 symbols round it, each wired from its near terminal to one
// of the rheostat's four terminals in turn.
CPgCollect* BuildWiredRheostat(CQLDoc& doc)
{
    CPgCollect* pBoard = NewBoard(doc);
    PgCreateParams params;
    params.wImplClass = CGPSlidingRheostatIF::kTypeId;
    auto* pRheostat = static_cast<CGPSlidingRheostatIF*>(Draw(doc, pBoard, params, POINT{4500, 3800}, POINT{7500, 5000}));
    POINT ptRef;
    pRheostat->GetRefPoint(&ptRef);
    pRheostat->RotateBy(kTurn, ptRef.x, ptRef.y);
    for (int i = 0; i < kSymbols; ++i) {
        const int nColumn = i % 4, nRow = i / 4;
        const POINT a = {500 + nColumn * 3000, 300 + nRow * 850 + (nRow >= 4 ? 1800 : 0)};
        const POINT b = {a.x + 1800, a.y};
        PgCreateParams symbol;
        symbol.wImplClass = CGPElectricLightIF::kTypeId;
        symbol.nOption = kKinds[i % std::size(kKinds)];
        auto* pSymbol = static_cast<CGPIFBase*>(Draw(doc, pBoard, symbol, a, b));
        Wire(doc, pBoard, pSymbol->GetChildPoint(1), pRheostat->GetChildPoint(i % CGPSlidingRheostatIF::kTerminalCount));
    }
    pBoard->RecomputeAll();
    return pBoard;
}

// The stem dragged along its turned rail, step by step from where it stands, as the select
// tool drives a handle drag; each step recomputes the wires and redraws the board.
class CStemDrag {
public:
    CStemDrag(CPgCollect* pBoard, benchboard::CBoardSurface* pSurface) : m_pBoard(pBoard), m_pSurface(pSurface)
    {
        m_pRheostat = static_cast<CGPSlidingRheostatIF*>(pBoard->GetObjects().front()->GetImpl());
    }
    void Run(int nSteps, int nDirection)
    {
        const POINT* p = m_pRheostat->GetHandlePoints();
        const POINT ptStem = p[kRheostatStemHandle];
        // The rail's direction, one percent of it a step.
        const double dx = (p[1].x - p[0].x) / 100.0, dy = (p[1].y - p[0].y) / 100.0;
        (void)m_pRheostat->HitTest(ptStem, 0, 0);
        m_pBoard->ClearDependents();
        m_pBoard->CollectDependents(m_pRheostat->GetHandle());
        PgDragRecord record;
        record.ptStart = record.ptPrevious = ptStem;
        record.nHitCode = m_pRheostat->GetHitCode();
        m_pRheostat->BeginReshape(&record);
        for (int i = 1; i <= nSteps; ++i) {
            record.ptPrevious = record.ptCurrent;
            record.ptCurrent = POINT{ptStem.x + static_cast<LONG>(nDirection * i * dx),
                                     ptStem.y + static_cast<LONG>(nDirection * i * dy)};
            m_pRheostat->ReshapeStep(&record);
            m_pBoard->RecomputeDependents();
            m_pSurface->Draw(m_pBoard, true);
        }
        m_pRheostat->EndReshape(&record);
        m_pBoard->ClearDependents();
    }
    LONG Position() const { return m_pRheostat->GetPosition(); }

private:
    CPgCollect* m_pBoard;
    benchboard::CBoardSurface* m_pSurface;
    CGPSlidingRheostatIF* m_pRheostat = nullptr;
};

} // namespace rheostatbench

int main()
{
    using namespace rheostatbench;
    benchcompare::CBenchReport report("rheostat");
    benchboard::CBenchBoardSetup setup(kDpi);
    CQLDoc& doc = setup.Doc();

    CPgCollect* pWired = BuildWiredRheostat(doc);
    benchboard::CBoardSurface surface(kWidth, kHeight);
    CStemDrag drag(pWired, &surface);
    const LONG nBefore = drag.Position();
    drag.Run(kDragSteps / 2, -1);
    // Twenty steps of one percent each back along the turned rail; the truncations of the
    // turned points may take one more.
    const LONG nMoved = nBefore - drag.Position();
    if (nMoved < kDragSteps / 2 - 1 || nMoved > kDragSteps / 2 + 1)
        report.Fail("the stem did not follow the pointer along the turned rail");
    if (surface.Ink() == 0)
        report.Fail("the board drew nothing");
    if (!benchboard::EqualsReloadedCopy(pWired, [&] { return NewBoard(doc); }))
        report.Fail("the dragged board differs from its reloaded copy recomputed");

    benchcompare::Work step;
    step.strWork = "drag the stem of a turned rheostat wired to 40 symbols";
    step.fBound = 1.0 / kTickSeconds;
    int nDirection = 1;
    const double fSteps = report.Throughput(step, [&] {
        drag.Run(kDragSteps / 2, nDirection);
        nDirection = -nDirection;
    }, kDragSteps / 2, "steps/s");
    std::printf("%-58s %.3f ms per step with the board redrawn (bound %.1f ms)\n", step.strWork.c_str(), 1e3 / fSteps,
                kTickSeconds * 1e3);
    if (1.0 / fSteps > kTickSeconds)
        report.Fail("a drag step took longer than a show tick");
    DestroyDrawableObject(pWired);
    return report.ExitStatus();
}
