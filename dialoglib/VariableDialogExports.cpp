// The dialogs the host asks a new variable's numbers with. Each runs inside the library's
// resource switch and writes the caller's records only on OK.

#include <type_traits>

#include "dialoglib/ConstVarLimits.h"
#include "dialoglib/DlgDefConstVar.h"
#include "dialoglib/DlgDefVector.h"
#include "dialoglib/DlgSelAngleVar.h"
#include "dialoglib/DlgSelVector.h"
#include "dialoglib/DlgTrack.h"
#include "dialoglib/DlgVarPoint.h"
#include "dialoglib/DlgVarPtOnLineRatio.h"
#include "dialoglib/LocalResource.h"
#include "dialoglib/OrvaneExport.h"
#include "dialoglib/SinglePageSheet.h"
#include "dialoglib/TrackSampleNum.h"
#include "dialoglib/VariableDialogs.h"

namespace variable_dialog_exports {

// String ids of the sheet captions, handed to RunSinglePageSheet while the library's resource
// switch is in force.
constexpr UINT IDS_CONST_VAR_CAPTION = 3378;
constexpr UINT IDS_RATIO_CAPTION = 5446;
constexpr UINT IDS_ANGLE_CAPTION = 3364;
constexpr UINT IDS_POINT_CAPTION = 3392;
constexpr UINT IDS_SCALE_AND_MOVE_CAPTION = 3393;
constexpr UINT IDS_MOVE_BY_VECTOR_CAPTION = 3396;
constexpr UINT IDS_VECTOR_CAPTION = 3387;

} // namespace variable_dialog_exports

KRVDLG_EXPORT int KRVDLGGetTrackSampleNum(int* pnCount)
{
    // A null pointer ends the call before the resource switch or the dialog is set up, with the
    // same 0 that Cancel gives.
    if (pnCount == nullptr)
        return 0;
    // Declared ahead of the dialog so that it is destroyed after it; the switch then covers the
    // dialog's whole life, on each way out.
    CLocalResource resource;
    CDlgTrack dlg;
    dlg.m_nSampleNum = *pnCount;
    if (dlg.DoModal() != IDOK)
        return 0;
    *pnCount = dlg.m_nSampleNum;
    return 1;
}
// Ties the export to the function pointer type declared for it, so a changed parameter or return
// type stops the build rather than breaking a call through that pointer. The other exports are
// held the same way.
static_assert(std::is_same_v<decltype(&KRVDLGGetTrackSampleNum), PgTrackSampleNumFn>);

KRVDLG_EXPORT int KRVDLGGetConstVarValue(double* pValue, CONSTVARPARAM* pSettings)
{
    if (pValue == nullptr || pSettings == nullptr)
        return 0;
    CLocalResource resource;
    CDlgDefConstVar page;
    // The page starts from the caller's present value and settings, so both must be initialized
    // before the call.
    page.SetFromRecord(*pValue, *pSettings);
    if (!RunSinglePageSheet(variable_dialog_exports::IDS_CONST_VAR_CAPTION, page))
        return 0;
    double dValue = 0.0;
    // Starts as a copy of the caller's record, so a field that GetRecord does not set keeps the
    // caller's value.
    CONSTVARPARAM settings = *pSettings;
    page.GetRecord(dValue, settings);
    // The limits are applied to the local pair after the page is read and before either result
    // reaches the caller.
    ApplyConstVarLimits(dValue, settings);
    *pValue = dValue;
    *pSettings = settings;
    return 1;
}
static_assert(std::is_same_v<decltype(&KRVDLGGetConstVarValue), PFN_KRVDLGGetConstVarValue>);

KRVDLG_EXPORT int KRVDLGGetVarPtOnLineRatio(void* pBoard, PGVARPARAM* pRatio)
{
    if (pRatio == nullptr)
        return 0;
    CLocalResource resource;
    // The page is built from the caller's ratio, and that record is replaced as a whole once the
    // sheet is confirmed.
    CDlgVarPtOnLineRatio page(pBoard, *pRatio);
    if (!RunSinglePageSheet(variable_dialog_exports::IDS_RATIO_CAPTION, page))
        return 0;
    *pRatio = page.GetRatio();
    return 1;
}
static_assert(std::is_same_v<decltype(&KRVDLGGetVarPtOnLineRatio), PFN_KRVDLGGetVarValue>);

// A resized copy asks its ratio as a point on a line does.
KRVDLG_EXPORT int KRVDLGGetResizeRatio(void* pBoard, PGVARPARAM* pRatio) { return KRVDLGGetVarPtOnLineRatio(pBoard, pRatio); }
// Both ratio exports share one pointer type, which is what lets this one forward its arguments
// unchanged, null check and caption included.
static_assert(std::is_same_v<decltype(&KRVDLGGetResizeRatio), PFN_KRVDLGGetVarValue>);

KRVDLG_EXPORT int KRVDLGGetVarAngle(void* pBoard, PGVARPARAM* pAngle)
{
    if (pAngle == nullptr)
        return 0;
    CLocalResource resource;
    // This export has no parameter for a current object, so the page is given null for it.
    CDlgSelAngleVar page(pBoard, *pAngle, /*pCurrent=*/nullptr);
    if (!RunSinglePageSheet(variable_dialog_exports::IDS_ANGLE_CAPTION, page))
        return 0;
    // The kind and the reserved bytes stay the caller's.
    const PGVARPARAM angle = page.GetAngle();
    // Three fields are copied one by one instead of assigning the record, which would overwrite
    // the bytes that belong to the caller.
    pAngle->dValue = angle.dValue;
    pAngle->pVariable = angle.pVariable;
    pAngle->byUnit = angle.byUnit;
    return 1;
}
static_assert(std::is_same_v<decltype(&KRVDLGGetVarAngle), PFN_KRVDLGGetVarValue>);

// The unit flags are the host's and are not used here.
KRVDLG_EXPORT int KRVDLGGetVarPointParam(void* pBoard, int* pnSystem, int*, PGVARPARAM* pX, PGVARPARAM* pY)
{
    CLocalResource resource;
    // Each pointer here may be null: a missing system starts as rectangular and a missing
    // coordinate as a value-initialized record.
    CDlgVarPoint page(pBoard, pnSystem != nullptr ? *pnSystem : CDlgVarPoint::kRectangular,
                      pX != nullptr ? *pX : PGVARPARAM{}, pY != nullptr ? *pY : PGVARPARAM{});
    if (!RunSinglePageSheet(variable_dialog_exports::IDS_POINT_CAPTION, page))
        return 0;
    // A result without a place to go is dropped, and the call still returns 1 because the sheet
    // was confirmed.
    if (pnSystem != nullptr)
        *pnSystem = page.GetSystem();
    if (pX != nullptr)
        *pX = page.GetX();
    if (pY != nullptr)
        *pY = page.GetY();
    return 1;
}
static_assert(std::is_same_v<decltype(&KRVDLGGetVarPointParam), PFN_KRVDLGGetVarPointParam>);

// The chosen vector on OK, null on any other end or when the board has no vector.
KRVDLG_EXPORT void* KRVDLGGetVector(void* pBoard, void* hCurrentVector)
{
    CLocalResource resource;
    CDlgSelVector page(pBoard, hCurrentVector);
    if (!RunSinglePageSheet(variable_dialog_exports::IDS_MOVE_BY_VECTOR_CAPTION, page))
        return nullptr;
    // The result is read while the page still exists; page and resource switch are destroyed on
    // return.
    return page.GetVector();
}
static_assert(std::is_same_v<decltype(&KRVDLGGetVector), PFN_KRVDLGGetVector>);

KRVDLG_EXPORT void* KRVDLGGetVarVector(void* pBoard, PGVARPARAM* pRatio, void* hCurrentVector)
{
    // Null doubles as the failure result, since this export returns the vector itself and not 0 or
    // 1.
    if (pRatio == nullptr)
        return nullptr;
    CLocalResource resource;
    CDlgSelVarVector page(pBoard, *pRatio, hCurrentVector);
    if (!RunSinglePageSheet(variable_dialog_exports::IDS_SCALE_AND_MOVE_CAPTION, page))
        return nullptr;
    *pRatio = page.GetRatio();
    // Two results leave here: the ratio through pRatio, already written at this point, and the
    // vector as the return value. On Cancel the ratio keeps its old value.
    return page.GetVector();
}
static_assert(std::is_same_v<decltype(&KRVDLGGetVarVector), PFN_KRVDLGGetVarVector>);

KRVDLG_EXPORT int KRVDLGGetDefVectorParam(void* pBoard, PGVARPARAM* pLength, PGVARPARAM* pDirection)
{
    // Both records are required, unlike in KRVDLGGetVarPointParam, because both are read to build
    // the page.
    if (pLength == nullptr || pDirection == nullptr)
        return 0;
    CLocalResource resource;
    CDlgDefVector page(pBoard, *pLength, *pDirection, /*pCurrent=*/nullptr);
    if (!RunSinglePageSheet(variable_dialog_exports::IDS_VECTOR_CAPTION, page))
        return 0;
    *pLength = page.GetLength();
    *pDirection = page.GetDirection();
    return 1;
}
static_assert(std::is_same_v<decltype(&KRVDLGGetDefVectorParam), PFN_KRVDLGGetDefVectorParam>);

// The host binds it with the others; it has no dialog and is never confirmed.
KRVDLG_EXPORT int KRVDLGGetVarPtOnCircleRatio(void*, PGVARPARAM*) { return 0; }
// It shares the ratio exports' pointer type, so a caller handles its constant 0 as it does a
// cancelled dialog.
static_assert(std::is_same_v<decltype(&KRVDLGGetVarPtOnCircleRatio), PFN_KRVDLGGetVarValue>);
