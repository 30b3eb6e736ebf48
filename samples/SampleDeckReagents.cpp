/*
 * Fills a board with laboratory vessels and places it on a page. The vessels are all drawn first,
 * one check then makes sure that none is null, and after that the levels, fills and flags are set.
 * The board is filled completely before it is placed.
 */
#include "samples/SampleDeckReagents.h"

#include "chemistry/apparatus/CPContainerIF.h"
#include "chemistry/apparatus/CPFillerIF.h"
#include "chemistry/apparatus/CPPrickFillerIF.h"
#include "chemistry/apparatus/CPRgntBrttIF.h"
#include "chemistry/apparatus/CPScoopIF.h"
#include "chemistry/apparatus/CPShiJiPingIF.h"
#include "framework/ObjCreate.h"
#include "graphics/FillStyle.h"
#include "samples/SampleDeckGeometry.h"
#include "samples/SampleDrawnApparatus.h"
#include "slides/RichTextObj.h"

namespace sample_reagents {

constexpr COLORREF kCopperSulphate = RGB(70, 140, 230);
constexpr COLORREF kIodine = RGB(200, 120, 40);
constexpr COLORREF kPermanganate = RGB(170, 40, 150);
constexpr COLORREF kWater = RGB(150, 200, 245);
constexpr COLORREF kBrine = RGB(120, 200, 160);
constexpr COLORREF kSteel = RGB(200, 204, 210);

// Sets style item 0, which holds the liquid's fill on the vessels passed here; on the spoon the
// same item takes the steel fill.
void FillLiquid(CPgInterface* pVessel, COLORREF crLiquid)
{
    const SFillStyle fill(kFillSolid, crLiquid, 0, -1);
    pVessel->SetStyleItem(0, &fill);
}

// For classes that name their type id as kClassTypeId, which is passed on explicitly; the other
// vessels call DrawSampleApparatus without an id.
template <class T>
T* DrawVessel(CQLDoc& doc, CPgCollect* pBoard, POINT ptFrom, POINT ptTo)
{
    return DrawSampleApparatusOfClass<T>(doc, pBoard, T::kClassTypeId, ptFrom, ptTo);
}

} // namespace sample_reagents

BOOL AddSampleReagents(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_reagents;
    auto* pConical = DrawVessel<CCPPrickFillerIF>(doc, pBoard, kSampleConicalFunnelFrom, kSampleConicalFunnelTo);
    auto* pDropper = DrawVessel<CCPRgntBrttIF>(doc, pBoard, kSampleDropperFrom, kSampleDropperTo);
    auto* pBottle = DrawVessel<CCPShiJiPingIF>(doc, pBoard, kSampleBottleFrom, kSampleBottleTo);
    auto* pSeparating =
        DrawSampleApparatus<CCPFillerIF>(doc, pBoard, kSampleSeparatingFunnelFrom, kSampleSeparatingFunnelTo);
    auto* pFlask = DrawSampleApparatus<CCPContainerIF>(doc, pBoard, kSampleFlaskFrom, kSampleFlaskTo);
    auto* pSpoon = DrawSampleApparatus<CCPScoopIF>(doc, pBoard, kSampleMedicineSpoonFrom, kSampleMedicineSpoonTo);
    auto* pTurned = DrawVessel<CCPShiJiPingIF>(doc, pBoard, kSampleTurnedBottleFrom, kSampleTurnedBottleTo);
    if (pConical == nullptr || pDropper == nullptr || pBottle == nullptr || pSeparating == nullptr ||
        pFlask == nullptr || pSpoon == nullptr || pTurned == nullptr)
        return FALSE;
    pConical->SetLevelRatio(0.3);
    FillLiquid(pConical, kIodine);
    // The dropper's glass is painted over its liquid unless it takes no fill.
    pDropper->SetBackgroundFill(SFillStyle(kFillNone, 0, 0, -1));
    pDropper->SetLevelRatio(0.7);
    FillLiquid(pDropper, kCopperSulphate);
    pBottle->SetLevelRatio(0.45);
    FillLiquid(pBottle, kCopperSulphate);
    // The liquid flag is added to the flags already set, so the others are kept. The cast is
    // needed because the OR yields an int.
    pSeparating->SetApparatusFlags(static_cast<BYTE>(pSeparating->GetApparatusFlags() | kCPFlagLiquid));
    pSeparating->SetLevelRatio(0.15);
    FillLiquid(pSeparating, kBrine);
    pFlask->SetApparatusFlags(static_cast<BYTE>(pFlask->GetApparatusFlags() | kCPFlagLiquid | kCPFlagVesselStopper));
    pFlask->SetLevelRatio(0.3);
    FillLiquid(pFlask, kWater);
    const SFillStyle steel(kFillSolid, kSteel, 0, -1);
    pSpoon->SetStyleItem(0, &steel);
    pTurned->SetLevelRatio(0.5);
    FillLiquid(pTurned, kPermanganate);
    // The bottle turns about the middle of its bounding box, so the box is read before the turn.
    // For a box from 7000 to 8000 across, the pivot's x is (7000 + 8000) / 2 = 7500.
    RECT rc;
    pTurned->GetBoundRect(&rc);
    pTurned->RotateBy(kSampleTurnedBottleAngle, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    return TRUE;
}

BOOL AddReagentsBoard(CQLDoc& doc, CRichTextObj& slides, int nPage)
{
    CPgCollect* pBoard = NewHiddenAxesBoard(doc, nPage);
    if (pBoard == nullptr)
        return FALSE;
    if (!AddSampleReagents(doc, pBoard)) {
        // The board is not on a page yet, so it has to be destroyed here, along with whatever was
        // already drawn on it.
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    return PlaceSampleBoard(slides, pBoard);
}
