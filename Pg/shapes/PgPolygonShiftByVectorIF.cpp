/*
 * Derives a polygon by moving a copy of its source by a vector's displacement. Recompute resolves
 * missing links, asks for the displacement and applies it through CopyThroughScratch;
 * InitFromParams sets the links and ends in the same call.
 */
#include "Pg/shapes/PgPolygonShiftByVectorIF.h"

#include "Pg/AniBtnParam.h"
#include "Pg/board/PgBase.h"
#include "Pg/PgLabelDialogParams.h"
#include "Pg/board/PgParentLink.h"

IMPLEMENT_DYNCREATE(CPgPolygonShiftByVectorIF, CPgPolygonIF)

namespace pg_polygon_shift {
constexpr UINT kIdsPolygonShift = 35809;
} // namespace pg_polygon_shift

void CPgPolygonShiftByVectorIF::InitFromParams(const PgCreateParams* pParams)
{
    if (pParams == nullptr)
        return;
    InitShift(pParams);
    InitDependentPolygon(pParams);
    Recompute();
}

BOOL CPgPolygonShiftByVectorIF::DependsOn(LONG nId) const
{
    return ShiftDependsOn(nId) || PgOwnerDependsOn(this, nId) ? TRUE : FALSE;
}

void CPgPolygonShiftByVectorIF::Recompute()
{
    if (GetShiftSource() == nullptr || GetShiftVector() == nullptr)
        (void)ResolveShiftParents(GetBoard());
    int delta[2] = {0, 0};
    // Each pass starts from the source, so displacements do not add up: with a delta of (30, -20)
    // a source vertex at (100, 100) gives (130, 80) however often this runs. If no displacement
    // can be had, the vertices stay as they are.
    if (GetShiftDelta(delta))
        (void)CopyThroughScratch([&](CPgPolygonIFBase* pPolygon) { pPolygon->MoveBy(delta[0], delta[1]); });
    RecomputeBoundRect();
}

void CPgPolygonShiftByVectorIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_polygon_shift::kIdsPolygonShift);
}

int CPgPolygonShiftByVectorIF::ShowAnimationSheet(void* pRecord, BOOL bFillOnly)
{
    if (pRecord == nullptr)
        return 0;
    FillShiftSheet(static_cast<ANIBTNPARAM*>(pRecord));
    return ShowFilledSheet(pRecord, bFillOnly, CPgTransformedCircle::SheetCaption());
}

int CPgPolygonShiftByVectorIF::ApplySheetSettings(void* pRecord)
{
    const auto* pSheet = static_cast<const ANIBTNPARAM*>(pRecord);
    ApplyShiftSheet(pSheet);
    return StoreLabelDialogParams(this, pSheet);
}
