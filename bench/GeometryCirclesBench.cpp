// A geometry board of 500 circles that depend on one free source circle: a chain of 100
// circles, each touching the one before from outside at its own size; inside each link a circle
// touching it from inside; the mirror images of both through a fixed point; and the circle
// through three points on each link. Dragging the source recomputes all of them in dependency
// order, one drag step of the mouse, which must fit within a show tick of 15 ms. No library
// models these constructions, so the rate is printed against that bound. Before timing, the
// dragged board must equal a reloaded copy of it recomputed (the same bytes after the board's
// id), and the last link and the circles built on it must stand where the constructions put
// them.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/curves/PgCircleIF.h"
#include "Pg/curves/PgCircleIOCircleIF.h"
#include "Pg/curves/PgCircleMirrorIF.h"
#include "Pg/curves/PgCircleOfTriangleIF.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "app/QLDoc.h"
#include "bench/BenchBoard.h"
#include "bench/BenchCompare.h"
#include "framework/DocData.h"
#include "framework/TypeRegistration.h"
#include "platform/base/Array.h"

namespace geometrycirclesbench {

constexpr int kLinks = 100;
// Per link: the link, the circle inside it, the mirror images of both and the circle through
// three points on the link; the three points come before that circle.
constexpr int kCirclesPerLink = 5;
constexpr int kElementsPerLink = kCirclesPerLink + 3;
constexpr int kCircles = kCirclesPerLink * kLinks;
constexpr int kRadius = 1000;
constexpr POINT kSourceCentre = {2000, 3000};
constexpr POINT kMirrorCentre = {2000, 9000};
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

CPgBase* Build(CQLDoc& doc, CPgCollect* pBoard, int nClass, std::initializer_list<CPgBase*> parents, LONG nOption = 0,
               POINT ptClick = {0, 0})
{
    CPtrArray arrParents;
    for (CPgBase* pParent : parents)
        arrParents.Add(pParent);
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(nClass);
    params.nOption = nOption;
    params.ptClick = ptClick;
    params.pParents = &arrParents;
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

// Three points on the link, a third of a turn apart, and the circle through them.
void AddCircleThroughPointsOn(CQLDoc& doc, CPgCollect* pBoard, CPgBase* pLink)
{
    const POINT c = PgCircleOf(pLink)->GetCentrePos();
    CPgBase* points[3] = {};
    for (int i = 0; i < 3; ++i) {
        const double dAngle = (90.0 + 120.0 * i) * std::numbers::pi / 180.0;
        const POINT ptClick = {c.x + static_cast<LONG>(kRadius * std::cos(dAngle)), c.y + static_cast<LONG>(kRadius * std::sin(dAngle))};
        points[i] = Build(doc, pBoard, CPgPtOnCircleIF::kTypeId, {pLink}, 0, ptClick);
    }
    (void)Build(doc, pBoard, CPgCircleOfTriangleIF::kTypeId, {points[0], points[1], points[2]});
}

// Element 0 the source, 1 the mirror centre, then per link the link, the circle inside it,
// their mirror images, the three points on the link and the circle through them.
CPgCollect* BuildBoard(CQLDoc& doc)
{
    CPgCollect* pBoard = NewBoard(doc);
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgCircleIF::kTypeId);
    CPgBase* pPrevious = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    pPrevious->GetImpl()->SetShapeRect(kSourceCentre.x - kRadius, kSourceCentre.y - kRadius, kSourceCentre.x + kRadius,
                                       kSourceCentre.y + kRadius);
    pBoard->AppendElement(pPrevious);
    CPgBase* pMirror = Build(doc, pBoard, CPgPointIF::kTypeId, {});
    static_cast<CPgPointIF*>(pMirror->GetImpl())->SetPos(kMirrorCentre.x, kMirrorCentre.y);
    for (int i = 0; i < kLinks; ++i) {
        CPgBase* pLink = Build(doc, pBoard, CPgCircleIOCircleIF::kTypeId, {pPrevious}, kPgTangentOutside);
        GrowToParentSize(static_cast<CPgCircleIOCircleIF*>(pLink->GetImpl()));
        CPgBase* pInner = Build(doc, pBoard, CPgCircleIOCircleIF::kTypeId, {pLink}, kPgTangentInside);
        for (CPgBase* pSource : {pLink, pInner})
            (void)Build(doc, pBoard, CPgCircleMirrorIF::kTypeId, {pSource, pMirror}, 0);
        AddCircleThroughPointsOn(doc, pBoard, pLink);
        pPrevious = pLink;
    }
    // As a load leaves it: every element recomputed once, the free mirror centre too.
    pBoard->RecomputeAll();
    return pBoard;
}

BOOL IsAt(const CPgCircleIFBase* pCircle, POINT pt, int nRadius, int nSlack)
{
    const POINT c = pCircle->GetCentrePos();
    return std::abs(c.x - pt.x) <= nSlack && std::abs(c.y - pt.y) <= nSlack && std::abs(pCircle->GetRadius() - nRadius) <= nSlack;
}

// Every link stands 2 R right of the one before, with the same radius; inside it the circle of
// 2/3 R touches it at its right; the images stand reflected through the mirror centre; the
// circle through the three points on the last link is that link, but for rounding.
BOOL FollowsTheSource(CPgCollect* pBoard, POINT ptSource)
{
    const std::vector<CPgBase*>& elements = pBoard->GetObjects();
    if (elements.size() != static_cast<size_t>(2 + kElementsPerLink * kLinks))
        return FALSE;
    const size_t nLast = 2 + kElementsPerLink * (kLinks - 1);
    const CPgCircleIFBase* pLink = PgCircleOf(elements[nLast]);
    const CPgCircleIFBase* pInner = PgCircleOf(elements[nLast + 1]);
    const CPgCircleIFBase* pLinkImage = PgCircleOf(elements[nLast + 2]);
    const CPgCircleIFBase* pInnerImage = PgCircleOf(elements[nLast + 3]);
    const CPgCircleIFBase* pThrough = PgCircleOf(elements[nLast + 7]);
    if (pLink == nullptr || pInner == nullptr || pLinkImage == nullptr || pInnerImage == nullptr || pThrough == nullptr)
        return FALSE;
    const POINT c = {ptSource.x + 2 * kRadius * kLinks, ptSource.y};
    const POINT ci = {c.x + kRadius - 667, c.y};
    auto image = [](POINT pt) { return POINT{2 * kMirrorCentre.x - pt.x, 2 * kMirrorCentre.y - pt.y}; };
    return IsAt(pLink, c, kRadius, 0) && IsAt(pInner, ci, 667, 0) && IsAt(pLinkImage, image(c), kRadius, 0) &&
           IsAt(pInnerImage, image(ci), 667, 0) && IsAt(pThrough, c, kRadius, 3);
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
        report.Fail("the circles were not built where their constructions put them");

    benchboard::DragFirstElement(pBoard, kDragSteps, SIZE{3, 2});
    const POINT ptMoved = {kSourceCentre.x + 3 * kDragSteps, kSourceCentre.y + 2 * kDragSteps};
    if (!FollowsTheSource(pBoard, ptMoved))
        report.Fail("the circles did not follow the dragged source");
    if (!benchboard::EqualsReloadedCopy(pBoard, [&] { return NewBoard(doc); }))
        report.Fail("the dragged board differs from its reloaded copy recomputed");

    benchcompare::Work drag;
    drag.strWork = "drag the source of 500 dependent circles, per step";
    drag.fBound = 1.0 / kStepBoundSeconds;
    const double fSteps = report.Throughput(
        drag, [&] { benchboard::DragFirstElement(pBoard, kDragSteps, SIZE{3, 2}); }, kDragSteps, "recomputes/s");
    std::printf("%-58s %.3f ms per recompute (bound %.1f ms)\n", drag.strWork.c_str(), 1e3 / fSteps,
                kStepBoundSeconds * 1e3);
    if (1.0 / fSteps > kStepBoundSeconds)
        report.Fail("a recompute of the 500 circles took longer than a show tick");
    DestroyDrawableObject(pBoard);
    return report.ExitStatus();
}
