// A geometry board's dependency work: a root point and a chain of 499 elements, each built on
// the one before. Moving the root collects its dependents (all 499, in dependency order) and
// recomputes them: one drag step, which must fit within a show tick of 15 ms. Saving the board
// and loading it into a fresh one is timed as well. No library holds this model, so both are
// printed as rates against their bound; before timing, the last element must follow the root
// and the reloaded board must save to the same bytes. A free point with 500 reflections built
// on it in a chain (each the one before reflected in a fixed point) is dragged in 100 steps
// against the same bound; before timing, the last reflection must stand where it should. So is
// the root of a chain of 250 segments and their 250 midpoints, each segment running from the
// midpoint before to one fixed point; before timing, the first midpoint must follow the root.
// Then every point of that chain gets a letter mark, whose label box is measured again at each
// recompute, and the drag runs once more against the same bound. Last, the start of a drag:
// collecting what depends on a free point with chains of 100 to 10,000 reflections built on
// it, which must fit a show tick at 5,000 and cost about as much a reflection at each length.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgInterface.h"
#include "Pg/shapes/PgMarkIF.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/board/PgPointMirrorIF.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "app/QLDoc.h"
#include "bench/BenchBoard.h"
#include "bench/BenchCompare.h"
#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/ModuleObjectMap.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "platform/base/Array.h"
#include "platform/base/MemFile.h"

namespace geometryboardbench {

constexpr int kChainLength = 500;
constexpr double kStepBoundSeconds = 0.015;
constexpr WORD kLinkClass = 10997;
constexpr int kLinkOffset = 3;

// An element at a fixed offset from its parent; the root has none. Its record holds its
// parent's id and its position.
class CChainLink : public CPgInterface {
    DECLARE_DYNCREATE(CChainLink)
    DECLARE_OBJECT_TYPEID(kLinkClass)

public:
    void SetParent(CPgBase* pParent)
    {
        m_pParent = pParent;
        m_nParentId = pParent != nullptr ? pParent->GetObjectId() : -1;
    }
    BOOL DependsOn(LONG nId) const override
    {
        return m_pParent != nullptr && (m_nParentId == nId || m_pParent->GetImpl()->DependsOn(nId));
    }
    BOOL ResolveParents() override
    {
        m_pParent = m_nParentId != -1 ? FindPgObjectById(GetBoard(), m_nParentId) : nullptr;
        return m_nParentId == -1 || m_pParent != nullptr;
    }
    void Recompute() override
    {
        if (m_pParent != nullptr)
            m_pt = POINT{Parent()->m_pt.x + kLinkOffset, Parent()->m_pt.y + kLinkOffset};
        SetBoundRect(m_pt.x - 10, m_pt.y - 10, m_pt.x + 10, m_pt.y + 10);
        ResetRefPoint();
    }
    void MoveBy(int dx, int dy) override
    {
        m_pt.x += dx;
        m_pt.y += dy;
        Recompute();
    }
    BOOL SaveToStream(CEasyFile* pFile) override
    {
        CPgInterface::SaveToStream(pFile);
        for (LONG n : {m_nParentId, m_pt.x, m_pt.y})
            pFile->WriteLong(n);
        return TRUE;
    }
    BOOL LoadFromStream(CEasyFile* pFile) override
    {
        CPgInterface::LoadFromStream(pFile);
        m_nParentId = pFile->ReadLong();
        m_pt.x = pFile->ReadLong();
        m_pt.y = pFile->ReadLong();
        return TRUE;
    }
    POINT Position() const { return m_pt; }

private:
    CChainLink* Parent() const { return static_cast<CChainLink*>(m_pParent->GetImpl()); }

    CPgBase* m_pParent = nullptr;
    LONG m_nParentId = -1;
    POINT m_pt = {0, 0};
};
IMPLEMENT_DYNCREATE(CChainLink, CPgInterface)

using benchboard::Load;
using benchboard::NewBoard;
using benchboard::Saved;

CPgCollect* BuildChain(CQLDoc& doc)
{
    CPgCollect* pBoard = NewBoard(doc);
    pBoard->SetRect(RECT{0, 0, 9000, 6000});
    pBoard->SetShown(TRUE);
    CPgBase* pPrevious = nullptr;
    for (int i = 0; i < kChainLength; ++i) {
        CPgBase* pLink = CreatePgObject(kLinkClass, 0, &doc, pBoard);
        static_cast<CChainLink*>(pLink->GetImpl())->SetParent(pPrevious);
        pLink->GetImpl()->Recompute();
        pBoard->AppendElement(pLink);
        pPrevious = pLink;
    }
    return pBoard;
}

CChainLink* LinkAt(CPgCollect* pBoard, size_t nIndex)
{
    return static_cast<CChainLink*>(pBoard->GetObjects()[nIndex]->GetImpl());
}

// One drag step: the root moves, its dependents are collected and recomputed.
void DragStep(CPgCollect* pBoard, int dx)
{
    CPgBase* pRoot = pBoard->GetObjects().front();
    pBoard->ClearDependents();
    pRoot->GetImpl()->MoveBy(dx, 0);
    pBoard->CollectDependents(pRoot);
    pBoard->RecomputeDependents();
}

constexpr int kDragSteps = 100;
constexpr POINT kMirrorCentre = {4500, 3000};

CPgPointIFBase* PointAt(CPgCollect* pBoard, size_t nIndex)
{
    return static_cast<CPgPointIFBase*>(pBoard->GetObjects()[nIndex]->GetImpl());
}

// Element 0 the mirror centre, 1 the free point, then the chain of reflections.
CPgCollect* BuildMirrorChain(CQLDoc& doc, int nLength = kChainLength)
{
    CPgCollect* pBoard = NewBoard(doc);
    pBoard->SetRect(RECT{0, 0, 9000, 6000});
    pBoard->SetShown(TRUE);
    CPgBase* pCentre = CreatePgObject(CPgPointIF::kTypeId, 0, &doc, pBoard);
    static_cast<CPgPointIF*>(pCentre->GetImpl())->SetPos(kMirrorCentre.x, kMirrorCentre.y);
    pBoard->AppendElement(pCentre);
    CPgBase* pPrevious = CreatePgObject(CPgPointIF::kTypeId, 0, &doc, pBoard);
    static_cast<CPgPointIF*>(pPrevious->GetImpl())->SetPos(1000, 1000);
    pBoard->AppendElement(pPrevious);
    for (int i = 0; i < nLength; ++i) {
        CPtrArray parents;
        parents.Add(pPrevious);
        parents.Add(pCentre);
        PgCreateParams params;
        params.wImplClass = static_cast<WORD>(CPgPointMirrorIF::kTypeId);
        params.nOption = 0;
        params.pParents = &parents;
        CPgBase* pMirror = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
        pBoard->AppendElement(pMirror);
        pPrevious = pMirror;
    }
    return pBoard;
}

constexpr int kSegmentChainLength = 250;
constexpr POINT kSegmentChainFixed = {8000, 5000};

CPgBase* Construct(CQLDoc& doc, CPgCollect* pBoard, int nClass, CPgBase* pFirst, CPgBase* pSecond)
{
    CPtrArray parents;
    parents.Add(pFirst);
    if (pSecond != nullptr)
        parents.Add(pSecond);
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(nClass);
    params.nThird = 1;
    params.nDenominator = 2;
    params.pParents = &parents;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    pBoard->AppendElement(pHandle);
    return pHandle;
}

// Element 0 the fixed point, 1 the root, then each segment followed by its midpoint.
CPgCollect* BuildSegmentChain(CQLDoc& doc)
{
    CPgCollect* pBoard = NewBoard(doc);
    pBoard->SetRect(RECT{0, 0, 9000, 6000});
    pBoard->SetShown(TRUE);
    CPgBase* pFixed = CreatePgObject(CPgPointIF::kTypeId, 0, &doc, pBoard);
    static_cast<CPgPointIF*>(pFixed->GetImpl())->SetPos(kSegmentChainFixed.x, kSegmentChainFixed.y);
    pBoard->AppendElement(pFixed);
    CPgBase* pPrevious = CreatePgObject(CPgPointIF::kTypeId, 0, &doc, pBoard);
    static_cast<CPgPointIF*>(pPrevious->GetImpl())->SetPos(1000, 1000);
    pBoard->AppendElement(pPrevious);
    for (int i = 0; i < kSegmentChainLength; ++i) {
        CPgBase* pSegment = Construct(doc, pBoard, CPgDepend2PtLineIF::kTypeId, pPrevious, pFixed);
        pPrevious = Construct(doc, pBoard, CPgPtLineCenterIF::kTypeId, pSegment, nullptr);
    }
    return pBoard;
}

// A drag of the free point in 100 steps of (1, 1): each step moves it and recomputes the chain.
void DragFreePoint(CPgCollect* pBoard)
{
    CPgBase* pPoint = pBoard->GetObjects()[1];
    pBoard->ClearDependents();
    pBoard->CollectDependents(pPoint);
    PgDragRecord record;
    pPoint->GetImpl()->BeginMove(&record);
    for (int i = 0; i < kDragSteps; ++i) {
        record.szStep = SIZE{1, 1};
        pPoint->GetImpl()->MoveStep(&record);
        pBoard->RecomputeDependents();
    }
    pPoint->GetImpl()->EndMove(&record);
    pBoard->ClearDependents();
}

constexpr int kDragStartLengths[] = {100, 1000, 5000, 10000};
constexpr int kDragStartBoundLength = 5000;
// Per reflection, the longest chain costs at most this many times what the shortest costs.
constexpr double kDragStartLinearBound = 2.0;

// The start of a drag of the free point: its dependents collected, in dependency order.
void StartDrag(CPgCollect* pBoard)
{
    pBoard->ClearDependents();
    pBoard->CollectDependents(pBoard->GetObjects()[1]);
}

void MeasureDragStarts(benchcompare::CBenchReport& report, CQLDoc& doc)
{
    std::vector<double> arrPerReflection;
    for (const int nLength : kDragStartLengths) {
        CPgCollect* pBoard = BuildMirrorChain(doc, nLength);
        StartDrag(pBoard);
        const auto& arrDependents = pBoard->GetDependents();
        if (arrDependents.size() != static_cast<size_t>(nLength) || arrDependents.front() != pBoard->GetObjects()[2] ||
            arrDependents.back() != pBoard->GetObjects().back())
            report.Fail("a drag start did not collect the chain in order");
        benchcompare::Work start;
        start.strWork = "start a drag of a point with " + std::to_string(nLength) + " chained reflections";
        start.fBound = nLength == kDragStartBoundLength ? 1.0 / kStepBoundSeconds : 0;
        start.nRounds = 7;
        const double fStarts = report.Throughput(start, [&] { StartDrag(pBoard); }, 1.0, "starts/s");
        std::printf("%-58s %.3f ms per start\n", start.strWork.c_str(), 1e3 / fStarts);
        if (nLength == kDragStartBoundLength && 1.0 / fStarts > kStepBoundSeconds)
            report.Fail("a drag start over 5,000 dependents took longer than a show tick");
        arrPerReflection.push_back(1.0 / fStarts / nLength);
        DestroyDrawableObject(pBoard);
    }
    const double fGrowth = arrPerReflection.back() / arrPerReflection.front();
    std::printf("%-58s %.2f x (bound %.1f x)\n", "drag start per reflection, 10,000 against 100", fGrowth,
                kDragStartLinearBound);
    if (fGrowth > kDragStartLinearBound)
        report.Fail("a drag start grows faster than its chain");
}

} // namespace geometryboardbench

int main()
{
    using namespace geometryboardbench;
    RegisterObjectTypes();
    CTypeRegistrar().RegisterObjectClass(RUNTIME_CLASS(CChainLink), kLinkClass);
    benchcompare::CBenchReport report("geometry board");
    CQLDoc doc;
    doc.m_bAutoDelete = FALSE;
    (void)doc.GetDocData()->InitNewDocument();
    CPgCollect* pBoard = BuildChain(doc);

    DragStep(pBoard, 7);
    const POINT ptLast = LinkAt(pBoard, kChainLength - 1)->Position();
    if (pBoard->GetDependents().size() != kChainLength - 1 || ptLast.x != 7 + (kChainLength - 1) * kLinkOffset)
        report.Fail("the chain did not follow its root");
    benchcompare::Work step;
    step.strWork = "move the root of 500 chained elements: collect + recompute";
    step.fBound = 1.0 / kStepBoundSeconds;
    const double fSteps = report.Throughput(step, [&] { DragStep(pBoard, 1); }, 1.0, "steps/s");
    std::printf("%-58s %.3f ms per step (bound %.1f ms)\n", step.strWork.c_str(), 1e3 / fSteps,
                kStepBoundSeconds * 1e3);
    if (1.0 / fSteps > kStepBoundSeconds)
        report.Fail("a drag step over the chain took longer than a show tick");

    const std::vector<BYTE> saved = Saved(pBoard);
    CPgCollect* pCopy = NewBoard(doc);
    const std::vector<BYTE> again = Load(pCopy, saved) ? Saved(pCopy) : std::vector<BYTE>();
    if (!benchboard::SameAfterBoardId(again, saved))
        report.Fail("the reloaded board saves to other bytes");
    benchcompare::Work round;
    round.strWork = "save and load a board of 500 chained elements";
    round.fBound = 1.0 / kStepBoundSeconds;
    const double fRounds = report.Throughput(round, [&] { (void)Load(pCopy, Saved(pBoard)); }, 1.0, "boards/s");
    std::printf("%-58s %.3f ms per save and load\n", round.strWork.c_str(), 1e3 / fRounds);
    DestroyDrawableObject(pCopy);
    DestroyDrawableObject(pBoard);

    CPgCollect* pMirrors = BuildMirrorChain(doc);
    DragFreePoint(pMirrors);
    // An even number of reflections puts the last one on the point itself.
    const POINT ptPoint = PointAt(pMirrors, 1)->Pos();
    const POINT ptEnd = PointAt(pMirrors, kChainLength + 1)->Pos();
    const POINT ptFirst = PointAt(pMirrors, 2)->Pos();
    if (ptPoint.x != 1000 + kDragSteps || ptEnd.x != ptPoint.x || ptEnd.y != ptPoint.y ||
        ptFirst.x != 2 * kMirrorCentre.x - ptPoint.x || ptFirst.y != 2 * kMirrorCentre.y - ptPoint.y)
        report.Fail("the reflections did not follow the dragged point");
    benchcompare::Work drag;
    drag.strWork = "drag a free point with 500 chained reflections, per step";
    drag.fBound = 1.0 / kStepBoundSeconds;
    const double fDrags = report.Throughput(drag, [&] { DragFreePoint(pMirrors); }, kDragSteps, "steps/s");
    std::printf("%-58s %.3f ms per step (bound %.1f ms)\n", drag.strWork.c_str(), 1e3 / fDrags,
                kStepBoundSeconds * 1e3);
    if (1.0 / fDrags > kStepBoundSeconds)
        report.Fail("a drag step over the reflections took longer than a show tick");
    DestroyDrawableObject(pMirrors);

    CPgCollect* pSegments = BuildSegmentChain(doc);
    DragFreePoint(pSegments);
    const POINT ptRoot = PointAt(pSegments, 1)->Pos();
    const POINT ptMid = PointAt(pSegments, 3)->Pos();
    if (ptRoot.x != 1000 + kDragSteps || ptMid.x != (ptRoot.x + kSegmentChainFixed.x) / 2 ||
        ptMid.y != (ptRoot.y + kSegmentChainFixed.y) / 2 || pSegments->GetObjects().size() != 2 + 2 * kSegmentChainLength)
        report.Fail("the midpoints did not follow the dragged root");
    benchcompare::Work chain;
    chain.strWork = "drag the root of 250 segments and 250 midpoints, per step";
    chain.fBound = 1.0 / kStepBoundSeconds;
    const double fChain = report.Throughput(chain, [&] { DragFreePoint(pSegments); }, kDragSteps, "steps/s");
    std::printf("%-58s %.3f ms per step (bound %.1f ms)\n", chain.strWork.c_str(), 1e3 / fChain,
                kStepBoundSeconds * 1e3);
    if (1.0 / fChain > kStepBoundSeconds)
        report.Fail("a drag step over the segment chain took longer than a show tick");

    // Every point of the chain labelled: each label box is measured again at each recompute.
    std::vector<CPgBase*> arrPoints;
    for (CPgBase* pElement : pSegments->GetObjects()) {
        if (pElement->GetImpl()->GetFamilyId() == kPgFamilyPoint)
            arrPoints.push_back(pElement);
    }
    for (CPgBase* pPoint : arrPoints)
        pSegments->AppendElement(pSegments->CreateMarkFor(pPoint, TRUE));
    DragFreePoint(pSegments);
    auto* pLastMark = dynamic_cast<CPgMarkIF*>(pSegments->GetObjects().back()->GetImpl());
    const CPgInterface* pLastPoint = arrPoints.back()->GetImpl();
    if (pLastMark == nullptr || pLastMark->GetLabel().x != pLastPoint->BoundRect().left + 50 ||
        pLastMark->BoundRect().right <= pLastMark->GetLabel().x)
        report.Fail("the labels did not follow their points");
    benchcompare::Work labelled;
    labelled.strWork = "the same chain with every point labelled, per step";
    labelled.fBound = 1.0 / kStepBoundSeconds;
    const double fLabelled = report.Throughput(labelled, [&] { DragFreePoint(pSegments); }, kDragSteps, "steps/s");
    std::printf("%-58s %.3f ms per step (bound %.1f ms)\n", labelled.strWork.c_str(), 1e3 / fLabelled,
                kStepBoundSeconds * 1e3);
    if (1.0 / fLabelled > kStepBoundSeconds)
        report.Fail("a drag step over the labelled chain took longer than a show tick");
    DestroyDrawableObject(pSegments);
    MeasureDragStarts(report, doc);
    return report.ExitStatus();
}
