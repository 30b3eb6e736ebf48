#include "Pg/PgParentLink.h"

#include <algorithm>
#include <vector>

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

// The elements whose dependency answer is being worked out, innermost last: a chain of
// dependencies is short, and a board asks each of its elements in turn, so a vector serves
// better than a hashed set.
thread_local std::vector<const CPgBase*> t_arrAsking;

} // namespace pg_parent_link

BOOL PgElementDependsOn(const CPgBase* pHandle, LONG nId)
{
    using pg_parent_link::t_arrAsking;
    if (pHandle == nullptr || pHandle->GetImpl() == nullptr)
        return FALSE;
    if (std::find(t_arrAsking.begin(), t_arrAsking.end(), pHandle) != t_arrAsking.end())
        return FALSE;
    t_arrAsking.push_back(pHandle);
    BOOL bDepends = FALSE;
    try {
        bDepends = pHandle->GetImpl()->DependsOn(nId);
    } catch (...) {
        t_arrAsking.pop_back();
        throw;
    }
    t_arrAsking.pop_back();
    return bDepends;
}

CPgBase* PgOwnerElement(const CPgInterface* pImpl)
{
    CDocObject* pOwnerObject = pImpl->GetHandleOwner();
    // Most elements stand on the board itself, which is no element: its kind answers before a
    // cast that would walk all of the board's bases to fail.
    if (pOwnerObject == nullptr || pOwnerObject->GetClassTypeId() == CPgCollect::kTypeId)
        return nullptr;
    auto* pOwner = dynamic_cast<CPgBase*>(pOwnerObject);
    if (pOwner == nullptr || pOwner == pImpl->GetHandle() || pOwner->GetImpl() == nullptr)
        return nullptr;
    return pOwner;
}

BOOL PgOwnerDependsOn(const CPgInterface* pImpl, LONG nId)
{
    const CPgBase* pOwner = PgOwnerElement(pImpl);
    if (pOwner == nullptr)
        return FALSE;
    return pOwner->GetObjectId() == nId || PgElementDependsOn(pOwner, nId) ? TRUE : FALSE;
}
