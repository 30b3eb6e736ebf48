/*
 * Puts drawn laboratory apparatus on a board and joins each flame to its lamp. The pieces are
 * drawn first and checked together, then coloured, and only then is the flame attached, since
 * attaching needs both objects. The heating board is filled before it is handed over to the page;
 * the lamp with the five-layer flame goes on a board the caller supplies.
 */
#include "samples/SampleDeckHeating.h"

#include "chemistry/apparatus/CPClipIF.h"
#include "chemistry/apparatus/CPFlameIF.h"
#include "chemistry/apparatus/CPLampIF.h"
#include "chemistry/apparatus/CPPrickIF.h"
#include "framework/ObjCreate.h"
#include "graphics/FillStyle.h"
#include "samples/SampleDeckGeometry.h"
#include "samples/SampleDrawnApparatus.h"
#include "slides/RichTextObj.h"

namespace sample_heating {

constexpr COLORREF kAlcohol = RGB(170, 210, 250);
constexpr COLORREF kWood = RGB(222, 184, 135);
constexpr COLORREF kRubber = RGB(150, 150, 158);
constexpr COLORREF kGlass = RGB(232, 244, 252);
// Style item 0 fills a flame's outer layer; the burner's cone and the drop stay white.
constexpr COLORREF kOuterFlame = RGB(255, 214, 120);

void Fill(CPgInterface* pApparatus, COLORREF crFill)
{
    const SFillStyle fill(kFillSolid, crFill, 0, -1);
    pApparatus->SetStyleItem(0, &fill);
}

// The flame is dragged with its foot onto the lamp's connection point, as the user drops it.
BOOL LightLamp(CCPLampIF* pLamp, CCPFlameIF* pFlame)
{
    // Works on a copy of the flame's attach record: the search is handed the copy, and AttachTo
    // receives it afterwards with the target, so both calls must use the same record.
    GPAttachRecord record = *pFlame->GetAttachRecord();
    CPgBase* pTarget = pLamp->FindAttachTarget(kGPAttachPoint, pLamp->GetFlamePoint(), &record);
    if (pTarget == nullptr)
        return FALSE;
    pFlame->AttachTo(pTarget, record);
    pFlame->Recompute();
    // The flame itself is asked for the result, so a target that was found but did not take the
    // flame still gives FALSE.
    return pFlame->IsAttached();
}

} // namespace sample_heating

BOOL AddSampleLabLamp(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_heating;
    auto* pLamp = DrawSampleApparatus<CCPLampIF>(doc, pBoard, kSampleLabLampFrom, kSampleLabLampTo, CCPLampIF::kAlcoholLamp);
    auto* pFlame = DrawSampleApparatus<CCPFlameIF>(doc, pBoard, kSampleLabFlameFrom, kSampleLabFlameTo, CCPFlameIF::kFiveLayers);
    if (pLamp == nullptr || pFlame == nullptr)
        return FALSE;
    Fill(pLamp, kAlcohol);
    Fill(pFlame, kOuterFlame);
    return LightLamp(pLamp, pFlame);
}

BOOL AddSampleHeating(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_heating;
    auto* pBurner = DrawSampleApparatus<CCPLampIF>(doc, pBoard, kSampleBurnerFrom, kSampleBurnerTo, CCPLampIF::kBlastBurner);
    auto* pFlame =
        DrawSampleApparatus<CCPFlameIF>(doc, pBoard, kSampleBurnerFlameFrom, kSampleBurnerFlameTo, CCPFlameIF::kBurnerFlame);
    auto* pHolder = DrawSampleApparatus<CCPClipIF>(doc, pBoard, kSampleHolderFrom, kSampleHolderTo, CCPClipIF::kTubeHolder);
    auto* pHose = DrawSampleApparatus<CCPClipIF>(doc, pBoard, kSampleHoseClampFrom, kSampleHoseClampTo, CCPClipIF::kHoseClamp);
    auto* pDrop = DrawSampleApparatus<CCPFlameIF>(doc, pBoard, kSampleDropFrom, kSampleDropTo, CCPFlameIF::kWaterDrop);
    auto* pTube = DrawSampleApparatus<CCPPrickIF>(doc, pBoard, kSamplePointedTubeFrom, kSamplePointedTubeTo);
    if (pBurner == nullptr || pFlame == nullptr || pHolder == nullptr || pHose == nullptr || pDrop == nullptr ||
        pTube == nullptr)
        return FALSE;
    Fill(pBurner, kAlcohol);
    Fill(pHolder, kWood);
    Fill(pHose, kRubber);
    Fill(pTube, kGlass);
    // The stand is added only once the flame is attached; a flame that fails to attach skips it,
    // and the FALSE makes the caller drop the whole board.
    return LightLamp(pBurner, pFlame) && AddSampleRingStand(doc, pBoard, kSampleRingStandAt);
}

BOOL AddHeatingBoard(CQLDoc& doc, CRichTextObj& slides, int nPage)
{
    CPgCollect* pBoard = NewHiddenAxesBoard(doc, nPage);
    if (pBoard == nullptr)
        return FALSE;
    if (!AddSampleHeating(doc, pBoard)) {
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    // From here the board is PlaceSampleBoard's to destroy when the page refuses it, so a failure
    // must not destroy it again.
    return PlaceSampleBoard(slides, pBoard);
}
