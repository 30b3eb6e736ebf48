/*
 * Keeps a circle as the image of a source circle in a mirror element. Creation and Recompute both
 * go through PlaceImage, which finds the two parents and hands the source to MirrorCircle; that
 * one places the centre and the radius points, takes over radius and arc mode, and recomputes the
 * segments. Creation copies the source's line and fill styles, while later recomputes leave this
 * circle's own styles alone.
 */
#include "Pg/PgCircleMirrorIF.h"

#include "Pg/PgBase.h"
#include "Pg/PgCollect.h"
#include "Pg/PgCreateParams.h"
#include "Pg/PgParentLink.h"
#include "Pg/PgPointIFBase.h"

IMPLEMENT_DYNCREATE(CPgCircleMirrorIF, CPgCircleIF)

namespace pg_circle_mirror {

constexpr UINT kIdsCircleMirror = 35793;

} // namespace pg_circle_mirror

void CPgCircleMirrorIF::InitFromParams(const PgCreateParams* pParams)
{
    if (pParams == nullptr)
        return;
    // Both parents are there before anything is made.
    (void)PgParentAt(pParams, 1);
    CPgCircleIF::InitFromParams(pParams);
    HoldCentre();
    // Comes before PlaceImage, which works from the mirror mode and the parents.
    InitMirror(pParams->nOption, pParams->pParents);
    (void)PlaceImage(FALSE);
    SetSelectState(0, FALSE);
    SetEditMode4(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

BOOL CPgCircleMirrorIF::PlaceImage(BOOL bKeepStyles)
{
    // The parents are looked up on the board only when one is missing. If either stays unresolved,
    // or the source is this circle itself, the geometry is left as it was.
    if (GetMirrorSource() == nullptr || GetMirrorElement() == nullptr)
        (void)ResolveMirrorParents(GetBoard());
    const CPgCircleIFBase* pSource = PgCircleOf(GetMirrorSource());
    if (pSource == nullptr || pSource == this || GetMirrorElement() == nullptr)
        return FALSE;
    MirrorCircle(pSource, bKeepStyles);
    return TRUE;
}

void CPgCircleMirrorIF::MirrorCircle(const CPgCircleIFBase* pSource, BOOL bKeepStyles)
{
    const int nMode = GetMirrorMode();
    CPgBase* pMirror = GetMirrorElement();
    if (CPgPointIFBase* pCentre = PointOf(pSource->GetCentre()))
        pCentre->MirrorInto(nMode, pMirror, m_pCentre, bKeepStyles);
    // A reflection in a line reverses the turning sense: the image of the first radius point
    // ends this arc, so that the arc stays the image of the source's.
    const BOOL bSwap = nMode == 1;
    // In mode 1 an arc running from A to B becomes one from the image of B to the image of A; in
    // the other modes first goes to first and second to second.
    const std::pair<CPgBase*, CPgBase*> radiusPoints[2] = {
        {pSource->GetFirstRadiusHandle(), bSwap ? m_pSecondRadiusPoint : m_pFirstRadiusPoint},
        {pSource->GetSecondRadiusHandle(), bSwap ? m_pFirstRadiusPoint : m_pSecondRadiusPoint}};
    m_nRadius = pSource->GetRadius();
    m_nArcMode = pSource->GetArcMode();
    for (const auto& [pFrom, pInto] : radiusPoints) {
        CPgPointIFBase* pPoint = PointOf(pFrom);
        CPgPointIFBase* pTarget = PointOf(pInto);
        if (pPoint == nullptr || pTarget == nullptr)
            continue;
        pPoint->MirrorInto(nMode, pMirror, pInto, bKeepStyles);
        // Read back from where it was put, so that it stays there when the circle recomputes.
        pTarget->UpdateAngle();
        pTarget->SetRotation(GetRotation());
    }
    // Follows the loop so that the segments are recomputed with the radius points already in
    // place.
    for (CPgBase* pSegment : {m_pFirstRadiusSegment, m_pSecondRadiusSegment}) {
        if (pSegment != nullptr && pSegment->GetImpl() != nullptr)
            pSegment->GetImpl()->Recompute();
    }
    if (!bKeepStyles) {
        *GetLineStyle() = *pSource->GetLineStyle();
        *GetFillStyle() = *pSource->GetFillStyle();
    }
    RecomputeBoundRect();
}

BOOL CPgCircleMirrorIF::DependsOn(LONG nId) const
{
    return MirrorDependsOn(nId) || OwnerDependsOn(nId) ? TRUE : FALSE;
}

void CPgCircleMirrorIF::Recompute()
{
    HoldCentre();
    (void)PlaceImage(TRUE);
    RecomputeBoundRect();
}

BOOL CPgCircleMirrorIF::ResolveParents()
{
    return ResolveMirrorParents(GetBoard());
}

void CPgCircleMirrorIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_circle_mirror::kIdsCircleMirror);
}

int CPgCircleMirrorIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    // A hit of the base test, whatever its code, is reported and stored as -1; a miss stores 0 but
    // returns kPgHitMiss.
    if (CPgCircleIFBase::HitTest(pt, lFirst, lSecond) == kPgHitMiss) {
        SetHitCode(0);
        return kPgHitMiss;
    }
    SetHitCode(-1);
    return -1;
}
