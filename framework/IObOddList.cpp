/*
 * Keeps objects at character positions in a chain of nodes with ascending indexes, and moves or
 * removes them as the text is edited. Edits and range reads ask the chain for the first node at or
 * after a position and walk on from there. Entries that are removed or replaced pass through
 * DeleteObject, which looks at the ownership flag. A range is copied through a CIObArray:
 * SaveRange collects links to the objects, while LoadRangeAt reads new objects, moves their
 * positions and hands them to SetEntries.
 */
#include "framework/IObOddList.h"

#include <algorithm>
#include <climits>

#include "framework/IObArray.h"
#include "framework/ObjectEx.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNAMIC(CIObOddList, CObject)
IMPLEMENT_DYNAMIC(CIObOddList2, CIObOddList)

namespace ioboddlist {

LONG EndOf(int nPosition, int nCount)
{
    // The sum is made in 64 bits and capped at INT_MAX, so a huge count means up to the end
    // instead of wrapping. A negative count is taken as 0: position 10 and count -3 give 10.
    return static_cast<LONG>(std::min<long long>(static_cast<long long>(nPosition) + std::max(nCount, 0), INT_MAX));
}

} // namespace ioboddlist

CIObOddList::CIObOddList(WORD wListId) : m_wListId(wListId)
{
}

CIObOddList::~CIObOddList()
{
    // The ownership flag is a member of this base class, so the setting made through CIObOddList2
    // still holds here.
    RemoveAll();
}

CIObOddList2::CIObOddList2(int nListId) : CIObOddList(static_cast<WORD>(nListId))
{
    m_bInclusiveEnd = false;
}

void CIObOddList::DeleteObject(CObjectEx* pObject) const
{
    if (m_bOwnsObjects)
        delete pObject;
}

void CIObOddList::RemoveAll()
{
    // The objects come first, because the pointers to them are lost with the nodes.
    for (IObNode* p = m_chain.GetHead(); p != nullptr; p = p->pNext)
        DeleteObject(p->pObject);
    m_chain.RemoveAllNodes();
}

CObjectEx* CIObOddList::GetAt(int nIndex)
{
    IObNode* pNode = FindNode(nIndex);
    return pNode != nullptr ? pNode->pObject : nullptr;
}

BOOL CIObOddList::SetAt(int nIndex, CObjectEx* pObject)
{
    IObNode* pNode = nullptr;
    if (m_chain.Find(nIndex, &pNode)) {
        // Setting the object that is already there must not delete it, as the entry goes on using
        // it.
        if (pNode->pObject != pObject) {
            DeleteObject(pNode->pObject);
            pNode->pObject = pObject;
        }
        return TRUE;
    }
    // After a miss pNode is the next higher node, or null past the last one. Inserting before it
    // keeps the order, and null appends.
    IObNode* pNew = m_chain.InsertBefore(pNode);
    pNew->nIndex = nIndex;
    pNew->pObject = pObject;
    return TRUE;
}

int CIObOddList::FindObject(const CObjectEx* pObject) const
{
    for (const IObNode* p = m_chain.GetHead(); p != nullptr; p = p->pNext) {
        if (p->pObject == pObject)
            return p->nIndex;
    }
    return -1;
}

int CIObOddList::GetEntries(int nPosition, int nCount, CIObArray* pOut)
{
    pOut->SetSize(0);
    IObNode* pNode = nullptr;
    m_chain.Find(nPosition, &pNode);
    const LONG nEnd = ioboddlist::EndOf(nPosition, nCount);
    // Position 5 and count 3 give the end 8: indexes 5 to 8 are taken with the inclusive end, 5 to
    // 7 without it. The walk stops at the first index beyond the end, so it relies on the
    // ascending order.
    for (; pNode != nullptr && (pNode->nIndex < nEnd || (m_bInclusiveEnd && pNode->nIndex == nEnd)); pNode = pNode->pNext)
        pOut->SetAtGrow(pOut->GetSize(), pNode->nIndex, pNode->pObject);
    return pOut->GetSize();
}

void CIObOddList::SetEntries(const CIObArray* pEntries)
{
    for (int i = 0; i < pEntries->GetSize(); ++i)
        SetAt((*pEntries)[i].nIndex, (*pEntries)[i].pObject);
}

BOOL CIObOddList::RemoveEntries(int nPosition, int nCount)
{
    IObNode* pFirst = nullptr;
    m_chain.Find(nPosition, &pFirst);
    IObNode* pStop = nullptr;
    // pStop is the first node that stays, or null when the range reaches the end of the chain. If
    // both searches give the same node, no entry lies in the range.
    m_chain.Find(ioboddlist::EndOf(nPosition, nCount), &pStop, pFirst);
    if (pFirst == nullptr || pFirst == pStop)
        return FALSE;
    m_chain.RemoveNodes(pFirst, pStop, [this](IObNode* pNode) { DeleteObject(pNode->pObject); });
    return TRUE;
}

void CIObOddList::DeleteChars(int nPosition, int nCount)
{
    if (nCount <= 0)
        return;
    RemoveEntries(nPosition, nCount);
    IObNode* pNode = nullptr;
    // The search runs again because the nodes of the range are gone. The node found now lay behind
    // the deleted text: deleting 3 characters at 10 removes indexes 10 to 12 and moves an entry
    // from 13 to 10.
    m_chain.Find(nPosition, &pNode);
    m_chain.ShiftFrom(pNode, -nCount);
    m_chain.FreeExtra();
}

void CIObOddList::InsertChars(int nPosition, int nDeleted, int nInserted)
{
    // Deletion goes first, so that the insertion finds the later entries at their new places. With
    // position 10, 2 deleted and 5 inserted, an entry at 12 moves to 10 and then to 15.
    if (nDeleted > 0)
        DeleteChars(nPosition, nDeleted);
    if (nInserted <= 0)
        return;
    IObNode* pNode = nullptr;
    m_chain.Find(nPosition, &pNode);
    m_chain.ShiftFrom(pNode, nInserted);
}

BOOL CIObOddList::SaveRange(CArchive& ar, int nPosition, int nCount)
{
    CIObArray arrEntries;
    GetEntries(nPosition, nCount, &arrEntries);
    ar << static_cast<LONG>(nPosition);
    return arrEntries.Save(ar);
}

void CIObOddList::LoadRangeAt(CArchive& ar, int nTarget, void* pContext)
{
    LONG nPosition = 0;
    ar >> nPosition;
    CIObArray arrEntries;
    arrEntries.Load(ar, pContext);
    // Entries keep their distance from the start of the range: saved from 20 and loaded at 5, the
    // shift is -15 and an entry at 23 lands on 8. 64 bits keep the sum from overflowing before the
    // range check.
    const long long nShift = static_cast<long long>(nTarget) - nPosition;
    for (int i = 0; i < arrEntries.GetSize(); ++i) {
        const long long nIndex = arrEntries[i].nIndex + nShift;
        if (nIndex < 0 || nIndex > INT_MAX) {
            arrEntries.DeleteObjects();
            AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        }
        arrEntries[i].nIndex = static_cast<LONG>(nIndex);
    }
    // Reached only when every index has passed the check. An entry already in the list at the same
    // index is replaced.
    SetEntries(&arrEntries);
}

void CIObOddList::GetNextEntry(IObNode*& pNode, int& nIndex, CObjectEx*& pObject)
{
    // pNode must not be null here; callers test it before each call.
    nIndex = pNode->nIndex;
    pObject = pNode->pObject;
    pNode = pNode->pNext;
}

IObNode* CIObOddList::AddHead(int nIndex, CObjectEx* pObject)
{
    // The index is not compared with the neighbours, here or in the other node inserts. The caller
    // must pass one that keeps the chain ascending.
    IObNode* pNode = m_chain.InsertAfter(nullptr);
    pNode->nIndex = nIndex;
    pNode->pObject = pObject;
    return pNode;
}

IObNode* CIObOddList::AddTail(int nIndex, CObjectEx* pObject)
{
    IObNode* pNode = m_chain.InsertBefore(nullptr);
    pNode->nIndex = nIndex;
    pNode->pObject = pObject;
    return pNode;
}

IObNode* CIObOddList::InsertBefore(IObNode* pBefore, int nIndex, CObjectEx* pObject)
{
    // Null means the head here, whereas the chain's own InsertBefore appends on null.
    if (pBefore == nullptr)
        return AddHead(nIndex, pObject);
    IObNode* pNode = m_chain.InsertBefore(pBefore);
    pNode->nIndex = nIndex;
    pNode->pObject = pObject;
    return pNode;
}

IObNode* CIObOddList::FindNode(int nIndex)
{
    IObNode* pNode = nullptr;
    // On a miss the search still sets pNode to the next node, so its result decides whether the
    // node counts.
    return m_chain.Find(nIndex, &pNode) ? pNode : nullptr;
}

BOOL CIObOddList::FindNodeAtOrAfter(int nIndex, IObNode** ppOut)
{
    return m_chain.Find(nIndex, ppOut);
}
