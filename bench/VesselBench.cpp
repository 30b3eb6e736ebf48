// A geometry board of 120 glass vessels, ten of each kind an insert command makes, each turned 3
// degrees further than the one before, with liquid, 3-D lines and stoppers on, drawn whole at
// 1280 x 960 and hit-tested at 10,000 points as the board asks its elements under the mouse,
// topmost first. No library draws these vessels, so the rates are printed against the bounds:
// the board within one show tick of 15 ms, a hit within 20 us. Before timing, one vessel's
// drawing must equal its reference picture (bench/data/VesselReference.png, written afresh when
// LUMORA_UPDATE_BENCH_REFERENCES is set) and the board must draw as its reloaded copy does.

#include <cstdio>
#include <cstring>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/PgView.h"
#include "app/QLDoc.h"
#include "bench/BenchBoard.h"
#include "bench/BenchCompare.h"
#include "bench/BenchSurface.h"
#include "chemistry/apparatus/CPBeakerIF.h"
#include "framework/DocData.h"
#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"

namespace vesselbench {

constexpr int kColumns = 12;
constexpr int kRows = 10;
constexpr int kVessels = kColumns * kRows;
constexpr int kCell = 1000;     // document units
constexpr int kTurnStep = 300;  // 1/100 degree
constexpr int kWidth = 1280;
constexpr int kHeight = 960;
// 12000 document units across 1280 pixels.
constexpr int kDpi = kWidth * kDocUnitsPerInch / (kColumns * kCell);
constexpr int kHits = 10000;
constexpr double kBoardBoundSeconds = 0.015;
constexpr double kHitBoundSeconds = 20e-6;
constexpr int kReferenceSize = 160;

// The kinds the commands make, each with a frame that suits it.
struct Kind {
    VesselKind kind;
    SIZE size;
};
constexpr Kind kKinds[kColumns] = {
    {VesselKind::TestTube, {200, 800}},         {VesselKind::Beaker, {600, 700}},
    {VesselKind::ConicalFlask, {600, 750}},     {VesselKind::GasJar, {500, 800}},
    {VesselKind::RoundFlask, {500, 800}},       {VesselKind::FlatFlask, {500, 800}},
    {VesselKind::DistillingFlask, {500, 800}},  {VesselKind::MeasuringCylinder, {250, 800}},
    {VesselKind::ConnectingTube, {800, 200}},   {VesselKind::Funnel, {500, 800}},
    {VesselKind::LongNeckFunnel, {400, 800}},   {VesselKind::WaterTrough, {800, 500}},
};

CCPBeakerIF* AddVessel(CQLDoc& doc, CPgCollect* pBoard, const Kind& kind, POINT pt, int nTurn)
{
    PgCreateParams params;
    params.wImplClass = CCPBeakerIF::kTypeId;
    params.nOption = static_cast<LONG>(kind.kind);
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    pBoard->AppendElement(pHandle);
    auto* pVessel = static_cast<CCPBeakerIF*>(pHandle->GetImpl());
    (void)pVessel->OnCreateStart(pt.x, pt.y, 0);
    (void)pVessel->OnCreateDrag(pt.x + kind.size.cx, pt.y + kind.size.cy, 0);
    (void)pVessel->OnCreateEnd(pt.x + kind.size.cx, pt.y + kind.size.cy, 0);
    pVessel->SetApparatusFlags(kVesselLiquid | kVesselPolish | kVesselStopper);
    pVessel->SetLevelPercent(40);
    pVessel->BackgroundFill() = SFillStyle(kFillSolid, RGB(232, 244, 252), 0, -1);
    pVessel->LiquidFill() = SFillStyle(kFillSolid, RGB(150, 200, 240), 0, -1);
    pVessel->PlugFill() = SFillStyle(kFillSolid, RGB(196, 150, 100), 0, -1);
    if (nTurn != 0)
        pVessel->RotateBy(nTurn, pt.x + kind.size.cx / 2, pt.y + kind.size.cy / 2);
    return pVessel;
}

CPgCollect* NewBoard(CQLDoc& doc)
{
    return benchboard::NewHiddenBoard(doc, RECT{0, 0, kColumns * kCell, kRows * kCell});
}

CPgCollect* BuildBoard(CQLDoc& doc)
{
    CPgCollect* pBoard = NewBoard(doc);
    for (int i = 0; i < kVessels; ++i) {
        const int nColumn = i % kColumns, nRow = i / kColumns;
        (void)AddVessel(doc, pBoard, kKinds[nColumn], POINT{nColumn * kCell + 100, nRow * kCell + 100}, i * kTurnStep);
    }
    pBoard->RecomputeAll();
    return pBoard;
}


// A turned round-bottom flask alone, drawn as its reference picture holds it.
std::vector<DWORD> DrawReferenceVessel(CQLDoc& doc)
{
    CPgCollect* pBoard = NewBoard(doc);
    const Kind flask = {VesselKind::RoundFlask, {1000, 1400}};
    (void)AddVessel(doc, pBoard, flask, POINT{200, 100}, 1500);
    benchboard::CBoardSurface surface(kReferenceSize, kReferenceSize);
    surface.Draw(pBoard);
    DestroyDrawableObject(pBoard);
    return surface.RgbPixels();
}

} // namespace vesselbench

int main()
{
    using namespace vesselbench;
    benchboard::CBenchBoardSetup bench(kDpi);
    CQLDoc& doc = bench.Doc();
    benchcompare::CBenchReport report("glass vessels");
    if (!benchboard::MatchesReferencePicture(LUMORA_VESSEL_REFERENCE, DrawReferenceVessel(doc), kReferenceSize, kReferenceSize))
        report.Fail("the round-bottom flask draws otherwise than its reference picture");
    CPgCollect* pBoard = BuildBoard(doc);
    benchboard::CBoardSurface surface(kWidth, kHeight);
    benchboard::CheckDrawsAsReloadedCopy(report, surface, pBoard, NewBoard(doc), false);

    std::vector<POINT> points;
    for (int i = 0; i < kHits; ++i)
        points.push_back(POINT{(i * 7919) % (kColumns * kCell), (i * 104729) % (kRows * kCell)});
    const int nFound = benchboard::HitAll(pBoard, points);
    if (nFound == 0)
        report.Fail("no point hit a vessel");

    (void)benchboard::TimeBoardDrawing(report, surface, pBoard, kVessels, "draw a board of 120 turned vessels at 1280 x 960",
                                       kBoardBoundSeconds, false);

    benchcompare::Work hit;
    hit.strWork = "hit-test the board, topmost vessel first";
    hit.fBound = 1.0 / kHitBoundSeconds;
    const double fHits = report.Throughput(hit, [&] { (void)benchboard::HitAll(pBoard, points); }, kHits, "hits/s");
    std::printf("%-58s %.2f us per hit (bound %.0f us), %d of %d points on a vessel\n", hit.strWork.c_str(),
                1e6 / fHits, kHitBoundSeconds * 1e6, nFound, kHits);
    if (1.0 / fHits > kHitBoundSeconds)
        report.Fail("a hit test took longer than 20 us");
    DestroyDrawableObject(pBoard);
    return report.ExitStatus();
}
