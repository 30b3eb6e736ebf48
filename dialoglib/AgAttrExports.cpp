// The analytic-curve attribute exports: the program's editing page of the curve's kind, over
// a curve made for the call from the host's working record, beside the colours-and-lines page
// and the rotation page. OK writes the page's values back into the working record; a Cancel
// writes nothing and puts the line and the rotation angle back.

#include <cstring>

#include "Pg/AgTrigonometricPages.h"
#include "Pg/PgAgTrigonometricIF.h"
#include "dialoglib/AgAttrRecords.h"
#include "dialoglib/LocalResource.h"
#include "dialoglib/OrvaneExport.h"
#include "dialoglib/SinglePageSheet.h"
#include "graphics/LineAttr.h"
#include "graphics/LineAttrDlg.h"
#include "graphics/PgRotateDlg.h"

namespace ag_attr_exports {

constexpr UINT kIdsTrigSheet = 5032;
constexpr UINT kIdsLineAttrCaption = 5031;
constexpr int kTrigKinds = 8;
// The flag word of a range whose angles count in multiples of pi.
constexpr LONG kRangeInPi = 2;

void ReadTrigBlock(const KRVAG_TRIGONOMETRIC_BLOCK& block, AgTrigonometricParam& param)
{
    param.nTrigKind = block.nKind;
    param.dAmplitude = block.dA;
    param.dAngularFrequency = block.dF;
    param.dPhase = block.dP;
    param.dVerticalShift = block.dD;
    param.xRange.dStart = block.dXStart;
    param.xRange.dEnd = block.dXEnd;
    param.xRange.nFlag = block.nAngleInPi != 0 ? kRangeInPi : 0;
    param.yRange.dStart = block.dYStart;
    param.yRange.dEnd = block.dYEnd;
}

void WriteTrigBlock(const AgTrigonometricParam& param, KRVAG_TRIGONOMETRIC_BLOCK& block)
{
    block.dA = param.dAmplitude;
    block.dF = param.dAngularFrequency;
    block.dP = param.dPhase;
    block.dD = param.dVerticalShift;
    block.dXStart = param.xRange.dStart;
    block.dXEnd = param.xRange.dEnd;
    block.dYStart = param.yRange.dStart;
    block.dYEnd = param.yRange.dEnd;
    block.nAngleInPi = param.xRange.nFlag == kRangeInPi ? 1 : 0;
}

} // namespace ag_attr_exports

KRVDLG_EXPORT int KRVDLGGetAgTrigonmetricParamAttr(KRVDS_AG_TRIGONOMETRIC_ATTR* pAttr)
{
    using namespace ag_attr_exports;
    if (pAttr == nullptr || pAttr->block.nKind < 0 || pAttr->block.nKind >= kTrigKinds)
        return 0;
    CLocalResource resource;
    const KRVAG_TRIGONOMETRIC_BLOCK kept = pAttr->block;
    LineAttr lineKept{};
    if (pAttr->pLine != nullptr)
        std::memcpy(&lineKept, pAttr->pLine, sizeof(LineAttr));
    const int nRotationKept = pAttr->nRotation;
    CPgAgTrigonometricIF curve;
    ReadTrigBlock(pAttr->block, curve.Block());
    std::unique_ptr<CAgTrigPage> pPage = CreateTrigEditingPage(&curve);
    LineAttr lineScratch{};
    CLineAttrDlg linePage(pAttr->pLine != nullptr ? pAttr->pLine : &lineScratch, kIdsLineAttrCaption);
    CPgRotateDlg rotationPage(&pAttr->nRotation);
    if (!RunPageSheet(kIdsTrigSheet, {pPage.get(), &linePage, &rotationPage})) {
        pAttr->block = kept;
        if (pAttr->pLine != nullptr)
            std::memcpy(pAttr->pLine, &lineKept, sizeof(LineAttr));
        pAttr->nRotation = nRotationKept;
        return 0;
    }
    AgTrigonometricParam edited = curve.Block();
    pPage->CopyShownFieldsInto(&edited);
    WriteTrigBlock(edited, pAttr->block);
    return 1;
}
