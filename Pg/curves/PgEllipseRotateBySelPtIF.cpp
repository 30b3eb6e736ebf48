/*
 * Shows a source ellipse turned about a board point. Every recompute copies the source afresh and
 * applies the whole angle once, so turns never add up from call to call. The angle is refreshed
 * before use, and the stored rotation is the source's plus the turn, reduced to less than one full
 * turn.
 */
#include "Pg/curves/PgEllipseRotateBySelPtIF.h"

#include <cmath>
#include <numbers>

#include "Pg/AniBtnParam.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/PgLabelDialogParams.h"
#include "Pg/board/PgPointIFBase.h"
#include "mathkit/GeoMath.h"

IMPLEMENT_DYNCREATE(CPgEllipseRotateBySelPtIF, CPgEllipseIF)

namespace pg_ellipse_rotate {

constexpr UINT kIdsEllipseRotate = 35815;
constexpr int kFullTurn = 36000;
constexpr char kSheetCaption[] = "asdf";


} // namespace pg_ellipse_rotate

void CPgEllipseRotateBySelPtIF::InitFromParams(const PgCreateParams* pParams)
{
    if (pParams == nullptr)
        return;
    InitRotate(pParams);
    InitDependentEllipse(pParams);
    Recompute();
}

BOOL CPgEllipseRotateBySelPtIF::DependsOn(LONG nId) const
{
    return RotateDependsOn(nId) || OwnerDependsOn(nId) ? TRUE : FALSE;
}

void CPgEllipseRotateBySelPtIF::Recompute()
{
    using namespace pg_ellipse_rotate;
    if (GetRotateSource() == nullptr || GetRotateCentre() == nullptr)
        (void)ResolveRotateParents(GetBoard());
    const CPgPointIFBase* pPivot = PgPointOf(GetRotateCentre());
    // The pivot is tested first, so without one the source is not copied and an unturned ellipse
    // is never shown in place of the image.
    if (pPivot == nullptr || !CopyFromSource(GetRotateSource())) {
        RecomputeBoundRect();
        return;
    }
    RefreshAngle();
    const POINT c = pPivot->Pos();
    // The copied rotation is kept: the image stores the source's rotation plus the turn, the
    // rotation its corners carry.
    RotateBy(PgPageTurnAngle(GetAngleRadians()), c.x, c.y);
    // The remainder keeps the sign in C++: 37000 becomes 1000 and -37000 becomes -1000, so the
    // stored value lies strictly between -36000 and 36000.
    SetRotation(GetRotation() % kFullTurn);
}

BOOL CPgEllipseRotateBySelPtIF::ResolveParents()
{
    return ResolveRotateParents(GetBoard());
}

void CPgEllipseRotateBySelPtIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_ellipse_rotate::kIdsEllipseRotate);
}

void CPgEllipseRotateBySelPtIF::ReadTransformRecord(CEasyFile* pFile, PgTransformRecordForm form)
{
    // Whether a unit byte is present depends on where the record comes from: the document decides
    // for a stream, CopyHasUnitByte for a copy, and any other form is read with it. The flag has
    // to match the record, or the reads that follow start at the wrong byte.
    BOOL bWithUnit = TRUE;
    if (form == PgTransformRecordForm::Stream)
        bWithUnit = StreamHasUnitByte(GetDocument());
    else if (form == PgTransformRecordForm::Copy)
        bWithUnit = CopyHasUnitByte();
    ReadRotateRecord(pFile, bWithUnit);
}

int CPgEllipseRotateBySelPtIF::ShowAnimationSheet(void* pRecord, BOOL bFillOnly)
{
    if (pRecord == nullptr)
        return 0;
    FillRotateSheet(static_cast<ANIBTNPARAM*>(pRecord));
    return ShowFilledSheet(pRecord, bFillOnly, pg_ellipse_rotate::kSheetCaption);
}

int CPgEllipseRotateBySelPtIF::ApplySheetSettings(void* pRecord)
{
    const auto* pSheet = static_cast<const ANIBTNPARAM*>(pRecord);
    ApplyRotateSheet(pSheet);
    return StoreLabelDialogParams(this, pSheet);
}
