// A geometry board of 100 liquid vessels, twenty of each kind that draws a liquid up to a level
// (the conical funnel, the reagent dropper and bottle on the rotated-frame base, the separating
// funnel and the volumetric flask), each turned 7 degrees further than the one before, liquid
// on, drawn whole at 1280 x 960; and one bottle's level handle dragged, each step erasing and
// redrawing its XOR drag outline as the board does. No library draws these vessels, so the rates
// are printed against the bounds: the board within one show tick of 15 ms, a level step with its
// drag outline within 1 ms. Before timing, one vessel's drawing must equal its reference picture
// (bench/data/LiquidVesselReference.png, written afresh when LUMORA_UPDATE_BENCH_REFERENCES is
// set) and the board must draw as its reloaded copy does.

#include <cstdio>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "bench/BenchBoard.h"
#include "bench/BenchCompare.h"
#include "bench/BenchSurface.h"
#include "chemistry/apparatus/CPContainerIF.h"
#include "chemistry/apparatus/CPFillerIF.h"
#include "chemistry/apparatus/CPPrickFillerIF.h"
#include "chemistry/apparatus/CPRgntBrttIF.h"
#include "chemistry/apparatus/CPShiJiPingIF.h"
#include "platform/gdi/DC.h"

namespace liquidvesselbench {

constexpr int kColumns = 10;
constexpr int kRows = 10;
constexpr int kVessels = kColumns * kRows;
constexpr int kCellWidth = 1200;   // document units
constexpr int kCellHeight = 900;
constexpr int kTurnStep = 700;     // 1/100 degree
constexpr int kWidth = 1280;
constexpr int kHeight = 960;
// 12000 document units across 1280 pixels.
constexpr int kDpi = kWidth * kDocUnitsPerInch / (kColumns * kCellWidth);
constexpr int kLevelSteps = 200;
constexpr double kBoardBoundSeconds = 0.015;
constexpr double kLevelStepBoundSeconds = 0.001;
constexpr int kReferenceSize = 160;

// The five kinds, by the class id the board stores, and the release point of each one's
// creation drag from its cell's corner (the width of all but the separating funnel follows the
// height).
struct Kind {
    WORD wClass;
    SIZE drag;
};
constexpr Kind kKinds[] = {
    {CCPPrickFillerIF::kClassTypeId, {0, 800}}, {CCPRgntBrttIF::kClassTypeId, {0, 800}},
    {CCPShiJiPingIF::kClassTypeId, {0, 800}},   {CCPFillerIF::kTypeId, {200, 800}},
    {CCPContainerIF::kTypeId, {0, 800}},
};

CPgInterface* AddVessel(CQLDoc& doc, CPgCollect* pBoard, const Kind& kind, POINT pt, int nTurn)
{
    PgCreateParams params;
    params.wImplClass = kind.wClass;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    pBoard->AppendElement(pHandle);
    CPgInterface* pVessel = pHandle->GetImpl();
    (void)pVessel->OnCreateStart(pt.x, pt.y, 0);
    (void)pVessel->OnCreateDrag(pt.x + kind.drag.cx, pt.y + kind.drag.cy, 0);
    (void)pVessel->OnCreateEnd(pt.x + kind.drag.cx, pt.y + kind.drag.cy, 0);
    const SFillStyle liquid(kFillSolid, RGB(150, 200, 240), 0, -1);
    pVessel->SetStyleItem(0, &liquid);
    if (auto* pStoppered = dynamic_cast<CCPStopperedVesselIF*>(pVessel)) {
        pStoppered->SetApparatusFlags(static_cast<BYTE>(pStoppered->GetApparatusFlags() | kCPFlagLiquid));
        pStoppered->SetLevelRatio(0.3);
    } else if (auto* pFrame = dynamic_cast<CCPFrameVesselIF*>(pVessel)) {
        pFrame->SetLevelRatio(0.4);
    }
    if (nTurn != 0) {
        RECT rc;
        pVessel->GetBoundRect(&rc);
        pVessel->RotateBy(nTurn, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    return pVessel;
}

CPgCollect* NewBoard(CQLDoc& doc)
{
    return benchboard::NewHiddenBoard(doc, RECT{0, 0, kColumns * kCellWidth, kRows * kCellHeight});
}

CPgCollect* BuildBoard(CQLDoc& doc)
{
    CPgCollect* pBoard = NewBoard(doc);
    for (int i = 0; i < kVessels; ++i) {
        const int nColumn = i % kColumns, nRow = i / kColumns;
        const POINT pt = {nColumn * kCellWidth + 400, nRow * kCellHeight + 50};
        (void)AddVessel(doc, pBoard, kKinds[i % std::size(kKinds)], pt, i * kTurnStep);
    }
    pBoard->RecomputeAll();
    return pBoard;
}

// A bottle turned by 30 degrees alone, drawn as its reference picture holds it.
std::vector<DWORD> DrawReferenceVessel(CQLDoc& doc)
{
    CPgCollect* pBoard = NewBoard(doc);
    (void)AddVessel(doc, pBoard, Kind{CCPShiJiPingIF::kClassTypeId, {0, 1300}}, POINT{300, 100}, 3000);
    benchboard::CBoardSurface surface(kReferenceSize, kReferenceSize);
    surface.Draw(pBoard, true);
    DestroyDrawableObject(pBoard);
    return surface.RgbPixels();
}

// The level handle of the board's third vessel (a bottle) dragged up and down through its frame,
// the XOR outline erased and drawn again around each step.
void DragLevel(CCPFrameVesselIF* pBottle, CDC& dc, int nSteps)
{
    const POINT* f = pBottle->GetFrame();
    pBottle->SetHitCode(CCPFrameVesselIF::kLevelHitCode);
    PgDragRecord record;
    pBottle->BeginReshape(&record);
    for (int i = 0; i < nSteps; ++i) {
        const int nStep = i % 20 < 10 ? i % 20 : 20 - i % 20;
        record.ptCurrent = POINT{(f[0].x + f[2].x) / 2, f[0].y + (f[3].y - f[0].y) * nStep / 10};
        pBottle->DrawDragOutline(&dc);
        pBottle->ReshapeStep(&record);
        pBottle->DrawDragOutline(&dc);
    }
    pBottle->EndReshape(&record);
}

} // namespace liquidvesselbench

int main()
{
    using namespace liquidvesselbench;
    benchboard::CBenchBoardSetup bench(kDpi);
    CQLDoc& doc = bench.Doc();
    benchcompare::CBenchReport report("liquid vessels");
    if (!benchboard::MatchesReferencePicture(LUMORA_LIQUID_VESSEL_REFERENCE, DrawReferenceVessel(doc), kReferenceSize, kReferenceSize))
        report.Fail("the turned bottle draws otherwise than its reference picture");
    CPgCollect* pBoard = BuildBoard(doc);
    benchboard::CBoardSurface surface(kWidth, kHeight);
    benchboard::CheckDrawsAsReloadedCopy(report, surface, pBoard, NewBoard(doc), true);
    (void)benchboard::TimeBoardDrawing(report, surface, pBoard, kVessels,
                                       "draw a board of 100 turned liquid vessels at 1280 x 960", kBoardBoundSeconds, true);

    auto* pBottle = dynamic_cast<CCPFrameVesselIF*>(pBoard->GetObjects()[2]->GetImpl());
    if (pBottle == nullptr) {
        report.Fail("the board's third vessel is no bottle");
        DestroyDrawableObject(pBoard);
        return report.ExitStatus();
    }
    const double dLevel = pBottle->GetLevelRatio();
    DragLevel(pBottle, surface.DC(), 20);
    if (pBottle->GetLevelRatio() == dLevel)
        report.Fail("the level drag left the level where it was");
    CDC& dc = surface.DC();
    const int nOldRop = dc.SetROP2(R2_XORPEN);
    benchcompare::Work level;
    level.strWork = "drag a bottle's level handle, drag outline each step";
    level.fBound = 1.0 / kLevelStepBoundSeconds;
    const double fSteps =
        report.Throughput(level, [&] { DragLevel(pBottle, dc, kLevelSteps); }, kLevelSteps, "level steps/s");
    (void)dc.SetROP2(nOldRop);
    std::printf("%-58s %.4f ms per step (bound %.1f ms)\n", level.strWork.c_str(), 1e3 / fSteps,
                kLevelStepBoundSeconds * 1e3);
    if (1.0 / fSteps > kLevelStepBoundSeconds)
        report.Fail("a level step took longer than 1 ms");
    DestroyDrawableObject(pBoard);
    return report.ExitStatus();
}
