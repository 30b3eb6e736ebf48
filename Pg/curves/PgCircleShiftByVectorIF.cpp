/*
 * Keeps a circle equal to its source moved by a vector. Recompute binds missing parents, asks for
 * the vector's displacement and moves a copy of the source by it; creation ends in the same path.
 */
#include "Pg/curves/PgCircleShiftByVectorIF.h"

#include "Pg/AniBtnParam.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/PgLabelDialogParams.h"

IMPLEMENT_DYNCREATE(CPgCircleShiftByVectorIF, CPgCircleIF)

namespace pg_circle_shift {

constexpr UINT kIdsCircleShift = 35790;

} // namespace pg_circle_shift

void CPgCircleShiftByVectorIF::InitFromParams(const PgCreateParams* pParams)
{
    if (pParams == nullptr)
        return;
    InitShift(pParams);
    InitDependentCircle(pParams);
    Recompute();
}

BOOL CPgCircleShiftByVectorIF::DependsOn(LONG nId) const
{
    return ShiftDependsOn(nId) || OwnerDependsOn(nId) ? TRUE : FALSE;
}

void CPgCircleShiftByVectorIF::Recompute()
{
    if (GetShiftSource() == nullptr || GetShiftVector() == nullptr)
        (void)ResolveShiftParents(GetBoard());
    // The move is applied to the source's shape, so repeated updates do not add up: a source
    // centre at (100, 50) with displacement (30, -10) gives (130, 40) each time.
    int delta[2] = {0, 0};
    // Without a displacement the circle keeps its last shape, and only the bounding rectangle is
    // refreshed.
    if (GetShiftDelta(delta))
        (void)CopyThroughScratch(GetShiftSource(), [&](CPgCircleIF* pCircle) { pCircle->MoveBy(delta[0], delta[1]); });
    RecomputeBoundRect();
}

BOOL CPgCircleShiftByVectorIF::ResolveParents()
{
    return ResolveShiftParents(GetBoard());
}

void CPgCircleShiftByVectorIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_circle_shift::kIdsCircleShift);
}

int CPgCircleShiftByVectorIF::ShowAnimationSheet(void* pRecord, BOOL bFillOnly)
{
    if (pRecord == nullptr)
        return 0;
    FillShiftSheet(static_cast<ANIBTNPARAM*>(pRecord));
    return ShowFilledSheet(pRecord, bFillOnly, SheetCaption());
}

int CPgCircleShiftByVectorIF::ApplySheetSettings(void* pRecord)
{
    const auto* pSheet = static_cast<const ANIBTNPARAM*>(pRecord);
    ApplyShiftSheet(pSheet);
    return StoreLabelDialogParams(this, pSheet);
}
