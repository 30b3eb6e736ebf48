// A geometry board of 500 ellipses that depend on one free source ellipse: a chain of 100
// images, each turned about a fixed centre by 3.6 degrees from the one before, and beside each
// link its mirror image through a fixed point, its image shifted by a fixed vector, its image
// scaled by a half about a fixed point and its similar copy. Dragging the source recomputes all
// of them in dependency order, one drag step of the mouse, which must fit within a show tick of
// 15 ms; every shifted and scaled image builds on a scratch ellipse that takes no object id. No
// library models these constructions, so the rate is printed against that bound. Before timing,
// the dragged board must equal a reloaded copy of it recomputed (the same bytes after the
// board's id), and the last link, a whole turn on, must stand on the source with its images
// where their constructions put them.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/curves/PgEllipseByRatioIF.h"
#include "Pg/curves/PgEllipseIF.h"
#include "Pg/curves/PgEllipseMirrorIF.h"
#include "Pg/curves/PgEllipseResizeShiftIF.h"
#include "Pg/curves/PgEllipseRotateBySelPtIF.h"
#include "Pg/curves/PgEllipseShiftByVectorIF.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/shapes/PgVarVal.h"
#include "Pg/shapes/PgVectorIF.h"
#include "app/QLDoc.h"
#include "bench/BenchBoard.h"
#include "bench/BenchCompare.h"
#include "framework/DocData.h"
#include "framework/TypeRegistration.h"
#include "platform/base/Array.h"

namespace geometryellipsesbench {

constexpr int kLinks = 100;
// Per link: the turned link, then its mirror image, shifted, scaled and similar images.
constexpr int kEllipsesPerLink = 5;
constexpr int kEllipses = kEllipsesPerLink * kLinks;
constexpr RECT kSourceFrame = {4000, 1000, 5200, 1600};
constexpr POINT kTurnCentre = {4600, 5000};
constexpr POINT kMirrorCentre = {9000, 5000};
constexpr POINT kScaleCentre = {4600, 5000};
constexpr POINT kVectorEnds[2] = {{100, 100}, {600, 300}};
constexpr double kTurnDegrees = 360.0 / kLinks;
constexpr double kScaleRatio = 0.5;
constexpr int kDragSteps = 100;
constexpr double kStepBoundSeconds = 0.015;
// The rounding of a hundred turns in a row, in document units: each turn makes the frame whole
// again.
constexpr int kChainSlack = 60;
constexpr int kChainWidthSlack = 12;

CPgCollect* NewBoard(CQLDoc& doc)
{
    CPgCollect* pBoard = benchboard::NewBoard(doc);
    pBoard->SetRect(RECT{0, 0, 12000, 10000});
    pBoard->SetShown(FALSE);
    return pBoard;
}

CPgBase* Build(CQLDoc& doc, CPgCollect* pBoard, int nClass, std::initializer_list<CPgBase*> parents,
               PgCreateParams params = {})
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

CPgBase* Point(CQLDoc& doc, CPgCollect* pBoard, POINT pt)
{
    CPgBase* pHandle = Build(doc, pBoard, CPgPointIF::kTypeId, {});
    static_cast<CPgPointIF*>(pHandle->GetImpl())->SetPos(pt.x, pt.y);
    return pHandle;
}

CPgBase* WithValue(CQLDoc& doc, CPgCollect* pBoard, int nClass, CPgBase* pSource, CPgBase* pParent, double dValue,
                   BYTE byMode)
{
    CPgVarVal value(dValue);
    PgCreateParams params;
    params.pVarValue = &value;
    params.byMode = byMode;
    return Build(doc, pBoard, nClass, {pSource, pParent}, params);
}

// Element 0 the source, then the turn centre, the mirror centre, the scale centre, the vector
// and its ends, then per link the turned link and its four images.
CPgCollect* BuildBoard(CQLDoc& doc)
{
    CPgCollect* pBoard = NewBoard(doc);
    CPgBase* pSource = Build(doc, pBoard, CPgEllipseIF::kTypeId, {});
    CPgInterface* pImpl = pSource->GetImpl();
    (void)pImpl->OnCreateStart(kSourceFrame.left, kSourceFrame.top, 0);
    (void)pImpl->OnCreateDrag(kSourceFrame.right, kSourceFrame.bottom, 0);
    (void)pImpl->OnCreateEnd(kSourceFrame.right, kSourceFrame.bottom, 0);
    CPgBase* pTurnCentre = Point(doc, pBoard, kTurnCentre);
    CPgBase* pMirror = Point(doc, pBoard, kMirrorCentre);
    CPgBase* pScaleCentre = Point(doc, pBoard, kScaleCentre);
    CPgBase* pVector = Build(doc, pBoard, CPgVectorBy2PtIF::kTypeId,
                             {Point(doc, pBoard, kVectorEnds[0]), Point(doc, pBoard, kVectorEnds[1])});
    CPgBase* pPrevious = pSource;
    PgCreateParams similar;
    similar.nOption = 0;
    PgCreateParams throughPoint;
    throughPoint.nOption = 0;
    for (int i = 0; i < kLinks; ++i) {
        CPgBase* pLink = WithValue(doc, pBoard, CPgEllipseRotateBySelPtIF::kTypeId, pPrevious, pTurnCentre, kTurnDegrees, 0);
        (void)Build(doc, pBoard, CPgEllipseMirrorIF::kTypeId, {pLink, pMirror}, throughPoint);
        (void)Build(doc, pBoard, CPgEllipseShiftByVectorIF::kTypeId, {pLink, pVector});
        (void)WithValue(doc, pBoard, CPgEllipseResizeShiftIF::kTypeId, pLink, pScaleCentre, kScaleRatio, 2);
        (void)Build(doc, pBoard, CPgEllipseByRatioIF::kTypeId, {pLink}, similar);
        pPrevious = pLink;
    }
    pBoard->RecomputeAll();
    return pBoard;
}

BOOL IsNear(POINT pt, POINT expected, int nSlack)
{
    return std::abs(pt.x - expected.x) <= nSlack && std::abs(pt.y - expected.y) <= nSlack;
}

// A whole turn on, the last link stands on the source at its size; its mirror image through
// the mirror centre, its shifted image by the vector, its scaled image halfway to the scale
// centre with half its width.
BOOL FollowsTheSource(CPgCollect* pBoard)
{
    const std::vector<CPgBase*>& elements = pBoard->GetObjects();
    if (elements.size() != static_cast<size_t>(7 + kEllipses))
        return FALSE;
    const size_t nLast = 7 + kEllipsesPerLink * (kLinks - 1);
    const CPgEllipseIFBase* pSource = PgEllipseOf(elements.front());
    const CPgEllipseIFBase* pLink = PgEllipseOf(elements[nLast]);
    const CPgEllipseIFBase* pImage = PgEllipseOf(elements[nLast + 1]);
    const CPgEllipseIFBase* pShifted = PgEllipseOf(elements[nLast + 2]);
    const CPgEllipseIFBase* pScaled = PgEllipseOf(elements[nLast + 3]);
    if (pSource == nullptr || pLink == nullptr || pImage == nullptr || pShifted == nullptr || pScaled == nullptr)
        return FALSE;
    const POINT c = pLink->GetCentrePos();
    const POINT s = pSource->GetCentrePos();
    const int nWidth = pLink->ShapeRect().right - pLink->ShapeRect().left;
    const POINT v = {kVectorEnds[1].x - kVectorEnds[0].x, kVectorEnds[1].y - kVectorEnds[0].y};
    return IsNear(c, s, kChainSlack) && std::abs(nWidth - (kSourceFrame.right - kSourceFrame.left)) <= kChainWidthSlack &&
           pLink->GetRotation() % 18000 <= 1 &&
           IsNear(pImage->GetCentrePos(), POINT{2 * kMirrorCentre.x - c.x, 2 * kMirrorCentre.y - c.y}, 2) &&
           IsNear(pShifted->GetCentrePos(), POINT{c.x + v.x, c.y + v.y}, 2) &&
           IsNear(pScaled->GetCentrePos(), POINT{(c.x + kScaleCentre.x) / 2, (c.y + kScaleCentre.y) / 2}, 2) &&
           std::abs(2 * (pScaled->ShapeRect().right - pScaled->ShapeRect().left) - nWidth) <= 2;
}

} // namespace geometryellipsesbench

int main()
{
    using namespace geometryellipsesbench;
    RegisterObjectTypes();
    benchcompare::CBenchReport report("geometry ellipses");
    CQLDoc doc;
    doc.m_bAutoDelete = FALSE;
    (void)doc.GetDocData()->InitNewDocument();
    CPgCollect* pBoard = BuildBoard(doc);
    if (!FollowsTheSource(pBoard))
        report.Fail("the ellipses were not built where their constructions put them");
    const LONG nNextId = doc.GetDocData()->GetNextObjectId();

    benchboard::DragFirstElement(pBoard, kDragSteps, SIZE{3, 2});
    if (!FollowsTheSource(pBoard))
        report.Fail("the ellipses did not follow the dragged source");
    if (doc.GetDocData()->GetNextObjectId() != nNextId)
        report.Fail("the recomputes took object ids");
    if (!benchboard::EqualsReloadedCopy(pBoard, [&] { return NewBoard(doc); }))
        report.Fail("the dragged board differs from its reloaded copy recomputed");

    benchcompare::Work drag;
    drag.strWork = "drag the source of 500 transformed and ratio ellipses, per step";
    drag.fBound = 1.0 / kStepBoundSeconds;
    const double fSteps = report.Throughput(
        drag, [&] { benchboard::DragFirstElement(pBoard, kDragSteps, SIZE{3, 2}); }, kDragSteps, "recomputes/s");
    std::printf("%-58s %.3f ms per recompute (bound %.1f ms)\n", drag.strWork.c_str(), 1e3 / fSteps,
                kStepBoundSeconds * 1e3);
    if (1.0 / fSteps > kStepBoundSeconds)
        report.Fail("a recompute of the 500 ellipses took longer than a show tick");
    DestroyDrawableObject(pBoard);
    return report.ExitStatus();
}
