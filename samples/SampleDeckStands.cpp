/*
 * Draws iron stands with fittings on their rods, and a glass trough, onto a board. A fitting is
 * first drawn as an element of its own; then a drop point on the rod is worked out, the stand is
 * asked for a target there, and the fitting is attached and recomputed. The laboratory stand is
 * placed backwards from the flask's neck, so that the clamp meets it, while the ring stand starts
 * from a given corner.
 */
#include "samples/SampleDeckStands.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "app/QLDoc.h"
#include "chemistry/apparatus/CPClampIF.h"
#include "chemistry/apparatus/CPFlumeIF.h"
#include "chemistry/apparatus/CPPlatformIF.h"
#include "graphics/FillStyle.h"
#include "samples/SampleDeckApparatus.h"
#include "samples/SampleDrawnApparatus.h"

namespace sample_stands {

constexpr COLORREF kIronFill = RGB(96, 100, 108);
constexpr COLORREF kRodFill = RGB(168, 172, 180);
// Where the jaws close, as fractions of the clamp's frame: the middle of the jaw block.
constexpr double kJawsAcross = 0.82;

CCPPlatformIF* DrawStand(CQLDoc& doc, CPgCollect* pBoard, POINT ptFrom, SIZE size)
{
    auto* pStand = DrawSampleApparatus<CCPPlatformIF>(doc, pBoard, ptFrom, POINT{ptFrom.x + size.cx, ptFrom.y + size.cy});
    if (pStand == nullptr)
        return nullptr;
    const SFillStyle iron(kFillSolid, kIronFill, 0, -1);
    pStand->SetStyleItem(0, &iron);
    pStand->SetRodFill(SFillStyle(kFillSolid, kRodFill, 0, -1));
    return pStand;
}

// The fitting hangs on the rod where its knob is dropped, at the fraction of the rod.
BOOL HangOnRod(CCPPlatformIF* pStand, CCPClampIF* pFitting, double dAlongRod)
{
    const POINT ptTop = pStand->GetRodTop();
    const POINT ptFoot = pStand->GetRodFoot();
    // The height alone is interpolated, which takes the rod as upright: 0 is its top and 1 its
    // foot. On a rod 2000 long, 0.45 gives a drop 900 below the top.
    const POINT ptDrop = {ptTop.x, ptTop.y + static_cast<LONG>((ptFoot.y - ptTop.y) * dAlongRod)};
    // The search and the attachment share this copy, so what the search writes into it reaches
    // AttachTo, and the fitting's own record stays untouched if no target is found.
    GPAttachRecord record = *pFitting->GetAttachRecord();
    CPgBase* pTarget = pStand->FindAttachTarget(record[kGPAttachKindWord], ptDrop, &record);
    if (pTarget == nullptr)
        return FALSE;
    pFitting->AttachTo(pTarget, record);
    pFitting->Recompute();
    // The fitting itself is asked after Recompute, so a link that did not hold counts as a
    // failure.
    return pFitting->IsAttached();
}

} // namespace sample_stands

CCPPlatformIF* DrawSampleStand(CQLDoc& doc, CPgCollect* pBoard, POINT ptFrom, SIZE size)
{
    return sample_stands::DrawStand(doc, pBoard, ptFrom, size);
}

BOOL HangSampleFitting(CCPPlatformIF* pStand, CCPClampIF* pFitting, double dAlongRod)
{
    return sample_stands::HangOnRod(pStand, pFitting, dAlongRod);
}

BOOL AddSampleLabStand(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_stands;
    // The knob sits on the rod at a fifth of the clamp's width; the jaws close on the neck.
    const LONG xRod = kSampleRoundFlaskNeck.x - static_cast<LONG>((kJawsAcross - 0.2) * kSampleClampSize.cx);
    // For a clamp 806 wide, 0.62 * 806 is cut to 499, so the rod stands 499 left of the neck. The
    // stand's frame starts another 322 to the left, a fifth of 1613, and 1000 above the neck.
    const POINT ptStand = {xRod - static_cast<LONG>(0.2 * kSampleLabStandSize.cx), kSampleRoundFlaskNeck.y - 1000};
    CCPPlatformIF* pStand = DrawStand(doc, pBoard, ptStand, kSampleLabStandSize);
    // The frame starts 161 left of the rod, 660 left of the neck. The jaws, at 0.82 * 806 or about
    // 661 across, so come within a unit of it.
    const POINT ptClamp = {xRod - static_cast<LONG>(0.2 * kSampleClampSize.cx), kSampleRoundFlaskNeck.y - kSampleClampSize.cy / 2};
    auto* pClamp = DrawSampleApparatus<CCPClampIF>(
        doc, pBoard, ptClamp, POINT{ptClamp.x + kSampleClampSize.cx, ptClamp.y + kSampleClampSize.cy}, CCPClampIF::kClamp);
    if (pStand == nullptr || pClamp == nullptr)
        return FALSE;
    const POINT ptTop = pStand->GetRodTop();
    // The clamp already has its height, so the fraction is worked back from its knob and HangOnRod
    // arrives at the same height again, give or take rounding. The cast keeps the division from
    // dropping the fraction.
    const double dAlong = static_cast<double>(pClamp->GetKnobCentre().y - ptTop.y) / (pStand->GetRodFoot().y - ptTop.y);
    return HangOnRod(pStand, pClamp, dAlong);
}

BOOL AddSampleTrough(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_stands;
    auto* pTrough = DrawSampleApparatus<CCPFlumeIF>(doc, pBoard, POINT{kSampleTroughPlace.left, kSampleTroughPlace.top},
                                                  POINT{kSampleTroughPlace.right, kSampleTroughPlace.bottom});
    if (pTrough == nullptr)
        return FALSE;
    // Unfilled, so that what stands in it or behind it shows through its glass.
    const SFillStyle clear(kFillNone, 0, 0, -1);
    pTrough->SetStyleItem(0, &clear);
    return TRUE;
}

BOOL AddSampleRingStand(CQLDoc& doc, CPgCollect* pBoard, POINT at)
{
    using namespace sample_stands;
    CCPPlatformIF* pStand = DrawStand(doc, pBoard, at, kSampleRingStandSize);
    // The drag starts and ends at this point and so has no extent. The point does not decide where
    // the ring hangs: HangOnRod works from the rod and the fraction.
    const POINT ptRing = {at.x + kSampleRingStandSize.cx, at.y + kSampleRingStandSize.cy / 2};
    auto* pRing = DrawSampleApparatus<CCPClampIF>(doc, pBoard, ptRing, ptRing, CCPClampIF::kRing);
    if (pStand == nullptr || pRing == nullptr)
        return FALSE;
    return HangOnRod(pStand, pRing, kSampleRingOnRod);
}
