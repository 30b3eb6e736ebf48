// A geometry board of 120 physics apparatus (balls, suns, carts, floors, weights, calibrated
// masses, tuning forks and U-tubes with side tubes and two liquids), each turned 7 degrees further than the one before where its class
// turns, drawn whole at 1280 x 960 and hit-tested at 10,000 points as the board asks its
// elements under the mouse, topmost first. No library draws these apparatus, so the rates are
// printed against the bounds: the board within one show tick of 15 ms, a hit within 20 us.
// Before timing, the drawing must equal the drawing of a reloaded copy of the board, pixel for
// pixel.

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
#include "framework/DocData.h"
#include "framework/TypeRegistration.h"
#include "framework/UnitMapper.h"
#include "physics/GPBallIF.h"
#include "physics/GPCarIF.h"
#include "physics/GPClogIF.h"
#include "physics/GPForkIF.h"
#include "physics/GPPoiseIF.h"
#include "physics/GPUTubeIF.h"
#include "physics/GPWallIF.h"
#include "platform/gdi/DC.h"

namespace physicsapparatusbench {

constexpr int kApparatus = 120;
constexpr int kColumns = 12;
constexpr int kCell = 1000;                 // document units
constexpr int kTurnStep = 700;              // 1/100 degree
constexpr int kWidth = 1280;
constexpr int kHeight = 960;
// 12000 document units across 1280 pixels.
constexpr int kDpi = kWidth * kDocUnitsPerInch / (kColumns * kCell);
constexpr int kHits = 10000;
constexpr double kBoardBoundSeconds = 0.015;
constexpr double kHitBoundSeconds = 20e-6;

struct Kind {
    WORD wClass;
    LONG nVariant;
    SIZE size;
};
const Kind kKinds[] = {
    {CGPBallIF::kTypeId, kGPBallVariantBall, {600, 600}}, {CGPBallIF::kTypeId, kGPBallVariantSun, {500, 500}},
    {CGPCarIF::kTypeId, kPgNoOption, {700, 350}},          {CGPWallIF::kTypeId, kPgNoOption, {800, 0}},
    {CGPClogIF::kTypeId, kPgNoOption, {500, 700}},         {CGPPoiseIF::kTypeId, kPgNoOption, {450, 600}},
    {CGPForkIF::kTypeId, kPgNoOption, {400, 800}},         {CGPUTubeIF::kTypeId, kGPUTubeSideTubes, {450, 800}},
};

CPgCollect* NewBoard(CQLDoc& doc)
{
    CPgCollect* pBoard = benchboard::NewBoard(doc);
    pBoard->SetRect(RECT{0, 0, kColumns * kCell, kApparatus / kColumns * kCell});
    pBoard->SetShown(FALSE);
    return pBoard;
}

CPgCollect* BuildBoard(CQLDoc& doc)
{
    CPgCollect* pBoard = NewBoard(doc);
    for (int i = 0; i < kApparatus; ++i) {
        const Kind& kind = kKinds[i % std::size(kKinds)];
        PgCreateParams params;
        params.wImplClass = kind.wClass;
        params.nOption = kind.nVariant;
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
        pBoard->AppendElement(pHandle);
        CPgInterface* pImpl = pHandle->GetImpl();
        const POINT pt = {(i % kColumns) * kCell + 150, (i / kColumns) * kCell + 100};
        (void)pImpl->OnCreateStart(pt.x, pt.y, 0);
        (void)pImpl->OnCreateDrag(pt.x + kind.size.cx, pt.y + kind.size.cy, 0);
        (void)pImpl->OnCreateEnd(pt.x + kind.size.cx, pt.y + kind.size.cy, 0);
        if (pImpl->IsRotatable())
            pImpl->RotateBy(i * kTurnStep, pt.x + kind.size.cx / 2, pt.y + kind.size.cy / 2);
    }
    pBoard->RecomputeAll();
    return pBoard;
}



} // namespace physicsapparatusbench

int main()
{
    using namespace physicsapparatusbench;
    RegisterObjectTypes();
    benchcompare::CBenchReport report("physics apparatus");
    CUnitMapper mapper;
    mapper.SetResolution(kDpi, kDpi);
    CPgDrawMapperScope mapperScope(&mapper);
    CQLDoc doc;
    doc.m_bAutoDelete = FALSE;
    (void)doc.GetDocData()->InitNewDocument();
    CPgCollect* pBoard = BuildBoard(doc);
    CPgCollect* pCopy = NewBoard(doc);
    if (!benchboard::Load(pCopy, benchboard::Saved(pBoard)))
        report.Fail("the board could not be read back");
    benchboard::CBoardSurface surface(kWidth, kHeight);
    surface.Draw(pBoard);
    const std::vector<DWORD> drawn = surface.Pixels();
    surface.Draw(pCopy);
    if (surface.Pixels() != drawn)
        report.Fail("the board draws otherwise than its reloaded copy");
    DestroyDrawableObject(pCopy);

    std::vector<POINT> points;
    for (int i = 0; i < kHits; ++i)
        points.push_back(POINT{(i * 7919) % (kColumns * kCell), (i * 104729) % (kApparatus / kColumns * kCell)});
    if (benchboard::HitAll(pBoard, points) == 0)
        report.Fail("no point hit an apparatus");

    benchcompare::Work draw;
    draw.strWork = "draw a board of 120 turned apparatus at 1280 x 960";
    draw.fBound = 1.0 / kBoardBoundSeconds;
    const double fBoards = report.Throughput(draw, [&] { surface.Draw(pBoard); }, 1, "boards/s");
    std::printf("%-58s %.3f ms per board (bound %.1f ms)\n", draw.strWork.c_str(), 1e3 / fBoards,
                kBoardBoundSeconds * 1e3);
    if (1.0 / fBoards > kBoardBoundSeconds)
        report.Fail("a board took longer than a show tick");

    benchcompare::Work hit;
    hit.strWork = "hit-test the board, topmost apparatus first";
    hit.fBound = 1.0 / kHitBoundSeconds;
    const double fHits = report.Throughput(hit, [&] { (void)benchboard::HitAll(pBoard, points); }, kHits, "hits/s");
    std::printf("%-58s %.2f us per hit (bound %.0f us)\n", hit.strWork.c_str(), 1e6 / fHits, kHitBoundSeconds * 1e6);
    if (1.0 / fHits > kHitBoundSeconds)
        report.Fail("a hit test took longer than 20 us");
    DestroyDrawableObject(pBoard);
    return report.ExitStatus();
}
