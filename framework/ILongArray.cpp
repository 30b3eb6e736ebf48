/*
 * Archives the pair array in the raw form of its base.
 */
#include "framework/ILongArray.h"

#include "framework/PlainArrayArchive.h"

IMPLEMENT_DYNAMIC(CILongArray, CObject)

void CILongArray::Load(CArchive& ar)
{
    LoadRaw(ar);
}

void CILongArray::Save(CArchive& ar) const
{
    StoreRaw(ar);
}
