/*
 * Keeps a circle equal to the scaled image of its source circle. Creation and later updates both
 * end in Recompute, which binds missing parents, refreshes the ratio and scales a copy of the
 * source, either about a point or about itself with a vector shift after it. The animation sheet
 * is filled from, and applied to, the same ratio state.
 */
#include "Pg/curves/PgCircleResizeShiftIF.h"

#include <cmath>

#include "Pg/AniBtnParam.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/PgLabelDialogParams.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/shapes/PgVectorIF.h"

IMPLEMENT_DYNCREATE(CPgCircleResizeShiftIF, CPgCircleIF)

namespace pg_circle_resize {

constexpr UINT kIdsCircleResize = 35791;

} // namespace pg_circle_resize

void CPgCircleResizeShiftIF::InitFromParams(const PgCreateParams* pParams)
{
    if (pParams == nullptr)
        return;
    InitResize(pParams);
    InitDependentCircle(pParams);
    Recompute();
}

BOOL CPgCircleResizeShiftIF::DependsOn(LONG nId) const
{
    return ResizeDependsOn(nId) || OwnerDependsOn(nId) ? TRUE : FALSE;
}

void CPgCircleResizeShiftIF::Recompute()
{
    using namespace pg_circle_resize;
    // The result is ignored because both branches below check the type of the parent themselves.
    if (GetResizeSource() == nullptr || GetResizeParent() == nullptr)
        (void)ResolveResizeParents(GetBoard());
    RefreshRatio();
    const double f = Ratio().GetValue();
    CPgBase* pParent = GetResizeParent();
    if (IsShiftedByVector()) {
        // With ratio 2 and displacement (30, 0), a source of radius 50 gives radius 100 and a
        // centre 30 further right; the displacement itself is not scaled.
        const auto* pVector = pParent != nullptr ? dynamic_cast<const CPgVectorIFBase*>(pParent->GetImpl()) : nullptr;
        if (pVector != nullptr) {
            (void)CopyThroughScratch(GetResizeSource(), [&](CPgCircleIF* pCircle) {
                int delta[2] = {0, 0};
                pVector->GetDelta(delta);
                PgScaleThenShift(pCircle, f, delta);
            });
        }
    } else if (const CPgPointIFBase* pCentre = PgPointOf(pParent)) {
        // With ratio -0.5, a source centre 100 to the right of the point lands 50 to its left.
        const POINT ptCentre = pCentre->Pos();
        (void)CopyThroughScratch(GetResizeSource(), [&](CPgCircleIF* pCircle) { pCircle->ScaleAbout(ptCentre, f); });
    }
    // Without a usable vector or centre the circle keeps its last shape.
    RecomputeBoundRect();
}

BOOL CPgCircleResizeShiftIF::ResolveParents()
{
    return ResolveResizeParents(GetBoard());
}

void CPgCircleResizeShiftIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_circle_resize::kIdsCircleResize);
}

int CPgCircleResizeShiftIF::ShowAnimationSheet(void* pRecord, BOOL bFillOnly)
{
    if (pRecord == nullptr)
        return 0;
    FillResizeSheet(static_cast<ANIBTNPARAM*>(pRecord));
    return ShowFilledSheet(pRecord, bFillOnly, SheetCaption());
}

int CPgCircleResizeShiftIF::ApplySheetSettings(void* pRecord)
{
    const auto* pSheet = static_cast<const ANIBTNPARAM*>(pRecord);
    ApplyResizeSheet(pSheet);
    return StoreLabelDialogParams(this, pSheet);
}
