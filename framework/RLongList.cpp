/*
 * Keeps a value per character position as a chain of runs in rising order without overlap; a
 * position in no run has the default value. Find locates a run and the edits build on it:
 * ClearRange splits the runs at both ends of a span and drops what lies between, the caller then
 * inserts or shifts, and MergeWithNext rejoins equal neighbours at the seams. The archive methods
 * carry either one span, through CRLongArray, or the whole list. Edits can remove nodes, so a node
 * pointer should not be kept across them.
 */
#include "framework/RLongList.h"

#include <algorithm>
#include <climits>

#include "framework/RLongArray.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNAMIC(CRLongList, CObjectEx)

namespace rlonglist {

long long EndOf(const RLongNode* pNode)
{
    return static_cast<long long>(pNode->nStart) + pNode->nLength;
}

LONG EndOf(int nPosition, int nCount)
{
    // A negative count is taken as zero and the end stops at INT_MAX: position 2147483000 with
    // count 1000 gives 2147483647.
    return static_cast<LONG>(std::min<long long>(static_cast<long long>(nPosition) + std::max(nCount, 0), INT_MAX));
}

// Ranges fit when each is non-empty, they do not overlap and all lie in [nFirst, nEnd).
bool RangesFit(const CRLongArray& arrRanges, long long nFirst, long long nEnd)
{
    // Starting from nFirst, the one comparison with the previous end checks the lower bound, the
    // order and the overlap together.
    long long nPreviousEnd = nFirst;
    for (int i = 0; i < arrRanges.GetSize(); ++i) {
        const RLongRange& range = arrRanges[i];
        const long long nRangeEnd = static_cast<long long>(range.nStart) + range.nLength;
        if (range.nLength <= 0 || range.nStart < nPreviousEnd || nRangeEnd > nEnd)
            return false;
        nPreviousEnd = nRangeEnd;
    }
    return true;
}

} // namespace rlonglist

LONG CRLongList::GetValueAt(int nPosition)
{
    RLongNode* pNode = nullptr;
    return Find(nPosition, &pNode) ? pNode->nValue : m_nDefaultValue;
}

// Yields the first run that ends after nPosition, or null when there is none; TRUE means that run
// also covers the position. On FALSE the node is therefore the place to insert before. A hint may
// lie on either side, as the walk goes back first and then forward.
BOOL CRLongList::Find(int nPosition, RLongNode** ppOut, RLongNode* pHint)
{
    RLongNode* pNode = pHint != nullptr ? pHint : m_chain.GetHead();
    while (pNode != nullptr && pNode->pPrev != nullptr && rlonglist::EndOf(pNode->pPrev) > nPosition)
        pNode = pNode->pPrev;
    while (pNode != nullptr && rlonglist::EndOf(pNode) <= nPosition)
        pNode = pNode->pNext;
    *ppOut = pNode;
    return pNode != nullptr && pNode->nStart <= nPosition ? TRUE : FALSE;
}

RLongNode* CRLongList::InsertRangeBefore(RLongNode* pBefore, LONG nStart, LONG nLength, LONG nValue)
{
    RLongNode* pNode = m_chain.InsertBefore(pBefore);
    pNode->nStart = nStart;
    pNode->nLength = nLength;
    pNode->nValue = nValue;
    return pNode;
}

BOOL CRLongList::SplitAt(RLongNode* pNode, int nPosition)
{
    // A cut at either edge would leave an empty run, so it is refused.
    if (pNode == nullptr || nPosition <= pNode->nStart || nPosition >= rlonglist::EndOf(pNode))
        return FALSE;
    const LONG nTail = static_cast<LONG>(rlonglist::EndOf(pNode) - nPosition);
    RLongNode* pNew = m_chain.InsertAfter(pNode);
    pNew->nStart = nPosition;
    pNew->nLength = nTail;
    pNew->nValue = pNode->nValue;
    pNode->nLength = nPosition - pNode->nStart;
    return TRUE;
}

BOOL CRLongList::MergeWithNext(RLongNode* pNode)
{
    if (pNode == nullptr || pNode->pNext == nullptr)
        return FALSE;
    RLongNode* pNext = pNode->pNext;
    // Equal values are not enough: the runs must also touch, or the gap between them would lose
    // its default value.
    if (pNext->nValue != pNode->nValue || pNext->nStart != rlonglist::EndOf(pNode))
        return FALSE;
    pNode->nLength += pNext->nLength;
    m_chain.Remove(pNext);
    return TRUE;
}

BOOL CRLongList::ClearRange(int nPosition, int nCount)
{
    if (nCount <= 0)
        return FALSE;
    RLongNode* pFirst = nullptr;
    // With one run 0..10, clearing 4 positions from 3 splits at 3 and again at 7, then removes
    // 3..7 and leaves 0..3 and 7..10.
    if (Find(nPosition, &pFirst) && pFirst->nStart < nPosition) {
        SplitAt(pFirst, nPosition);
        pFirst = pFirst->pNext;
    }
    if (pFirst == nullptr)
        return FALSE;
    const LONG nEnd = rlonglist::EndOf(nPosition, nCount);
    RLongNode* pStop = nullptr;
    // pStop is the first run to keep; null means that everything from pFirst on goes.
    if (Find(nEnd, &pStop, pFirst) && pStop->nStart < nEnd) {
        SplitAt(pStop, nEnd);
        pStop = pStop->pNext;
    }
    return m_chain.RemoveRange(pFirst, pStop) > 0 ? TRUE : FALSE;
}

BOOL CRLongList::SetRange(int nStart, int nLength, LONG nValue)
{
    if (nLength <= 0)
        return TRUE;
    ClearRange(nStart, nLength);
    RLongNode* pAfter = nullptr;
    Find(nStart, &pAfter);
    RLongNode* pPrev = pAfter != nullptr ? pAfter->pPrev : m_chain.GetTail();
    // The default value is stored as a gap, so no run is inserted for it. The new run absorbs its
    // successor before pPrev absorbs the new run; the other way round, the new node would be gone
    // when its turn came.
    if (nValue != m_nDefaultValue)
        MergeWithNext(InsertRangeBefore(pAfter, nStart, nLength, nValue));
    MergeWithNext(pPrev);
    return TRUE;
}

int CRLongList::GetRanges(int nPosition, int nCount, CRLongArray* pOut)
{
    pOut->SetSize(0);
    RLongNode* pNode = nullptr;
    Find(nPosition, &pNode);
    const long long nEnd = rlonglist::EndOf(nPosition, nCount);
    for (; pNode != nullptr && pNode->nStart < nEnd; pNode = pNode->pNext) {
        const long long nFrom = std::max<long long>(pNode->nStart, nPosition);
        const long long nTo = std::min(rlonglist::EndOf(pNode), nEnd);
        // With an empty span inside a run, both ends fall on nPosition, and this test keeps a
        // zero-length range out.
        if (nTo > nFrom)
            pOut->Add(RLongRange{static_cast<LONG>(nFrom), static_cast<LONG>(nTo - nFrom), pNode->nValue});
    }
    return pOut->GetSize();
}

BOOL CRLongList::ReplaceRanges(int nPosition, int nCount, const CRLongArray* pRanges)
{
    if (nCount <= 0 || pRanges == nullptr)
        return TRUE;
    // Checked before anything is cleared, so a refusal leaves the list as it was.
    if (!rlonglist::RangesFit(*pRanges, nPosition, rlonglist::EndOf(nPosition, nCount)))
        return FALSE;
    ClearRange(nPosition, nCount);
    RLongNode* pAfter = nullptr;
    Find(nPosition, &pAfter);
    RLongNode* pPrev = pAfter != nullptr ? pAfter->pPrev : m_chain.GetTail();
    RLongNode* pLast = nullptr;
    for (int i = 0; i < pRanges->GetSize(); ++i) {
        const RLongRange& range = (*pRanges)[i];
        if (range.nValue != m_nDefaultValue)
            pLast = InsertRangeBefore(pAfter, range.nStart, range.nLength, range.nValue);
    }
    // Only the two outer seams are joined; neighbours within pRanges stay as given. pLast is null
    // when nothing was inserted, which MergeWithNext accepts.
    MergeWithNext(pLast);
    MergeWithNext(pPrev);
    FreeExtra();
    return TRUE;
}

BOOL CRLongList::DeleteChars(int nPosition, int nCount)
{
    if (nCount <= 0)
        return TRUE;
    ClearRange(nPosition, nCount);
    RLongNode* pNode = nullptr;
    Find(nPosition, &pNode);
    // After the clearing, these runs start at or past the end of the deleted span. Deleting 4 at 3
    // from a run 0..10 leaves 0..3 and 7..10; the second moves to 3..6 and the merge gives 0..6.
    for (RLongNode* p = pNode; p != nullptr; p = p->pNext)
        p->nStart -= nCount;
    if (pNode != nullptr) {
        RLongNode* pPrev = pNode->pPrev;
        MergeWithNext(pNode);
        MergeWithNext(pPrev);
    }
    FreeExtra();
    return TRUE;
}

BOOL CRLongList::InsertChars(int nPosition, int nDeleted, int nInserted)
{
    if (nDeleted > 0)
        DeleteChars(nPosition, nDeleted);
    if (nInserted <= 0)
        return TRUE;
    RLongNode* pNode = nullptr;
    // An insertion at a run's start or inside it extends that run; one exactly at its end does
    // not. Two characters put into run 5..10 at 5 make it 5..12, but at 10 leave it unchanged.
    if (Find(nPosition, &pNode)) {
        pNode->nLength += nInserted;
        pNode = pNode->pNext;
    }
    for (; pNode != nullptr; pNode = pNode->pNext)
        pNode->nStart += nInserted;
    return TRUE;
}

void CRLongList::SaveRange(CArchive& ar, int nPosition, int nCount)
{
    CRLongArray arrRanges;
    GetRanges(nPosition, nCount, &arrRanges);
    ar << static_cast<LONG>(nPosition) << static_cast<LONG>(nCount);
    arrRanges.Save(ar);
}

void CRLongList::LoadRangeAt(CArchive& ar, int nTarget)
{
    LONG nPosition = 0;
    LONG nCount = 0;
    ar >> nPosition >> nCount;
    CRLongArray arrRanges;
    arrRanges.Load(ar);
    // Stored starts are absolute. A range at 105 saved from position 100 and loaded at 20 shifts
    // by -80 to 25.
    const long long nShift = static_cast<long long>(nTarget) - nPosition;
    for (int i = 0; i < arrRanges.GetSize(); ++i) {
        const long long nStart = arrRanges[i].nStart + nShift;
        if (nStart < 0 || nStart > INT_MAX)
            AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        arrRanges[i].nStart = static_cast<LONG>(nStart);
    }
    if (!ReplaceRanges(nTarget, nCount, &arrRanges))
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
}

BOOL CRLongList::Load(CArchive& ar)
{
    const ULONGLONG nCount = ar.ReadCount();
    if (nCount > static_cast<ULONGLONG>(INT_MAX))
        return FALSE;
    WORD wListId = 0;
    ar >> wListId;
    m_wListId = wListId;
    RemoveAll();
    // Lets the first run start anywhere; each later one must start at or after the end of the one
    // before.
    long long nPreviousEnd = LLONG_MIN;
    for (ULONGLONG i = 0; i < nCount; ++i) {
        RLongRange range{};
        ar >> range.nStart >> range.nLength >> range.nValue;
        if (range.nLength <= 0 || range.nStart < nPreviousEnd) {
            RemoveAll();
            return FALSE;
        }
        nPreviousEnd = static_cast<long long>(range.nStart) + range.nLength;
        InsertRangeBefore(nullptr, range.nStart, range.nLength, range.nValue);
    }
    return TRUE;
}

BOOL CRLongList::Save(CArchive& ar)
{
    ar.WriteCount(static_cast<DWORD_PTR>(m_chain.GetCount()));
    ar << m_wListId;
    for (const RLongNode* p = m_chain.GetHead(); p != nullptr; p = p->pNext)
        ar << p->nStart << p->nLength << p->nValue;
    return TRUE;
}
