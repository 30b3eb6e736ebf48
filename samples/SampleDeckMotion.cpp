/*
 * Builds a board on which a point runs round a circle while the midpoint of its radius leaves a
 * track. Objects are made in order of dependence, since later ones name earlier ones as parents:
 * circle, point, segment, midpoint, track, then the buttons that act on them. A piece that cannot
 * be made ends the construction, and the board is destroyed. A finished board is recomputed before
 * it goes on the slides.
 */
#include "samples/SampleDeckMotion.h"

#include <initializer_list>

#include "Pg/board/PgBase.h"
#include "Pg/curves/PgCircleIF.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/shapes/PgHideShowButtonIF.h"
#include "Pg/shapes/PgMotionButtonIF.h"
#include "Pg/shapes/PgMotionButtonSeriesIF.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/shapes/PgTrackIF.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "platform/base/Array.h"
#include "samples/SampleDeckGeometry.h"
#include "slides/RichTextObj.h"

namespace sample_motion {

constexpr POINT kCentre = {4300, 4900};
constexpr int kRadius = 1500;
// The circle's rightmost point, 4300 + 1500 = 5800; change it together with the centre or radius.
constexpr POINT kPointClick = {5800, 4900};
constexpr LONG kButtonsLeft = 6900;
constexpr LONG kButtonsTop = 3300;
constexpr LONG kButtonsStep = 700;
constexpr COLORREF kTrackColour = RGB(200, 40, 40);
constexpr COLORREF kSegmentColour = RGB(0, 96, 160);
constexpr DWORD kSegmentWidth = 40;   // 1/100 mm

CPgBase* Make(CQLDoc& doc, CPgCollect* pBoard, WORD wClass, std::initializer_list<CPgBase*> parents,
              PgCreateParams params = {})
{
    CPtrArray arrParents;
    for (CPgBase* pParent : parents)
        arrParents.Add(pParent);
    params.wImplClass = wClass;
    // params is this function's own copy, so the pointer to the local array never reaches the
    // caller's record, which can be used again.
    params.pParents = &arrParents;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    if (pHandle != nullptr)
        pBoard->AppendElement(pHandle);
    return pHandle;
}

CPgCircleIF* AddCircle(CQLDoc& doc, CPgCollect* pBoard)
{
    // The circle has no parents; the drag from its centre to (5800, 4900) gives it the radius of
    // 1500.
    CPgBase* pHandle = Make(doc, pBoard, static_cast<WORD>(CPgCircleIF::kTypeId), {});
    auto* pCircle = dynamic_cast<CPgCircleIF*>(PgImplOf(pHandle));
    if (pCircle == nullptr)
        return nullptr;
    (void)pCircle->OnCreateStart(kCentre.x, kCentre.y, 0);
    (void)pCircle->OnCreateDrag(kCentre.x + kRadius, kCentre.y, 0);
    (void)pCircle->OnCreateEnd(kCentre.x + kRadius, kCentre.y, 0);
    return pCircle;
}

// The buttons stand in a column at the right of the board, one below the other.
void PlaceButton(CPgBase* pButton, int nRow)
{
    CPgInterface* pImpl = pButton->GetImpl();
    // Rows 0, 1 and 2 come to 3300, 4000 and 4700.
    const LONG y = kButtonsTop + nRow * kButtonsStep;
    pImpl->SetBoundRect(kButtonsLeft, y, kButtonsLeft + 10, y + 10);
    pImpl->RecomputeBoundRect();
}

BOOL AddConstruction(CQLDoc& doc, CPgCollect* pBoard)
{
    CPgCircleIF* pCircle = AddCircle(doc, pBoard);
    if (pCircle == nullptr || pCircle->GetCentre() == nullptr)
        return FALSE;
    PgCreateParams onCircle;
    onCircle.nOption = 0;
    onCircle.ptClick = kPointClick;
    CPgBase* pPoint = Make(doc, pBoard, static_cast<WORD>(CPgPtOnCircleIF::kTypeId), {pCircle->GetHandle()}, onCircle);
    CPgBase* pSegment = pPoint != nullptr ? Make(doc, pBoard, static_cast<WORD>(CPgDepend2PtLineIF::kTypeId),
                                                 {pCircle->GetCentre(), pPoint})
                                          : nullptr;
    // One over two: the midpoint lies halfway from the centre to the point. Its parents are those
    // two and not the segment, so it does not depend on what the show/hide button hides.
    PgCreateParams half;
    half.nThird = 1;
    half.nDenominator = 2;
    CPgBase* pMidpoint = pSegment != nullptr ? Make(doc, pBoard, static_cast<WORD>(CPgPtLineCenterIF::kTypeId),
                                                    {pCircle->GetCentre(), pPoint}, half)
                                             : nullptr;
    // Each step above passes null on to the next, so this one test covers point, segment and
    // midpoint.
    if (pMidpoint == nullptr)
        return FALSE;
    pSegment->GetImpl()->GetLineStyle()->crColor = kSegmentColour;
    pSegment->GetImpl()->GetLineStyle()->nWidth = kSegmentWidth;
    PgCreateParams trackParams;
    trackParams.nOption = kSampleMotionTrackSamples;
    // The moving point comes first and the traced one second. With the radius at 1500, the
    // midpoint runs on a circle of radius 750 about the same centre.
    CPgBase* pTrack = Make(doc, pBoard, static_cast<WORD>(CPgTrackIF::kTypeId), {pPoint, pMidpoint}, trackParams);
    if (pTrack == nullptr)
        return FALSE;
    if (CPgInterface* pTemplate = PgImplOf(dynamic_cast<CPgTrackIF*>(pTrack->GetImpl())->GetTemplate()))
        pTemplate->GetFillStyle()->crColor = kTrackColour;
    // The colour went into the track's template, so the track is recomputed after it.
    pTrack->GetImpl()->Recompute();

    PgCreateParams motionParams;
    // The point to be moved goes in through pTransformParents, while the parent list stays empty.
    motionParams.pTransformParents = pPoint;
    CPgBase* pMotion = Make(doc, pBoard, static_cast<WORD>(CPgMotionButtonIF::kTypeId), {}, motionParams);
    CPgBase* pHideShow = Make(doc, pBoard, static_cast<WORD>(CPgHideShowButtonIF::kTypeId), {pSegment});
    CPgBase* pSeries = pMotion != nullptr && pHideShow != nullptr
                           ? Make(doc, pBoard, static_cast<WORD>(CPgMotionButtonSeriesIF::kTypeId), {pHideShow, pMotion})
                           : nullptr;
    if (pSeries == nullptr)
        return FALSE;
    PlaceButton(pMotion, 0);
    PlaceButton(pHideShow, 1);
    PlaceButton(pSeries, 2);
    return TRUE;
}

} // namespace sample_motion

BOOL AddMotionBoard(CQLDoc& doc, CRichTextObj& slides, int nPage)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = static_cast<WORD>(CPgCollect::kTypeId);
    auto* pBoard = dynamic_cast<CPgCollect*>(CreateDrawableObject(&doc, &create));
    if (pBoard == nullptr)
        return FALSE;
    pBoard->SetPageIndex(nPage);
    // The frame and mapping are set before the construction, whose coordinates are in page units.
    pBoard->SetRect(kSampleBoardFrame);
    pBoard->SetShown(FALSE);
    pBoard->UpdateMapping();
    if (!sample_motion::AddConstruction(doc, pBoard)) {
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    pBoard->RecomputeAll();
    pBoard->UpdateBounds();
    if (!slides.InsertObject(pBoard)) {
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    return TRUE;
}
