/*
 * Passes ranges to and from an archive raw; Load validates no range.
 */
#include "framework/RLongArray.h"

#include "framework/PlainArrayArchive.h"

IMPLEMENT_DYNAMIC(CRLongArray, CObject)

void CRLongArray::Load(CArchive& ar)
{
    LoadRaw(ar);
}

void CRLongArray::Save(CArchive& ar) const
{
    StoreRaw(ar);
}
