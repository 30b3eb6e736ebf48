// A geometry board of 500 constructions on one free source circle: a hundred times its chord,
// its diameter, its radius, the tangent to it from a fixed point and the common tangent of it
// and a fixed circle. Dragging the source recomputes all of them in dependency order, one drag
// step of the mouse, which must fit within a show tick of 15 ms; then the selection tool's snap
// search runs over the page of those elements, which must answer within 2 ms, the time a mouse
// move leaves it. No library models these constructions or this search, so the rates are
// printed against those bounds. Before timing, the dragged board must equal a reloaded copy of
// it recomputed (the same bytes after the board's id), and the constructions must stand where
// the moved circle puts them.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/curves/PgCircleIF.h"
#include "Pg/board/PgCircleLines.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/board/PgSnapSearch.h"
#include "Pg/shapes/PgTangentLines.h"
#include "app/QLDoc.h"
#include "bench/BenchBoard.h"
#include "bench/BenchCompare.h"
#include "framework/DocData.h"
#include "framework/TypeRegistration.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Array.h"

namespace geometryconstructionsbench {

constexpr int kRounds = 100;
constexpr int kPerRound = 5;
constexpr int kConstructions = kRounds * kPerRound;
constexpr POINT kSourceCentre = {3000, 3000};
constexpr int kSourceRadius = 1000;
constexpr POINT kFixedCentre = {7000, 3200};
constexpr int kFixedRadius = 600;
constexpr POINT kTangentFrom = {3000, 6000};
constexpr int kDragSteps = 100;
constexpr double kStepBoundSeconds = 0.015;
constexpr int kSearches = 200;
constexpr double kSearchBoundSeconds = 0.002;

CPgCollect* NewBoard(CQLDoc& doc)
{
    CPgCollect* pBoard = benchboard::NewBoard(doc);
    pBoard->SetRect(RECT{0, 0, 9000, 7000});
    pBoard->SetShown(FALSE);
    return pBoard;
}

CPgBase* Build(CQLDoc& doc, CPgCollect* pBoard, int nClass, std::initializer_list<CPgBase*> parents, PgCreateParams params = {})
{
    CPtrArray arrParents;
    for (CPgBase* pParent : parents)
        arrParents.Add(pParent);
    params.wImplClass = static_cast<WORD>(nClass);
    params.pParents = parents.size() != 0 ? &arrParents : nullptr;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    pBoard->AppendElement(pHandle);
    return pHandle;
}

CPgBase* Circle(CQLDoc& doc, CPgCollect* pBoard, POINT c, int r)
{
    CPgBase* pHandle = Build(doc, pBoard, CPgCircleIF::kTypeId, {});
    pHandle->GetImpl()->SetShapeRect(c.x - r, c.y - r, c.x + r, c.y + r);
    return pHandle;
}

// Element 0 the source, 1 the fixed circle, 2 the point outside, then per round the chord,
// the diameter, the radius, the tangent from the point and the outer common tangent.
CPgCollect* BuildBoard(CQLDoc& doc)
{
    CPgCollect* pBoard = NewBoard(doc);
    CPgBase* pSource = Circle(doc, pBoard, kSourceCentre, kSourceRadius);
    CPgBase* pFixed = Circle(doc, pBoard, kFixedCentre, kFixedRadius);
    CPgBase* pFrom = Build(doc, pBoard, CPgPointIF::kTypeId, {});
    static_cast<CPgPointIF*>(pFrom->GetImpl())->SetPos(kTangentFrom.x, kTangentFrom.y);
    for (int i = 0; i < kRounds; ++i) {
        const double dAngle = 2.0 * M_PI * i / kRounds;
        PgCreateParams at;
        at.ptClick = POINT{kSourceCentre.x + static_cast<LONG>(kSourceRadius * std::cos(dAngle)),
                           kSourceCentre.y + static_cast<LONG>(kSourceRadius * std::sin(dAngle))};
        (void)Build(doc, pBoard, CPgCircleChordIF::kTypeId, {pSource});
        (void)Build(doc, pBoard, CPgCircleDiaIF::kTypeId, {pSource}, at);
        (void)Build(doc, pBoard, CPgCircleRadiusIF::kTypeId, {pSource}, at);
        PgCreateParams which;
        which.nSecond = i % 2;
        (void)Build(doc, pBoard, CPgPtTangentLineIF::kTypeId, {pFrom, pSource}, which);
        PgCreateParams side;
        side.nOption = 0;
        side.nSecond = i % 2;
        (void)Build(doc, pBoard, CPg2CircleTangentLineIF::kTypeId, {pSource, pFixed}, side);
    }
    pBoard->RecomputeAll();
    return pBoard;
}

// A drag of the source in 100 steps of (3, 2): each step moves it and recomputes its constructions.
void DragSource(CPgCollect* pBoard)
{
    CPgBase* pSource = pBoard->GetObjects().front();
    pBoard->ClearDependents();
    pBoard->CollectDependents(pSource);
    PgDragRecord record;
    pSource->GetImpl()->BeginMove(&record);
    for (int i = 0; i < kDragSteps; ++i) {
        record.szStep = SIZE{3, 2};
        pSource->GetImpl()->MoveStep(&record);
        pBoard->RecomputeDependents();
    }
    pSource->GetImpl()->EndMove(&record);
    pBoard->ClearDependents();
}

BOOL EqualsReloadedCopy(CQLDoc& doc, CPgCollect* pBoard)
{
    const std::vector<BYTE> saved = benchboard::Saved(pBoard);
    CPgCollect* pCopy = NewBoard(doc);
    BOOL bEqual = FALSE;
    if (benchboard::Load(pCopy, saved)) {
        pCopy->RecomputeAll();
        bEqual = benchboard::SameAfterBoardId(benchboard::Saved(pCopy), saved);
    }
    DestroyDrawableObject(pCopy);
    return bEqual;
}

BOOL OnCircle(POINT pt, POINT c, int r)
{
    return std::fabs(PointDistance(pt, c) - r) <= 2.0;
}

// Every chord, diameter and radius ends on the moved source, every tangent touches it, and
// every common tangent touches both circles.
BOOL FollowsTheSource(CPgCollect* pBoard, POINT c)
{
    const std::vector<CPgBase*>& elements = pBoard->GetObjects();
    if (elements.size() != static_cast<size_t>(3 + kConstructions))
        return FALSE;
    for (size_t i = 3; i < elements.size(); ++i) {
        const auto* pLine = dynamic_cast<const CPgLineIFBase*>(elements[i]->GetImpl());
        if (pLine == nullptr)
            return FALSE;
        const int nKind = static_cast<int>((i - 3) % kPerRound);
        const BOOL bFollows = nKind == 2 ? OnCircle(pLine->Point2(), c, kSourceRadius) && OnCircle(pLine->Point1(), c, 0)
                              : nKind == 3 ? OnCircle(pLine->Point2(), c, kSourceRadius)
                              : nKind == 4 ? OnCircle(pLine->Point1(), c, kSourceRadius) && OnCircle(pLine->Point2(), kFixedCentre, kFixedRadius)
                                           : OnCircle(pLine->Point1(), c, kSourceRadius) && OnCircle(pLine->Point2(), c, kSourceRadius);
        if (!bFollows)
            return FALSE;
    }
    return TRUE;
}

// A sweep of pointer positions across the circles, as a creation drag would pass them.
int SnapSweep(CPgBoardsSnapSite& site)
{
    int nFound = 0;
    for (int i = 0; i < kSearches; ++i) {
        POINT pt = {2000 + 30 * i, 2500 + (i % 20) * 50};
        SnapResult result;
        (void)site.SnapToConnectionPoint(0, nullptr, 1, &pt, 0, &result);
        nFound += result.nKind != 0 ? 1 : 0;
    }
    return nFound;
}

} // namespace geometryconstructionsbench

int main()
{
    using namespace geometryconstructionsbench;
    RegisterObjectTypes();
    benchcompare::CBenchReport report("geometry constructions");
    CQLDoc doc;
    doc.m_bAutoDelete = FALSE;
    (void)doc.GetDocData()->InitNewDocument();
    CPgCollect* pBoard = BuildBoard(doc);
    if (!FollowsTheSource(pBoard, kSourceCentre))
        report.Fail("the constructions were not built where their circle puts them");

    DragSource(pBoard);
    const POINT ptMoved = {kSourceCentre.x + 3 * kDragSteps, kSourceCentre.y + 2 * kDragSteps};
    if (!FollowsTheSource(pBoard, ptMoved))
        report.Fail("the constructions did not follow the dragged circle");
    if (!EqualsReloadedCopy(doc, pBoard))
        report.Fail("the dragged board differs from its reloaded copy recomputed");

    benchcompare::Work drag;
    drag.strWork = "drag a circle under 500 constructions, per step";
    drag.fBound = 1.0 / kStepBoundSeconds;
    const double fSteps = report.Throughput(drag, [&] { DragSource(pBoard); }, kDragSteps, "recomputes/s");
    std::printf("%-58s %.3f ms per recompute (bound %.1f ms)\n", drag.strWork.c_str(), 1e3 / fSteps, kStepBoundSeconds * 1e3);
    if (1.0 / fSteps > kStepBoundSeconds)
        report.Fail("a recompute of the 500 constructions took longer than a show tick");

    CPgBoardsSnapSite site({pBoard});
    site.SetConstructionSearch(TRUE, HundredthsMmToDocUnits(200));
    if (SnapSweep(site) == 0)
        report.Fail("the snap search found nothing on the circles");
    benchcompare::Work snap;
    snap.strWork = "snap search on a page of 503 elements, per search";
    snap.fBound = 1.0 / kSearchBoundSeconds;
    const double fSearches = report.Throughput(snap, [&] { (void)SnapSweep(site); }, kSearches, "searches/s");
    std::printf("%-58s %.3f ms per search (bound %.1f ms)\n", snap.strWork.c_str(), 1e3 / fSearches, kSearchBoundSeconds * 1e3);
    if (1.0 / fSearches > kSearchBoundSeconds)
        report.Fail("a snap search took longer than a mouse move leaves it");
    DestroyDrawableObject(pBoard);
    return report.ExitStatus();
}
