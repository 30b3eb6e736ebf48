// A geometry board of 500 circles that depend on one free source circle: a chain of 250 circles,
// each touching the one before from outside at its own size, and inside each link a circle
// touching it from inside. Dragging the source recomputes all 500 in dependency order, one
// drag step of the mouse, which must fit within a show tick of 15 ms. No library models these
// constructions, so the rate is printed against that bound. Before timing, the dragged board
// must equal a reloaded copy of it recomputed (the same bytes after the board's id), and the
// last link and its inner circle must stand where the construction puts them.

#include <cstdio>
#include <vector>

#include "Pg/PgBase.h"
#include "Pg/PgCircleIF.h"
#include "Pg/PgCircleIOCircleIF.h"
#include "Pg/PgCollect.h"
#include "Pg/PgCreateParams.h"
#include "Pg/PgDragRecord.h"
#include "app/QLDoc.h"
#include "bench/BenchBoard.h"
#include "bench/BenchCompare.h"
#include "framework/DocData.h"
#include "framework/TypeRegistration.h"
#include "platform/base/Array.h"

namespace geometrycirclesbench {

constexpr int kLinks = 250;
constexpr int kCircles = 2 * kLinks;
constexpr int kRadius = 1000;
constexpr POINT kSourceCentre = {2000, 3000};
constexpr int kDragSteps = 100;
constexpr double kStepBoundSeconds = 0.015;
// The corner codes of a tangent circle's frame: top right.
constexpr int kTopRight = 0x300000;

CPgCollect* NewBoard(CQLDoc& doc)
{
    CPgCollect* pBoard = benchboard::NewBoard(doc);
    pBoard->SetRect(RECT{0, 0, 9000, 6000});
    pBoard->SetShown(FALSE);
    return pBoard;
}

CPgBase* Tangent(CQLDoc& doc, CPgCollect* pBoard, CPgBase* pParent, short nOption)
{
    CPtrArray parents;
    parents.Add(pParent);
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgCircleIOCircleIF::kTypeId);
    params.nOption = nOption;
    params.pParents = &parents;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    pBoard->AppendElement(pHandle);
    return pHandle;
}

// The circle's top-right corner dragged out until it is as wide as its parent, as the mouse
// would drag it.
void GrowToParentSize(CPgCircleIOCircleIF* pCircle)
{
    const int nGrowth = 2 * (kRadius - pCircle->GetRadius());
    PgDragRecord record;
    record.nHitCode = kTopRight;
    record.szTotal = SIZE{nGrowth, -nGrowth};
    pCircle->SetHitCode(kTopRight);
    pCircle->BeginReshape(&record);
    pCircle->ReshapeStep(&record);
    pCircle->EndReshape(&record);
}

// Element 0 the source, then each link of the chain followed by the circle inside it.
CPgCollect* BuildBoard(CQLDoc& doc)
{
    CPgCollect* pBoard = NewBoard(doc);
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgCircleIF::kTypeId);
    CPgBase* pPrevious = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    pPrevious->GetImpl()->SetShapeRect(kSourceCentre.x - kRadius, kSourceCentre.y - kRadius, kSourceCentre.x + kRadius,
                                       kSourceCentre.y + kRadius);
    pBoard->AppendElement(pPrevious);
    for (int i = 0; i < kLinks; ++i) {
        CPgBase* pLink = Tangent(doc, pBoard, pPrevious, kPgTangentOutside);
        GrowToParentSize(static_cast<CPgCircleIOCircleIF*>(pLink->GetImpl()));
        (void)Tangent(doc, pBoard, pLink, kPgTangentInside);
        pPrevious = pLink;
    }
    return pBoard;
}

// A drag of the source in 100 steps of (3, 2): each step moves it and recomputes the circles.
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

using benchboard::Load;
using benchboard::Saved;

// The dragged board and a copy loaded from its bytes and recomputed save the same bytes.
BOOL EqualsReloadedCopy(CQLDoc& doc, CPgCollect* pBoard)
{
    const std::vector<BYTE> saved = Saved(pBoard);
    CPgCollect* pCopy = NewBoard(doc);
    BOOL bEqual = FALSE;
    if (Load(pCopy, saved)) {
        pCopy->RecomputeAll();
        bEqual = benchboard::SameAfterBoardId(Saved(pCopy), saved);
    }
    DestroyDrawableObject(pCopy);
    return bEqual;
}

// Every link stands 2 R right of the one before, with the same radius; inside it the circle of
// 2/3 R touches it at its right.
BOOL FollowsTheSource(CPgCollect* pBoard, POINT ptSource)
{
    const std::vector<CPgBase*>& elements = pBoard->GetObjects();
    if (elements.size() != static_cast<size_t>(kCircles + 1))
        return FALSE;
    const auto* pLast = static_cast<CPgCircleIOCircleIF*>(elements[kCircles - 1]->GetImpl());
    const auto* pInner = static_cast<CPgCircleIOCircleIF*>(elements[kCircles]->GetImpl());
    const POINT c = pLast->GetCentrePos();
    const POINT ci = pInner->GetCentrePos();
    return pLast->GetRadius() == kRadius && c.x == ptSource.x + 2 * kRadius * kLinks && c.y == ptSource.y &&
           ci.x == c.x + (kRadius - pInner->GetRadius()) && ci.y == c.y && pInner->GetRadius() == 667;
}

} // namespace geometrycirclesbench

int main()
{
    using namespace geometrycirclesbench;
    RegisterObjectTypes();
    benchcompare::CBenchReport report("geometry circles");
    CQLDoc doc;
    doc.m_bAutoDelete = FALSE;
    (void)doc.GetDocData()->InitNewDocument();
    CPgCollect* pBoard = BuildBoard(doc);
    if (!FollowsTheSource(pBoard, kSourceCentre))
        report.Fail("the tangent circles were not built where they touch");

    DragSource(pBoard);
    const POINT ptMoved = {kSourceCentre.x + 3 * kDragSteps, kSourceCentre.y + 2 * kDragSteps};
    if (!FollowsTheSource(pBoard, ptMoved))
        report.Fail("the tangent circles did not follow the dragged source");
    if (!EqualsReloadedCopy(doc, pBoard))
        report.Fail("the dragged board differs from its reloaded copy recomputed");

    benchcompare::Work drag;
    drag.strWork = "drag the source of 500 tangent circles, per step";
    drag.fBound = 1.0 / kStepBoundSeconds;
    const double fSteps = report.Throughput(drag, [&] { DragSource(pBoard); }, kDragSteps, "recomputes/s");
    std::printf("%-58s %.3f ms per recompute (bound %.1f ms)\n", drag.strWork.c_str(), 1e3 / fSteps,
                kStepBoundSeconds * 1e3);
    if (1.0 / fSteps > kStepBoundSeconds)
        report.Fail("a recompute of the 500 circles took longer than a show tick");
    DestroyDrawableObject(pBoard);
    return report.ExitStatus();
}
