/*
 * Fills a board with titration glassware by drawing each piece from a start point to an end point,
 * as a drag would. Positions are often worked out from a part drawn earlier, so the stand comes
 * before its clamp, the points before their tube and the ring before its condenser. Parts are
 * joined by hanging, snapping or attaching. A failing step ends the chain with FALSE, and
 * AddTitrationBoard then destroys the unfinished board.
 */
#include "samples/SampleDeckTitration.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgSnapSearch.h"
#include "chemistry/apparatus/CPALAndACIF.h"
#include "chemistry/apparatus/CPBeakerIF.h"
#include "chemistry/apparatus/CPBuretteIF.h"
#include "chemistry/apparatus/CPClampIF.h"
#include "chemistry/apparatus/CPCooltubeIF.h"
#include "chemistry/apparatus/CPCurveDTubeIF.h"
#include "chemistry/apparatus/CPCurveTubeIF.h"
#include "chemistry/apparatus/CPPlatformIF.h"
#include "chemistry/apparatus/CPSingleTubeIF.h"
#include "framework/ObjCreate.h"
#include "graphics/FillStyle.h"
#include "samples/SampleBoardElements.h"
#include "samples/SampleDeckGeometry.h"
#include "samples/SampleDeckStands.h"
#include "samples/SampleDrawnApparatus.h"
#include "slides/RichTextObj.h"

namespace sample_titration {

constexpr COLORREF kAcid = RGB(250, 200, 200);
constexpr COLORREF kAlkali = RGB(190, 220, 250);
constexpr COLORREF kGlass = RGB(232, 244, 252);
constexpr COLORREF kFlaskLiquid = RGB(255, 182, 193);
constexpr POINT kStandAt = {2000, 3300};
constexpr SIZE kStandSize = {1613, 3200};
// The clamp hangs a quarter down the rod; its jaws close at 82 % of its width, the knob at 20 %.
constexpr double kClampOnRod = 0.25;
constexpr double kKnobAcross = 0.2;
constexpr double kJawsAcross = 0.82;
constexpr LONG kBuretteTop = 2900;
constexpr LONG kBuretteHeight = 2400;
constexpr SIZE kFlaskSize = {760, 1000};
constexpr POINT kAlkalineFrom = {4300, 2900};
constexpr POINT kAlkalineTo = {4300, 4900};
constexpr POINT kPipetteAt = {4750, 3000};
constexpr POINT kTwoBendFrom = {5100, 5000};
constexpr POINT kTwoBendTo = {6400, 5900};
constexpr POINT kStraightFrom = {5100, 6500};
constexpr POINT kStraightTo = {6500, 6500};
constexpr POINT kRingStandAt = {6600, 3300};

void Fill(CPgInterface* pApparatus, COLORREF crFill)
{
    const SFillStyle fill(kFillSolid, crFill, 0, -1);
    pApparatus->SetStyleItem(0, &fill);
}

// Liquid drawn, in the colour given.
template <class T>
void FillWithLiquid(T* pVessel, COLORREF crLiquid)
{
    // The liquid flag is added to those already set; the cast brings the int that the OR yields
    // back to a byte.
    pVessel->SetApparatusFlags(static_cast<BYTE>(pVessel->GetApparatusFlags() | kCPFlagLiquid));
    Fill(pVessel, crLiquid);
}

// The stand, its clamp a quarter down the rod, the acid burette in the clamp's jaws and the
// conical flask under its tip.
BOOL AddBuretteOnStand(CQLDoc& doc, CPgCollect* pBoard)
{
    CCPPlatformIF* pStand = DrawSampleStand(doc, pBoard, kStandAt, kStandSize);
    if (pStand == nullptr)
        return FALSE;
    const POINT ptTop = pStand->GetRodTop();
    // The share of the rod is measured from its top: on a rod 2000 units long the clamp's middle
    // would lie 500 below it.
    const LONG yClamp = ptTop.y + static_cast<LONG>((pStand->GetRodFoot().y - ptTop.y) * kClampOnRod);
    // Moves the clamp left by 20 % of its width so that the knob lies on the rod, and up by half
    // its height so that it is centred on yClamp.
    const POINT ptClamp = {ptTop.x - static_cast<LONG>(kKnobAcross * kSampleClampSize.cx), yClamp - kSampleClampSize.cy / 2};
    auto* pClamp = DrawSampleApparatus<CCPClampIF>(
        doc, pBoard, ptClamp, POINT{ptClamp.x + kSampleClampSize.cx, ptClamp.y + kSampleClampSize.cy}, CCPClampIF::kClamp);
    if (pClamp == nullptr || !HangSampleFitting(pStand, pClamp, kClampOnRod))
        return FALSE;
    const LONG xJaws = ptClamp.x + static_cast<LONG>(kJawsAcross * kSampleClampSize.cx);
    // The width is taken as 6 % of the height, 2400 * 60 / 1000 = 144, so the burette starts 72
    // left of the jaws' centre.
    const LONG nWidth = kBuretteHeight * 60 / 1000;
    const POINT ptBurette = {xJaws - nWidth / 2, kBuretteTop};
    // Both points have the same x, so the drag gives a length of 2400 and no width.
    auto* pAcid = DrawSampleApparatus<CCPALAndACIF>(doc, pBoard, ptBurette, POINT{ptBurette.x, ptBurette.y + kBuretteHeight},
                                                    CCPALAndACIF::kAcid);
    // Centred on the same axis as the burette, which ends at 2900 + 2400 = 5300; the flask begins
    // 100 lower, at 5400.
    const POINT ptFlask = {xJaws - kFlaskSize.cx / 2, kBuretteTop + kBuretteHeight + 100};
    auto* pFlask = DrawSampleApparatus<CCPBeakerIF>(doc, pBoard, ptFlask,
                                                    POINT{ptFlask.x + kFlaskSize.cx, ptFlask.y + kFlaskSize.cy},
                                                    static_cast<LONG>(VesselKind::ConicalFlask));
    if (pAcid == nullptr || pFlask == nullptr)
        return FALSE;
    FillWithLiquid(pAcid, kAcid);
    FillWithLiquid(pFlask, kFlaskLiquid);
    return TRUE;
}

// The bent tube is drawn from the first point to the second as the mouse draws it: each end
// snaps onto the point it is pressed or released on.
BOOL AddFastenedTube(CQLDoc& doc, CPgCollect* pBoard)
{
    CPgBase* pFirst = AddSamplePoint(doc, pBoard, kSampleTubePointFirst);
    CPgBase* pSecond = AddSamplePoint(doc, pBoard, kSampleTubePointSecond);
    if (pFirst == nullptr || pSecond == nullptr)
        return FALSE;
    // The scope makes this board the place to look for snap points until the function returns, so
    // it has to stand before the tube is drawn. The site is declared first so that it outlives the
    // scope holding its address.
    CPgBoardsSnapSite site({pBoard});
    CPgSnapSiteScope scope(&site);
    auto* pTube = DrawSampleApparatus<CCPCurveTubeIF>(doc, pBoard, kSampleTubePointFirst, kSampleTubePointSecond);
    if (pTube == nullptr)
        return FALSE;
    Fill(pTube, kGlass);
    // A tube that was drawn but missed one of its points counts as a failure.
    return pTube->GetEndTarget(CCPTubeIF::kFirstEnd) == pFirst && pTube->GetEndTarget(CCPTubeIF::kSecondEnd) == pSecond;
}

// The condenser stands along the ring's gauze, as it follows the ring's direction.
BOOL AddCondenserOnRing(CQLDoc& doc, CPgCollect* pBoard)
{
    if (!AddSampleRingStand(doc, pBoard, kRingStandAt))
        return FALSE;
    // Relies on AddSampleRingStand listing the ring last; if the last object is not a clamp, the
    // cast gives null.
    auto* pRing = dynamic_cast<CCPClampIF*>(PgImplOf(pBoard->GetObjects().back()));
    // The fallback point just lets the drawing go ahead; a null ring is rejected below before it
    // is used.
    const POINT ptRing = pRing != nullptr ? pRing->GetKnobCentre() : POINT{0, 0};
    auto* pCondenser = DrawSampleApparatus<CCPCooltubeIF>(doc, pBoard, ptRing, ptRing);
    if (pRing == nullptr || pCondenser == nullptr)
        return FALSE;
    // Attached first and recomputed afterwards, so that the condenser takes its position from the
    // ring.
    pCondenser->AttachTo(pRing->GetHandle(), *pCondenser->GetAttachRecord());
    pCondenser->Recompute();
    return pCondenser->IsAttached();
}

} // namespace sample_titration

BOOL AddSampleTitration(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_titration;
    if (!AddBuretteOnStand(doc, pBoard))
        return FALSE;
    auto* pAlkaline = DrawSampleApparatus<CCPALAndACIF>(doc, pBoard, kAlkalineFrom, kAlkalineTo, CCPALAndACIF::kAlkaline);
    // Start and end are one point, so the drag gives the pipette a place but no size.
    auto* pPipette = DrawSampleApparatus<CCPBuretteIF>(doc, pBoard, kPipetteAt, kPipetteAt);
    if (pAlkaline == nullptr || pPipette == nullptr)
        return FALSE;
    FillWithLiquid(pAlkaline, kAlkali);
    FillWithLiquid(pPipette, kAlkali);
    if (!AddFastenedTube(doc, pBoard))
        return FALSE;
    auto* pTwoBends = DrawSampleApparatus<CCPCurveDTubeIF>(doc, pBoard, kTwoBendFrom, kTwoBendTo);
    auto* pStraight = DrawSampleApparatus<CCPSingleTubeIF>(doc, pBoard, kStraightFrom, kStraightTo);
    if (pTwoBends == nullptr || pStraight == nullptr)
        return FALSE;
    Fill(pTwoBends, kGlass);
    Fill(pStraight, kGlass);
    return AddCondenserOnRing(doc, pBoard);
}

BOOL AddTitrationBoard(CQLDoc& doc, CRichTextObj& slides, int nPage)
{
    CPgCollect* pBoard = NewHiddenAxesBoard(doc, nPage);
    if (pBoard == nullptr)
        return FALSE;
    if (!AddSampleTitration(doc, pBoard)) {
        // The board has not been placed on the slides yet, so it is destroyed here.
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    return PlaceSampleBoard(slides, pBoard);
}
