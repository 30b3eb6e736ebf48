/*
 * Keeps a value for every character position as a sorted chain of runs and carries it through text
 * edits. An edit splits runs at the borders of its range, unlinks those inside, then shifts the
 * later starts or writes new values. Three pieces of state save walks over the whole list: the
 * shift owed from a mark to the tail, the window of starts where equal neighbours may meet, and
 * the predecessor of the run last found. Code that reads a start must settle it first, and code
 * that unlinks or moves nodes must keep the mark and the cache on live ones.
 */
#include "framework/ILongList.h"

#include <algorithm>

#include "framework/ILongArray.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNAMIC(CILongList, CObject)

namespace ilonglist {

int EndOf(int nPosition, int nCount)
{
    // The sum is taken in 64 bits: INT_MAX - 1 plus 10 gives INT_MAX instead of overflowing.
    const long long nEnd = static_cast<long long>(nPosition) + nCount;
    return static_cast<int>(std::min<long long>(nEnd, INT_MAX));
}

// Runs fit a range when their starts increase and stay inside it; the first one is the
// range's start whatever it says.
bool RunsFit(const CILongArray& arrRuns, int nPosition, int nCount)
{
    const int nEnd = EndOf(nPosition, nCount);
    // For position 10 and count 5, later starts of 12 and 14 fit; 10 repeats the range's start and
    // 15 lies past its last position.
    LONG nPrevious = nPosition;
    for (int i = 1; i < arrRuns.GetSize(); ++i) {
        const LONG nStart = arrRuns[i].nStart;
        if (nStart <= nPrevious || nStart >= nEnd)
            return false;
        nPrevious = nStart;
    }
    return true;
}

[[noreturn]] void ThrowBadIndex(CArchive& ar)
{
    AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
}

} // namespace ilonglist

CILongList::CILongList(WORD wListId) : m_wListId(wListId)
{
    AddTail(0, kILongListDefault);
}

CILongList::~CILongList()
{
    RemoveAll();
}

// Both hand out runs a caller may change: every run is a candidate for the next merge.
ILongNode* CILongList::GetHead() const
{
    Settle();
    m_nEqualFrom = 0;
    m_nEqualTo = INT_MAX;
    return m_chain.GetHead();
}

ILongNode* CILongList::GetTail() const
{
    Settle();
    m_nEqualFrom = 0;
    m_nEqualTo = INT_MAX;
    return m_chain.GetTail();
}

void CILongList::ClearCache()
{
    m_pLookupNode = nullptr;
    m_nLookupStart = -1;
}

void CILongList::RemoveAll()
{
    m_chain.RemoveAll();
    ClearCache();
    m_pShiftMark = nullptr;
    m_nShift = 0;
    m_nEqualFrom = INT_MAX;
    m_nEqualTo = -1;
}

// ---- the pending shift

void CILongList::Settle() const
{
    // The runs that owe the shift reach to the tail without a gap, so one mark describes them all.
    // A caller sees no change of contents, which is why const methods may do this.
    for (ILongNode* p = m_pShiftMark; p != nullptr; p = p->pNext)
        p->nStart += m_nShift;
    m_pShiftMark = nullptr;
    m_nShift = 0;
}

void CILongList::SettleMark(ILongNode* pNode) const
{
    pNode->nStart += m_nShift;
    m_pShiftMark = pNode->pNext;
    if (m_pShiftMark == nullptr)
        m_nShift = 0;
}

ILongNode* CILongList::NextSettled(ILongNode* pNode) const
{
    ILongNode* pNext = pNode->pNext;
    // The given run must be settled; its successor then either is the mark or is settled too.
    if (pNext != nullptr && pNext == m_pShiftMark)
        SettleMark(pNext);
    return pNext;
}

ILongNode* CILongList::SettledHead() const
{
    ILongNode* pHead = m_chain.GetHead();
    if (pHead != nullptr && pHead == m_pShiftMark)
        SettleMark(pHead);
    return pHead;
}

LONG CILongList::TailStart() const
{
    const ILongNode* pTail = m_chain.GetTail();
    // While there is a mark the tail owes the shift, so its true start is known without a walk.
    // The chain must not be empty.
    return m_pShiftMark != nullptr ? pTail->nStart + m_nShift : pTail->nStart;
}

void CILongList::ShiftAfter(ILongNode* pRun, LONG nDelta)
{
    ILongNode* pFirst = pRun->pNext;
    if (pFirst == nullptr || nDelta == 0)
        return;
    // The settled runs between the run and the mark join the pending shift.
    if (m_pShiftMark != nullptr) {
        // Subtracting the old shift lets these runs owe the same total as those behind the mark.
        // With true starts 0, 10, 20, 32, the last stored as 30 with a shift of 2, moving all
        // after the first by 1 stores 8, 18, 30 with a shift of 3, which reads as 11, 21, 33.
        for (ILongNode* p = pFirst; p != nullptr && p != m_pShiftMark; p = p->pNext)
            p->nStart -= m_nShift;
    } else {
        m_nShift = 0;
    }
    m_pShiftMark = pFirst;
    m_nShift += nDelta;
}

void CILongList::Unlink(ILongNode* pNode)
{
    // The successor owes the same shift, so it inherits the mark.
    if (pNode == m_pShiftMark) {
        m_pShiftMark = pNode->pNext;
        if (m_pShiftMark == nullptr)
            m_nShift = 0;
    }
    if (pNode == m_pLookupNode)
        ClearCache();
    m_chain.Remove(pNode);
    if (m_chain.GetCount() == 0)
        RemoveAll();
}

int CILongList::UnlinkRange(ILongNode* pFrom, ILongNode* pTo)
{
    bool bMarkGoes = false;
    bool bCacheGoes = false;
    const int nRemoved = m_chain.RemoveRange(pFrom, pTo, [&](ILongNode* p) {
        bMarkGoes = bMarkGoes || p == m_pShiftMark;
        bCacheGoes = bCacheGoes || p == m_pLookupNode;
    });
    if (bMarkGoes) {
        // pTo lies behind the removed mark and therefore owes the shift as well.
        m_pShiftMark = pTo;
        if (pTo == nullptr)
            m_nShift = 0;
    }
    if (bCacheGoes)
        ClearCache();
    if (m_chain.GetCount() == 0)
        RemoveAll();
    return nRemoved;
}

// ---- runs that may hold their predecessor's value

void CILongList::MarkEqualCandidates(long long nFrom, long long nTo)
{
    nFrom = std::clamp<long long>(nFrom, 0, INT_MAX);
    nTo = std::clamp<long long>(nTo, 0, INT_MAX);
    // An empty window is (INT_MAX, -1), so the first range marked becomes the window and later
    // ones widen it: [5, 5] and [12, 20] give [5, 20].
    m_nEqualFrom = static_cast<LONG>(std::min<long long>(m_nEqualFrom, nFrom));
    m_nEqualTo = static_cast<LONG>(std::max<long long>(m_nEqualTo, nTo));
}

void CILongList::MoveEqualCandidatesForInsert(int nPosition, int nInserted)
{
    if (m_nEqualFrom > m_nEqualTo || nInserted <= 0)
        return;
    const auto Moved = [&](LONG n) {
        // A run that starts at the position takes the inserted text and stays, hence the strict
        // comparison: inserting 3 at 10 turns the window [10, 20] into [10, 23].
        return n > nPosition ? static_cast<LONG>(std::min<long long>(static_cast<long long>(n) + nInserted, INT_MAX)) : n;
    };
    m_nEqualFrom = Moved(m_nEqualFrom);
    m_nEqualTo = Moved(m_nEqualTo);
}

void CILongList::MoveEqualCandidatesForDelete(int nPosition, int nDeleted)
{
    if (m_nEqualFrom <= m_nEqualTo && nDeleted > 0) {
        const int nEnd = ilonglist::EndOf(nPosition, nDeleted);
        // Deleting 5 at 10 moves a bound of 20 to 15, pulls 12 back to 10 and leaves 3 alone.
        const auto Moved = [&](LONG n) { return n >= nEnd ? n - (nEnd - nPosition) : std::min<LONG>(n, nPosition); };
        m_nEqualFrom = Moved(m_nEqualFrom);
        m_nEqualTo = Moved(m_nEqualTo);
    }
    // The runs on both sides of the cut meet at the position.
    MarkEqualCandidates(nPosition, nPosition);
}

void CILongList::MergeEqualCandidates()
{
    if (m_nEqualFrom > m_nEqualTo || m_chain.GetCount() == 0) {
        m_nEqualFrom = INT_MAX;
        m_nEqualTo = -1;
        return;
    }
    const LONG nTo = m_nEqualTo;
    ILongNode* pNode = Locate(m_nEqualFrom, nullptr, true);
    m_nEqualFrom = INT_MAX;
    m_nEqualTo = -1;
    if (pNode == nullptr)
        return;
    // The window holds the start of a pair's second run, so the walk begins one run earlier.
    if (pNode->pPrev != nullptr)
        pNode = pNode->pPrev;
    for (ILongNode* pNext = NextSettled(pNode); pNext != nullptr && pNext->nStart <= nTo; pNext = NextSettled(pNode)) {
        // After a removal pNode stays, so that a third equal run is compared with it as well.
        if (pNext->nValue == pNode->nValue)
            Unlink(pNext);
        else
            pNode = pNext;
    }
}

// ---- lookups

ILongNode* CILongList::FindRun(int nPosition, ILongNode* pHint)
{
    return Locate(nPosition, pHint, true);
}

ILongNode* CILongList::Locate(int nPosition, ILongNode* pHint, bool bSettle)
{
    ILongNode* pTail = m_chain.GetTail();
    if (m_chain.GetHead() == nullptr || pTail == nullptr) {
        ClearCache();
        return nullptr;
    }
    ILongNode* pNode = pHint;
    if (pNode == nullptr) {
        // The tail answers without a walk; its start is settled only when asked for.
        if (TailStart() <= nPosition) {
            // The tail may still owe the shift here, so the caller must not read its start, and
            // the cache is left alone.
            if (!bSettle)
                return pTail;
            Settle();
            m_pLookupNode = pTail->pPrev;
            m_nLookupStart = pTail->nStart;
            return pTail;
        }
        pNode = StartOfWalk(nPosition);
    }
    // A hint past the position walks back to the run that holds it.
    while (pNode->nStart > nPosition && pNode->pPrev != nullptr)
        pNode = pNode->pPrev;
    // A position before the head's start, such as a negative one, has no run.
    if (pNode->nStart > nPosition)
        return nullptr;
    for (ILongNode* pNext = NextSettled(pNode); pNext != nullptr && pNext->nStart <= nPosition; pNext = NextSettled(pNode))
        pNode = pNext;
    m_pLookupNode = pNode->pPrev;
    m_nLookupStart = pNode->nStart;
    return pNode;
}

// Lookups of an editor come near the last one, at the text's end or near its start: the walk
// starts from the last run found or the head, whichever lies nearest (the tail is asked first).
ILongNode* CILongList::StartOfWalk(int nPosition)
{
    // With the last run found at 100, a lookup of 40 starts at the head and one of 60 at the
    // cached node. An outdated start costs steps but not the result, since Locate walks both ways.
    if (m_nLookupStart < 0 || m_pLookupNode == nullptr || nPosition < m_nLookupStart / 2)
        return SettledHead();
    return m_pLookupNode;
}

LONG CILongList::GetValueAt(int nPosition)
{
    const ILongNode* pRun = Locate(nPosition, nullptr, false);
    return pRun != nullptr ? pRun->nValue : kILongListDefault;
}

int CILongList::GetRuns(int nPosition, int nCount, CILongArray* pOut)
{
    pOut->SetSize(0);
    if (nCount < 1)
        return 0;
    // Only a settled run has a successor that the walk below reads.
    ILongNode* pRun = Locate(nPosition, nullptr, false);
    if (pRun == nullptr)
        return 0;
    // For the runs (0, 1), (10, 2), (20, 3), position 5 and count 10 give (5, 1), (10, 2).
    pOut->Add(ILongRun{nPosition, pRun->nValue});
    const int nEnd = ilonglist::EndOf(nPosition, nCount);
    for (pRun = NextSettled(pRun); pRun != nullptr && pRun->nStart < nEnd; pRun = NextSettled(pRun))
        pOut->Add(ILongRun{pRun->nStart, pRun->nValue});
    return pOut->GetSize();
}

// ---- edits

BOOL CILongList::SetTailValue(LONG nValue)
{
    ILongNode* pTail = m_chain.GetTail();
    if (pTail == nullptr || pTail->nValue == nValue)
        return FALSE;
    pTail->nValue = nValue;
    // The tail may now equal its predecessor; a later merge checks that pair.
    MarkEqualCandidates(TailStart(), TailStart());
    return TRUE;
}

void CILongList::RemoveRunsOfRange(int nPosition, int nCount, bool bKeepHead)
{
    ILongNode* pFirst = FindRun(nPosition);
    if (pFirst == nullptr)
        return;
    // Splitting at both borders makes the range consist of whole runs, so cutting them out leaves
    // the values outside it as they were.
    if (SplitAt(pFirst, nPosition))
        pFirst = pFirst->pNext;
    const int nEnd = ilonglist::EndOf(nPosition, nCount);
    ILongNode* pStop = FindRun(nEnd, pFirst);
    if (SplitAt(pStop, nEnd))
        pStop = pStop->pNext;
    // Callers that refill the range keep the head, so that position 0 still has a run meanwhile.
    if (pFirst == m_chain.GetHead() && bKeepHead)
        pFirst = pFirst->pNext;
    if (pFirst == nullptr || pFirst == pStop)
        return;
    const int nRemoved = UnlinkRange(pFirst, pStop);
    // The runs on both sides of the cut are neighbours now.
    MarkEqualCandidates(nPosition, nEnd);
    // If the head was cut out, the first run left takes over position 0.
    ILongNode* pHead = SettledHead();
    if (nRemoved > 0 && !bKeepHead && pHead != nullptr && pHead->nStart > 0)
        pHead->nStart = 0;
}

// The range is emptied first, then one run is split off for it: setting 5 on [4, 7) of (0, 1),
// (10, 2) gives (0, 1), (4, 5), (7, 1), (10, 2). Equal neighbours this creates stay until a later
// merge.
BOOL CILongList::SetValue(int nPosition, int nCount, LONG nValue)
{
    if (nCount <= 0)
        return TRUE;
    nPosition = std::max(nPosition, 0);
    if (m_chain.GetCount() == 0)
        AddTail(0, kILongListDefault);
    RemoveRunsOfRange(nPosition, nCount, true);
    ILongNode* pRun = FindRun(nPosition);
    // The run found, either the one before the range or the kept head, now reaches up to the
    // range's end, so an equal value needs no new run.
    if (pRun->nValue == nValue)
        return TRUE;
    const int nEnd = ilonglist::EndOf(nPosition, nCount);
    SplitAt(pRun, nEnd);
    if (pRun->nStart < nPosition) {
        SplitAt(pRun, nPosition);
        pRun = pRun->pNext;
    }
    pRun->nValue = nValue;
    MarkEqualCandidates(nPosition, nEnd);
    return TRUE;
}

BOOL CILongList::ReplaceRuns(int nPosition, int nCount, const CILongArray* pRuns)
{
    if (pRuns == nullptr || pRuns->GetSize() == 0 || nCount <= 0)
        return TRUE;
    nPosition = std::max(nPosition, 0);
    if (!ilonglist::RunsFit(*pRuns, nPosition, nCount))
        return FALSE;
    if (m_chain.GetCount() == 0)
        AddTail(0, kILongListDefault);
    RemoveRunsOfRange(nPosition, nCount, true);
    // Settled up to the run after the range, so the new runs go in among settled ones.
    ILongNode* pBefore = FindRun(nPosition);
    // pBefore becomes the run at the end of the range; for a range from 0 it remains the kept
    // head.
    if (pBefore->nStart < nPosition)
        pBefore = NextSettled(pBefore);
    const bool bWasHead = pBefore == m_chain.GetHead();
    ILongNode* pOuter = pBefore != nullptr ? pBefore->pPrev : m_chain.GetTail();
    ILongNode* pLast = nullptr;
    for (int i = 0; i < pRuns->GetSize(); ++i) {
        const LONG nStart = i == 0 ? nPosition : (*pRuns)[i].nStart;
        pLast = m_chain.InsertBefore(pBefore);
        pLast->nStart = nStart;
        pLast->nValue = (*pRuns)[i].nValue;
    }
    // The old head goes after the new runs are in, because unlinking the last run of a list resets
    // the whole list.
    if (bWasHead)
        Unlink(pBefore);
    // The far seam is merged first: with a single new run, merging at pOuter may remove pLast
    // itself.
    MergeWithNext(pLast);
    if (pOuter != nullptr)
        MergeWithNext(pOuter);
    MarkEqualCandidates(nPosition, ilonglist::EndOf(nPosition, nCount));
    // Compacting may move nodes, so it comes after the last use of a node pointer.
    FreeExtra();
    return TRUE;
}

// Cuts the range out, then pulls the later runs back: deleting 10 at 5 from (0, 1), (10, 2), (20,
// 3) leaves (0, 1), (15, 2), (20, 3) after the cut and (0, 1), (5, 2), (10, 3) after the shift.
BOOL CILongList::DeleteChars(int nPosition, int nCount)
{
    nPosition = std::max(nPosition, 0);
    nCount = std::max(nCount, 0);
    if (m_chain.GetCount() == 0)
        return TRUE;
    RemoveRunsOfRange(nPosition, nCount, false);
    if (ILongNode* pRun = FindRun(nPosition))
        ShiftAfter(pRun, -nCount);
    MoveEqualCandidatesForDelete(nPosition, nCount);
    // The merge looks runs up by their new positions, so the shift and the window must be up to
    // date before it.
    MergeEqualCandidates();
    FreeExtra();
    return TRUE;
}

// The deletion comes first, so the insertion sees positions as they are after it. A run starting
// exactly at nPosition grows, and the runs behind it move.
BOOL CILongList::InsertChars(int nPosition, int nDeleted, int nInserted)
{
    nPosition = std::max(nPosition, 0);
    if (nDeleted > 0)
        DeleteChars(nPosition, nDeleted);
    if (m_chain.GetCount() == 0)
        return TRUE;
    ILongNode* pRun = FindRun(nPosition);
    // Only the runs after the one found move, so the lookup cache stays good.
    if (nInserted > 0 && pRun != nullptr) {
        ShiftAfter(pRun, nInserted);
        MoveEqualCandidatesForInsert(nPosition, nInserted);
    }
    MergeEqualCandidates();
    FreeExtra();
    return TRUE;
}

void CILongList::SaveRange(CArchive& ar, int nPosition, int nCount)
{
    CILongArray arrRuns;
    GetRuns(nPosition, nCount, &arrRuns);
    ar << static_cast<LONG>(nPosition) << static_cast<LONG>(nCount);
    arrRuns.Save(ar);
}

void CILongList::LoadRangeAt(CArchive& ar, int nTarget)
{
    LONG nPosition = 0;
    LONG nCount = 0;
    ar >> nPosition >> nCount;
    CILongArray arrRuns;
    arrRuns.Load(ar);
    if (arrRuns.GetSize() == 0)
        return;
    if (nCount < 1 || nTarget < 0)
        ilonglist::ThrowBadIndex(ar);
    // Runs saved at 100 and 105 and loaded at 7 shift by -93 to 7 and 12. The whole record is read
    // and moved in the local array before the list is touched.
    const long long nShift = static_cast<long long>(nTarget) - nPosition;
    for (int i = 0; i < arrRuns.GetSize(); ++i) {
        const long long nStart = arrRuns[i].nStart + nShift;
        if (nStart < 0 || nStart > INT_MAX)
            ilonglist::ThrowBadIndex(ar);
        arrRuns[i].nStart = static_cast<LONG>(nStart);
    }
    if (!ReplaceRuns(nTarget, nCount, &arrRuns))
        ilonglist::ThrowBadIndex(ar);
}

BOOL CILongList::Load(CArchive& ar)
{
    // The order check below reads the tail's stored start, so no shift may be pending.
    Settle();
    ClearCache();
    const ULONGLONG nCount = ar.ReadCount();
    WORD wListId = 0;
    ar >> wListId;
    if (nCount > static_cast<ULONGLONG>(INT_MAX))
        ilonglist::ThrowBadIndex(ar);
    m_wListId = wListId;
    for (ULONGLONG i = 0; i < nCount; ++i) {
        LONG nStart = 0;
        LONG nValue = 0;
        ar >> nStart >> nValue;
        const ILongNode* pTail = m_chain.GetTail();
        // Starts of 0, 5, 5 throw at the third run, with the first two already appended.
        if (pTail != nullptr ? nStart <= pTail->nStart : nStart != 0)
            ilonglist::ThrowBadIndex(ar);
        AddTail(nStart, nValue);
    }
    return TRUE;
}

BOOL CILongList::Save(CArchive& ar)
{
    // Starts are written as stored, so the pending shift has to be paid first.
    Settle();
    ar.WriteCount(static_cast<DWORD_PTR>(m_chain.GetCount()));
    ar << m_wListId;
    for (const ILongNode* p = m_chain.GetHead(); p != nullptr; p = p->pNext)
        ar << p->nStart << p->nValue;
    return TRUE;
}

void CILongList::FreeExtra()
{
    if (m_chain.GetCount() == 0) {
        RemoveAll();
        return;
    }
    // The mark and the cached node outlive the call, so both must follow a node that moves.
    m_chain.Compact([this](ILongNode* pOld, ILongNode* pNew) {
        if (pOld == m_pShiftMark)
            m_pShiftMark = pNew;
        if (pOld == m_pLookupNode)
            m_pLookupNode = pNew;
    });
}

ILongNode* CILongList::AddHead(LONG nStart, LONG nValue)
{
    return InsertBefore(nullptr, nStart, nValue);
}

ILongNode* CILongList::AddTail(LONG nStart, LONG nValue)
{
    Settle();
    ILongNode* pNode = m_chain.InsertBefore(nullptr);
    pNode->nStart = nStart;
    pNode->nValue = nValue;
    MarkAllEqualCandidates();
    return pNode;
}

ILongNode* CILongList::InsertBefore(ILongNode* pNode, LONG nStart, LONG nValue)
{
    Settle();
    // A null node means the head here, whereas the chain's own InsertBefore appends at the tail
    // for null, as AddTail relies on.
    ILongNode* pNew = pNode != nullptr ? m_chain.InsertBefore(pNode) : m_chain.InsertAfter(nullptr);
    pNew->nStart = nStart;
    pNew->nValue = nValue;
    MarkAllEqualCandidates();
    return pNew;
}

void CILongList::RemoveNode(ILongNode* pNode)
{
    if (pNode == nullptr)
        return;
    Settle();
    // Removing an inner run makes its neighbours a pair that ends at the successor's start; this
    // is read while the node is still linked.
    if (pNode->pPrev != nullptr && pNode->pNext != nullptr)
        MarkEqualCandidates(pNode->pNext->nStart, pNode->pNext->nStart);
    Unlink(pNode);
}

int CILongList::RemoveRange(ILongNode* pFrom, ILongNode* pTo)
{
    Settle();
    if (pFrom != nullptr && pFrom->pPrev != nullptr && pTo != nullptr)
        MarkEqualCandidates(pTo->nStart, pTo->nStart);
    return UnlinkRange(pFrom, pTo);
}

BOOL CILongList::SplitAt(ILongNode* pNode, int nPosition)
{
    if (pNode == nullptr || pNode->nStart >= nPosition)
        return FALSE;
    // For a run covering [0, 10), 4 splits it, while 0 and 10 add nothing. Callers step to the
    // next node only on TRUE.
    const ILongNode* pNext = NextSettled(pNode);
    if (pNext != nullptr && nPosition >= pNext->nStart)
        return FALSE;
    ILongNode* pNew = m_chain.InsertAfter(pNode);
    pNew->nStart = nPosition;
    pNew->nValue = pNode->nValue;
    MarkEqualCandidates(nPosition, nPosition);
    return TRUE;
}

BOOL CILongList::MergeWithNext(ILongNode* pNode)
{
    if (pNode == nullptr || pNode->pNext == nullptr || pNode->nValue != pNode->pNext->nValue)
        return FALSE;
    // The runs are equal: the pair the removal leaves was a pair of equal runs already.
    Unlink(pNode->pNext);
    return TRUE;
}

void CILongList::MergeEqual()
{
    // GetHead and GetTail widen the window to the whole list, so changes made through the nodes
    // they return are covered here.
    MergeEqualCandidates();
}
