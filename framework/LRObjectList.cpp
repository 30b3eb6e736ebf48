/*
 * Keeps text ranges with links to field records, in the order they were added and not by position,
 * so each search or edit walks the whole chain. Editing changes only the start and length of a
 * range, or drops its node, and leaves the field record alone. Load is the exception: it creates
 * the records through the installed factory and deletes them again if the load fails part-way.
 */
#include "framework/LRObjectList.h"

#include <algorithm>
#include <climits>

#include "platform/base/Archive.h"
#include "platform/base/Array.h"

IMPLEMENT_DYNAMIC(CLRObjectList, CObjectEx)

namespace lrobjectlist {

CLRObjectList::FieldFactory g_pfnCreateField = nullptr;

} // namespace lrobjectlist

void CLRObjectList::SetFieldFactory(FieldFactory pfnCreate)
{
    lrobjectlist::g_pfnCreateField = pfnCreate;
}

BOOL CLRObjectList::AddRange(int nStart, int nLength, CObjectEx* pObject)
{
    // Appends without sorting or checking for overlap, as nested and equal ranges are allowed.
    LRObjectNode* pNode = m_chain.InsertBefore(nullptr);
    pNode->nStart = nStart;
    pNode->nLength = nLength;
    pNode->pObject = pObject;
    return TRUE;
}

BOOL CLRObjectList::CollectRangesAt(int nPosition, CPtrArray* pOut)
{
    BOOL bAdded = FALSE;
    for (LRObjectNode* p = m_chain.GetHead(); p != nullptr; p = p->pNext) {
        // The end is left out: start 5 and length 3 hold positions 5 to 7, and a range of length 0
        // holds none.
        if (p->nStart <= nPosition && nPosition < static_cast<long long>(p->nStart) + p->nLength) {
            // The caller gets the nodes, not the field records, so the pointers are good only
            // until the list is next changed.
            pOut->Add(p);
            bAdded = TRUE;
        }
    }
    return bAdded;
}

void CLRObjectList::DeleteChars(int nPosition, int nCount)
{
    if (nCount <= 0)
        return;
    const long long nSpanEnd = static_cast<long long>(nPosition) + nCount;
    LRObjectNode* pNode = m_chain.GetHead();
    while (pNode != nullptr) {
        // Taken now, because the node may be removed below.
        LRObjectNode* pNext = pNode->pNext;
        const long long nStart = pNode->nStart;
        const long long nEnd = nStart + pNode->nLength;
        // Take 5 characters deleted at 10, so the span ends at 15. A range starting at 20 moves to
        // 15; one from 4 to 12 is cut to length 6; one from 4 to 24 shrinks from length 20 to 15.
        if (nStart >= nSpanEnd) {
            pNode->nStart -= nCount;
        } else if (nStart >= nPosition) {
            if (nEnd <= nSpanEnd) {
                m_chain.Remove(pNode);
            } else {
                // Starts inside the span: the part after it remains, from the position on.
                pNode->nStart = nPosition;
                // With the same span, a range from 12 to 18 keeps its last 3 characters and now
                // starts at 10.
                pNode->nLength = static_cast<LONG>(nEnd - nSpanEnd);
            }
        } else if (nEnd > nPosition) {
            // Starts before the span: cut at the position, or shortened by the whole span.
            pNode->nLength = static_cast<LONG>(nEnd <= nSpanEnd ? nPosition - nStart : pNode->nLength - nCount);
        }
        pNode = pNext;
    }
    // Waits until the walk is over, when no node pointer is needed any more.
    FreeExtra();
}

void CLRObjectList::InsertChars(int nPosition, int nDeleted, int nInserted)
{
    if (nDeleted > 0)
        DeleteChars(nPosition, nDeleted);
    if (nInserted <= 0)
        return;
    for (LRObjectNode* p = m_chain.GetHead(); p != nullptr; p = p->pNext) {
        // For a range from 10 to 14, inserting 3 characters at 10 moves the start to 13, inserting
        // at 12 makes the length 7, and inserting at 14 changes nothing.
        if (p->nStart >= nPosition)
            p->nStart += nInserted;
        else if (nPosition < static_cast<long long>(p->nStart) + p->nLength)
            p->nLength += nInserted;
    }
}

void CLRObjectList::DropLoadedFields()
{
    // Nobody has taken the records of a failed load yet: they go with it.
    for (LRObjectNode* p = m_chain.GetHead(); p != nullptr; p = p->pNext)
        delete p->pObject;
    // This frees the nodes only, so the records must be deleted before it.
    RemoveAll();
}

BOOL CLRObjectList::Load(CArchive& ar)
{
    const ULONGLONG nCount = ar.ReadCount();
    if (nCount > static_cast<ULONGLONG>(INT_MAX))
        return FALSE;
    WORD wListId = 0;
    ar >> wListId;
    m_wListId = wListId;
    RemoveAll();
    // An empty form needs no factory and loads without one.
    if (nCount > 0 && lrobjectlist::g_pfnCreateField == nullptr)
        return FALSE;
    try {
        for (ULONGLONG i = 0; i < nCount; ++i) {
            LONG nStart = 0;
            LONG nLength = 0;
            ar >> nStart >> nLength;
            CObjectEx* pField = lrobjectlist::g_pfnCreateField();
            if (pField == nullptr) {
                DropLoadedFields();
                return FALSE;
            }
            // The field joins the list before it reads itself, so that DropLoadedFields also finds
            // it when its load fails or throws.
            AddRange(nStart, nLength, pField);
            if (nStart < 0 || nLength < 0 || !pField->Load(ar)) {
                DropLoadedFields();
                return FALSE;
            }
        }
    } catch (...) {
        DropLoadedFields();
        throw;
    }
    return TRUE;
}

BOOL CLRObjectList::Save(CArchive& ar)
{
    // Counts just the ranges that the second loop writes; otherwise Load would expect more records
    // than there are.
    int nWritten = 0;
    for (const LRObjectNode* p = m_chain.GetHead(); p != nullptr; p = p->pNext) {
        if (p->pObject != nullptr)
            ++nWritten;
    }
    ar.WriteCount(static_cast<DWORD_PTR>(nWritten));
    ar << m_wListId;
    BOOL bResult = TRUE;
    for (const LRObjectNode* p = m_chain.GetHead(); p != nullptr; p = p->pNext) {
        if (p->pObject == nullptr)
            continue;
        ar << p->nStart << p->nLength;
        // One failing field makes the result FALSE, but the fields after it are still written.
        if (!p->pObject->Save(ar))
            bResult = FALSE;
    }
    return bResult;
}
