/*
 * Gives persistent objects defaults that read and write nothing yet report success, so a class
 * without data needs no overrides.
 */
#include "framework/ObjectEx.h"

IMPLEMENT_DYNAMIC(CObjectEx, CObject)

void CObjectEx::Serialize(CArchive& /*ar*/)
{
}

DWORD CObjectEx::GetTypeTag() const
{
    // Version 4 with type id 9000 gives 0x00042328.
    return (static_cast<DWORD>(GetVersion()) << 16) | GetTypeId();
}

BOOL CObjectEx::Load(CArchive& /*ar*/)
{
    return TRUE;
}

BOOL CObjectEx::LoadWithContext(CArchive& ar, void* /*pContext*/)
{
    // Drops the context, so a class that overrides only Load works here too.
    return Load(ar);
}

BOOL CObjectEx::Save(CArchive& /*ar*/)
{
    return TRUE;
}
