// A connection piece of 15 + 15 terminals wired to 30 circuit symbols is dragged as the mouse
// drags it (each step moves the piece and recomputes the 30 wires that hang on its terminals),
// and a board of 200 circuit symbols of every kind is drawn whole at 1280 x 960. No library
// draws these symbols, so the rates are printed against the bound of one show tick of 15 ms
// for a step and for a board. Before timing, the dragged board must equal a copy reloaded from
// its bytes and recomputed, and the wires must have followed the piece.

#include <cstdio>
#include <cstring>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/PgView.h"
#include "app/QLDoc.h"
#include "bench/BenchBoard.h"
#include "bench/BenchCompare.h"
#include "bench/BenchSurface.h"
#include "framework/DocData.h"
#include "framework/TypeRegistration.h"
#include "framework/UnitMapper.h"
#include "physics/GPCircuitIF.h"
#include "physics/GPElectricLightIF.h"
#include "platform/gdi/DC.h"

namespace circuitbench {

constexpr int kSide = 15;
constexpr int kSymbols = 200;
constexpr int kColumns = 10;
constexpr int kCell = 1200;               // document units
constexpr int kWidth = 1280;
constexpr int kHeight = 960;
constexpr int kDpi = kWidth * kDocUnitsPerInch / (kColumns * kCell);
constexpr int kDragSteps = 40;
constexpr double kTickSeconds = 0.015;
const BYTE kKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 33, 48, 49, 50, 51, 52, 53, 54, 64, 65, 80, 81, 82, 83, 84, 85};

CPgCollect* NewBoard(CQLDoc& doc)
{
    CPgCollect* pBoard = benchboard::NewBoard(doc);
    pBoard->SetRect(RECT{0, 0, kColumns * kCell, kSymbols / kColumns * kCell});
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

CPgInterface* Symbol(CQLDoc& doc, CPgCollect* pBoard, BYTE byKind, POINT a, POINT b)
{
    PgCreateParams params;
    params.wImplClass = CGPElectricLightIF::kTypeId;
    params.nOption = byKind;
    return Draw(doc, pBoard, params, a, b);
}

// The piece first (the element the drag moves), then 15 symbols on each side, each wired from
// its near terminal to a terminal of the piece.
CPgCollect* BuildWiredPiece(CQLDoc& doc)
{
    CPgCollect* pBoard = NewBoard(doc);
    PgCreateParams params;
    params.wImplClass = CGPCircuitIF::kTypeId;
    params.nOption = kCircuitSingleBus;
    params.nSecond = kSide;
    params.nThird = kSide;
    CPgInterface* pPiece = Draw(doc, pBoard, params, POINT{5000, 1000}, POINT{7000, 11000});
    for (int i = 0; i < 2 * kSide; ++i) {
        const bool bLeft = i < kSide;
        const int y = 1000 + (i % kSide) * 10000 / (kSide - 1);
        const POINT a = {bLeft ? 1000 : 11000, y}, b = {bLeft ? 3000 : 9000, y};
        auto* pSymbol = static_cast<CGPIFBase*>(Symbol(doc, pBoard, kKinds[i % std::size(kKinds)], a, b));
        CPgInterface* pNear = pSymbol->GetChildPoint(1);
        CPgInterface* pTerminal = static_cast<CGPIFBase*>(pPiece)->GetChildPoint(i);
        PgCreateParams wire;
        wire.wImplClass = CPgDepend2PtLineIF::kTypeId;
        CPtrArray parents;
        parents.Add(pNear->GetHandle());
        parents.Add(pTerminal->GetHandle());
        wire.pParents = &parents;
        CPgBase* pWire = CreatePgObjectFromParams(&wire, 0, &doc, pBoard);
        pBoard->AppendElement(pWire);
    }
    pBoard->RecomputeAll();
    return pBoard;
}

CPgCollect* BuildSymbols(CQLDoc& doc)
{
    CPgCollect* pBoard = NewBoard(doc);
    for (int i = 0; i < kSymbols; ++i) {
        const POINT a = {(i % kColumns) * kCell + 150, (i / kColumns) * kCell + 500 + (i % 3) * 100};
        const POINT b = {a.x + 900, a.y + (i % 4 == 1 ? 300 : 0)};
        (void)Symbol(doc, pBoard, kKinds[i % std::size(kKinds)], a, b);
    }
    pBoard->RecomputeAll();
    return pBoard;
}

// The far end of the first wire: the piece's first terminal.
POINT FirstWireEnd(CPgCollect* pBoard)
{
    for (CPgBase* pHandle : pBoard->GetObjects())
        if (auto* pLine = dynamic_cast<CPgLineIFBase*>(pHandle->GetImpl())) {
            POINT pt;
            pLine->GetPoint2(&pt);
            return pt;
        }
    return POINT{-1, -1};
}

} // namespace circuitbench

int main()
{
    using namespace circuitbench;
    RegisterObjectTypes();
    benchcompare::CBenchReport report("circuit symbols");
    CUnitMapper mapper;
    mapper.SetResolution(kDpi, kDpi);
    CPgDrawMapperScope mapperScope(&mapper);
    CQLDoc doc;
    doc.m_bAutoDelete = FALSE;
    (void)doc.GetDocData()->InitNewDocument();

    CPgCollect* pWired = BuildWiredPiece(doc);
    const POINT ptBefore = FirstWireEnd(pWired);
    benchboard::DragFirstElement(pWired, kDragSteps, SIZE{5, 3});
    const POINT ptAfter = FirstWireEnd(pWired);
    if (ptAfter.x != ptBefore.x + 5 * kDragSteps || ptAfter.y != ptBefore.y + 3 * kDragSteps)
        report.Fail("the wires did not follow the piece's terminals");
    if (!benchboard::EqualsReloadedCopy(pWired, [&] { return NewBoard(doc); }))
        report.Fail("the dragged board differs from its reloaded copy recomputed");

    benchcompare::Work drag;
    drag.strWork = "drag a 15 + 15 piece wired to 30 symbols: one step";
    drag.fBound = 1.0 / kTickSeconds;
    const double fSteps =
        report.Throughput(drag, [&] { benchboard::DragFirstElement(pWired, kDragSteps, SIZE{1, 0}); }, kDragSteps, "steps/s");
    std::printf("%-58s %.3f ms per step (bound %.1f ms)\n", drag.strWork.c_str(), 1e3 / fSteps, kTickSeconds * 1e3);
    if (1.0 / fSteps > kTickSeconds)
        report.Fail("a drag step took longer than a show tick");
    DestroyDrawableObject(pWired);

    CPgCollect* pSymbols = BuildSymbols(doc);
    benchboard::CBoardSurface surface(kWidth, kHeight);
    surface.Draw(pSymbols, true);
    if (surface.Ink() == 0)
        report.Fail("the symbols drew nothing");
    benchcompare::Work draw;
    draw.strWork = "draw a board of 200 circuit symbols at 1280 x 960";
    draw.fBound = 1.0 / kTickSeconds;
    const double fBoards = report.Throughput(draw, [&] { surface.Draw(pSymbols, true); }, 1, "boards/s");
    std::printf("%-58s %.3f ms per board (bound %.1f ms)\n", draw.strWork.c_str(), 1e3 / fBoards, kTickSeconds * 1e3);
    if (1.0 / fBoards > kTickSeconds)
        report.Fail("a board took longer than a show tick");
    DestroyDrawableObject(pSymbols);
    return report.ExitStatus();
}
