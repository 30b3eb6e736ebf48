/*
 * Keeps a fixed array of creation points and a count that grows when a higher index is written.
 * Writers go through At, which refuses indexes outside 0 to 255, while readers are bounded by the
 * count. Clear resets both, so entries skipped by a write read as empty.
 */
#include "view/CreationPointList.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgInterface.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/board/PgSnapSite.h"

void CreationPointList::Clear()
{
    m_entries.fill(CreationPoint{});
    m_nCount = 0;
}

CreationPoint* CreationPointList::At(int nIndex)
{
    if (nIndex < 0 || nIndex >= kMostEntries)
        return nullptr;
    // Writing index 3 into an empty list makes the count 4, with entries 0 to 2 still at their
    // defaults.
    if (nIndex >= m_nCount)
        m_nCount = nIndex + 1;
    return &m_entries[static_cast<size_t>(nIndex)];
}

void CreationPointList::SetEntry(int nIndex, CPgBase* pPoint, CPgBase* pTarget, CPgBase* pSecond, int nKind)
{
    if (CreationPoint* pEntry = At(nIndex)) {
        pEntry->pPoint = pPoint;
        pEntry->pTarget = pTarget;
        pEntry->pSecond = pSecond;
        pEntry->nKind = nKind;
    }
}

void CreationPointList::SetPoint(POINT pt, int nIndex, BOOL bClear)
{
    CreationPoint* pEntry = At(nIndex);
    if (pEntry == nullptr)
        return;
    pEntry->pt = pt;
    pEntry->pPoint = nullptr;
    if (bClear) {
        pEntry->pTarget = nullptr;
        pEntry->pSecond = nullptr;
        pEntry->nKind = 0;
    }
}

CPgBase* CreationPointList::GetPoint(int nIndex, POINT* pOut) const
{
    if (nIndex < 0 || nIndex >= m_nCount) {
        *pOut = POINT{kCreationPointNone, kCreationPointNone};
        return nullptr;
    }
    const CreationPoint& entry = m_entries[static_cast<size_t>(nIndex)];
    // A point element answers with its present position, so the stored pt matters just for entries
    // without one.
    const CPgPointIFBase* pPoint = PgPointOf(entry.pPoint);
    *pOut = pPoint != nullptr ? pPoint->Pos() : entry.pt;
    return entry.pPoint;
}

void CreationPointList::StoreSnap(int nIndex, CPgBase* pHit, const SnapResult& result)
{
    SetEntry(nIndex, pHit, pHit, result.pSecond, result.nKind);
    const CPgInterface* pImpl = PgImplOf(pHit);
    // For other hits FALSE keeps the target, second and kind just stored while pPoint is dropped.
    // A point hit leaves pt untouched, since GetPoint asks the element.
    if (pImpl == nullptr || pImpl->GetFamilyId() != kPgFamilyPoint)
        SetPoint(POINT{result.x, result.y}, nIndex, /*bClear=*/FALSE);
}

const CreationPoint& CreationPointList::Entry(int nIndex) const
{
    static const CreationPoint s_empty;
    return nIndex >= 0 && nIndex < m_nCount ? m_entries[static_cast<size_t>(nIndex)] : s_empty;
}
