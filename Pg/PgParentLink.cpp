#include "Pg/PgParentLink.h"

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
    return pHandle != nullptr && pHandle->GetImpl() != nullptr && pHandle->GetImpl()->DependsOn(nOtherId) ? TRUE : FALSE;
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
