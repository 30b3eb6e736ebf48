/*
 * Shows a source ellipse displaced by a vector. Each recompute takes the source's current geometry
 * and moves it by the vector's current displacement, so the image does not drift however often it
 * runs.
 */
#include "Pg/curves/PgEllipseShiftByVectorIF.h"

#include "Pg/AniBtnParam.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/PgLabelDialogParams.h"

IMPLEMENT_DYNCREATE(CPgEllipseShiftByVectorIF, CPgEllipseIF)

namespace pg_ellipse_shift {

// Key of the display name in the table of PgEllipseStrings.cpp.
constexpr UINT kIdsEllipseShift = 35816;
constexpr char kSheetCaption[] = "asdf";

} // namespace pg_ellipse_shift

void CPgEllipseShiftByVectorIF::InitFromParams(const PgCreateParams* pParams)
{
    if (pParams == nullptr)
        return;
    InitShift(pParams);
    InitDependentEllipse(pParams);
    Recompute();
}

BOOL CPgEllipseShiftByVectorIF::DependsOn(LONG nId) const
{
    return ShiftDependsOn(nId) || OwnerDependsOn(nId) ? TRUE : FALSE;
}

void CPgEllipseShiftByVectorIF::Recompute()
{
    // Missing handles are looked up again on the board before the displacement is asked for.
    if (GetShiftSource() == nullptr || GetShiftVector() == nullptr)
        (void)ResolveShiftParents(GetBoard());
    int delta[2] = {0, 0};
    // The source is copied only when a displacement is available; otherwise the last geometry
    // stays. The move is made on the temporary ellipse, so this one receives only the finished
    // result.
    if (GetShiftDelta(delta))
        (void)CopyThroughScratch(GetShiftSource(), [&](CPgEllipseIF* pEllipse) { pEllipse->MoveBy(delta[0], delta[1]); });
    RecomputeBoundRect();
}

BOOL CPgEllipseShiftByVectorIF::ResolveParents()
{
    return ResolveShiftParents(GetBoard());
}

void CPgEllipseShiftByVectorIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_ellipse_shift::kIdsEllipseShift);
}

int CPgEllipseShiftByVectorIF::ShowAnimationSheet(void* pRecord, BOOL bFillOnly)
{
    if (pRecord == nullptr)
        return 0;
    FillShiftSheet(static_cast<ANIBTNPARAM*>(pRecord));
    return ShowFilledSheet(pRecord, bFillOnly, pg_ellipse_shift::kSheetCaption);
}

int CPgEllipseShiftByVectorIF::ApplySheetSettings(void* pRecord)
{
    const auto* pSheet = static_cast<const ANIBTNPARAM*>(pRecord);
    // The sheet's shift settings are taken over before the label settings are stored.
    ApplyShiftSheet(pSheet);
    return StoreLabelDialogParams(this, pSheet);
}
