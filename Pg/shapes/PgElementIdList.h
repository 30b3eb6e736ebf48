#pragma once
// The elements a show/hide button or a button series works on: their object ids as stored
// and their handles once resolved, in the same order.

#include <algorithm>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "framework/EasyFile.h"
#include "platform/base/Exception.h"

// More than this many ids in a record is damage: no board holds so many elements.
constexpr LONG kPgMostListedIds = 1 << 20;

struct PgElementIdList {
    std::vector<LONG> arrIds;
    std::vector<CPgBase*> arrHandles;   // links

    void Append(CPgBase* pHandle)
    {
        arrIds.push_back(pHandle->GetObjectId());
        arrHandles.push_back(pHandle);
    }
    BOOL Contains(LONG nId) const { return std::find(arrIds.begin(), arrIds.end(), nId) != arrIds.end(); }
    BOOL DependsOn(LONG nId) const
    {
        if (Contains(nId))
            return TRUE;
        return std::any_of(arrHandles.begin(), arrHandles.end(), [nId](const CPgBase* p) {
            return p != nullptr && p->GetImpl() != nullptr && p->GetImpl()->DependsOn(nId);
        });
    }
    // FALSE when an id names no element of the board.
    BOOL Resolve(const CPgCollect* pBoard)
    {
        arrHandles.assign(arrIds.size(), nullptr);
        BOOL bAll = TRUE;
        for (size_t i = 0; i < arrIds.size(); ++i) {
            arrHandles[i] = FindPgObjectById(pBoard, arrIds[i]);
            if (arrHandles[i] != nullptr)
                arrIds[i] = arrHandles[i]->GetObjectId();
            else
                bAll = FALSE;
        }
        return bAll;
    }
    void WriteIds(CEasyFile* pFile) const
    {
        for (LONG nId : arrIds)
            pFile->WriteLong(nId);
    }
    // Reads the count's ids; a count out of range is damage. With bDropRepeated the first of
    // repeated ids stays.
    void ReadIds(CEasyFile* pFile, LONG nCount, BOOL bDropRepeated)
    {
        if (nCount < 0 || nCount > kPgMostListedIds)
            AfxThrowArchiveException(CArchiveException::badIndex);
        arrIds.clear();
        for (LONG i = 0; i < nCount; ++i) {
            const LONG nId = pFile->ReadLong();
            if (!bDropRepeated || !Contains(nId))
                arrIds.push_back(nId);
        }
        arrHandles.assign(arrIds.size(), nullptr);
    }
};
