/*
 * Gives a line whose two ends are the source line's ends plus one displacement. The shift part
 * finds the source and vector and yields the displacement, and the line part places the ends.
 * Creation, scaling and later changes meet in Recompute, which starts afresh from the source, so
 * no error builds up.
 */
#include "Pg/board/PgLineShiftByVectorIF.h"

#include "Pg/AniBtnParam.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/PgLabelDialogParams.h"

IMPLEMENT_DYNCREATE(CPgLineShiftByVectorIF, CPgLineIF)

namespace pg_line_shift {
constexpr UINT kIdsLineShift = 35779;
} // namespace pg_line_shift

void CPgLineShiftByVectorIF::InitFromParams(const PgCreateParams* pParams)
{
    if (pParams == nullptr)
        return;
    // The shift's parents come first, since Recompute at the end needs both the source and the
    // vector.
    InitShift(pParams);
    InitDependentLine(pParams);
    Recompute();
}

BOOL CPgLineShiftByVectorIF::DependsOn(LONG nId) const
{
    return ShiftDependsOn(nId) || OwnerDependsOn(nId) ? TRUE : FALSE;
}

void CPgLineShiftByVectorIF::Recompute()
{
    // A parent still unknown is looked up on the board once more before giving up.
    if (GetShiftSource() == nullptr || GetShiftVector() == nullptr)
        (void)ResolveShiftParents(GetBoard());
    const CPgLineIFBase* pSource = SourceLine(GetShiftSource());
    int delta[2] = {0, 0};
    // Without its source or vector the line waits where it is.
    if (pSource == nullptr || !GetShiftDelta(delta))
        return;
    const POINT a = pSource->Point1();
    const POINT b = pSource->Point2();
    // With a displacement of (30, -10), a source end at (100, 50) gives (130, 40), then held to
    // the coordinate limits.
    PlaceEnds(POINT{PgClampCoordinate(a.x + delta[0]), PgClampCoordinate(a.y + delta[1])},
              POINT{PgClampCoordinate(b.x + delta[0]), PgClampCoordinate(b.y + delta[1])});
}

BOOL CPgLineShiftByVectorIF::ResolveParents()
{
    return ResolveShiftParents(GetBoard());
}

void CPgLineShiftByVectorIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_line_shift::kIdsLineShift);
}

int CPgLineShiftByVectorIF::ShowAnimationSheet(void* pRecord, BOOL bFillOnly)
{
    if (pRecord == nullptr)
        return 0;
    FillShiftSheet(static_cast<ANIBTNPARAM*>(pRecord));
    return ShowFilledSheet(pRecord, bFillOnly, SheetCaption());
}

int CPgLineShiftByVectorIF::ApplySheetSettings(void* pRecord)
{
    const auto* pSheet = static_cast<const ANIBTNPARAM*>(pRecord);
    ApplyShiftSheet(pSheet);
    return StoreLabelDialogParams(this, pSheet);
}
