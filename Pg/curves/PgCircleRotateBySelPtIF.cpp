/*
 * Keeps a circle equal to its source turned about a pivot point. Recompute copies the source
 * afresh, places the centre where the circle has one of its own, and lets TurnTo apply the
 * rotation to the circle and its radius points. Starting from the source each time keeps repeated
 * updates from adding up their angles.
 */
#include "Pg/curves/PgCircleRotateBySelPtIF.h"

#include <cmath>
#include <numbers>

#include "Pg/AniBtnParam.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/PgLabelDialogParams.h"
#include "Pg/board/PgPointIFBase.h"
#include "mathkit/GeoMath.h"

IMPLEMENT_DYNCREATE(CPgCircleRotateBySelPtIF, CPgCircleIF)

namespace pg_circle_rotate {

constexpr UINT kIdsCircleRotate = 35789;

} // namespace pg_circle_rotate

void CPgCircleRotateBySelPtIF::InitFromParams(const PgCreateParams* pParams)
{
    if (pParams == nullptr)
        return;
    InitRotate(pParams);
    InitDependentCircle(pParams);
    Recompute();
}

BOOL CPgCircleRotateBySelPtIF::DependsOn(LONG nId) const
{
    return RotateDependsOn(nId) || OwnerDependsOn(nId) ? TRUE : FALSE;
}

void CPgCircleRotateBySelPtIF::Recompute()
{
    if (GetRotateSource() == nullptr || GetRotateCentre() == nullptr)
        (void)ResolveRotateParents(GetBoard());
    const CPgPointIFBase* pPivot = PgPointOf(GetRotateCentre());
    const CPgCircleIFBase* pSource = PgCircleOf(GetRotateSource());
    // The copy is made inside this test. Without a pivot it is not even tried, so the circle keeps
    // its last shape and only its rectangle is refreshed.
    if (pPivot == nullptr || !CopyFromSource(GetRotateSource())) {
        RecomputeBoundRect();
        return;
    }
    // The angle may come from a variable, so it is refreshed before it is read.
    RefreshAngle();
    const double a = GetAngleRadians();
    const POINT ptPivot = pPivot->Pos();
    if (pSource->GetFamilyId() == kPgFamilyCircle) {
        POINT pt;
        // The turn starts from the source's centre, not from this circle's own, which may already
        // have been turned by an earlier pass.
        RotatePointInt(&pt, ptPivot, pSource->GetCentrePos(), -a);
        if (CPgPointIFBase* pCentre = PointOf(CPgCircleIFBase::m_pCentre))
            pCentre->SetPos(pt.x, pt.y);
    }
    // A NaN or infinite angle is replaced by 0 before it is converted to the integer page angle.
    TurnTo(PgPageTurnAngle(std::isfinite(a) ? a : 0.0), ptPivot);
}

// The reset makes nAngle an absolute turn: a circle at rotation 3000 given 1000 ends at 1000, not
// 4000.
void CPgCircleRotateBySelPtIF::TurnTo(int nAngle, POINT ptCentre)
{
    // The radius points hold the source's directions; from rotation 0 they turn by the angle.
    SetRotation(0);
    for (CPgBase* pHandle : {m_pFirstRadiusPoint, m_pSecondRadiusPoint}) {
        if (pHandle != nullptr && pHandle->GetImpl() != nullptr)
            pHandle->GetImpl()->SetRotation(0);
    }
    RotateBy(nAngle, ptCentre.x, ptCentre.y);
}

BOOL CPgCircleRotateBySelPtIF::ResolveParents()
{
    return ResolveRotateParents(GetBoard());
}

void CPgCircleRotateBySelPtIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_circle_rotate::kIdsCircleRotate);
}

void CPgCircleRotateBySelPtIF::ReadTransformRecord(CEasyFile* pFile, PgTransformRecordForm form)
{
    // Forms other than Stream and Copy are read as having the unit byte. Those two ask first,
    // because a wrong answer would shift every read that follows.
    BOOL bWithUnit = TRUE;
    if (form == PgTransformRecordForm::Stream)
        bWithUnit = StreamHasUnitByte(GetDocument());
    else if (form == PgTransformRecordForm::Copy)
        bWithUnit = CopyHasUnitByte();
    ReadRotateRecord(pFile, bWithUnit);
}

int CPgCircleRotateBySelPtIF::ShowAnimationSheet(void* pRecord, BOOL bFillOnly)
{
    if (pRecord == nullptr)
        return 0;
    FillRotateSheet(static_cast<ANIBTNPARAM*>(pRecord));
    return ShowFilledSheet(pRecord, bFillOnly, SheetCaption());
}

int CPgCircleRotateBySelPtIF::ApplySheetSettings(void* pRecord)
{
    const auto* pSheet = static_cast<const ANIBTNPARAM*>(pRecord);
    ApplyRotateSheet(pSheet);
    return StoreLabelDialogParams(this, pSheet);
}
