/*
 * Keeps a circle as a copy of a source circle scaled by a ratio, and either moved by a vector or
 * scaled about a point. Recompute does the work: it resolves missing parents, refreshes the ratio,
 * then gives CopyThroughScratch a callback that transforms the circle it is handed. The animation
 * sheet is filled from the resize settings, and an answered record goes back through
 * ApplySheetSettings.
 */
#include "Pg/PgCircleResizeShiftIF.h"

#include <cmath>

#include "Pg/AniBtnParam.h"
#include "Pg/PgBase.h"
#include "Pg/PgCollect.h"
#include "Pg/PgLabelDialogParams.h"
#include "Pg/PgPointIFBase.h"
#include "Pg/PgVectorIF.h"

IMPLEMENT_DYNCREATE(CPgCircleResizeShiftIF, CPgCircleIF)

namespace pg_circle_resize {

constexpr UINT kIdsCircleResize = 35791;

// The far edge of a side scaled by the ratio from its near edge, held within reach.
LONG ScaledEdge(LONG nNear, LONG nFar, double dRatio)
{
    // With near edge 100, far edge 300 and ratio -1.5 this gives 1.5 * 200 + 100 = 400; the sign
    // is dropped, so a negative ratio does not flip the box. The limit of 1e9 is applied before
    // the cast, because converting a double outside the range of LONG is undefined.
    const double v = std::fabs(dRatio) * (static_cast<double>(nFar) - nNear) + nNear;
    return PgClampCoordinate(static_cast<LONG>(std::trunc(std::fmax(-1e9, std::fmin(1e9, v)))));
}

// Scaled by |f| about its own centre, then moved by the vector.
void ScaleThenShift(CPgCircleIF* pCircle, double f, const int* pVector)
{
    RECT rc;
    pCircle->GetBoundRect(&rc);
    const RECT rcTarget = {rc.left, rc.top, ScaledEdge(rc.left, rc.right, f), ScaledEdge(rc.top, rc.bottom, f)};
    pCircle->BeginScale();
    pCircle->ScaleByRects(rc, rcTarget);
    pCircle->EndScale();
    RECT rcScaled;
    pCircle->GetBoundRect(&rcScaled);
    // Scaling holds the left and top edges, so the centre drifts, and the move takes that drift
    // back. A box from 100 to 300 scaled by 1.5 reaches 400 and its centre goes from 200 to 250; a
    // vector of 30 then gives 30 + 200 - 250 = -20, which puts the centre at 230.
    const long long dx = static_cast<long long>(pVector[0]) + PgMid(rc.left, rc.right) - PgMid(rcScaled.left, rcScaled.right);
    const long long dy = static_cast<long long>(pVector[1]) + PgMid(rc.top, rc.bottom) - PgMid(rcScaled.top, rcScaled.bottom);
    pCircle->MoveBy(PgClampCoordinate(PgSaturate(dx)), PgClampCoordinate(PgSaturate(dy)));
}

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
    if (GetResizeSource() == nullptr || GetResizeParent() == nullptr)
        (void)ResolveResizeParents(GetBoard());
    // Refreshed before the value is read, so that the copy follows the current ratio.
    RefreshRatio();
    const double f = Ratio().GetValue();
    CPgBase* pParent = GetResizeParent();
    // A parent that yields neither the vector nor the point skips the copy; the bounding rectangle
    // is still recomputed.
    if (IsShiftedByVector()) {
        const auto* pVector = pParent != nullptr ? dynamic_cast<const CPgVectorIFBase*>(pParent->GetImpl()) : nullptr;
        if (pVector != nullptr) {
            (void)CopyThroughScratch(GetResizeSource(), [&](CPgCircleIF* pCircle) {
                int delta[2] = {0, 0};
                pVector->GetDelta(delta);
                ScaleThenShift(pCircle, f, delta);
            });
        }
    } else if (const CPgPointIFBase* pCentre = PgPointOf(pParent)) {
        const POINT ptCentre = pCentre->Pos();
        (void)CopyThroughScratch(GetResizeSource(), [&](CPgCircleIF* pCircle) { pCircle->ScaleAbout(ptCentre, f); });
    }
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
