/*
 * Rebuilds a polygon as a scaled copy of a source polygon, either about a parent point or about
 * its own box centre with a vector's displacement added. Recompute does the work: it takes the
 * parents and the ratio, hands a scaling step to CopyThroughScratch and refreshes the bounding box
 * last. Creation ends in the same Recompute, so a new element and a changed one get their shape by
 * one path. The sheet methods carry the resize settings to and from a shared record.
 */
#include "Pg/PgPolygonResizeShiftIF.h"

#include <cmath>

#include "Pg/AniBtnParam.h"
#include "Pg/PgBase.h"
#include "Pg/PgLabelDialogParams.h"
#include "Pg/PgParentLink.h"
#include "Pg/PgPointIFBase.h"
#include "Pg/PgVectorIF.h"

IMPLEMENT_DYNCREATE(CPgPolygonResizeShiftIF, CPgPolygonIF)

namespace pg_polygon_resize {

constexpr UINT kIdsPolygonResize = 35810;

// The far edge of a side scaled by |ratio| from its near edge, truncated and held within reach.
LONG ScaledEdge(LONG nNear, LONG nFar, double dRatio)
{
    // Only the size of the ratio counts here, so a negative one does not mirror: near 100, far 300
    // and ratio -0.5 give 0.5 * 200 + 100 = 200.
    const double v = std::fabs(dRatio) * (static_cast<double>(nFar) - nNear) + nNear;
    // The limits come before the cast because converting a double beyond the range of LONG is
    // undefined; fmin also turns a value that is not a number into 1e9.
    return PgClampCoordinate(static_cast<LONG>(std::trunc(std::fmax(-1e9, std::fmin(1e9, v)))));
}

// Scaled by |f| about its box centre, then moved by the vector.
void ScaleThenShift(CPgPolygonIFBase* pPolygon, double f, const int* pVector)
{
    // Copied before the scaling, since the centre correction below still needs the original box.
    const RECT rc = pPolygon->BoundRect();
    const RECT rcTarget = {rc.left, rc.top, ScaledEdge(rc.left, rc.right, f), ScaledEdge(rc.top, rc.bottom, f)};
    pPolygon->BeginScale();
    pPolygon->ScaleByRects(rc, rcTarget);
    pPolygon->EndScale();
    const RECT rcScaled = pPolygon->BoundRect();
    // Scaling holds the left top corner, which moves the centre, so the move also brings the
    // centre back. A box 0..100 doubled to 0..200 with a vector of 30 moves by 30 + 50 - 100 = -20
    // and ends at -20..180, its centre at 80.
    const long long dx = static_cast<long long>(pVector[0]) + PgMid(rc.left, rc.right) - PgMid(rcScaled.left, rcScaled.right);
    const long long dy = static_cast<long long>(pVector[1]) + PgMid(rc.top, rc.bottom) - PgMid(rcScaled.top, rcScaled.bottom);
    pPolygon->MoveBy(PgClampCoordinate(PgSaturate(dx)), PgClampCoordinate(PgSaturate(dy)));
}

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
    // The board is searched only while a parent is unset; the ratio and the parent are read after
    // that.
    if (GetResizeSource() == nullptr || GetResizeParent() == nullptr)
        (void)ResolveResizeParents(GetBoard());
    RefreshRatio();
    const double f = Ratio().GetValue();
    CPgBase* pParent = GetResizeParent();
    if (IsShiftedByVector()) {
        // A parent that is no vector leaves the vertices uncopied, and only the box is recomputed.
        const auto* pVector = pParent != nullptr ? dynamic_cast<const CPgVectorIFBase*>(pParent->GetImpl()) : nullptr;
        if (pVector != nullptr) {
            int delta[2] = {0, 0};
            pVector->GetDelta(delta);
            (void)CopyThroughScratch([&](CPgPolygonIFBase* pPolygon) { ScaleThenShift(pPolygon, f, delta); });
        }
    } else if (const CPgPointIFBase* pCentre = PgPointOf(pParent)) {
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
