/*
 * Draws a board of laboratory apparatus and places it on a slide. AddApparatusBoard prepares the
 * board, AddSampleApparatus fills it, and the finished board goes to the slides only if every
 * piece could be made. Single pieces go through DrawApparatus, which imitates a mouse drag between
 * two points, and DrawVessel adds what the glass vessels need on top of that. Positions and sizes
 * come from constants declared elsewhere, so moving a piece means changing its pair of points.
 */
#include "samples/SampleDeckApparatus.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "app/QLDoc.h"
#include "chemistry/apparatus/CPBeakerIF.h"
#include "chemistry/apparatus/CPBurnSpoonIF.h"
#include "chemistry/apparatus/CPDishIF.h"
#include "chemistry/apparatus/CPDrytubeIF.h"
#include "framework/ObjCreate.h"
#include "graphics/FillStyle.h"
#include "samples/SampleDeckGeometry.h"
#include "samples/SampleDeckStands.h"
#include "samples/SampleDeckHeating.h"
#include "slides/RichTextObj.h"

namespace sample_apparatus {

constexpr COLORREF kGlassFill = RGB(232, 244, 252);
constexpr COLORREF kPorcelainFill = RGB(250, 246, 236);
constexpr COLORREF kSpoonFill = RGB(200, 200, 204);
constexpr COLORREF kWaterFill = RGB(150, 200, 240);
constexpr COLORREF kCorkFill = RGB(196, 150, 100);

// An apparatus of the class drawn out from ptFrom to ptTo, its body filled with the colour.
CPgInterface* DrawApparatus(CQLDoc& doc, CPgCollect* pBoard, WORD wClass, LONG nOption, POINT ptFrom, POINT ptTo,
                            COLORREF crFill)
{
    // The press point is given twice, here for the creation and again in OnCreateStart, and both
    // must be ptFrom.
    PgCreateParams params;
    params.wImplClass = wClass;
    params.nOption = nOption;
    params.ptClick = ptFrom;
    // The handle is what the board lists, while the implementation behind it takes the drag and
    // the styles. A null handle or one without the right implementation ends up as a null result.
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    CPgInterface* pImpl = PgImplOf(pHandle);
    if (pImpl == nullptr)
        return nullptr;
    // The piece joins the board before the drag is played, so it already belongs there while it
    // takes its size.
    pBoard->AppendElement(pHandle);
    (void)pImpl->OnCreateStart(ptFrom.x, ptFrom.y, 0);
    (void)pImpl->OnCreateDrag(ptTo.x, ptTo.y, 0);
    (void)pImpl->OnCreateEnd(ptTo.x, ptTo.y, 0);
    const SFillStyle fill(kFillSolid, crFill, 0, -1);
    // For these two classes crFill has no effect. Beakers get their separate glass, liquid and
    // cork fills in DrawVessel.
    if (wClass != CCPDrytubeIF::kTypeId && wClass != CCPBeakerIF::kTypeId)
        pImpl->SetStyleItem(0, &fill);
    return pImpl;
}

// A kind of glass vessel, the two ends of the drag that sizes it, and the flags for the parts it
// shows.
struct SampleVessel {
    VesselKind kind;
    POINT ptFrom;
    POINT ptTo;
    BYTE byFlags;
};
constexpr BYTE kPolished = kVesselPolish;
constexpr SampleVessel kSampleVessels[] = {
    {VesselKind::Beaker, kSampleBeakerFrom, kSampleBeakerTo, kVesselLiquid | kPolished},
    {VesselKind::TestTube, kSampleTestTubeFrom, kSampleTestTubeTo, kVesselLiquid | kPolished | kVesselStopper},
    {VesselKind::ConicalFlask, kSampleConicalFlaskFrom, kSampleConicalFlaskTo, kVesselLiquid | kPolished},
    {VesselKind::MeasuringCylinder, kSampleCylinderFrom, kSampleCylinderTo, kVesselLiquid},
    {VesselKind::GasJar, kSampleGasJarFrom, kSampleGasJarTo, kPolished},
    {VesselKind::Funnel, kSampleFunnelFrom, kSampleFunnelTo, kPolished},
    {VesselKind::RoundFlask, kSampleRoundFlaskFrom, kSampleRoundFlaskTo, kVesselLiquid | kPolished},
};

// A glass vessel of the kind drawn out as the mouse would, with its glass, water and cork
// colours and the parts the flags show.
BOOL DrawVessel(CQLDoc& doc, CPgCollect* pBoard, const SampleVessel& vessel)
{
    // The vessel kinds share one class and are told apart by the option, which carries the kind.
    // The cast also turns a failed drawing into null, so one test is enough.
    auto* pVessel = dynamic_cast<CCPBeakerIF*>(DrawApparatus(doc, pBoard, CCPBeakerIF::kTypeId,
                                                             static_cast<LONG>(vessel.kind), vessel.ptFrom,
                                                             vessel.ptTo, kGlassFill));
    if (pVessel == nullptr)
        return FALSE;
    pVessel->SetApparatusFlags(vessel.byFlags);
    pVessel->BackgroundFill() = SFillStyle(kFillSolid, kGlassFill, 0, -1);
    // Liquid and cork colours are set for every vessel, even where the flags leave those parts
    // out; the flags alone decide what is shown.
    pVessel->LiquidFill() = SFillStyle(kFillSolid, kWaterFill, 0, -1);
    pVessel->PlugFill() = SFillStyle(kFillSolid, kCorkFill, 0, -1);
    // Only the beaker has its level set here; the other vessels with liquid keep the level they
    // were created with.
    if (vessel.kind == VesselKind::Beaker)
        pVessel->SetLevelPercent(kSampleBeakerLevel);
    return TRUE;
}

} // namespace sample_apparatus

BOOL AddSampleApparatus(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_apparatus;
    CPgInterface* pSpoon = DrawApparatus(doc, pBoard, CCPBurnSpoonIF::kTypeId, kPgNoOption, kSampleSpoonFrom,
                                         kSampleSpoonTo, kSpoonFill);
    CPgInterface* pDish = DrawApparatus(doc, pBoard, CCPDishIF::kTypeId, CCPDishIF::kEvaporatingDish,
                                        kSampleEvaporatingDishFrom, kSampleEvaporatingDishTo, kPorcelainFill);
    CPgInterface* pGlass = DrawApparatus(doc, pBoard, CCPDishIF::kTypeId, CCPDishIF::kWatchGlass, kSampleWatchGlassFrom,
                                         kSampleWatchGlassTo, kGlassFill);
    CPgInterface* pTube = DrawApparatus(doc, pBoard, CCPDrytubeIF::kTypeId, kPgNoOption, kSampleDryingTubeFrom,
                                        kSampleDryingTubeTo, kGlassFill);
    // The four pieces are tested together, so a failure of the first does not stop the other three
    // from being drawn.
    if (pSpoon == nullptr || pDish == nullptr || pGlass == nullptr || pTube == nullptr)
        return FALSE;
    if (!AddSampleTrough(doc, pBoard) || !AddSampleLabStand(doc, pBoard))
        return FALSE;
    for (const SampleVessel& vessel : kSampleVessels) {
        if (!DrawVessel(doc, pBoard, vessel))
            return FALSE;
    }
    // rc refers to the spoon's own bounds. The centre is worked out from it before RotateBy runs,
    // so the turn is about the middle of the unturned spoon.
    const RECT& rc = pSpoon->BoundRect();
    pSpoon->RotateBy(kSampleSpoonRotation, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    return AddSampleLabLamp(doc, pBoard);
}

BOOL AddApparatusBoard(CQLDoc& doc, CRichTextObj& slides, int nPage)
{
    CPgCollect* pBoard = NewHiddenAxesBoard(doc, nPage);
    if (pBoard == nullptr)
        return FALSE;
    pBoard->SetRect(kSampleApparatusBoardFrame);
    // Follows SetRect and comes before any drawing, so that the pieces are drawn with the mapping
    // of the new frame.
    pBoard->UpdateMapping();
    if (!AddSampleApparatus(doc, pBoard)) {
        // Until PlaceSampleBoard is called the board belongs to this function, so a board that
        // could not be filled is destroyed here and never reaches the slide.
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    return PlaceSampleBoard(slides, pBoard);
}
