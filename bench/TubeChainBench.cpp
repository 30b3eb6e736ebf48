// A geometry board of 100 points joined in a chain by 99 bent tubes, each tube's two ends
// fastened to two neighbouring points as a drag from one point to the next fastens them, drawn
// at 1280 x 960. Each step moves every point by the same small offset, recomputes every tube
// through its end points in dependency order and redraws the board. No library does this, so
// the rate is printed against the bound: a step within one show tick of 15 ms. Before timing,
// the moved board must save the same bytes as a reloaded copy recomputed.

#include <cstdio>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/board/PgSnapSearch.h"
#include "Pg/PgView.h"
#include "app/QLDoc.h"
#include "bench/BenchBoard.h"
#include "bench/BenchCompare.h"
#include "bench/BenchSurface.h"
#include "chemistry/apparatus/CPCurveTubeIF.h"
#include "framework/DocData.h"
#include "framework/TypeRegistration.h"
#include "framework/UnitMapper.h"
#include "samples/SampleDrawnApparatus.h"

namespace tubechainbench {

constexpr int kPoints = 100;
constexpr int kColumns = 10;
constexpr SIZE kCell = {2000, 1500};   // document units
constexpr int kWidth = 1280;
constexpr int kHeight = 960;
constexpr int kBoardWidth = kColumns * kCell.cx;
constexpr int kBoardHeight = kPoints / kColumns * kCell.cy;
constexpr int kDpi = kWidth * kDocUnitsPerInch / kBoardWidth;
constexpr int kSteps = 20;
constexpr SIZE kStep = {7, 5};
constexpr double kStepBoundSeconds = 0.015;

CPgCollect* NewBoard(CQLDoc& doc)
{
    CPgCollect* pBoard = benchboard::NewBoard(doc);
    pBoard->SetRect(RECT{0, 0, kBoardWidth, kBoardHeight});
    pBoard->SetShown(FALSE);
    return pBoard;
}

// The points zigzag row by row, every other row half a cell to the right, so that no two
// neighbours stand plumb above each other (a tube drawn straight down takes its default shape).
POINT PointAt(int i)
{
    const int nRow = i / kColumns;
    const int nColumn = nRow % 2 == 0 ? i % kColumns : kColumns - 1 - i % kColumns;
    return POINT{nColumn * kCell.cx + kCell.cx / 4 + (nRow % 2) * kCell.cx / 2,
                 nRow * kCell.cy + kCell.cy / 3 + (i % 2) * kCell.cy / 3};
}

// The points, then each tube drawn from one point to the next with the select tool's snapping.
CPgCollect* BuildBoard(CQLDoc& doc, std::vector<CPgPointIF*>* pPoints, std::vector<CCPCurveTubeIF*>* pTubes)
{
    CPgCollect* pBoard = NewBoard(doc);
    for (int i = 0; i < kPoints; ++i) {
        PgCreateParams params;
        params.wImplClass = static_cast<WORD>(CPgPointIF::kTypeId);
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
        auto* pPoint = dynamic_cast<CPgPointIF*>(PgImplOf(pHandle));
        if (pPoint == nullptr)
            return pBoard;
        pPoint->SetPos(PointAt(i).x, PointAt(i).y);
        pBoard->AppendElement(pHandle);
        pPoints->push_back(pPoint);
    }
    CPgBoardsSnapSite site({pBoard});
    CPgSnapSiteScope scope(&site);
    for (int i = 0; i + 1 < kPoints; ++i) {
        auto* pTube = DrawSampleApparatus<CCPCurveTubeIF>(doc, pBoard, PointAt(i), PointAt(i + 1));
        if (pTube == nullptr || pTube->GetEndTarget(CCPTubeIF::kFirstEnd) == nullptr ||
            pTube->GetEndTarget(CCPTubeIF::kSecondEnd) == nullptr)
            return pBoard;
        pTubes->push_back(pTube);
    }
    pBoard->RecomputeAll();
    return pBoard;
}

// Every point moved by the offset, every tube recomputed through its ends, the board redrawn.
void MoveEveryPoint(CPgCollect* pBoard, const std::vector<CPgPointIF*>& points, SIZE szStep,
                    benchboard::CBoardSurface& surface)
{
    pBoard->ClearDependents();
    for (CPgPointIF* pPoint : points) {
        pPoint->MoveBy(szStep.cx, szStep.cy);
        pBoard->CollectDependents(pPoint->GetHandle());
    }
    pBoard->RecomputeDependents();
    pBoard->ClearDependents();
    surface.Draw(pBoard);
}

void MoveThereAndBack(CPgCollect* pBoard, const std::vector<CPgPointIF*>& points, benchboard::CBoardSurface& surface)
{
    for (int i = 0; i < kSteps; ++i) {
        const SIZE sz = i < kSteps / 2 ? kStep : SIZE{-kStep.cx, -kStep.cy};
        MoveEveryPoint(pBoard, points, sz, surface);
    }
}

} // namespace tubechainbench

int main()
{
    using namespace tubechainbench;
    RegisterObjectTypes();
    benchcompare::CBenchReport report("tube chain");
    CUnitMapper mapper;
    mapper.SetResolution(kDpi, kDpi);
    CPgDrawMapperScope mapperScope(&mapper);
    CQLDoc doc;
    doc.m_bAutoDelete = FALSE;
    (void)doc.GetDocData()->InitNewDocument();
    std::vector<CPgPointIF*> points;
    std::vector<CCPCurveTubeIF*> tubes;
    CPgCollect* pBoard = BuildBoard(doc, &points, &tubes);
    if (points.size() != static_cast<size_t>(kPoints) || tubes.size() != static_cast<size_t>(kPoints - 1))
        report.Fail("the points and the tubes fastened to them could not all be made");

    benchboard::CBoardSurface surface(kWidth, kHeight);
    // One step first: every tube must follow its points as a reload puts it.
    const POINT ptBefore = tubes.empty() ? POINT{0, 0} : tubes.front()->GetCorner();
    MoveEveryPoint(pBoard, points, SIZE{300, 200}, surface);
    if (!tubes.empty() && (tubes.front()->GetCorner().x != ptBefore.x + 300 || tubes.back()->GetFirstEnd().y != [&] {
            POINT pt;
            points[kPoints - 2]->GetPos(&pt);
            return pt.y;
        }()))
        report.Fail("a tube did not follow the points its ends are fastened to");
    MoveThereAndBack(pBoard, points, surface);
    // A point's reference point follows its position when it is recomputed, as a reload does.
    for (CPgPointIF* pPoint : points)
        pPoint->Recompute();
    if (!benchboard::EqualsReloadedCopy(pBoard, [&] { return NewBoard(doc); }))
        report.Fail("the moved board saves otherwise than its reloaded copy recomputed");

    benchcompare::Work move;
    move.strWork = "move 100 points: 99 tubes recomputed, board redrawn at 1280 x 960";
    move.fBound = 1.0 / kStepBoundSeconds;
    const double fSteps = report.Throughput(move, [&] { MoveThereAndBack(pBoard, points, surface); }, kSteps, "steps/s");
    std::printf("%-66s %.3f ms per step (bound %.1f ms)\n", move.strWork.c_str(), 1e3 / fSteps, kStepBoundSeconds * 1e3);
    if (1.0 / fSteps > kStepBoundSeconds)
        report.Fail("a step took longer than a show tick");
    DestroyDrawableObject(pBoard);
    return report.ExitStatus();
}
