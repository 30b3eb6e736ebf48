/*
 * Keeps a circle equal to the reflection of a source circle by asking the source to mirror itself
 * into this object's handle. Creation demands the second parent first, then builds the circle,
 * binds the mirror parents and places the image; each recompute places it again, this time with
 * styles kept. Hit testing reduces whatever the circle base finds to a plain hit or a miss.
 */
#include "Pg/curves/PgCircleMirrorIF.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgPointIFBase.h"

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
    // Parents that are not bound yet are looked up on the board at first need, so a recompute may
    // come before ResolveParents.
    if (GetMirrorSource() == nullptr || GetMirrorElement() == nullptr)
        (void)ResolveMirrorParents(GetBoard());
    CPgCircleIFBase* pSource = PgCircleOf(GetMirrorSource());
    // Being its own source is refused too, as the circle would then be mirrored into itself.
    if (pSource == nullptr || pSource == this || GetMirrorElement() == nullptr)
        return FALSE;
    pSource->MirrorInto(GetMirrorMode(), GetMirrorElement(), GetHandle(), bKeepStyles);
    return TRUE;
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
    if (CPgCircleIFBase::HitTest(pt, lFirst, lSecond) == kPgHitMiss) {
        SetHitCode(0);
        return kPgHitMiss;
    }
    // Replaces the code the base test may have left, so a hit on a radius point is not taken for a
    // handle.
    SetHitCode(-1);
    return -1;
}
