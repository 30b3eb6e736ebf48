// The chemistry apparatus exports of the vessels, burettes, rods and stands: each shows the tree
// sheet over the host's record with the line, fill, rotation, switch and size pages its kind
// has. The pages write the host's records while the user works and put them back on Cancel.

#include <algorithm>
#include <initializer_list>

#include "dialoglib/ApparatusExportSheet.h"
#include "dialoglib/CPAttrRecords.h"
#include "dialoglib/OrvaneExport.h"

namespace cp_attrib_exports {

// Caption ids. One id may serve several places: 5066 names both the drying tube's desiccant fill
// page and the switch that shows it, and 5059 both the gauze's line page and its size field.
constexpr UINT kIdsLiquidFillSwitch = 5047;
constexpr UINT kIdsStopcock = 5054;
constexpr UINT kIdsBulbSolidLine = 5057;
constexpr UINT kIdsBulb = 5058;
constexpr UINT kIdsGauze = 5059;
constexpr UINT kIdsClamp = 5060;
constexpr UINT kIdsSteamTube = 5061;
constexpr UINT kIdsDesiccant = 5066;
constexpr UINT kIdsWick = 5074;
constexpr UINT kIdsRod = 5075;
constexpr UINT kIdsBase = 5076;
constexpr UINT kIdsParticles = 5077;
constexpr UINT kIdsTubeAndPiston = 5078;
constexpr UINT kIdsBottomStopper = 5079;
constexpr UINT kIdsNeckRatio = 5171;
constexpr UINT kIdsHead = 5337;

// The glass vessels' kinds: which have no stopper, which a neck-width ratio, which scale lines.
constexpr BYTE kVesselsWithoutStopper[] = {1, 7, 8, 9, 10, 12};
// None of these kinds is in the list above, so a vessel with a neck ratio also gets its stopper
// pages.
constexpr BYTE kVesselsWithNeck[] = {2, 4, 5, 6};
// Kind 7 is also in the list without stoppers, so it gets the scale line caption but no stopper
// switch or fill.
constexpr BYTE kVesselWithScale = 7;
// From here on, the kind and size constants are byte offsets into the shape record, whose layout
// belongs to the host. Each holds for one apparatus only: the kind is at byte 0 for vessels, byte
// 1 for rods and byte 8 for lamps.
constexpr size_t kVesselKind = 0;
constexpr size_t kProducerTubeRadius = 20;
constexpr size_t kLampKind = 8;
constexpr BYTE kLampWithoutWick = 1;
constexpr size_t kRodKind = 1;
constexpr BYTE kPlainRod = 0;
constexpr BYTE kThermometer = 2;
constexpr size_t kGauzeSize = 40;

bool IsOneOf(BYTE byKind, std::initializer_list<BYTE> kinds)
{
    return std::find(kinds.begin(), kinds.end(), byKind) != kinds.end();
}

// Takes the named kind tables by reference and deduces their length, so a kind added to a table
// needs no change here.
template <size_t N>
bool IsOneOf(BYTE byKind, const BYTE (&kinds)[N])
{
    return std::find(std::begin(kinds), std::end(kinds), byKind) != std::end(kinds);
}

// Outline and 3-D line as the first two line pages.
void AddOutlineAndSolidLine(CApparatusExportSheet& sheet, LineAttr* pOutline, LineAttr* pSolidLine)
{
    // Meant for apparatus that offer both lines under fixed captions. Exports whose second line is
    // left out, or depends on the kind, add the outline themselves.
    sheet.AddLine(pOutline, kIdsOutlineCaption);
    sheet.AddLine(pSolidLine, kIdsSolidLineCaption);
}

// Background, then liquid with its border.
void AddBackgroundAndLiquid(CApparatusExportSheet& sheet, SFillStyle* pBackground, SFillStyle* pLiquid,
                            SFillBorder* pBorder)
{
    sheet.AddFill(pBackground, kIdsBackgroundCaption);
    // Only the liquid is given the border record; the background page goes without one.
    sheet.AddFill(pLiquid, kIdsLiquidCaption, pBorder);
}

// The burette, the acid and alkaline burettes and the dropper differ in their third line and
// fourth fill; the burettes' stopcock shares the liquid's border.
int ShowBuretteSheet(KRVDLG_CP_BURETTE_ATTR* pAttr, UINT nThirdLine, UINT nFourthFill, SFillBorder* pFourthBorder)
{
    // Reads the record straight away, so callers must have ruled out a null pointer first, as the
    // three burette exports do.
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    AddOutlineAndSolidLine(sheet, pAttr->pOutline, pAttr->pSolidLine);
    // A caption id of 0 means there is no third line. The dropper passes 0, and its pThirdLine is
    // then never handed to the sheet.
    if (nThirdLine != 0)
        sheet.AddLine(pAttr->pThirdLine, nThirdLine);
    AddBackgroundAndLiquid(sheet, pAttr->pBackground, pAttr->pLiquid, pAttr->pLiquidBorder);
    // For the stopcock this is the very border record the liquid page already holds, so both pages
    // work on one border. The rubber bulb passes null.
    sheet.AddFill(pAttr->pFourthFill, nFourthFill, pFourthBorder);
    sheet.AddRotationPage(pAttr->pRotation);
    return sheet.Run();
}

} // namespace cp_attrib_exports

using namespace cp_attrib_exports;

// The vessel kind decides the pages. Kind 2 gets a stopper switch, a stopper fill and a neck
// ratio; kind 3 gets the stopper pages without the ratio; kind 1 gets neither.
KRVDLG_EXPORT int KRVDLGGetCPBeakerAttr(KRVDLG_CP_BEAKER_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    const BYTE byKind = ShapeByte(pAttr->pShape, kVesselKind);
    const bool bStopper = !IsOneOf(byKind, kVesselsWithoutStopper);
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    sheet.AddLine(pAttr->pOutline, kIdsOutlineCaption);
    // The same line record serves every kind; only its caption changes, to the scale line's for
    // kind 7.
    sheet.AddLine(pAttr->pSolidLine, byKind == kVesselWithScale ? kIdsScaleLineCaption : kIdsSolidLineCaption);
    AddBackgroundAndLiquid(sheet, pAttr->pBackground, pAttr->pLiquid, pAttr->pLiquidBorder);
    sheet.AddRotationPage(pAttr->pRotation);
    // The switch and the fill are added together, so a kind without a stopper shows no trace of
    // one and its two stopper pointers go unused.
    if (bStopper) {
        sheet.AddSwitches({{kIdsStopperCaption, pAttr->pStopperShown}});
        sheet.AddFill(pAttr->pStopper, kIdsStopperCaption);
    }
    // The record holds the ratio times 100, so 150 stands for 1.50, which is why the field's
    // format has two decimals.
    if (IsOneOf(byKind, kVesselsWithNeck))
        sheet.AddFields({{kIdsNeckRatio, pAttr->pNeckRatio, 0, u"%.2f "}});
    return sheet.Run();
}

// The container and the filler are one function.
KRVDLG_EXPORT int KRVDLGGetCPContainerAttr(KRVDLG_CP_CONTAINER_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    AddOutlineAndSolidLine(sheet, pAttr->pOutline, pAttr->pSolidLine);
    AddBackgroundAndLiquid(sheet, pAttr->pBackground, pAttr->pLiquid, pAttr->pLiquidBorder);
    sheet.AddFill(pAttr->pStopper, kIdsStopperCaption);
    sheet.AddRotationPage(pAttr->pRotation);
    // Each entry pairs a caption with the host's own int, so the order here is free of the
    // record's order, where pLiquidFill comes first.
    sheet.AddSwitches({{kIdsStopperCaption, pAttr->pStopperShown},
                       {kIdsDrawSolidLine, pAttr->pDrawSolidLine},
                       {kIdsLiquidFillSwitch, pAttr->pLiquidFill}});
    return sheet.Run();
}
// A second exported name for the same code, which works only while both record types are the same
// struct. If the filler ever needs its own fields, it needs its own function. The alias names its
// target by symbol, so the target must keep C linkage and stay in this source file.
extern "C" __attribute__((visibility("default"), alias("KRVDLGGetCPContainerAttr"))) int
KRVDLGGetCPFillerAttr(KRVDLG_CP_FILLER_ATTR* pAttr);

// The row carries a 3-D line, but no page is added for it, so AddOutlineAndSolidLine is not used
// here.
KRVDLG_EXPORT int KRVDLGGetCPCooltubeAttr(KRVDLG_CP_COOLTUBE_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    sheet.AddLine(pAttr->pOutline, kIdsOutlineCaption);
    sheet.AddFill(pAttr->pBackground, kIdsBackgroundCaption);
    sheet.AddFill(pAttr->pSteamTube, kIdsSteamTube);
    sheet.AddFill(pAttr->pStopper, kIdsStopperCaption);
    sheet.AddRotationPage(pAttr->pRotation);
    sheet.AddSwitches({{kIdsStopperCaption, pAttr->pStopperShown}});
    return sheet.Run();
}

// Has the most switches of these exports: particles, tube with piston, bottom stopper, 3-D line
// and liquid. The particles and the stopper have fill pages as well.
KRVDLG_EXPORT int KRVDLGGetCPProducerAttr(KRVDLG_CP_PRODUCER_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    AddOutlineAndSolidLine(sheet, pAttr->pOutline, pAttr->pSolidLine);
    AddBackgroundAndLiquid(sheet, pAttr->pBackground, pAttr->pLiquid, pAttr->pLiquidBorder);
    sheet.AddFill(pAttr->pParticles, kIdsParticles);
    sheet.AddFill(pAttr->pStopper, kIdsStopperCaption);
    sheet.AddSwitches({{kIdsParticles, pAttr->pParticlesShown},
                       {kIdsTubeAndPiston, pAttr->pTubeAndPiston},
                       {kIdsBottomStopper, pAttr->pBottomStopper},
                       {kIdsDrawSolidLine, pAttr->pDrawSolidLine},
                       {kIdsLiquidFillSwitch, pAttr->pLiquidFill}});
    // The radius has no pointer of its own in the row; it is the int at byte 20 of the shape
    // record.
    sheet.AddFields({LengthField(kIdsTubeRadius, ShapeInt(pAttr->pShape, kProducerTubeRadius))});
    return sheet.Run();
}

// The two switches in the row, liquid fill and 3-D line, are not offered, so this sheet has only
// line and fill pages and no rotation.
KRVDLG_EXPORT int KRVDLGGetCPLampAttr(KRVDLG_CP_LAMP_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    AddOutlineAndSolidLine(sheet, pAttr->pOutline, pAttr->pSolidLine);
    AddBackgroundAndLiquid(sheet, pAttr->pBackground, pAttr->pLiquid, pAttr->pLiquidBorder);
    // Lamp kind 1 skips both wick pages. For other kinds the line page and the fill page carry the
    // same caption, 5074.
    if (ShapeByte(pAttr->pShape, kLampKind) != kLampWithoutWick) {
        sheet.AddLine(pAttr->pWickLine, kIdsWick);
        sheet.AddFill(pAttr->pWickFill, kIdsWick);
    }
    return sheet.Run();
}

// Third line is the bulb's 3-D line and fourth fill the bulb, which has no border.
KRVDLG_EXPORT int KRVDLGGetCPBuretteAttr(KRVDLG_CP_BURETTE_ATTR* pAttr)
{
    return pAttr != nullptr ? ShowBuretteSheet(pAttr, kIdsBulbSolidLine, kIdsBulb, nullptr) : 0;
}

// Third line is the scale and fourth fill the stopcock, which is passed the liquid's border.
KRVDLG_EXPORT int KRVDLGGetCPALAndACAttr(KRVDLG_CP_ALANDAC_ATTR* pAttr)
{
    return pAttr != nullptr ? ShowBuretteSheet(pAttr, kIdsScaleLineCaption, kIdsStopcock, pAttr->pLiquidBorder) : 0;
}

// No third line; the fourth fill is the bulb, captioned as on the burette.
KRVDLG_EXPORT int KRVDLGGetCPRgntBrttAttr(KRVDLG_CP_RGNTBRTT_ATTR* pAttr)
{
    return pAttr != nullptr ? ShowBuretteSheet(pAttr, 0, kIdsBulb, nullptr) : 0;
}

// Outline, background and rotation are common to all kinds. Kind 0 adds the 3-D line, kind 2 the
// scale line and the liquid, and a kind such as 1 stays with the common three.
KRVDLG_EXPORT int KRVDLGGetCPWandAttr(KRVDLG_CP_WAND_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    const BYTE byKind = ShapeByte(pAttr->pShape, kRodKind);
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    sheet.AddLine(pAttr->pOutline, kIdsOutlineCaption);
    sheet.AddFill(pAttr->pBackground, kIdsBackgroundCaption);
    sheet.AddRotationPage(pAttr->pRotation);
    if (byKind == kPlainRod)
        sheet.AddLine(pAttr->pSolidLine, kIdsSolidLineCaption);
    if (byKind == kThermometer) {
        sheet.AddLine(pAttr->pScaleLine, kIdsScaleLineCaption);
        // This liquid page takes caption 5047, the id the container and the gas generator use for
        // their liquid switch, rather than the shared liquid caption.
        sheet.AddFill(pAttr->pLiquid, kIdsLiquidFillSwitch);
    }
    return sheet.Run();
}

// Desiccant and stopper each have a fill page and a switch under the same caption. The row's 3-D
// line is not offered.
KRVDLG_EXPORT int KRVDLGGetCPDrytubeAttr(KRVDLG_CP_DRYTUBE_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    sheet.AddLine(pAttr->pOutline, kIdsOutlineCaption);
    sheet.AddFill(pAttr->pBackground, kIdsBackgroundCaption);
    sheet.AddFill(pAttr->pDesiccant, kIdsDesiccant);
    sheet.AddFill(pAttr->pStopper, kIdsStopperCaption);
    sheet.AddRotationPage(pAttr->pRotation);
    sheet.AddSwitches({{kIdsDesiccant, pAttr->pDesiccantShown}, {kIdsStopperCaption, pAttr->pStopperShown}});
    return sheet.Run();
}

// The row's switch is not offered, so the shared helper gets only the two lines, the background
// and the rotation.
KRVDLG_EXPORT int KRVDLGGetCPFlumeAttr(KRVDLG_CP_FLUME_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    return ShowOutlineSolidBackgroundSheet(pAttr->dwEngineContext, pAttr->pOutline, pAttr->pSolidLine, pAttr->pBackground,
                                           pAttr->pRotation);
}

// The scoop's body is also the wooden block's export.
KRVDLG_EXPORT int KRVDLGGetCPScoopAttr(KRVDLG_CP_SCOOP_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    return ShowOutlineSolidBackgroundSheet(pAttr->dwEngineContext, pAttr->pOutline, pAttr->pSolidLine, pAttr->pBackground,
                                           pAttr->pRotation);
}
// The wooden block can share the scoop's code because both record names stand for the water
// trough's struct.
extern "C" __attribute__((visibility("default"), alias("KRVDLGGetCPScoopAttr"))) int
KRVDLGGetGPWoodAttr(KRVDLG_GP_WOOD_ATTR* pAttr);

// The row has no 3-D line, so the helper without one is used, with the background as its single
// fill.
KRVDLG_EXPORT int KRVDLGGetCPBurnSpoonAttr(KRVDLG_CP_BURNSPOON_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    return ShowOutlineFillSheet(pAttr->dwEngineContext, pAttr->pOutline, pAttr->pBackground, kIdsBackgroundCaption,
                                pAttr->pRotation);
}
// The dish shares this code on the same terms: its record name is another name for the burning
// spoon's struct.
extern "C" __attribute__((visibility("default"), alias("KRVDLGGetCPBurnSpoonAttr"))) int
KRVDLGGetCPDishAttr(KRVDLG_CP_DISH_ATTR* pAttr);

// The liquid and 3-D line switches in the row are not offered; the sheet ends with the rotation.
KRVDLG_EXPORT int KRVDLGGetCPShiJiPingAttr(KRVDLG_CP_SHIJIPING_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    AddOutlineAndSolidLine(sheet, pAttr->pOutline, pAttr->pSolidLine);
    AddBackgroundAndLiquid(sheet, pAttr->pBackground, pAttr->pLiquid, pAttr->pLiquidBorder);
    sheet.AddRotationPage(pAttr->pRotation);
    return sheet.Run();
}

// The usual lines and liquid, plus fills for the head and the stopper. An unread word sits between
// the lines and the background in this row, so its offsets differ from those of similar records.
KRVDLG_EXPORT int KRVDLGGetCPPrickFillerAttr(KRVDLG_CP_PRICKFILLER_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    AddOutlineAndSolidLine(sheet, pAttr->pOutline, pAttr->pSolidLine);
    AddBackgroundAndLiquid(sheet, pAttr->pBackground, pAttr->pLiquid, pAttr->pLiquidBorder);
    sheet.AddFill(pAttr->pHead, kIdsHead);
    sheet.AddFill(pAttr->pStopper, kIdsStopperCaption);
    sheet.AddRotationPage(pAttr->pRotation);
    return sheet.Run();
}

// The base and the rod each have their own fill in place of a background, and the row has no
// rotation.
KRVDLG_EXPORT int KRVDLGGetCPPlatformAttr(KRVDLG_CP_PLATFORM_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    sheet.AddLine(pAttr->pOutline, kIdsOutlineCaption);
    sheet.AddFill(pAttr->pBase, kIdsBase);
    sheet.AddFill(pAttr->pRod, kIdsRod);
    return sheet.Run();
}

// The gauze is described in two places: its line through a pointer in the row, its size as the int
// at byte 40 of the shape record.
KRVDLG_EXPORT int KRVDLGGetCPClampAttr(KRVDLG_CP_CLAMP_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    sheet.AddLine(pAttr->pOutline, kIdsOutlineCaption);
    sheet.AddFill(pAttr->pBackground, kIdsBackgroundCaption);
    sheet.AddLine(pAttr->pGauze, kIdsGauze);
    sheet.AddFill(pAttr->pClamp, kIdsClamp);
    sheet.AddRotationPage(pAttr->pRotation);
    sheet.AddFields({LengthField(kIdsGauze, ShapeInt(pAttr->pShape, kGauzeSize))});
    return sheet.Run();
}
