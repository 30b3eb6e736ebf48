/*
 * Builds a board of mechanics apparatus by replaying the mouse: each piece is created from a
 * parameter record, listed on the board and dragged from one fixed point to another. Colours,
 * wheel size and liquids are set afterwards on the implementation objects that come back. A piece
 * that cannot be made sends FALSE back up to the board's builder, which destroys the board; a full
 * one is passed on for placing on the page.
 */
#include "samples/SampleDeckMechanics.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "graphics/FillStyle.h"
#include "physics/GPBallIF.h"
#include "physics/GPCarIF.h"
#include "physics/GPClogIF.h"
#include "physics/GPForkIF.h"
#include "physics/GPPoiseIF.h"
#include "physics/GPUTubeIF.h"
#include "physics/GPWallIF.h"
#include "samples/SampleDeckFields.h"
#include "samples/SampleDeckGeometry.h"
#include "samples/SampleDeckMeasure.h"
#include "slides/RichTextObj.h"

namespace sample_mechanics {

constexpr COLORREF kCartBody = RGB(120, 170, 220);
constexpr COLORREF kBallFill = RGB(230, 110, 90);
constexpr COLORREF kSunFill = RGB(255, 214, 64);
constexpr COLORREF kSunRays = RGB(240, 140, 20);
constexpr COLORREF kWeightFill = RGB(150, 150, 160);
constexpr COLORREF kMassFill = RGB(214, 180, 90);
constexpr COLORREF kForkFill = RGB(190, 200, 210);
constexpr COLORREF kWaterFill = RGB(120, 180, 235);
constexpr COLORREF kMercuryFill = RGB(150, 150, 165);

// The apparatus made from its creation record and drawn out as the mouse would draw it.
template <class T>
T* AddApparatus(CQLDoc& doc, CPgCollect* pBoard, POINT ptFrom, POINT ptTo, LONG nVariant)
{
    // The handle goes on the board, but the implementation behind it takes the drag and is what
    // callers get; the cast checks that it really is a T before anything is listed.
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(T::kTypeId);
    params.nOption = nVariant;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    auto* pImpl = dynamic_cast<T*>(PgImplOf(pHandle));
    if (pImpl == nullptr)
        return nullptr;
    pBoard->AppendElement(pHandle);
    (void)pImpl->OnCreateStart(ptFrom.x, ptFrom.y, 0);
    (void)pImpl->OnCreateDrag(ptTo.x, ptTo.y, 0);
    (void)pImpl->OnCreateEnd(ptTo.x, ptTo.y, 0);
    return pImpl;
}

// The wheel handle dragged down until the wheels have the radius.
void SizeWheels(CGPCarIF* pCar, int nRadius)
{
    POINT centres[2], handles[2];
    pCar->GetWheels(pCar->GetCorners(), pCar->GetWheelRadius(), centres, handles);
    PgDragRecord record;
    record.ptStart = record.ptPrevious = handles[0];
    // The handle is pulled to one diameter below the body's corner: with radius 170 that is 340,
    // and from the cart's drag end at 5960 it reaches 6300, the floor's line.
    record.ptCurrent = POINT{handles[0].x, pCar->GetCorners()[3].y + 2 * nRadius};
    // The hit code names the handle being dragged, so it must be set before the reshape begins.
    pCar->SetHitCode(kGPCarWheelHandle);
    pCar->BeginReshape(&record);
    pCar->ReshapeStep(&record);
    pCar->EndReshape(&record);
}

void Fill(CGPPhysicsIF* pApparatus, COLORREF crFill)
{
    const SFillStyle fill(kFillSolid, crFill, 0, -1);
    pApparatus->SetStyleItem(0, &fill);
}

} // namespace sample_mechanics

BOOL AddSampleMechanics(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_mechanics;
    CGPWallIF* pFloor = AddApparatus<CGPWallIF>(doc, pBoard, kSampleFloorFrom, kSampleFloorTo, kPgNoOption);
    // The wall's drag starts at (5600, 6300), where the floor's ends, so the two share a corner.
    CGPWallIF* pWall = AddApparatus<CGPWallIF>(doc, pBoard, kSampleWallFrom, kSampleWallTo, kPgNoOption);
    CGPCarIF* pCart = AddApparatus<CGPCarIF>(doc, pBoard, kSampleCartFrom, kSampleCartTo, kPgNoOption);
    CGPBallIF* pBall = AddApparatus<CGPBallIF>(doc, pBoard, kSampleBallFrom, kSampleBallTo, kGPBallVariantBall);
    CGPBallIF* pSun = AddApparatus<CGPBallIF>(doc, pBoard, kSampleSunFrom, kSampleSunTo, kGPBallVariantSun);
    CGPClogIF* pUpper = AddApparatus<CGPClogIF>(doc, pBoard, kSampleUpperWeightFrom, kSampleUpperWeightTo, kPgNoOption);
    // Same 600 by 800 drag as the upper weight, shifted by 10 and 670, so its top 130 units
    // overlap the upper one's bottom, where the hook is.
    CGPClogIF* pLower = AddApparatus<CGPClogIF>(doc, pBoard, kSampleLowerWeightFrom, kSampleLowerWeightTo, kPgNoOption);
    if (pFloor == nullptr || pWall == nullptr || pCart == nullptr || pBall == nullptr || pSun == nullptr ||
        pUpper == nullptr || pLower == nullptr)
        return FALSE;
    Fill(pUpper, kWeightFill);
    Fill(pLower, kWeightFill);
    // Each mass a third larger than the one before, all standing on the line of the first.
    POINT ptFrom = kSampleMassFrom;
    for (int i = 0; i < kSampleMassCount; ++i) {
        const int nWidth = 300 + 100 * i;
        const int nHeight = nWidth * 4 / 3;
        // The base stays at 5700 + 400 = 6100 while the tops rise: widths 300, 400 and 500 give
        // heights 400, 533 and 666, and left edges 6400, 6800 and 7300.
        const POINT ptTo = {ptFrom.x + nWidth, kSampleMassFrom.y + 400};
        CGPPoiseIF* pMass = AddApparatus<CGPPoiseIF>(doc, pBoard, POINT{ptFrom.x, ptTo.y - nHeight}, ptTo, kPgNoOption);
        if (pMass == nullptr)
            return FALSE;
        Fill(pMass, kMassFill);
        ptFrom.x = ptTo.x + kSampleMassGap;
    }
    CGPForkIF* pFork = AddApparatus<CGPForkIF>(doc, pBoard, kSampleForkFrom, kSampleForkTo, kPgNoOption);
    if (pFork == nullptr)
        return FALSE;
    Fill(pFork, kForkFill);
    SizeWheels(pCart, kSampleWheelRadius);
    pCart->SetCarFlags(kGPCarHubs);
    Fill(pCart, kCartBody);
    Fill(pBall, kBallFill);
    Fill(pSun, kSunFill);
    pSun->GetPolishStyle()->crColor = kSunRays;
    return AddSampleUTube(doc, pBoard) && AddSampleSoundWave(doc, pBoard);
}

// The U-tube with side tubes: mercury in the bend, water above it in the left arm.
BOOL AddSampleUTube(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_mechanics;
    CGPUTubeIF* pTube = AddApparatus<CGPUTubeIF>(doc, pBoard, kSampleUTubeFrom, kSampleUTubeTo, kGPUTubeSideTubes);
    if (pTube == nullptr)
        return FALSE;
    UTUBEPARAM& param = *pTube->GetParam();
    param.segmentCount = 2;
    // Both segments use 0.42 as their common bound, so the liquids meet without a gap; move it in
    // both. The fills below follow the same index order.
    param.segments[0][0] = 0.12;
    param.segments[0][1] = 0.42;
    param.segments[1][0] = 0.42;
    param.segments[1][1] = 0.7;
    pTube->GetLiquidFills()[0] = SFillStyle(kFillSolid, kWaterFill, 0, -1);
    pTube->GetLiquidFills()[1] = SFillStyle(kFillSolid, kMercuryFill, 0, -1);
    // The segments and fills were written straight into the tube's own data, so it has to be
    // recomputed explicitly afterwards.
    pTube->Recompute();
    return TRUE;
}

BOOL AddMechanicsBoard(CQLDoc& doc, CRichTextObj& slides, int nPage)
{
    CPgCollect* pBoard = NewHiddenAxesBoard(doc, nPage);
    if (pBoard == nullptr)
        return FALSE;
    // The instruments are added only when all the apparatus stands; either failure discards the
    // half-filled board.
    if (!AddSampleMechanics(doc, pBoard) || !AddSampleMeasure(doc, pBoard)) {
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    return PlaceSampleBoard(slides, pBoard);
}
