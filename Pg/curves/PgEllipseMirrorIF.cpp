/*
 * Keeps an ellipse as the reflection of a source ellipse. Creation and later recomputes both go
 * through PlaceImage, which lets the source write its mirrored shape into this object. Only the
 * style flag differs: off at creation, on afterwards. The bounding rectangle is refreshed after
 * each placement.
 */
#include "Pg/curves/PgEllipseMirrorIF.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgParentLink.h"

IMPLEMENT_DYNCREATE(CPgEllipseMirrorIF, CPgEllipseIF)

namespace pg_ellipse_mirror {

// Key of the display name in the table of PgEllipseStrings.cpp; the two must stay equal.
constexpr UINT kIdsEllipseMirror = 35820;

} // namespace pg_ellipse_mirror

void CPgEllipseMirrorIF::InitFromParams(const PgCreateParams* pParams)
{
    if (pParams == nullptr)
        return;
    // Both parents are there before anything is made.
    (void)PgParentAt(pParams, 1);
    CPgEllipseIFBase::InitFromParams(pParams);
    // Mode and parents have to be stored first, because PlaceImage reads them back.
    InitMirror(pParams->nOption, pParams->pParents);
    (void)PlaceImage(FALSE);
    SetSelectState(0, FALSE);
    SetEditMode4(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

BOOL CPgEllipseMirrorIF::PlaceImage(BOOL bKeepStyles)
{
    // The result is not needed: a parent that is still missing is caught by the test below.
    if (GetMirrorSource() == nullptr || GetMirrorElement() == nullptr)
        (void)ResolveMirrorParents(GetBoard());
    CPgEllipseIFBase* pSource = PgEllipseOf(GetMirrorSource());
    if (pSource == nullptr || pSource == this || GetMirrorElement() == nullptr)
        return FALSE;
    pSource->MirrorInto(GetMirrorMode(), GetMirrorElement(), GetHandle(), bKeepStyles);
    return TRUE;
}

BOOL CPgEllipseMirrorIF::DependsOn(LONG nId) const
{
    return MirrorDependsOn(nId) || OwnerDependsOn(nId) ? TRUE : FALSE;
}

void CPgEllipseMirrorIF::Recompute()
{
    (void)PlaceImage(TRUE);
    RecomputeBoundRect();
}

BOOL CPgEllipseMirrorIF::ResolveParents()
{
    return ResolveMirrorParents(GetBoard());
}

void CPgEllipseMirrorIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_ellipse_mirror::kIdsEllipseMirror);
}

int CPgEllipseMirrorIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    if (CPgEllipseIFBase::HitTest(pt, lFirst, lSecond) == kPgHitMiss)
        return SetHitCode(kPgHitMiss);
    // A handle hit is reported as -1 too, so no handle code reaches the caller.
    return SetHitCode(-1);
}
