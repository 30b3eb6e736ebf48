/*
 * Gives the rectangle and point arrays their archive form; the archive's direction selects between
 * LoadRaw and StoreRaw.
 */
#include "framework/GeometryArrays.h"

#include "framework/PlainArrayArchive.h"

IMPLEMENT_DYNCREATE(CRectArray, CObject)
IMPLEMENT_DYNCREATE(CPointArray, CObject)

void CRectArray::Serialize(CArchive& ar)
{
    if (ar.IsLoading())
        LoadRaw(ar);
    else
        StoreRaw(ar);
}

void CPointArray::Serialize(CArchive& ar)
{
    if (ar.IsLoading())
        LoadRaw(ar);
    else
        StoreRaw(ar);
}
