// The chemistry apparatus exports of the holders, flames, connecting tubes and the electron shell
// diagram. The tubes' size fields edit ints of the host's shape record while the user works; the
// shell diagram's fonts are edited on working copies that only OK writes back.

#include <cstring>
#include <memory>

#include "chemistry/apparatus/CPNuclearOutEleDlg.h"
#include "dialoglib/ApparatusExportSheet.h"
#include "dialoglib/CPAttrRecords.h"
#include "dialoglib/OrvaneExport.h"

namespace cp_tube_attrib_exports {

constexpr UINT kIdsRubberTube = 5062;
constexpr UINT kIdsRubberAtStart = 5063;
constexpr UINT kIdsRubberInMiddle = 5064;
constexpr UINT kIdsRubberAtEnd = 5065;
constexpr UINT kIdsOutermost = 5068;
constexpr UINT kIdsSecondOutermost = 5069;
constexpr UINT kIdsInnerFlame = 5070;
constexpr UINT kIdsMiddleFlame = 5071;
constexpr UINT kIdsOuterFlame = 5072;
constexpr UINT kIdsFlame = 5073;
constexpr UINT kIdsRubberLength = 5085;
constexpr UINT kIdsOuterCircle = 5410;
constexpr UINT kIdsShells = 5411;
constexpr UINT kIdsSymbolFont = 5412;
constexpr UINT kIdsIndexFont = 5413;
constexpr UINT kIdsCountFont = 5414;
constexpr UINT kNuclearPageTemplate = 356;
// The shell diagram's font pages keep their size list disabled.
constexpr int kFontPageSizeListOff = 0;

// Position of the holder's kind byte in the shape record. It equals kHoseClamp in number only:
// that one is a value the byte is compared with.
constexpr size_t kHolderKind = 1;
constexpr BYTE kHoseClamp = 1;
constexpr size_t kFlameKind = 1;
// Values of the kind byte in the host's flame record, so the numbers must stay as they are. They
// decide the fills offered: five for 0, three for 1, one each for 2 and 3.
enum FlameKind : BYTE { kFlameLayers = 0, kFlameThree = 1, kFlameOne = 2, kWaterDrop = 3 };

// Where a tube's shape record holds its radius and its rubber tube's length.
struct TubeSizeOffsets {
    size_t nRadius;
    size_t nRubberLength;
};
// The same two sizes lie at different places in the three shape records: the straight tube has its
// radius at 0 and the rubber length at 24, the curve tube has them at 28 and 32. An entry used
// with the wrong record would edit other values.
constexpr TubeSizeOffsets kStraightTube = {0, 24};
constexpr TubeSizeOffsets kCurveTube = {28, 32};
constexpr TubeSizeOffsets kCurveDTube = {36, 40};

// The tubes' pages before and after their switches.
void AddTubeLinesAndFills(CApparatusExportSheet& sheet, LineAttr* pOutline, LineAttr* pRubberLine,
                          SFillStyle* pBackground, SFillStyle* pRubberFill)
{
    // The rubber tube's line page and fill page share one caption id. Both tube sheet builders
    // call this first, so a change of order here shows in all three tube dialogs.
    sheet.AddLine(pOutline, kIdsOutlineCaption);
    sheet.AddLine(pRubberLine, kIdsRubberTube);
    sheet.AddFill(pBackground, kIdsBackgroundCaption);
    sheet.AddFill(pRubberFill, kIdsRubberTube);
}

void AddTubeSizes(CApparatusExportSheet& sheet, BYTE* pShape, const TubeSizeOffsets& offsets)
{
    // The fields are bound to the shape record itself, which is why no tube export copies sizes
    // back after Run.
    sheet.AddFields({LengthField(kIdsTubeRadius, ShapeInt(pShape, offsets.nRadius)),
                     LengthField(kIdsRubberLength, ShapeInt(pShape, offsets.nRubberLength))});
}

// Serves the straight and the curve tube, whose sheets differ just in where the sizes lie. The
// curve tube's record arrives here without a cast, so its type has to stay the same as the single
// tube's or derive from it.
int ShowTubeSheet(KRVDLG_CP_SINGLETUBE_ATTR* pAttr, const TubeSizeOffsets& offsets)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    AddTubeLinesAndFills(sheet, pAttr->pOutline, pAttr->pRubberLine, pAttr->pBackground, pAttr->pRubberFill);
    sheet.AddSwitches({{kIdsRubberAtStart, pAttr->pRubberAtStart}, {kIdsRubberAtEnd, pAttr->pRubberAtEnd}});
    AddTubeSizes(sheet, pAttr->pShape, offsets);
    return sheet.Run();
}

void AddFlamePages(CApparatusExportSheet& sheet, const KRVDLG_CP_FLAME_ATTR& attr, BYTE byKind)
{
    // The kind picks which of the record's pointers get a page. A kind above 3 adds none, and the
    // flame sheet is then left with its rotation page.
    switch (byKind) {
    case kWaterDrop:
        sheet.AddLine(attr.pOutline, kIdsOutlineCaption);
        sheet.AddLine(attr.pSolidLine, kIdsSolidLineCaption);
        // A water drop has no flame zones, so the record's inner fill serves as its background.
        sheet.AddFill(attr.pInner, kIdsBackgroundCaption);
        break;
    case kFlameLayers:
        sheet.AddLine(attr.pOutline, kIdsFlame);
        sheet.AddFill(attr.pOutermost, kIdsOutermost);
        sheet.AddFill(attr.pSecondOutermost, kIdsSecondOutermost);
        sheet.AddFill(attr.pOuter, kIdsOuterFlame);
        sheet.AddFill(attr.pMiddle, kIdsMiddleFlame);
        sheet.AddFill(attr.pInner, kIdsInnerFlame);
        break;
    case kFlameThree:
        sheet.AddLine(attr.pOutline, kIdsFlame);
        sheet.AddFill(attr.pOuter, kIdsOuterFlame);
        sheet.AddFill(attr.pMiddle, kIdsMiddleFlame);
        sheet.AddFill(attr.pInner, kIdsInnerFlame);
        break;
    case kFlameOne:
        sheet.AddLine(attr.pOutline, kIdsFlame);
        sheet.AddFill(attr.pInner, kIdsFlame);
        break;
    default:
        break;
    }
}

} // namespace cp_tube_attrib_exports

using namespace cp_tube_attrib_exports;

KRVDLG_EXPORT int KRVDLGGetCPClipAttr(KRVDLG_CP_CLIP_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    sheet.AddLine(pAttr->pOutline, kIdsOutlineCaption);
    // A hose clamp gets no solid line page: with kind byte 1 the sheet holds outline, background
    // and rotation.
    if (ShapeByte(pAttr->pShape, kHolderKind) != kHoseClamp)
        sheet.AddLine(pAttr->pSolidLine, kIdsSolidLineCaption);
    sheet.AddFill(pAttr->pBackground, kIdsBackgroundCaption);
    sheet.AddRotationPage(pAttr->pRotation);
    return sheet.Run();
}

KRVDLG_EXPORT int KRVDLGGetCPPrickAttr(KRVDLG_CP_PRICK_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    sheet.AddLine(pAttr->pOutline, kIdsOutlineCaption);
    sheet.AddLine(pAttr->pSolidLine, kIdsSolidLineCaption);
    sheet.AddFill(pAttr->pBackground, kIdsBackgroundCaption);
    sheet.AddFill(pAttr->pStopper, kIdsStopperCaption);
    sheet.AddRotationPage(pAttr->pRotation);
    sheet.AddSwitches({{kIdsStopperCaption, pAttr->pStopperShown}, {kIdsDrawSolidLine, pAttr->pDrawSolidLine}});
    return sheet.Run();
}

KRVDLG_EXPORT int KRVDLGGetCPFlameAttr(KRVDLG_CP_FLAME_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    AddFlamePages(sheet, *pAttr, ShapeByte(pAttr->pShape, kFlameKind));
    sheet.AddRotationPage(pAttr->pRotation);
    return sheet.Run();
}

KRVDLG_EXPORT int KRVDLGGetCPSingleTubeAttr(KRVDLG_CP_SINGLETUBE_ATTR* pAttr)
{
    return ShowTubeSheet(pAttr, kStraightTube);
}

KRVDLG_EXPORT int KRVDLGGetCPCurveTubeAttr(KRVDLG_CP_CURVETUBE_ATTR* pAttr)
{
    return ShowTubeSheet(pAttr, kCurveTube);
}

KRVDLG_EXPORT int KRVDLGGetCPCurveDTubeAttr(KRVDLG_CP_CURVEDTUBE_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    AddTubeLinesAndFills(sheet, pAttr->pOutline, pAttr->pRubberLine, pAttr->pBackground, pAttr->pRubberFill);
    // The middle switch is what keeps this record out of ShowTubeSheet, which handles just the
    // start and end ones.
    sheet.AddSwitches({{kIdsRubberAtStart, pAttr->pRubberAtStart},
                       {kIdsRubberInMiddle, pAttr->pRubberInMiddle},
                       {kIdsRubberAtEnd, pAttr->pRubberAtEnd}});
    AddTubeSizes(sheet, pAttr->pShape, kCurveDTube);
    return sheet.Run();
}

KRVDLG_EXPORT int KRVDLGGetCPNuclearOutElectronAttr(KRVDLG_CP_NUCLEAROUTELECTRON_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    sheet.AddLine(&pAttr->outerCircle, kIdsOuterCircle);
    sheet.AddLine(&pAttr->shells, kIdsShells);
    // The fonts are edited on working copies; their colour words in place.
    LOGFONTW arrFonts[3] = {pAttr->symbolFont, pAttr->indexFont, pAttr->countFont};
    // The pages are given the addresses of these array elements, so arrFonts has to outlive Run.
    sheet.AddFont(&arrFonts[0], &pAttr->crSymbol, kFontPageSizeListOff, kIdsSymbolFont);
    sheet.AddFont(&arrFonts[1], &pAttr->crIndex, kFontPageSizeListOff, kIdsIndexFont);
    sheet.AddFont(&arrFonts[2], &pAttr->crCount, kFontPageSizeListOff, kIdsCountFont);
    auto pElementPage = std::make_unique<CCPNuclearOutEleDlg>();
    // The element values travel as raw bytes in both directions, so the record's element part and
    // NuclearPageData must keep the same layout and size.
    std::memcpy(&pElementPage->PageData(), &pAttr->element, sizeof(NuclearPageData));
    // Ownership moves into the sheet, and pElementPage must not be used afterwards. The plain
    // pointer returned is for reading the page after Run, while the sheet is still alive.
    CCPNuclearOutEleDlg* pElement =
        sheet.AddOwnPage(std::move(pElementPage), kNuclearPageTemplate, kIdsApparatusCustomCaption);
    // Any result other than 1 leaves the record's three fonts and its element data as the host
    // passed them.
    if (sheet.Run() != 1)
        return 0;
    pAttr->symbolFont = arrFonts[0];
    pAttr->indexFont = arrFonts[1];
    pAttr->countFont = arrFonts[2];
    std::memcpy(&pAttr->element, &pElement->PageData(), sizeof(NuclearPageData));
    return 1;
}
