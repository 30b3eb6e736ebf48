/*
 * Derives a polygon from a source by scaling it, and in one mode also shifting it by a vector.
 * Recompute does all the geometry: it resolves missing links, refreshes the ratio, picks the
 * vector or the centre-point branch, and has CopyThroughScratch apply the transform.
 * InitFromParams only sets the links and then calls it, so creation and later updates give the
 * same result.
 */
#include "Pg/shapes/PgPolygonResizeShiftIF.h"

#include <cmath>

#include "Pg/AniBtnParam.h"
#include "Pg/board/PgBase.h"
#include "Pg/PgLabelDialogParams.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/shapes/PgVectorIF.h"

IMPLEMENT_DYNCREATE(CPgPolygonResizeShiftIF, CPgPolygonIF)

namespace pg_polygon_resize {

constexpr UINT kIdsPolygonResize = 35810;

} // namespace pg_polygon_resize

void CPgPolygonResizeShiftIF::InitFromParams(const PgCreateParams* pParams)
{
    if (pParams == nullptr)
        return;
    InitResize(pParams);
    InitDependentPolygon(pParams);
    Recompute();
}

BOOL CPgPolygonResizeShiftIF::DependsOn(LONG nId) const
{
    return ResizeDependsOn(nId) || PgOwnerDependsOn(this, nId) ? TRUE : FALSE;
}

void CPgPolygonResizeShiftIF::Recompute()
{
    using namespace pg_polygon_resize;
    if (GetResizeSource() == nullptr || GetResizeParent() == nullptr)
        (void)ResolveResizeParents(GetBoard());
    // The ratio can come from a variable, so it is refreshed before GetValue reads it; the other
    // way round the polygon would lag one change behind.
    RefreshRatio();
    const double f = Ratio().GetValue();
    CPgBase* pParent = GetResizeParent();
    if (IsShiftedByVector()) {
        // The second parent is a vector in this mode and a point in the other. If it is missing or
        // of the wrong kind, neither transform runs and only the bounding box is recomputed.
        const auto* pVector = pParent != nullptr ? dynamic_cast<const CPgVectorIFBase*>(pParent->GetImpl()) : nullptr;
        if (pVector != nullptr) {
            int delta[2] = {0, 0};
            pVector->GetDelta(delta);
            (void)CopyThroughScratch([&](CPgPolygonIFBase* pPolygon) { PgScaleThenShift(pPolygon, f, delta); });
        }
    } else if (const CPgPointIFBase* pCentre = PgPointOf(pParent)) {
        // With the centre at (100, 100) and a ratio of -1, a vertex at (130, 100) lands on (70,
        // 100).
        const POINT ptCentre = pCentre->Pos();
        (void)CopyThroughScratch([&](CPgPolygonIFBase* pPolygon) { pPolygon->ScaleVerticesAbout(ptCentre, f); });
    }
    RecomputeBoundRect();
}

void CPgPolygonResizeShiftIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_polygon_resize::kIdsPolygonResize);
}

int CPgPolygonResizeShiftIF::ShowAnimationSheet(void* pRecord, BOOL bFillOnly)
{
    if (pRecord == nullptr)
        return 0;
    FillResizeSheet(static_cast<ANIBTNPARAM*>(pRecord));
    return ShowFilledSheet(pRecord, bFillOnly, CPgTransformedCircle::SheetCaption());
}

int CPgPolygonResizeShiftIF::ApplySheetSettings(void* pRecord)
{
    const auto* pSheet = static_cast<const ANIBTNPARAM*>(pRecord);
    ApplyResizeSheet(pSheet);
    return StoreLabelDialogParams(this, pSheet);
}
