// The plane-geometry attribute exports: each shows the tree sheet over the host's records,
// with the shared line, fill, arrow, rotation and common pages bound to the record's pointers
// and a page of the element's own kind where it has one. The pages write the host's records
// while the user works and put them back on Cancel; the exports copy back only what their own
// pages hold.

#include <cstring>
#include <memory>

#include "Pg/curves/AgCoordinateAttiDlg.h"
#include "Pg/curves/AxisTextPropertyDlg.h"
#include "Pg/board/PgcCoord.h"
#include "app/TriangleAttribDlg.h"
#include "dialoglib/AgShapeCopyPage.h"
#include "dialoglib/AttribExportSheet.h"
#include "dialoglib/KrvEngineBinding.h"
#include "dialoglib/OrvaneExport.h"
#include "dialoglib/PgAttrRecords.h"
#include "graphics/PageCommonRatioDlg.h"
#include "graphics/SmallObjectDialogs.h"

namespace pg_attrib_exports {

constexpr UINT kTriangleTemplate = 379;
constexpr UINT kHandDrawTemplate = 132;
constexpr UINT kMiddleArrowTemplate = 375;
constexpr UINT kIdsCustomCaption = 5339;
constexpr UINT kIdsKindCaption = 5087;
constexpr UINT kIdsFirstArrow = 5099;
constexpr UINT kIdsSecondArrow = 5100;
constexpr UINT kIdsLinkLine = 5104;
constexpr UINT kIdsPictureCaption = 5323;
constexpr UINT kIdsTransparencyField = 5322;
constexpr UINT kIdsMiddleArrow = 5181;
constexpr UINT kIdsMiddleArrowPosition = 5182;
constexpr UINT kIdsRegionCaption = 5113;
// The four captions are consecutive, 5109 to 5112, and follow the order of the region modes.
constexpr UINT kIdsFirstRegionChoice = 5109;
constexpr int kRegionChoices = 4;
constexpr UINT kIdsSide1 = 5227;
constexpr UINT kIdsSide2 = 5228;
constexpr UINT kIdsAngle = 5229;
constexpr UINT kCirclePageTemplate = 423;
constexpr UINT kIdsCoordTitle = 5030;
constexpr UINT kCoordPageTemplate = 267;
constexpr UINT kAxisLabelTemplate = 366;
constexpr UINT kIdsAxisLabels = 5172;
constexpr UINT kIdsCoordLineGroup = 5266;
// The captions of the coordinate system's lines, in the record's order.
constexpr UINT kCoordLineCaptions[kCoordLineCount] = {5298, 5299, 5300, 5301, 5304, 5305, 5302, 5303};

// The coordinate page over a coordinate system made for the call, showing the host's values.
class CAgCoordCopyDlg : public CAgCoordinateAttiDlg {
public:
    // Runs after the base constructor, so the host's values replace what that put into the two
    // members. m_values and m_shown start out equal.
    CAgCoordCopyDlg(CPgcCoord* pScratch, const AgCoordPageValues& values) : CAgCoordinateAttiDlg(pScratch)
    {
        m_values = values;
        m_shown = values;
    }
};
// The conic record's offsets of the circle: centre h and k, radius r.
constexpr size_t kCircleH = 48;
// These are byte offsets into a raw BYTE record, which is why the circle export moves the doubles
// with memcpy.
constexpr size_t kCircleK = 56;
constexpr size_t kCircleR = 72;
// Bits of the two-segment line's flags word that show its length.
constexpr int kSegmentLengthShown = 0x3;

// Keeps the line page ahead of the fill page in each export that shows both.
void AddLineAndFill(CAttribExportSheet& frame, LineAttr* pLine, SFillStyle* pFill)
{
    frame.AddLinePage(pLine);
    frame.AddFillPage(pFill);
}

} // namespace pg_attrib_exports

using namespace pg_attrib_exports;

// The measures are plain ints in the host's record, not pointers, so the page works on a local
// triangle and this function carries the values in and out. A null record returns 0 without
// showing a sheet.
KRVDLG_EXPORT int KRVDLGGetPgTriangleAttr(KRVDS_PG_TRIANGLE_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CAttribExportSheet frame(pAttr->dwEngineContext);
    AddLineAndFill(frame, pAttr->pLine, pAttr->pFill);
    CTriangleStruct triangle;
    triangle.a = pAttr->nSideA, triangle.b = pAttr->nSideB, triangle.c = pAttr->nSideC;
    triangle.A = pAttr->nAngleA, triangle.B = pAttr->nAngleB, triangle.C = pAttr->nAngleC;
    triangle.custom = pAttr->nCustom;
    auto pPage = std::make_unique<CTriangleAttribDlg>();
    const KrvEngineInterface engine = KrvDlgEngine();
    // The page computes through the engine's own functions, taken from the binding on each call
    // and set before the triangle is bound.
    pPage->SetSolvers(engine.pfnTriangleFromSSS, engine.pfnTriangleFromSAS, engine.pfnTriangleFromASA);
    // The page gets the address of the local, so triangle has to stay in scope until Run has
    // returned and its values are copied out.
    pPage->BindTriangle(&triangle);
    frame.AddOwnPage(std::move(pPage), kTriangleTemplate, kIdsCustomCaption);
    frame.AddRotationPage(pAttr->pRotation);
    const int nResult = frame.Run();
    // The page writes its six values whenever its OK ran, also when it kept the sheet open.
    pAttr->nSideA = triangle.a, pAttr->nSideB = triangle.b, pAttr->nSideC = triangle.c;
    pAttr->nAngleA = triangle.A, pAttr->nAngleB = triangle.B, pAttr->nAngleC = triangle.C;
    // Unlike the six measures, nCustom goes back only for result 1, so a cancelled sheet leaves
    // the host's setting as it was.
    if (nResult == 1)
        pAttr->nCustom = triangle.custom;
    return nResult;
}

// Each page gets the record's pointers, so nothing is copied back here and Run's result is
// returned as it is. The size page lists length before width, although the record stores pWidth
// first.
KRVDLG_EXPORT int KRVDLGGetPgRectangleAttr(KRVDS_PG_RECTANGLE_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CAttribExportSheet frame(pAttr->dwEngineContext);
    AddLineAndFill(frame, pAttr->pLine, pAttr->pFill);
    frame.AddEditPage({{kIdsLengthField, pAttr->pLength}, {kIdsWidthField, pAttr->pWidth}}, kIdsSizeCaption);
    frame.AddRotationPage(pAttr->pRotation);
    return frame.Run();
}

// Only nKind needs carrying over: it lies in the record by value, while the other settings are
// reached through pointers.
KRVDLG_EXPORT int KRVDLGGetPgHandDrawAttr(KRVDS_PG_HANDDRAW_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CAttribExportSheet frame(pAttr->dwEngineContext);
    AddLineAndFill(frame, pAttr->pLine, pAttr->pFill);
    auto pKind = std::make_unique<CHandDrawTypeDlg>();
    pKind->m_nKind = pAttr->nKind;
    // The sheet takes ownership of the page. The raw pointer that comes back is used to read the
    // page after Run and must not outlive frame.
    CHandDrawTypeDlg* pKindPage = frame.AddOwnPage(std::move(pKind), kHandDrawTemplate, kIdsKindCaption);
    frame.AddRotationPage(pAttr->pRotation);
    // The length is shown for information only; the read-only flag keeps the user from typing over
    // it.
    frame.AddEditPage({{kIdsLengthField, pAttr->pLength}}, kIdsSizeCaption, /*bReadOnly=*/TRUE);
    if (frame.Run() != 1)
        return 0;
    // Reached only for result 1, so after a cancel the host's kind flags are untouched.
    pAttr->nKind = pKindPage->m_nKind;
    return 1;
}

KRVDLG_EXPORT int KRVDLGGetPgAngleAttr(KRVDLG_PG_ANGLE_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CAttribExportSheet frame(pAttr->dwEngineContext);
    AddLineAndFill(frame, pAttr->pLine, pAttr->pFill);
    // The rows run side 1, side 2, angle, while the record stores side 2, angle, side 1, so take
    // the fields by name and not by position. The angle row names the degree unit itself.
    frame.AddEditPage({{kIdsSide1, pAttr->pSide1}, {kIdsSide2, pAttr->pSide2}, {kIdsAngle, pAttr->pAngle, kIdsDegreeUnit}},
                      kIdsCustomCaption);
    frame.AddRotationPage(pAttr->pRotation);
    return frame.Run();
}

KRVDLG_EXPORT int KRVDLGGetPgPolygonAttr(KRVDLG_PG_POLYGON_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CAttribExportSheet frame(pAttr->dwEngineContext);
    AddLineAndFill(frame, pAttr->pLine, pAttr->pFill);
    frame.AddRotationPage(pAttr->pRotation);
    return frame.Run();
}

KRVDLG_EXPORT int KRVDLGGetPgBezierAttr(KRVDLG_PG_BEZIER_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CAttribExportSheet frame(pAttr->dwEngineContext);
    frame.AddLinePage(pAttr->pLine);
    // A Bezier curve shows the rotation page even when pRotation is null; the plain
    // AddRotationPage would leave it out.
    frame.AddRotationPageAlways(pAttr->pRotation);
    frame.AddEditPage({{kIdsLengthField, pAttr->pLength}}, kIdsSizeCaption, /*bReadOnly=*/TRUE);
    return frame.Run();
}

KRVDLG_EXPORT int KRVDLGGetPgLineAttr(KRVDLG_PG_LINE_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CAttribExportSheet frame(pAttr->dwEngineContext);
    // Both end arrows are edited on the line page itself, so this sheet needs no arrow page.
    frame.AddLinePage(pAttr->pLine, pAttr->pStart, pAttr->pEnd);
    return frame.Run();
}

// The middle arrow takes two pages, one for the arrow itself and one for its place on the curve.
// The end arrows go with the line page.
KRVDLG_EXPORT int KRVDLGGetPgBezier4PtsArrowAttr(KRVDLG_PG_BEZIER4PTSARROW_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CAttribExportSheet frame(pAttr->dwEngineContext);
    frame.AddLinePage(pAttr->pLine, pAttr->pStart, pAttr->pEnd);
    frame.AddArrowPage(pAttr->pMiddle, kIdsMiddleArrow);
    auto pPosition = std::make_unique<CDlgBezierMiddleArrow>();
    // The position page is given the host's four control points and position word directly, so
    // there is no copying back after Run.
    pPosition->Attach(pAttr->pControlPoints, pAttr->pMiddlePosition);
    frame.AddOwnPage(std::move(pPosition), kMiddleArrowTemplate, kIdsMiddleArrowPosition);
    frame.AddRotationPageAlways(pAttr->pRotation);
    frame.AddEditPage({{kIdsLengthField, pAttr->pLength}}, kIdsSizeCaption, /*bReadOnly=*/TRUE);
    return frame.Run();
}

KRVDLG_EXPORT int KRVDLGGetPg2SegmentLineAttr(KRVDLG_PG_2SEGMENTLINE_ATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CAttribExportSheet frame(pAttr->dwEngineContext);
    // Each segment has its own line page with its own start and end arrows; pArrow1 and pArrow2
    // are separate and get pages of their own below.
    frame.AddLinePage(pAttr->pLine1, pAttr->pStart1, pAttr->pEnd1);
    frame.AddLinePage(pAttr->pLine2, pAttr->pStart2, pAttr->pEnd2);
    frame.AddArrowPage(pAttr->pArrow1, kIdsFirstArrow);
    frame.AddArrowPage(pAttr->pArrow2, kIdsSecondArrow);
    // Either of the two low bits is enough: flags of 2 give 2 & 3 = 2 and the page appears, flags
    // of 4 give 0 and it does not. Null flags also leave it out.
    if (pAttr->pFlags != nullptr && (*pAttr->pFlags & kSegmentLengthShown) != 0)
        frame.AddEditPage({{kIdsLengthField, pAttr->pLength}}, kIdsSizeCaption);
    frame.AddRotationPage(pAttr->pRotation);
    return frame.Run();
}

KRVDLG_EXPORT int KRVDLGGetPgPolygonFillAttr(KRVDLG_PG_POLYGONFILL* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CAttribExportSheet frame(pAttr->dwEngineContext);
    // The border belongs to the fill page here and is not offered as a line page.
    frame.AddFillPage(pAttr->pFill, pAttr->pBorder);
    return frame.Run();
}

KRVDLG_EXPORT int KRVDLGGetPgRgnCombineFillAttr(KRVDLG_PG_RGNCOMBINEFILL* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CAttribExportSheet frame(pAttr->dwEngineContext);
    frame.AddFillPage(pAttr->pFill, pAttr->pBorder);
    CString arrCaptions[kRegionChoices];
    int arrValues[kRegionChoices];
    // Captions and values advance together because the RGN_ constants are consecutive: n = 0 pairs
    // string 5109 with RGN_AND (1), and n = 3 pairs string 5112 with RGN_DIFF (4). Reordering the
    // strings would label the modes wrongly.
    for (int n = 0; n < kRegionChoices; ++n) {
        arrCaptions[n].LoadString(kIdsFirstRegionChoice + n);
        arrValues[n] = RGN_AND + n;
    }
    auto pChoice = std::make_unique<CPageCommonRatioDlg>();
    // The arrays are locals that stay alive through Run. The chosen value goes to the host's pMode
    // through the page, not through this function.
    pChoice->SetChoices(arrCaptions, arrValues, pAttr->pMode, kRegionChoices);
    frame.AddOwnPage(std::move(pChoice), kOrvaneCommonRatioTemplate, kIdsRegionCaption);
    return frame.Run();
}

// The angle mark, the arc, the foot of a height line and the text rectangle share one body.
KRVDLG_EXPORT int KRVDLGGetPgAngleFlagAttr(KRVDLG_PG_ANGLEFLAG* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CAttribExportSheet frame(pAttr->dwEngineContext);
    AddLineAndFill(frame, pAttr->pLine, pAttr->pFill);
    return frame.Run();
}

// Declares another exported name for the same code. This works because the three record types are
// aliases of KRVDLG_PG_ANGLEFLAG; a kind that needs a layout or page of its own must get a real
// function instead. The alias attribute also requires its target to be defined in this translation
// unit under exactly that symbol name.
#define KRVDLG_SHARED_BODY_EXPORT(name, record) \
    extern "C" __attribute__((visibility("default"), alias("KRVDLGGetPgAngleFlagAttr"))) int name(record* pAttr);
KRVDLG_SHARED_BODY_EXPORT(KRVDLGGetPgArcAttr, KRVDLG_PG_ARC)
KRVDLG_SHARED_BODY_EXPORT(KRVDLGGetPgHeightLineFootAttr, KRVDLG_PG_HEIGHTLINEFOOT)
KRVDLG_SHARED_BODY_EXPORT(KRVDLGGetPgTextRectAttr, KRVDLG_PG_TEXTRECT)
#undef KRVDLG_SHARED_BODY_EXPORT

KRVDLG_EXPORT int KRVDLGGetPgArrowAttr(KRVDLG_PG_ARROW* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CAttribExportSheet frame(pAttr->dwEngineContext);
    frame.AddArrowPage(pAttr->pArrow, kIdsFirstArrow);
    return frame.Run();
}

KRVDLG_EXPORT int KRVDLGGetPgLinkLineAttr(KRVDLG_PG_LINKLINE* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CAttribExportSheet frame(pAttr->dwEngineContext);
    // The record has no arrows; the two nulls are there to reach the caption parameter.
    frame.AddLinePage(pAttr->pLine, nullptr, nullptr, kIdsLinkLine);
    return frame.Run();
}

KRVDLG_EXPORT int KRVDLGGetPgPictureAttr(KRVDLG_PG_PICTURE* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CAttribExportSheet frame(pAttr->dwEngineContext);
    frame.AddLinePage(pAttr->pFrame);
    // The value is held in tenths of a percent, so the divisor 10 turns a stored 255 into 25.5%.
    // The unit id is 0 because the format already carries the percent sign.
    AttribEditField transparency{kIdsTransparencyField, pAttr->pTransparency, 0, u"%.1f%%", 10};
    frame.AddEditPage({{kIdsLengthField, pAttr->pLength}, {kIdsWidthField, pAttr->pWidth}, transparency},
                      kIdsPictureCaption);
    frame.AddRotationPage(pAttr->pRotation);
    return frame.Run();
}

KRVDLG_EXPORT int KRVDLGGetPgCircleAttr(KRVDS_PG_CIRCLE_ATTR* pAttr)
{
    // pCircle is checked as well, since its bytes are read before the sheet is built.
    if (pAttr == nullptr || pAttr->pCircle == nullptr)
        return 0;
    PgEquationRecord record;
    record.nKind = kAgEquationCircle;
    // The equation record keeps the radius in first and the centre in third and fourth. The
    // copying back below must use the same pairing.
    std::memcpy(&record.first, pAttr->pCircle + kCircleR, sizeof(double));
    std::memcpy(&record.third, pAttr->pCircle + kCircleH, sizeof(double));
    std::memcpy(&record.fourth, pAttr->pCircle + kCircleK, sizeof(double));
    CAttribExportSheet frame(pAttr->dwEngineContext);
    CAgShapeCopyPage<CAgCircleDlg>* pEquation = nullptr;
    // pEquation stays null when the host does not ask for the equation page, and the code after
    // Run relies on that. When present, it is the sheet's first page.
    if (pAttr->nShowEquation != 0)
        pEquation = frame.AddOwnPage(std::make_unique<CAgShapeCopyPage<CAgCircleDlg>>(record), kCirclePageTemplate, 0);
    AddLineAndFill(frame, pAttr->pLine, pAttr->pFill);
    frame.AddEditPage({{kIdsRadiusField, pAttr->pRadius}}, kIdsSizeCaption);
    if (pAttr->nShowRotation != 0)
        frame.AddRotationPage(pAttr->pRotation);
    if (frame.Run() != 1)
        return 0;
    // Without the page the record's own values go back, as the page would have held them.
    const PgEquationRecord edited = pEquation != nullptr ? pEquation->Edited() : record;
    // Only these three doubles of the conic record are written; its other bytes stay as the host
    // gave them.
    std::memcpy(pAttr->pCircle + kCircleR, &edited.first, sizeof(double));
    std::memcpy(pAttr->pCircle + kCircleH, &edited.third, sizeof(double));
    std::memcpy(pAttr->pCircle + kCircleK, &edited.fourth, sizeof(double));
    return 1;
}

KRVDLG_EXPORT int KRVDLGGetPgCoordAttr(KRVDS_PG_COORD_ATTR* pAttr)
{
    // These four pointers are dereferenced in this function, so each must be set. The line and
    // arrow pointers are only passed on to the sheet.
    if (pAttr == nullptr || pAttr->pCoord == nullptr || pAttr->pXLabels == nullptr || pAttr->pYLabels == nullptr ||
        pAttr->pCommonLabels == nullptr)
        return 0;
    CAttribExportSheet frame(pAttr->dwEngineContext);
    frame.Sheet().m_strTitle.LoadString(kIdsCoordTitle);
    // The page needs a coordinate system to work on, and this one lives just for the call. It must
    // outlast Run, because the page was given its address.
    CPgcCoord scratch;
    CAgCoordCopyDlg* pCoordPage =
        frame.AddOwnPage(std::make_unique<CAgCoordCopyDlg>(&scratch, pAttr->pCoord->values), kCoordPageTemplate, kIdsCoordTitle);
    // The loop index selects both the host's line and its caption, so arrLines, kCoordLineCaptions
    // and KrvCoordLine must keep one order. The caption ids do not simply ascend: n = 4, the major
    // vertical grid, takes 5304, and n = 6, the major horizontal grid, takes 5302.
    for (int n = 0; n < kCoordLineCount; ++n) {
        // Only the two axes have an end arrow; ticks and grid lines pass null.
        QLArrow* pEnd = n == kCoordXAxis ? pAttr->pXArrow : n == kCoordYAxis ? pAttr->pYArrow : nullptr;
        frame.AddLinePage(pAttr->arrLines[n], nullptr, pEnd, kCoordLineCaptions[n], kIdsCoordLineGroup);
    }
    auto pLabels = std::make_unique<CAxisTextPropertyDlg>();
    // The label settings are loaded from single bytes of the host and edited as a copy inside the
    // page.
    pLabels->LoadFromBytes(*pAttr->pXLabels, *pAttr->pYLabels, *pAttr->pCommonLabels);
    CAxisTextPropertyDlg* pLabelPage = frame.AddOwnPage(std::move(pLabels), kAxisLabelTemplate, kIdsAxisLabels);
    if (frame.Run() != 1)
        return 0;
    pLabelPage->StoreIntoBytes(pAttr->pXLabels, pAttr->pYLabels, pAttr->pCommonLabels);
    // Labels and coordinate values are stored only after result 1. Just the values member is
    // assigned, so the host value and the reserved bytes of the block survive.
    pAttr->pCoord->values = pCoordPage->Values();
    return 1;
}
