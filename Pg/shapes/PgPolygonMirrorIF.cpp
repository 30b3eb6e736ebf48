/*
 * Keeps a polygon as the mirror image of another. Creation and every later Recompute take the same
 * path: the source polygon writes its reflected vertices into this object through MirrorInto,
 * given the mode, the mirror element and this object's handle. The two links must therefore be set
 * before any geometry can be produced, and the bounding box is taken last, from the finished
 * vertices.
 */
#include "Pg/shapes/PgPolygonMirrorIF.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgParentLink.h"

IMPLEMENT_DYNCREATE(CPgPolygonMirrorIF, CPgPolygonIF)

namespace pg_polygon_mirror {
constexpr UINT kIdsPolygonMirror = 35812;
} // namespace pg_polygon_mirror

void CPgPolygonMirrorIF::InitFromParams(const PgCreateParams* pParams)
{
    if (pParams == nullptr)
        return;
    (void)PgParentAt(pParams, 1);
    InitMirror(pParams->nOption, pParams->pParents);
    InitDependentPolygon(pParams);
    for (int i = 0; i < GetVertexCount(); ++i)
        GetVertex(i)->GetImpl()->SetEditMode4(TRUE);
    // Only this first reflection passes FALSE and takes over the source's styles; Recompute passes
    // TRUE, so a style given to the image later survives. The comparison with this keeps a polygon
    // from being reflected into itself.
    if (CPgPolygonIFBase* pSource = PgPolygonOf(GetMirrorSource()); pSource != nullptr && pSource != this)
        pSource->MirrorInto(GetMirrorMode(), GetMirrorElement(), GetHandle(), /*bKeepStyles=*/FALSE);
    RecomputeBoundRect();
}

BOOL CPgPolygonMirrorIF::DependsOn(LONG nId) const
{
    return MirrorDependsOn(nId) || PgOwnerDependsOn(this, nId) ? TRUE : FALSE;
}

void CPgPolygonMirrorIF::Recompute()
{
    if (GetMirrorSource() == nullptr || GetMirrorElement() == nullptr)
        (void)ResolveMirrorParents(GetBoard());
    if (CPgPolygonIFBase* pSource = PgPolygonOf(GetMirrorSource()); pSource != nullptr && pSource != this) {
        LockEdges();
        pSource->MirrorInto(GetMirrorMode(), GetMirrorElement(), GetHandle(), /*bKeepStyles=*/TRUE);
    }
    RecomputeBoundRect();
}

void CPgPolygonMirrorIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_polygon_mirror::kIdsPolygonMirror);
}
