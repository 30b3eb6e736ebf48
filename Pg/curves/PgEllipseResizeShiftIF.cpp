/*
 * Shows a source ellipse scaled by a ratio and then either shifted by a vector or scaled about a
 * point, depending on what the second parent is used as. Recompute starts from the source's
 * present geometry each time, so repeated calls do not pile up the scaling. The work is done on a
 * temporary ellipse and copied back in one go.
 */
#include "Pg/curves/PgEllipseResizeShiftIF.h"

#include <cmath>

#include "Pg/AniBtnParam.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/PgLabelDialogParams.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/shapes/PgVectorIF.h"

IMPLEMENT_DYNCREATE(CPgEllipseResizeShiftIF, CPgEllipseIF)

namespace pg_ellipse_resize {

constexpr UINT kIdsEllipseResize = 35817;
constexpr char kSheetCaption[] = "asdf";

} // namespace pg_ellipse_resize

void CPgEllipseResizeShiftIF::InitFromParams(const PgCreateParams* pParams)
{
    if (pParams == nullptr)
        return;
    // Parents and ratio are stored before the ellipse is made, and Recompute needs both.
    InitResize(pParams);
    InitDependentEllipse(pParams);
    Recompute();
}

BOOL CPgEllipseResizeShiftIF::DependsOn(LONG nId) const
{
    return ResizeDependsOn(nId) || OwnerDependsOn(nId) ? TRUE : FALSE;
}

void CPgEllipseResizeShiftIF::Recompute()
{
    using namespace pg_ellipse_resize;
    if (GetResizeSource() == nullptr || GetResizeParent() == nullptr)
        (void)ResolveResizeParents(GetBoard());
    // The ratio is refreshed before it is read, so f is the current value.
    RefreshRatio();
    const double f = Ratio().GetValue();
    CPgBase* pParent = GetResizeParent();
    if (IsShiftedByVector()) {
        const auto* pVector = pParent != nullptr ? dynamic_cast<const CPgVectorIFBase*>(pParent->GetImpl()) : nullptr;
        // If the parent is not a vector nothing is copied, and the ellipse keeps its last
        // geometry.
        if (pVector != nullptr) {
            (void)CopyThroughScratch(GetResizeSource(), [&](CPgEllipseIF* pEllipse) {
                // The lambda may capture locals by reference because CopyThroughScratch runs it
                // before returning.
                int delta[2] = {0, 0};
                pVector->GetDelta(delta);
                PgScaleThenShift(pEllipse, f, delta);
            });
        }
    } else if (const CPgPointIFBase* pCentre = PgPointOf(pParent)) {
        const POINT ptCentre = pCentre->Pos();
        (void)CopyThroughScratch(GetResizeSource(), [&](CPgEllipseIF* pEllipse) { pEllipse->ScaleAbout(ptCentre, f); });
    }
    // Done in every case, even when no image could be placed.
    RecomputeBoundRect();
}

BOOL CPgEllipseResizeShiftIF::ResolveParents()
{
    return ResolveResizeParents(GetBoard());
}

void CPgEllipseResizeShiftIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_ellipse_resize::kIdsEllipseResize);
}

int CPgEllipseResizeShiftIF::ShowAnimationSheet(void* pRecord, BOOL bFillOnly)
{
    if (pRecord == nullptr)
        return 0;
    // The sheet is filled before it is handed on, so it starts from the current ratio settings.
    FillResizeSheet(static_cast<ANIBTNPARAM*>(pRecord));
    return ShowFilledSheet(pRecord, bFillOnly, pg_ellipse_resize::kSheetCaption);
}

int CPgEllipseResizeShiftIF::ApplySheetSettings(void* pRecord)
{
    const auto* pSheet = static_cast<const ANIBTNPARAM*>(pRecord);
    ApplyResizeSheet(pSheet);
    return StoreLabelDialogParams(this, pSheet);
}
