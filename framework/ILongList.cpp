#include "framework/ILongList.h"

#include <algorithm>

#include "framework/ILongArray.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNAMIC(CILongList, CObject)

namespace ilonglist {

int EndOf(int nPosition, int nCount)
{
    const long long nEnd = static_cast<long long>(nPosition) + nCount;
    return static_cast<int>(std::min<long long>(nEnd, INT_MAX));
}

// Runs fit a range when their starts increase and stay inside it; the first one is the
// range's start whatever it says.
bool RunsFit(const CILongArray& arrRuns, int nPosition, int nCount)
{
    const int nEnd = EndOf(nPosition, nCount);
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

void CILongList::ClearCache()
{
    m_pLookupNode = nullptr;
    m_nLookupStart = -1;
}

void CILongList::RemoveAll()
{
    m_chain.RemoveAll();
    ClearCache();
}

ILongNode* CILongList::FindRun(int nPosition, ILongNode* pHint)
{
    ILongNode* pHead = m_chain.GetHead();
    ILongNode* pTail = m_chain.GetTail();
    if (pHead == nullptr || pTail == nullptr)
        ClearCache();
    if (pHead == nullptr)
        return nullptr;
    ILongNode* pNode = pHint != nullptr ? pHint : StartOfWalk(nPosition);
    // A hint past the position walks back to the run that holds it.
    while (pNode->nStart > nPosition && pNode->pPrev != nullptr)
        pNode = pNode->pPrev;
    if (pNode->nStart > nPosition)
        return nullptr;
    while (pNode->pNext != nullptr && pNode->pNext->nStart <= nPosition)
        pNode = pNode->pNext;
    m_pLookupNode = pNode->pPrev;
    m_nLookupStart = pNode->nStart;
    return pNode;
}

// Lookups of an editor come near the last one, at the text's end or near its start: the walk
// starts from the tail, the last run found or the head, whichever lies nearest.
ILongNode* CILongList::StartOfWalk(int nPosition) const
{
    ILongNode* pTail = m_chain.GetTail();
    if (pTail->nStart <= nPosition)
        return pTail;
    if (m_nLookupStart < 0 || m_pLookupNode == nullptr || nPosition < m_nLookupStart / 2)
        return m_chain.GetHead();
    return m_pLookupNode;
}

LONG CILongList::GetValueAt(int nPosition)
{
    const ILongNode* pRun = FindRun(nPosition);
    return pRun != nullptr ? pRun->nValue : kILongListDefault;
}

int CILongList::GetRuns(int nPosition, int nCount, CILongArray* pOut)
{
    pOut->SetSize(0);
    if (nCount < 1)
        return 0;
    const ILongNode* pRun = FindRun(nPosition);
    if (pRun == nullptr)
        return 0;
    pOut->Add(ILongRun{nPosition, pRun->nValue});
    const int nEnd = ilonglist::EndOf(nPosition, nCount);
    for (pRun = pRun->pNext; pRun != nullptr && pRun->nStart < nEnd; pRun = pRun->pNext)
        pOut->Add(ILongRun{pRun->nStart, pRun->nValue});
    return pOut->GetSize();
}

BOOL CILongList::SetTailValue(LONG nValue)
{
    ILongNode* pTail = m_chain.GetTail();
    if (pTail == nullptr || pTail->nValue == nValue)
        return FALSE;
    pTail->nValue = nValue;
    return TRUE;
}

void CILongList::RemoveRunsOfRange(int nPosition, int nCount, bool bKeepHead)
{
    ILongNode* pFirst = FindRun(nPosition);
    if (pFirst == nullptr)
        return;
    if (SplitAt(pFirst, nPosition))
        pFirst = pFirst->pNext;
    const int nEnd = ilonglist::EndOf(nPosition, nCount);
    ILongNode* pStop = FindRun(nEnd, pFirst);
    if (SplitAt(pStop, nEnd))
        pStop = pStop->pNext;
    if (pFirst == m_chain.GetHead() && bKeepHead)
        pFirst = pFirst->pNext;
    if (pFirst == nullptr || pFirst == pStop)
        return;
    const int nRemoved = m_chain.RemoveRange(pFirst, pStop);
    ClearCache();
    ILongNode* pHead = m_chain.GetHead();
    if (nRemoved > 0 && !bKeepHead && pHead != nullptr && pHead->nStart > 0)
        pHead->nStart = 0;
}

void CILongList::ShiftStarts(ILongNode* pFrom, LONG nDelta)
{
    for (ILongNode* p = pFrom; p != nullptr; p = p->pNext)
        p->nStart += nDelta;
}

BOOL CILongList::SetValue(int nPosition, int nCount, LONG nValue)
{
    if (nCount <= 0)
        return TRUE;
    nPosition = std::max(nPosition, 0);
    if (m_chain.GetCount() == 0)
        AddTail(0, kILongListDefault);
    RemoveRunsOfRange(nPosition, nCount, true);
    ILongNode* pRun = FindRun(nPosition);
    if (pRun->nValue == nValue)
        return TRUE;
    SplitAt(pRun, ilonglist::EndOf(nPosition, nCount));
    if (pRun->nStart < nPosition) {
        SplitAt(pRun, nPosition);
        pRun = pRun->pNext;
    }
    pRun->nValue = nValue;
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
    ILongNode* pBefore = FindRun(nPosition);
    if (pBefore->nStart < nPosition)
        pBefore = pBefore->pNext;
    const bool bWasHead = pBefore == m_chain.GetHead();
    ILongNode* pOuter = pBefore != nullptr ? pBefore->pPrev : m_chain.GetTail();
    ILongNode* pLast = nullptr;
    for (int i = 0; i < pRuns->GetSize(); ++i) {
        const LONG nStart = i == 0 ? nPosition : (*pRuns)[i].nStart;
        pLast = m_chain.InsertBefore(pBefore);
        pLast->nStart = nStart;
        pLast->nValue = (*pRuns)[i].nValue;
    }
    if (bWasHead)
        RemoveNode(pBefore);
    MergeWithNext(pLast);
    if (pOuter != nullptr)
        MergeWithNext(pOuter);
    FreeExtra();
    return TRUE;
}

BOOL CILongList::DeleteChars(int nPosition, int nCount)
{
    nPosition = std::max(nPosition, 0);
    nCount = std::max(nCount, 0);
    if (m_chain.GetCount() == 0)
        return TRUE;
    RemoveRunsOfRange(nPosition, nCount, false);
    ILongNode* pRun = FindRun(nPosition);
    ILongNode* pNext = pRun != nullptr ? pRun->pNext : nullptr;
    if (pNext != nullptr) {
        ShiftStarts(pNext, -nCount);
        ClearCache();
        MergeWithNext(pNext);
        MergeWithNext(pNext->pPrev);
    }
    MergeEqual();
    FreeExtra();
    return TRUE;
}

BOOL CILongList::InsertChars(int nPosition, int nDeleted, int nInserted)
{
    nPosition = std::max(nPosition, 0);
    if (nDeleted > 0)
        DeleteChars(nPosition, nDeleted);
    if (m_chain.GetCount() == 0)
        return TRUE;
    ILongNode* pRun = FindRun(nPosition);
    // Only the runs after the one found move, so the lookup cache stays good.
    if (nInserted > 0 && pRun != nullptr && pRun->pNext != nullptr)
        ShiftStarts(pRun->pNext, nInserted);
    MergeEqual();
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
        if (pTail != nullptr ? nStart <= pTail->nStart : nStart != 0)
            ilonglist::ThrowBadIndex(ar);
        AddTail(nStart, nValue);
    }
    return TRUE;
}

BOOL CILongList::Save(CArchive& ar)
{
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
    if (m_chain.Compact())
        ClearCache();
}

ILongNode* CILongList::AddHead(LONG nStart, LONG nValue)
{
    return InsertBefore(nullptr, nStart, nValue);
}

ILongNode* CILongList::AddTail(LONG nStart, LONG nValue)
{
    ILongNode* pNode = m_chain.InsertBefore(nullptr);
    pNode->nStart = nStart;
    pNode->nValue = nValue;
    return pNode;
}

ILongNode* CILongList::InsertBefore(ILongNode* pNode, LONG nStart, LONG nValue)
{
    ILongNode* pNew = pNode != nullptr ? m_chain.InsertBefore(pNode) : m_chain.InsertAfter(nullptr);
    pNew->nStart = nStart;
    pNew->nValue = nValue;
    return pNew;
}

void CILongList::RemoveNode(ILongNode* pNode)
{
    if (pNode == nullptr)
        return;
    m_chain.Remove(pNode);
    ClearCache();
}

int CILongList::RemoveRange(ILongNode* pFrom, ILongNode* pTo)
{
    const int nRemoved = m_chain.RemoveRange(pFrom, pTo);
    if (nRemoved > 0)
        ClearCache();
    return nRemoved;
}

BOOL CILongList::SplitAt(ILongNode* pNode, int nPosition)
{
    if (pNode == nullptr || pNode->nStart >= nPosition)
        return FALSE;
    if (pNode->pNext != nullptr && nPosition >= pNode->pNext->nStart)
        return FALSE;
    ILongNode* pNew = m_chain.InsertAfter(pNode);
    pNew->nStart = nPosition;
    pNew->nValue = pNode->nValue;
    return TRUE;
}

BOOL CILongList::MergeWithNext(ILongNode* pNode)
{
    if (pNode == nullptr || pNode->pNext == nullptr || pNode->nValue != pNode->pNext->nValue)
        return FALSE;
    RemoveNode(pNode->pNext);
    return TRUE;
}

void CILongList::MergeEqual()
{
    ILongNode* pNode = m_chain.GetTail();
    while (pNode != nullptr) {
        ILongNode* pPrev = pNode->pPrev;
        if (pPrev != nullptr && pPrev->nValue == pNode->nValue)
            RemoveNode(pNode);
        pNode = pPrev;
    }
}
