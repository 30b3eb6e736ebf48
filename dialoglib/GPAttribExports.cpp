// The physics apparatus exports of the circuit symbols, fields, coils, dials and the U-tube: each
// shows the tree sheet with the symbol's own type page (bound to the host's record of that page)
// beside the shared pages. The type pages edit their records in place and put them back on
// Cancel; the component export moves its code between the forms with and without short lines
// after OK.

#include <memory>

#include "dialoglib/ApparatusExportSheet.h"
#include "dialoglib/ComponentCodeRule.h"
#include "dialoglib/GPAttrRecords.h"
#include "dialoglib/OrvaneExport.h"
#include "dialoglib/KrvEleLightPage.h"
#include "graphics/PageUtubeDlg.h"
#include "physics/GPEBellIF.h"
#include "physics/PageDialPlateDlg.h"
#include "physics/PageESourceDlg.h"
#include "physics/PageEleBellDlg.h"
#include "physics/PageMagneticField.h"
#include "physics/PageResistanceDlg.h"
#include "physics/PageSwitchDlg.h"

namespace gp_attrib_exports {

// The library's templates of the type pages.
constexpr UINT kUtubePageTemplate = 297;
constexpr UINT kSwitchPageTemplate = 254;
constexpr UINT kMagneticFieldTemplate = 253;
constexpr UINT kBellPageTemplate = 283;
constexpr UINT kSourcePageTemplate = 250;
constexpr UINT kLightPageTemplate = 251;
constexpr UINT kResistorPageTemplate = 272;
constexpr UINT kDialPageTemplate = 277;

// These ids go to the sheet as page captions and as the labels of single switches and fields; they
// have to match the string resources, since the compiler can't check them.
constexpr UINT kIdsInnerLine = 5088;
constexpr UINT kIdsArrow = 5089;
constexpr UINT kIdsWindingArrow1 = 5099;
constexpr UINT kIdsWindingArrow2 = 5100;
constexpr UINT kIdsCoilSize = 5101;
constexpr UINT kIdsShowCurrent = 5102;
constexpr UINT kIdsForward = 5103;
constexpr UINT kIdsWaveGap = 5107;
constexpr UINT kIdsTubeLength = 5108;
constexpr UINT kIdsShortLines = 5183;
constexpr UINT kIdsTurns = 5191;

// The U-tube with side tubes shows their size.
constexpr BYTE kUtubeWithSideTubes = 2;
// Byte offsets of ints inside the transformer's untyped shape record. No struct ties them to the
// engine's layout, so a change there has to be repeated here by hand. Bytes 8 to 11, between the
// direction and the coil's size, are not offered for editing.
constexpr size_t kWindingShowCurrent = 0;
constexpr size_t kWindingForward = 4;
constexpr size_t kWindingCoilSize = 12;


// Expects a component record that is not null and whose code has a sheet; the export below checks
// both before it calls. The page choice tests for Light alone, so whatever else arrives here is
// shown as a resistor. Gives 1 only when the sheet ran to 1, otherwise 0.
int ShowComponentSheet(const KRVDLG_GP_ELECTRICLIGHT_ATTR& attr)
{
    SEleLightRecord* pComponent = attr.pComponent;
    // The plan is taken from the code as it stands on entry. The type page may change that code
    // while the sheet is open, but the pages and the plan stay those of the opening code.
    const ComponentPlan plan = PlanComponentSheet(pComponent->byKind);
    CApparatusExportSheet sheet(attr.dwEngineContext);
    if (plan.sheet == ComponentSheet::Light)
        sheet.AddTypePage<CKrvEleLightPage>(pComponent, kLightPageTemplate);
    else
        sheet.AddTypePage<CPageResistanceDlg>(pComponent, kResistorPageTemplate);
    sheet.AddLine(attr.pOutline, kIdsOutlineCaption);
    if (plan.bFillPage)
        sheet.AddFill(attr.pFill, kIdsFillCaption);
    // The switch page works on this local through its address, so it must stay in scope until Run
    // has returned. When the plan has no check page, the starting value reaches the code
    // adjustment below unchanged.
    int nShortLines = plan.nSwitchStart;
    if (plan.bCheckPage)
        sheet.AddSwitches({{kIdsShortLines, &nShortLines}});
    // Leaving here on anything but 1 skips the adjustment, so a cancelled sheet can't alter the
    // component's code after the type page has put it back.
    if (sheet.Run() != 1)
        return 0;
    // The code is read again from the record rather than from the plan, because the type page may
    // have stored a new one during Run. The short-line state is then applied to that new code. A
    // Light sheet keeps the code its page left.
    if (plan.sheet == ComponentSheet::Resistor)
        pComponent->byKind = AdjustComponentCode(pComponent->byKind, nShortLines);
    return 1;
}

} // namespace gp_attrib_exports

using namespace gp_attrib_exports;

KRVDLG_EXPORT int KRVDLGGetGPUtubeAttr(KRVDLG_GP_UTUBE_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    // This page edits two host blocks, the tube record and the segment fills, so it is built and
    // attached by hand instead of through AddTypePage, which takes one record. If either pointer
    // is null the page is left out and the others still appear.
    if (pAttr->pUtube != nullptr && pAttr->pSegments != nullptr) {
        auto pPage = std::make_unique<CPageUtubeDlg>();
        pPage->Attach(pAttr->pUtube, pAttr->pSegments);
        // Ownership passes to the sheet here. Attach has to come first, since pPage is null after
        // the move.
        sheet.AddOwnPage(std::move(pPage), kUtubePageTemplate, kIdsFillCaption);
    }
    sheet.AddLine(pAttr->pOutline, kIdsOutlineCaption);
    sheet.AddFill(pAttr->pBackground, kIdsBackgroundCaption);
    sheet.AddLine(pAttr->pSolidLine, kIdsSolidLineCaption);
    // The variant is tested before the sheet runs: 2 adds the radius and length fields, 0 or 1
    // does not. Picking another variant on the type page doesn't add or remove this page while the
    // sheet is open.
    if (pAttr->pUtube != nullptr && pAttr->pUtube->variant == kUtubeWithSideTubes)
        sheet.AddFields({LengthField(kIdsTubeRadius, pAttr->pTubeRadius), LengthField(kIdsTubeLength, pAttr->pTubeLength)});
    return sheet.Run();
}

KRVDLG_EXPORT int KRVDLGGetGPThreeSwitchAttr(KRVDLG_GP_THREESWITCH_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    sheet.AddTypePage<CPageSwitchDlg>(pAttr->pSwitch, kSwitchPageTemplate);
    sheet.AddLine(pAttr->pOutline, kIdsOutlineCaption);
    sheet.AddRotationPage(pAttr->pRotation);
    return sheet.Run();
}

KRVDLG_EXPORT int KRVDLGGetGPElectricLightAttr(KRVDLG_GP_ELECTRICLIGHT_ATTR* pAttr)
{
    // Without its record the component has no code to choose its sheet by.
    if (pAttr == nullptr || pAttr->pComponent == nullptr)
        return 0;
    // Codes without a sheet are refused before any window is built. ShowComponentSheet makes the
    // same plan again and depends on this test, because it has no branch of its own for None.
    if (PlanComponentSheet(pAttr->pComponent->byKind).sheet == ComponentSheet::None)
        return 0;
    return ShowComponentSheet(*pAttr);
}

KRVDLG_EXPORT int KRVDLGGetGPMagneticFieldAttr(KRVDLG_GP_MAGNETICFIELD_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    sheet.AddTypePage<CPageMagneticField>(pAttr->pField, kMagneticFieldTemplate);
    sheet.AddLine(pAttr->pOutline, kIdsOutlineCaption);
    // A null field record yields kShapeKindMissing, so the test below needs no null check of its
    // own.
    const BYTE byKind = pAttr->pField != nullptr ? pAttr->pField->byKind : kShapeKindMissing;
    // The arrow page depends on the kind at opening. A field opened as kFieldInto keeps a sheet
    // without the arrow page even if the user switches to another kind.
    if (byKind != kFieldInto && byKind != kFieldOutOf)
        sheet.AddArrow(pAttr->pArrow, kIdsArrow);
    sheet.AddRotationPage(pAttr->pRotation);
    return sheet.Run();
}

KRVDLG_EXPORT int KRVDLGGetGPEleBellAttr(KRVDLG_GP_ELEBELL_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    // Read before the type page can edit the record, so both page tests below use the same opening
    // kind.
    const BYTE byKind = pAttr->pBell != nullptr ? pAttr->pBell->byVariant : kShapeKindMissing;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    sheet.AddTypePage<CPageEleBellDlg>(pAttr->pBell, kBellPageTemplate);
    sheet.AddLine(pAttr->pOutline, kIdsOutlineCaption);
    // The two tests sort the kinds into three groups. Antenna and ground get the inner line but no
    // fill or rotation; bell and speaker get fill and rotation but no inner line; a kind in
    // neither pair gets all three pages.
    if (byKind != kBellAntenna && byKind != kBellGround) {
        sheet.AddFill(pAttr->pFill, kIdsFillCaption);
        sheet.AddRotationPage(pAttr->pRotation);
    }
    if (byKind != kBellBell && byKind != kBellSpeaker)
        sheet.AddLine(pAttr->pInnerLine, kIdsInnerLine);
    return sheet.Run();
}

KRVDLG_EXPORT int KRVDLGGetGPESourceAttr(KRVDLG_GP_ESOURCE_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    sheet.AddTypePage<CPageESourceDlg>(pAttr->pSource, kSourcePageTemplate);
    sheet.AddLine(pAttr->pOutline, kIdsOutlineCaption);
    return sheet.Run();
}

KRVDLG_EXPORT int KRVDLGGetGPDialPlateAttr(KRVDLG_GP_DIALPLATE_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    DialPlateRecord* pDial = pAttr->pDial;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    sheet.AddLine(pAttr->pOutline, kIdsOutlineCaption);
    // A wave dial replaces the scale line, background and dial type pages with one length field. A
    // null record takes the other branch, which is why the test checks the pointer before it reads
    // the kind.
    if (pDial != nullptr && pDial->byKind == kDialKindWave) {
        // The field is bound to the int inside the host's own record, so no copying back is needed
        // after Run.
        sheet.AddFields({LengthField(kIdsWaveGap, &pDial->nWaveGap)});
    } else {
        sheet.AddLine(pAttr->pScaleLine, kIdsScaleLineCaption);
        sheet.AddFill(pAttr->pBackground, kIdsBackgroundCaption);
        // Here the type page is added last and with a caption of its own, whereas the other
        // exports in this group add theirs first under the default caption.
        sheet.AddTypePage<CPageDialPlateDlg>(pDial, kDialPageTemplate, kIdsCustomPartsCaption);
    }
    return sheet.Run();
}

// Uses the switch's record layout through an alias, but adds no type page; only the outline and
// the rotation are taken from it.
KRVDLG_EXPORT int KRVDLGGetGPSlidingRheostatAttr(KRVDLG_GP_SLIDINGRHEOSTAT_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    sheet.AddLine(pAttr->pOutline, kIdsOutlineCaption);
    sheet.AddRotationPage(pAttr->pRotation);
    return sheet.Run();
}

KRVDLG_EXPORT int KRVDLGGetGPCircuitAttr(KRVDLG_GP_CIRCUIT_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    // Caption id 0: the line page bears its template's caption.
    sheet.AddLine(pAttr->pOutline, 0);
    sheet.AddRotationPage(pAttr->pRotation);
    return sheet.Run();
}

KRVDLG_EXPORT int KRVDLGGetGPWindingAttr(KRVDLG_GP_WINDING_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    sheet.AddLine(pAttr->pOutline, kIdsOutlineCaption);
    sheet.AddArrow(pAttr->pFirstArrow, kIdsWindingArrow1);
    sheet.AddArrow(pAttr->pSecondArrow, kIdsWindingArrow2);
    sheet.AddRotationPage(pAttr->pRotation);
    // ShapeInt turns the record pointer and a byte offset into the address of an int, so both
    // switches and the size field below edit the host's record directly.
    sheet.AddSwitches({{kIdsShowCurrent, ShapeInt(pAttr->pShape, kWindingShowCurrent)},
                       {kIdsForward, ShapeInt(pAttr->pShape, kWindingForward)}});
    sheet.AddFields({LengthField(kIdsCoilSize, ShapeInt(pAttr->pShape, kWindingCoilSize))});
    return sheet.Run();
}

// Each choice pairs a label id with the code kept in pKind, and the codes are not list positions:
// the fifth entry, 5189, stands for 9 and the last, 5192, for 16. A new form needs its real code,
// not the next number. Both line pages pass caption id 0, so they bear the same template caption.
KRVDLG_EXPORT int KRVDLGGetGPSWindingAttr(KRVDLG_GP_SWINDING_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    sheet.AddLine(pAttr->pFirstLine, 0);
    sheet.AddLine(pAttr->pSecondLine, 0);
    // The coil forms the type page offers, in order.
    sheet.AddChoices({{5185, 1}, {5186, 2}, {5187, 3}, {5188, 4}, {5189, 9}, {5190, 10}, {5192, 16}}, pAttr->pKind,
                     kIdsTypeCaption);
    // The scale of 1 means the turns are kept as a plain whole number: 12 in the record is shown
    // as 12.
    sheet.AddFields({{kIdsTurns, pAttr->pTurns, 0, u"%.0f", 1}}, kIdsApparatusCustomCaption);
    sheet.AddRotationPage(pAttr->pRotation);
    return sheet.Run();
}
