/*
 * Links an element to its parents by id and handle, and answers whether one element is built on
 * another. PgElementDependsOn asks an element's implementation, which may ask about its own
 * parents in turn, so the walk is recursive. Two per-thread states support it: the stack of
 * elements being asked, which ends circles, and an optional memo that a CPgDependencyMemo installs
 * for one id during its lifetime.
 */
#include "Pg/board/PgParentLink.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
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
    // The id stays as it was, so a later Resolve can try again.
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
    // Unlike a lookup that returns null, a missing parent ends the creation with an exception, so
    // callers get a non-null handle.
    if (pParents == nullptr || nIndex >= pParents->GetSize() || pParents->GetAt(nIndex) == nullptr)
        AfxThrowInvalidArgException();
    return static_cast<CPgBase*>(pParents->GetAt(nIndex));
}

namespace pg_parent_link {

// The elements whose dependency answer is being worked out, innermost last: a chain of
// dependencies is short, and a board asks each of its elements in turn, so a vector serves
// better than a hashed set.
thread_local std::vector<const CPgBase*> t_arrAsking;

using DependencyMemo = CPgDependencyMemo::Answers;
thread_local DependencyMemo* t_pMemo = nullptr;

} // namespace pg_parent_link

CPgDependencyMemo::CPgDependencyMemo(LONG nId) : m_answers{nId, {}, 0}, m_pPrevious(pg_parent_link::t_pMemo)
{
    // Memos nest: the destructor puts the previous one back, so they must end in reverse order of
    // creation. Known answers are not refreshed if dependencies change meanwhile.
    pg_parent_link::t_pMemo = &m_answers;
}

CPgDependencyMemo::~CPgDependencyMemo()
{
    pg_parent_link::t_pMemo = m_pPrevious;
}

BOOL PgElementDependsOn(const CPgBase* pHandle, LONG nId)
{
    using pg_parent_link::t_arrAsking;
    if (pHandle == nullptr || pHandle->GetImpl() == nullptr)
        return FALSE;
    // A memo serves only its own id; questions about another id are worked out without it.
    pg_parent_link::DependencyMemo* pMemo =
        pg_parent_link::t_pMemo != nullptr && pg_parent_link::t_pMemo->nId == nId ? pg_parent_link::t_pMemo : nullptr;
    if (pMemo != nullptr) {
        if (const auto it = pMemo->mapKnown.find(pHandle); it != pMemo->mapKnown.end())
            return it->second;
    }
    // Already being asked further up: answering FALSE here ends the recursion.
    if (std::find(t_arrAsking.begin(), t_arrAsking.end(), pHandle) != t_arrAsking.end()) {
        if (pMemo != nullptr)
            ++pMemo->nCircles;
        return FALSE;
    }
    const int nCirclesBefore = pMemo != nullptr ? pMemo->nCircles : 0;
    t_arrAsking.push_back(pHandle);
    BOOL bDepends = FALSE;
    try {
        bDepends = pHandle->GetImpl()->DependsOn(nId);
    } catch (...) {
        // Left on the stack, the element would look like a circle to later questions on this
        // thread.
        t_arrAsking.pop_back();
        throw;
    }
    t_arrAsking.pop_back();
    // A FALSE reached through a circle may be incomplete, so it is not remembered; a TRUE holds
    // regardless. If A asks B and B asks A, nCircles goes from 0 to 1 and neither FALSE is stored.
    if (pMemo != nullptr && (bDepends || pMemo->nCircles == nCirclesBefore))
        pMemo->mapKnown.emplace(pHandle, bDepends);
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
    // The owner's own id is compared here because PgElementDependsOn does not compare it.
    return pOwner->GetObjectId() == nId || PgElementDependsOn(pOwner, nId) ? TRUE : FALSE;
}
