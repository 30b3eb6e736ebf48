// The physics apparatus exports of the walls, balls, carts, weights, rulers, gauges, lenses and
// mirrors: line and fill pages, the label font of the scales and the common pages of their
// numbers, each bound to the host's record.

#include "dialoglib/ApparatusExportSheet.h"
#include "dialoglib/GPAttrRecords.h"
#include "dialoglib/OrvaneExport.h"

namespace gp_instrument_exports {

constexpr UINT kIdsCustom = 5022;
constexpr UINT kIdsLens = 5082;
constexpr UINT kIdsAxis = 5083;
constexpr UINT kIdsWheels = 5084;
constexpr UINT kIdsFork = 5090;
constexpr UINT kIdsMajorTicks = 5091;
constexpr UINT kIdsMiddleTicks = 5092;
constexpr UINT kIdsMinorTicks = 5093;
constexpr UINT kIdsLabelFont = 5094;
constexpr UINT kIdsWall = 5095;
constexpr UINT kIdsShadow = 5096;
constexpr UINT kIdsShadowGap = 5097;
constexpr UINT kIdsShadowLength = 5098;
constexpr UINT kIdsSunRays = 5105;
constexpr UINT kIdsCartBody = 5106;
constexpr UINT kIdsMainBody = 5328;
constexpr UINT kIdsAttachedPart = 5329;
constexpr UINT kIdsShownValue = 5330;
constexpr UINT kIdsMajorTickRatio = 5331;
constexpr UINT kIdsMinorTickRatio = 5332;
constexpr UINT kIdsVernierType = 5336;
constexpr UINT kIdsStartValue = 5340;
// The scales' label fonts keep their size list.
constexpr int kFontPageWithSizes = 1;

// Byte offsets into the untyped shape records of the wall, the ball and the ruler. The wall's two
// values are neighbouring ints, and kRulerStart is an int as well, but kBallKind locates a single
// byte and must be read with ShapeByte. kBall is the value compared with that byte, not an offset.
constexpr size_t kWallShadowGap = 20;
constexpr size_t kWallShadowLength = 24;
constexpr size_t kBallKind = 1;
constexpr BYTE kBall = 0;
constexpr size_t kRulerStart = 72;

// The micrometer's pages, which the caliper's begin with.
void AddGaugePages(CApparatusExportSheet& sheet, const KRVDLG_GP_MICROMETER_ATTR& attr)
{
    // Only adds pages; the caller may add more and then has to run the sheet. The record is used
    // just for the pointers it holds, so a caller can pass a local copy and the edits still reach
    // the host's data.
    sheet.AddLine(attr.pOutline, kIdsOutlineCaption);
    sheet.AddLine(attr.pMajorTicks, kIdsMajorTicks);
    sheet.AddLine(attr.pMinorTicks, kIdsMinorTicks);
    sheet.AddFill(attr.pMainBody, kIdsMainBody);
    sheet.AddFill(attr.pAttachedPart, kIdsAttachedPart);
    sheet.AddFont(attr.pLabelFont, attr.pLabelColour, kFontPageWithSizes, kIdsLabelFont);
    // The last number of each row is the scale between the stored int and the shown value. A
    // stored value of 123450 appears as 12.345 and a ratio of 150 as 1.50. The shown value has
    // three decimals but four are stored, so 123456 appears rounded as 12.346.
    sheet.AddFields({{kIdsShownValue, attr.pValue, 0, u"%.3f ", 10000},
                     {kIdsMajorTickRatio, attr.pMajorTickRatio, 0, u"%.2f ", 100},
                     {kIdsMinorTickRatio, attr.pMinorTickRatio, 0, u"%.2f ", 100}},
                    kIdsCustom);
}

} // namespace gp_instrument_exports

using namespace gp_instrument_exports;

KRVDLG_EXPORT int KRVDLGGetGPWallAttr(KRVDLG_GP_WALL_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    sheet.AddLine(pAttr->pWall, kIdsWall);
    sheet.AddLine(pAttr->pShadow, kIdsShadow);
    // Both fields point into the shape record at offsets 20 and 24. LengthField gets only the
    // label and the address, so the format and scale of lengths are settled there and not in this
    // call.
    sheet.AddFields({LengthField(kIdsShadowGap, ShapeInt(pAttr->pShape, kWallShadowGap)),
                     LengthField(kIdsShadowLength, ShapeInt(pAttr->pShape, kWallShadowLength))});
    return sheet.Run();
}

KRVDLG_EXPORT int KRVDLGGetGPBallAttr(KRVDLG_GP_BALL_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    sheet.AddLine(pAttr->pOutline, kIdsOutlineCaption);
    // The same line serves two shapes and only its caption changes: kind byte 0 gives the solid
    // line caption, and any other value, such as 1, gives the sun rays caption.
    sheet.AddLine(pAttr->pSecondLine, ShapeByte(pAttr->pShape, kBallKind) == kBall ? kIdsSolidLineCaption : kIdsSunRays);
    sheet.AddFill(pAttr->pBackground, kIdsBackgroundCaption);
    return sheet.Run();
}

KRVDLG_EXPORT int KRVDLGGetGPCarAttr(KRVDLG_GP_CAR_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    sheet.AddLine(pAttr->pOutline, kIdsOutlineCaption);
    sheet.AddLine(pAttr->pSolidLine, kIdsSolidLineCaption);
    // The wheels have a line page and a fill page under the same caption id, so a change of that
    // string shows on both.
    sheet.AddLine(pAttr->pWheelLine, kIdsWheels);
    sheet.AddFill(pAttr->pBody, kIdsCartBody);
    sheet.AddFill(pAttr->pWheelFill, kIdsWheels);
    sheet.AddRotationPage(pAttr->pRotation);
    return sheet.Run();
}

KRVDLG_EXPORT int KRVDLGGetGPClogAttr(KRVDLG_GP_CLOG_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    return ShowOutlineSolidBackgroundSheet(pAttr->dwEngineContext, pAttr->pOutline, pAttr->pSolidLine, pAttr->pBackground,
                                           pAttr->pRotation);
}

KRVDLG_EXPORT int KRVDLGGetGPPoiseAttr(KRVDLG_GP_POISE_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    // The record's pDrawSolidLine is not passed on, so the host's setting stays as it was whatever
    // the user does with the solid line page.
    return ShowOutlineSolidBackgroundSheet(pAttr->dwEngineContext, pAttr->pOutline, pAttr->pSolidLine, pAttr->pBackground,
                                           pAttr->pRotation);
}

KRVDLG_EXPORT int KRVDLGGetGPRulerAttr(KRVDLG_GP_RULER_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    sheet.AddLine(pAttr->pOutline, kIdsOutlineCaption);
    sheet.AddLine(pAttr->pMajorTicks, kIdsMajorTicks);
    sheet.AddLine(pAttr->pMiddleTicks, kIdsMiddleTicks);
    sheet.AddLine(pAttr->pMinorTicks, kIdsMinorTicks);
    sheet.AddFill(pAttr->pBackground, kIdsBackgroundCaption);
    sheet.AddFont(pAttr->pLabelFont, pAttr->pLabelColour, kFontPageWithSizes, kIdsLabelFont);
    sheet.AddRotationPage(pAttr->pRotation);
    // The start value is an int inside the shape record, kept unscaled. The format pads to two
    // characters, so 5 is shown with a leading space and 12 without one.
    sheet.AddFields({{kIdsStartValue, ShapeInt(pAttr->pShape, kRulerStart), 0, u"%2.0f", 1}}, kIdsCustom);
    return sheet.Run();
}

KRVDLG_EXPORT int KRVDLGGetGPForkAttr(KRVDLG_GP_FORK_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    // Differs from the lens exports below only in the caption id it passes; a change to the shared
    // helper therefore affects the fork and the lenses alike.
    return ShowOutlineFillSheet(pAttr->dwEngineContext, pAttr->pOutline, pAttr->pFill, kIdsFork, pAttr->pRotation);
}

KRVDLG_EXPORT int KRVDLGGetGPMicroMeterAttr(KRVDLG_GP_MICROMETER_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    AddGaugePages(sheet, *pAttr);
    return sheet.Run();
}

KRVDLG_EXPORT int KRVDLGGetGPVernierCaliperAttr(KRVDLG_GP_VERNIERCALIPER_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    // Proves that the caliper's record matches the micrometer's for the first 11 pointers, 88
    // bytes, and departs after them. Where the micrometer has its engine context the caliper has
    // pDivisions, so a plain cast would hand a pointer to the sheet as the context.
    static_assert(offsetof(KRVDLG_GP_VERNIERCALIPER_ATTR, pDivisions) == offsetof(KRVDLG_GP_MICROMETER_ATTR, dwEngineContext));
    // The values are matched by position, so they must follow the order of the micrometer's
    // members. Neighbours of the same type, such as the two tick lines or the two ratios, could be
    // swapped without a compile error. The context comes from the caliper's own last member.
    const KRVDLG_GP_MICROMETER_ATTR gauge{pAttr->pShape,     pAttr->pOutline,        pAttr->pMajorTicks,
                                          pAttr->pMinorTicks, pAttr->pMainBody,       pAttr->pAttachedPart,
                                          pAttr->pLabelFont,  pAttr->pLabelColour,    pAttr->pValue,
                                          pAttr->pMajorTickRatio, pAttr->pMinorTickRatio, pAttr->dwEngineContext};
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    AddGaugePages(sheet, gauge);
    // The stored number is the count of divisions itself, so choosing 5334 leaves 20 in the host's
    // int.
    sheet.AddChoices({{5333, 10}, {5334, 20}, {5335, 50}}, pAttr->pDivisions, kIdsVernierType);
    return sheet.Run();
}

// The concave and the convex lens are one function.
KRVDLG_EXPORT int KRVDLGGetGPConcaveAoAttr(KRVDLG_GP_CONCAVEAO_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    return ShowOutlineFillSheet(pAttr->dwEngineContext, pAttr->pOutline, pAttr->pFill, kIdsLens, pAttr->pRotation);
}
// Gives the one function a second exported name. The alias needs its target defined in this same
// source file under exactly that unmangled name, so renaming the function above means changing the
// string too. Both record names stand for the fork's record, which keeps the two signatures alike.
// Should one lens need other pages, this has to become a function of its own.
extern "C" __attribute__((visibility("default"), alias("KRVDLGGetGPConcaveAoAttr"))) int
KRVDLGGetGPConcaveTuAttr(KRVDLG_GP_CONCAVETU_ATTR* pAttr);

KRVDLG_EXPORT int KRVDLGGetGPAoTuTouJingSimpleAttr(KRVDLG_GP_AOTUTOUJINGSIMPLE_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    // The lens is a plain line here, so its caption id goes to a line page and no fill page is
    // added.
    sheet.AddLine(pAttr->pLens, kIdsLens);
    sheet.AddLine(pAttr->pAxis, kIdsAxis);
    sheet.AddRotationPage(pAttr->pRotation);
    return sheet.Run();
}

KRVDLG_EXPORT int KRVDLGGetGPConcaveAttr(KRVDLG_GP_CONCAVE_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CApparatusExportSheet sheet(pAttr->dwEngineContext);
    sheet.AddLine(pAttr->pOutline, kIdsOutlineCaption);
    // The shadow is a fill in this record, while the wall's shadow is a line; the two share only
    // the caption id.
    sheet.AddFill(pAttr->pShadow, kIdsShadow);
    return sheet.Run();
}
