/*
 * Keeps three-value entries at character positions in an ascending chain and lets them follow text
 * edits. There are two archive forms: SaveRange and LoadRangeAt carry part of a list through a
 * CITriLongArray and can place it elsewhere, while Save and Load carry the whole list with its id,
 * field by field. The values are plain data, so entries can be copied, overwritten and dropped
 * without any cleanup.
 */
#include "framework/ITriLongOddList.h"

#include <algorithm>

#include "framework/PlainArrayArchive.h"

IMPLEMENT_DYNAMIC(CITriLongArray, CObject)
IMPLEMENT_DYNAMIC(CITriLongOddList, CObject)

namespace itrilongoddlist {

LONG EndOf(int nPosition, int nCount)
{
    // Capping in 64 bits keeps the end from turning negative: INT_MAX - 2 with count 10 gives
    // INT_MAX. Negative counts become 0 and make an empty range.
    return static_cast<LONG>(std::min<long long>(static_cast<long long>(nPosition) + std::max(nCount, 0), INT_MAX));
}

} // namespace itrilongoddlist

void CITriLongArray::Load(CArchive& ar)
{
    // The records travel in raw form, so the order and size of the members of TriLongEntry are
    // part of the stored data.
    LoadRaw(ar);
}

void CITriLongArray::Save(CArchive& ar) const
{
    StoreRaw(ar);
}

BOOL CITriLongOddList::Find(int nIndex, TriLongNode** ppOut, TriLongNode* pHint)
{
    return m_chain.Find(nIndex, ppOut, pHint);
}

void CITriLongOddList::SetAt(int nIndex, const tagTriLong& value)
{
    TriLongNode* pNode = nullptr;
    if (m_chain.Find(nIndex, &pNode)) {
        pNode->value = value;
        return;
    }
    // pNode is the next higher entry or null, so the new one lands in order, or at the end.
    TriLongNode* pNew = m_chain.InsertBefore(pNode);
    pNew->nIndex = nIndex;
    pNew->value = value;
}

BOOL CITriLongOddList::RemoveEntries(int nPosition, int nCount)
{
    TriLongNode* pFirst = nullptr;
    m_chain.Find(nPosition, &pFirst);
    TriLongNode* pStop = nullptr;
    // The second search starts from the first result. The node it finds is the first to stay, and
    // equal results mean an empty range.
    m_chain.Find(itrilongoddlist::EndOf(nPosition, nCount), &pStop, pFirst);
    if (pFirst == nullptr || pFirst == pStop)
        return FALSE;
    return m_chain.RemoveNodes(pFirst, pStop, [](TriLongNode*) {}) > 0 ? TRUE : FALSE;
}

int CITriLongOddList::GetEntries(int nPosition, int nCount, CITriLongArray* pOut)
{
    pOut->SetSize(0);
    TriLongNode* pNode = nullptr;
    m_chain.Find(nPosition, &pNode);
    const LONG nEnd = itrilongoddlist::EndOf(nPosition, nCount);
    // The end is left out: position 5 and count 3 take indexes 5 to 7.
    for (; pNode != nullptr && pNode->nIndex < nEnd; pNode = pNode->pNext)
        pOut->Add(TriLongEntry{pNode->nIndex, pNode->value});
    return pOut->GetSize();
}

void CITriLongOddList::SetEntries(const CITriLongArray* pEntries)
{
    for (int i = 0; i < pEntries->GetSize(); ++i)
        SetAt((*pEntries)[i].nIndex, (*pEntries)[i].value);
}

void CITriLongOddList::DeleteChars(int nPosition, int nCount)
{
    if (nCount <= 0)
        return;
    RemoveEntries(nPosition, nCount);
    TriLongNode* pNode = nullptr;
    m_chain.Find(nPosition, &pNode);
    // The entries of the deleted span must be gone before this shift, or they would land in front
    // of the position and break the order. Deleting 4 characters at 6 moves an entry from 10 to 6.
    m_chain.ShiftFrom(pNode, -nCount);
    // Comes last, since pNode may not be used once blocks have been given back.
    m_chain.FreeExtra();
}

void CITriLongOddList::InsertChars(int nPosition, int nDeleted, int nInserted)
{
    // The deletion closes the gap before the insertion opens a new one, so entries behind the
    // replaced text move by nInserted - nDeleted in total.
    if (nDeleted > 0)
        DeleteChars(nPosition, nDeleted);
    if (nInserted <= 0)
        return;
    TriLongNode* pNode = nullptr;
    m_chain.Find(nPosition, &pNode);
    m_chain.ShiftFrom(pNode, nInserted);
}

void CITriLongOddList::SaveRange(CArchive& ar, int nPosition, int nCount)
{
    CITriLongArray arrEntries;
    GetEntries(nPosition, nCount, &arrEntries);
    ar << static_cast<LONG>(nPosition);
    arrEntries.Save(ar);
}

void CITriLongOddList::LoadRangeAt(CArchive& ar, int nTarget)
{
    LONG nPosition = 0;
    ar >> nPosition;
    CITriLongArray arrEntries;
    arrEntries.Load(ar);
    // The shift maps the saved start to the target: a range saved from 100 and loaded at 30 moves
    // an entry from 104 to 34.
    const long long nShift = static_cast<long long>(nTarget) - nPosition;
    for (int i = 0; i < arrEntries.GetSize(); ++i) {
        const long long nIndex = arrEntries[i].nIndex + nShift;
        if (nIndex < 0 || nIndex > INT_MAX)
            AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        arrEntries[i].nIndex = static_cast<LONG>(nIndex);
    }
    // The list is touched only after all indexes have passed, so a bad one leaves it unchanged.
    SetEntries(&arrEntries);
}

BOOL CITriLongOddList::Load(CArchive& ar)
{
    m_chain.ClearCache();
    const ULONGLONG nCount = ar.ReadCount();
    WORD wListId = 0;
    ar >> wListId;
    if (nCount > static_cast<ULONGLONG>(INT_MAX))
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    m_wListId = wListId;
    for (ULONGLONG i = 0; i < nCount; ++i) {
        TriLongEntry entry{};
        ar >> entry.nIndex >> entry.value.l1 >> entry.value.l2 >> entry.value.l3;
        const TriLongNode* pTail = m_chain.GetTail();
        // Each index must be above the tail, and that includes entries present before the load.
        // With a tail at 40, both 40 and 12 throw, while 41 is appended. This keeps the order that
        // the searches and range walks rely on.
        if (entry.nIndex < 0 || (pTail != nullptr && entry.nIndex <= pTail->nIndex))
            AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        TriLongNode* pNode = m_chain.InsertBefore(nullptr);
        pNode->nIndex = entry.nIndex;
        pNode->value = entry.value;
    }
    return TRUE;
}

BOOL CITriLongOddList::Save(CArchive& ar)
{
    ar.WriteCount(static_cast<DWORD_PTR>(m_chain.GetCount()));
    ar << m_wListId;
    // Written in chain order, which gives Load the ascending indexes it insists on.
    for (const TriLongNode* p = m_chain.GetHead(); p != nullptr; p = p->pNext)
        ar << p->nIndex << p->value.l1 << p->value.l2 << p->value.l3;
    return TRUE;
}
