#include "Pg/PgParentLink.h"

#include <unordered_set>

#include "Pg/PgBase.h"
#include "Pg/PgCollect.h"
#include "Pg/PgCreateParams.h"
#include "framework/EasyFile.h"
#include "platform/base/Array.h"
#include "platform/base/Exception.h"

void PgParentLink::Set(CPgBase* pParent)
{
    pHandle = pParent;
    nId = pParent != nullptr ? pParent->GetObjectId() : -1;
}

BOOL PgParentLink::Resolve(const CPgCollect* pBoard)
{
    pHandle = FindPgObjectById(pBoard, nId);
    if (pHandle == nullptr)
        return FALSE;
    nId = pHandle->GetObjectId();
    return TRUE;
}

BOOL PgParentLink::IsOrBuiltOn(LONG nOtherId) const
{
    if (nId == nOtherId)
        return TRUE;
    return PgElementDependsOn(pHandle, nOtherId);
}

void PgParentLink::Read(CEasyFile* pFile)
{
    nId = pFile->ReadLong();
    pHandle = nullptr;
}

void PgParentLink::Write(CEasyFile* pFile) const
{
    pFile->WriteLong(nId);
}

CPgBase* PgParentAt(const PgCreateParams* pParams, int nIndex)
{
    const CPtrArray* pParents = pParams != nullptr ? pParams->pParents : nullptr;
    if (pParents == nullptr || nIndex >= pParents->GetSize() || pParents->GetAt(nIndex) == nullptr)
        AfxThrowInvalidArgException();
    return static_cast<CPgBase*>(pParents->GetAt(nIndex));
}

namespace pg_parent_link {

// The elements whose dependency answer is being worked out.
thread_local std::unordered_set<const CPgBase*> t_setAsking;

} // namespace pg_parent_link

BOOL PgElementDependsOn(const CPgBase* pHandle, LONG nId)
{
    using pg_parent_link::t_setAsking;
    if (pHandle == nullptr || pHandle->GetImpl() == nullptr)
        return FALSE;
    if (!t_setAsking.insert(pHandle).second)
        return FALSE;
    BOOL bDepends = FALSE;
    try {
        bDepends = pHandle->GetImpl()->DependsOn(nId);
    } catch (...) {
        t_setAsking.erase(pHandle);
        throw;
    }
    t_setAsking.erase(pHandle);
    return bDepends;
}

BOOL PgOwnerDependsOn(const CPgInterface* pImpl, LONG nId)
{
    auto* pOwner = dynamic_cast<CPgBase*>(pImpl->GetHandleOwner());
    if (pOwner == nullptr || pOwner == pImpl->GetHandle() || pOwner->GetImpl() == nullptr)
        return FALSE;
    return pOwner->GetObjectId() == nId || PgElementDependsOn(pOwner, nId) ? TRUE : FALSE;
}
